/*
 * Turns a mesh and its skin into an indexed-blended mesh whose faces are grouped so that each
 * group needs no more bones than the palette holds. The entry point checks the request, locks the
 * source buffers and lets the conversion work on the raw data. That sorts faces by material, packs
 * them into combinations, repeats vertices per combination, and then writes the new mesh with
 * weights and palette slots. Bone numbers stored in vertices are positions in their combination's
 * bone list, so that list and the vertices must stay in step.
 */
#include "d3dx9/mesh/IndexedBlendConversion.h"

#include "d3dx9/mesh/Buffer.h"
#include "d3dx9/mesh/Mesh.h"
#include "d3dx9/mesh/MeshAdjacency.h"
#include "d3dx9/mesh/SkinInfo.h"
#include "d3dx9/mesh/VertexCopy.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace platform {

namespace {

// Matches the four byte-sized indices that one UBYTE4 element holds.
constexpr DWORD kMaxInfluences = 4;
// Marks an empty palette entry, a missing neighbour and a vertex not yet seen by any combination.
constexpr DWORD kNone = 0xFFFFFFFFu;

// A vertex's strongest influences, strongest first, weights adding up to 1.
struct Blend {
    DWORD count = 0;
    DWORD bones[kMaxInfluences];
    float weights[kMaxInfluences];
};

// A run of consecutive faces in the new order that share a material and one bone palette. A bone's
// position in the list is the slot number its vertices store, so bones may be appended but not
// reordered.
struct Combination {
    DWORD attribute;
    DWORD faceStart;
    DWORD faceCount = 0;
    DWORD vertexStart = 0;
    DWORD vertexCount = 0;
    std::vector<DWORD> bones;
};

// The influence list is grouped by vertex: vertex v owns the entries from starts[v] up to starts[v
// + 1].
std::vector<Blend> StrongestInfluences(const SkinInfo& skin) {
    std::vector<size_t> starts;
    std::vector<BoneInfluence> list;
    skin.VertexInfluences(&starts, &list);
    std::vector<Blend> blends(skin.NumVertices());
    for (size_t v = 0; v < blends.size(); ++v) {
        auto first = list.begin() + starts[v];
        auto last = list.begin() + starts[v + 1];
        // The negated test drops NaN weights as well as zero and negative ones, which would upset
        // the sort and the sum.
        last = std::remove_if(first, last, [](const BoneInfluence& i) { return !(i.weight > 0.0f); });
        std::stable_sort(first, last,
                         [](const BoneInfluence& a, const BoneInfluence& b) { return a.weight > b.weight; });
        Blend& blend = blends[v];
        blend.count = static_cast<DWORD>(std::min<size_t>(last - first, kMaxInfluences));
        // Cutting to four influences loses weight, so the rest is rescaled. For 0.5, 0.3, 0.1,
        // 0.06 and 0.04 the last is dropped, the sum is 0.96 and the first becomes about 0.521.
        // With no influences neither loop runs, so nothing is divided by zero.
        float sum = 0.0f;
        for (DWORD k = 0; k < blend.count; ++k) sum += first[k].weight;
        for (DWORD k = 0; k < blend.count; ++k) {
            blend.bones[k] = first[k].bone;
            blend.weights[k] = first[k].weight / sum;
        }
    }
    return blends;
}

DWORD ReadIndex(const void* indices, bool wide, size_t i) {
    return wide ? static_cast<const DWORD*>(indices)[i] : static_cast<const WORD*>(indices)[i];
}

// Gives the list's size when the bone is absent; callers pass bones that were added while the
// combination was built.
DWORD SlotOf(const std::vector<DWORD>& bones, DWORD bone) {
    return static_cast<DWORD>(std::find(bones.begin(), bones.end(), bone) - bones.begin());
}

// Takes the locked index and attribute data of the source mesh and does the conversion.
HRESULT Convert(const SkinInfo& skin, const IndexedBlendRequest& request, const void* indices, const DWORD* attributes,
                const unsigned char* sourceVertices) {
    ID3DXMesh* mesh = request.mesh;
    const DWORD faceCount = mesh->GetNumFaces();
    const DWORD vertexCount = mesh->GetNumVertices();
    const bool wideIn = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
    const DWORD palette = request.paletteSize;
    std::vector<Blend> blends = StrongestInfluences(skin);

    // Checked up front because these indices are used below to address the blends and the
    // per-vertex tables.
    for (size_t i = 0; i < size_t(faceCount) * 3; ++i)
        if (ReadIndex(indices, wideIn, i) >= vertexCount) return D3DERR_INVALIDCALL;

    // Faces in material order, then into combinations.
    std::vector<DWORD> order(faceCount);
    std::iota(order.begin(), order.end(), 0u);
    // Stable, so faces of one material keep their source order.
    std::stable_sort(order.begin(), order.end(), [&](DWORD a, DWORD b) { return attributes[a] < attributes[b]; });
    std::vector<Combination> combinations;
    std::vector<DWORD> faceBones;
    for (DWORD n = 0; n < faceCount; ++n) {
        DWORD face = order[n];
        faceBones.clear();
        for (int c = 0; c < 3; ++c) {
            const Blend& blend = blends[ReadIndex(indices, wideIn, size_t(face) * 3 + c)];
            faceBones.insert(faceBones.end(), blend.bones, blend.bones + blend.count);
        }
        std::sort(faceBones.begin(), faceBones.end());
        faceBones.erase(std::unique(faceBones.begin(), faceBones.end()), faceBones.end());
        // A face cannot be split, so one that needs more bones than the palette fails the whole
        // conversion. Three corners with four influences need at most 12 bones, so a palette of 12
        // or more does not run into this.
        if (faceBones.size() > palette) return D3DERR_INVALIDCALL;
        // Only the latest combination is tried, which keeps each one a contiguous run of faces.
        // With a palette of 4 and bones 0, 1, 2 held, a face using 2 and 3 fits; a following face
        // using 0 and 5 would make five, so it opens a new combination.
        bool fits = !combinations.empty() && combinations.back().attribute == attributes[face];
        if (fits) {
            const std::vector<DWORD>& held = combinations.back().bones;
            size_t added = 0;
            for (DWORD bone : faceBones) added += std::find(held.begin(), held.end(), bone) == held.end();
            fits = held.size() + added <= palette;
        }
        if (!fits) {
            combinations.emplace_back();
            combinations.back().attribute = attributes[face];
            combinations.back().faceStart = n;
        }
        Combination& current = combinations.back();
        for (DWORD bone : faceBones)
            if (std::find(current.bones.begin(), current.bones.end(), bone) == current.bones.end())
                current.bones.push_back(bone);
        ++current.faceCount;
    }

    // Vertices, repeated per combination.
    std::vector<DWORD> newIndices(size_t(faceCount) * 3);
    std::vector<DWORD> sourceOf;  // new vertex -> old vertex
    // The stamp records which combination last used a source vertex, so the mapping needs no
    // clearing between combinations. A vertex used by combinations 0 and 1 gets two new copies,
    // because its bones can have different slots in each.
    std::vector<DWORD> stamp(vertexCount, kNone), mapped(vertexCount, 0);
    std::vector<DWORD> combinationOf;  // new vertex -> combination
    for (DWORD c = 0; c < combinations.size(); ++c) {
        Combination& combination = combinations[c];
        combination.vertexStart = static_cast<DWORD>(sourceOf.size());
        for (DWORD n = combination.faceStart; n < combination.faceStart + combination.faceCount; ++n) {
            for (int k = 0; k < 3; ++k) {
                DWORD v = ReadIndex(indices, wideIn, size_t(order[n]) * 3 + k);
                if (stamp[v] != c) {
                    stamp[v] = c;
                    mapped[v] = static_cast<DWORD>(sourceOf.size());
                    sourceOf.push_back(v);
                    combinationOf.push_back(c);
                }
                // Stored at the new face position n, not the source position, so the indices
                // follow the sorted order.
                newIndices[size_t(n) * 3 + k] = mapped[v];
            }
        }
        combination.vertexCount = static_cast<DWORD>(sourceOf.size()) - combination.vertexStart;
    }

    // The vertex format has one size for all vertices, so the largest influence count decides it.
    DWORD influences = 1;
    for (const Blend& blend : blends) influences = std::max(influences, blend.count);
    const DWORD sourceFvf = mesh->GetFVF();
    // The old position and blend bits are removed before the new ones are added. The XYZB formats
    // are 2 apart, so 3 influences give XYZB3: two stored weights plus the packed indices, with
    // the last weight implied as 1 minus the others.
    const DWORD fvf = (sourceFvf & ~(D3DFVF_POSITION_MASK | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) |
                      (D3DFVF_XYZB1 + 2 * (influences - 1)) | D3DFVF_LASTBETA_UBYTE4;
    DWORD options = request.options & ~D3DXMESH_32BIT;
    // Repeating vertices can outgrow 16-bit indices even when the source used them, so the width
    // is decided from the new count, whatever the caller's options say.
    const bool wideOut = wideIn || sourceOf.size() > 0xFFFF;
    if (wideOut) options |= D3DXMESH_32BIT;

    IDirect3DDevice9* device = nullptr;
    HRESULT hr = mesh->GetDevice(&device);
    if (FAILED(hr)) return hr;
    Mesh* converted = nullptr;
    hr = Mesh::Create(faceCount, static_cast<DWORD>(sourceOf.size()), options, fvf, device, &converted);
    // Gives back the reference GetDevice added, before the result is checked, so that success and
    // failure both drop it.
    device->Release();
    if (FAILED(hr)) return hr;

    VertexLayout in, out;
    DecodeVertexLayout(sourceFvf, &in);
    DecodeVertexLayout(fvf, &out);
    void* data = nullptr;
    if (SUCCEEDED(hr = converted->LockVertexBuffer(0, &data))) {
        unsigned char* target = static_cast<unsigned char*>(data);
        // Unused index slots, and elements that nothing below fills, then read as zero.
        std::memset(target, 0, sourceOf.size() * out.size);
        for (size_t v = 0; v < sourceOf.size(); ++v) {
            unsigned char* vertex = target + v * out.size;
            CopyVertexElements(sourceVertices + size_t(sourceOf[v]) * in.size, in, vertex, out);
            const Blend& blend = blends[sourceOf[v]];
            const std::vector<DWORD>& bones = combinations[combinationOf[v]].bones;
            // The weights follow the three position floats, 12 bytes into the vertex.
            float* weights = reinterpret_cast<float*>(vertex + 12);
            unsigned char* slots = vertex + out.indices;
            for (DWORD k = 0; k < blend.count; ++k) {
                // The slot is written for every influence but the weight only where the format
                // stores one, since the last is implied.
                if (k < out.weights) weights[k] = blend.weights[k];
                slots[k] = static_cast<unsigned char>(SlotOf(bones, blend.bones[k]));
            }
            for (DWORD k = blend.count; k < out.weights; ++k) weights[k] = 0.0f;
        }
        converted->UnlockVertexBuffer();
    }
    if (SUCCEEDED(hr) && SUCCEEDED(hr = converted->LockIndexBuffer(0, &data))) {
        for (size_t i = 0; i < newIndices.size(); ++i) {
            if (wideOut)
                static_cast<DWORD*>(data)[i] = newIndices[i];
            else
                static_cast<WORD*>(data)[i] = static_cast<WORD>(newIndices[i]);
        }
        converted->UnlockIndexBuffer();
    }
    DWORD* newAttributes = nullptr;
    std::vector<D3DXATTRIBUTERANGE> table(combinations.size());
    if (SUCCEEDED(hr) && SUCCEEDED(hr = converted->LockAttributeBuffer(0, &newAttributes))) {
        // The new attribute of a face is its combination number, so drawing one subset draws one
        // palette. The original material survives only in the combination record.
        for (DWORD c = 0; c < combinations.size(); ++c) {
            const Combination& combination = combinations[c];
            std::fill(newAttributes + combination.faceStart,
                      newAttributes + combination.faceStart + combination.faceCount, c);
            table[c] = {c, combination.faceStart, combination.faceCount, combination.vertexStart,
                        combination.vertexCount};
        }
        converted->UnlockAttributeBuffer();
        hr = converted->SetAttributeTable(table.data(), static_cast<DWORD>(table.size()));
    }

    Buffer* combinationBuffer = nullptr;
    if (SUCCEEDED(hr) && request.boneCombinationTable) {
        size_t recordBytes = combinations.size() * sizeof(D3DXBONECOMBINATION);
        // One block holds the records followed by a full palette of DWORDs for each. Three
        // combinations with a palette of 4 need 48 bytes after the records.
        combinationBuffer = Buffer::Create(static_cast<DWORD>(recordBytes + combinations.size() * palette * 4));
        if (!combinationBuffer) hr = E_OUTOFMEMORY;
    }
    Buffer* remapBuffer = nullptr;
    if (SUCCEEDED(hr) && request.vertexRemap) {
        remapBuffer = Buffer::Create(static_cast<DWORD>(sourceOf.size() * 4));
        if (!remapBuffer) hr = E_OUTOFMEMORY;
    }
    // The remap buffer is the last thing allocated, so on any failure it is null and needs no
    // release.
    if (FAILED(hr)) {
        if (combinationBuffer) combinationBuffer->Release();
        converted->Release();
        return hr;
    }

    if (combinationBuffer) {
        unsigned char* base = static_cast<unsigned char*>(combinationBuffer->GetBufferPointer());
        D3DXBONECOMBINATION* records = reinterpret_cast<D3DXBONECOMBINATION*>(base);
        DWORD* boneIds = reinterpret_cast<DWORD*>(base + combinations.size() * sizeof(D3DXBONECOMBINATION));
        for (size_t c = 0; c < combinations.size(); ++c) {
            const Combination& combination = combinations[c];
            // The record points into the same buffer, so its bone ids are valid only as long as
            // the buffer lives. Entries past the combination's bones keep the empty mark.
            DWORD* ids = boneIds + c * palette;
            std::fill(ids, ids + palette, kNone);
            std::copy(combination.bones.begin(), combination.bones.end(), ids);
            records[c] = {combination.attribute,   combination.faceStart,   combination.faceCount,
                          combination.vertexStart, combination.vertexCount, ids};
        }
        *request.boneCombinationTable = combinationBuffer;
    }
    if (remapBuffer) {
        std::copy(sourceOf.begin(), sourceOf.end(), static_cast<DWORD*>(remapBuffer->GetBufferPointer()));
        *request.vertexRemap = remapBuffer;
    }
    // Entry n is the source face now at position n, the same direction as the vertex remap.
    if (request.faceRemap) std::copy(order.begin(), order.end(), request.faceRemap);
    if (request.adjacencyOut) {
        if (request.adjacencyIn) {
            // The given adjacency names faces by source number, so the order is inverted to
            // renumber the neighbours. Input and output must be separate arrays, since entries are
            // still read after others have been written.
            std::vector<DWORD> newFaceOf(faceCount);
            for (DWORD n = 0; n < faceCount; ++n) newFaceOf[order[n]] = n;
            for (DWORD n = 0; n < faceCount; ++n)
                for (int e = 0; e < 3; ++e) {
                    DWORD neighbour = request.adjacencyIn[size_t(order[n]) * 3 + e];
                    request.adjacencyOut[size_t(n) * 3 + e] = neighbour < faceCount ? newFaceOf[neighbour] : kNone;
                }
        } else {
            // Going back to source vertex numbers lets faces on either side of a combination
            // border still share an edge, although their new vertices differ.
            std::vector<uint32_t> points(newIndices.size());
            for (size_t i = 0; i < points.size(); ++i) points[i] = sourceOf[newIndices[i]];
            ComputeAdjacency(points.data(), faceCount, vertexCount, request.adjacencyOut);
        }
    }
    if (request.maxVertexInfluences) *request.maxVertexInfluences = influences;
    if (request.numBoneCombinations) *request.numBoneCombinations = static_cast<DWORD>(combinations.size());
    *request.newMesh = converted;
    return D3D_OK;
}

}  // namespace

// The skin must describe exactly as many vertices as the mesh has. The mesh, remap and combination
// outputs are cleared before the work starts and filled only at the end of a successful
// conversion, so after a later failure they are null.
HRESULT ConvertToIndexedBlended(const SkinInfo& skin, const IndexedBlendRequest& request) {
    if (!request.mesh || !request.newMesh || request.paletteSize == 0 ||
        request.mesh->GetNumVertices() != skin.NumVertices())
        return D3DERR_INVALIDCALL;
    *request.newMesh = nullptr;
    if (request.vertexRemap) *request.vertexRemap = nullptr;
    if (request.boneCombinationTable) *request.boneCombinationTable = nullptr;

    void* vertices = nullptr;
    void* indices = nullptr;
    DWORD* attributes = nullptr;
    HRESULT hr = request.mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices);
    if (FAILED(hr)) return hr;
    // Each lock is taken only if the one before succeeded and released in reverse order, so every
    // exit leaves the source mesh unlocked.
    if (SUCCEEDED(hr = request.mesh->LockIndexBuffer(D3DLOCK_READONLY, &indices))) {
        if (SUCCEEDED(hr = request.mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes))) {
            hr = Convert(skin, request, indices, attributes, static_cast<const unsigned char*>(vertices));
            request.mesh->UnlockAttributeBuffer();
        }
        request.mesh->UnlockIndexBuffer();
    }
    request.mesh->UnlockVertexBuffer();
    return hr;
}

}  // namespace platform
