// An ID3DXAllocateHierarchy for the tests: keeps its own copies of what the loader hands
// over, notes every call, and counts the frames and containers that are still alive.
#pragma once

#include <d3dx9.h>

#include <string>
#include <vector>

struct RecordedContainer : D3DXMESHCONTAINER {
    std::vector<D3DXMATERIAL> materials;
    std::vector<std::string> textureNames;  // "" for none
    std::vector<DWORD> adjacency;
};

class RecordingAllocator : public ID3DXAllocateHierarchy {
public:
    HRESULT CreateFrame(LPCSTR name, LPD3DXFRAME* newFrame) override;
    HRESULT CreateMeshContainer(LPCSTR name, const D3DXMESHDATA* meshData, const D3DXMATERIAL* materials,
                                const D3DXEFFECTINSTANCE* effectInstances, DWORD numMaterials, const DWORD* adjacency,
                                LPD3DXSKININFO skinInfo, LPD3DXMESHCONTAINER* newMeshContainer) override;
    HRESULT DestroyFrame(LPD3DXFRAME frameToFree) override;
    HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER meshContainerToFree) override;

    // "frame Root", "container Cube", "destroy frame Root", ...; "-" for no name.
    std::vector<std::string> calls;
    int liveFrames = 0;
    int liveContainers = 0;
    // The call number (counting both kinds of creation from 0) that gives back no object.
    int failAt = -1;
    int created = 0;
};
