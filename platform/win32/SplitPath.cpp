// _splitpath of the C runtime: "X:\dir\sub\name.ext" -> "X:", "\dir\sub\", "name", ".ext".
#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

// Copies length bytes of text into a buffer of capacity bytes, cut to fit, NUL-terminated.
void CopyPart(char* buffer, size_t capacity, const char* text, size_t length) {
    if (!buffer) return;
    length = std::min(length, capacity - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
    if (!path) path = "";
    size_t length = std::strlen(path);
    size_t driveEnd = length >= 2 && path[1] == ':' ? 2 : 0;
    size_t nameStart = driveEnd;
    for (size_t i = driveEnd; i < length; ++i)
        if (path[i] == '\\' || path[i] == '/') nameStart = i + 1;
    size_t extStart = length;
    for (size_t i = length; i > nameStart; --i)
        if (path[i - 1] == '.') {
            extStart = i - 1;
            break;
        }
    CopyPart(drive, _MAX_DRIVE, path, driveEnd);
    CopyPart(dir, _MAX_DIR, path + driveEnd, nameStart - driveEnd);
    CopyPart(fname, _MAX_FNAME, path + nameStart, extStart - nameStart);
    CopyPart(ext, _MAX_EXT, path + extStart, length - extStart);
}
