/*
 * Writes an input to a file in a folder shared by the process, and deletes the file with the
 * object.
 */
#include "TempFile.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

std::string folder;

// rmdir removes only an empty folder, so each TempFile must be gone before exit.
void RemoveFolder() { rmdir(folder.c_str()); }

const std::string& Folder() {
    if (folder.empty()) {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        pattern += "/velmoria-fuzz-XXXXXX";
        if (!mkdtemp(&pattern[0])) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder = pattern;
        std::atexit(RemoveFolder);
    }
    return folder;
}

}  // namespace

TempFile::TempFile(const char* name, const uint8_t* data, size_t size) : path_(Folder() + "/" + name) {
    FILE* file = std::fopen(path_.c_str(), "wb");
    // fclose counts too, since buffered bytes may fail to be written only then.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(path_.c_str());
        std::abort();
    }
}

TempFile::~TempFile() { std::remove(path_.c_str()); }
