// Checks that a file holds the data its headers announce, for the formats whose stb_image
// decoder would read past the end as zeros or allocate what a header asks for before reading it.
#pragma once

#include <cstddef>

namespace platform {

// A binary PPM or PGM whose width, height and largest value have five digits at most (so that
// stb_image reads them without overflowing) and whose pixels are all there.
bool PnmIsComplete(const unsigned char* data, size_t size);

// A BMP of uncompressed rows (plain or with bit fields), holding every row its header announces.
bool BmpIsComplete(const unsigned char* data, size_t size);

// A PNG whose chunks, up to the end chunk, all lie within the file.
bool PngIsComplete(const unsigned char* data, size_t size);

}  // namespace platform
