/*
 * Draws textured quads already in screen coordinates and reads pixels back to check the stage 0
 * operations, filtering, addressing and the choice of mip level. Quads are mostly placed half a
 * pixel up and to the left, because pixel centres lie at whole coordinates; pixel x of a quad n
 * pixels wide then samples at (x + 0.5) / n of its coordinate range. Textures bound to the device
 * are unbound before the test gives up its own reference, so that no binding outlives the test's
 * use of them.
 */
#include "PixelTest.h"

namespace {

class TextureTest : public PixelTest {
protected:
    // A textured pre-transformed quad from (x1, y1) to (x2, y2) with coordinates 0..u, 0..v.
    void DrawTexturedRect(float x1, float y1, float x2, float y2, D3DCOLOR color, float u = 1.0f, float v = 1.0f) {
        // The corners run round the quad, as a fan of two triangles needs. A u or v above 1 runs
        // past the texture's edge, which the addressing test uses.
        const ScreenTexVertex quad[4] = {{x1, y1, 0.5f, 1, color, 0, 0},
                                         {x2, y1, 0.5f, 1, color, u, 0},
                                         {x2, y2, 0.5f, 1, color, u, v},
                                         {x1, y2, 0.5f, 1, color, 0, v}};
        Draw(D3DPT_TRIANGLEFAN, 2, quad, kScreenTexFvf);
    }
};

TEST_F(TextureTest, StageZeroModulatesAndSelects) {
    const uint32_t texel = 0x80ff8040;
    IDirect3DTexture9* texture = MakeTexture(device, 1, 1, &texel);
    ASSERT_NE(texture, nullptr);
    const D3DCOLOR diffuse = 0xff808080;
    struct Case {
        DWORD colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
        bool textured;
        uint32_t expected;
    };
    // Modulating multiplies each channel by 80/ff: ff becomes 80, 80 becomes 40 and 40 becomes 20.
    // The fourth row swaps the arguments, so SELECTARG1 yields the diffuse colour. With DISABLE
    // the diffuse colour passes through untouched.
    const Case cases[] = {
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, true,
         0x80804020},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, true,
         0xffff8040},
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, true,
         0x80808080},
        {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE, true,
         0xff808080},
        {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, true,
         0xff808080},
        // Without a texture the texture argument reads opaque white.
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, false,
         0xff808080},
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, false,
         0xffffffff},
    };
    for (const Case& c : cases) {
        // The binding is set in each case, so an untextured row does not inherit the texture of
        // the row before it.
        device->SetTexture(0, c.textured ? texture : nullptr);
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.colorOp);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, c.colorArg1);
        device->SetTextureStageState(0, D3DTSS_COLORARG2, c.colorArg2);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.alphaArg1);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.alphaArg2);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        DrawTexturedRect(0, 0, 4, 4, diffuse);
        // The mask drops the alpha byte, so the comparison covers red, green and blue.
        EXPECT_TRUE(Near(Pixel(1, 1) & 0x00ffffff, c.expected & 0x00ffffff)) << c.colorOp << " " << c.textured;
    }
    device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(TextureTest, HalfPixelPlacedQuadMapsTexelsOneToOne) {
    uint32_t texels[8 * 4];
    // Red rises by 8 and green falls by 8 from one texel to the next, up to 248 and 7 for the
    // last, so no two texels are alike. The constant blue of 40 hex keeps every texel different
    // from the black background, which the coverage comparison below relies on.
    for (int i = 0; i < 32; ++i) texels[i] = 0xff000000u | uint32_t(i * 8) << 16 | uint32_t(255 - i * 8) << 8 | 0x40;
    IDirect3DTexture9* texture = MakeTexture(device, 8, 4, texels);
    device->SetTexture(0, texture);
    // Linear filtering makes the test strict: a sample even slightly off a texel's centre would
    // mix in its neighbour and break the exact match.
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    ClearTo(0xff000000);
    // Pixel 10 samples at u = (10 - 9.5) / 8 = 1/16, the centre of texel 0, and each further pixel
    // moves on by exactly one texel.
    DrawTexturedRect(9.5f, 19.5f, 17.5f, 23.5f, 0xffffffff);
    const std::vector<uint32_t> textured = Pixels();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(textured[(20 + y) * kSize + 10 + x], texels[y * 8 + x]) << x << "," << y;

    // The same pixels as the untextured quad at the integer corners.
    device->SetTexture(0, nullptr);
    ClearTo(0xff000000);
    DrawRect(10, 20, 18, 24, 0xffffffff);
    const std::vector<uint32_t> plain = Pixels();
    // The window reaches four pixels beyond the quad on each side, so a row or column too many is
    // noticed as well as one too few.
    for (int y = 16; y < 28; ++y)
        for (int x = 6; x < 22; ++x)
            EXPECT_EQ(plain[y * kSize + x] != 0xff000000u, textured[y * kSize + x] != 0xff000000u) << x << "," << y;
    texture->Release();
}

TEST_F(TextureTest, PointAndLinearFiltering) {
    const uint32_t texels[2] = {0xff000000, 0xffffffff};
    IDirect3DTexture9* texture = MakeTexture(device, 2, 1, texels);
    device->SetTexture(0, texture);
    // Without clamping, linear filtering at the left edge would mix in the white texel from the
    // opposite end.
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    // Eight pixels over two texels: pixel 1's centre lies at u = 3/16, pixel 3's at u = 7/16.
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    // Blue is neither texel's colour nor a mix of the two, so a pixel that was not drawn cannot
    // pass for a sampled one.
    ClearTo(0xff0000ff);
    DrawTexturedRect(-0.5f, -0.5f, 7.5f, 0.5f, 0xffffffff);
    EXPECT_EQ(Pixel(1, 0), 0xff000000u);
    EXPECT_EQ(Pixel(3, 0), 0xff000000u);
    // Pixel 4 samples at u = 9/16, just past the middle, where point sampling switches to the
    // second texel.
    EXPECT_EQ(Pixel(4, 0), 0xffffffffu);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    ClearTo(0xff0000ff);
    DrawTexturedRect(-0.5f, -0.5f, 7.5f, 0.5f, 0xffffffff);
    EXPECT_EQ(Pixel(1, 0), 0xff000000u);            // clamped below the first centre
    // The texel centres lie at 1/4 and 3/4, so the share of white is (7/16 - 1/4) / (1/2) = 3/8,
    // and 3/8 of 255 is about 95, or 5f.
    EXPECT_TRUE(Near(Pixel(3, 0), 0xff5f5f5f, 2));  // u 7/16: 3/8 of the way from black to white
    EXPECT_EQ(Pixel(7, 0), 0xffffffffu);
    device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(TextureTest, WrapRepeatsAndClampHoldsTheEdge) {
    const uint32_t texels[2] = {0xffff0000, 0xff00ff00};
    IDirect3DTexture9* texture = MakeTexture(device, 2, 1, texels);
    device->SetTexture(0, texture);
    struct Case {
        D3DTEXTUREADDRESS address;
        uint32_t beyond;  // the pixel whose coordinate lies in 1.0 .. 1.5
    };
    const Case cases[] = {{D3DTADDRESS_WRAP, 0xffff0000}, {D3DTADDRESS_CLAMP, 0xff00ff00}};
    for (const Case& c : cases) {
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, c.address);
        ClearTo(0xff000000);
        // Four pixels span u from 0 to 2. At 1.25, wrapping returns to 0.25, the red texel, while
        // clamping stays on the last texel, green.
        DrawTexturedRect(-0.5f, -0.5f, 3.5f, 0.5f, 0xffffffff, 2.0f);  // pixel 2 at u 1.25
        EXPECT_EQ(Pixel(0, 0), 0xffff0000u);
        EXPECT_EQ(Pixel(2, 0), c.beyond) << c.address;
    }
    device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(TextureTest, MipFilterPicksTheSmallerLevel) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    // One colour per level of the full chain 8x8, 4x4, 2x2, 1x1; the loop below indexes this array
    // by level.
    const uint32_t levelColors[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
        D3DSURFACE_DESC desc;
        texture->GetLevelDesc(level, &desc);
        D3DLOCKED_RECT locked;
        texture->LockRect(level, &locked, nullptr, 0);
        // Filling the level as one run requires rows that follow each other without padding. The
        // top byte is written as 0, so the opaque result checked later has to come from the format
        // and not from the stored data.
        for (UINT i = 0; i < desc.Width * desc.Height; ++i)
            static_cast<uint32_t*>(locked.pBits)[i] = levelColors[level] & 0x00ffffff;
        texture->UnlockRect(level);
    }
    device->SetTexture(0, texture);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    struct Case {
        D3DTEXTUREFILTERTYPE mip;
        uint32_t expected;
    };
    // Eight texels over two pixels: level 2 (2 by 2) matches the pixel size.
    const Case cases[] = {{D3DTEXF_NONE, 0xffff0000}, {D3DTEXF_POINT, 0xff0000ff}};
    // Four texels fall on each pixel along a side, and log2 of 4 is 2, so mip filtering picks the
    // blue level 2. Without a mip filter sampling stays on level 0, which is red.
    for (const Case& c : cases) {
        device->SetSamplerState(0, D3DSAMP_MIPFILTER, c.mip);
        ClearTo(0xff000000);
        DrawTexturedRect(-0.5f, -0.5f, 1.5f, 1.5f, 0xffffffff);
        EXPECT_EQ(Pixel(0, 0), c.expected) << c.mip;  // X8R8G8B8 reads opaque
    }
    device->SetTexture(0, nullptr);
    texture->Release();
}

}  // namespace
