// Checks that a file holds the pixels its header announces, for the formats whose stb_image
// decoder would read past the end as zeros.
#pragma once

#include <cstddef>

namespace platform {

// A binary PPM or PGM whose width, height and largest value have five digits at most (so that
// stb_image reads them without overflowing) and whose pixels are all there.
bool PnmIsComplete(const unsigned char* data, size_t size);

// A BMP of uncompressed rows (plain or with bit fields), holding every row its header announces.
bool BmpIsComplete(const unsigned char* data, size_t size);

}  // namespace platform
