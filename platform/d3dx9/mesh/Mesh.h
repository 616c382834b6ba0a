// ID3DXMesh: a triangle list in a vertex and an index buffer of the device, an attribute
// per face and the attribute table that DrawSubset draws by.
#pragma once

#include <d3dx9.h>

#include <vector>

#include "com/ComObject.h"

namespace platform {

// The counts, format and options are set once by Create and not changed by the methods; only
// buffer contents, attributes and the attribute table change later.
class Mesh final : public ComObject<ID3DXMesh> {
public:
    static HRESULT Create(DWORD numFaces, DWORD numVertices, DWORD options, DWORD fvf, IDirect3DDevice9* device,
                          Mesh** mesh);
    ~Mesh() override;

    HRESULT DrawSubset(DWORD attribId) override;
    DWORD GetNumFaces() override { return numFaces_; }
    DWORD GetNumVertices() override { return numVertices_; }
    DWORD GetFVF() override { return fvf_; }
    DWORD GetNumBytesPerVertex() override { return stride_; }
    DWORD GetOptions() override { return options_; }
    HRESULT GetDevice(LPDIRECT3DDEVICE9* device) override;
    HRESULT CloneMeshFVF(DWORD options, DWORD fvf, LPDIRECT3DDEVICE9 device, LPD3DXMESH* cloneMesh) override;
    HRESULT GetVertexBuffer(LPDIRECT3DVERTEXBUFFER9* vertexBuffer) override;
    HRESULT GetIndexBuffer(LPDIRECT3DINDEXBUFFER9* indexBuffer) override;
    HRESULT LockVertexBuffer(DWORD flags, LPVOID* data) override;
    HRESULT UnlockVertexBuffer() override;
    HRESULT LockIndexBuffer(DWORD flags, LPVOID* data) override;
    HRESULT UnlockIndexBuffer() override;
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* attribTable, DWORD* attribTableSize) override;
    HRESULT LockAttributeBuffer(DWORD flags, DWORD** data) override;
    // Nothing to do: LockAttributeBuffer gives out the storage of attributes_ itself, not a copy
    // that would have to be written back.
    HRESULT UnlockAttributeBuffer() override { return D3D_OK; }
    HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* attribTable, DWORD attribTableSize) override;

private:
    // Private, so a mesh comes from Create, which hands it out only when both buffers exist. The
    // methods therefore use the pointers below without null tests.
    Mesh() = default;

    IDirect3DDevice9* device_ = nullptr;
    IDirect3DVertexBuffer9* vertexBuffer_ = nullptr;
    IDirect3DIndexBuffer9* indexBuffer_ = nullptr;
    DWORD numFaces_ = 0;
    DWORD numVertices_ = 0;
    // The D3DXMESH_32BIT bit in here tells whether indexBuffer_ holds DWORDs or WORDs.
    DWORD options_ = 0;
    DWORD fvf_ = 0;
    DWORD stride_ = 0;
    // One entry per face, in index buffer order.
    std::vector<DWORD> attributes_;
    std::vector<D3DXATTRIBUTERANGE> attributeTable_;
};

}  // namespace platform
