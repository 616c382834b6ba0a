/*
 * Walks a scene and replays it as calls on an XFormat, so the same code yields text or binary.
 * WriteX picks the format, declares extra templates, then emits the tick rate, the frame tree and
 * the animations, and finally adds the header and optional compression. Calls must follow the
 * member order of each template, and each Open, BeginStruct or BeginArray needs its matching end.
 * SaveX puts the resulting bytes in a file.
 */
#include "XWriter.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "MsZip.h"
#include "XBinaryFormat.h"
#include "XTextFormat.h"

namespace {

// The templates the writer uses beyond the retained-mode standard set, with their GUIDs.
const XTemplate kAnimTicksPerSecond{
    "AnimTicksPerSecond", "9E415A43-7BA6-4a73-8743-B73D47E88476", {{"DWORD", "AnimTicksPerSecond"}}};
const XTemplate kSkinMeshHeader{
    "XSkinMeshHeader",
    "3CF169CE-FF7C-44ab-93C0-F78F62D172E2",
    {{"WORD", "nMaxSkinWeightsPerVertex"}, {"WORD", "nMaxSkinWeightsPerFace"}, {"WORD", "nBones"}}};
// A third string names the earlier member that holds the array's length, so nWeights has to be
// written before both arrays. Skin emits its values in exactly this order.
const XTemplate kSkinWeights{"SkinWeights",
                             "6F0D123B-BAD2-4167-A0D0-80224F25FABB",
                             {{"STRING", "transformNodeName"},
                              {"DWORD", "nWeights"},
                              {"DWORD", "vertexIndices", "nWeights"},
                              {"FLOAT", "weights", "nWeights"},
                              {"Matrix4x4", "matrixOffset"}}};

// Recurses depth first and stops at the first mesh that has bones.
bool HasSkin(const XFrame& frame) {
    for (const XMesh& m : frame.meshes)
        if (!m.bones.empty()) return true;
    return std::any_of(frame.children.begin(), frame.children.end(), HasSkin);
}

// Readers know the standard templates only: every other one the file uses is declared first.
void Declarations(XFormat& f, const XScene& scene) {
    // These conditions mirror the ones under which WriteX and MeshObject emit the objects; change
    // them together.
    if (scene.ticksPerSecond) f.Template(kAnimTicksPerSecond);
    if (HasSkin(scene.root)) {
        f.Template(kSkinMeshHeader);
        f.Template(kSkinWeights);
    }
}

// Writes 16 floats row by row, as an array inside a struct.
void Matrix(XFormat& f, const Mat4& m) {
    f.BeginStruct();
    f.BeginArray();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) f.Float(m.m[i][j]);
    f.EndArray();
    f.EndStruct();
}

void ColorValue(XFormat& f, const Color& c, bool alpha) {
    f.BeginStruct();
    f.Float(c.r);
    f.Float(c.g);
    f.Float(c.b);
    if (alpha) f.Float(c.a);
    f.EndStruct();
}

// Normals are written one per vertex, so their count and order equal those of the positions.
void Vectors(XFormat& f, const Mesh& mesh, bool normals) {
    f.Dword(static_cast<uint32_t>(mesh.vertices.size()));
    f.BeginArray();
    for (const Vertex& v : mesh.vertices) {
        const Vec3& p = normals ? v.normal : v.position;
        f.BeginStruct();
        f.Float(p.x);
        f.Float(p.y);
        f.Float(p.z);
        f.EndStruct();
    }
    f.EndArray();
}

// Serves both the mesh and its normals: as both lists run in vertex order, the same indices fit
// each.
void Faces(XFormat& f, const Mesh& mesh) {
    f.Dword(static_cast<uint32_t>(mesh.triangles.size()));
    f.BeginArray();
    for (const Triangle& t : mesh.triangles) {
        f.BeginStruct();
        // Each face carries its own corner count before its indices.
        f.Dword(3);
        f.BeginArray();
        for (uint32_t i : t.index) f.Dword(i);
        f.EndArray();
        f.EndStruct();
    }
    f.EndArray();
}

void Materials(XFormat& f, const XMesh& m) {
    f.Open("MeshMaterialList", "");
    f.Dword(static_cast<uint32_t>(m.materials.size()));
    f.Dword(static_cast<uint32_t>(m.mesh.triangles.size()));
    f.BeginArray();
    // One entry per triangle, in the order Faces used, indexing the materials written below.
    for (const Triangle& t : m.mesh.triangles) f.Dword(static_cast<uint32_t>(t.material));
    f.EndArray();
    for (const XMaterial& material : m.materials) {
        f.Open("Material", "");
        ColorValue(f, material.diffuse, true);
        f.Float(material.power);
        ColorValue(f, material.specular, false);
        ColorValue(f, material.emissive, false);
        if (!material.texture.empty()) {
            f.Open("TextureFilename", "");
            f.String(material.texture);
            f.Close();
        }
        f.Close();
    }
    f.Close();
}

// The header needs the maxima over the whole mesh, so they are gathered before anything is
// written.
void Skin(XFormat& f, const XMesh& m) {
    uint32_t perVertex = 0, perFace = 0;
    for (const Vertex& v : m.mesh.vertices) perVertex = std::max(perVertex, static_cast<uint32_t>(v.influenceCount));
    for (const Triangle& t : m.mesh.triangles) {
        // The set counts a bone shared by several corners once: corners using bones {0,1}, {1} and
        // {1,2} give 3, not 5.
        std::set<int> bones;
        for (uint32_t i : t.index)
            for (int k = 0; k < m.mesh.vertices[i].influenceCount; ++k)
                bones.insert(m.mesh.vertices[i].influences[k].bone);
        perFace = std::max(perFace, static_cast<uint32_t>(bones.size()));
    }
    f.Open("XSkinMeshHeader", "");
    f.Dword(perVertex);
    f.Dword(perFace);
    f.Dword(static_cast<uint32_t>(m.bones.size()));
    f.Close();
    // A bone that no vertex uses still gets an object with zero weights, which keeps the number of
    // objects equal to the header's bone count. boneOffsets must have an entry for every bone.
    for (size_t b = 0; b < m.bones.size(); ++b) {
        std::vector<uint32_t> indices;
        std::vector<float> weights;
        for (size_t i = 0; i < m.mesh.vertices.size(); ++i) {
            const Vertex& v = m.mesh.vertices[i];
            for (int k = 0; k < v.influenceCount; ++k)
                if (v.influences[k].bone == static_cast<int>(b)) {
                    // Both lists grow together, so entry n of each describes the same influence.
                    indices.push_back(static_cast<uint32_t>(i));
                    weights.push_back(v.influences[k].weight);
                }
        }
        f.Open("SkinWeights", "");
        f.String(m.bones[b]);
        f.Dword(static_cast<uint32_t>(indices.size()));
        f.BeginArray();
        for (uint32_t i : indices) f.Dword(i);
        f.EndArray();
        f.BeginArray();
        for (float w : weights) f.Float(w);
        f.EndArray();
        Matrix(f, m.boneOffsets[b]);
        f.Close();
    }
}

void MeshObject(XFormat& f, const XMesh& m) {
    f.Open("Mesh", m.name);
    Vectors(f, m.mesh, false);
    Faces(f, m.mesh);
    f.Open("MeshNormals", "");
    Vectors(f, m.mesh, true);
    Faces(f, m.mesh);
    f.Close();
    f.Open("MeshTextureCoords", "");
    f.Dword(static_cast<uint32_t>(m.mesh.vertices.size()));
    f.BeginArray();
    for (const Vertex& v : m.mesh.vertices) {
        f.BeginStruct();
        f.Float(v.uv.x);
        f.Float(v.uv.y);
        f.EndStruct();
    }
    f.EndArray();
    f.Close();
    Materials(f, m);
    if (!m.bones.empty()) Skin(f, m);
    f.Close();
}

void FrameObject(XFormat& f, const XFrame& frame) {
    f.Open("Frame", frame.name);
    f.Open("FrameTransformMatrix", "");
    Matrix(f, frame.transform);
    f.Close();
    // Meshes and child frames are nested before the Close, which is how the file expresses the
    // hierarchy.
    for (const XMesh& m : frame.meshes) MeshObject(f, m);
    for (const XFrame& child : frame.children) FrameObject(f, child);
    f.Close();
}

void AnimationSet(XFormat& f, const XScene& scene) {
    f.Open("AnimationSet", scene.animationSetName);
    for (const XAnimation& a : scene.animations) {
        f.Open("Animation", "");
        // Refers to the frame by name; WriteX emits the frame tree first, so frames of the scene
        // are already written here.
        f.Reference(a.frame);
        f.Open("AnimationKey", "");
        f.Dword(4);  // matrix keys
        f.Dword(static_cast<uint32_t>(a.keys.size()));
        f.BeginArray();
        for (const auto& [tick, matrix] : a.keys) {
            f.BeginStruct();
            f.Dword(tick);
            // A key is a tick followed by a nested struct, which holds its own value count, 16,
            // and then the matrix row by row.
            f.BeginStruct();
            f.Dword(16);
            f.BeginArray();
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) f.Float(matrix.m[i][j]);
            f.EndArray();
            f.EndStruct();
            f.EndStruct();
        }
        f.EndArray();
        f.Close();
        f.Close();
    }
    f.Close();
}

}  // namespace

std::string WriteX(const XScene& scene, XForm form) {
    bool binary = form == XForm::Binary || form == XForm::BinaryCompressed;
    std::unique_ptr<XFormat> f;
    if (binary)
        f = std::make_unique<XBinaryFormat>();
    else
        f = std::make_unique<XTextFormat>();
    Declarations(*f, scene);
    if (scene.ticksPerSecond) {
        f->Open("AnimTicksPerSecond", "");
        f->Dword(scene.ticksPerSecond);
        f->Close();
    }
    FrameObject(*f, scene.root);
    if (!scene.animations.empty()) AnimationSet(*f, scene);
    std::string body = f->Body();

    if (form == XForm::Text || form == XForm::Binary) return std::string("xof 0303") + f->FormatType() + "0032" + body;
    std::string header = std::string("xof 0303") + (binary ? "bzip" : "tzip") + "0032";
    // The size stored is that of the uncompressed file, including the 16 header bytes but not
    // these four. A body of 1000 bytes gives 1016, stored as F8 03 00 00.
    uint32_t total = static_cast<uint32_t>(header.size() + body.size());
    // Shifting writes the low byte first whatever the host's byte order.
    for (int i = 0; i < 4; ++i) header += static_cast<char>((total >> (8 * i)) & 0xFF);
    return header + MsZipCompress(body);
}

bool SaveX(const XScene& scene, XForm form, const std::string& path) {
    // Binary mode prevents newline translation, which would corrupt binary or compressed data.
    // Opening truncates an existing file before the scene is converted; if it fails, the write
    // does nothing and the result is false.
    std::ofstream file(path, std::ios::binary);
    std::string bytes = WriteX(scene, form);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
