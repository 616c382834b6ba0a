#include "MeshFrame.h"

#include <cstring>
#include <new>

#include "SkinnedMeshContainer.h"

namespace {
char sharedEmptyName[1] = "";

// A frame's further containers hang off the first one through the loader's chain.
SkinnedMeshContainer* NextContainer(SkinnedMeshContainer* container) {
    return static_cast<SkinnedMeshContainer*>(container->pNextMeshContainer);
}
}  // namespace

char* MeshFrame::CopyName(const char* name) {
    if (!name) return sharedEmptyName;
    const size_t size = std::strlen(name) + 1;
    char* copy = new (std::nothrow) char[size];
    if (!copy) return sharedEmptyName;
    std::memcpy(copy, name, size);
    return copy;
}

void MeshFrame::FreeName(char* name) {
    if (name != sharedEmptyName) delete[] name;
}

MeshFrame::MeshFrame(const char* name) : D3DXFRAME{} {
    Name = CopyName(name);
    D3DXMatrixIdentity(&TransformationMatrix);
    D3DXMatrixIdentity(&combinedMatrix);
}

MeshFrame::~MeshFrame() {
    FreeName(Name);
    for (SkinnedMeshContainer* container = linkedContainer; container;) {
        SkinnedMeshContainer* next = NextContainer(container);
        delete container;
        container = next;
    }
    delete linkedSibling;
    delete linkedChild;
}

void MeshFrame::LinkFrames(MeshFrame* root) {
    linkedContainer = static_cast<SkinnedMeshContainer*>(pMeshContainer);
    linkedSibling = static_cast<MeshFrame*>(pFrameSibling);
    linkedChild = static_cast<MeshFrame*>(pFrameFirstChild);
    for (SkinnedMeshContainer* container = linkedContainer; container; container = NextContainer(container))
        container->LinkBones(root);
    if (linkedSibling) linkedSibling->LinkFrames(root);
    if (linkedChild) linkedChild->LinkFrames(root);
}

void MeshFrame::UpdateMatrices(const D3DXMATRIX* parent) {
    if (parent)
        D3DXMatrixMultiply(&combinedMatrix, &TransformationMatrix, parent);
    else
        combinedMatrix = TransformationMatrix;
    if (linkedSibling) linkedSibling->UpdateMatrices(parent);
    if (linkedChild) linkedChild->UpdateMatrices(&combinedMatrix);
}

void MeshFrame::Draw() {
    for (SkinnedMeshContainer* container = linkedContainer; container; container = NextContainer(container))
        container->Draw();
    if (linkedSibling) linkedSibling->Draw();
    if (linkedChild) linkedChild->Draw();
}

MeshFrame* MeshFrame::Find(const char* name) { return static_cast<MeshFrame*>(D3DXFrameFind(this, name)); }
