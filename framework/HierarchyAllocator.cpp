/*
 * Builds the records of a .x hierarchy as the D3DX loader asks for them, and files the texture
 * list of each mesh container under that container's running number. An owner calls Setup first,
 * since the device, directory and sharing mode are handed to each new container. A first load
 * finds an empty slot and gets a list made for it; a later load, given the filled slot and a reset
 * counter, reuses the textures by number.
 */
#include "HierarchyAllocator.h"

#include <new>
#include <utility>

#include "MeshFrame.h"
#include "PtrArray.h"
#include "SkinnedMeshContainer.h"

HRESULT HierarchyAllocator::CreateFrame(LPCSTR name, LPD3DXFRAME* newFrame) {
    MeshFrame* frame = new (std::nothrow) MeshFrame(name);
    *newFrame = frame;
    return frame ? S_OK : E_OUTOFMEMORY;
}

HRESULT HierarchyAllocator::CreateMeshContainer(LPCSTR name, const D3DXMESHDATA* meshData,
                                                const D3DXMATERIAL* materials, const D3DXEFFECTINSTANCE*,
                                                DWORD materialCount, const DWORD* adjacency, LPD3DXSKININFO skinInfo,
                                                LPD3DXMESHCONTAINER* newMeshContainer) {
    *newMeshContainer = nullptr;
    // The number is used up even when the call fails below, so it counts requests, not finished
    // containers.
    const uint32_t k = containerCount++;
    if (!containerList) return E_FAIL;
    // The entry is made first, so that a container, once made, always has its list filed.
    if (!ReserveEntry(k)) return E_OUTOFMEMORY;
    auto* container = new (std::nothrow) SkinnedMeshContainer(name, meshData, materials, materialCount, skinInfo,
                                                              adjacency, device, texturesShared, directory);
    *newMeshContainer = container;
    if (!container) return E_OUTOFMEMORY;

    PtrArray* list = *containerList;
    const auto* given = texturesShared ? static_cast<const PtrArray*>(list->Get(k)) : nullptr;
    // Set skips null pointers and slots out of range, so gaps in the given list leave the
    // container's slot as it was and surplus entries are dropped.
    if (given && container->textures)
        for (uint32_t j = 0; j < given->count; ++j) container->textures->Set(j, given->Get(j));
    list->Set(k, container->textures);
    return S_OK;
}

HRESULT HierarchyAllocator::DestroyFrame(LPD3DXFRAME frame) {
    // The cast makes MeshFrame's destructor run, D3DXFRAME having no virtual one. Once LinkFrames
    // has run, this also deletes the linked siblings, children and containers.
    delete static_cast<MeshFrame*>(frame);
    return S_OK;
}

HRESULT HierarchyAllocator::DestroyMeshContainer(LPD3DXMESHCONTAINER meshContainer) {
    delete static_cast<SkinnedMeshContainer*>(meshContainer);
    return S_OK;
}

int HierarchyAllocator::Setup(IDirect3DDevice9* deviceIn, PtrArray** containerListSlot, std::string directoryIn) {
    SetDevice(deviceIn);
    SetContainerList(containerListSlot);
    SetDirectory(std::move(directoryIn));
    return 0;
}

int HierarchyAllocator::SetDevice(IDirect3DDevice9* deviceIn) {
    device = deviceIn;
    return 0;
}

int HierarchyAllocator::SetContainerList(PtrArray** containerListSlot) {
    containerList = containerListSlot;
    // Read once here: a list that ReserveEntry makes later in the same load doesn't switch sharing
    // on.
    texturesShared = (containerListSlot && *containerListSlot) ? 1 : 0;
    return 0;
}

int HierarchyAllocator::SetDirectory(std::string directoryIn) {
    directory = std::move(directoryIn);
    return 0;
}

bool HierarchyAllocator::ReserveEntry(uint32_t k) {
    PtrArray* old = *containerList;
    if (old && k < old->count) return true;
    PtrArray* grown = new (std::nothrow) PtrArray;
    if (!grown || grown->Resize(k + 1) != 0) {
        delete grown;
        return false;
    }
    // Resize discards slots, so growth goes through a second array and a failure leaves the old
    // one whole. With 2 entries and k = 2, three slots are made, 0 and 1 are copied and 2 stays
    // null.
    for (uint32_t i = 0; old && i < old->count; ++i) grown->Set(i, old->Get(i));
    delete old;
    *containerList = grown;
    return true;
}
