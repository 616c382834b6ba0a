/*
 * Draws small shapes on a 64 by 64 target and compares single pixels with the colours Direct3D 9
 * rules call for: clearing, depth, culling, coverage and transforms. A test sets its render
 * states, clears, draws, and then reads back through Pixel or Pixels. States persist between
 * draws, so the loops over cases set theirs again in every round, before clearing.
 */
#include "PixelTest.h"

namespace {

class RasterTest : public PixelTest {};

TEST_F(RasterTest, ClearFillsTheViewportWithTheColour) {
    ClearTo(0xff102030);
    EXPECT_EQ(Pixel(0, 0), 0xff102030u);
    EXPECT_EQ(Pixel(63, 63), 0xff102030u);
    // The viewport covers pixels 0 to 7 both ways, so (7, 7) is its last pixel and (8, 8) the
    // first one outside, which keeps the earlier colour.
    const D3DVIEWPORT9 corner{0, 0, 8, 8, 0.0f, 1.0f};
    device->SetViewport(&corner);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff00ff00, 1.0f, 0);
    EXPECT_EQ(Pixel(7, 7), 0xff00ff00u);
    EXPECT_EQ(Pixel(8, 8), 0xff102030u);
    // The right and bottom edges are exclusive: x runs over 2 and 3, y over 3 and 4. That leaves
    // (4, 3) and (2, 5) just outside.
    const D3DRECT rect{2, 3, 4, 5};
    device->Clear(1, &rect, D3DCLEAR_TARGET, 0xffff0000, 1.0f, 0);
    EXPECT_EQ(Pixel(2, 3), 0xffff0000u);
    EXPECT_EQ(Pixel(4, 3), 0xff00ff00u);
    EXPECT_EQ(Pixel(2, 5), 0xff00ff00u);
}

TEST_F(RasterTest, ClearedDepthDecidesWhatIsDrawn) {
    // Cleared directly because ClearTo always sets the depth to 1, which both quads would pass.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 0.5f, 0);
    DrawRect(0, 0, 32, 64, 0xffff0000, 0.6f);  // behind the cleared depth
    DrawRect(32, 0, 64, 64, 0xff00ff00, 0.4f);
    EXPECT_EQ(Pixel(10, 10), 0xff000000u);
    EXPECT_EQ(Pixel(40, 10), 0xff00ff00u);
}

TEST_F(RasterTest, PretransformedQuadCoversExactPixels) {
    ClearTo(0xff000000);
    DrawRect(2, 3, 10, 7, 0xffffffff);
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Direct3D 9 puts pixel centres at whole coordinates, and edges on the left and top
            // count as inside. The quad from (2, 3) to (10, 7) therefore fills columns 2 to 9 and
            // rows 3 to 6, with no gap or spill from a half-pixel shift.
            const bool inside = x >= 2 && x < 10 && y >= 3 && y < 7;
            EXPECT_EQ(pixels[y * kSize + x], inside ? 0xffffffffu : 0xff000000u) << x << "," << y;
        }
}

TEST_F(RasterTest, NearerQuadsHideFartherOnesInEitherOrder) {
    struct Case {
        DWORD zEnable, zWrite;
        bool nearFirst;
        D3DCOLOR expected;
    };
    const D3DCOLOR nearColor = 0xff00ff00, farColor = 0xffff0000;
    // In the last row the near quad at 0.2 leaves the cleared depth of 1 in place, so the far one
    // at 0.8 still passes the test and covers it.
    const Case cases[] = {
        {TRUE, TRUE, false, nearColor},
        {TRUE, TRUE, true, nearColor},
        {FALSE, TRUE, true, farColor},  // no depth test: the last one drawn wins
        {TRUE, FALSE, true, farColor},  // the near quad wrote no depth
    };
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_ZENABLE, c.zEnable);
        device->SetRenderState(D3DRS_ZWRITEENABLE, c.zWrite);
        ClearTo(0xff000000);
        if (c.nearFirst) {
            DrawRect(0, 0, 20, 20, nearColor, 0.2f);
            DrawRect(10, 10, 30, 30, farColor, 0.8f);
        } else {
            DrawRect(10, 10, 30, 30, farColor, 0.8f);
            DrawRect(0, 0, 20, 20, nearColor, 0.2f);
        }
        // (15, 15) lies where the quads overlap; the other two points are covered by one quad each
        // and show that both were drawn.
        EXPECT_EQ(Pixel(15, 15), c.expected) << c.zEnable << c.zWrite << c.nearFirst;
        EXPECT_EQ(Pixel(5, 5), nearColor);
        EXPECT_EQ(Pixel(25, 25), farColor);
    }
}

TEST_F(RasterTest, DepthFunctionComparesAgainstTheBuffer) {
    struct Case {
        D3DCMPFUNC func;
        bool drawn;
    };
    const Case cases[] = {{D3DCMP_LESS, false}, {D3DCMP_LESSEQUAL, true}, {D3DCMP_GREATER, false},
                          {D3DCMP_EQUAL, true}, {D3DCMP_NEVER, false},    {D3DCMP_ALWAYS, true}};
    for (const Case& c : cases) {
        // Lets the red quad in whatever the previous round left set; after D3DCMP_NEVER it would
        // otherwise not be drawn. It stores 0.5, the very depth the green quad is then compared
        // at, so only functions that accept equality let green through.
        device->SetRenderState(D3DRS_ZFUNC, D3DCMP_ALWAYS);
        ClearTo(0xff000000);
        DrawRect(0, 0, 8, 8, 0xffff0000, 0.5f);
        device->SetRenderState(D3DRS_ZFUNC, c.func);
        DrawRect(0, 0, 8, 8, 0xff00ff00, 0.5f);
        EXPECT_EQ(Pixel(4, 4), c.drawn ? 0xff00ff00u : 0xffff0000u) << c.func;
    }
}

TEST_F(RasterTest, CullModesRemoveTheirWinding) {
    // On screen (y down): clockwise and counter-clockwise triangles.
    const ScreenVertex clockwise[3] = {
        {0, 0, 0.5f, 1, 0xffffffff}, {16, 0, 0.5f, 1, 0xffffffff}, {0, 16, 0.5f, 1, 0xffffffff}};
    const ScreenVertex counter[3] = {
        {32, 0, 0.5f, 1, 0xffffffff}, {32, 16, 0.5f, 1, 0xffffffff}, {48, 0, 0.5f, 1, 0xffffffff}};
    struct Case {
        D3DCULL mode;
        bool clockwiseDrawn, counterDrawn;
    };
    const Case cases[] = {{D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_CULLMODE, c.mode);
        ClearTo(0xff000000);
        Draw(D3DPT_TRIANGLELIST, 1, clockwise, kScreenFvf);
        Draw(D3DPT_TRIANGLELIST, 1, counter, kScreenFvf);
        // Both points lie three pixels in from the right-angled corner of their triangle, well
        // away from the slanted edge.
        EXPECT_EQ(Pixel(3, 3) == 0xffffffffu, c.clockwiseDrawn) << c.mode;
        EXPECT_EQ(Pixel(35, 3) == 0xffffffffu, c.counterDrawn) << c.mode;
    }
}

TEST_F(RasterTest, TransformedTrianglesFollowWorldViewAndProjection) {
    UnlitBothSides();
    D3DMATRIX world{};
    world._11 = world._22 = world._33 = world._44 = 1.0f;
    // Vertices are row vectors, so the translation sits in the fourth row. Clip space is 2 wide
    // across 64 pixels, which makes 0.5 a shift of 16 pixels: the left edge goes from 24 to 40.
    world._41 = 0.5f;  // moves right by a quarter of the screen
    device->SetTransform(D3DTS_WORLD, &world);
    const ColourVertex triangle[3] = {
        {-0.25f, 0.25f, 0.5f, 0xff0000ff}, {0.25f, 0.25f, 0.5f, 0xff0000ff}, {-0.25f, -0.25f, 0.5f, 0xff0000ff}};
    ClearTo(0xff000000);
    Draw(D3DPT_TRIANGLELIST, 1, triangle, kColourFvf);
    EXPECT_EQ(Pixel(42, 26), 0xff0000ffu);  // (x 0.25..0.75, y 0.25..-0.25) in pixels 40..56, 24..40
    // Inside the triangle's place before the shift, so black here proves that it moved and was not
    // merely drawn wider.
    EXPECT_EQ(Pixel(26, 26), 0xff000000u);
}

TEST_F(RasterTest, VertexWithoutColourIsOpaqueWhite) {
    struct Vertex {
        float x, y, z;
    };
    UnlitBothSides();
    const Vertex triangle[3] = {{-1, 1, 0.5f}, {1, 1, 0.5f}, {-1, -1, 0.5f}};
    ClearTo(0xff000000);
    // The format names no colour, so the white has to come from the device's default.
    Draw(D3DPT_TRIANGLELIST, 1, triangle, D3DFVF_XYZ);
    EXPECT_EQ(Pixel(4, 4), 0xffffffffu);
}

TEST_F(RasterTest, PresentToADestroyedWindowFailsAndHarmsNothing) {
    ClearTo(0xff0000ff);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    screen.Window().Destroy();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    // Clearing, drawing and reading back must go on working without the window, since they use the
    // device's own target.
    ClearTo(0xff00ff00);
    DrawRect(0, 0, 4, 4, 0xffff0000);
    EXPECT_EQ(Pixel(1, 1), 0xffff0000u);
    EXPECT_EQ(Pixel(8, 8), 0xff00ff00u);
}

}  // namespace
