/*
 * Checks how a vertex format code is decoded into a vertex size and the byte offsets of its parts.
 * One test compares a table of codes with their expected layouts, the other gives codes that must
 * be refused.
 */
#include "d3d9/VertexLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(VertexLayoutTest, ElementsFollowEachOtherInFormatOrder) {
    // Offsets count bytes from the start of the vertex, and -1 means that the part is absent.
    struct Case {
        DWORD fvf;
        UINT size, weights;
        int indices, normal, diffuse, specular;
        UINT texCount;
        int tex0;
    };
    // The XYZB4 row shows the order: position up to byte 12, three float weights up to 24, four
    // index bytes up to 28, the normal up to 40 and one coordinate pair up to 48.
    const Case cases[] = {
        {D3DFVF_XYZ, 12, 0, -1, -1, -1, -1, 0, -1},
        {0x142, 24, 0, -1, -1, 12, -1, 1, 16},  // XYZ | DIFFUSE | TEX1: the board quad
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, 0, -1, -1, 16, -1, 1, 20},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, 0, -1, 12, -1, -1, 1, 24},
        {D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1, 48, 3, 24, 28, -1, -1, 1, 40},
        {D3DFVF_XYZB1 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL, 28, 0, 12, 16, -1, -1, 0, -1},
        {D3DFVF_XYZB2 | D3DFVF_NORMAL, 32, 2, -1, 20, -1, -1, 0, -1},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(0), 40, 0, -1, -1, 12, 16,
         2, 20},
    };
    for (const Case& c : cases) {
        platform::VertexLayout layout;
        // A refused code ends the test here, before the layout is read.
        ASSERT_TRUE(platform::DecodeVertexLayout(c.fvf, &layout)) << std::hex << c.fvf;
        EXPECT_EQ(layout.size, c.size) << std::hex << c.fvf;
        EXPECT_EQ(layout.weights, c.weights) << std::hex << c.fvf;
        EXPECT_EQ(layout.indices, c.indices) << std::hex << c.fvf;
        EXPECT_EQ(layout.normal, c.normal) << std::hex << c.fvf;
        EXPECT_EQ(layout.diffuse, c.diffuse) << std::hex << c.fvf;
        EXPECT_EQ(layout.specular, c.specular) << std::hex << c.fvf;
        EXPECT_EQ(layout.texCount, c.texCount) << std::hex << c.fvf;
        if (c.texCount) {
            EXPECT_EQ(layout.texCoords[0], c.tex0) << std::hex << c.fvf;
        }
    }
}

TEST(VertexLayoutTest, FormatsWithoutAPositionAreRefused) {
    platform::VertexLayout layout;
    EXPECT_FALSE(platform::DecodeVertexLayout(0, &layout));
    EXPECT_FALSE(platform::DecodeVertexLayout(D3DFVF_NORMAL | D3DFVF_DIFFUSE, &layout));
    EXPECT_FALSE(platform::DecodeVertexLayout(D3DFVF_XYZ | 0x900, &layout));  // nine coordinate sets
}

}  // namespace
