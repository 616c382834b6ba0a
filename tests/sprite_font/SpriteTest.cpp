/*
 * Checks the placement, return codes and drawing of ImageSprite and TextSprite, which share the
 * base Sprite. Tests of state use the ID3DXSprite that the class made itself; most tests of
 * drawing put a mock in its place to see the calls and their arguments. A successful Draw runs
 * Begin, SetTransform, Draw and End on it, with position, scale, rotation and centre folded into
 * one matrix.
 */
#include "Font.h"
#include "ImageSprite.h"
#include "Texture.h"
#include "TextSprite.h"
#include "TextureRegion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "TestDevice.h"
#include "TgaBytes.h"

namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::IsNull;
using ::testing::Pointee;
using ::testing::Return;

class MockSprite : public ID3DXSprite {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    // Frees nothing: the mock is a member of the fixture, so a sprite that releases it must not
    // destroy it.
    ULONG Release() override { return 1; }
    MOCK_METHOD(HRESULT, SetTransform, (const D3DXMATRIX*), (override));
    MOCK_METHOD(HRESULT, Begin, (DWORD), (override));
    MOCK_METHOD(HRESULT, Draw, (IDirect3DTexture9*, const RECT*, const D3DXVECTOR3*, const D3DXVECTOR3*, D3DCOLOR),
                (override));
    MOCK_METHOD(HRESULT, Flush, (), (override));
    MOCK_METHOD(HRESULT, End, (), (override));
};

// Draws through a mock in place of the ID3DXSprite it made.
template <class Base>
class Mocked : public Base {
public:
    template <class Content>
    Mocked(IDirect3DDevice9* device, Content* content) : Base(device, content) {}
    // Releases the sprite now held and stores the new one without AddRef, so the caller's
    // reference passes to this object. Null leaves it with none, the state behind code -4.
    void UseSprite(ID3DXSprite* replacement) {
        if (this->sprite) this->sprite->Release();
        this->sprite = replacement;
    }
};

MATCHER_P(RectIs, expected, "") {
    return arg && arg->left == expected.left && arg->top == expected.top && arg->right == expected.right &&
           arg->bottom == expected.bottom;
}

MATCHER_P(MatrixIs, expected, "") {
    // Steps through the sixteen floats from _11 on, row by row; the tolerance absorbs rounding in
    // the sines and products.
    for (int i = 0; i < 16; ++i)
        if (std::abs((&arg->_11)[i] - (&expected._11)[i]) > 1e-5f) return false;
    return true;
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = folder_.Path("plate.tga");
        ASSERT_TRUE(WriteBytes(path, UniformTga(256, 128, 0xFFFFFFFF)));
        ASSERT_EQ(texture_.Load(path.c_str(), 0, 0, 0, 0, 0), 0);
        // Left 0, top 64, width 200, height 64: the lower half of the 256 by 128 image, less its
        // last 56 columns.
        region_.Init(&texture_, 0, 64, 200, 64);
    }

    // The order matters: device_ comes from test_ and texture_ takes device_. Members are
    // destroyed in reverse, so the texture goes before the device.
    TestDevice test_;
    IDirect3DDevice9* device_ = test_.Get();
    TempFolder folder_{"sprite"};
    Texture texture_{device_};
    TextureRegion region_;
    MockSprite mock_;
};

TEST_F(SpriteTest, DefaultsAndSetters) {
    Sprite sprite;
    EXPECT_EQ(sprite.GetDevice(), nullptr);
    EXPECT_EQ(sprite.GetSprite(), nullptr);
    EXPECT_EQ(*sprite.GetPosition(), D3DXVECTOR2(0, 0));
    EXPECT_EQ(*sprite.GetScale(), D3DXVECTOR2(1, 1));
    EXPECT_EQ(*sprite.GetCentre(), D3DXVECTOR2(0, 0));
    EXPECT_EQ(sprite.GetRotation(), 0.0f);
    EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);
    // Alpha comes first: 128, 255, 0, 0 packs to 0x80FF0000.
    sprite.SetColour(128, 255, 0, 0);
    EXPECT_EQ(sprite.GetColour(), 0x80FF0000u);
    sprite.SetScale(3);
    EXPECT_EQ(*sprite.GetScale(), D3DXVECTOR2(3, 3));
    sprite.SetCentre(4, 5);
    EXPECT_EQ(*sprite.GetCentre(), D3DXVECTOR2(4, 5));
    sprite.SetCentre(6);
    EXPECT_EQ(*sprite.GetCentre(), D3DXVECTOR2(6, 6));
    EXPECT_EQ(sprite.Draw(), -99);
    EXPECT_EQ(sprite.Init(nullptr), -1);
}

TEST_F(SpriteTest, InitAndReleaseResetThePlacement) {
    ImageSprite sprite(device_, &region_);
    ASSERT_NE(sprite.GetSprite(), nullptr);
    sprite.SetPosition(0, 390);
    sprite.SetRotation(90);
    sprite.SetColour(1, 2, 3, 4);
    EXPECT_EQ(sprite.Init(device_), 0);
    EXPECT_EQ(*sprite.GetPosition(), D3DXVECTOR2(0, 0));
    EXPECT_EQ(sprite.GetRotation(), 0.0f);
    EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(sprite.GetDevice(), device_);
    EXPECT_NE(sprite.GetSprite(), nullptr);
    EXPECT_EQ(sprite.Draw(), -5);  // Init dropped the region
    EXPECT_EQ(sprite.Init(nullptr, &region_), -1);
    EXPECT_EQ(sprite.Init(device_, nullptr), -1);
    EXPECT_EQ(sprite.SetRegion(nullptr), -1);
    EXPECT_EQ(sprite.SetRegion(&region_), 0);
    sprite.SetPosition(5, 6);
    sprite.Release();
    EXPECT_EQ(sprite.GetSprite(), nullptr);
    EXPECT_EQ(*sprite.GetPosition(), D3DXVECTOR2(0, 0));
    // This is the code for a missing device, so Release let go of the device as well as the
    // ID3DXSprite.
    EXPECT_EQ(sprite.Draw(), -3);
}

TEST_F(SpriteTest, DrawCodes) {
    ImageSprite withoutDevice(nullptr, &region_);
    EXPECT_EQ(withoutDevice.Draw(), -3);
    Mocked<ImageSprite> withoutSprite(device_, &region_);
    withoutSprite.UseSprite(nullptr);
    EXPECT_EQ(withoutSprite.Draw(), -4);
    ImageSprite withoutRegion(device_, nullptr);
    EXPECT_EQ(withoutRegion.Draw(), -5);
    TextSprite withoutFont(device_, nullptr);
    EXPECT_EQ(withoutFont.Draw(), -5);
    // Lacks the font too, and -3 rather than -5 shows that the device is checked first.
    TextSprite textWithoutDevice(nullptr, nullptr);
    EXPECT_EQ(textWithoutDevice.Draw(), -3);

    // The first two results of Begin stop the draw with a code of their own. The others, even the
    // failure E_FAIL, go on to one full draw and return 0.
    struct Case {
        HRESULT begin;
        int result;
        int draws;
    } cases[] = {
        {D3DERR_INVALIDCALL, -10, 0},
        {D3DXERR_INVALIDDATA, -11, 0},
        {E_FAIL, 0, 1},
        {S_FALSE, 0, 1},
    };
    // The mock is shared, so each round verifies and clears its expectations before the next sets
    // new ones.
    for (const Case& c : cases) {
        Mocked<ImageSprite> sprite(device_, &region_);
        sprite.UseSprite(&mock_);
        EXPECT_CALL(mock_, Begin(D3DXSPRITE_ALPHABLEND)).WillOnce(Return(c.begin));
        EXPECT_CALL(mock_, SetTransform(_)).Times(c.draws);
        EXPECT_CALL(mock_, Draw(_, _, _, _, _)).Times(c.draws);
        // After a refused Begin the count is 0: End must not be called either.
        EXPECT_CALL(mock_, End()).Times(c.draws);
        EXPECT_EQ(sprite.Draw(), c.result);
        ::testing::Mock::VerifyAndClearExpectations(&mock_);
        sprite.UseSprite(nullptr);
    }
}

TEST_F(SpriteTest, ImageDrawIsOneBatchWithTheRegionsRectangle) {
    Mocked<ImageSprite> sprite(device_, &region_);
    sprite.UseSprite(&mock_);
    sprite.SetPosition(0, 390);
    sprite.SetColour(128, 255, 0, 0);
    D3DXMATRIX expected;
    D3DXMatrixTranslation(&expected, 0, 390, 0);
    {
        InSequence order;
        EXPECT_CALL(mock_, Begin(D3DXSPRITE_ALPHABLEND)).WillOnce(Return(D3D_OK));
        EXPECT_CALL(mock_, SetTransform(MatrixIs(expected))).WillOnce(Return(D3D_OK));
        // The rectangle's right is 0 + 200 and its bottom 64 + 64. Centre and position are null
        // because the matrix already carries them.
        EXPECT_CALL(mock_, Draw(texture_.GetTexture(), RectIs(RECT{0, 64, 200, 128}), IsNull(), IsNull(), 0x80FF0000u))
            .WillOnce(Return(D3D_OK));
        // A failing End does not change the result, which stays 0.
        EXPECT_CALL(mock_, End()).WillOnce(Return(E_FAIL));
    }
    EXPECT_EQ(sprite.Draw(), 0);
    sprite.UseSprite(nullptr);
}

TEST_F(SpriteTest, TransformScalesAndTurnsAboutTheCentre) {
    // Scaling by 2 takes (0, 0) to x = (0 - 10) * 2 + 10 + 100 = 90 and y = (0 - 10) * 2 + 10 + 50
    // = 40, while the centre stays at centre plus position. Turning by 90 degrees takes (20, 0) to
    // (0, 20), clockwise on a screen whose y runs down, and the position makes it (100, 70).
    struct Case {
        float scale, rotation;
        D3DXVECTOR2 centre, position;
        D3DXVECTOR2 in, out;  // a point of the image and where it lands
    } cases[] = {
        {2, 0, {10, 10}, {100, 50}, {10, 10}, {110, 60}},
        {2, 0, {10, 10}, {100, 50}, {0, 0}, {90, 40}},
        {1, 90, {0, 0}, {100, 50}, {20, 0}, {100, 70}},
        {1, 90, {0, 0}, {100, 50}, {0, 20}, {80, 50}},
    };
    for (const Case& c : cases) {
        Mocked<ImageSprite> sprite(device_, &region_);
        sprite.UseSprite(&mock_);
        sprite.SetScale(c.scale);
        sprite.SetRotation(c.rotation);
        sprite.SetCentre(c.centre.x, c.centre.y);
        sprite.SetPosition(c.position.x, c.position.y);
        D3DXMATRIX m;
        EXPECT_CALL(mock_, Begin(_)).WillOnce(Return(D3D_OK));
        // Copies the matrix, since the pointer need only be good during the call.
        EXPECT_CALL(mock_, SetTransform(_)).WillOnce([&m](const D3DXMATRIX* transform) {
            m = *transform;
            return D3D_OK;
        });
        EXPECT_CALL(mock_, Draw(_, _, _, _, _)).WillOnce(Return(D3D_OK));
        EXPECT_CALL(mock_, End()).WillOnce(Return(D3D_OK));
        EXPECT_EQ(sprite.Draw(), 0);
        // Row vector times matrix, so the translation stands in _41 and _42.
        EXPECT_NEAR(c.in.x * m._11 + c.in.y * m._21 + m._41, c.out.x, 1e-4);
        EXPECT_NEAR(c.in.x * m._12 + c.in.y * m._22 + m._42, c.out.y, 1e-4);
        ::testing::Mock::VerifyAndClearExpectations(&mock_);
        sprite.UseSprite(nullptr);
    }
}

// Counts the runs of its destructor.
class CountedSprite : public ImageSprite {
public:
    CountedSprite(IDirect3DDevice9* device, TextureRegion* region, int* destroyed)
        : ImageSprite(device, region), destroyed_(destroyed) {}
    // A delete through Sprite* is sure to run this only if the base destructor is virtual.
    ~CountedSprite() { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST_F(SpriteTest, DeletingThroughTheBaseRunsTheSpritesOwnDestructor) {
    int destroyed = 0;
    Sprite* sprite = new CountedSprite(device_, &region_, &destroyed);
    ID3DXSprite* inner = sprite->GetSprite();
    ASSERT_NE(inner, nullptr);
    // This extra reference keeps the object readable after the delete. The last Release then
    // returns 0 only if the sprite gave up its own.
    inner->AddRef();
    delete sprite;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(inner->Release(), 0u) << "the ID3DXSprite went with the sprite";
}

}  // namespace
