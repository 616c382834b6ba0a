/*
 * Feeds small image files, most of them put together byte by byte, to the D3DX texture loaders on
 * a recording null device, and compares the result with two six-pixel pictures, in colour and in
 * grey, each with and without alpha. One table of TGA files drives the main test and lends
 * entries, by index, to the tests for colour keys, bad data, bad arguments, failing calls and
 * paths. The fixture holds one texture and releases it at the end, so a test that loads again must
 * first release and clear it.
 */
#include <d3dx9.h>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <string>

#include "TempFolder.h"
#include "TestDevice.h"
#include "TgaBytes.h"

namespace {

// The reference image, 3 by 2, top row first: red red green / blue white white.
const uint32_t kColour[6] = {0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF};
// The same with alpha 0x80 on red, 0xFF on green, 0 on blue, 0x40 on white.
const uint32_t kColourAlpha[6] = {0x80FF0000, 0x80FF0000, 0xFF00FF00, 0x000000FF, 0x40FFFFFF, 0x40FFFFFF};
// The same layout in grey: black stands where red was, 0x80 for green, 0x40 for blue, and white
// stays.
const uint32_t kGrey[6] = {0xFF000000, 0xFF000000, 0xFF808080, 0xFF404040, 0xFFFFFFFF, 0xFFFFFFFF};
// Place by place this has the alpha values of kColourAlpha.
const uint32_t kGreyAlpha[6] = {0x80000000, 0x80000000, 0xFF808080, 0x00404040, 0x40FFFFFF, 0x40FFFFFF};

// Pixels as the files store them.
const Bytes R24 = {0x00, 0x00, 0xFF}, G24 = {0x00, 0xFF, 0x00}, B24 = {0xFF, 0x00, 0x00}, W24 = {0xFF, 0xFF, 0xFF};
// Blue, green, red, alpha, which read as a little-endian number is 0xAARRGGBB: R32 is 0x80FF0000.
const Bytes R32 = {0x00, 0x00, 0xFF, 0x80}, G32 = {0x00, 0xFF, 0x00, 0xFF}, B32 = {0xFF, 0x00, 0x00, 0x00},
            W32 = {0xFF, 0xFF, 0xFF, 0x40};
// Five bits a channel, low byte first: red is 0x7C00, green 0x03E0, blue 0x001F and white 0x7FFF.
const Bytes R16 = {0x00, 0x7C}, G16 = {0xE0, 0x03}, B16 = {0x1F, 0x00}, W16 = {0xFF, 0x7F};
// The same four colours with the top bit, the attribute bit, set: red is 0xFC00.
const Bytes R16A = {0x00, 0xFC}, G16A = {0xE0, 0x83}, B16A = {0x1F, 0x80}, W16A = {0xFF, 0xFF};
// Entry 0 is red, 1 green, 2 blue and 3 white, so the picture reads 0 0 1 / 2 3 3 in indices.
// Objects in one file are initialized in the order they are defined, so the maps must stay below
// the pixels and above the table that uses them.
const Bytes Map24 = Cat({R24, G24, B24, W24});
const Bytes Map32 = Cat({R32, G32, B32, W32});

// The two formats differ on purpose: fileFormat is what the image info reports, textureFormat is
// what level 0 of the texture has. A 16-bit file with an attribute bit, for one, reports A1R5G5B5
// and becomes an X8R8G8B8 texture. pixels points to six values, top row first.
struct TgaCase {
    const char* name;
    Bytes file;
    D3DFORMAT fileFormat;
    D3DFORMAT textureFormat;
    const uint32_t* pixels;
};

// In the descriptor the low four bits count the alpha bits, 0x10 stores rows from right to left
// and 0x20 stores the top row first. So 0x00 begins with the bottom row, blue white white, and
// 0x30 with green red red. In the run-length files 0x81 repeats one pixel twice, 0x01 is followed
// by two plain pixels and 0x00 by one. Where the descriptor gives no alpha bits, the fourth byte
// of a 32-bit pixel is ignored and 0xFF expected. Tests use entries 0, 1, 12 and 15 by index, so
// new ones belong at the end.
const TgaCase kTgaCases[] = {
    {"colour 24 from the bottom left", Cat({TgaHeader(2, 24, 0x00, 3, 2), B24, W24, W24, R24, R24, G24}), D3DFMT_R8G8B8,
     D3DFMT_X8R8G8B8, kColour},
    {"colour 24 from the top left with an id",
     Cat({TgaHeader(2, 24, 0x20, 3, 2, 0, 0, "id!"), R24, R24, G24, B24, W24, W24}), D3DFMT_R8G8B8, D3DFMT_X8R8G8B8,
     kColour},
    {"colour 24 from the top right", Cat({TgaHeader(2, 24, 0x30, 3, 2), G24, R24, R24, W24, W24, B24}), D3DFMT_R8G8B8,
     D3DFMT_X8R8G8B8, kColour},
    {"colour 24 from the bottom right", Cat({TgaHeader(2, 24, 0x10, 3, 2), W24, W24, B24, G24, R24, R24}),
     D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, kColour},
    {"colour 32 with alpha from the bottom left, footer",
     Cat({TgaHeader(2, 32, 0x08, 3, 2), B32, W32, W32, R32, R32, G32, TgaFooter()}), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8,
     kColourAlpha},
    {"colour 32 with alpha from the top left", Cat({TgaHeader(2, 32, 0x28, 3, 2), R32, R32, G32, B32, W32, W32}),
     D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, kColourAlpha},
    {"colour 32 without alpha bits", Cat({TgaHeader(2, 32, 0x20, 3, 2), R32, R32, G32, B32, W32, W32}), D3DFMT_X8R8G8B8,
     D3DFMT_X8R8G8B8, kColour},
    {"colour 16", Cat({TgaHeader(2, 16, 0x20, 3, 2), R16, R16, G16, B16, W16, W16}), D3DFMT_X1R5G5B5, D3DFMT_X8R8G8B8,
     kColour},
    {"colour 16 with an attribute bit", Cat({TgaHeader(2, 16, 0x21, 3, 2), R16A, R16A, G16A, B16A, W16A, W16A}),
     D3DFMT_A1R5G5B5, D3DFMT_X8R8G8B8, kColour},
    {"colour 15", Cat({TgaHeader(2, 15, 0x20, 3, 2), R16, R16, G16, B16, W16, W16}), D3DFMT_X1R5G5B5, D3DFMT_X8R8G8B8,
     kColour},
    {"grey 8", Cat({TgaHeader(3, 8, 0x20, 3, 2), {0x00, 0x00, 0x80, 0x40, 0xFF, 0xFF}}), D3DFMT_L8, D3DFMT_X8R8G8B8,
     kGrey},
    {"grey 16 with alpha",
     Cat({TgaHeader(3, 16, 0x28, 3, 2), {0, 0x80, 0, 0x80, 0x80, 0xFF, 0x40, 0, 0xFF, 0x40, 0xFF, 0x40}}), D3DFMT_A8L8,
     D3DFMT_A8R8G8B8, kGreyAlpha},
    {"colour-mapped, 24-bit map", Cat({TgaHeader(1, 8, 0x20, 3, 2, 4, 24), Map24, {0, 0, 1, 2, 3, 3}}), D3DFMT_P8,
     D3DFMT_X8R8G8B8, kColour},
    {"colour-mapped, 32-bit map from the bottom left, footer",
     Cat({TgaHeader(1, 8, 0x08, 3, 2, 4, 32), Map32, {2, 3, 3, 0, 0, 1}, TgaFooter()}), D3DFMT_P8, D3DFMT_A8R8G8B8,
     kColourAlpha},
    {"colour-mapped, 16-bit indices",
     Cat({TgaHeader(1, 16, 0x20, 3, 2, 4, 24), Map24, {0, 0, 0, 0, 1, 0, 2, 0, 3, 0, 3, 0}}), D3DFMT_P8,
     D3DFMT_X8R8G8B8, kColour},
    {"run-length colour 24", Cat({TgaHeader(10, 24, 0x20, 3, 2), {0x81}, R24, {0x01}, G24, B24, {0x81}, W24}),
     D3DFMT_R8G8B8, D3DFMT_X8R8G8B8, kColour},
    {"run-length colour 32 from the bottom left, footer",
     Cat({TgaHeader(10, 32, 0x08, 3, 2), {0x00}, B32, {0x81}, W32, {0x81}, R32, {0x00}, G32, TgaFooter()}),
     D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, kColourAlpha},
    {"run-length colour 16", Cat({TgaHeader(10, 16, 0x20, 3, 2), {0x81}, R16, {0x01}, G16, B16, {0x81}, W16}),
     D3DFMT_X1R5G5B5, D3DFMT_X8R8G8B8, kColour},
    {"run-length grey", Cat({TgaHeader(11, 8, 0x20, 3, 2), {0x81, 0x00, 0x01, 0x80, 0x40, 0x81, 0xFF}}), D3DFMT_L8,
     D3DFMT_X8R8G8B8, kGrey},
    {"run-length colour-mapped", Cat({TgaHeader(9, 8, 0x20, 3, 2, 4, 24), Map24, {0x81, 0, 0x01, 1, 2, 0x81, 3}}),
     D3DFMT_P8, D3DFMT_X8R8G8B8, kColour},
};

// A literal passed here ends at its first zero byte, so zeros inside a file have to come from
// Bytes.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Size and format are left to the image and no filter is asked for, so a test varies just the mip
// count, the colour key and the outputs. A colour key of 0 turns keying off.
HRESULT LoadFromMemory(IDirect3DDevice9* device, const Bytes& file, UINT mipLevels, D3DCOLOR colourKey,
                       D3DXIMAGE_INFO* info, IDirect3DTexture9** texture) {
    return D3DXCreateTextureFromFileInMemoryEx(device, file.data(), UINT(file.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                               mipLevels, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                               D3DX_FILTER_NONE, colourKey, info, nullptr, texture);
}

// Copies one level without the padding a row may have. It takes four bytes for each pixel, so it
// suits 32-bit formats only. A failed lock gives an empty vector, which no expected picture
// equals.
std::vector<uint32_t> LevelPixels(IDirect3DTexture9* texture, UINT level) {
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(level, &desc);
    D3DLOCKED_RECT locked;
    std::vector<uint32_t> pixels;
    if (FAILED(texture->LockRect(level, &locked, nullptr, D3DLOCK_READONLY))) return pixels;
    for (UINT y = 0; y < desc.Height; ++y) {
        // Pitch is in bytes, so the step is taken on a byte pointer before the cast to pixels.
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(locked.pBits) + y * locked.Pitch);
        pixels.insert(pixels.end(), row, row + desc.Width);
    }
    texture->UnlockRect(level);
    return pixels;
}

class ImageLoadTest : public ::testing::Test {
protected:
    TestDevice device_;
    IDirect3DTexture9* texture_ = nullptr;
    D3DXIMAGE_INFO info_ = {};

    // Runs after a failed ASSERT too, and before the members are destroyed, so the texture goes
    // while its device still lives.
    void TearDown() override {
        if (texture_) texture_->Release();
    }
};

TEST_F(ImageLoadTest, EveryTgaKindDecodesToTheReference) {
    for (const TgaCase& c : kTgaCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadFromMemory(device_.Get(), c.file, 1, 0, &info_, &texture_), D3D_OK);
        EXPECT_EQ(info_.Width, 3u);
        EXPECT_EQ(info_.Height, 2u);
        EXPECT_EQ(info_.Depth, 1u);
        EXPECT_EQ(info_.MipLevels, 1u);
        EXPECT_EQ(info_.Format, c.fileFormat);
        EXPECT_EQ(info_.ResourceType, D3DRTYPE_TEXTURE);
        EXPECT_EQ(info_.ImageFileFormat, D3DXIFF_TGA);
        D3DSURFACE_DESC desc;
        ASSERT_EQ(texture_->GetLevelDesc(0, &desc), D3D_OK);
        EXPECT_EQ(desc.Format, c.textureFormat);
        EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
        EXPECT_EQ(LevelPixels(texture_, 0), std::vector<uint32_t>(c.pixels, c.pixels + 6));

        // The query that reads only the image info has to name the same file format as the full
        // load.
        D3DXIMAGE_INFO headerInfo = {};
        EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(c.file.data(), UINT(c.file.size()), &headerInfo), D3D_OK);
        EXPECT_EQ(headerInfo.Format, c.fileFormat);
        // Without this the next load would overwrite the pointer and this texture would never be
        // released; clearing it keeps TearDown from releasing it again.
        texture_->Release();
        texture_ = nullptr;
    }
}

TEST_F(ImageLoadTest, ColourKeyBecomesTransparentBlack) {
    const Bytes file = kTgaCases[1].file;
    // The key is opaque white, and it matches because pixels of a 24-bit file count as having
    // alpha 0xFF. The same file loads as X8R8G8B8 without a key; with one the texture needs an
    // alpha channel, and the two white pixels become 0.
    ASSERT_EQ(LoadFromMemory(device_.Get(), file, 1, 0xFFFFFFFF, &info_, &texture_), D3D_OK);
    D3DSURFACE_DESC desc;
    texture_->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(LevelPixels(texture_, 0), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0, 0}));
}

TEST_F(ImageLoadTest, FullMipChainIsBoxFiltered) {
    // 4 by 2: a red and a blue square side by side.
    const Bytes file = Cat({TgaHeader(2, 32, 0x28, 4, 2), R32, R32, B32, B32, R32, R32, B32, B32});
    // A mip count of 0 asks for the full chain, here 4 by 2, 2 by 1 and 1 by 1.
    ASSERT_EQ(LoadFromMemory(device_.Get(), file, 0, 0, &info_, &texture_), D3D_OK);
    ASSERT_EQ(texture_->GetLevelCount(), 3u);
    // The info describes the file, which holds one image, not the texture made from it.
    EXPECT_EQ(info_.MipLevels, 1u);
    // Each pixel averages a block of two by two equal pixels, so the colours come through
    // unchanged.
    EXPECT_EQ(LevelPixels(texture_, 1), (std::vector<uint32_t>{0x80FF0000, 0x000000FF}));
    // Alpha is the mean of 0x80 and 0, which is 0x40. Red and blue are each the mean of 0xFF and
    // 0, 127.5, and round up to 0x80.
    EXPECT_EQ(LevelPixels(texture_, 2), (std::vector<uint32_t>{0x40800080}));
    texture_->Release();
    texture_ = nullptr;
    // D3DX_DEFAULT must give the full chain as 0 does, while the count of 2 further down stops
    // before the 1 by 1 level.
    ASSERT_EQ(LoadFromMemory(device_.Get(), file, D3DX_DEFAULT, 0, &info_, &texture_), D3D_OK);
    EXPECT_EQ(texture_->GetLevelCount(), 3u);
    texture_->Release();
    texture_ = nullptr;
    ASSERT_EQ(LoadFromMemory(device_.Get(), file, 2, 0, &info_, &texture_), D3D_OK);
    EXPECT_EQ(texture_->GetLevelCount(), 2u);
}

TEST_F(ImageLoadTest, BadDataFailsAndLeavesNoTexture) {
    const Bytes colour24 = kTgaCases[1].file;
    const Bytes rle = kTgaCases[15].file;
    // Many cases lack a single byte: 17 of the 18 header bytes, 17 of the 18 PPM pixel bytes, or
    // 23 of the 24 bytes of two BMP rows, each 9 bytes padded to 12. The TGA of 65535 by 65535
    // claims over 12 billion bytes, more than 32 bits can count. The PNG chunk claims 0x7FFFFFFF
    // bytes and has one.
    struct BadCase {
        const char* name;
        Bytes file;
    } cases[] = {
        {"one byte", {0}},
        {"header cut short", Bytes(colour24.begin(), colour24.begin() + 17)},
        {"pixels cut short", Bytes(colour24.begin(), colour24.end() - 1)},
        {"run-length packets cut short", Bytes(rle.begin(), rle.end() - 1)},
        {"colour map cut short", Cat({TgaHeader(1, 8, 0x20, 3, 2, 4, 24), R24, G24})},
        {"absurd size", Cat({TgaHeader(2, 24, 0x20, 65535, 65535), R24})},
        {"absurd size, run-length", Cat({TgaHeader(10, 24, 0x20, 65535, 65535), {0xFF}, R24})},
        {"wider than a texture", Cat({TgaHeader(2, 8, 0x20, 8193, 1, 0, 0), Bytes(8193, 0)})},
        {"zero width", Cat({TgaHeader(2, 24, 0x20, 0, 2), R24})},
        {"no image", TgaHeader(0, 0, 0, 3, 2)},
        {"unknown image type", Cat({TgaHeader(4, 24, 0x20, 3, 2), Bytes(18, 0)})},
        {"8-bit true colour", Cat({TgaHeader(2, 8, 0x20, 3, 2), Bytes(6, 0)})},
        {"colour map without map", Cat({TgaHeader(1, 8, 0x20, 3, 2), Bytes(6, 0)})},
        {"PNG signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}},
        {"PNG chunk longer than the file", Cat({{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13},
                                                Text("IHDR"),
                                                {0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0},
                                                {0x72, 0xB6, 0x0D, 0x24, 0x7F, 0xFF, 0xFF, 0xFF},
                                                Text("IDATx")})},
        {"PPM with a 30-digit width", Text("P6\n200000000000000000000000000000\n2\n255\n\x05")},
        {"PPM without its largest value", Text("P6 3 2 # three by two\n")},
        {"PPM pixels cut short", Cat({Text("P6\n3 2\n255\n"), Bytes(17, 0xFF)})},
        {"PGM of 5555 by 7555 without pixels", Text("P5\n5555\n\n7555\n55518")},
        {"BMP rows cut short", Cat({Text("BM"),
                                    Bytes(8, 0),
                                    {54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0},
                                    Bytes(24, 0),
                                    Bytes(23, 0xFF)})},
        {"BMP run-length encoded", Cat({Text("BM"),
                                        Bytes(8, 0),
                                        {54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0},
                                        Bytes(20, 0),
                                        Bytes(64, 0)})},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record so that the check for CreateTexture below speaks of this file alone.
        device_.ClearCalls();
        // Starting from null would not show whether the loader clears the output itself.
        texture_ = reinterpret_cast<IDirect3DTexture9*>(&info_);  // must be cleared
        EXPECT_EQ(LoadFromMemory(device_.Get(), c.file, 0, 0, &info_, &texture_), D3DXERR_INVALIDDATA);
        EXPECT_EQ(texture_, nullptr);
        // The file has to be refused before a texture is made, not made and then released.
        EXPECT_TRUE(device_.Texts("CreateTexture").empty());
        D3DXIMAGE_INFO info;
        // The info query must refuse the same files, so it too has to notice pixels that are cut
        // short and not just a bad header.
        EXPECT_EQ(D3DXGetImageInfoFromFileInMemory(c.file.data(), UINT(c.file.size()), &info), D3DXERR_INVALIDDATA);
    }
}

TEST_F(ImageLoadTest, ColourMapStartingPastZeroIsRefused) {
    // Entry 12 loads as it stands, so the byte changed in this copy is what brings the refusal.
    Bytes file = kTgaCases[12].file;
    file[3] = 1;  // first map entry 1
    EXPECT_EQ(LoadFromMemory(device_.Get(), file, 1, 0, &info_, &texture_), D3DXERR_INVALIDDATA);
}

// Faults of the call give D3DERR_INVALIDCALL, unlike faults of the file, which give
// D3DXERR_INVALIDDATA. Empty data counts as a fault of the call, though a single byte is bad data.
TEST_F(ImageLoadTest, BadArgumentsAreInvalidCalls) {
    const Bytes& file = kTgaCases[1].file;
    EXPECT_EQ(LoadFromMemory(nullptr, file, 1, 0, &info_, &texture_), D3DERR_INVALIDCALL);
    EXPECT_EQ(LoadFromMemory(device_.Get(), file, 1, 0, &info_, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(LoadFromMemory(device_.Get(), Bytes(), 1, 0, &info_, &texture_), D3DERR_INVALIDCALL);
    // Asks for 4 by 4 from a 3 by 2 image with no filter; the call is refused and the image
    // neither scaled nor padded.
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_.Get(), file.data(), UINT(file.size()), 4, 4, 1, 0,
                                                  D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                                  0, nullptr, nullptr, &texture_),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture_, nullptr);
}

TEST_F(ImageLoadTest, FailedLevelLockReleasesTheTexture) {
    // The full chain of a 3 by 2 image has two levels, 3 by 2 and 1 by 1. One skipped call and one
    // failure let the first lock pass and stop the second, when the texture already exists; the
    // error must come back unchanged.
    device_.Fail("Texture::LockRect", D3DERR_INVALIDCALL, 1, 1);
    EXPECT_EQ(LoadFromMemory(device_.Get(), kTgaCases[1].file, 0, 0, &info_, &texture_), D3DERR_INVALIDCALL);
    EXPECT_EQ(texture_, nullptr);
    // The lock failure above is used up by now, so this one alone decides the second load.
    device_.Fail("CreateTexture", E_OUTOFMEMORY);
    EXPECT_EQ(LoadFromMemory(device_.Get(), kTgaCases[1].file, 0, 0, &info_, &texture_), E_OUTOFMEMORY);
    EXPECT_EQ(texture_, nullptr);
}

// Callback for stb_image_write, which may hand over a file in several pieces; each is added to the
// Bytes that context points to.
void AppendToBytes(void* context, void* data, int size) {
    Bytes* bytes = static_cast<Bytes*>(context);
    bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

TEST_F(ImageLoadTest, OtherFormatsDecodeThroughStb) {
    // Red red green / blue white white as RGBA bytes.
    const unsigned char rgba[] = {255, 0, 0,   128, 255, 0,   0,   128, 0,   255, 0,   255,
                                  0,   0, 255, 0,   255, 255, 255, 64,  255, 255, 255, 64};
    const unsigned char rgb[] = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255};
    // The comment line in the header is part of the test: the reader has to skip it to find the
    // size.
    const Bytes ppm = Cat({Text("P6\n# red red green / blue white white\n3 2\n255\n"), Bytes(rgb, rgb + 18)});
    Bytes png, bmp;
    // 12 is the length of a row in bytes, three pixels of four. The PNG keeps alpha, so it is
    // checked against kColourAlpha, while BMP and PPM are written from the three-channel bytes.
    ASSERT_TRUE(stbi_write_png_to_func(AppendToBytes, &png, 3, 2, 4, rgba, 12));
    ASSERT_TRUE(stbi_write_bmp_to_func(AppendToBytes, &bmp, 3, 2, 3, rgb));
    // The files are held by reference, so png and bmp must be filled before the load loop and
    // outlive the table.
    struct OtherCase {
        const char* name;
        const Bytes& file;
        D3DXIMAGE_FILEFORMAT fileFormat;
        D3DFORMAT format;
        const uint32_t* pixels;
    } cases[] = {
        {"png", png, D3DXIFF_PNG, D3DFMT_A8R8G8B8, kColourAlpha},
        {"bmp", bmp, D3DXIFF_BMP, D3DFMT_R8G8B8, kColour},
        {"ppm", ppm, D3DXIFF_PPM, D3DFMT_R8G8B8, kColour},
    };
    // A PNG ends with the checksum of its closing chunk, so this cut leaves the pixel data whole
    // and the file must still be refused.
    EXPECT_EQ(LoadFromMemory(device_.Get(), Bytes(png.begin(), png.end() - 1), 1, 0, &info_, &texture_),
              D3DXERR_INVALIDDATA);
    for (const OtherCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LoadFromMemory(device_.Get(), c.file, 1, 0, &info_, &texture_), D3D_OK);
        EXPECT_EQ(info_.ImageFileFormat, c.fileFormat);
        EXPECT_EQ(info_.Format, c.format);
        EXPECT_EQ(LevelPixels(texture_, 0), std::vector<uint32_t>(c.pixels, c.pixels + 6));
        texture_->Release();
        texture_ = nullptr;
    }
}

// Takes the same settings as LoadFromMemory, with the full mip chain and no colour key.
HRESULT LoadFile(IDirect3DDevice9* device, const std::string& path, D3DXIMAGE_INFO* info, IDirect3DTexture9** texture) {
    return D3DXCreateTextureFromFileExA(device, path.c_str(), D3DX_DEFAULT, D3DX_DEFAULT, 0, 0, D3DFMT_UNKNOWN,
                                        D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, info, nullptr, texture);
}

TEST_F(ImageLoadTest, FilesAreFoundThroughWindowsPaths) {
    const TempFolder folder("image");
    const std::string& root = folder.Root();
    const std::string path = folder.Path("Plate.tga");
    ASSERT_TRUE(WriteBytes(path, kTgaCases[0].file));
    // The file was written as Plate.tga, so finding it takes both reading the backslash as a
    // separator and ignoring case.
    const std::string windowsPath = root + "\\PLATE.TGA";
    EXPECT_EQ(LoadFile(device_.Get(), windowsPath, &info_, &texture_), D3D_OK);
    EXPECT_NE(texture_, nullptr);
    EXPECT_EQ(info_.Width, 3u);
    D3DXIMAGE_INFO info = {};
    EXPECT_EQ(D3DXGetImageInfoFromFileA(windowsPath.c_str(), &info), D3D_OK);
    EXPECT_EQ(info.Format, D3DFMT_R8G8B8);

    // A pointer of its own, because texture_ still holds the texture loaded above for TearDown to
    // release.
    IDirect3DTexture9* missing = nullptr;
    EXPECT_EQ(LoadFile(device_.Get(), root + "\\missing.tga", &info, &missing), D3DXERR_INVALIDDATA);
    EXPECT_EQ(missing, nullptr);
    // A folder given as the path ends in the same error as a file that does not exist.
    EXPECT_EQ(D3DXGetImageInfoFromFileA(root.c_str(), &info), D3DXERR_INVALIDDATA);
}

}  // namespace
