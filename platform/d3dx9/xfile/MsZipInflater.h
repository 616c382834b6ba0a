// The MSZIP compression of .x files: a 32-bit total size, then blocks of
// (uncompressed size 16 bits, compressed size 16 bits, "CK", raw deflate data), each block a
// deflate stream whose history is the output of the blocks before it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

namespace platform {

// `data` is what follows the 16-byte file header; `out` receives the body that the
// uncompressed header would be followed by. D3DXFERR_BADFILE for data that does not decode
// to exactly the sizes it declares.
HRESULT InflateMsZip(const char* data, size_t size, std::vector<char>* out);

}  // namespace platform
