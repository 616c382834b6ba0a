/*
 * Drives Texture and TextureRegion against a test device, with TGA files written to a temporary
 * folder. SetUp writes two single-colour images; a test builds a Texture on device_, loads one of
 * them, and regions then derive their edges and texture coordinates from the loaded size. Load
 * returns 0 on success and -1 on failure, so a test that needs the image asserts the 0 before it
 * follows the texture pointer. GoogleTest builds a new fixture for each test, so neither recorded
 * calls nor files carry over.
 */
#include "Texture.h"
#include "TextureRegion.h"

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "TestDevice.h"
#include "TgaBytes.h"

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Neither side is a power of two, so a size rounded up on loading would show in the tests.
        ASSERT_TRUE(WriteBytes(folder_.Path("title.tga"), UniformTga(800, 600, 0xFF336699)));
        // Power-of-two sides make the coordinates exact binary fractions, such as 256 / 512 = 0.5,
        // which floats can compare with EXPECT_EQ.
        ASSERT_TRUE(WriteBytes(folder_.Path("sheet.tga"), UniformTga(512, 256, 0x80FFFFFF)));
    }

    // Textures are locals of the test bodies, so they are destroyed before this device.
    TestDevice device_;
    TempFolder folder_{"texture"};
};

TEST_F(TextureTest, LoadsWithTheFileSizeAndAFullChain) {
    Texture texture(device_.Get());
    ASSERT_EQ(texture.Load(folder_.Path("title.tga").c_str(), 0, 0, 0, 0, 0), 0);
    ASSERT_NE(texture.GetTexture(), nullptr);
    EXPECT_EQ(texture.GetWidth(), 800u);
    EXPECT_EQ(texture.GetHeight(), 600u);
    // The chain halves the longer side, rounding down, until it is 1: 800, 400, 200, 100, 50, 25,
    // 12, 6, 3, 1 makes ten levels.
    EXPECT_EQ(texture.GetTexture()->GetLevelCount(), 10u);
    // The single entry shows that one texture was created, at the file's size. After the ten
    // levels come usage 0, format 21 (D3DFMT_A8R8G8B8) and pool 1 (D3DPOOL_MANAGED).
    EXPECT_EQ(device_.Texts("CreateTexture"), (std::vector<std::string>{"CreateTexture(800, 600, 10, 0, 21, 1)"}));
}

TEST_F(TextureTest, LoadWithoutDeviceFailsWithoutLoading) {
    Texture texture;
    EXPECT_EQ(texture.Load(folder_.Path("title.tga").c_str(), 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(texture.GetTexture(), nullptr);
    EXPECT_TRUE(device_.Calls().empty());
    EXPECT_EQ(texture.Init(nullptr), -1);
}

TEST_F(TextureTest, LoadingAgainReleasesTheFirstTexture) {
    Texture texture(device_.Get());
    ASSERT_EQ(texture.Load(folder_.Path("title.tga").c_str(), 0, 0, 0, 0, 0), 0);
    IDirect3DTexture9* first = texture.GetTexture();
    // The extra reference keeps the first texture alive past the second Load. When Release below
    // returns 0, the test held the last reference, so Load had given up its own.
    first->AddRef();
    ASSERT_EQ(texture.Load(folder_.Path("sheet.tga").c_str(), 0, 0, 0, 0, 0), 0);
    EXPECT_NE(texture.GetTexture(), nullptr);
    EXPECT_EQ(texture.GetWidth(), 512u);
    EXPECT_EQ(first->Release(), 0u);
}

TEST_F(TextureTest, FailedLoadLeavesNoTextureAndNoSize) {
    Texture texture(device_.Get());
    ASSERT_EQ(texture.Load(folder_.Path("title.tga").c_str(), 0, 0, 0, 0, 0), 0);
    // The failing Load follows a good one on purpose: the earlier picture and its 800 by 600 size
    // must go, not linger.
    EXPECT_EQ(texture.Load(folder_.Path("missing.tga").c_str(), 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(texture.GetTexture(), nullptr);
    EXPECT_EQ(texture.GetWidth(), 0u);
    EXPECT_EQ(texture.GetHeight(), 0u);
}

TEST_F(TextureTest, LoadPassesTheMipLevelsAndTheKeyInARGBOrder) {
    // One row of eight: the key colour, the same bytes in the other order, then grey.
    Bytes file = TgaHeader(2, 32, 0x28, 8, 1);
    const uint32_t row[8] = {0xFF102030, 0xFF302010, 0xFF777777, 0xFF777777,
                             0xFF777777, 0xFF777777, 0xFF777777, 0xFF777777};
    // TGA stores a 32-bit pixel as blue, green, red, alpha, hence the low byte first: 0xFF102030
    // is written as 30 20 10 FF.
    for (uint32_t argb : row)
        for (int shift : {0, 8, 16, 24}) file.push_back(static_cast<unsigned char>(argb >> shift));
    const std::string path = folder_.Path("keyed.tga");
    ASSERT_TRUE(WriteBytes(path, file));

    // Asking for 0 levels gives the full chain, which for a width of 8 is 8, 4, 2, 1, so four
    // levels.
    const struct { UINT mipLevels, levelCount; } cases[] = {{1, 1}, {3, 3}, {0, 4}};
    for (const auto& c : cases) {
        Texture texture(device_.Get());
        // The key is passed as alpha, red, green, blue and forms 0xFF102030, the first pixel. Were
        // red and blue swapped, the second pixel would vanish instead.
        ASSERT_EQ(texture.Load(path.c_str(), c.mipLevels, 0xFF, 0x10, 0x20, 0x30), 0);
        EXPECT_EQ(texture.GetTexture()->GetLevelCount(), c.levelCount) << c.mipLevels;
        D3DLOCKED_RECT locked;
        // Level 0 holds the unscaled pixels. The image has one row, so the pitch is not needed to
        // index it.
        ASSERT_EQ(texture.GetTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        const uint32_t* pixels = static_cast<const uint32_t*>(locked.pBits);
        EXPECT_EQ(pixels[0], 0u) << "the key colour becomes transparent black";
        EXPECT_EQ(pixels[1], 0xFF302010u);
        EXPECT_EQ(pixels[2], 0xFF777777u);
        texture.GetTexture()->UnlockRect(0);
    }
}

TEST_F(TextureTest, RegionCoordinates) {
    Texture title(device_.Get()), sheet(device_.Get());
    ASSERT_EQ(title.Load(folder_.Path("title.tga").c_str(), 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(sheet.Load(folder_.Path("sheet.tga").c_str(), 0, 0, 0, 0, 0), 0);
    // The rect's right and bottom are left + width and top + height, and each coordinate is an
    // edge divided by the image size. For the second case 256 + 128 = 384, and 384 / 512 = 0.75.
    struct Case {
        Texture* texture;
        int32_t left, top, width, height;
        RECT rect;
        float uLeft, vTop, uRight, vBottom;
    } cases[] = {
        {&title, 0, 0, 800, 600, {0, 0, 800, 600}, 0.0f, 0.0f, 1.0f, 1.0f},
        {&sheet, 256, 0, 128, 128, {256, 0, 384, 128}, 0.5f, 0.0f, 0.75f, 0.5f},
        {&title, 0, 0, 466, 100, {0, 0, 466, 100}, 0.0f, 0.0f, float(466.0 / 800.0), float(100.0 / 600.0)},
    };
    for (const Case& c : cases) {
        TextureRegion region(c.texture, c.left, c.top, c.width, c.height);
        RECT rect;
        EXPECT_EQ(region.GetRect(&rect), &rect);
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
        // These comparisons are exact. 466 / 800 has no exact binary form, so the region must
        // round to the very float that the table's double division gives.
        EXPECT_EQ(region.GetULeft(), c.uLeft);
        EXPECT_EQ(region.GetVTop(), c.vTop);
        EXPECT_EQ(region.GetURight(), c.uRight);
        EXPECT_EQ(region.GetVBottom(), c.vBottom);
        EXPECT_EQ(region.GetWidth(), float(c.width));
        EXPECT_EQ(region.GetHeight(), float(c.height));
        EXPECT_EQ(region.GetTexture(), c.texture);
    }
}

TEST_F(TextureTest, SetBoundsWaitsForRecompute) {
    Texture sheet(device_.Get());
    ASSERT_EQ(sheet.Load(folder_.Path("sheet.tga").c_str(), 0, 0, 0, 0, 0), 0);
    TextureRegion region(&sheet, 256, 0, 128, 128);
    region.SetBounds(0, 128, 64, 64);
    RECT rect;
    region.GetRect(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 128);
    // SetBounds has replaced left, top and the size, but right and bottom are still the old 256 +
    // 128 = 384 and 0 + 128 = 128. Until Recompute the rect mixes both states.
    EXPECT_EQ(rect.right, 384);
    EXPECT_EQ(rect.bottom, 128);
    EXPECT_EQ(region.GetWidth(), 64.0f);
    EXPECT_EQ(region.GetULeft(), 0.5f);
    EXPECT_EQ(region.GetURight(), 0.75f);
    // Derives the edges and coordinates from the new bounds: right 0 + 64 = 64, bottom 128 + 64 =
    // 192, then 64 / 512 = 0.125 and 192 / 256 = 0.75.
    region.Recompute();
    region.GetRect(&rect);
    EXPECT_EQ(rect.right, 64);
    EXPECT_EQ(rect.bottom, 192);
    EXPECT_EQ(region.GetULeft(), 0.0f);
    EXPECT_EQ(region.GetVTop(), 0.5f);
    EXPECT_EQ(region.GetURight(), 0.125f);
    EXPECT_EQ(region.GetVBottom(), 0.75f);
    // SetRect needs no Recompute: right is 128 + 128 = 256 and the bottom coordinate (64 + 64) /
    // 256 = 0.5 at once.
    region.SetRect(128, 64, 128, 64);
    region.GetRect(&rect);
    EXPECT_EQ(rect.right, 256);
    EXPECT_EQ(region.GetVBottom(), 0.5f);
}

TEST_F(TextureTest, RegionWithoutTexture) {
    Texture sheet(device_.Get());
    ASSERT_EQ(sheet.Load(folder_.Path("sheet.tga").c_str(), 0, 0, 0, 0, 0), 0);
    TextureRegion region(&sheet, 256, 0, 128, 128);
    // A null texture makes Init fail and also clears the region, so nothing of the earlier 256, 0,
    // 128, 128 remains.
    EXPECT_EQ(region.Init(nullptr, 1, 2, 3, 4), -1);
    RECT rect;
    region.GetRect(&rect);
    EXPECT_EQ(region.GetTexture(), nullptr);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(region.GetWidth(), 0.0f);

    EXPECT_EQ(region.Bind(&sheet, 0, 0, 512, 256), 0);
    // Unlike Init, Bind and SetTexture refuse null without touching the region: the sheet and its
    // right coordinate of 512 / 512 = 1 stay.
    EXPECT_EQ(region.Bind(nullptr, 1, 1, 1, 1), -1);
    EXPECT_EQ(region.SetTexture(nullptr), -1);
    EXPECT_EQ(region.GetTexture(), &sheet);
    EXPECT_EQ(region.GetURight(), 1.0f);

    TextureRegion empty(nullptr, 1, 2, 3, 4);
    EXPECT_EQ(empty.GetTexture(), nullptr);
    EXPECT_EQ(empty.GetWidth(), 0.0f);
    // A texture that failed to load has an image size of 0: the coordinates stay 0.
    Texture unloaded(device_.Get());
    TextureRegion unloadedRegion(&unloaded, 10, 10, 20, 20);
    EXPECT_EQ(unloadedRegion.GetURight(), 0.0f);
    EXPECT_EQ(unloadedRegion.GetVBottom(), 0.0f);
}

}  // namespace
