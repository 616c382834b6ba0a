/*
 * Parses a .x file in memory into XFileData. ParseXFile checks the 16-byte header, inflates a
 * compressed body and runs a Parser over the text or binary token reader. The Parser descends
 * recursively: ParseBody walks the nested objects, ParseObject reads an object's head,
 * ParseContent picks a method by context and type, and that method reads its own members before
 * calling ParseBody for the rest. Errors live in the reader, so methods read on and test Ok before
 * they loop or use a value. Validate runs last, because its checks and key sorting need the whole
 * file.
 */
#include "d3dx9/xfile/XFileParser.h"

#include "d3dx9/anim/MatrixDecomposition.h"
#include "d3dx9/xfile/MsZipInflater.h"
#include "d3dx9/xfile/XBinaryTokenReader.h"
#include "d3dx9/xfile/XTextTokenReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

// Four fields of four characters: signature, version, format and float size.
constexpr size_t kHeaderSize = 16;
// Nested objects and followed references, together.
constexpr int kMaxDepth = 128;

// Compares without regard to ASCII case, independent of the locale.
bool NameIs(std::string_view name, std::string_view expected) {
    if (name.size() != expected.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char a = name[i], b = expected[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// Where a nested object lands: what the enclosing object is, and which one.
enum class Context { Top, Frame, Mesh, MaterialList, Material, AnimationSet, Animation, Leaf };

// Indices and not pointers, because the vectors grow while an object's body is being read. `index`
// selects the frame, mesh or animation set, and `sub` the material or animation inside it.
struct Target {
    uint32_t index = 0;
    uint32_t sub = 0;
};

// Clamps each channel to 0..1 and rounds to the nearest step: 0.5 gives 128, and 1.7 gives 255.
D3DCOLOR ColorFromFloats(const float rgba[4]) {
    auto channel = [](float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<DWORD>(v * 255.0f + 0.5f);
    };
    return D3DCOLOR_ARGB(channel(rgba[3]), channel(rgba[0]), channel(rgba[1]), channel(rgba[2]));
}

template <class T>
void SortByTime(std::vector<XKey<T>>* keys) {
    // Stable, so keys with equal times stay in file order.
    std::stable_sort(keys->begin(), keys->end(), [](const XKey<T>& a, const XKey<T>& b) { return a.time < b.time; });
}

class Parser {
public:
    // The budget for re-reading grows with the file: a body of 1000 bytes allows 16000 + 1048576
    // bytes.
    Parser(XTokenReader& reader, XFileData& data, size_t bodySize)
        : r_(reader), data_(data), expansionLimit_(16 * bodySize + (1u << 20)) {}

    HRESULT Run() {
        ParseBody(Context::Top, {}, 0);
        if (!r_.Ok()) return r_.Error();
        return Validate();
    }

private:
    // Nested objects and references up to the '}' that ends the enclosing object (the end
    // of the file at the top level).
    void ParseBody(Context context, Target target, int depth) {
        // An object's own numbers must be consumed before this is called, since a leftover one
        // ends up in the default case and fails the file. On success the closing brace has been
        // consumed.
        while (r_.Ok()) {
            switch (r_.Peek()) {
            case XToken::End:
                if (context != Context::Top) r_.Fail(D3DXFERR_PARSEERROR);
                return;
            case XToken::CloseBrace:
                if (context == Context::Top) r_.Fail(D3DXFERR_PARSEERROR);
                r_.Accept(XToken::CloseBrace);
                return;
            case XToken::Template:
                if (context != Context::Top) r_.Fail(D3DXFERR_PARSEERROR);
                SkipTemplate();
                break;
            case XToken::OpenBrace: ParseReference(context, target, depth + 1); break;
            case XToken::Name: ParseObject(context, target, depth + 1); break;
            default: r_.Fail(D3DXFERR_PARSEERROR); return;
            }
        }
    }

    void SkipTemplate() {
        r_.Accept(XToken::Template);
        r_.ReadName();
        if (!r_.Accept(XToken::OpenBrace)) {
            r_.Fail(D3DXFERR_PARSEERROR);
            return;
        }
        // SkipBlock expects the opening brace to be consumed, as it is here.
        r_.SkipBlock();
    }

    void ParseObject(Context context, Target target, int depth) {
        if (depth > kMaxDepth) {
            r_.Fail(D3DXFERR_PARSEERROR);
            return;
        }
        // Taken before the type name, so that a later Seek to it reads the whole object again,
        // type included.
        size_t start = r_.Position();
        std::string_view type = r_.ReadName();
        std::string_view name;
        XToken next = r_.Peek();
        if (next == XToken::Name || next == XToken::Number) name = r_.ReadName();
        // The result is ignored because a GUID is optional, both here and after the brace.
        r_.Accept(XToken::Guid);
        if (!r_.Accept(XToken::OpenBrace)) {
            r_.Fail(D3DXFERR_PARSEERROR);
            return;
        }
        r_.Accept(XToken::Guid);
        if (!r_.Ok()) return;
        ParseContent(context, target, type, name, depth);
        // Known to references only once read: a reference to an object around it would read
        // that object again inside itself, over and over.
        if (!name.empty()) objects_[name] = start;
    }

    // `{ name }` or `{ name <guid> }`: inside an animation the animated frame, elsewhere the
    // named object read again in place.
    void ParseReference(Context context, Target target, int depth) {
        r_.Accept(XToken::OpenBrace);
        std::string_view name;
        XToken next = r_.Peek();
        if (next == XToken::Name || next == XToken::Number) name = r_.ReadName();
        r_.Accept(XToken::Guid);
        if (!r_.Accept(XToken::CloseBrace)) r_.Fail(D3DXFERR_PARSEERROR);
        // At the top level and inside leaf objects a reference is only checked for its form and
        // then dropped.
        if (!r_.Ok() || context == Context::Top || context == Context::Leaf) return;
        if (context == Context::Animation) {
            // The name is stored without a lookup, so an animation may come before the frame it
            // moves.
            data_.animationSets[target.index].animations[target.sub].frameName.assign(name);
            return;
        }
        auto found = objects_.find(name);
        if (found == objects_.end()) {
            r_.Fail(D3DXFERR_BADDATAREFERENCE);
            return;
        }
        size_t resume = r_.Position();
        size_t start = found->second;
        // The object is read as if it stood here, so a material named inside a material list is
        // appended to that list. Reading then goes on after the reference.
        r_.Seek(start);
        ParseObject(context, target, depth);
        // The depth limit alone does not bound the work: if each object refers twice to the one
        // before it, thirty of them unfold into about 2^30 reads. Nested references add their own
        // bytes, since the position is back in the outer object by now.
        expandedBytes_ += r_.Position() - start;
        if (expandedBytes_ > expansionLimit_) r_.Fail(D3DXFERR_BADDATAREFERENCE);
        r_.Seek(resume);
    }

    // A type counts only in the context where it belongs; anywhere else it is skipped as a block.
    // ParseObject has consumed the opening brace, and both the object methods and SkipBlock
    // continue up to the matching one.
    void ParseContent(Context context, Target target, std::string_view type, std::string_view name, int depth) {
        switch (context) {
        case Context::Top:
        case Context::Frame:
            if (NameIs(type, "Frame")) return ParseFrame(context, target, name, depth);
            if (NameIs(type, "Mesh")) return ParseMesh(context, target, name, depth);
            if (context == Context::Frame && NameIs(type, "FrameTransformMatrix")) {
                ReadMatrix(&data_.frames[target.index].transform);
                return ParseBody(Context::Leaf, target, depth);
            }
            if (context == Context::Top && NameIs(type, "AnimTicksPerSecond")) return ParseTicksPerSecond(depth);
            if (context == Context::Top && NameIs(type, "AnimationSet")) return ParseAnimationSet(name, depth);
            break;
        case Context::Mesh: {
            XMeshData& mesh = data_.meshes[target.index];
            if (NameIs(type, "MeshNormals")) return ParseNormals(mesh, depth);
            if (NameIs(type, "MeshTextureCoords")) return ParseTextureCoords(mesh, depth);
            if (NameIs(type, "MeshVertexColors")) return ParseVertexColors(mesh, depth);
            if (NameIs(type, "MeshMaterialList")) return ParseMaterialList(target, depth);
            if (NameIs(type, "XSkinMeshHeader")) return ParseSkinHeader(mesh, depth);
            if (NameIs(type, "SkinWeights")) return ParseSkinWeights(mesh, depth);
            break;
        }
        case Context::MaterialList:
            if (NameIs(type, "Material")) return ParseMaterial(target, depth);
            break;
        case Context::Material:
            if (NameIs(type, "TextureFilename")) {
                XMaterialData& material = data_.meshes[target.index].materials[target.sub];
                // A second file name in the same material replaces the first.
                material.textureFilename.assign(r_.ReadString());
                material.hasTexture = true;
                return ParseBody(Context::Leaf, target, depth);
            }
            break;
        case Context::AnimationSet:
            if (NameIs(type, "Animation")) return ParseAnimation(target, depth);
            break;
        case Context::Animation:
            if (NameIs(type, "AnimationKey")) return ParseAnimationKey(target, depth);
            break;
        case Context::Leaf: break;
        }
        // Templates this loader has no use for (Header, VertexDuplicationIndices,
        // AnimationOptions, a Material outside a material list, ...) and unknown ones.
        r_.SkipBlock();
    }

    // Refuses a count larger than the number of values the rest of the input could hold, before a
    // vector is sized by it. With 400 bytes left, the binary reader allows at most 100. Returns 0
    // on failure, so the caller's loops have nothing to do.
    uint32_t ReadCount() {
        uint32_t count = r_.ReadUInt();
        if (count > r_.MaxValuesLeft()) {
            r_.Fail(D3DXFERR_BADARRAYSIZE);
            return 0;
        }
        return count;
    }

    // An index out of range is still returned, so a caller must test Ok before using it as a
    // subscript.
    uint32_t ReadIndex(size_t limit) {
        uint32_t index = r_.ReadUInt();
        if (index >= limit) r_.Fail(D3DXFERR_BADVALUE);
        return index;
    }

    void ReadVector(D3DXVECTOR3* v) {
        v->x = r_.ReadFloat();
        v->y = r_.ReadFloat();
        v->z = r_.ReadFloat();
    }

    void ReadMatrix(D3DXMATRIX* m) {
        // Row by row: the eighth number lands in m[1][3].
        for (int i = 0; i < 16; ++i) m->m[i / 4][i % 4] = r_.ReadFloat();
    }

    void ParseFrame(Context context, Target target, std::string_view name, int depth) {
        uint32_t index = static_cast<uint32_t>(data_.frames.size());
        data_.frames.emplace_back();
        data_.frames.back().name.assign(name);
        // Stays in place for a frame without a FrameTransformMatrix.
        D3DXMatrixIdentity(&data_.frames.back().transform);
        XNode node{XNodeKind::Frame, index};
        if (context == Context::Top)
            data_.roots.push_back(node);
        else
            data_.frames[target.index].children.push_back(node);
        // Passes the index on, because child frames are added to the same vector and may move this
        // one.
        ParseBody(Context::Frame, Target{index, 0}, depth);
    }

    void ParseMesh(Context context, Target target, std::string_view name, int depth) {
        uint32_t index = static_cast<uint32_t>(data_.meshes.size());
        data_.meshes.emplace_back();
        XNode node{XNodeKind::Mesh, index};
        if (context == Context::Top)
            data_.roots.push_back(node);
        else
            data_.frames[target.index].children.push_back(node);

        // The reference holds for the whole method: nothing read inside a mesh adds another mesh.
        XMeshData& mesh = data_.meshes.back();
        mesh.name.assign(name);
        mesh.positions.resize(ReadCount());
        for (D3DXVECTOR3& p : mesh.positions) ReadVector(&p);
        mesh.faceSizes.resize(ReadCount());
        // Only a guess for triangles; larger faces make the vector grow.
        mesh.corners.reserve(mesh.faceSizes.size() * 3);
        for (uint32_t& size : mesh.faceSizes) {
            size = ReadCount();
            for (uint32_t i = 0; i < size && r_.Ok(); ++i) mesh.corners.push_back(ReadIndex(mesh.positions.size()));
            // Stops at the first bad face, before the mesh's nested objects are read.
            if (!r_.Ok()) return;
        }
        ParseBody(Context::Mesh, Target{index, 0}, depth);
    }

    void ParseNormals(XMeshData& mesh, int depth) {
        mesh.normals.resize(ReadCount());
        for (D3DXVECTOR3& n : mesh.normals) ReadVector(&n);
        // The face list must repeat the mesh's own, in number here and in size below. That keeps
        // normalCorners parallel to corners, so one corner number serves for both in
        // BuildMeshGeometry.
        if (ReadCount() != mesh.faceSizes.size()) r_.Fail(D3DXFERR_BADARRAYSIZE);
        // A second block of normals replaces the first one.
        mesh.normalCorners.clear();
        mesh.normalCorners.reserve(mesh.corners.size());
        for (size_t face = 0; face < mesh.faceSizes.size() && r_.Ok(); ++face) {
            if (r_.ReadUInt() != mesh.faceSizes[face]) r_.Fail(D3DXFERR_BADARRAYSIZE);
            for (uint32_t i = 0; i < mesh.faceSizes[face] && r_.Ok(); ++i)
                mesh.normalCorners.push_back(ReadIndex(mesh.normals.size()));
        }
        mesh.hasNormals = true;
        ParseBody(Context::Leaf, {}, depth);
    }

    void ParseTextureCoords(XMeshData& mesh, int depth) {
        // The count must match the positions, as the coordinates are later looked up by position
        // index.
        if (ReadCount() != mesh.positions.size()) r_.Fail(D3DXFERR_BADARRAYSIZE);
        if (!r_.Ok()) return;
        mesh.texCoords.resize(mesh.positions.size());
        for (D3DXVECTOR2& uv : mesh.texCoords) {
            uv.x = r_.ReadFloat();
            uv.y = r_.ReadFloat();
        }
        ParseBody(Context::Leaf, {}, depth);
    }

    void ParseVertexColors(XMeshData& mesh, int depth) {
        uint32_t count = ReadCount();
        // Positions that the block does not list stay opaque white. If one is listed twice, the
        // later colour wins.
        mesh.colors.assign(mesh.positions.size(), D3DCOLOR_ARGB(255, 255, 255, 255));
        for (uint32_t i = 0; i < count && r_.Ok(); ++i) {
            uint32_t index = ReadIndex(mesh.positions.size());
            float rgba[4];
            for (float& c : rgba) c = r_.ReadFloat();
            if (r_.Ok()) mesh.colors[index] = ColorFromFloats(rgba);
        }
        ParseBody(Context::Leaf, {}, depth);
    }

    void ParseMaterialList(Target target, int depth) {
        XMeshData& mesh = data_.meshes[target.index];
        uint32_t materialCount = ReadCount();
        uint32_t indexCount = ReadCount();
        // The list may be shorter than the faces but not longer. With five faces, the indices 1, 2
        // become 1, 2, 2, 2, 2, and an empty list leaves every face on material 0.
        if (indexCount > mesh.faceSizes.size()) r_.Fail(D3DXFERR_BADARRAYSIZE);
        if (!r_.Ok()) return;
        mesh.faceMaterials.assign(mesh.faceSizes.size(), 0);
        for (uint32_t i = 0; i < indexCount && r_.Ok(); ++i) mesh.faceMaterials[i] = ReadIndex(materialCount);
        // Faces beyond the list keep the last material given.
        if (indexCount > 0)
            std::fill(mesh.faceMaterials.begin() + indexCount, mesh.faceMaterials.end(),
                      mesh.faceMaterials[indexCount - 1]);
        // Cleared before the body is read, so materials of an earlier list do not enter the count
        // below.
        mesh.materials.clear();
        ParseBody(Context::MaterialList, target, depth);
        // The indices were checked against the declared count, so the materials read, referenced
        // ones included, must reach exactly that number. Otherwise a face could point past the
        // end.
        if (r_.Ok() && data_.meshes[target.index].materials.size() != materialCount) r_.Fail(D3DXFERR_BADARRAYSIZE);
    }

    // The file order is diffuse with alpha, power, then specular and emissive without alpha, which
    // are given 1 here.
    void ParseMaterial(Target target, int depth) {
        std::vector<XMaterialData>& materials = data_.meshes[target.index].materials;
        materials.emplace_back();
        D3DMATERIAL9& m = materials.back().material;
        m.Diffuse.r = r_.ReadFloat();
        m.Diffuse.g = r_.ReadFloat();
        m.Diffuse.b = r_.ReadFloat();
        m.Diffuse.a = r_.ReadFloat();
        m.Power = r_.ReadFloat();
        m.Specular.r = r_.ReadFloat();
        m.Specular.g = r_.ReadFloat();
        m.Specular.b = r_.ReadFloat();
        m.Specular.a = 1.0f;
        m.Emissive.r = r_.ReadFloat();
        m.Emissive.g = r_.ReadFloat();
        m.Emissive.b = r_.ReadFloat();
        m.Emissive.a = 1.0f;
        ParseBody(Context::Material, Target{target.index, static_cast<uint32_t>(materials.size() - 1)}, depth);
    }

    void ParseSkinHeader(XMeshData& mesh, int depth) {
        // The first two numbers are not kept but must be read to reach the bone count, which
        // Validate compares with the skin weight blocks.
        r_.ReadUInt();
        r_.ReadUInt();
        mesh.headerBones = r_.ReadUInt();
        mesh.hasSkinHeader = true;
        ParseBody(Context::Leaf, {}, depth);
    }

    void ParseSkinWeights(XMeshData& mesh, int depth) {
        mesh.skinWeights.emplace_back();
        XSkinWeightsData& skin = mesh.skinWeights.back();
        skin.boneName.assign(r_.ReadString());
        // One count serves both lists, so weights[i] belongs to vertices[i].
        uint32_t count = ReadCount();
        skin.vertices.resize(count);
        for (uint32_t& v : skin.vertices) v = ReadIndex(mesh.positions.size());
        skin.weights.resize(count);
        for (float& w : skin.weights) w = r_.ReadFloat();
        ReadMatrix(&skin.offset);
        ParseBody(Context::Leaf, {}, depth);
    }

    void ParseTicksPerSecond(int depth) {
        // Zero is refused; without this object the default of 4800 stays.
        data_.ticksPerSecond = r_.ReadUInt();
        if (data_.ticksPerSecond == 0) r_.Fail(D3DXFERR_BADVALUE);
        ParseBody(Context::Leaf, {}, depth);
    }

    void ParseAnimationSet(std::string_view name, int depth) {
        uint32_t index = static_cast<uint32_t>(data_.animationSets.size());
        data_.animationSets.emplace_back();
        data_.animationSets.back().name.assign(name);
        ParseBody(Context::AnimationSet, Target{index, 0}, depth);
    }

    void ParseAnimation(Target target, int depth) {
        std::vector<XAnimationData>& animations = data_.animationSets[target.index].animations;
        animations.emplace_back();
        ParseBody(Context::Animation, Target{target.index, static_cast<uint32_t>(animations.size() - 1)}, depth);
    }

    // Type 0 holds rotations of 4 numbers, 1 scales and 2 translations of 3, and 3 and 4 matrices
    // of 16. Keys are appended, so several blocks in one animation add to the same tracks, and the
    // order in time is restored in Validate.
    void ParseAnimationKey(Target target, int depth) {
        XAnimationData& animation = data_.animationSets[target.index].animations[target.sub];
        uint32_t type = r_.ReadUInt();
        uint32_t count = ReadCount();
        uint32_t expected = type == 0 ? 4 : (type == 1 || type == 2) ? 3 : (type == 3 || type == 4) ? 16 : 0;
        if (expected == 0) r_.Fail(D3DXFERR_BADVALUE);
        for (uint32_t i = 0; i < count && r_.Ok(); ++i) {
            uint32_t time = r_.ReadUInt();
            // Each key repeats its number of values, which has to fit the type or the following
            // reads would be out of step.
            if (r_.ReadUInt() != expected) r_.Fail(D3DXFERR_BADARRAYSIZE);
            if (type == 0) {
                // Stored w, x, y, z, the conjugate of the rotation D3DX applies.
                float w = r_.ReadFloat(), x = r_.ReadFloat(), y = r_.ReadFloat(), z = r_.ReadFloat();
                // The stored values 0.5, 0.5, 0.5, 0.5 become (-0.5, -0.5, -0.5, 0.5).
                animation.rotationKeys.push_back({time, D3DXQUATERNION(-x, -y, -z, w)});
            } else if (expected == 3) {
                D3DXVECTOR3 v;
                ReadVector(&v);
                (type == 1 ? animation.scaleKeys : animation.translationKeys).push_back({time, v});
            } else {
                D3DXMATRIX m;
                ReadMatrix(&m);
                D3DXVECTOR3 scale, translation;
                D3DXQUATERNION rotation;
                // A matrix key is split into one key for each of the three tracks, all with the
                // same time.
                DecomposeMatrix(m, &scale, &rotation, &translation);
                animation.scaleKeys.push_back({time, scale});
                animation.rotationKeys.push_back({time, rotation});
                animation.translationKeys.push_back({time, translation});
            }
        }
        ParseBody(Context::Leaf, {}, depth);
    }

    // A file without a top-level frame or mesh is refused, even if it has animations. The bone
    // count is compared only for meshes that have a skin header.
    HRESULT Validate() {
        if (data_.roots.empty()) return D3DXFERR_NOTFOUND;
        // Bone names are kept as they are, also those that no frame bears.
        for (const XMeshData& mesh : data_.meshes)
            if (mesh.hasSkinHeader && mesh.headerBones != mesh.skinWeights.size()) return D3DXFERR_BADARRAYSIZE;
        for (XAnimationSetData& set : data_.animationSets) {
            for (XAnimationData& animation : set.animations) {
                SortByTime(&animation.scaleKeys);
                SortByTime(&animation.rotationKeys);
                SortByTime(&animation.translationKeys);
            }
        }
        return S_OK;
    }

    XTokenReader& r_;
    XFileData& data_;
    // Object name to the position of its type name; a later object of the same name takes over.
    // The keys are the views ReadName returned, so the text behind them must outlive the parser.
    std::unordered_map<std::string_view, size_t> objects_;
    // Bytes read again through references so far, over the whole file.
    size_t expandedBytes_ = 0;
    size_t expansionLimit_;
};

// The float width matters only to the binary reader. The reader outlives the Parser, which keeps a
// reference to it.
HRESULT ParseBody(const char* body, size_t size, bool binary, bool doubles, XFileData* out) {
    if (binary) {
        XBinaryTokenReader reader(body, size, doubles);
        return Parser(reader, *out, size).Run();
    }
    XTextTokenReader reader(body, size);
    return Parser(reader, *out, size).Run();
}

}  // namespace

// Objects are appended to `out` as they are read, so after a failure it may hold part of the file.
HRESULT ParseXFile(const char* data, size_t size, XFileData* out) {
    if (size < kHeaderSize || std::memcmp(data, "xof ", 4) != 0) return D3DXFERR_BADFILETYPE;
    // Accepts major version 03 with any two digits as the minor version.
    if (std::memcmp(data + 4, "03", 2) != 0 || data[6] < '0' || data[6] > '9' || data[7] < '0' || data[7] > '9')
        return D3DXFERR_BADFILEVERSION;
    std::string_view format(data + 8, 4);
    bool binary = format == "bin " || format == "bzip";
    bool compressed = format == "tzip" || format == "bzip";
    if (!binary && !compressed && format != "txt ") return D3DXFERR_BADFILETYPE;
    std::string_view floatSize(data + 12, 4);
    if (floatSize != "0032" && floatSize != "0064") return D3DXFERR_BADFILEFLOATSIZE;
    bool doubles = floatSize == "0064";
    try {
        if (!compressed) return ParseBody(data + kHeaderSize, size - kHeaderSize, binary, doubles, out);
        // Declared out here so that it lives until parsing ends, as the token reader and the name
        // table refer to its bytes.
        std::vector<char> body;
        HRESULT hr = InflateMsZip(data + kHeaderSize, size - kHeaderSize, &body);
        if (FAILED(hr)) return hr;
        return ParseBody(body.data(), body.size(), binary, doubles, out);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

}  // namespace platform
