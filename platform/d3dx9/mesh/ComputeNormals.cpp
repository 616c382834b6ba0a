// D3DXComputeNormals: each vertex normal is the normalized sum of the unnormalized normals
// of the faces that use it, so larger faces weigh more.
#include <d3dx9.h>

#include "d3d9/VertexLayout.h"

#include <cmath>
#include <cstring>

namespace {

// Relies on the position being at the very start of the vertex.
D3DXVECTOR3 PositionOf(const unsigned char* vertices, DWORD stride, DWORD index) {
    D3DXVECTOR3 p;
    std::memcpy(&p, vertices + size_t(index) * stride, sizeof p);
    return p;
}

}  // namespace

// The adjacency argument is ignored, so vertices that share a position but not an index keep
// separate normals. The mesh must have a normal in its vertex format.
HRESULT WINAPI D3DXComputeNormals(LPD3DXBASEMESH mesh, const DWORD*) {
    platform::VertexLayout layout;
    if (!mesh || !platform::DecodeVertexLayout(mesh->GetFVF(), &layout) || layout.normal < 0) return D3DERR_INVALIDCALL;
    DWORD vertexCount = mesh->GetNumVertices();
    DWORD faceCount = mesh->GetNumFaces();
    bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
    void* vertexData = nullptr;
    void* indexData = nullptr;
    HRESULT hr = mesh->LockVertexBuffer(0, &vertexData);
    if (FAILED(hr)) return hr;
    hr = mesh->LockIndexBuffer(D3DLOCK_READONLY, &indexData);
    if (FAILED(hr)) {
        // The vertex buffer is already locked at this point and has to be released before leaving.
        mesh->UnlockVertexBuffer();
        return hr;
    }
    unsigned char* vertices = static_cast<unsigned char*>(vertexData);
    auto normalAt = [&](DWORD v) {
        return reinterpret_cast<float*>(vertices + size_t(v) * layout.size + layout.normal);
    };
    // The normals serve as running sums below, so old values must be cleared first.
    for (DWORD v = 0; v < vertexCount; ++v) std::memset(normalAt(v), 0, 12);
    for (DWORD f = 0; f < faceCount; ++f) {
        DWORD corner[3];
        for (int i = 0; i < 3; ++i)
            corner[i] =
                wide ? static_cast<const DWORD*>(indexData)[f * 3 + i] : static_cast<const WORD*>(indexData)[f * 3 + i];
        // A face with an index beyond the vertex buffer is skipped whole, before any of its
        // corners is read or written.
        if (corner[0] >= vertexCount || corner[1] >= vertexCount || corner[2] >= vertexCount) continue;
        D3DXVECTOR3 p0 = PositionOf(vertices, layout.size, corner[0]);
        D3DXVECTOR3 e1 = PositionOf(vertices, layout.size, corner[1]) - p0;
        D3DXVECTOR3 e2 = PositionOf(vertices, layout.size, corner[2]) - p0;
        D3DXVECTOR3 n;
        // The length is twice the triangle's area, which provides the weighting. Legs of 1 and 1
        // at a right angle add a vector of length 1; legs of 2 and 2 add one of length 4.
        D3DXVec3Cross(&n, &e1, &e2);
        for (DWORD v : corner) {
            float* target = normalAt(v);
            target[0] += n.x;
            target[1] += n.y;
            target[2] += n.z;
        }
    }
    for (DWORD v = 0; v < vertexCount; ++v) {
        float* n = normalAt(v);
        float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Vertices without a usable face, or whose face normals cancel out, keep a zero normal
        // instead of being divided by zero.
        if (length > 0.0f)
            for (int i = 0; i < 3; ++i) n[i] /= length;
    }
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
    return D3D_OK;
}
