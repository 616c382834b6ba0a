// A frame of a loaded .x hierarchy: the loader's D3DXFRAME plus the program's own tree links.
#pragma once

#include <d3dx9.h>

class SkinnedMeshContainer;

class MeshFrame : public D3DXFRAME {
public:
    explicit MeshFrame(const char* name);
    // Deletes the name copy, the linked containers, the linked sibling and the linked child.
    ~MeshFrame();
    MeshFrame(const MeshFrame&) = delete;
    MeshFrame& operator=(const MeshFrame&) = delete;

    // Copies the loader's links into the linked members and links every container's bones.
    void LinkFrames(MeshFrame* root);
    // combinedMatrix = TransformationMatrix x parent (or the local matrix alone for a null parent).
    void UpdateMatrices(const D3DXMATRIX* parent);
    // Draws every linked container, in tree order.
    void Draw();
    // The frame below this one (base links) bearing the name, or null.
    MeshFrame* Find(const char* name);

    // A heap copy of the name, or the shared empty name for none (or without memory).
    static char* CopyName(const char* name);
    // Frees a name made by CopyName; never the shared empty name.
    static void FreeName(char* name);

    SkinnedMeshContainer* linkedContainer = nullptr;
    MeshFrame* linkedSibling = nullptr;
    MeshFrame* linkedChild = nullptr;
    D3DXMATRIX combinedMatrix;
};
