#include "d3dx9/xfile/MeshGeometry.h"

#include "d3dx9/xfile/XFileParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "XFileText.h"

namespace platform {
namespace {

using testing::ElementsAre;

XMeshData ParseMesh(const std::string& body) {
    XFileData data;
    std::string file = XText("Frame F { " + body + " }");
    EXPECT_EQ(ParseXFile(file.data(), file.size(), &data), S_OK);
    return data.meshes.empty() ? XMeshData{} : data.meshes[0];
}

// A unit square (four corners) and a triangle beside it.
const char* const kSquareAndTriangle = R"(Mesh {
  5; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;, 2;0;0;;
  2; 4;0,1,2,3;, 3;3,2,4;;
)";

TEST(MeshGeometry, FansFacesAndSharesEdges) {
    XMeshData mesh = ParseMesh(std::string(kSquareAndTriangle) + "}");
    MeshGeometry g;
    ASSERT_EQ(BuildMeshGeometry(mesh, &g), S_OK);
    EXPECT_EQ(g.fvf, DWORD(D3DFVF_XYZ));
    EXPECT_THAT(g.indices, ElementsAre(0, 1, 2, 0, 2, 3, 3, 2, 4));
    EXPECT_THAT(g.vertexPositions, ElementsAre(0, 1, 2, 3, 4));
    // Triangle 0's edge 2 (corner 2 to 0) is triangle 1's edge 0; triangle 1's edge 1 is triangle 2's edge 0.
    EXPECT_THAT(g.adjacency, ElementsAre(~0u, ~0u, 1, 0, 2, ~0u, 1, ~0u, ~0u));
    ASSERT_EQ(g.attributeTable.size(), 1u);
    EXPECT_EQ(g.attributeTable[0].FaceCount, 3u);
    EXPECT_EQ(g.attributeTable[0].VertexCount, 5u);
}

TEST(MeshGeometry, SortsTrianglesByMaterial) {
    XMeshData mesh = ParseMesh(std::string(kSquareAndTriangle) + R"(
  MeshMaterialList { 2; 2; 1, 0;;
    Material { 1;0;0;1;; 0; 0;0;0;; 0;0;0;; }
    Material { 0;1;0;1;; 0; 0;0;0;; 0;0;0;; } }
})");
    MeshGeometry g;
    ASSERT_EQ(BuildMeshGeometry(mesh, &g), S_OK);
    EXPECT_THAT(g.attributes, ElementsAre(0, 1, 1));
    // The triangle first, then the square's two halves.
    EXPECT_THAT(g.vertexPositions, ElementsAre(3, 2, 4, 0, 1));
    ASSERT_EQ(g.attributeTable.size(), 2u);
    EXPECT_EQ(g.attributeTable[0].AttribId, 0u);
    EXPECT_EQ(g.attributeTable[0].FaceStart, 0u);
    EXPECT_EQ(g.attributeTable[0].FaceCount, 1u);
    EXPECT_EQ(g.attributeTable[0].VertexStart, 0u);
    EXPECT_EQ(g.attributeTable[0].VertexCount, 3u);
    EXPECT_EQ(g.attributeTable[1].AttribId, 1u);
    EXPECT_EQ(g.attributeTable[1].FaceStart, 1u);
    EXPECT_EQ(g.attributeTable[1].FaceCount, 2u);
    EXPECT_EQ(g.attributeTable[1].VertexStart, 0u);
    EXPECT_EQ(g.attributeTable[1].VertexCount, 5u);
}

TEST(MeshGeometry, SplitsAVertexWhoseCornersHaveDifferentNormals) {
    // Two triangles folded along the edge 1-2: the shared positions get one vertex per normal,
    // except where both faces give the same normal value under different indices.
    XMeshData mesh = ParseMesh(R"(Mesh {
  4; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;1;;
  2; 3;0,1,2;, 3;2,1,3;;
  MeshNormals { 3; 0;0;-1;, 0;1;0;, 0;1;0;;
    2; 3;0,0,1;, 3;1,2,2;; }
  MeshTextureCoords { 4; 0;0;, 0;1;, 1;0;, 1;1;; }
  SkinWeights { "F"; 2; 1, 3; 0.25, 0.75; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
})");
    MeshGeometry g;
    ASSERT_EQ(BuildMeshGeometry(mesh, &g), S_OK);
    EXPECT_EQ(g.fvf, DWORD(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    // Position 2 keeps one vertex (normals 1 and 2 are equal); position 1 is split.
    EXPECT_THAT(g.vertexPositions, ElementsAre(0, 1, 2, 1, 3));
    EXPECT_THAT(g.indices, ElementsAre(0, 1, 2, 2, 3, 4));
    // Both halves of position 1 are found from it, for its skin weight.
    std::vector<uint32_t> ofPosition1;
    for (uint32_t v = g.firstVertex[1]; v != kNoVertex; v = g.nextVertex[v]) ofPosition1.push_back(v);
    EXPECT_THAT(ofPosition1, testing::UnorderedElementsAre(1, 3));
    // The split does not cut the faces apart.
    EXPECT_EQ(g.adjacency[1], 1u);
    EXPECT_EQ(g.adjacency[3], 0u);

    std::vector<float> vertices(5 * 8);
    WriteMeshVertices(mesh, g, vertices.data());
    EXPECT_THAT(std::vector<float>(vertices.begin() + 3 * 8, vertices.begin() + 4 * 8),
                ElementsAre(0, 1, 0, 0, 1, 0, 0, 1));
}

TEST(MeshGeometry, RefusesAMeshWithoutTriangles) {
    XMeshData mesh = ParseMesh("Mesh { 2; 0;0;0;, 1;0;0;; 1; 2;0,1;; }");
    MeshGeometry g;
    EXPECT_EQ(BuildMeshGeometry(mesh, &g), D3DXFERR_BADVALUE);
}

}  // namespace
}  // namespace platform
