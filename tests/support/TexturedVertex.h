// A vertex with a position, a diffuse colour and one set of texture coordinates, as the shots use.
#pragma once

#include <d3d9.h>

struct TexturedVertex {
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kTexturedFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
