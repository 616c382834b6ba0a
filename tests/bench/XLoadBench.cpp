// Loads one large skinned, animated .x model (100 000 vertices, 50 bones, 2 000 keys), text
// and binary, with our D3DXLoadMeshHierarchyFromXA and with Assimp, and prints the times; the
// last line says whether ours are within the goal of Assimp's.
//   SDL_VIDEODRIVER=offscreen tests/bench/xload_bench
#include <d3dx9.h>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "d3d9/DeviceFactory.h"

namespace {

constexpr int kColumns = 250;
constexpr int kRows = 400;  // 100 000 vertices
constexpr int kBones = 50;
constexpr int kKeysPerBone = 40;  // 2 000 keys

// Writes .x objects in the text or the binary form.
class XWriter {
public:
    // The header is 16 bytes in both forms. Binary tokens start right after it, while the text
    // form adds a newline first.
    explicit XWriter(bool binary) : binary_(binary) { out_ = binary ? "xof 0303bin 0032" : "xof 0303txt 0032\n"; }
    // Opens an object and leaves it open, so each call needs a matching Close() and nesting
    // follows the order of calls. In binary the type and the optional name are name tokens and 10
    // is the opening brace, which Close() answers with 11.
    void Open(const std::string& type, const std::string& name = "") {
        if (binary_) {
            Name(type);
            if (!name.empty()) Name(name);
            Token(10);
        } else {
            out_ += type + (name.empty() ? "" : " " + name) + " {\n";
        }
    }
    void Close() {
        if (binary_)
            Token(11);
        else
            out_ += "}\n";
    }
    // Writes a name in braces of its own, which refers to an object defined elsewhere in the file
    // instead of defining a new one. It needs no Close().
    void Reference(const std::string& name) {
        if (binary_) {
            Token(10);
            Name(name);
            Token(11);
        } else {
            out_ += "{ " + name + " }\n";
        }
    }
    void String(const std::string& text) {
        if (binary_) {
            Token(2);
            Dword(uint32_t(text.size()));
            out_ += text;
            // Token 20 is the semicolon that ends the string, the counterpart of the one written
            // in the text form.
            Token(20);
        } else {
            out_ += "\"" + text + "\";\n";
        }
    }
    // One integer member.
    void Int(uint32_t v) { Ints({v}, "", ";\n"); }
    // A list of integers: text with the separator after each but the last, and the end.
    void Ints(const std::vector<uint32_t>& values, const char* separator, const char* end) {
        // Binary lists carry their own count, so the separator and end strings matter to the text
        // form alone.
        if (binary_) {
            Token(6);
            Dword(uint32_t(values.size()));
            for (uint32_t v : values) Dword(v);
            return;
        }
        // An empty list writes nothing in text, not even the end string; in binary it still writes
        // the token and a count of 0.
        for (size_t i = 0; i < values.size(); ++i) {
            out_ += std::to_string(values[i]);
            out_ += i + 1 < values.size() ? separator : end;
        }
    }
    void Floats(const std::vector<float>& values, const char* separator, const char* end) {
        if (binary_) {
            Token(7);
            Dword(uint32_t(values.size()));
            // The floats go out as their raw 4 bytes, so binary keeps full precision where the
            // text form rounds to six decimals.
            out_.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
            return;
        }
        char number[32];
        for (size_t i = 0; i < values.size(); ++i) {
            std::snprintf(number, sizeof number, "%.6f", values[i]);
            out_ += number;
            out_ += i + 1 < values.size() ? separator : end;
        }
    }
    // Records of `width` floats each: text "a;b;c;," and ";;" after the last.
    void Records(const std::vector<float>& values, size_t width) {
        if (binary_) return Floats(values, "", "");
        char number[32];
        for (size_t i = 0; i < values.size(); ++i) {
            std::snprintf(number, sizeof number, "%.6f;", values[i]);
            out_ += number;
            // Each number already brings its own semicolon, so this adds just the mark after a
            // record. With width 3 and six values, i = 2 writes a comma and i = 5 writes the
            // second semicolon that ends the array.
            if ((i + 1) % width == 0) out_ += i + 1 < values.size() ? ",\n" : ";\n";
        }
    }
    const std::string& File() const { return out_; }

private:
    // Token() and Dword() copy the bytes in the machine's own order, which fits the little-endian
    // .x format on a little-endian host.
    void Token(uint16_t code) { out_.append(reinterpret_cast<const char*>(&code), 2); }
    void Dword(uint32_t v) { out_.append(reinterpret_cast<const char*>(&v), 4); }
    void Name(const std::string& name) {
        Token(1);
        Dword(uint32_t(name.size()));
        out_ += name;
    }

    bool binary_;
    std::string out_;
};

std::string BoneName(int b) { return "Bone" + std::to_string(b); }

// An identity matrix with a move of ty along y. The matrices are for row vectors, so the move sits
// in the fourth row, at element 13 of the 16.
void Matrix(XWriter& x, float ty) { x.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, ty, 0, 1}, ",", ";;\n"); }

// A chain of bones up a grid of quads; each vertex follows the two nearest bones.
std::string MakeModel(bool binary) {
    XWriter x(binary);
    x.Open("AnimTicksPerSecond");
    x.Int(4800);
    x.Close();
    x.Open("Material", "Skin");
    x.Floats({0.8f, 0.7f, 0.6f, 1.0f}, ";", ";;\n");
    x.Floats({10.0f}, "", ";\n");
    x.Floats({0, 0, 0}, ";", ";;\n");
    x.Floats({0, 0, 0}, ";", ";;\n");
    x.Open("TextureFilename");
    x.String("skin.tga");
    x.Close();
    x.Close();

    x.Open("Frame", "Root");
    x.Open("FrameTransformMatrix");
    Matrix(x, 0);
    x.Close();
    // The bone frames stay open and so nest into a chain. Each bone after the first sits 1 above
    // its parent, which puts bone b at height b.
    for (int b = 0; b < kBones; ++b) {
        x.Open("Frame", BoneName(b));
        x.Open("FrameTransformMatrix");
        Matrix(x, b == 0 ? 0.0f : 1.0f);
        x.Close();
    }
    // Closes the bones but not Root, so the mesh below becomes a child of Root and is not moved by
    // any bone frame.
    for (int b = 0; b < kBones; ++b) x.Close();

    const int vertices = kColumns * kRows;
    const int quads = (kColumns - 1) * (kRows - 1);
    std::vector<float> positions, normals, uvs;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // The 400 rows span the height of the 50 bones, 0.125 apart: row 8 lies at height 1
            // and the last row, 399, at 49.875.
            positions.insert(positions.end(), {c * 0.01f, r * (float(kBones) / kRows), 0.0f});
            normals.insert(normals.end(), {0.0f, 0.0f, -1.0f});
            uvs.insert(uvs.end(), {c / float(kColumns), r / float(kRows)});
        }
    // The list starts with the number of quads, followed by five integers for each: the corner
    // count 4 and four vertex indices. writeFaces() relies on this layout.
    std::vector<uint32_t> faces{uint32_t(quads)};
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) {
            uint32_t v = uint32_t(r * kColumns + c);
            // The corners run around the quad: the first one is 0, 250, 251, 1.
            faces.insert(faces.end(), {4, v, v + kColumns, v + kColumns + 1, v + 1});
        }
    // Mesh and MeshNormals use the same faces, as there is one normal per vertex. Binary takes the
    // whole list as it is; text needs other separators inside a face than between faces, so the
    // first quad becomes "4;0,250,251,1;,".
    auto writeFaces = [&] {
        if (binary) return x.Ints(faces, "", "");
        x.Int(faces[0]);
        for (size_t f = 0; f < size_t(quads); ++f) {
            x.Ints({faces[1 + f * 5]}, "", ";");
            x.Ints({faces[2 + f * 5], faces[3 + f * 5], faces[4 + f * 5], faces[5 + f * 5]}, ",",
                   f + 1 < size_t(quads) ? ";,\n" : ";;\n");
        }
    };

    x.Open("Mesh", "Body");
    x.Int(uint32_t(vertices));
    x.Records(positions, 3);
    writeFaces();
    x.Open("MeshNormals");
    x.Int(uint32_t(vertices));
    x.Records(normals, 3);
    writeFaces();
    x.Close();
    x.Open("MeshTextureCoords");
    x.Int(uint32_t(vertices));
    x.Records(uvs, 2);
    x.Close();
    // One material and a single face index of 0, instead of an index for each quad.
    x.Open("MeshMaterialList");
    x.Int(1);
    x.Int(1);
    x.Ints({0}, "", ";\n");
    x.Reference("Skin");
    x.Close();
    // The header states at most 2 weights per vertex, at most 4 per face, and the number of bones.
    x.Open("XSkinMeshHeader");
    x.Int(2);
    x.Int(4);
    x.Int(kBones);
    x.Close();
    for (int b = 0; b < kBones; ++b) {
        std::vector<uint32_t> indices;
        std::vector<float> weights;
        for (int r = 0; r < kRows; ++r) {
            float height = r * (float(kBones) / kRows);
            // Bone b pulls hardest at the middle of its length, b + 0.5, and its weight falls to 0
            // at a distance of 1. Row 6, at height 0.75, gets 0.75 from bone 0 and 0.25 from bone
            // 1.
            float distance = std::abs(height - (b + 0.5f));
            // Dropping distances of exactly 1 keeps zero weights out of the file. A bone away from
            // the ends keeps 15 rows, or 3750 vertices.
            if (distance >= 1.0f) continue;
            for (int c = 0; c < kColumns; ++c) {
                indices.push_back(uint32_t(r * kColumns + c));
                weights.push_back(1.0f - distance);
            }
        }
        x.Open("SkinWeights");
        x.String(BoneName(b));
        x.Int(uint32_t(indices.size()));
        x.Ints(indices, ",", ";\n");
        x.Floats(weights, ",", ";\n");
        // The offset matrix takes a mesh vertex into the space of the bone. It moves down by b
        // because the chain of frames places bone b at height b; changing the spacing there means
        // changing it here.
        Matrix(x, -float(b));
        x.Close();
    }
    x.Close();
    x.Close();

    x.Open("AnimationSet", "Wave");
    for (int b = 0; b < kBones; ++b) {
        x.Open("Animation");
        x.Reference(BoneName(b));
        x.Open("AnimationKey");
        // Key type 0 is rotation, so each key holds a quaternion of 4 values, w first.
        x.Int(0);
        x.Int(kKeysPerBone);
        for (int k = 0; k < kKeysPerBone; ++k) {
            // A swing about the z axis, shifted by b so that neighbouring bones are out of step.
            // Keys are 160 ticks apart, so the last lies at 6240 ticks, or 1.3 seconds at 4800
            // ticks per second.
            float angle = 0.3f * std::sin(k * 0.5f + b);
            x.Ints({uint32_t(k * 160), 4}, ";", ";");
            x.Floats({std::cos(angle), 0.0f, 0.0f, std::sin(angle)}, ",", k + 1 < kKeysPerBone ? ";;,\n" : ";;;\n");
        }
        x.Close();
        x.Close();
    }
    x.Close();
    return x.File();
}

// The least the loader needs to build a hierarchy: names, materials, effects and adjacency are
// dropped. What the two create methods allocate or reference, the destroy methods give back, so
// repeated loads do not pile up memory.
class FreeingAllocator : public ID3DXAllocateHierarchy {
public:
    HRESULT CreateFrame(LPCSTR, LPD3DXFRAME* newFrame) override {
        *newFrame = new D3DXFRAME{};
        return S_OK;
    }
    HRESULT CreateMeshContainer(LPCSTR, const D3DXMESHDATA* meshData, const D3DXMATERIAL*, const D3DXEFFECTINSTANCE*,
                                DWORD, const DWORD*, LPD3DXSKININFO skinInfo,
                                LPD3DXMESHCONTAINER* newMeshContainer) override {
        D3DXMESHCONTAINER* container = new D3DXMESHCONTAINER{};
        container->MeshData = *meshData;
        // The container keeps the mesh and the skin info after this call returns, so it takes its
        // own reference to each. DestroyMeshContainer() releases them.
        meshData->pMesh->AddRef();
        container->pSkinInfo = skinInfo;
        if (skinInfo) skinInfo->AddRef();
        *newMeshContainer = container;
        return S_OK;
    }
    HRESULT DestroyFrame(LPD3DXFRAME frame) override {
        // Deletes this frame alone; D3DXFrameDestroy() walks the children and the mesh containers.
        delete frame;
        return S_OK;
    }
    HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER container) override {
        container->MeshData.pMesh->Release();
        if (container->pSkinInfo) container->pSkinInfo->Release();
        delete container;
        return S_OK;
    }
};

// Runs the load five times and returns the fastest, which leaves out slow runs such as a first one
// with a cold file cache. Returns -1 at the first failure. The time includes whatever cleanup the
// load does before it returns.
template <class F>
double BestSeconds(F&& load) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        if (!load()) return -1.0;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

constexpr double kGoalRatio = 1.0;  // ours against Assimp's

int main() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 800;
    parameters.BackBufferHeight = 600;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferCount = 1;
    parameters.Windowed = TRUE;
    IDirect3DDevice9* device = nullptr;
    platform::MakeDevice(platform::RendererKind::Null, nullptr, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                         parameters, &device);
    // The device pointer alone decides whether creation worked; the loader needs a device to
    // create its mesh.
    if (!device) {
        std::fprintf(stderr, "no device\n");
        return 1;
    }
    int status = 0;
    double worst = 0.0;
    for (bool binary : {false, true}) {
        std::string path = binary ? "xload_bench_binary.x" : "xload_bench_text.x";
        std::string file = MakeModel(binary);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // either loader opens it. Binary mode keeps newlines and token bytes unchanged.
        std::ofstream(path, std::ios::binary) << file;
        double ours = BestSeconds([&] {
            FreeingAllocator allocator;
            D3DXFRAME* root = nullptr;
            ID3DXAnimationController* controller = nullptr;
            HRESULT hr = D3DXLoadMeshHierarchyFromXA(path.c_str(), D3DXMESH_MANAGED, device, &allocator, nullptr, &root,
                                                     &controller);
            if (FAILED(hr)) {
                std::fprintf(stderr, "our load failed: 0x%08x\n", unsigned(hr));
                return false;
            }
            // The model contains an animation set, which is why a controller is expected here
            // without a check.
            controller->Release();
            D3DXFrameDestroy(root, &allocator);
            return true;
        });
        double assimp = BestSeconds([&] {
            Assimp::Importer importer;
            const aiScene* scene = importer.ReadFile(path, 0);
            // Also checks for one mesh with all 50 bones, so that a partial read does not count as
            // a fast load. The flags of 0 ask for no post-processing.
            if (!scene || scene->mNumMeshes != 1 || scene->mMeshes[0]->mNumBones != kBones) {
                std::fprintf(stderr, "Assimp: %s\n", importer.GetErrorString());
                return false;
            }
            return true;
        });
        std::printf("%-6s %6.1f MB  ours %7.1f ms  Assimp %7.1f ms  ratio %.2f\n", binary ? "binary" : "text",
                    file.size() / 1e6, ours * 1e3, assimp * 1e3, assimp > 0 ? ours / assimp : 0.0);
        // A failed load of either form makes the exit status 1, but the other form is still
        // measured.
        if (ours < 0 || assimp < 0) status = 1;
        if (assimp > 0) worst = std::max(worst, ours / assimp);
    }
    // The verdict uses the worse ratio of the two forms and appears only when all loads worked.
    // Missing the goal does not change the exit status.
    if (status == 0)
        std::printf("x load: ratio to Assimp %.2f, goal at most %.2f: %s\n", worst, kGoalRatio,
                    worst <= kGoalRatio ? "meets" : "misses");
    device->Release();
    return status;
}
