// The tokens of a .x file body, read the same way from the text and the binary form.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

enum class XToken { End, Name, String, Number, Guid, OpenBrace, CloseBrace, Template, Other };

// Errors are sticky: after the first one every read yields zero or an empty text, advances
// no further, and Error() tells the cause. Texts point into the buffer being read.
class XTokenReader {
public:
    virtual ~XTokenReader() = default;

    // The kind of the next token; the separators ';' and ',' are passed over.
    virtual XToken Peek() = 0;
    // Consumes the next token when it is of the given kind.
    virtual bool Accept(XToken kind) = 0;
    virtual std::string_view ReadName() = 0;
    virtual std::string_view ReadString() = 0;
    virtual uint32_t ReadUInt() = 0;
    virtual float ReadFloat() = 0;
    // Consumes everything up to and including the '}' that closes an already opened '{'.
    virtual void SkipBlock() = 0;

    // Offsets into the body, for coming back to an object that a reference names. Only
    // positions between objects (not inside a list of numbers) are meaningful.
    virtual size_t Position() const = 0;
    virtual void Seek(size_t position) = 0;
    // An upper bound on the number of values still to come.
    virtual size_t MaxValuesLeft() const = 0;

    bool Ok() const { return error_ == S_OK; }
    HRESULT Error() const { return error_; }
    void Fail(HRESULT error) {
        if (error_ == S_OK) error_ = error;
    }

protected:
    HRESULT error_ = S_OK;
};

}  // namespace platform
