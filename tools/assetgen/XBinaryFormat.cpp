#include "XBinaryFormat.h"

#include <cstring>

namespace {
constexpr uint16_t kTokenName = 1;
constexpr uint16_t kTokenString = 2;
constexpr uint16_t kTokenIntegerList = 6;
constexpr uint16_t kTokenFloatList = 7;
constexpr uint16_t kTokenOpenBrace = 10;
constexpr uint16_t kTokenCloseBrace = 11;
constexpr uint16_t kTokenSemicolon = 20;
}  // namespace

void XBinaryFormat::Token(uint16_t token) {
    out_ += static_cast<char>(token & 0xFF);
    out_ += static_cast<char>(token >> 8);
}

void XBinaryFormat::Word32(uint32_t value) {
    for (int i = 0; i < 4; ++i) out_ += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void XBinaryFormat::Name(const std::string& name) {
    Token(kTokenName);
    Word32(static_cast<uint32_t>(name.size()));
    out_ += name;
}

void XBinaryFormat::Flush() {
    if (run_ != Run::None) {
        Token(run_ == Run::Integers ? kTokenIntegerList : kTokenFloatList);
        Word32(static_cast<uint32_t>(values_.size()));
        for (uint32_t v : values_) Word32(v);
    }
    run_ = Run::None;
    values_.clear();
}

void XBinaryFormat::Open(const std::string& templateName, const std::string& objectName) {
    Flush();
    Name(templateName);
    if (!objectName.empty()) Name(objectName);
    Token(kTokenOpenBrace);
}

void XBinaryFormat::Close() {
    Flush();
    Token(kTokenCloseBrace);
}

void XBinaryFormat::Reference(const std::string& objectName) {
    Flush();
    Token(kTokenOpenBrace);
    Name(objectName);
    Token(kTokenCloseBrace);
}

void XBinaryFormat::Dword(uint32_t value) {
    if (run_ != Run::Integers) Flush();
    run_ = Run::Integers;
    values_.push_back(value);
}

void XBinaryFormat::Float(float value) {
    if (run_ != Run::Floats) Flush();
    run_ = Run::Floats;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    values_.push_back(bits);
}

void XBinaryFormat::String(const std::string& value) {
    Flush();
    Token(kTokenString);
    Word32(static_cast<uint32_t>(value.size()));
    out_ += value;
    Token(kTokenSemicolon);
}

std::string XBinaryFormat::Body() {
    Flush();
    return out_;
}
