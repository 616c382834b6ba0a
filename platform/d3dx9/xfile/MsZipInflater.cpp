/*
 * Unpacks the compressed body of a .x file into one contiguous buffer. InflateMsZip first has
 * CheckBlocks walk all block headers, so the output can be sized once and the decoding loop can
 * trust the offsets. Each block is then inflated straight into its place, with the output before
 * it as history.
 */
#include "d3dx9/xfile/MsZipInflater.h"

#include <d3dx9.h>

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kBlockHeaderSize = 4;
constexpr size_t kWindowSize = 32768;

uint32_t ReadLittleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Walks the block headers; false when they do not fit the data or do not add up to `expected`.
bool CheckBlocks(const unsigned char* data, size_t size, size_t expected) {
    size_t total = 0;
    size_t pos = 4;
    while (pos < size) {
        if (size - pos < kBlockHeaderSize) return false;
        // The compressed size counts the two signature bytes, hence the minimum of 2; the bounds
        // test must come before those bytes are read.
        size_t compressed = ReadLittleEndian(data + pos + 2, 2);
        if (compressed < 2 || size - pos - kBlockHeaderSize < compressed) return false;
        if (data[pos + 4] != 'C' || data[pos + 5] != 'K') return false;
        total += ReadLittleEndian(data + pos, 2);
        pos += kBlockHeaderSize + compressed;
    }
    return total == expected;
}

}  // namespace

HRESULT InflateMsZip(const char* data, size_t size, std::vector<char>* out) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size < 4) return D3DXFERR_BADFILE;
    size_t declared = ReadLittleEndian(bytes, 4);
    // The declared size includes the 16-byte file header: 1016 stands for 1000 bytes of body.
    // Testing it first keeps the subtraction from wrapping.
    if (declared < kHeaderSize || !CheckBlocks(bytes, size, declared - kHeaderSize)) return D3DXFERR_BADFILE;
    out->resize(declared - kHeaderSize);

    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // Negative window bits select raw deflate, without a zlib header or checksum.
    if (inflateInit2(&stream, -15) != Z_OK) return E_OUTOFMEMORY;
    HRESULT result = S_OK;
    size_t produced = 0;
    for (size_t pos = 4; pos < size && result == S_OK;) {
        size_t uncompressed = ReadLittleEndian(bytes + pos, 2);
        size_t compressed = ReadLittleEndian(bytes + pos + 2, 2);
        inflateReset(&stream);
        // The reset drops the window, so the history is handed over again for each block. With
        // 40000 bytes produced it is bytes 7232 to 39999.
        if (produced > 0) {
            size_t history = produced < kWindowSize ? produced : kWindowSize;
            inflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(out->data() + produced - history),
                                 static_cast<uInt>(history));
        }
        stream.next_in = const_cast<Bytef*>(bytes + pos + kBlockHeaderSize + 2);
        stream.avail_in = static_cast<uInt>(compressed - 2);
        stream.next_out = reinterpret_cast<Bytef*>(out->data() + produced);
        stream.avail_out = static_cast<uInt>(uncompressed);
        int status = inflate(&stream, Z_FINISH);
        // A block must both end its stream and fill its share exactly. The loop stops through
        // `result`, so inflateEnd still runs.
        if (status != Z_STREAM_END || stream.avail_out != 0) result = D3DXFERR_BADFILE;
        produced += uncompressed;
        pos += kBlockHeaderSize + compressed;
    }
    inflateEnd(&stream);
    return result;
}

}  // namespace platform
