// Converting a skinned mesh for matrix-palette skinning: faces grouped into bone
// combinations that fit the palette, each vertex carrying its blend weights and palette
// indices.
#pragma once

#include <d3dx9.h>

namespace platform {

class SkinInfo;

// The arguments of ID3DXSkinInfo::ConvertToIndexedBlendedMesh.
struct IndexedBlendRequest {
    ID3DXMesh* mesh;
    DWORD options;
    DWORD paletteSize;
    const DWORD* adjacencyIn;
    DWORD* adjacencyOut;
    DWORD* faceRemap;
    ID3DXBuffer** vertexRemap;
    DWORD* maxVertexInfluences;
    DWORD* numBoneCombinations;
    ID3DXBuffer** boneCombinationTable;
    ID3DXMesh** newMesh;
};

// Each vertex keeps its four strongest influences, their weights scaled to add up to 1; the
// new mesh's vertex format is XYZB(n) with LASTBETA_UBYTE4 for the largest count n. Faces are
// taken material by material and a combination is closed when the next face's bones would not
// fit in the palette. A vertex used by several combinations is repeated in each.
HRESULT ConvertToIndexedBlended(const SkinInfo& skin, const IndexedBlendRequest& request);

}  // namespace platform
