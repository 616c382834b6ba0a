/*
 * Turns a parsed mesh into the arrays an ID3DXMesh is filled from. BuildMeshGeometry fans the
 * faces into triangles, sorts them by attribute, then walks the sorted triangles and makes a
 * vertex for each new pair of position and normal value. The vertex-to-position and
 * vertex-to-normal lists it leaves feed the adjacency step at its end and WriteMeshVertices, which
 * must run afterwards on the same mesh and geometry. VertexTable comes into play only at positions
 * that need a second vertex.
 */
#include "d3dx9/xfile/MeshGeometry.h"

#include "d3d9/VertexLayout.h"
#include "d3dx9/mesh/MeshAdjacency.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The vertices made so far, found by position and normal value in an open-addressing table.
class VertexTable {
public:
    VertexTable(const XMeshData& mesh, const MeshGeometry& geometry, size_t capacity)
        : mesh_(mesh), geometry_(geometry), capacity_(capacity) {}

    // The slot that holds the vertex of this pair, or the empty slot where it belongs.
    uint32_t& Find(uint32_t position, uint32_t normal) {
        // Allocated on the first lookup, so a mesh without split positions never pays for it. The
        // size is a power of two at least twice the capacity, so empty slots remain and every
        // probe ends. Ten triangles give a capacity of 30 and 64 slots.
        if (slots_.empty()) {
            size_t size = 16;
            while (size < capacity_ * 2) size *= 2;
            slots_.assign(size, kNoVertex);
        }
        uint32_t bits[3];
        // Normals are hashed and compared by their bits, so equal values under different file
        // indices meet in one slot, while 0.0 and -0.0 stay apart.
        std::memcpy(bits, &mesh_.normals[normal], sizeof bits);
        size_t mask = slots_.size() - 1;
        uint32_t hash = position * 0x9E3779B1u ^ bits[0] * 0x85EBCA77u ^ bits[1] * 0xC2B2AE3Du ^ bits[2] * 0x27D4EB2Fu;
        for (size_t i = (hash ^ (hash >> 15)) & mask;; i = (i + 1) & mask) {
            uint32_t v = slots_[i];
            if (v == kNoVertex) return slots_[i];
            // Slots hold vertex numbers only; the key is read back from the geometry's vectors.
            if (geometry_.vertexPositions[v] == position &&
                std::memcmp(&mesh_.normals[geometry_.vertexNormals[v]], bits, sizeof bits) == 0)
                return slots_[i];
        }
    }

private:
    const XMeshData& mesh_;
    const MeshGeometry& geometry_;
    size_t capacity_;  // vertices it may have to hold
    std::vector<uint32_t> slots_;
};

}  // namespace

// Vertices are appended, so the geometry must come in with empty vertex lists. Indices are used
// unchecked: corners and materials must be in range and normalCorners must run parallel to
// corners, as the parser ensures.
HRESULT BuildMeshGeometry(const XMeshData& mesh, MeshGeometry* geometry) {
    MeshGeometry& g = *geometry;
    g.fvf = D3DFVF_XYZ | (mesh.hasNormals ? D3DFVF_NORMAL : 0) | (mesh.colors.empty() ? 0 : D3DFVF_DIFFUSE) |
            (mesh.texCoords.empty() ? 0 : D3DFVF_TEX1);

    // Triangles as corner numbers, fanned from each face's first corner.
    std::vector<uint32_t> triangleCorners;
    std::vector<DWORD> triangleAttributes;
    size_t attributeCount = std::max<size_t>(1, mesh.materials.size());
    uint32_t corner = 0;
    for (size_t face = 0; face < mesh.faceSizes.size(); ++face) {
        DWORD attribute = mesh.faceMaterials.empty() ? 0 : mesh.faceMaterials[face];
        // A face of four corners gives (0, 1, 2) and (0, 2, 3); one with fewer than three gives
        // nothing, but its corners are still stepped over below.
        for (uint32_t i = 1; i + 1 < mesh.faceSizes[face]; ++i) {
            triangleCorners.insert(triangleCorners.end(), {corner, corner + i, corner + i + 1});
            triangleAttributes.push_back(attribute);
        }
        corner += mesh.faceSizes[face];
    }
    size_t triangleCount = triangleAttributes.size();
    if (triangleCount == 0) return D3DXFERR_BADVALUE;

    // Stable counting sort by attribute.
    std::vector<size_t> firstOfAttribute(attributeCount + 1, 0);
    // Counts go one place up, so the running sum turns them into start positions. Attributes 1, 0,
    // 1 give starts 0, 1, 3 and the order 1, 0, 2.
    for (DWORD a : triangleAttributes) ++firstOfAttribute[a + 1];
    for (size_t a = 0; a < attributeCount; ++a) firstOfAttribute[a + 1] += firstOfAttribute[a];
    std::vector<size_t> order(triangleCount);
    std::vector<size_t> fill(firstOfAttribute.begin(), firstOfAttribute.end() - 1);
    for (size_t t = 0; t < triangleCount; ++t) order[fill[triangleAttributes[t]]++] = t;

    // Vertices in the order the sorted triangles first use them. A position with one vertex
    // is checked directly; one that has been split finds its vertices in the table.
    g.firstVertex.assign(mesh.positions.size(), kNoVertex);
    VertexTable table(mesh, g, triangleCount * 3);
    std::vector<bool> split(mesh.positions.size(), false);
    auto newVertex = [&](uint32_t position, uint32_t normal) {
        uint32_t v = static_cast<uint32_t>(g.vertexPositions.size());
        g.vertexPositions.push_back(position);
        g.vertexNormals.push_back(normal);
        // The new vertex goes to the head of its position's list, so firstVertex names the newest
        // one.
        g.nextVertex.push_back(g.firstVertex[position]);
        g.firstVertex[position] = v;
        return v;
    };
    g.indices.resize(triangleCount * 3);
    g.attributes.resize(triangleCount);
    for (size_t n = 0; n < triangleCount; ++n) {
        size_t t = order[n];
        g.attributes[n] = triangleAttributes[t];
        for (int k = 0; k < 3; ++k) {
            uint32_t c = triangleCorners[t * 3 + k];
            uint32_t position = mesh.corners[c];
            uint32_t normal = mesh.hasNormals ? mesh.normalCorners[c] : 0;
            uint32_t first = g.firstVertex[position];
            uint32_t v;
            if (first == kNoVertex) {
                v = newVertex(position, normal);
            } else if (!mesh.hasNormals || g.vertexNormals[first] == normal ||
                       (!split[position] &&
                        std::memcmp(&mesh.normals[g.vertexNormals[first]], &mesh.normals[normal], 12) == 0)) {
                v = first;
            } else {
                // The vertex that was checked directly so far must enter the table before the
                // second one, or later corners with its normal would get a duplicate.
                if (!split[position]) {
                    split[position] = true;
                    table.Find(position, g.vertexNormals[first]) = first;
                }
                uint32_t& slot = table.Find(position, normal);
                // newVertex grows the geometry's vectors, not the table, so the slot reference
                // stays valid.
                if (slot == kNoVertex) slot = newVertex(position, normal);
                v = slot;
            }
            g.indices[n * 3 + k] = v;
        }
    }

    g.attributeTable.clear();
    DWORD low = 0, high = 0;
    for (size_t n = 0; n < triangleCount; ++n) {
        if (g.attributeTable.empty() || g.attributeTable.back().AttribId != g.attributes[n]) {
            g.attributeTable.push_back({g.attributes[n], static_cast<DWORD>(n), 0, 0, 0});
            low = high = g.indices[n * 3];
        }
        for (int k = 0; k < 3; ++k) {
            low = std::min<DWORD>(low, g.indices[n * 3 + k]);
            high = std::max<DWORD>(high, g.indices[n * 3 + k]);
        }
        D3DXATTRIBUTERANGE& range = g.attributeTable.back();
        ++range.FaceCount;
        // Indices 4, 5 and 9 give start 4 and count 6, unused vertices between them included.
        range.VertexStart = low;
        range.VertexCount = high - low + 1;
    }

    // Adjacency works on file positions, so triangles still meet along an edge whose vertices were
    // split by normal.
    std::vector<uint32_t> points(g.indices.size());
    for (size_t i = 0; i < points.size(); ++i) points[i] = g.vertexPositions[g.indices[i]];
    g.adjacency.resize(g.indices.size());
    ComputeAdjacency(points.data(), triangleCount, mesh.positions.size(), g.adjacency.data());
    return S_OK;
}

// The buffer must hold one layout.size per vertex. Normals are looked up by the vertex's normal
// index, colours and texture coordinates by its position.
void WriteMeshVertices(const XMeshData& mesh, const MeshGeometry& geometry, void* vertices) {
    VertexLayout layout;
    DecodeVertexLayout(geometry.fvf, &layout);
    unsigned char* out = static_cast<unsigned char*>(vertices);
    for (size_t v = 0; v < geometry.vertexPositions.size(); ++v, out += layout.size) {
        uint32_t p = geometry.vertexPositions[v];
        std::memcpy(out, &mesh.positions[p], 12);
        if (layout.normal >= 0) std::memcpy(out + layout.normal, &mesh.normals[geometry.vertexNormals[v]], 12);
        if (layout.diffuse >= 0) std::memcpy(out + layout.diffuse, &mesh.colors[p], 4);
        if (layout.texCount > 0) std::memcpy(out + layout.texCoords[0], &mesh.texCoords[p], 8);
    }
}

}  // namespace platform
