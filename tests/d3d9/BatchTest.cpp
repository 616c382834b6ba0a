// Small unlit draws that differ in world matrix and texture, gathered by the renderer into
// batches: each draw keeps its own texture and the blended draws keep their order.
#include "PixelTest.h"

#include <d3d9.h>

#include "TexturedVertex.h"

namespace {

// More textures than a batch has units, so that a batch also fills up.
constexpr int kTextures = 6;
const uint32_t kTexels[kTextures] = {0x80ff0000, 0x8000ff00, 0x800000ff, 0x80ffff00, 0x8000ffff, 0x80ff00ff};

// D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA of a colour over another, channel by channel.
uint32_t Over(uint32_t source, uint32_t destination) {
    const float a = float(source >> 24) / 255.0f;
    uint32_t result = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float s = float((source >> shift) & 0xff), d = float((destination >> shift) & 0xff);
        result |= uint32_t(s * a + d * (1.0f - a) + 0.5f) << shift;
    }
    return result;
}

class BatchTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        UnlitBothSides();
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        device->SetFVF(kTexturedFvf);
        for (int t = 0; t < kTextures; ++t) {
            textures[t] = MakeTexture(device, 1, 1, &kTexels[t]);
            ASSERT_NE(textures[t], nullptr);
        }
    }
    void TearDown() override {
        device->SetTexture(0, nullptr);
        for (IDirect3DTexture9* texture : textures)
            if (texture) texture->Release();
    }

    // A quad of clip space from (x1, y1) to (x2, y2), moved by the world matrix to (dx, 0).
    void DrawQuad(float x1, float y1, float x2, float y2, float dx, D3DCOLOR color = 0xffffffff) {
        D3DMATRIX world = {};
        world._11 = world._22 = world._33 = world._44 = 1.0f;
        world._41 = dx;
        device->SetTransform(D3DTS_WORLD, &world);
        const TexturedVertex quad[4] = {{x1, y1, 0.5f, color, 0, 0},
                                        {x2, y1, 0.5f, color, 1, 0},
                                        {x2, y2, 0.5f, color, 1, 1},
                                        {x1, y2, 0.5f, color, 0, 1}};
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(TexturedVertex)), D3D_OK);
    }

    IDirect3DTexture9* textures[kTextures] = {};
};

// Strip i (8 pixels wide, top half) shows texture i alone; the bottom half is every texture
// blended over the one before, in the order drawn. One untextured strip sits among them.
TEST_F(BatchTest, DrawsKeepTheirTexturesAndTheirOrder) {
    ClearTo(0xff000000);
    device->BeginScene();
    uint32_t bottom = 0xff000000u;
    for (int t = 0; t < kTextures; ++t) {
        device->SetTexture(0, textures[t]);
        DrawQuad(-1.0f, 1.0f, -0.75f, 0.0f, 0.25f * float(t));
        DrawQuad(-1.0f, 0.0f, 1.0f, -1.0f, 0.0f);
        bottom = Over(kTexels[t], bottom);
    }
    device->SetTexture(0, nullptr);
    DrawQuad(-1.0f, 1.0f, -0.75f, 0.0f, 0.25f * float(kTextures), 0x80808080);
    device->EndScene();

    const std::vector<uint32_t> pixels = Pixels();
    for (int t = 0; t < kTextures; ++t)
        EXPECT_TRUE(Near(pixels[16 * kSize + 8 * t + 4], Over(kTexels[t], 0xff000000u), 2)) << "strip " << t;
    EXPECT_TRUE(Near(pixels[16 * kSize + 8 * kTextures + 4], Over(0x80808080, 0xff000000u), 2)) << "untextured";
    EXPECT_TRUE(Near(pixels[16 * kSize + 60], 0xff000000u, 0)) << "right of the strips";
    EXPECT_TRUE(Near(pixels[48 * kSize + 32], bottom, 3)) << "bottom half";
}

// A draw outside any batch (pre-transformed) after a batch that sampled several units still
// samples the texture that is set.
TEST_F(BatchTest, DrawAfterABatchSamplesTheTextureSet) {
    ClearTo(0xff000000);
    device->BeginScene();
    for (int t = 0; t < 3; ++t) {
        device->SetTexture(0, textures[t]);
        DrawQuad(-1.0f, 1.0f, -0.75f, 0.0f, 0.25f * float(t));
    }
    device->EndScene();
    const ScreenTexVertex quad[4] = {{0, 40, 0.5f, 1, 0xffffffff, 0, 0},
                                     {16, 40, 0.5f, 1, 0xffffffff, 1, 0},
                                     {16, 56, 0.5f, 1, 0xffffffff, 1, 1},
                                     {0, 56, 0.5f, 1, 0xffffffff, 0, 1}};
    Draw(D3DPT_TRIANGLEFAN, 2, quad, kScreenTexFvf);
    EXPECT_TRUE(Near(Pixel(8, 48), Over(kTexels[2], 0xff000000u), 2));
}

}  // namespace
