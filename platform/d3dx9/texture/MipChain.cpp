/*
 * Halves a 32-bit image in software to make its next mip level, finding rows by pitch and
 * averaging each block channel by channel.
 */
#include "d3dx9/texture/MipChain.h"

#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

const uint32_t* Row(const void* bits, int pitch, UINT y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(bits) + ptrdiff_t(y) * pitch);
}

// The rounded mean of four ARGB pixels, channel by channel.
uint32_t Mean(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t mean = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
        // Adding 2 rounds to nearest: channel values 1, 2, 2, 2 sum to 7, and (7 + 2) / 4 gives 2
        // where 7 / 4 gives 1.
        mean |= ((sum + 2) / 4) << shift;
    }
    return mean;
}

}  // namespace

void BoxFilterLevel(const void* source, int sourcePitch, UINT width, UINT height, void* target, int targetPitch) {
    const UINT targetWidth = width > 1 ? width / 2 : 1;
    const UINT targetHeight = height > 1 ? height / 2 : 1;
    // On a side of 1 the step is 0, so the same pixel is read twice and the mean of four equals
    // the mean of the two real pixels.
    const UINT dx = width > 1 ? 1 : 0;
    const UINT dy = height > 1 ? 1 : 0;
    for (UINT y = 0; y < targetHeight; ++y) {
        const uint32_t* top = Row(source, sourcePitch, 2 * y * dy);
        const uint32_t* bottom = Row(source, sourcePitch, 2 * y * dy + dy);
        uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(target) + ptrdiff_t(y) * targetPitch);
        for (UINT x = 0; x < targetWidth; ++x) {
            UINT left = 2 * x * dx;
            out[x] = Mean(top[left], top[left + dx], bottom[left], bottom[left + dx]);
        }
    }
}

}  // namespace platform
