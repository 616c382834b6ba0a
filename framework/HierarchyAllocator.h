// The program's ID3DXAllocateHierarchy: makes MeshFrame and SkinnedMeshContainer records for the
// .x loader and files each container's texture list in the owner's container list.
#pragma once

#include <cstdint>
#include <string>

#include <d3dx9.h>

class PtrArray;

class HierarchyAllocator final : public ID3DXAllocateHierarchy {
public:
    HierarchyAllocator() = default;
    HierarchyAllocator(const HierarchyAllocator&) = delete;
    HierarchyAllocator& operator=(const HierarchyAllocator&) = delete;

    STDMETHOD(CreateFrame)(LPCSTR name, LPD3DXFRAME* newFrame) override;
    STDMETHOD(CreateMeshContainer)
    (LPCSTR name, const D3DXMESHDATA* meshData, const D3DXMATERIAL* materials,
     const D3DXEFFECTINSTANCE* effectInstances, DWORD materialCount, const DWORD* adjacency, LPD3DXSKININFO skinInfo,
     LPD3DXMESHCONTAINER* newMeshContainer) override;
    STDMETHOD(DestroyFrame)(LPD3DXFRAME frame) override;
    STDMETHOD(DestroyMeshContainer)(LPD3DXMESHCONTAINER meshContainer) override;

    // SetDevice, SetContainerList, SetDirectory; 0.
    int Setup(IDirect3DDevice9* deviceIn, PtrArray** containerListSlot, std::string directoryIn);
    int SetDevice(IDirect3DDevice9* deviceIn);
    // Shared textures when the slot holds a list now, owned textures when it holds null.
    int SetContainerList(PtrArray** containerListSlot);
    int SetDirectory(std::string directoryIn);
    void ResetCounter() { containerCount = 0; }

    IDirect3DDevice9* device = nullptr;
    std::string directory;
    uint8_t texturesShared = 0;
    uint32_t containerCount = 0;
    PtrArray** containerList = nullptr;

private:
    // Makes the container list long enough to hold entry k; false without memory.
    bool ReserveEntry(uint32_t k);
};
