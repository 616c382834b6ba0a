/*
 * Builds and frees the frames and mesh containers that a hierarchy loader asks for, logging each
 * request before acting on it. Both kinds of creation advance one shared counter, so a test can
 * choose any single creation to yield nothing. The destroy methods give back what creation took:
 * the copied name, the references on mesh and skin, and one from the live count.
 */
#include "RecordingAllocator.h"

#include <cstring>

namespace {

char* CopyName(LPCSTR name) {
    // A missing name stays null, distinct from an empty one. Other names are copied with new[],
    // which the destroy methods match with delete[].
    if (!name) return nullptr;
    char* copy = new char[std::strlen(name) + 1];
    std::strcpy(copy, name);
    return copy;
}

std::string Shown(LPCSTR name) { return name ? name : "-"; }

}  // namespace

HRESULT RecordingAllocator::CreateFrame(LPCSTR name, LPD3DXFRAME* newFrame) {
    calls.push_back("frame " + Shown(name));
    *newFrame = nullptr;
    // The failing call reports S_OK but leaves the output null and the live count untouched. With
    // failAt = 1 the second creation fails, whichever kind it is; -1 matches no call.
    if (created++ == failAt) return S_OK;
    D3DXFRAME* frame = new D3DXFRAME{};
    frame->Name = CopyName(name);
    D3DXMatrixIdentity(&frame->TransformationMatrix);
    ++liveFrames;
    *newFrame = frame;
    return S_OK;
}

HRESULT RecordingAllocator::CreateMeshContainer(LPCSTR name, const D3DXMESHDATA* meshData,
                                                const D3DXMATERIAL* materials, const D3DXEFFECTINSTANCE*,
                                                DWORD numMaterials, const DWORD* adjacency, LPD3DXSKININFO skinInfo,
                                                LPD3DXMESHCONTAINER* newMeshContainer) {
    calls.push_back("container " + Shown(name));
    *newMeshContainer = nullptr;
    if (created++ == failAt) return S_OK;
    RecordedContainer* container = new RecordedContainer{};
    container->Name = CopyName(name);
    container->MeshData = *meshData;
    // Copying MeshData copies just the pointer, so the container takes its own reference, released
    // in DestroyMeshContainer.
    meshData->pMesh->AddRef();
    for (DWORD i = 0; i < numMaterials; ++i) {
        container->materials.push_back(materials[i]);
        container->textureNames.push_back(materials[i].pTextureFilename ? materials[i].pTextureFilename : "");
        // The name now lives in textureNames, so the copied material drops its pointer to the
        // caller's string.
        container->materials.back().pTextureFilename = nullptr;
    }
    container->NumMaterials = numMaterials;
    // Three neighbours per face; the caller must supply that many entries.
    container->adjacency.assign(adjacency, adjacency + meshData->pMesh->GetNumFaces() * 3);
    container->pSkinInfo = skinInfo;
    if (skinInfo) skinInfo->AddRef();
    ++liveContainers;
    *newMeshContainer = container;
    return S_OK;
}

HRESULT RecordingAllocator::DestroyFrame(LPD3DXFRAME frame) {
    // Logged first, because the name is freed on the next line.
    calls.push_back("destroy frame " + Shown(frame->Name));
    delete[] frame->Name;
    delete frame;
    --liveFrames;
    return S_OK;
}

HRESULT RecordingAllocator::DestroyMeshContainer(LPD3DXMESHCONTAINER base) {
    // Valid just for containers made by CreateMeshContainer above. Deleting through the derived
    // type is what frees the vectors.
    RecordedContainer* container = static_cast<RecordedContainer*>(base);
    calls.push_back("destroy container " + Shown(container->Name));
    container->MeshData.pMesh->Release();
    if (container->pSkinInfo) container->pSkinInfo->Release();
    delete[] container->Name;
    delete container;
    --liveContainers;
    return S_OK;
}
