/*
 * Drives an ID3DXSprite and watches the device beneath it, by reading states back and by matching
 * the text of the calls that TestDevice records. Begin sets the states sprites need, Draw queues,
 * and Flush or a full batch sends the queue to DrawPrimitiveUP. End sends the rest and puts the
 * program's states back.
 */
#include <d3dx9.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NoAllocation.h"
#include "TestDevice.h"

namespace {

using ::testing::ElementsAre;

struct RenderCase {
    D3DRENDERSTATETYPE state;
    DWORD sprite;   // the value inside Begin with D3DXSPRITE_ALPHABLEND
    DWORD program;  // a value the program had set before
};

// The two values differ in each row; were they equal, a Begin that set nothing or an End that
// restored nothing would pass.
const RenderCase kRenderStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE},
    {D3DRS_LIGHTING, FALSE, TRUE},
    {D3DRS_ZENABLE, D3DZB_FALSE, D3DZB_TRUE},
    {D3DRS_CULLMODE, D3DCULL_NONE, D3DCULL_CW},
};

class SpriteBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(D3DXCreateSprite(device_, &sprite_), D3D_OK);
        ASSERT_EQ(device_->CreateTexture(64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_, nullptr), D3D_OK);
        ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &other_, nullptr), D3D_OK);
        for (const RenderCase& c : kRenderStates) device_->SetRenderState(c.state, c.program);
        // Drops the calls made by the set-up, or Texts would return them beside the test's own.
        test_.ClearCalls();
    }
    void TearDown() override {
        other_->Release();
        texture_->Release();
        sprite_->Release();
    }
    DWORD RenderState(D3DRENDERSTATETYPE state) {
        DWORD value = 0;
        device_->GetRenderState(state, &value);
        return value;
    }

    TestDevice test_;
    // Initialised from test_, which must therefore stay declared above it.
    IDirect3DDevice9* device_ = test_.Get();
    ID3DXSprite* sprite_ = nullptr;
    IDirect3DTexture9* texture_ = nullptr;
    IDirect3DTexture9* other_ = nullptr;
};

TEST_F(SpriteBatchTest, BeginSetsItsStatesAndEndRestoresThem) {
    IDirect3DVertexBuffer9* stream = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(96, 0, 0x142, D3DPOOL_DEFAULT, &stream, nullptr), D3D_OK);
    device_->SetStreamSource(0, stream, 0, 24);
    device_->SetFVF(0x142);
    // Not the texture drawn below, so End has a binding to put back.
    device_->SetTexture(0, other_);

    ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    for (const RenderCase& c : kRenderStates) EXPECT_EQ(RenderState(c.state), c.sprite) << c.state;
    DWORD value = 0;
    device_->GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
    EXPECT_EQ(value, DWORD(D3DTOP_MODULATE));
    device_->GetTextureStageState(0, D3DTSS_COLORARG2, &value);
    EXPECT_EQ(value, DWORD(D3DTA_DIFFUSE));
    EXPECT_EQ(sprite_->Draw(texture_, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(sprite_->End(), D3D_OK);

    for (const RenderCase& c : kRenderStates) EXPECT_EQ(RenderState(c.state), c.program) << c.state;
    device_->GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
    // The device's default for stage 0, which the test never changed itself.
    EXPECT_EQ(value, DWORD(D3DTOP_SELECTARG1));
    DWORD fvf = 0;
    device_->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0x142u);
    IDirect3DBaseTexture9* bound = nullptr;
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, other_);
    // GetTexture added a reference, as does GetStreamSource below.
    bound->Release();
    // In Direct3D 9, DrawPrimitiveUP leaves stream 0 unset, so the buffer and its stride of 24 are
    // here only if End bound them again.
    IDirect3DVertexBuffer9* boundStream = nullptr;
    UINT offset = 1, stride = 0;
    device_->GetStreamSource(0, &boundStream, &offset, &stride);
    EXPECT_EQ(boundStream, stream);
    EXPECT_EQ(stride, 24u);
    boundStream->Release();
    stream->Release();
}

// The expected list is ordered: Begin sets state 15 and then 25, and End restores them in reverse,
// 25 before 15.
TEST_F(SpriteBatchTest, StatesAlreadyRightAreNotSent) {
    for (const RenderCase& c : kRenderStates) device_->SetRenderState(c.state, c.sprite);
    test_.ClearCalls();
    ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    ASSERT_EQ(sprite_->End(), D3D_OK);
    // Only the alpha test and its function differ from the device's.
    EXPECT_THAT(test_.Texts("SetRenderState"), ElementsAre("SetRenderState(15, 1)", "SetRenderState(25, 5)",
                                                           "SetRenderState(25, 8)", "SetRenderState(15, 0)"));
}

TEST_F(SpriteBatchTest, WithoutAlphaBlendBlendingIsOff) {
    // SetUp left blending off; turning it on makes both the change in Begin and the return in End
    // visible.
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    ASSERT_EQ(sprite_->Begin(0), D3D_OK);
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), DWORD(FALSE));
    ASSERT_EQ(sprite_->End(), D3D_OK);
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), DWORD(TRUE));
}

TEST_F(SpriteBatchTest, CallsOutOfOrderAreInvalid) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->Flush(), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->Draw(texture_, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->SetTransform(nullptr), D3DERR_INVALIDCALL);
    // A transform is accepted outside Begin and End, unlike Draw and Flush.
    EXPECT_EQ(sprite_->SetTransform(&identity), D3D_OK);
    ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    EXPECT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->Draw(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite_->End(), D3D_OK);
    EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
    EXPECT_TRUE(test_.Texts("DrawPrimitiveUP").empty());

    // Starts as a non-null pointer that is never followed, so the null afterwards must come from
    // the failed call.
    ID3DXSprite* none = reinterpret_cast<ID3DXSprite*>(this);
    EXPECT_EQ(D3DXCreateSprite(nullptr, &none), D3DERR_INVALIDCALL);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(D3DXCreateSprite(device_, nullptr), D3DERR_INVALIDCALL);
}

// Five sprites make three runs, of 3, 1 and 1. At two triangles a sprite that is 6, 2 and 2
// primitives. The last run is not joined to the first, since that would change which sprites lie
// on top.
TEST_F(SpriteBatchTest, OneDrawPerRunOfATexture) {
    ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    for (IDirect3DTexture9* texture : {texture_, texture_, texture_, other_, texture_})
        sprite_->Draw(texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    EXPECT_TRUE(test_.Texts("DrawPrimitiveUP").empty());
    ASSERT_EQ(sprite_->Flush(), D3D_OK);
    const std::vector<std::string> draws = test_.Texts("DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].substr(0, 22), "DrawPrimitiveUP(4, 6, ");
    EXPECT_EQ(draws[1].substr(0, 22), "DrawPrimitiveUP(4, 2, ");
    EXPECT_EQ(draws[2].substr(0, 22), "DrawPrimitiveUP(4, 2, ");
    // Flush emptied the queue, so End adds no draw.
    ASSERT_EQ(sprite_->End(), D3D_OK);
    EXPECT_EQ(test_.Texts("DrawPrimitiveUP").size(), 3u);
}

TEST_F(SpriteBatchTest, QueueingAllocatesNothingAndAFullBatchIsDrawn) {
    ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    const RECT source = {0, 0, 16, 16};
    const D3DXVECTOR3 position(10, 20, 0);
    const HeapCalls before = HeapCallsOfThisThread();
    for (int i = 0; i < 256; ++i) sprite_->Draw(texture_, &source, nullptr, &position, 0xFFFFFFFF);
    // Checked before Texts, whose returned vector of strings may itself allocate.
    ExpectNoAllocationSince(before);
    EXPECT_TRUE(test_.Texts("DrawPrimitiveUP").empty());
    // Makes 300 sprites in all: the first 256 wait without a draw, one of these 44 sends the full
    // batch, and End draws what remains.
    for (int i = 0; i < 44; ++i) sprite_->Draw(texture_, &source, nullptr, &position, 0xFFFFFFFF);
    EXPECT_EQ(test_.Texts("DrawPrimitiveUP").size(), 1u);
    ASSERT_EQ(sprite_->End(), D3D_OK);
    EXPECT_EQ(test_.Texts("DrawPrimitiveUP").size(), 2u);
}

}  // namespace
