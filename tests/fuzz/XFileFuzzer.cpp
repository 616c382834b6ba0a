// libFuzzer entry: loads the input as a .x file through the hierarchy loader on a device with
// the null renderer, plays its animation, converts its skins, and frees everything.
#include <d3dx9.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzDevice.h"
#include "d3dx9/xfile/HierarchyLoader.h"

namespace {

// Makes plain frames and containers, holding a reference to each mesh and skin.
class FreeingAllocator : public ID3DXAllocateHierarchy {
public:
    // The braces zero the frame, so its sibling, child and container links are null until the
    // loader fills them in; ConvertSkins stops at those nulls.
    HRESULT CreateFrame(LPCSTR name, LPD3DXFRAME* newFrame) override {
        D3DXFRAME* frame = new D3DXFRAME{};
        frame->Name = Copy(name);
        *newFrame = frame;
        return S_OK;
    }
    // Materials, effects and their count are ignored and stay zero in the container, so
    // DestroyMeshContainer has nothing of them to free.
    HRESULT CreateMeshContainer(LPCSTR name, const D3DXMESHDATA* meshData, const D3DXMATERIAL*,
                                const D3DXEFFECTINSTANCE*, DWORD, const DWORD* adjacency, LPD3DXSKININFO skinInfo,
                                LPD3DXMESHCONTAINER* newMeshContainer) override {
        D3DXMESHCONTAINER* container = new D3DXMESHCONTAINER{};
        container->Name = Copy(name);
        container->MeshData = *meshData;
        meshData->pMesh->AddRef();
        DWORD faces = meshData->pMesh->GetNumFaces();
        container->pAdjacency = new DWORD[faces * 3];
        // The adjacency array belongs to the caller, so it is copied: three neighbours for each
        // face, so 2 faces give 6 entries of 4 bytes, 24 bytes.
        std::memcpy(container->pAdjacency, adjacency, faces * 3 * sizeof(DWORD));
        container->pSkinInfo = skinInfo;
        if (skinInfo) skinInfo->AddRef();
        *newMeshContainer = container;
        return S_OK;
    }
    HRESULT DestroyFrame(LPD3DXFRAME frame) override {
        delete[] frame->Name;
        delete frame;
        return S_OK;
    }
    // Undoes CreateMeshContainer: one Release for each AddRef taken there, and a delete[] for each
    // array.
    HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER container) override {
        container->MeshData.pMesh->Release();
        if (container->pSkinInfo) container->pSkinInfo->Release();
        delete[] container->pAdjacency;
        delete[] container->Name;
        delete container;
        return S_OK;
    }

private:
    static char* Copy(LPCSTR name) {
        if (!name) return nullptr;
        char* copy = new char[std::strlen(name) + 1];
        std::strcpy(copy, name);
        return copy;
    }
};

// Walks siblings in the loop and recurses only into children, so the stack grows with the depth of
// the tree and not its width; a null root ends it at once.
void ConvertSkins(D3DXFRAME* frame) {
    for (; frame; frame = frame->pFrameSibling) {
        for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            if (!c->pSkinInfo) continue;
            ID3DXMesh* blended = nullptr;
            ID3DXBuffer* combinations = nullptr;
            DWORD influences = 0, count = 0;
            // A palette may hold at most 12 matrices. After a success both results are owned here,
            // so they are released inside the branch.
            if (SUCCEEDED(c->pSkinInfo->ConvertToIndexedBlendedMesh(c->MeshData.pMesh, 0, 12, c->pAdjacency, nullptr,
                                                                    nullptr, nullptr, &influences, &count,
                                                                    &combinations, &blended))) {
                combinations->Release();
                blended->Release();
            }
        }
        ConvertSkins(frame->pFrameFirstChild);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FreeingAllocator allocator;
    D3DXFRAME* root = nullptr;
    ID3DXAnimationController* controller = nullptr;
    // A rejected input is a normal end, so it returns before root or controller is used.
    if (FAILED(platform::LoadMeshHierarchyFromMemory(reinterpret_cast<const char*>(data), size, D3DXMESH_MANAGED,
                                                     FuzzDevice(), &allocator, &root, &controller)))
        return 0;
    if (controller) {
        // The frames must still be alive here, since the controller writes the animated matrices
        // into them. The second step lands at 1000000.25 seconds.
        controller->AdvanceTime(0.25, nullptr);
        controller->AdvanceTime(1e6, nullptr);
        controller->Release();
    }
    ConvertSkins(root);
    D3DXFrameDestroy(root, &allocator);
    return 0;
}
