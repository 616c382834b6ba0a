/*
 * Converts CP932 text to UTF-8 by way of single code points. Cp932ToUtf8 cuts the text into
 * one-byte and two-byte codes, Cp932ToCodePoint checks each code and has Decode run it through
 * iconv, and AppendUtf8 writes the result. The iconv converter is shared state, so Decode resets
 * it before each character. Bad input does not stop the conversion; it turns into the replacement
 * character.
 */
#include "win32/CodePage932.h"

#include <iconv.h>

#include <cstring>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One converter from CP932 to UTF-32 for the whole process (one thread).
iconv_t Converter() {
    // Opened on the first call and kept; a failed open is kept too, and every character then
    // decodes to kReplacement. Naming the byte order, LE, keeps iconv from writing a byte order
    // mark first.
    static iconv_t converter = iconv_open("UTF-32LE", "CP932");
    return converter;
}

// Decodes the character of length bytes at text; kReplacement when it is invalid.
char32_t Decode(const char* text, size_t length) {
    iconv_t converter = Converter();
    if (converter == reinterpret_cast<iconv_t>(-1)) return kReplacement;
    // Room for the longest code; length must be 1 or 2.
    char in[2];
    std::memcpy(in, text, length);
    unsigned char out[8];
    char* inPointer = in;
    size_t inLeft = length;
    char* outPointer = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    // Success means all input was used and exactly four bytes, one UTF-32 unit, came out.
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof(out) - 4)
        return kReplacement;
    // Lowest byte first: 42 30 00 00 gives 0x3042. The top byte is widened to unsigned so that its
    // shift cannot reach a sign bit.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24);
}

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+3042 takes this branch and becomes E3 81 82.
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Zero is no trail byte, so a lead byte at the end of a text never pulls the terminator into a
// pair.
bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

}  // namespace

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

char32_t Cp932ToCodePoint(unsigned code) {
    if (code < 0x100) {
        if (IsCp932LeadByte(static_cast<unsigned char>(code))) return kReplacement;
        char byte = static_cast<char>(code);
        return Decode(&byte, 1);
    }
    if (code > 0xFFFF || !IsCp932LeadByte(static_cast<unsigned char>(code >> 8))) return kReplacement;
    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return Decode(bytes, 2);
}

std::string Cp932ToUtf8(const char* text) {
    std::string utf8;
    if (!text) return utf8;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        unsigned code = *p++;
        // 82 A0 is joined to 0x82A0. A lead byte without a valid trail goes on alone and becomes
        // U+FFFD, and the byte after it is read afresh.
        if (IsCp932LeadByte(static_cast<unsigned char>(code)) && IsTrailByte(*p)) code = code << 8 | *p++;
        AppendUtf8(utf8, Cp932ToCodePoint(code));
    }
    return utf8;
}

}  // namespace platform
