// MSZIP compression as the compressed .x forms use it.
#pragma once
#include <string>

// Blocks of at most 32 KiB: uncompressed size (2 bytes), compressed size counting the "CK"
// (2 bytes), "CK", raw deflate data that may refer back to the previous 32 KiB.
std::string MsZipCompress(const std::string& data);
