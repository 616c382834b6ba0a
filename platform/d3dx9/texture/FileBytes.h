// Whole files read into memory.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Reads the regular file a Windows path names (through ResolvePath); false when it cannot be
// read or holds more than maxSize bytes.
bool ReadFileBytes(const char* windowsPath, size_t maxSize, std::vector<unsigned char>* bytes);

}  // namespace platform
