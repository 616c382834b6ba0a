/*
 * Checks PNM, BMP and PNG files against their own headers by arithmetic, without decoding a pixel.
 * Numbers are put together byte by byte, so neither alignment nor the machine's byte order
 * matters. The caller must have matched the signature already.
 */
#include "d3dx9/texture/PixelDataChecks.h"

#include <cctype>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

uint32_t Word(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t DoubleWord(const unsigned char* p) { return Word(p) | (Word(p + 2) << 16); }
uint32_t BigEndianDoubleWord(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Reads the next number of a PNM header after blanks and comments; false past five digits.
bool ReadPnmNumber(const unsigned char* data, size_t size, size_t* at, uint32_t* number) {
    size_t i = *at;
    while (i < size && (std::isspace(data[i]) || data[i] == '#')) {
        if (data[i] == '#') {
            while (i < size && data[i] != '\n' && data[i] != '\r') ++i;
        } else {
            ++i;
        }
    }
    size_t digits = 0;
    *number = 0;
    // A sixth digit is taken in but no seventh, so 99999 passes, 100000 fails, and the number
    // cannot overflow.
    for (; i < size && std::isdigit(data[i]) && digits <= 5; ++i, ++digits) *number = *number * 10 + (data[i] - '0');
    *at = i;
    return digits > 0 && digits <= 5;
}

}  // namespace

bool PnmIsComplete(const unsigned char* data, size_t size) {
    size_t at = 2;
    uint32_t width, height, largest;
    if (!ReadPnmNumber(data, size, &at, &width) || !ReadPnmNumber(data, size, &at, &height) ||
        !ReadPnmNumber(data, size, &at, &largest))
        return false;
    const uint64_t channels = data[1] == '6' ? 3 : 1;
    const uint64_t bytes = uint64_t(width) * height * channels * (largest > 255 ? 2 : 1);
    ++at;  // the one blank before the pixels
    // The step over the blank may pass the end, so this is tested before size - at could wrap.
    return at <= size && bytes <= size - at;
}

bool BmpIsComplete(const unsigned char* data, size_t size) {
    // The 14-byte file header and the shortest info header, 12 bytes, make 26.
    if (size < 26) return false;
    const uint32_t offset = DoubleWord(data + 10);
    const uint32_t headerSize = DoubleWord(data + 14);
    int64_t width, height;
    uint32_t bits;
    if (headerSize == 12) {
        width = Word(data + 18);
        height = Word(data + 20);
        bits = Word(data + 24);
    } else {
        if (size < 34) return false;
        const uint32_t compression = DoubleWord(data + 30);
        if (compression != 0 && compression != 3) return false;
        // Sides are signed here, and a negative height marks rows stored top down. They are
        // widened to 64 bits so that negating the lowest 32-bit value does not overflow.
        width = int32_t(DoubleWord(data + 18));
        height = int32_t(DoubleWord(data + 22));
        bits = Word(data + 28);
    }
    if (width < 0) width = -width;
    if (height < 0) height = -height;
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives
    // 12 bytes.
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    return offset <= size && rowBytes * uint64_t(height) <= size - offset;
}

bool PngIsComplete(const unsigned char* data, size_t size) {
    const size_t kSignature = 8, kFrame = 12;  // length, type and check around each chunk's data
    // The subtraction needs size to be at least 8, which the matched signature guarantees; after
    // that the length test below keeps at within size.
    for (size_t at = kSignature; size - at >= kFrame;) {
        const uint64_t length = BigEndianDoubleWord(data + at);
        if (length > size - at - kFrame) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        // A chunk with 13 bytes of data moves on by 25.
        at += kFrame + length;
    }
    return false;
}

}  // namespace platform
