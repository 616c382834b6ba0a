// Tokens of the binary form of a .x file: 16-bit token codes, little-endian payloads,
// numbers in lists of 32-bit integers and 32- or 64-bit floats.
#pragma once

#include "d3dx9/xfile/XTokenReader.h"

namespace platform {

class XBinaryTokenReader : public XTokenReader {
public:
    XBinaryTokenReader(const char* data, size_t size, bool doubleFloats)
        : begin_(reinterpret_cast<const unsigned char*>(data)),
          end_(begin_ + size),
          p_(begin_),
          floatSize_(doubleFloats ? 8 : 4) {}

    XToken Peek() override;
    bool Accept(XToken kind) override;
    std::string_view ReadName() override;
    std::string_view ReadString() override;
    uint32_t ReadUInt() override;
    float ReadFloat() override;
    void SkipBlock() override;
    size_t Position() const override { return static_cast<size_t>(p_ - begin_); }
    void Seek(size_t position) override {
        p_ = begin_ + position;
        listLeft_ = 0;
    }
    size_t MaxValuesLeft() const override { return static_cast<size_t>(end_ - p_) / 4; }

private:
    // The code of the next token after the separators, 0 at the end.
    uint16_t PeekCode();
    // Consumes one whole token, payload included.
    void SkipToken();
    uint32_t ReadDword();
    std::string_view ReadCounted();
    // Makes sure that a list of the given kind has a value ready; false when none comes.
    bool NextListValue(bool floats);

    const unsigned char* begin_;
    const unsigned char* end_;
    const unsigned char* p_;
    size_t floatSize_;
    uint32_t listLeft_ = 0;
    bool listFloats_ = false;
};

}  // namespace platform
