/*
 * Loads a whole regular file into a vector, asking the open handle for its type and size first, so
 * that directories, devices and files over maxSize are refused before the vector grows.
 */
#include "d3dx9/texture/FileBytes.h"

#include <cstdio>
#include <sys/stat.h>

#include "win32/FilePath.h"

namespace platform {

bool ReadFileBytes(const char* windowsPath, size_t maxSize, std::vector<unsigned char>* bytes) {
    std::FILE* file = std::fopen(ResolvePath(windowsPath).c_str(), "rb");
    if (!file) return false;
    struct stat info;
    bool read = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= maxSize;
    if (read) {
        bytes->resize(size_t(info.st_size));
        read = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    return read;
}

}  // namespace platform
