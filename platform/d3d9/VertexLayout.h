// Where each element of a flexible-vertex-format vertex lies.
#pragma once

#include <d3d9.h>

namespace platform {

struct VertexLayout {
    UINT size;            // bytes of one vertex
    bool transformed;     // D3DFVF_XYZRHW: x, y in pixels, z, 1/w
    UINT weights;         // blend weights stored as floats after the position
    int indices;          // offset of the four packed UBYTE4 / D3DCOLOR matrix indices, or -1
    bool indicesAsColor;  // the indices are a D3DCOLOR (B, G, R, A byte order)
    int normal;           // offsets, -1 when absent
    int pointSize;
    int diffuse;
    int specular;
    UINT texCount;
    int texCoords[8];
    UINT texSizes[8];  // floats per coordinate set
};

// False for a format that has no position or that cannot be read.
bool DecodeVertexLayout(DWORD fvf, VertexLayout* layout);

}  // namespace platform
