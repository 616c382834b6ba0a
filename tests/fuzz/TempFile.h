// A file holding one input, in a private temporary folder of this process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TempFile {
public:
    // Writes the bytes to <folder>/<name>. The folder is made on first use (under /dev/shm when
    // it is writable), holds nothing else the program could open, and is removed at exit.
    TempFile(const char* name, const uint8_t* data, size_t size);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
