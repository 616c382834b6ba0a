/*
 * Reads tokens straight from a byte buffer, without copying names or strings. PeekCode moves past
 * separators to the next token code, and the public methods build on it to classify, skip or read
 * a token. A number list is a state that spans calls: NextListValue opens it, listLeft_ counts
 * what remains, and while that is above zero p_ stands on a value and not on a token code. Errors
 * are recorded with Fail, and the loops end once Ok turns false.
 */
#include "d3dx9/xfile/XBinaryTokenReader.h"

#include <d3dx9.h>

#include <cstring>

namespace platform {

namespace {

enum : uint16_t {
    kName = 1,
    kString = 2,
    kInteger = 3,
    kGuid = 5,
    kIntegerList = 6,
    kFloatList = 7,
    kOpenBrace = 10,
    kCloseBrace = 11,
    kComma = 19,
    kSemicolon = 20,
    kTemplate = 31,
};

// Token codes that carry no payload: punctuation and the type keywords of templates.
bool IsPlainToken(uint16_t code) {
    return (code >= 10 && code <= 20) || code == kTemplate || (code >= 40 && code <= 53);
}

}  // namespace

uint32_t XBinaryTokenReader::ReadDword() {
    if (end_ - p_ < 4) {
        Fail(D3DXFERR_PARSEERROR);
        return 0;
    }
    uint32_t value;
    std::memcpy(&value, p_, 4);
    p_ += 4;
    return value;
}

// The view points into the input buffer, so it is valid only as long as that buffer.
std::string_view XBinaryTokenReader::ReadCounted() {
    uint32_t count = ReadDword();
    if (!Ok() || static_cast<size_t>(end_ - p_) < count) {
        Fail(D3DXFERR_PARSEERROR);
        return {};
    }
    std::string_view text(reinterpret_cast<const char*>(p_), count);
    p_ += count;
    return text;
}

// Not a pure look: separators are consumed, which leaves p_ exactly on the returned code. Callers
// rely on that when they add 2 to step over it.
uint16_t XBinaryTokenReader::PeekCode() {
    while (Ok() && end_ - p_ >= 2) {
        uint16_t code = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
        if (code != kComma && code != kSemicolon) return code;
        p_ += 2;
    }
    // A single byte left over cannot form a token code.
    if (Ok() && p_ != end_) Fail(D3DXFERR_PARSEERROR);
    return 0;
}

void XBinaryTokenReader::SkipToken() {
    uint16_t code = PeekCode();
    if (!Ok() || code == 0) return;
    p_ += 2;
    switch (code) {
    case kName:
    case kString: ReadCounted(); break;
    case kInteger: ReadDword(); break;
    case kGuid:
        if (end_ - p_ < 16) {
            Fail(D3DXFERR_PARSEERROR);
            return;
        }
        p_ += 16;
        break;
    case kIntegerList:
    case kFloatList: {
        uint32_t count = ReadDword();
        size_t size = code == kIntegerList ? 4 : floatSize_;
        // Dividing what is left avoids the overflow of count * size: with a 32-bit size_t,
        // 0x40000001 integers would come out as 4 bytes.
        if (!Ok() || static_cast<size_t>(end_ - p_) / size < count) {
            Fail(D3DXFERR_PARSEERROR);
            return;
        }
        p_ += count * size;
        break;
    }
    default:
        if (!IsPlainToken(code)) Fail(D3DXFERR_PARSEERROR);
        break;
    }
}

XToken XBinaryTokenReader::Peek() {
    if (!Ok()) return XToken::End;
    // Inside a list the next bytes are values, which PeekCode would misread as a token code.
    if (listLeft_ > 0) return XToken::Number;
    switch (PeekCode()) {
    case 0: return XToken::End;
    case kName: return XToken::Name;
    case kString: return XToken::String;
    case kInteger:
    case kIntegerList:
    case kFloatList: return XToken::Number;
    case kGuid: return XToken::Guid;
    case kOpenBrace: return XToken::OpenBrace;
    case kCloseBrace: return XToken::CloseBrace;
    case kTemplate: return XToken::Template;
    default: return XToken::Other;
    }
}

bool XBinaryTokenReader::Accept(XToken kind) {
    if (kind == XToken::End || Peek() != kind) return false;
    if (kind == XToken::Number) {
        ReadFloat();
        return Ok();
    }
    SkipToken();
    return Ok();
}

std::string_view XBinaryTokenReader::ReadName() {
    if (Peek() != XToken::Name) {
        Fail(D3DXFERR_PARSEERROR);
        return {};
    }
    p_ += 2;
    return ReadCounted();
}

std::string_view XBinaryTokenReader::ReadString() {
    if (Peek() != XToken::String) {
        Fail(D3DXFERR_PARSEERROR);
        return {};
    }
    p_ += 2;
    return ReadCounted();
}

// On success p_ stands on the value. Empty lists are passed over by the loop, and a lone integer
// token is treated as a list of one. Several lists in a row read as one sequence, but integers and
// floats do not convert into each other.
bool XBinaryTokenReader::NextListValue(bool floats) {
    while (Ok() && listLeft_ == 0) {
        uint16_t code = PeekCode();
        if (code == kInteger && !floats) {
            p_ += 2;
            listLeft_ = 1;
            listFloats_ = false;
            return Ok();
        }
        if (code != (floats ? kFloatList : kIntegerList)) {
            Fail(D3DXFERR_PARSEERROR);
            return false;
        }
        p_ += 2;
        uint32_t count = ReadDword();
        size_t size = floats ? floatSize_ : 4;
        // The whole list is checked here, which is why ReadFloat copies without a bounds test of
        // its own.
        if (!Ok() || static_cast<size_t>(end_ - p_) / size < count) {
            Fail(D3DXFERR_PARSEERROR);
            return false;
        }
        listLeft_ = count;
        listFloats_ = floats;
    }
    if (!Ok()) return false;
    if (listFloats_ != floats) {
        Fail(D3DXFERR_PARSEERROR);
        return false;
    }
    return true;
}

uint32_t XBinaryTokenReader::ReadUInt() {
    if (!NextListValue(false)) return 0;
    --listLeft_;
    return ReadDword();
}

float XBinaryTokenReader::ReadFloat() {
    if (!NextListValue(true)) return 0.0f;
    --listLeft_;
    if (floatSize_ == 8) {
        double value;
        std::memcpy(&value, p_, 8);
        p_ += 8;
        return static_cast<float>(value);
    }
    float value;
    std::memcpy(&value, p_, 4);
    p_ += 4;
    return value;
}

// The caller has already consumed the opening brace, so the depth starts at 1.
void XBinaryTokenReader::SkipBlock() {
    // The rest of an open list goes first, so that p_ is back on a token code.
    p_ += static_cast<size_t>(listLeft_) * (listFloats_ ? floatSize_ : 4);
    listLeft_ = 0;
    int depth = 1;
    while (Ok()) {
        uint16_t code = PeekCode();
        if (!Ok()) return;
        if (code == 0) {
            Fail(D3DXFERR_PARSEERROR);
            return;
        }
        SkipToken();
        if (code == kOpenBrace) ++depth;
        if (code == kCloseBrace && --depth == 0) return;
    }
}

}  // namespace platform
