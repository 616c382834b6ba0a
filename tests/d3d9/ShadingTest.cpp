/*
 * Draws small shapes through the fixed-function pipeline and checks single pixels against colours
 * worked out by hand, covering lighting, blending, the alpha test and indexed vertex blending. A
 * test sets its states, clears the target, draws, and then reads pixels back. Device state carries
 * over from one table case to the next, so a loop sets again whatever its cases vary and clears
 * before drawing. Results that involve rounding are compared with Near, the others exactly. The
 * pixel positions assume a screen 64 pixels wide and high, where a distance of 1 in normalized
 * coordinates is 32 pixels.
 */
#include "PixelTest.h"

namespace {

// The field order has to match D3DFVF_XYZ | D3DFVF_NORMAL: position first, then the normal, with
// nothing between them.
struct LitVertex {
    float x, y, z;
    float nx, ny, nz;
};

class ShadingTest : public PixelTest {
protected:
    // A triangle over the top-left of the screen (identity transforms), facing the viewer.
    void DrawLitTriangle(float nz) {
        // The eye looks along +z, so a normal of -1 points back at it. The value is passed on
        // without scaling, which lets a caller send a normal shorter than unit length.
        const LitVertex triangle[3] = {{-1, 1, 0.5f, 0, 0, nz}, {1, 1, 0.5f, 0, 0, nz}, {-1, -1, 0.5f, 0, 0, nz}};
        Draw(D3DPT_TRIANGLELIST, 1, triangle, D3DFVF_XYZ | D3DFVF_NORMAL);
    }
    void SetDirectionalLight(float x, float y, float z) {
        // Zeroing the structure leaves the light's own ambient and specular black, so it adds
        // nothing but diffuse light.
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        // The direction is the way the light travels: z = 1 shines away from the viewer and
        // strikes a surface whose normal is z = -1. It need not have unit length; one case passes
        // (1, 0, 1).
        light.Direction = {x, y, z};
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
    }
    // Stage 0 as the game sets it: texture times diffuse; with no texture, the diffuse alpha.
    void UseDiffuseAlpha() {
        // With no texture bound the texture argument reads as opaque white, so the product is the
        // diffuse alpha unchanged.
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    }
    void SetMaterial(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient) {
        D3DMATERIAL9 material{};
        material.Diffuse = diffuse;
        material.Ambient = ambient;
        device->SetMaterial(&material);
    }
};

TEST_F(ShadingTest, LitTriangleTakesMaterialLightAndAmbient) {
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Makes lighting take its colours from the material rather than from the vertices.
    device->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    SetMaterial({0.5f, 0.25f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    struct Case {
        float lightX, lightZ, normalZ;
        D3DCOLOR ambient;
        DWORD normalize;
        uint32_t expected;
    };
    // The material (0.5, 0.25, 1) in full light gives 80 40 ff in hex. Ambient 20 raises that to
    // a0 60 and blue stays capped at ff. At 45 degrees 0.5 * 0.7071 * 255 is about 90, or 5a. A
    // normal of length 0.5 halves each channel to 40 20 80.
    const Case cases[] = {
        {0, 1, -1, 0, FALSE, 0xff8040ff},            // facing the light: the material's diffuse colour
        {0, 1, -1, 0xff202020, FALSE, 0xffa060ff},   // plus the ambient colour
        {0, -1, -1, 0xff202020, FALSE, 0xff202020},  // lit from behind: ambient only
        {1, 1, -1, 0, FALSE, 0xff5a2db4},            // at 45 degrees: cos 0.7071
        {0, 1, -0.5f, 0, FALSE, 0xff402080},         // a short normal darkens
        {0, 1, -0.5f, 0, TRUE, 0xff8040ff},          // unless normals are normalized
    };
    for (const Case& c : cases) {
        SetDirectionalLight(c.lightX, 0, c.lightZ);
        device->SetRenderState(D3DRS_AMBIENT, c.ambient);
        device->SetRenderState(D3DRS_NORMALIZENORMALS, c.normalize);
        ClearTo(0xff000000);
        DrawLitTriangle(c.normalZ);
        // The triangle covers the half of the screen above the diagonal from bottom left to top
        // right, so (8, 8) lies well inside it.
        EXPECT_TRUE(Near(Pixel(8, 8), c.expected, 2)) << c.lightX << " " << c.normalZ << " " << c.normalize;
    }
}

TEST_F(ShadingTest, SpecularAddsTheHighlightOnlyWhenEnabled) {
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LOCALVIEWER, FALSE);  // the eye looks down z everywhere
    D3DMATERIAL9 material{};
    material.Diffuse = {0.25f, 0.25f, 0.25f, 1.0f};
    material.Specular = {1.0f, 0.5f, 0.0f, 1.0f};
    material.Power = 10.0f;
    device->SetMaterial(&material);
    struct Case {
        float lightX;
        DWORD specular;
        uint32_t expected;
    };
    // Diffuse gives 40 in each channel. The full highlight adds 1.0 * 0.5 to red (40 + 7f = bf)
    // and 0.5 * 0.5 to green (40 + 40 = 80), while blue has no specular and stays 40. At 45
    // degrees the half-way vector is 22.5 degrees off the normal: 0.9239 to the power 10 is about
    // 0.453, so red gains about 58 on top of 45, making 103, or 67 in hex.
    const Case cases[] = {
        {0, FALSE, 0xff404040},
        {0, TRUE, 0xffbf8040},  // half-way vector on the normal: the whole highlight
        {1, TRUE, 0xff674a2d},  // at 45 degrees: cos 0.7071 diffuse, 0.9239 to the power 10
        {1, FALSE, 0xff2d2d2d},
    };
    for (const Case& c : cases) {
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light.Specular = {0.5f, 0.5f, 0.5f, 1.0f};
        light.Direction = {c.lightX, 0, 1};
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
        device->SetRenderState(D3DRS_SPECULARENABLE, c.specular);
        ClearTo(0xff000000);
        DrawLitTriangle(-1);
        EXPECT_TRUE(Near(Pixel(8, 8), c.expected, 2)) << c.lightX << " " << c.specular;
    }
}

TEST_F(ShadingTest, LightZeroOffLeavesAmbientAndEmissive) {
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    SetDirectionalLight(0, 0, 1);
    // The light is first defined and enabled, then switched off, so its white diffuse must vanish
    // although its definition remains set.
    device->LightEnable(0, FALSE);
    D3DMATERIAL9 material{};
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 0, 0, 1};
    material.Emissive = {0, 0, 0.5f, 1};
    device->SetMaterial(&material);
    // Ambient 40 passes through the red-only ambient material, giving red 40. Blue comes from the
    // emissive 0.5 alone, giving 80.
    device->SetRenderState(D3DRS_AMBIENT, 0xff404040);
    ClearTo(0xff000000);
    DrawLitTriangle(-1);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xff400080, 2));
}

TEST_F(ShadingTest, ColorVertexTakesTheDiffuseColourFromTheVertex) {
    struct Vertex {
        float x, y, z, nx, ny, nz;
        D3DCOLOR color;
    };
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    SetDirectionalLight(0, 0, 1);
    SetMaterial({1, 1, 1, 1}, {0, 0, 0, 1});
    const Vertex triangle[3] = {
        {-1, 1, 0.5f, 0, 0, -1, 0xff00ff00}, {1, 1, 0.5f, 0, 0, -1, 0xff00ff00}, {-1, -1, 0.5f, 0, 0, -1, 0xff00ff00}};
    // The vertices are green and the material is white, so the pixel's colour tells which of the
    // two was used.
    for (DWORD colorVertex : {TRUE, FALSE}) {
        device->SetRenderState(D3DRS_COLORVERTEX, colorVertex);
        ClearTo(0xff000000);
        Draw(D3DPT_TRIANGLELIST, 1, triangle, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
        EXPECT_TRUE(Near(Pixel(8, 8), colorVertex ? 0xff00ff00 : 0xffffffff)) << colorVertex;
    }
}

TEST_F(ShadingTest, BlendFactorPairs) {
    const D3DCOLOR destination = 0xff204080;
    const D3DCOLOR source = 0x80ff8000;  // alpha 128/255
    struct Case {
        D3DBLEND src, dest;
        uint32_t expected;
    };
    // For the first pair, red is 255 * 128/255 + 32 * 127/255, about 144, or 90 in hex. ONE with
    // ONE caps red at ff. ZERO with SRCCOLOR and DESTCOLOR with ZERO both yield source times
    // destination, hence the same result. BOTHSRCALPHA overrides the destination factor, so its
    // ZERO is ignored and the result equals the first pair's.
    const Case cases[] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xff906040},
        {D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xff9f8080},
        {D3DBLEND_ONE, D3DBLEND_ONE, 0xffffc080},
        {D3DBLEND_ONE, D3DBLEND_ZERO, 0xffff8000},
        {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xff202000},
        {D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, 0xff202000},
        {D3DBLEND_INVSRCALPHA, D3DBLEND_SRCALPHA, 0xff8f6040},
        {D3DBLEND_BOTHSRCALPHA, D3DBLEND_ZERO, 0xff906040},
    };
    // Lets the vertex alpha of 80 hex reach the blender, where the SRCALPHA factors read it.
    UseDiffuseAlpha();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_SRCBLEND, c.src);
        device->SetRenderState(D3DRS_DESTBLEND, c.dest);
        ClearTo(destination);
        DrawRect(0, 0, 4, 4, source);
        EXPECT_TRUE(Near(Pixel(1, 1), c.expected, 2)) << c.src << "/" << c.dest;
    }
    // The factors of the last case are still set, but with blending off the source colour is
    // written whole, whatever its alpha.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    ClearTo(destination);
    DrawRect(0, 0, 4, 4, source);
    EXPECT_EQ(Pixel(1, 1), 0xffff8000u);
}

TEST_F(ShadingTest, AlphaTestKeepsWhatPassesTheReference) {
    UseDiffuseAlpha();
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    struct Case {
        D3DCMPFUNC func;
        bool lowDrawn, equalDrawn, highDrawn;
    };
    const Case cases[] = {{D3DCMP_GREATER, false, false, true},
                          {D3DCMP_GREATEREQUAL, false, true, true},
                          {D3DCMP_LESS, true, false, false},
                          {D3DCMP_ALWAYS, true, true, true}};
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
        ClearTo(0xff000000);
        // Three white squares side by side, with alpha below, equal to and above the reference of
        // 80 hex. Only alpha differs, so a pixel that is still black was rejected by the test.
        DrawRect(0, 0, 4, 4, 0x40ffffff);
        DrawRect(4, 0, 8, 4, 0x80ffffff);
        DrawRect(8, 0, 12, 4, 0xc0ffffff);
        EXPECT_EQ(Pixel(1, 1) != 0xff000000u, c.lowDrawn) << c.func;
        EXPECT_EQ(Pixel(5, 1) != 0xff000000u, c.equalDrawn) << c.func;
        EXPECT_EQ(Pixel(9, 1) != 0xff000000u, c.highDrawn) << c.func;
    }
}

TEST_F(ShadingTest, TwoBoneTriangleBlendsItsPaletteMatrices) {
    // Each vertex: position, one weight for the first matrix, four palette indices.
    struct Vertex {
        float x, y, z;
        float weight;
        // These four bytes take the place of the last beta. XYZB2 with LASTBETA_UBYTE4 therefore
        // means one float weight followed by the packed indices.
        BYTE indices[4];
        D3DCOLOR color;
    };
    UnlitBothSides();
    // One weight is stored and two matrices are used; the second gets 1 - weight.
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_1WEIGHTS);
    device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
    D3DMATRIX right{}, down{};
    right._11 = right._22 = right._33 = right._44 = 1.0f;
    // Copies the plain identity, so it has to come before right receives its translation.
    down = right;
    right._41 = 1.0f;  // half the screen to the right
    down._42 = -1.0f;  // half the screen down
    // Entries 5 and 200 match the first two indices in the vertices, so a palette addressed
    // wrongly would not move the triangle as expected.
    device->SetTransform(D3DTS_WORLDMATRIX(5), &right);
    device->SetTransform(D3DTS_WORLDMATRIX(200), &down);
    const DWORD fvf = D3DFVF_XYZB2 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_DIFFUSE;
    struct Case {
        float weight;
        int x, y;  // a pixel inside the moved triangle
    };
    // The triangle's right angle starts at the top-left corner.
    const Case cases[] = {{1.0f, 32, 0}, {0.0f, 0, 32}, {0.5f, 16, 16}};
    // Weight 1 uses entry 5 alone and moves 32 pixels right; weight 0 uses entry 200 alone and
    // moves 32 down. At 0.5 each translation counts half, which gives 16 right and 16 down.
    for (const Case& c : cases) {
        const Vertex triangle[3] = {{-1, 1, 0.5f, c.weight, {5, 200, 0, 0}, 0xffffffff},
                                    {-0.5f, 1, 0.5f, c.weight, {5, 200, 0, 0}, 0xffffffff},
                                    {-1, 0.5f, 0.5f, c.weight, {5, 200, 0, 0}, 0xffffffff}};
        ClearTo(0xff000000);
        Draw(D3DPT_TRIANGLELIST, 1, triangle, fvf);
        // The triangle's legs are 0.5 long, 16 pixels, so two pixels in from the moved corner is
        // safely inside.
        EXPECT_EQ(Pixel(c.x + 2, c.y + 2), 0xffffffffu) << c.weight;
        EXPECT_EQ(Pixel(2, 2), 0xff000000u) << c.weight;  // nothing stayed in place
    }
}

TEST_F(ShadingTest, BlendedDrawAfterSmallDrawsSeesTheLatestWorldMatrix) {
    struct BlendVertex {  // one beta: the packed indices
        float x, y, z;
        BYTE indices[4];
        D3DCOLOR color;
    };
    UnlitBothSides();
    D3DMATRIX world{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    const ColourVertex small[3] = {
        {-1, 1, 0.5f, 0xff00ff00}, {-0.9f, 1, 0.5f, 0xff00ff00}, {-1, 0.9f, 0.5f, 0xff00ff00}};
    // This is the single clear; the marks of all three draws stay on the target and are checked
    // together at the end.
    ClearTo(0xff000000);
    device->SetTransform(D3DTS_WORLD, &world);
    Draw(D3DPT_TRIANGLELIST, 1, small, kColourFvf);
    world._41 = 1.0f;  // palette entry 0 moves right while only small draws run
    device->SetTransform(D3DTS_WORLD, &world);
    Draw(D3DPT_TRIANGLELIST, 1, small, kColourFvf);

    // No weights are stored, so each vertex follows the one matrix its first index names, here
    // entry 0, which is the same matrix as D3DTS_WORLD.
    device->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_0WEIGHTS);
    device->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
    const BlendVertex blended[3] = {{-1, 0, 0.5f, {0, 0, 0, 0}, 0xffffffff},
                                    {-0.5f, 0, 0.5f, {0, 0, 0, 0}, 0xffffffff},
                                    {-1, -0.5f, 0.5f, {0, 0, 0, 0}, 0xffffffff}};
    Draw(D3DPT_TRIANGLELIST, 1, blended, D3DFVF_XYZB1 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_DIFFUSE);
    EXPECT_EQ(Pixel(1, 1), 0xff00ff00u);
    EXPECT_EQ(Pixel(33, 1), 0xff00ff00u);
    // The white triangle's corner is at the left edge, row 32. With the latest matrix it starts at
    // column 32; with the earlier identity it would have covered (2, 34), which the next check
    // expects to be black.
    EXPECT_EQ(Pixel(34, 34), 0xffffffffu);  // moved with palette entry 0
    EXPECT_EQ(Pixel(2, 34), 0xff000000u);
}

TEST_F(ShadingTest, ManySmallDrawsEachKeepTheirOwnWorldAndState) {
    UnlitBothSides();
    // A quad of one pixel's size at the origin of normalized device coordinates.
    const float h = 1.0f / 32.0f;
    const ColourVertex quad[4] = {
        {0, 0, 0.5f, 0xffffffff}, {h, 0, 0.5f, 0xffffffff}, {h, -h, 0.5f, 0xffffffff}, {0, -h, 0.5f, 0xffffffff}};
    ClearTo(0xff000000);
    // The vertex format is set once here, since the loop calls DrawPrimitiveUP directly instead of
    // going through Draw.
    device->SetFVF(kColourFvf);
    // All sixteen draws share one scene and no pixel is read until it ends. A draw that picked up
    // a later matrix or colour mask would show up in the wrong column or colour.
    device->BeginScene();
    for (int i = 0; i < 16; ++i) {
        D3DMATRIX world{};
        world._11 = world._22 = world._33 = world._44 = 1.0f;
        // Each step of 2h is two pixels: i = 5 lands in column 10, and the odd columns stay empty.
        world._41 = -1.0f + i * 2 * h;  // pixel column 2 i
        world._42 = 1.0f;
        device->SetTransform(D3DTS_WORLD, &world);
        // Halfway through, the colour write turns to red only.
        if (i == 8) device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED);
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ColourVertex));
    }
    device->EndScene();
    for (int i = 0; i < 16; ++i) {
        // From the ninth quad on, green and blue keep the cleared 0, so white is stored as pure
        // red.
        EXPECT_EQ(Pixel(i * 2, 0), i < 8 ? 0xffffffffu : 0xffff0000u) << i;
        EXPECT_EQ(Pixel(i * 2 + 1, 0), 0xff000000u) << i;
    }
}

}  // namespace
