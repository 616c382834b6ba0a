/*
 * Builds an indexed triangle mesh in two device buffers, then draws it, clones it and hands out
 * its parts. Create checks the arguments and makes the buffers; callers fill them through the Lock
 * methods and pair each lock with its unlock. Face attributes and the attribute table live in
 * ordinary memory and neither is derived from the other here: DrawSubset follows the table that
 * SetAttributeTable stored. CloneMeshFVF goes through Create again and converts vertices and
 * indices to the new formats.
 */
#include "d3dx9/mesh/Mesh.h"

#include "d3d9/VertexLayout.h"
#include "d3dx9/mesh/VertexCopy.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform {

namespace {

// Managed wins when both bits are set; with neither, the buffer goes to the default pool.
D3DPOOL PoolFor(DWORD options, DWORD managed, DWORD systemMemory) {
    if (options & managed) return D3DPOOL_MANAGED;
    if (options & systemMemory) return D3DPOOL_SYSTEMMEM;
    return D3DPOOL_DEFAULT;
}

// The first three bits differ between vertex and index buffer, so the caller passes its own; the
// four tested by name below apply to both buffers.
DWORD UsageFor(DWORD options, DWORD writeOnly, DWORD dynamic, DWORD software) {
    DWORD usage = 0;
    if (options & writeOnly) usage |= D3DUSAGE_WRITEONLY;
    if (options & dynamic) usage |= D3DUSAGE_DYNAMIC;
    if (options & software) usage |= D3DUSAGE_SOFTWAREPROCESSING;
    if (options & D3DXMESH_DONOTCLIP) usage |= D3DUSAGE_DONOTCLIP;
    if (options & D3DXMESH_POINTS) usage |= D3DUSAGE_POINTS;
    if (options & D3DXMESH_RTPATCHES) usage |= D3DUSAGE_RTPATCHES;
    if (options & D3DXMESH_NPATCHES) usage |= D3DUSAGE_NPATCHES;
    return usage;
}

DWORD IndexAt(const void* indices, bool wide, size_t i) {
    return wide ? static_cast<const DWORD*>(indices)[i] : static_cast<const WORD*>(indices)[i];
}

}  // namespace

// Except when `mesh` itself is null, a failure leaves *mesh null, so a caller never sees a
// half-built mesh.
HRESULT Mesh::Create(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, IDirect3DDevice9* device,
                     Mesh** mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    VertexLayout layout;
    bool wide = (options & D3DXMESH_32BIT) != 0;
    // Without D3DXMESH_32BIT at most 65535 vertices are accepted, so the largest index is 65534
    // and fits in a WORD. Pre-transformed formats are refused.
    if (!device || numFaces == 0 || numVertices == 0 || !DecodeVertexLayout(fvf, &layout) || layout.transformed ||
        (!wide && numVertices > 0xFFFF))
        return D3DERR_INVALIDCALL;
    // Sizes are worked out in 64 bits because a 32-bit product could wrap: 0x20000000 faces with
    // 4-byte indices need 0x180000000 bytes, which would wrap to 0x80000000 and give a buffer that
    // is too small.
    unsigned long long vertexBytes = static_cast<unsigned long long>(numVertices) * layout.size;
    unsigned long long indexBytes = static_cast<unsigned long long>(numFaces) * 3 * (wide ? 4 : 2);
    if (vertexBytes > 0xFFFFFFFFull || indexBytes > 0xFFFFFFFFull) return E_OUTOFMEMORY;

    Mesh* made = new (std::nothrow) Mesh;
    if (!made) return E_OUTOFMEMORY;
    made->device_ = device;
    device->AddRef();
    made->numFaces_ = numFaces;
    made->numVertices_ = numVertices;
    made->options_ = options;
    made->fvf_ = fvf;
    made->stride_ = layout.size;
    HRESULT hr = device->CreateVertexBuffer(
        static_cast<UINT>(vertexBytes),
        UsageFor(options, D3DXMESH_VB_WRITEONLY, D3DXMESH_VB_DYNAMIC, D3DXMESH_VB_SOFTWAREPROCESSING), fvf,
        PoolFor(options, D3DXMESH_VB_MANAGED, D3DXMESH_VB_SYSTEMMEM), &made->vertexBuffer_, nullptr);
    if (SUCCEEDED(hr))
        hr = device->CreateIndexBuffer(
            static_cast<UINT>(indexBytes),
            UsageFor(options, D3DXMESH_IB_WRITEONLY, D3DXMESH_IB_DYNAMIC, D3DXMESH_IB_SOFTWAREPROCESSING),
            wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16, PoolFor(options, D3DXMESH_IB_MANAGED, D3DXMESH_IB_SYSTEMMEM),
            &made->indexBuffer_, nullptr);
    // Each face starts with attribute 0. The attribute table stays empty, so DrawSubset draws
    // nothing until SetAttributeTable is called.
    if (SUCCEEDED(hr)) {
        try {
            made->attributes_.assign(numFaces, 0);
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
    }
    // The destructor tests each pointer, so a mesh that got only some of its buffers can be
    // dropped in the same way as a full one.
    if (FAILED(hr)) {
        made->Release();
        return hr;
    }
    *mesh = made;
    return D3D_OK;
}

Mesh::~Mesh() {
    if (indexBuffer_) indexBuffer_->Release();
    if (vertexBuffer_) vertexBuffer_->Release();
    if (device_) device_->Release();
}

// One attribute may own several ranges, and each becomes a draw call of its own. An attribute
// without ranges is not an error and returns D3D_OK.
HRESULT Mesh::DrawSubset(DWORD attribId) {
    bool sourcesSet = false;
    for (const D3DXATTRIBUTERANGE& range : attributeTable_) {
        if (range.AttribId != attribId || range.FaceCount == 0) continue;
        // The buffers are bound at the first matching range, so a subset with nothing to draw
        // leaves the device's stream, indices and vertex format alone.
        if (!sourcesSet) {
            device_->SetStreamSource(0, vertexBuffer_, 0, stride_);
            device_->SetIndices(indexBuffer_);
            device_->SetFVF(fvf_);
            sourcesSet = true;
        }
        // Ranges count faces while the device wants a start index, hence the factor 3: FaceStart
        // 10 begins at index 30. The base vertex is 0 because the indices count from the start of
        // the vertex buffer.
        HRESULT hr = device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, range.VertexStart, range.VertexCount,
                                                   range.FaceStart * 3, range.FaceCount);
        if (FAILED(hr)) return hr;
    }
    return D3D_OK;
}

HRESULT Mesh::GetDevice(LPDIRECT3DDEVICE9* device) {
    if (!device) return D3DERR_INVALIDCALL;
    // The caller receives a reference of its own and must release it.
    device_->AddRef();
    *device = device_;
    return D3D_OK;
}

// The clone may use another device, vertex format and index width, but keeps the number and order
// of faces and vertices.
HRESULT Mesh::CloneMeshFVF(DWORD options, DWORD fvf, LPDIRECT3DDEVICE9 device, LPD3DXMESH* cloneMesh) {
    if (!cloneMesh) return D3DERR_INVALIDCALL;
    *cloneMesh = nullptr;
    Mesh* clone = nullptr;
    HRESULT hr = Create(numFaces_, numVertices_, options, fvf, device, &clone);
    if (FAILED(hr)) return hr;

    VertexLayout in, out;
    // These results need no test: Create accepted fvf_ for this mesh and has just accepted fvf for
    // the clone.
    DecodeVertexLayout(fvf_, &in);
    DecodeVertexLayout(fvf, &out);
    void* from = nullptr;
    void* to = nullptr;
    // The locks are nested so that each unlock runs only after its own lock succeeded, and the
    // source is unlocked even when the clone's lock fails.
    if (SUCCEEDED(hr = LockVertexBuffer(D3DLOCK_READONLY, &from))) {
        if (SUCCEEDED(hr = clone->LockVertexBuffer(0, &to))) {
            // CopyVertexElements skips elements that only the target has; clearing first gives
            // those zeros instead of undefined buffer contents.
            std::memset(to, 0, size_t(numVertices_) * out.size);
            for (DWORD v = 0; v < numVertices_; ++v)
                CopyVertexElements(static_cast<const unsigned char*>(from) + v * in.size, in,
                                   static_cast<unsigned char*>(to) + v * out.size, out);
            clone->UnlockVertexBuffer();
        }
        UnlockVertexBuffer();
    }
    // Skipped when the vertex copy failed, so hr still holds that first error at the test below.
    if (SUCCEEDED(hr) && SUCCEEDED(hr = LockIndexBuffer(D3DLOCK_READONLY, &from))) {
        if (SUCCEEDED(hr = clone->LockIndexBuffer(0, &to))) {
            bool wideIn = (options_ & D3DXMESH_32BIT) != 0;
            bool wideOut = (options & D3DXMESH_32BIT) != 0;
            for (size_t i = 0; i < size_t(numFaces_) * 3; ++i) {
                // Source and target widths are independent. Create refused a 16-bit clone with
                // more than 65535 vertices, so narrowing an index below numVertices_ loses
                // nothing.
                DWORD index = IndexAt(from, wideIn, i);
                if (wideOut)
                    static_cast<DWORD*>(to)[i] = index;
                else
                    static_cast<WORD*>(to)[i] = static_cast<WORD>(index);
            }
            clone->UnlockIndexBuffer();
        }
        UnlockIndexBuffer();
    }
    if (FAILED(hr)) {
        clone->Release();
        return hr;
    }
    // Faces and vertices kept their places, so the attributes and the table's ranges hold for the
    // clone unchanged.
    clone->attributes_ = attributes_;
    clone->attributeTable_ = attributeTable_;
    *cloneMesh = clone;
    return D3D_OK;
}

HRESULT Mesh::GetVertexBuffer(LPDIRECT3DVERTEXBUFFER9* vertexBuffer) {
    if (!vertexBuffer) return D3DERR_INVALIDCALL;
    // The reference added here belongs to the caller.
    vertexBuffer_->AddRef();
    *vertexBuffer = vertexBuffer_;
    return D3D_OK;
}

HRESULT Mesh::GetIndexBuffer(LPDIRECT3DINDEXBUFFER9* indexBuffer) {
    if (!indexBuffer) return D3DERR_INVALIDCALL;
    indexBuffer_->AddRef();
    *indexBuffer = indexBuffer_;
    return D3D_OK;
}

HRESULT Mesh::LockVertexBuffer(DWORD flags, LPVOID* data) {
    if (!data) return D3DERR_INVALIDCALL;
    // Offset and size 0 lock the whole buffer.
    return vertexBuffer_->Lock(0, 0, data, flags);
}

HRESULT Mesh::UnlockVertexBuffer() { return vertexBuffer_->Unlock(); }

HRESULT Mesh::LockIndexBuffer(DWORD flags, LPVOID* data) {
    if (!data) return D3DERR_INVALIDCALL;
    return indexBuffer_->Lock(0, 0, data, flags);
}

HRESULT Mesh::UnlockIndexBuffer() { return indexBuffer_->Unlock(); }

// Meant to be called twice: with a null attribTable to learn the number of entries, then with an
// array that has room for all of them.
HRESULT Mesh::GetAttributeTable(D3DXATTRIBUTERANGE* attribTable, DWORD* attribTableSize) {
    if (!attribTableSize) return D3DERR_INVALIDCALL;
    if (attribTable) std::copy(attributeTable_.begin(), attributeTable_.end(), attribTable);
    *attribTableSize = static_cast<DWORD>(attributeTable_.size());
    return D3D_OK;
}

// Hands out the vector's own storage, one DWORD per face, so writes take effect at once and the
// flags play no part. They do not alter the attribute table, and DrawSubset keeps using the ranges
// it has.
HRESULT Mesh::LockAttributeBuffer(DWORD, DWORD** data) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = attributes_.data();
    return D3D_OK;
}

HRESULT Mesh::SetAttributeTable(const D3DXATTRIBUTERANGE* attribTable, DWORD attribTableSize) {
    // A null table is accepted with size 0, which empties the stored table.
    if (!attribTable && attribTableSize > 0) return D3DERR_INVALIDCALL;
    try {
        attributeTable_.assign(attribTable, attribTable + attribTableSize);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return D3D_OK;
}

}  // namespace platform

HRESULT WINAPI D3DXCreateMeshFVF(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, LPDIRECT3DDEVICE9 device,
                                 LPD3DXMESH* mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    platform::Mesh* made = nullptr;
    // Create wants a platform::Mesh**, hence the local pointer. It stays null on failure, and so
    // does *mesh.
    HRESULT hr = platform::Mesh::Create(numFaces, numVertices, options, fvf, device, &made);
    *mesh = made;
    return hr;
}
