// Hand-written TGA files for the tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The 18-byte header, with an optional image id.
inline Bytes TgaHeader(unsigned imageType, unsigned pixelBits, unsigned descriptor, unsigned width, unsigned height,
                       unsigned mapLength = 0, unsigned mapBits = 0, const std::string& id = "") {
    // Bytes not set below stay zero: the first map entry (3 and 4) and the image origin (8 to 11).
    // Two-byte numbers go low byte first, so a width of 800, 0x0320, is stored as 20 03.
    Bytes header(18 + id.size(), 0);
    header[0] = static_cast<unsigned char>(id.size());
    header[1] = mapLength ? 1 : 0;
    header[2] = static_cast<unsigned char>(imageType);
    header[5] = static_cast<unsigned char>(mapLength);
    header[6] = static_cast<unsigned char>(mapLength >> 8);
    header[7] = static_cast<unsigned char>(mapBits);
    header[12] = static_cast<unsigned char>(width);
    header[13] = static_cast<unsigned char>(width >> 8);
    header[14] = static_cast<unsigned char>(height);
    header[15] = static_cast<unsigned char>(height >> 8);
    header[16] = static_cast<unsigned char>(pixelBits);
    header[17] = static_cast<unsigned char>(descriptor);
    std::copy(id.begin(), id.end(), header.begin() + 18);
    return header;
}

// The version 2 footer without extension or developer area.
inline Bytes TgaFooter() {
    // The length is given because the text holds zero bytes: eight for the two offsets, 16 for the
    // signature, then the dot and a closing zero make 26.
    const std::string footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    return Bytes(footer.begin(), footer.end());
}

// A width by height true-colour 32-bit TGA of one colour, run-length encoded, top row first.
inline Bytes UniformTga(unsigned width, unsigned height, uint32_t argb) {
    // Type 10 is run-length true colour; 0x28 means eight alpha bits (0x08) and the top row first
    // (0x20).
    Bytes file = TgaHeader(10, 32, 0x28, width, height);
    const Bytes pixel = {static_cast<unsigned char>(argb), static_cast<unsigned char>(argb >> 8),
                         static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 24)};
    // The high bit of a packet byte marks a run and the low seven bits hold its length less one,
    // so a run ends at 128 pixels. 300 pixels become the packets FF, FF and AB, for 128, 128 and
    // 44. A size of zero leaves just the header.
    for (size_t left = size_t(width) * height; left > 0;) {
        size_t run = left < 128 ? left : 128;
        file.push_back(static_cast<unsigned char>(0x80 | (run - 1)));
        file.insert(file.end(), pixel.begin(), pixel.end());
        left -= run;
    }
    return file;
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so the file is closed even after a short write, and its
    // result counts because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}
