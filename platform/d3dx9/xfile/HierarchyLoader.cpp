/*
 * Turns an X file into a tree of frames with meshes, skins and, when asked for, an animation
 * controller. The file is read into memory and parsed into an XFileData, which HierarchyBuilder
 * then walks. Frames and mesh containers come from the program's allocator, while meshes and skin
 * info are made here and handed to it. The tree has to be finished before the controller, whose
 * animations find their frames in it by name. A failure during building gives the tree made so far
 * back through D3DXFrameDestroy.
 */
#include "d3dx9/xfile/HierarchyLoader.h"

#include "d3dx9/anim/AnimationController.h"
#include "d3dx9/anim/KeyframedAnimationSet.h"
#include "d3dx9/anim/MatrixDecomposition.h"
#include "d3dx9/xfile/MeshGeometry.h"
#include "d3dx9/xfile/XFileParser.h"
#include "win32/FilePath.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// The pointer belongs to the parsed data's string, so it is good only while that data lives.
const char* NameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

using FrameIndex = std::unordered_map<std::string_view, D3DXFRAME*>;

// Every named frame from `first` on by its name; where names repeat, the one D3DXFrameFind
// finds (a frame, then the frames below it, then its sibling).
void IndexFrames(D3DXFRAME* first, FrameIndex* index) {
    for (D3DXFRAME* frame = first; frame; frame = frame->pFrameSibling) {
        // emplace leaves an existing entry alone, so the first frame met with a name keeps it. The
        // key is a view of the frame's own name, so the index must not outlive the tree.
        if (frame->Name) index->emplace(frame->Name, frame);
        // Children are visited before the loop moves to the sibling, which gives the search order
        // described above. Recursion goes as deep as the tree, however many siblings there are.
        IndexFrames(frame->pFrameFirstChild, index);
    }
}

// Makes the frames and mesh containers through the program's allocator, linking each into
// the tree as soon as it exists so that a failure can hand back everything made so far.
class HierarchyBuilder {
public:
    // The parsed data is held by reference and must outlive the builder.
    HierarchyBuilder(const XFileData& data, DWORD options, IDirect3DDevice9* device, ID3DXAllocateHierarchy* alloc)
        : data_(data), options_(options), device_(device), alloc_(alloc) {}

    // Makes the tree and then the controller, and sets *root only when both have succeeded. It is
    // meant to run once per builder, since root_ is neither reset nor given up afterwards.
    HRESULT Build(D3DXFRAME** root, ID3DXAnimationController** controller) {
        HRESULT hr;
        try {
            hr = MakeTopLevel();
            // A file without animation sets is no failure: the controller pointer is simply left
            // as the caller set it.
            if (SUCCEEDED(hr) && controller && !data_.animationSets.empty()) hr = MakeController(controller);
        } catch (const std::bad_alloc&) {
            // The exception is turned into a code here, inside the builder, so that the cleanup
            // below still runs with root_ at hand.
            hr = E_OUTOFMEMORY;
        }
        if (FAILED(hr)) {
            if (root_) D3DXFrameDestroy(root_, alloc_);
            return hr;
        }
        *root = root_;
        return D3D_OK;
    }

private:
    // A file's one top-level object is the root; several are the children of an unnamed root
    // with the identity matrix, in file order.
    HRESULT MakeTopLevel() {
        // slot is the link that the next frame goes into. With three top-level objects it is first
        // root_, then the new root's first child, then the sibling link of each frame just made.
        D3DXFRAME** slot = &root_;
        if (data_.roots.size() > 1) {
            HRESULT hr = NewFrame(nullptr, &root_);
            if (FAILED(hr)) return hr;
            slot = &root_->pFrameFirstChild;
        }
        for (const XNode& node : data_.roots) {
            HRESULT hr;
            if (node.kind == XNodeKind::Frame) {
                hr = MakeFrame(data_.frames[node.index], slot);
            } else {
                // A mesh outside any frame gets a frame of its own.
                hr = NewFrame(nullptr, slot);
                if (SUCCEEDED(hr)) hr = MakeContainer(data_.meshes[node.index], &(*slot)->pMeshContainer);
            }
            if (FAILED(hr)) return hr;
            slot = &(*slot)->pFrameSibling;
        }
        return D3D_OK;
    }

    // Gets one frame from the allocator and links it into slot, with empty links and the identity
    // matrix.
    HRESULT NewFrame(const char* name, D3DXFRAME** slot) {
        D3DXFRAME* frame = nullptr;
        HRESULT hr = alloc_->CreateFrame(name, &frame);
        if (FAILED(hr)) return hr;
        // An allocator that reports success but hands back no frame is treated as out of memory.
        if (!frame) return E_OUTOFMEMORY;
        // The links are cleared before the frame joins the tree, because D3DXFrameDestroy and
        // IndexFrames follow them and the allocator need not have set them.
        frame->pMeshContainer = nullptr;
        frame->pFrameSibling = nullptr;
        frame->pFrameFirstChild = nullptr;
        D3DXMatrixIdentity(&frame->TransformationMatrix);
        *slot = frame;
        return D3D_OK;
    }

    // Makes a frame and, by recursion, everything under it. The frame is in the tree before its
    // children are made, so a child's failure needs no cleanup here.
    HRESULT MakeFrame(const XFrameData& source, D3DXFRAME** slot) {
        HRESULT hr = NewFrame(NameOrNull(source.name), slot);
        if (FAILED(hr)) return hr;
        D3DXFRAME* frame = *slot;
        frame->TransformationMatrix = source.transform;
        // Frames and meshes may be mixed among the children, so each kind has its own link to
        // fill. Children A (frame), M (mesh), B (frame) give A with sibling B, and M alone in the
        // container list.
        D3DXFRAME** childSlot = &frame->pFrameFirstChild;
        D3DXMESHCONTAINER** containerSlot = &frame->pMeshContainer;
        for (const XNode& child : source.children) {
            if (child.kind == XNodeKind::Frame) {
                if (FAILED(hr = MakeFrame(data_.frames[child.index], childSlot))) return hr;
                childSlot = &(*childSlot)->pFrameSibling;
            } else {
                if (FAILED(hr = MakeContainer(data_.meshes[child.index], containerSlot))) return hr;
                containerSlot = &(*containerSlot)->pNextMeshContainer;
            }
        }
        return D3D_OK;
    }

    // Builds the mesh, its materials and any skin, and has the allocator wrap them in a container.
    // The container is linked only when complete, so until then this method releases what it made.
    HRESULT MakeContainer(const XMeshData& source, D3DXMESHCONTAINER** slot) {
        MeshGeometry geometry;
        HRESULT hr = BuildMeshGeometry(source, &geometry);
        if (FAILED(hr)) return hr;
        std::vector<D3DXMATERIAL> materials;
        // The const_cast is there because D3DXMATERIAL holds a plain char pointer. The names still
        // belong to the parsed data, so an allocator that wants to keep them must copy them.
        for (const XMaterialData& m : source.materials)
            materials.push_back({m.material, m.hasTexture ? const_cast<char*>(m.textureFilename.c_str()) : nullptr});
        // A mesh that names no material gets one white one, so the allocator is given at least one
        // entry.
        if (materials.empty()) {
            D3DXMATERIAL plain{};
            plain.MatD3D.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
            materials.push_back(plain);
        }
        ID3DXMesh* mesh = nullptr;
        if (FAILED(hr = MakeMesh(source, geometry, &mesh))) return hr;
        ID3DXSkinInfo* skin = nullptr;
        // A failed MakeSkin has already released its skin info, which leaves only the mesh to
        // release.
        if (!source.skinWeights.empty() && FAILED(hr = MakeSkin(source, geometry, &skin))) {
            mesh->Release();
            return hr;
        }
        D3DXMESHDATA meshData{};
        meshData.Type = D3DXMESHTYPE_MESH;
        meshData.pMesh = mesh;
        D3DXMESHCONTAINER* container = nullptr;
        hr = alloc_->CreateMeshContainer(NameOrNull(source.name), &meshData, materials.data(), nullptr,
                                         static_cast<DWORD>(materials.size()), geometry.adjacency.data(), skin,
                                         &container);
        // These drop this method's own references, whether or not the call succeeded. An allocator
        // that keeps the mesh or the skin info must have added references of its own.
        mesh->Release();
        if (skin) skin->Release();
        if (FAILED(hr)) return hr;
        if (!container) return E_OUTOFMEMORY;
        container->pNextMeshContainer = nullptr;
        *slot = container;
        return D3D_OK;
    }

    // Creates the mesh and fills its vertices, indices and attributes in turn. hr carries the
    // first failure through, so later buffers are skipped and the mesh is released once, at the
    // end.
    HRESULT MakeMesh(const XMeshData& source, const MeshGeometry& geometry, ID3DXMesh** mesh) {
        DWORD vertexCount = static_cast<DWORD>(geometry.vertexPositions.size());
        // With 65,535 vertices the largest index is 65,534 and 16 bits are enough; from 65,536
        // vertices on the mesh is given 32-bit indices.
        DWORD options = options_ | (vertexCount > 0xFFFF ? D3DXMESH_32BIT : 0);
        HRESULT hr = D3DXCreateMeshFVF(static_cast<DWORD>(geometry.attributes.size()), vertexCount, options,
                                       geometry.fvf, device_, mesh);
        if (FAILED(hr)) return hr;
        void* data = nullptr;
        if (SUCCEEDED(hr = (*mesh)->LockVertexBuffer(0, &data))) {
            WriteMeshVertices(source, geometry, data);
            (*mesh)->UnlockVertexBuffer();
        }
        if (SUCCEEDED(hr) && SUCCEEDED(hr = (*mesh)->LockIndexBuffer(0, &data))) {
            for (size_t i = 0; i < geometry.indices.size(); ++i) {
                // The test is on options and not on the vertex count, because the caller may have
                // asked for 32-bit indices itself. Writing the wrong width would garble or overrun
                // the buffer.
                if (options & D3DXMESH_32BIT)
                    static_cast<DWORD*>(data)[i] = geometry.indices[i];
                else
                    static_cast<WORD*>(data)[i] = static_cast<WORD>(geometry.indices[i]);
            }
            (*mesh)->UnlockIndexBuffer();
        }
        DWORD* attributes = nullptr;
        if (SUCCEEDED(hr) && SUCCEEDED(hr = (*mesh)->LockAttributeBuffer(0, &attributes))) {
            std::copy(geometry.attributes.begin(), geometry.attributes.end(), attributes);
            (*mesh)->UnlockAttributeBuffer();
            // The table comes ready-made with the geometry and has to describe the same face order
            // as the attributes just copied.
            hr = (*mesh)->SetAttributeTable(geometry.attributeTable.data(),
                                            static_cast<DWORD>(geometry.attributeTable.size()));
        }
        if (FAILED(hr)) {
            (*mesh)->Release();
            *mesh = nullptr;
        }
        return hr;
    }

    // Makes the skin info, with bones numbered in the order of the mesh's skin weights. On failure
    // *skin is null again and nothing is left to release.
    HRESULT MakeSkin(const XMeshData& source, const MeshGeometry& geometry, ID3DXSkinInfo** skin) {
        HRESULT hr = D3DXCreateSkinInfoFVF(static_cast<DWORD>(geometry.vertexPositions.size()), geometry.fvf,
                                           static_cast<DWORD>(source.skinWeights.size()), skin);
        if (FAILED(hr)) return hr;
        std::vector<DWORD> vertices;
        std::vector<float> weights;
        // Caught here and not left to Build, because the skin info is held by a plain pointer and
        // an exception passing through would leak it.
        try {
            for (DWORD b = 0; b < source.skinWeights.size() && SUCCEEDED(hr); ++b) {
                const XSkinWeightsData& bone = source.skinWeights[b];
                vertices.clear();
                weights.clear();
                // A position's weight goes to every vertex that the position was split into.
                for (size_t i = 0; i < bone.vertices.size(); ++i) {
                    // firstVertex and nextVertex form a linked list for each position. If position
                    // 5 became vertices 5 and 20, the walk visits both and ends at kNoVertex, and
                    // a weight of 0.5 is recorded for each.
                    for (uint32_t v = geometry.firstVertex[bone.vertices[i]]; v != kNoVertex;
                         v = geometry.nextVertex[v]) {
                        vertices.push_back(v);
                        weights.push_back(bone.weights[i]);
                    }
                }
                hr = (*skin)->SetBoneName(b, bone.boneName.c_str());
                if (SUCCEEDED(hr)) hr = (*skin)->SetBoneOffsetMatrix(b, &bone.offset);
                if (SUCCEEDED(hr))
                    hr = (*skin)->SetBoneInfluence(b, static_cast<DWORD>(vertices.size()), vertices.data(),
                                                   weights.data());
            }
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
        if (FAILED(hr)) {
            (*skin)->Release();
            *skin = nullptr;
        }
        return hr;
    }

    // Makes one animation set per set in the file, with a list of target frames beside it, and
    // builds the controller from both. It reads the finished tree and does not change it.
    HRESULT MakeController(ID3DXAnimationController** controller) {
        // Each set here carries a reference that this method owns and drops at the end, on success
        // as on failure.
        std::vector<KeyframedAnimationSet*> sets;
        HRESULT hr = D3D_OK;
        try {
            // Looked up by name once per animation: one walk over the tree, however many.
            FrameIndex frameIndex;
            IndexFrames(root_, &frameIndex);
            std::vector<std::vector<D3DXFRAME*>> outputs;
            for (const XAnimationSetData& setData : data_.animationSets) {
                std::vector<KeyframedAnimation> animations;
                std::vector<D3DXFRAME*> frames;
                for (const XAnimationData& a : setData.animations) {
                    KeyframedAnimation animation{a.frameName, a.scaleKeys, a.rotationKeys, a.translationKeys};
                    // An animation without a frame name, or with one the tree lacks, gets a null
                    // frame.
                    auto found = a.frameName.empty() ? frameIndex.end() : frameIndex.find(a.frameName);
                    D3DXFRAME* frame = found == frameIndex.end() ? nullptr : found->second;
                    // Kinds of key the animation lacks keep the frame's own pose.
                    if (frame)
                        DecomposeMatrix(frame->TransformationMatrix, &animation.restScale, &animation.restRotation,
                                        &animation.restTranslation);
                    animations.push_back(std::move(animation));
                    // Null frames are added too, so that frames[i] always belongs to
                    // animations[i].
                    frames.push_back(frame);
                }
                outputs.push_back(std::move(frames));
                // Room is made before the set exists, so that push_back cannot throw and leave the
                // new set without an owner.
                sets.reserve(sets.size() + 1);
                KeyframedAnimationSet* set =
                    new (std::nothrow) KeyframedAnimationSet(setData.name, data_.ticksPerSecond, std::move(animations));
                if (!set) {
                    hr = E_OUTOFMEMORY;
                    break;
                }
                sets.push_back(set);
            }
            AnimationController* made = nullptr;
            if (SUCCEEDED(hr)) hr = AnimationController::Create(sets, std::move(outputs), &made);
            if (SUCCEEDED(hr)) *controller = made;
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
        // This sits after the catch so that sets made before an exception are released as well.
        for (KeyframedAnimationSet* set : sets) set->Release();
        return hr;
    }

    const XFileData& data_;
    DWORD options_;
    IDirect3DDevice9* device_;
    ID3DXAllocateHierarchy* alloc_;
    D3DXFRAME* root_ = nullptr;
};

}  // namespace

// Parses the data and builds the tree from it. The outputs are cleared before any work, so a
// caller finds null in them after a failed parse or build.
HRESULT LoadMeshHierarchyFromMemory(const char* data, size_t size, DWORD options, IDirect3DDevice9* device,
                                    ID3DXAllocateHierarchy* alloc, D3DXFRAME** root,
                                    ID3DXAnimationController** controller) {
    if (!data || !device || !alloc || !root) return D3DERR_INVALIDCALL;
    *root = nullptr;
    if (controller) *controller = nullptr;
    try {
        XFileData file;
        HRESULT hr = ParseXFile(data, size, &file);
        if (FAILED(hr)) return hr;
        // The builder and the names it passes on refer to file, which lives until Build has
        // returned.
        return HierarchyBuilder(file, options, device, alloc).Build(root, controller);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace platform

HRESULT WINAPI D3DXLoadMeshHierarchyFromXA(LPCSTR filename, DWORD meshOptions, LPDIRECT3DDEVICE9 device,
                                           LPD3DXALLOCATEHIERARCHY alloc, LPD3DXLOADUSERDATA,
                                           LPD3DXFRAME* frameHierarchy, LPD3DXANIMATIONCONTROLLER* animController) {
    if (!filename || !device || !alloc || !frameHierarchy) return D3DERR_INVALIDCALL;
    *frameHierarchy = nullptr;
    if (animController) *animController = nullptr;
    // The path is a Windows one, so ResolvePath translates it before fopen.
    std::FILE* file = std::fopen(platform::ResolvePath(filename).c_str(), "rb");
    if (!file) return D3DXFERR_FILENOTFOUND;
    std::vector<char> contents;
    char chunk[65536];
    size_t got;
    try {
        // Reading goes on in chunks until fread returns 0, so the length need not be known
        // beforehand.
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
            contents.insert(contents.end(), chunk, chunk + got);
    } catch (const std::bad_alloc&) {
        // The handle has no owner that would close it, so a vector that cannot grow must not skip
        // this.
        std::fclose(file);
        return E_OUTOFMEMORY;
    }
    // fread returns 0 at the end and on an error alike; only ferror tells them apart, and it has
    // to be asked before the file is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return D3DXFERR_BADFILE;
    return platform::LoadMeshHierarchyFromMemory(contents.data(), contents.size(), meshOptions, device, alloc,
                                                 frameHierarchy, animController);
}
