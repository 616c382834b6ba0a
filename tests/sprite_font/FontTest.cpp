/*
 * Tests text drawing from the face lookup up to the framework's Font and TextSprite. A recording
 * sprite stands where a real ID3DXSprite would, so DrawTextA hands it one quad per visible glyph,
 * and the tests check positions, clipping, colours and texels from those. The glyph cache's
 * rendered count and the log of device calls show what work a drawing caused. The sprite's count
 * grows over several drawings, so tests set it back to 0 or compare with an earlier value.
 */
#include "Font.h"
#include "TextSprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "NoAllocation.h"
#include "TestDevice.h"
#include "d3dx9/font/FaceLookup.h"
#include "d3dx9/font/GlyphFont.h"

namespace {

// "ＭＳ ゴシック" and "＞図書館" in code page 932.
const char kGothic[] = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
const char kLibrary[] = "\x81\x84\x90\x7D\x8F\x91\x8A\xD9";

// Records the quads a font hands to it.
class RecordingSprite : public ID3DXSprite {
public:
    struct Quad {
        IDirect3DTexture9* texture;
        RECT source;
        float x, y;
        D3DCOLOR colour;
    };
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The recorder belongs to the test fixture, so references are not counted and Release destroys
    // nothing.
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetTransform(const D3DXMATRIX*) override { return D3D_OK; }
    HRESULT Begin(DWORD) override { return D3D_OK; }
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3*, const D3DXVECTOR3* position,
                 D3DCOLOR colour) override {
        // Quads beyond the 64th are counted but not stored, so a long text cannot write past the
        // array. The source rectangle is copied, since the caller's may be gone after the call.
        if (count < kCapacity) quads[count] = {texture, *source, position->x, position->y, colour};
        ++count;
        return D3D_OK;
    }
    HRESULT Flush() override { return D3D_OK; }
    HRESULT End() override { return D3D_OK; }

    static const int kCapacity = 64;
    Quad quads[kCapacity];
    int count = 0;
};

D3DXFONT_DESCA Desc(const char* face, INT height) {
    D3DXFONT_DESCA desc = {};
    desc.Height = height;
    desc.Quality = ANTIALIASED_QUALITY;
    desc.PitchAndFamily = VARIABLE_PITCH;
    // The structure was zeroed and one byte less than the field is copied, so a name that is too
    // long is cut and still ends in a zero.
    std::strncpy(desc.FaceName, face, sizeof(desc.FaceName) - 1);
    return desc;
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char above 0x7F can be.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class FontTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (font_) font_->Release();
    }
    // Does not release a font already held, so a test that makes several releases the old one
    // first and sets font_ to null, which also keeps TearDown from releasing it twice.
    void Create(const char* face, INT height) {
        const D3DXFONT_DESCA desc = Desc(face, height);
        ASSERT_EQ(D3DXCreateFontIndirectA(device_, &desc, &font_), D3D_OK);
    }
    // The cast relies on D3DXCreateFontIndirectA making platform::GlyphFont objects.
    const platform::GlyphCache& Cache() const { return static_cast<platform::GlyphFont*>(font_)->Cache(); }

    TestDevice test_;
    // Initialised from test_, which therefore has to be declared before it.
    IDirect3DDevice9* device_ = test_.Get();
    ID3DXFont* font_ = nullptr;
    RecordingSprite sprite_;
};

TEST(FaceLookupTest, InstalledFacesAndTheJapaneseFallback) {
    platform::FaceFile face;
    ASSERT_TRUE(platform::FindFace("DejaVu Sans", false, false, &face));
    EXPECT_NE(Lower(face.path).find("dejavusans"), std::string::npos) << face.path;
    for (const char* missing :
         {"\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", "", "No Such Face"}) {
        // A name that matches no installed face still succeeds, with a Japanese font in its place.
        // That font is recognised by its file path, as its exact name depends on the system.
        ASSERT_TRUE(platform::FindFace(missing, false, false, &face));
        const std::string path = Lower(face.path);
        EXPECT_TRUE(path.find("ipa") != std::string::npos || path.find("japanese") != std::string::npos) << path;
    }
}

TEST_F(FontTest, HeightsFollowGdi) {
    // A positive height is that of the whole character cell, a negative one that of the em alone.
    // DrawTextA returns the height of the drawn line, so a cell of 32 gives 32 while an em of 32
    // gives 37.
    struct Case {
        const char* face;
        INT height;
        INT drawn;
    } cases[] = {
        {kGothic, 32, 32},
        {"DejaVu Sans", 32, 32},
        {"DejaVu Sans", -32, 37},  // the em, and the cell with DejaVu's Windows ascent and descent
    };
    for (const Case& c : cases) {
        Create(c.face, c.height);
        EXPECT_EQ(font_->DrawTextA(&sprite_, "Stage", -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF), c.drawn);
        font_->Release();
        font_ = nullptr;
    }
}

TEST_F(FontTest, GlyphsStandOnOneLineFromTheRectangle) {
    Create(kGothic, 32);
    RECT rect = {10, 50, 800, 600};
    EXPECT_EQ(font_->DrawTextA(&sprite_, kLibrary, -1, &rect, DT_SINGLELINE, 0xFF00FF00), 32);
    ASSERT_EQ(sprite_.count, 4);
    float previous = 0;
    for (int i = 0; i < 4; ++i) {
        const RecordingSprite::Quad& quad = sprite_.quads[i];
        EXPECT_NE(quad.texture, nullptr);
        EXPECT_GT(quad.source.right, quad.source.left);
        EXPECT_GT(quad.source.bottom, quad.source.top);
        // Full-width characters side by side, each about an em (30 pixels in a 32-pixel cell).
        EXPECT_GE(quad.x, 10 + 28.0f * i);
        // For the third glyph, i = 2, the left edge must be at least 66 and the right edge at most
        // 106.
        EXPECT_LE(quad.x + (quad.source.right - quad.source.left), 10 + 32.0f * (i + 1));
        EXPECT_GT(quad.x, previous);
        EXPECT_GE(quad.y, 50.0f);
        // The line starts at the rectangle's top, 50, and is 32 high, so no glyph reaches below
        // 82.
        EXPECT_LE(quad.y + (quad.source.bottom - quad.source.top), 82.0f);
        EXPECT_EQ(quad.colour, 0xFF00FF00u);
        previous = quad.x;
    }
}

// The distinct alpha values of the texels of the first quad drawn.
std::set<unsigned> QuadAlphas(const RecordingSprite& sprite) {
    std::set<unsigned> alphas;
    const RecordingSprite::Quad& quad = sprite.quads[0];
    D3DLOCKED_RECT locked;
    // An empty set makes the caller's check for 0 and 255 fail, so a failed lock does not pass
    // unnoticed.
    if (FAILED(quad.texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return alphas;
    // Pitch is in bytes and may exceed the row's width, so it is divided by the 4 bytes of a texel
    // to step between rows. Alpha is the top byte of the colour.
    for (LONG y = quad.source.top; y < quad.source.bottom; ++y)
        for (LONG x = quad.source.left; x < quad.source.right; ++x)
            alphas.insert(static_cast<const D3DCOLOR*>(locked.pBits)[y * locked.Pitch / 4 + x] >> 24);
    quad.texture->UnlockRect(0);
    return alphas;
}

TEST_F(FontTest, QualityChoosesAntialiasedOrPlainGlyphs) {
    for (BYTE quality : {BYTE(ANTIALIASED_QUALITY), BYTE(NONANTIALIASED_QUALITY)}) {
        D3DXFONT_DESCA desc = Desc(kGothic, 32);
        desc.Quality = quality;
        ASSERT_EQ(D3DXCreateFontIndirectA(device_, &desc, &font_), D3D_OK);
        sprite_.count = 0;
        font_->DrawTextA(&sprite_, "\x90\x7D", -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF);
        ASSERT_EQ(sprite_.count, 1);
        const std::set<unsigned> alphas = QuadAlphas(sprite_);
        // Both qualities must show bare background and full ink. What tells them apart is the
        // number of levels between: antialiasing gives more than eight values in all, plain glyphs
        // just these two.
        EXPECT_TRUE(alphas.count(0) && alphas.count(255));
        if (quality == ANTIALIASED_QUALITY)
            EXPECT_GT(alphas.size(), 8u);
        else
            EXPECT_EQ(alphas.size(), 2u);
        font_->Release();
        font_ = nullptr;
    }
}

TEST_F(FontTest, LineFeedsBreakOnlyWithoutSingleLine) {
    Create(kGothic, 32);
    // On a single line the line feed gives no quad and no new line: two quads at the same height,
    // and a result of 32.
    EXPECT_EQ(font_->DrawTextA(&sprite_, "A\nB", -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF), 32);
    ASSERT_EQ(sprite_.count, 2);
    EXPECT_EQ(sprite_.quads[0].y, sprite_.quads[1].y);
    sprite_.count = 0;
    // The same letter on both lines has the same offset within its cell, so the two x positions
    // can be compared exactly. Two lines of 32 give 64.
    EXPECT_EQ(font_->DrawTextA(&sprite_, "A\nA", -1, nullptr, 0, 0xFFFFFFFF), 64);
    ASSERT_EQ(sprite_.count, 2);
    EXPECT_EQ(sprite_.quads[1].y - sprite_.quads[0].y, 32.0f);
    EXPECT_EQ(sprite_.quads[1].x, sprite_.quads[0].x);
}

TEST_F(FontTest, TheRectangleClips) {
    Create(kGothic, 32);
    // Smaller than the text both ways: 20 is less than the cell height of 32, and four W's are
    // wider than 40. Glyphs at the edge are therefore cut, and those wholly outside may give no
    // quad.
    RECT rect = {0, 0, 40, 20};
    font_->DrawTextA(&sprite_, "WWWW", -1, &rect, DT_SINGLELINE, 0xFFFFFFFF);
    ASSERT_GE(sprite_.count, 2);
    for (int i = 0; i < sprite_.count; ++i) {
        const RecordingSprite::Quad& quad = sprite_.quads[i];
        EXPECT_LE(quad.x + (quad.source.right - quad.source.left), 40.0f);
        EXPECT_LE(quad.y + (quad.source.bottom - quad.source.top), 20.0f);
    }
    sprite_.count = 0;
    font_->DrawTextA(&sprite_, "WWWW", -1, &rect, DT_SINGLELINE | DT_NOCLIP, 0xFFFFFFFF);
    EXPECT_EQ(sprite_.count, 4);
}

TEST_F(FontTest, NothingToDraw) {
    Create(kGothic, 32);
    EXPECT_EQ(font_->DrawTextA(&sprite_, nullptr, -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF), 0);
    EXPECT_EQ(font_->DrawTextA(&sprite_, "abc", 0, nullptr, DT_SINGLELINE, 0xFFFFFFFF), 0);
    // A space still makes a line of full height but has nothing to show, so no quad is drawn.
    EXPECT_EQ(font_->DrawTextA(&sprite_, " ", -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF), 32);
    EXPECT_EQ(sprite_.count, 0);
    // Any non-null value will do here. It is not used as a font, and only shows that the failed
    // creation sets the pointer to null.
    ID3DXFont* none = reinterpret_cast<ID3DXFont*>(this);
    const D3DXFONT_DESCA absurd = Desc(kGothic, 100000);
    EXPECT_EQ(D3DXCreateFontIndirectA(device_, &absurd, &none), D3DERR_INVALIDCALL);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(D3DXCreateFontIndirectA(nullptr, &absurd, &none), D3DERR_INVALIDCALL);
}

TEST_F(FontTest, ACachedLineRendersNoGlyphAndAllocatesNothing) {
    Create(kGothic, 32);
    font_->DrawTextA(&sprite_, kLibrary, -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF);
    EXPECT_EQ(Cache().RenderedCount(), 4u);
    test_.ClearCalls();
    sprite_.count = 0;
    // Read just before the second drawing, so that only this drawing lies between the two
    // readings. The first drawing has already rendered the four glyphs and made the allocations
    // they needed.
    const HeapCalls before = HeapCallsOfThisThread();
    font_->DrawTextA(&sprite_, kLibrary, -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF);
    ExpectNoAllocationSince(before);
    EXPECT_EQ(sprite_.count, 4);
    EXPECT_EQ(Cache().RenderedCount(), 4u);
    // With the glyphs cached, the drawing makes no logged device call either, such as creating
    // another texture.
    EXPECT_TRUE(test_.Calls().empty());
    // One new character renders one glyph.
    font_->DrawTextA(&sprite_, "\x81\x84\x90\x7D\x8F\x91\x8A\xD9\x82\x51", -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF);
    EXPECT_EQ(Cache().RenderedCount(), 5u);
}

TEST_F(FontTest, ManyGlyphsFillMorePages) {
    Create(kGothic, 32);
    std::string text;
    for (unsigned trail = 0x9F; trail <= 0xFC; ++trail) text += {'\x88', char(trail)};  // kanji row 0x889F
    for (char lead : {'\x89', '\x8A', '\x8B'})
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F) text += {lead, char(trail)};
    font_->DrawTextA(&sprite_, text.c_str(), -1, nullptr, DT_SINGLELINE | DT_NOCLIP, 0xFFFFFFFF);
    // One texture page cannot hold this many glyphs at this size, so a second has to be created.
    EXPECT_GE(test_.Texts("CreateTexture").size(), 2u);
    // 94 characters from the first row and 188 from each of the other three make 658, all
    // different and two bytes long, so each is rendered once.
    EXPECT_EQ(Cache().RenderedCount(), text.size() / 2);
}

// A TextSprite whose ID3DXSprite is the test's recording sprite.
class RecordedTextSprite : public TextSprite {
public:
    RecordedTextSprite(IDirect3DDevice9* device, Font* font, ID3DXSprite* recorder) : TextSprite(device, font) {
        // The base constructor may already have made a sprite, which is released before the
        // pointer is replaced. The recorder can then be released like any other sprite, as its
        // Release destroys nothing.
        if (sprite) sprite->Release();
        sprite = recorder;
    }
};

TEST_F(FontTest, TextSpriteDrawsInItsOwnColour) {
    char line[] = "Go";
    Font font(device_, kGothic, 0, 32, FW_DONTCARE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
              VARIABLE_PITCH);
    font.SetText(line);
    RecordedTextSprite sprite(device_, &font, &sprite_);
    // Alpha comes first, then red, green and blue, which pack into 0x80204060.
    sprite.SetColour(0x80, 0x20, 0x40, 0x60);
    EXPECT_EQ(sprite.Draw(), 0);
    ASSERT_EQ(sprite_.count, 2);
    for (int i = 0; i < sprite_.count; ++i) EXPECT_EQ(sprite_.quads[i].colour, 0x80204060u) << i;
}

TEST_F(FontTest, FrameworkFontPointsAtTheCallersText) {
    char line[16] = "Stage";
    Font font(device_, kGothic, 0, 32, FW_DONTCARE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
              VARIABLE_PITCH);
    EXPECT_EQ(font.DrawLine(&sprite_, 0xFFFFFFFF), -1);  // no text yet
    EXPECT_EQ(font.SetText(line), 0);
    // A null text is refused and the earlier one stays, as the next drawing with its five glyphs
    // shows.
    EXPECT_EQ(font.SetText(nullptr), -1);
    EXPECT_EQ(font.DrawLine(&sprite_, 0xFFFFFFFF), 0);
    const int first = sprite_.count;
    EXPECT_EQ(first, 5);
    // The font keeps the pointer and not a copy, so changing the buffer changes the next drawing,
    // here to two glyphs. The buffer must therefore outlive its use by the font.
    std::strcpy(line, "Go");
    EXPECT_EQ(font.DrawLine(&sprite_, 0xFFFFFFFF), 0);
    EXPECT_EQ(sprite_.count - first, 2);

    EXPECT_EQ(font.Create(nullptr, kGothic, 0, 32, 0, 0, 0, 0, 0, 4, 2), -1);
    EXPECT_EQ(font.DrawLine(&sprite_, 0xFFFFFFFF), 0);  // a failed Create changes nothing
    // A face name too long for the description's field is accepted, not refused.
    EXPECT_EQ(font.Create(device_, "A face name that is longer than thirty-one bytes", 0, 32, 0, 0, 0, 0, 0, 4, 2), 0);
    EXPECT_EQ(font.DrawLine(&sprite_, 0xFFFFFFFF), -1);  // Create dropped the text
    font.Release();
    // After Release there is no font to draw with, and drawing reports -1.
    EXPECT_EQ(font.DrawText(&sprite_, -1, nullptr, DT_SINGLELINE, 0xFFFFFFFF), -1);
}

}  // namespace
