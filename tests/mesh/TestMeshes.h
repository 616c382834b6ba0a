// Meshes and skins made in code for the container tests.
#pragma once

#include <d3dx9.h>

// faces separate triangles in the z = 0.5 plane; face f has attribute f % attributes.
ID3DXMesh* MakeTriangles(IDirect3DDevice9* device, DWORD faces, DWORD fvf, DWORD attributes);

// A skin of `bones` bones named "b0", "b1", ... over `vertices` vertices: bones 0 to
// influences - 1 each move every vertex with weight 1 / influences, the others move none.
// Bone i's offset is a translation by (i, 0, 0).
ID3DXSkinInfo* MakeSkin(DWORD vertices, DWORD fvf, DWORD bones, DWORD influences);

// A material whose power names it; diffuse (1, 0.5, 0.25, 1), ambient (0, 0, 0, 1).
D3DXMATERIAL NamedMaterial(float power, const char* textureFile);
