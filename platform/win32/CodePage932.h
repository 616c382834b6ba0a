// Code page 932 (Shift-JIS as Windows uses it), decoded with glibc's iconv.
#pragma once

#include <string>

namespace platform {

// True for a byte that starts a double-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsCp932LeadByte(unsigned char byte);

// The Unicode code point of one character: a single byte, or lead << 8 | trail for a
// double-byte character. 0xFFFD when the code is not a character of the code page.
char32_t Cp932ToCodePoint(unsigned code);

// A NUL-terminated CP932 text as UTF-8; each invalid character becomes U+FFFD.
std::string Cp932ToUtf8(const char* text);

}  // namespace platform
