#include "Font.h"
#include "ImageSprite.h"
#include "Texture.h"
#include "TextSprite.h"
#include "TextureRegion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "HeapCounter.h"
#include "NearColour.h"
#include "ScreenTest.h"
#include "TempFolder.h"
#include "TgaBytes.h"

namespace {

// "ＭＳ ゴシック", "＞図書館" and "　ケスナ" in code page 932.
const char kGothic[] = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
const char kLibrary[] = "\x81\x84\x90\x7D\x8F\x91\x8A\xD9";
const char kKesuna[] = "\x81\x40\x83\x50\x83\x58\x83\x69";

// A width by height uncompressed 32-bit TGA, top row first, of colour(x, y).
Bytes PatternTga(unsigned width, unsigned height, const std::function<uint32_t(unsigned, unsigned)>& colour) {
    Bytes file = TgaHeader(2, 32, 0x28, width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const uint32_t argb = colour(x, y);
            for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<unsigned char>(argb >> shift));
        }
    return file;
}

uint32_t Gradient(unsigned x, unsigned y) {
    return 0xFF000000 | (x * 5 % 256) << 16 | (y * 3 % 256) << 8 | ((x ^ y) & 0xFF);
}

// Red, green / blue, white quarters.
uint32_t Quarters(unsigned x, unsigned y) {
    const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    return colours[(y >= 16 ? 2 : 0) + (x >= 32 ? 1 : 0)];
}

class SpritePixelTest : public ScreenTest {
protected:
    void TearDown() override {
        sprite_.Release();
        texture_.Release();
    }
    // Loads the image as the game does (full chain, no colour key) and sets sprite_ over all of it.
    void MakeSprite(const Bytes& file, int width, int height) {
        const std::string path = folder_.Path("image.tga");
        ASSERT_TRUE(WriteBytes(path, file));
        texture_.Init(device_);
        ASSERT_EQ(texture_.Load(path.c_str(), 0, 0, 0, 0, 0), 0);
        region_.Init(&texture_, 0, 0, width, height);
        sprite_.Init(device_, &region_);
    }
    void Draw() {
        BeginFrame();
        EXPECT_EQ(sprite_.Draw(), 0);
        EndFrame();
    }
    // The block of the frame at (left, top) equals colour(x, y) for each pixel of the image.
    void ExpectImageAt(int left, int top, unsigned width, unsigned height, uint32_t (*colour)(unsigned, unsigned)) {
        int wrong = 0;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                if (At(left + int(x), top + int(y)) != colour(x, y) && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << At(left + int(x), top + int(y))
                                  << " for " << colour(x, y);
        EXPECT_EQ(wrong, 0);
    }
    // True when any pixel of the rectangle is not black.
    bool AnyLit(int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((At(x, y) & 0xFFFFFF) != 0) return true;
        return false;
    }

    TempFolder folder_{"pixels"};
    Texture texture_;
    TextureRegion region_;
    ImageSprite sprite_{nullptr, nullptr};
};

TEST_F(SpritePixelTest, AFullScreenImageIsShownPixelForPixel) {
    MakeSprite(PatternTga(800, 600, Gradient), 800, 600);
    Draw();
    ExpectImageAt(0, 0, 800, 600, Gradient);
}

TEST_F(SpritePixelTest, ARegionStandsAtItsPosition) {
    MakeSprite(PatternTga(64, 32, Gradient), 64, 32);
    Draw();
    ExpectImageAt(0, 0, 64, 32, Gradient);
    EXPECT_FALSE(AnyLit(64, 0, 100, 40));
    EXPECT_FALSE(AnyLit(0, 32, 64, 40));

    sprite_.SetPosition(0, 390);
    Draw();
    ExpectImageAt(0, 390, 64, 32, Gradient);
    EXPECT_FALSE(AnyLit(0, 0, 100, 390));
    EXPECT_FALSE(AnyLit(0, 422, 100, 440));

    // Init puts the sprite back at the origin.
    sprite_.Init(device_, &region_);
    Draw();
    ExpectImageAt(0, 0, 64, 32, Gradient);

    // Drawing a sprite allocates nothing (the OpenGL driver's own mallocs aside).
    const long news = HeapCallsOfThisThread().news;
    device_->BeginScene();
    EXPECT_EQ(sprite_.Draw(), 0);
    device_->EndScene();
    EXPECT_EQ(HeapCallsOfThisThread().news, news);
}

TEST_F(SpritePixelTest, ScaleAboutTheCentre) {
    MakeSprite(PatternTga(64, 32, Quarters), 64, 32);
    sprite_.SetPosition(100, 100);
    sprite_.SetCentre(10, 10);
    sprite_.SetScale(2, 2);
    Draw();
    // Image pixel (10, 10) stays at (110, 110); the image covers (90, 90) to (218, 154).
    EXPECT_EQ(At(110, 110), 0xFFFF0000u);
    EXPECT_EQ(At(90, 90), 0xFFFF0000u);
    EXPECT_EQ(At(200, 95), 0xFF00FF00u);
    EXPECT_EQ(At(95, 150), 0xFF0000FFu);
    EXPECT_EQ(At(217, 153), 0xFFFFFFFFu);
    EXPECT_FALSE(AnyLit(80, 80, 230, 90));
    EXPECT_FALSE(AnyLit(80, 80, 90, 160));
    EXPECT_FALSE(AnyLit(218, 80, 230, 160));
    EXPECT_FALSE(AnyLit(80, 154, 230, 160));
}

TEST_F(SpritePixelTest, RotationAboutTheTopLeftCorner) {
    MakeSprite(PatternTga(64, 32, Quarters), 64, 32);
    sprite_.SetPosition(300, 100);
    sprite_.SetRotation(90);
    Draw();
    // Image (x, y) lands at (300 - y, 100 + x): the image stands upright left of x = 300.
    EXPECT_EQ(At(292, 110), 0xFFFF0000u);
    EXPECT_EQ(At(292, 150), 0xFF00FF00u);
    EXPECT_EQ(At(276, 110), 0xFF0000FFu);
    EXPECT_EQ(At(276, 150), 0xFFFFFFFFu);
    EXPECT_FALSE(AnyLit(300, 90, 320, 180));
    EXPECT_FALSE(AnyLit(250, 90, 268, 180));
    EXPECT_FALSE(AnyLit(250, 164, 320, 180));
}

TEST_F(SpritePixelTest, TheColourModulatesAndBlends) {
    MakeSprite(UniformTga(32, 32, 0xFFFFFFFF), 32, 32);
    sprite_.SetColour(128, 255, 0, 0);
    Draw();
    EXPECT_TRUE(Near(At(16, 16), 0xFF800000));
}

TEST_F(SpritePixelTest, MenuLinesInAJapaneseGothicFace) {
    char lines[3][32];
    std::strcpy(lines[0], "Stage select");
    std::strcpy(lines[1], kLibrary);
    std::strcpy(lines[2], kKesuna);
    Font* fonts[3];
    TextSprite* sprites[3];
    for (int i = 0; i < 3; ++i) {
        fonts[i] = new Font(device_, kGothic, 0, 32, FW_DONTCARE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            ANTIALIASED_QUALITY, VARIABLE_PITCH);
        fonts[i]->SetText(lines[i]);
        sprites[i] = new TextSprite(device_, fonts[i]);
        sprites[i]->SetPosition(0, 50.0f * i);
    }
    BeginFrame();
    for (TextSprite* sprite : sprites) EXPECT_EQ(sprite->Draw(), 0);
    EndFrame();
    SavePng("menu.png");
    // Each line keeps to its 32-pixel cell; each full-width character (about 30 pixels) has ink.
    EXPECT_TRUE(AnyLit(0, 0, 200, 32));
    EXPECT_FALSE(AnyLit(0, 32, 800, 50));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(AnyLit(30 * c, 50, 30 * c + 30, 82)) << "character " << c;
    EXPECT_FALSE(AnyLit(125, 50, 800, 82));
    EXPECT_FALSE(AnyLit(0, 82, 800, 100));
    EXPECT_FALSE(AnyLit(0, 100, 28, 132));  // the full-width blank
    for (int c = 1; c < 4; ++c) EXPECT_TRUE(AnyLit(30 * c, 100, 30 * c + 30, 132)) << "character " << c;
    EXPECT_FALSE(AnyLit(0, 132, 800, 600));

    // Rewriting a line's buffer changes the next frame; a cached line allocates nothing (the
    // OpenGL driver's own mallocs aside).
    const std::vector<uint32_t> firstFrame = Pixels();
    std::strcpy(lines[1], kKesuna);
    BeginFrame();
    for (TextSprite* sprite : sprites) sprite->Draw();
    EndFrame();
    EXPECT_NE(Pixels(), firstFrame);
    for (int y = 50; y < 82; ++y)
        for (int x = 0; x < 200; ++x) ASSERT_EQ(At(x, y), At(x, y + 50)) << x << ", " << y;
    const long news = HeapCallsOfThisThread().news;
    BeginFrame();
    for (TextSprite* sprite : sprites) sprite->Draw();
    device_->EndScene();
    EXPECT_EQ(HeapCallsOfThisThread().news, news);

    for (int i = 0; i < 3; ++i) {
        delete sprites[i];
        delete fonts[i];
    }
}

}  // namespace
