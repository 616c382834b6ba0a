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

// Calls enter(frame, parent) on every frame from `first` on in tree order (a frame, then its
// sibling with everything beside and below it, then its child): the whole sibling chain, then
// the frames below each of its frames from the chain's last frame back to its first. A chain
// is walked in loops, turned around for the way back and restored on it, so only the nesting
// of children, which the reader caps, recurses. leave(frame) follows once everything below the
// frame is done; `parent` is the frame whose child chain starts at `first`, null at the top.
template <class Enter, class Leave>
void WalkTree(MeshFrame* first, MeshFrame* parent, const Enter& enter, const Leave& leave) {
    MeshFrame* back = nullptr;
    for (MeshFrame* frame = first; frame;) {
        enter(frame, parent);
        MeshFrame* next = frame->linkedSibling;
        frame->linkedSibling = back;
        back = frame;
        frame = next;
    }
    MeshFrame* restored = nullptr;
    while (back) {
        MeshFrame* frame = back;
        back = frame->linkedSibling;
        frame->linkedSibling = restored;
        restored = frame;
        if (frame->linkedChild) WalkTree(frame->linkedChild, frame, enter, leave);
        leave(frame);
    }
}

const auto kNothing = [](MeshFrame*) {};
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
    // Names and containers go in tree order; each frame beside or below this one is freed
    // once everything below it is, holding nothing by then.
    auto releaseOwned = [](MeshFrame* frame, MeshFrame*) {
        FreeName(frame->Name);
        frame->Name = sharedEmptyName;
        for (SkinnedMeshContainer* container = frame->linkedContainer; container;) {
            SkinnedMeshContainer* next = NextContainer(container);
            delete container;
            container = next;
        }
        frame->linkedContainer = nullptr;
    };
    auto freeFrame = [this](MeshFrame* frame) {
        if (frame == this) return;
        frame->linkedSibling = nullptr;
        frame->linkedChild = nullptr;
        delete frame;
    };
    WalkTree(this, nullptr, releaseOwned, freeFrame);
}

void MeshFrame::LinkFrames(MeshFrame* root) {
    auto link = [root](MeshFrame* frame, MeshFrame*) {
        frame->linkedContainer = static_cast<SkinnedMeshContainer*>(frame->pMeshContainer);
        frame->linkedSibling = static_cast<MeshFrame*>(frame->pFrameSibling);
        frame->linkedChild = static_cast<MeshFrame*>(frame->pFrameFirstChild);
        for (SkinnedMeshContainer* container = frame->linkedContainer; container; container = NextContainer(container))
            container->LinkBones(root);
    };
    WalkTree(this, nullptr, link, kNothing);
}

void MeshFrame::UpdateMatrices(const D3DXMATRIX* parent) {
    auto update = [parent](MeshFrame* frame, MeshFrame* above) {
        const D3DXMATRIX* parentMatrix = above ? &above->combinedMatrix : parent;
        if (parentMatrix)
            D3DXMatrixMultiply(&frame->combinedMatrix, &frame->TransformationMatrix, parentMatrix);
        else
            frame->combinedMatrix = frame->TransformationMatrix;
    };
    WalkTree(this, nullptr, update, kNothing);
}

void MeshFrame::Draw() {
    auto draw = [](MeshFrame* frame, MeshFrame*) {
        for (SkinnedMeshContainer* container = frame->linkedContainer; container; container = NextContainer(container))
            container->Draw();
    };
    WalkTree(this, nullptr, draw, kNothing);
}

MeshFrame* MeshFrame::Find(const char* name) { return static_cast<MeshFrame*>(D3DXFrameFind(this, name)); }
