#include "FixtureFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

const char* const kIdentityMatrix = "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;";

namespace {

std::string ownFolder;

// CTest runs the test processes side by side in one folder: each process writes its files
// below a temporary folder of its own, which it enters on the first write.
void EnterOwnFolder() {
    if (!ownFolder.empty()) return;
    char pattern[] = "/tmp/velmoria-mesh-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) return;
    ownFolder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(ownFolder, ignored);
    });
}

}  // namespace

std::string WriteFixture(const std::string& relativePath, const std::string& contents) {
    EnterOwnFolder();
    const std::filesystem::path path(relativePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    std::string windowsPath = ".\\" + relativePath;
    for (char& c : windowsPath)
        if (c == '/') c = '\\';
    return windowsPath;
}

std::string TgaImage(int width, int height, unsigned blue, unsigned green, unsigned red, unsigned alpha) {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 0x28;  // top-left origin, 8 alpha bits
    for (int i = 0; i < width * height; ++i) {
        bytes += static_cast<char>(blue);
        bytes += static_cast<char>(green);
        bytes += static_cast<char>(red);
        bytes += static_cast<char>(alpha);
    }
    return bytes;
}
