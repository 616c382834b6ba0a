#include "XBinaryFormat.h"

#include <cstring>
#include <utility>

namespace {
constexpr uint16_t kTokenName = 1;
constexpr uint16_t kTokenString = 2;
constexpr uint16_t kTokenGuid = 5;
constexpr uint16_t kTokenIntegerList = 6;
constexpr uint16_t kTokenFloatList = 7;
constexpr uint16_t kTokenOpenBrace = 10;
constexpr uint16_t kTokenCloseBrace = 11;
constexpr uint16_t kTokenOpenBracket = 14;
constexpr uint16_t kTokenCloseBracket = 15;
constexpr uint16_t kTokenSemicolon = 20;
constexpr uint16_t kTokenTemplate = 31;
constexpr uint16_t kTokenArray = 52;

// The token of a primitive member type, or 0 for a template's name.
uint16_t PrimitiveToken(const std::string& type) {
    const std::pair<const char*, uint16_t> primitives[] = {{"WORD", 40}, {"DWORD", 41}, {"FLOAT", 42}, {"STRING", 49}};
    for (const auto& [name, token] : primitives)
        if (type == name) return token;
    return 0;
}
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

// Data1 as a 32-bit, Data2 and Data3 as 16-bit little-endian numbers, then the eight bytes of Data4.
void XBinaryFormat::Guid(const std::string& text) {
    std::string hex;
    for (char c : text)
        if (c != '-') hex += c;
    auto number = [&hex](size_t at, size_t digits) { return std::stoul(hex.substr(at, digits), nullptr, 16); };
    Token(kTokenGuid);
    Word32(static_cast<uint32_t>(number(0, 8)));
    for (size_t at : {8, 12}) {
        const unsigned long word = number(at, 4);
        out_ += static_cast<char>(word & 0xFF);
        out_ += static_cast<char>(word >> 8);
    }
    for (size_t at = 16; at < 32; at += 2) out_ += static_cast<char>(number(at, 2));
}

void XBinaryFormat::Template(const XTemplate& declaration) {
    Flush();
    Token(kTokenTemplate);
    Name(declaration.name);
    Token(kTokenOpenBrace);
    Guid(declaration.guid);
    for (const XTemplateMember& member : declaration.members) {
        if (member.dimension) Token(kTokenArray);
        if (uint16_t primitive = PrimitiveToken(member.type))
            Token(primitive);
        else
            Name(member.type);
        Name(member.name);
        if (member.dimension) {
            Token(kTokenOpenBracket);
            Name(member.dimension);
            Token(kTokenCloseBracket);
        }
        Token(kTokenSemicolon);
    }
    Token(kTokenCloseBrace);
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
