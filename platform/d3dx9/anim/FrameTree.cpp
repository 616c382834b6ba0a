// D3DXFrameFind and D3DXFrameDestroy: walks over a frame tree, along sibling chains without
// recursion so that long chains cannot exhaust the stack.
#include <d3dx9.h>

#include <cstring>

// The search is depth first: a frame is tested before its children, and they before its next
// sibling, so the first of several equal names in that order wins.
LPD3DXFRAME WINAPI D3DXFrameFind(const D3DXFRAME* frameRoot, LPCSTR name) {
    if (!name) return nullptr;
    for (const D3DXFRAME* frame = frameRoot; frame; frame = frame->pFrameSibling) {
        if (frame->Name && std::strcmp(frame->Name, name) == 0) return const_cast<D3DXFRAME*>(frame);
        if (D3DXFRAME* found = D3DXFrameFind(frame->pFrameFirstChild, name)) return found;
    }
    return nullptr;
}

HRESULT WINAPI D3DXFrameDestroy(LPD3DXFRAME frameRoot, LPD3DXALLOCATEHIERARCHY alloc) {
    if (!frameRoot || !alloc) return D3DERR_INVALIDCALL;
    for (D3DXFRAME* frame = frameRoot; frame;) {
        // The sibling link is read first because DestroyFrame ends the life of the frame that
        // holds it.
        D3DXFRAME* sibling = frame->pFrameSibling;
        // Recursion goes only one level down per call, so stack use follows the depth of the tree.
        if (frame->pFrameFirstChild) D3DXFrameDestroy(frame->pFrameFirstChild, alloc);
        for (D3DXMESHCONTAINER* container = frame->pMeshContainer; container;) {
            D3DXMESHCONTAINER* next = container->pNextMeshContainer;
            alloc->DestroyMeshContainer(container);
            container = next;
        }
        // The frame goes last, since its child and mesh container pointers are needed until here.
        alloc->DestroyFrame(frame);
        frame = sibling;
    }
    return D3D_OK;
}
