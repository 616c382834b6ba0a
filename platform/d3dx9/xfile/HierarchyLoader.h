// D3DXLoadMeshHierarchyFromXA on a file already in memory.
#pragma once

#include <d3dx9.h>

#include <cstddef>

namespace platform {

HRESULT LoadMeshHierarchyFromMemory(const char* data, size_t size, DWORD options, IDirect3DDevice9* device,
                                    ID3DXAllocateHierarchy* alloc, D3DXFRAME** root,
                                    ID3DXAnimationController** controller);

}  // namespace platform
