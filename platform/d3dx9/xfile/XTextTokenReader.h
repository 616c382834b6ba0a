// Tokens of the text form of a .x file.
#pragma once

#include "d3dx9/xfile/XTokenReader.h"

namespace platform {

class XTextTokenReader : public XTokenReader {
public:
    XTextTokenReader(const char* data, size_t size) : begin_(data), end_(data + size), p_(data) {}

    XToken Peek() override;
    bool Accept(XToken kind) override;
    std::string_view ReadName() override;
    std::string_view ReadString() override;
    uint32_t ReadUInt() override;
    float ReadFloat() override;
    void SkipBlock() override;
    size_t Position() const override { return static_cast<size_t>(p_ - begin_); }
    void Seek(size_t position) override { p_ = begin_ + position; }
    size_t MaxValuesLeft() const override { return static_cast<size_t>(end_ - p_); }

private:
    // Passes over white space, comments and separators.
    void SkipSpace();
    std::string_view ReadWord();

    const char* begin_;
    const char* end_;
    const char* p_;
};

}  // namespace platform
