/*
 * Tokenizes the text body of a .x file on demand, straight from the given buffer. Peek passes over
 * filler and classifies the next token by its first characters without consuming it. The readers
 * and Accept call it first, so p_ then stands on the token itself. A wrong kind or malformed token
 * goes to Fail, after which Peek answers End and the others return without moving.
 */
#include "d3dx9/xfile/XTextTokenReader.h"

#include <d3dx9.h>

#include <charconv>
#include <cstring>

namespace platform {

namespace {

bool IsNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c >= 0x80;
}

// Digits, '-' and '.' may continue a name but not start one, since Peek takes them as the start of
// a number.
bool IsNameStart(unsigned char c) { return IsNameChar(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.'; }

bool IsNumberStart(unsigned char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

constexpr std::string_view kTemplate = "template";

}  // namespace

void XTextTokenReader::SkipSpace() {
    while (p_ < end_) {
        char c = *p_;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',' || c == '\f' || c == '\v') {
            ++p_;
        } else if (c == '#' || (c == '/' && p_ + 1 < end_ && p_[1] == '/')) {
            // A comment on the last line may lack a newline; it then runs to end_.
            const void* eol = std::memchr(p_, '\n', static_cast<size_t>(end_ - p_));
            p_ = eol ? static_cast<const char*>(eol) + 1 : end_;
        } else {
            return;
        }
    }
}

std::string_view XTextTokenReader::ReadWord() {
    const char* start = p_;
    while (p_ < end_ && IsNameChar(static_cast<unsigned char>(*p_))) ++p_;
    return std::string_view(start, static_cast<size_t>(p_ - start));
}

XToken XTextTokenReader::Peek() {
    if (!Ok()) return XToken::End;
    SkipSpace();
    if (p_ == end_) return XToken::End;
    unsigned char c = static_cast<unsigned char>(*p_);
    switch (c) {
    case '{': return XToken::OpenBrace;
    case '}': return XToken::CloseBrace;
    case '<': return XToken::Guid;
    case '"': return XToken::String;
    default: break;
    }
    if (IsNumberStart(c)) return XToken::Number;
    if (IsNameStart(c)) {
        size_t left = static_cast<size_t>(end_ - p_);
        // The character after the keyword must not continue a name: "template <" gives Template,
        // but "templates" is a Name.
        if (left >= kTemplate.size() && std::string_view(p_, kTemplate.size()) == kTemplate &&
            (left == kTemplate.size() || !IsNameChar(static_cast<unsigned char>(p_[kTemplate.size()]))))
            return XToken::Template;
        return XToken::Name;
    }
    return XToken::Other;
}

bool XTextTokenReader::Accept(XToken kind) {
    // End is refused even when it matches, because the default case below would step p_ past end_.
    if (Peek() != kind || kind == XToken::End) return false;
    switch (kind) {
    case XToken::Guid: {
        const void* close = std::memchr(p_, '>', static_cast<size_t>(end_ - p_));
        if (!close) {
            Fail(D3DXFERR_PARSEERROR);
            return false;
        }
        p_ = static_cast<const char*>(close) + 1;
        return true;
    }
    case XToken::Name:
    case XToken::Template: ReadWord(); return true;
    case XToken::String: ReadString(); return Ok();
    case XToken::Number: ReadFloat(); return Ok();
    default: ++p_; return true;
    }
}

std::string_view XTextTokenReader::ReadName() {
    XToken kind = Peek();
    // A name may begin with a digit: "3Box" peeks as Number, yet ReadWord takes it whole.
    if (kind != XToken::Name && kind != XToken::Number) {
        Fail(D3DXFERR_PARSEERROR);
        return {};
    }
    return ReadWord();
}

std::string_view XTextTokenReader::ReadString() {
    if (Peek() != XToken::String) {
        Fail(D3DXFERR_PARSEERROR);
        return {};
    }
    const char* start = p_ + 1;
    // There are no escapes, so the next quote ends the string. The returned text excludes both
    // quotes.
    const void* close = std::memchr(start, '"', static_cast<size_t>(end_ - start));
    if (!close) {
        Fail(D3DXFERR_PARSEERROR);
        return {};
    }
    p_ = static_cast<const char*>(close) + 1;
    return std::string_view(start, static_cast<size_t>(static_cast<const char*>(close) - start));
}

uint32_t XTextTokenReader::ReadUInt() {
    if (Peek() != XToken::Number) {
        Fail(D3DXFERR_PARSEERROR);
        return 0;
    }
    // from_chars rejects a leading '+', so it is stepped over first. A '-' fails here, as does a
    // value above 4294967295.
    if (*p_ == '+') ++p_;
    uint32_t value = 0;
    auto [next, ec] = std::from_chars(p_, end_, value);
    if (ec != std::errc()) {
        Fail(D3DXFERR_PARSEERROR);
        return 0;
    }
    p_ = next;
    return value;
}

float XTextTokenReader::ReadFloat() {
    if (Peek() != XToken::Number) {
        Fail(D3DXFERR_PARSEERROR);
        return 0.0f;
    }
    if (*p_ == '+') ++p_;
    float value = 0.0f;
    auto [next, ec] = std::from_chars(p_, end_, value);
    // A value beyond the float range reads as 0.
    if (ec != std::errc() && ec != std::errc::result_out_of_range) {
        Fail(D3DXFERR_PARSEERROR);
        return 0.0f;
    }
    // For an out-of-range number from_chars leaves value at 0 but still sets next past its text,
    // so "1e99" is consumed and reading goes on.
    p_ = next;
    return value;
}

void XTextTokenReader::SkipBlock() {
    // The caller has already consumed the opening brace. For "a { 1; } }" depth goes 1, 2, 1, 0.
    // Strings, GUIDs and comments are passed over whole, so braces inside them don't count.
    int depth = 1;
    while (Ok()) {
        switch (Peek()) {
        case XToken::End: Fail(D3DXFERR_PARSEERROR); return;
        case XToken::OpenBrace:
            ++depth;
            ++p_;
            break;
        case XToken::CloseBrace:
            ++p_;
            if (--depth == 0) return;
            break;
        case XToken::String: ReadString(); break;
        case XToken::Guid: Accept(XToken::Guid); break;
        case XToken::Name:
        case XToken::Template: ReadWord(); break;
        case XToken::Number:
            // ReadWord stops at '+', so without this step a leading '+' would loop forever.
            // "1.5e+3" is passed as two numbers, "1.5e" and "+3", which does no harm when
            // skipping.
            ++p_;
            ReadWord();
            break;
        case XToken::Other: ++p_; break;
        }
    }
}

}  // namespace platform
