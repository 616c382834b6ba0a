// A .x mesh made ready for an ID3DXMesh: faces fanned into triangles and sorted by
// material, and one vertex for each distinct (position, normal) pair the corners use.
#pragma once

#include "d3dx9/xfile/XFileData.h"

namespace platform {

struct MeshGeometry {
    DWORD fvf = D3DFVF_XYZ;
    std::vector<uint32_t> vertexPositions;  // the file position of each vertex
    std::vector<uint32_t> vertexNormals;    // the file normal of each vertex, with normals
    std::vector<uint32_t> firstVertex;      // per file position: its first vertex, or none
    std::vector<uint32_t> nextVertex;       // per vertex: the next vertex of the same position, or none
    std::vector<uint32_t> indices;          // three per triangle
    std::vector<DWORD> attributes;          // per triangle, ascending
    std::vector<D3DXATTRIBUTERANGE> attributeTable;
    std::vector<DWORD> adjacency;  // three per triangle
};

constexpr uint32_t kNoVertex = 0xFFFFFFFFu;

// D3DXFERR_BADVALUE for a mesh without a single triangle.
HRESULT BuildMeshGeometry(const XMeshData& mesh, MeshGeometry* geometry);

// Writes the vertices in the geometry's format into `vertices`.
void WriteMeshVertices(const XMeshData& mesh, const MeshGeometry& geometry, void* vertices);

}  // namespace platform
