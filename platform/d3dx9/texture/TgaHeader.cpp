/*
 * Reads the fixed TGA header and checks it against the file's length. As the format has no
 * signature, ReadTgaHeader accepts only the combinations of fields it lists, then makes sure that
 * the colour map and the pixels fit. Format and HasAlpha interpret the bit counts it stored.
 */
#include "d3dx9/texture/TgaHeader.h"

namespace platform {
namespace {

const size_t kHeaderSize = 18;

unsigned Word(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Rounds up to whole bytes, so 15 bits take 2.
unsigned BytesOf(unsigned bits) { return (bits + 7) / 8; }

// True when the run-length packets from data[offset] cover pixels pixels within size.
bool RunsFit(const unsigned char* data, size_t size, size_t offset, size_t pixels, size_t pixelBytes) {
    while (pixels > 0) {
        if (offset >= size) return false;
        unsigned char packet = data[offset++];
        // The low seven bits hold the count less one and the top bit marks a run: 0x83 is four
        // pixels from one stored pixel, 0x03 is four stored pixels.
        size_t count = (packet & 0x7F) + 1u;
        size_t bytes = (packet & 0x80) ? pixelBytes : count * pixelBytes;
        if (bytes > size - offset) return false;
        offset += bytes;
        // The last packet may cover more pixels than are left; the count then stops at 0 and does
        // not wrap.
        pixels -= count < pixels ? count : pixels;
    }
    return true;
}

}  // namespace

D3DFORMAT TgaHeader::Format() const {
    // With a colour map pixelBits is the width of an index, so this test must come before those on
    // pixelBits.
    if (mapEntryBits) return D3DFMT_P8;
    if (grey) return pixelBits == 16 ? D3DFMT_A8L8 : D3DFMT_L8;
    switch (pixelBits) {
    case 15: return D3DFMT_X1R5G5B5;
    case 16: return alphaBits ? D3DFMT_A1R5G5B5 : D3DFMT_X1R5G5B5;
    case 24: return D3DFMT_R8G8B8;
    default: return alphaBits ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
    }
}

bool TgaHeader::HasAlpha() const {
    // 16-bit colour decodes without its attribute bit.
    unsigned bits = mapEntryBits ? mapEntryBits : pixelBits;
    // For colour-mapped images it is the map entry, not the index, that has to be 32 bits wide.
    return alphaBits > 0 && (bits == 32 || (grey && bits == 16));
}

bool ReadTgaHeader(const unsigned char* data, size_t size, unsigned maxSide, TgaHeader* header) {
    if (size < kHeaderSize) return false;
    unsigned idLength = data[0];
    unsigned mapType = data[1];
    unsigned imageType = data[2];
    unsigned mapFirst = Word(data + 3);
    unsigned mapLength = Word(data + 5);
    unsigned mapBits = data[7];
    TgaHeader h;
    h.width = Word(data + 12);
    h.height = Word(data + 14);
    h.pixelBits = data[16];
    h.alphaBits = data[17] & 0x0F;
    h.rightToLeft = (data[17] & 0x10) != 0;
    bool rle = imageType >= 9;
    // Types 9 to 11 are the run-length forms of 1 to 3, so type 10 becomes kind 2, true colour.
    unsigned kind = rle ? imageType - 8 : imageType;
    h.grey = kind == 3;

    if (h.width == 0 || h.height == 0 || h.width > maxSide || h.height > maxSide) return false;
    size_t offset = kHeaderSize + idLength;
    switch (kind) {
    case 1:
        if (mapType != 1 || mapFirst != 0 || mapLength == 0) return false;
        if (h.pixelBits != 8 && h.pixelBits != 16) return false;
        if (mapBits != 8 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return false;
        h.mapEntryBits = mapBits;
        // The map lies between the id text and the pixels: 256 entries of 24 bits move the offset
        // by 768 bytes.
        offset += size_t(mapLength) * BytesOf(mapBits);
        break;
    case 2:
        if (mapType != 0) return false;
        if (h.pixelBits != 15 && h.pixelBits != 16 && h.pixelBits != 24 && h.pixelBits != 32) return false;
        break;
    case 3:
        if (mapType != 0) return false;
        if (h.pixelBits != 8 && h.pixelBits != 16) return false;
        break;
    default: return false;
    }
    // Both completeness checks below subtract the offset from size, which must not wrap.
    if (offset > size) return false;

    size_t pixels = size_t(h.width) * h.height;
    size_t pixelBytes = BytesOf(h.pixelBits);
    bool complete = rle ? RunsFit(data, size, offset, pixels, pixelBytes) : pixels * pixelBytes <= size - offset;
    if (!complete) return false;
    *header = h;
    return true;
}

}  // namespace platform
