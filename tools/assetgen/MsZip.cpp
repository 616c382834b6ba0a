/*
 * Packs data into MSZIP blocks of at most 32768 input bytes, each written as two sizes, the CK
 * mark and a raw deflate stream. Blocks must be unpacked in order, because each later one refers
 * back to the data before it. Empty input gives an empty string.
 */
#include "MsZip.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <zlib.h>

namespace {

constexpr size_t kBlock = 32768;

// Low byte first, 16 bits only: 32768 becomes 00 80.
void PutWord(std::string& out, size_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::string MsZipCompress(const std::string& data) {
    std::string out;
    // The spare 1024 bytes leave room for data that grows slightly when deflated, as a single
    // deflate call must finish the block.
    std::vector<unsigned char> buffer(kBlock + 1024);
    for (size_t at = 0; at < data.size(); at += kBlock) {
        size_t size = std::min(kBlock, data.size() - at);
        z_stream z{};
        // Negative window bits select raw deflate, without zlib's header and checksum, over a 32
        // KB window.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        size_t history = std::min(at, kBlock);
        if (history > 0)
            deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(data.data() + at - history),
                                 static_cast<uInt>(history));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
        z.avail_in = static_cast<uInt>(size);
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        deflate(&z, Z_FINISH);
        size_t compressed = buffer.size() - z.avail_out;
        deflateEnd(&z);
        PutWord(out, size);
        // The stored size includes the two bytes of the mark.
        PutWord(out, compressed + 2);
        out += "CK";
        out.append(reinterpret_cast<const char*>(buffer.data()), compressed);
    }
    return out;
}
