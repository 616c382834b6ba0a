// Every generated model loads through D3DXLoadMeshHierarchyFromXA as the game expects it.
#include <d3dx9.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordingAllocator.h"
#include "TestDevice.h"

namespace {

const std::string kMaterial = VELMORIA_MATERIAL_DIR;

// A copy of a mesh's data, so that the tests can walk it after the buffers are unlocked.
struct Geometry {
    std::vector<D3DXVECTOR3> positions, normals;
    std::vector<uint32_t> indices;  // three per face
};

// Relies on every vertex starting with three position floats and three normal floats; whatever
// follows them is skipped by the stride.
Geometry ReadGeometry(ID3DXMesh* mesh) {
    Geometry g;
    DWORD stride = mesh->GetNumBytesPerVertex();
    const unsigned char* vertices = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(const_cast<unsigned char**>(&vertices)));
    for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
        const float* v = reinterpret_cast<const float*>(vertices + i * stride);
        g.positions.push_back({v[0], v[1], v[2]});
        g.normals.push_back({v[3], v[4], v[5]});
    }
    mesh->UnlockVertexBuffer();
    void* indices = nullptr;
    mesh->LockIndexBuffer(0, &indices);
    // Indices are 16 bits wide unless the mesh has D3DXMESH_32BIT; both widths are widened to 32
    // bits here.
    for (DWORD i = 0; i < mesh->GetNumFaces() * 3; ++i)
        g.indices.push_back(mesh->GetOptions() & D3DXMESH_32BIT ? static_cast<const uint32_t*>(indices)[i]
                                                                : static_cast<const uint16_t*>(indices)[i]);
    mesh->UnlockIndexBuffer();
    return g;
}

// The cross product of a face's edges: in the left-handed world it faces the side from which
// the face is seen clockwise, its front.
D3DXVECTOR3 FrontOf(const Geometry& g, size_t face) {
    // The result is not normalised, so its length is twice the area of the face: perpendicular
    // edges of 50 and 40 give 2000. The order of the three indices decides its direction.
    const D3DXVECTOR3& a = g.positions[g.indices[face * 3]];
    D3DXVECTOR3 ab = g.positions[g.indices[face * 3 + 1]] - a, ac = g.positions[g.indices[face * 3 + 2]] - a, n;
    D3DXVec3Cross(&n, &ab, &ac);
    return n;
}

// 1 for the same rotation (either sign), less for others.
float Alike(const D3DXQUATERNION& a, const D3DXQUATERNION& b) {
    // For unit quaternions this is the cosine of half the angle between the two rotations. The
    // absolute value is needed because q and -q are the same rotation.
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

// Loads one model per test and gathers its mesh containers into a flat list. A failed assertion in
// Load returns only from Load and leaves that list empty, so the tests assert on the containers or
// the controller before they use them.
class ModelLoad : public testing::Test {
protected:
    void Load(const std::string& relative) {
        path_ = kMaterial + "/" + relative;
        ASSERT_EQ(D3DXLoadMeshHierarchyFromXA(path_.c_str(), D3DXMESH_MANAGED, device_.Get(), &allocator_, nullptr,
                                              &root_, &controller_),
                  D3D_OK)
            << relative;
        Collect(root_);
    }
    void TearDown() override {
        // Runs before the members are destroyed, so the device and the allocator still exist. The
        // frames have to go back to the allocator that created them, and both pointers are still
        // null if loading failed.
        if (controller_) controller_->Release();
        if (root_) D3DXFrameDestroy(root_, &allocator_);
    }
    void Collect(D3DXFRAME* frame) {
        // Siblings are followed by the loop and children by recursion; a null frame ends either
        // one. The cast relies on allocator_ having created each container as a RecordedContainer.
        for (; frame; frame = frame->pFrameSibling) {
            for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer)
                containers_.push_back(static_cast<RecordedContainer*>(c));
            Collect(frame->pFrameFirstChild);
        }
    }

    TestDevice device_;
    RecordingAllocator allocator_;
    std::string path_;
    D3DXFRAME* root_ = nullptr;
    ID3DXAnimationController* controller_ = nullptr;
    // Not owned: the containers belong to the frame tree and go with it in TearDown.
    std::vector<RecordedContainer*> containers_;
};

// What one character clip must contain. The segments follow one another on a single time line, and
// only their ends are listed.
struct Clip {
    const char* path;
    std::vector<std::string> textures;                // the game's texture list for the clip, in material order
    std::vector<double> segmentEnds;                  // seconds
    std::vector<std::pair<double, double>> seamless;  // positions that must show the same pose
};

// In 01_move the ends 0.072, 0.4 and 0.48 give segments from 0, 0.08 and 0.408. The pair {0.08,
// 0.4} says that the middle one ends in the pose it began with, so it can repeat.
const Clip kClips[] = {
    {"character/oriha/01_taiki.x", {"oriha.tga", "oriha_harai.tga", "oriha_face.tga"}, {0.48}, {{0, 0.48}}},
    {"character/oriha/01_move.x",
     {"oriha_face.tga", "oriha.tga", "oriha_harai.tga"},
     {0.072, 0.4, 0.48},
     {{0.08, 0.4}}},
    {"character/oriha/01_atk_a.x", {"oriha.tga", "oriha_harai.tga", "oriha_face.tga"}, {0.32}, {}},
    {"character/oriha/01_dmg.x", {"oriha.tga", "oriha_harai.tga", "oriha_face.tga"}, {0.08, 0.32, 0.792}, {}},
    {"character/kesuna/02_taiki.x", {"kesu_body.tga", "kesu_face.tga", "houki.tga"}, {0.48}, {{0, 0.48}}},
    {"character/kesuna/02_move.x", {"houki.tga", "kesu_body.tga", "kesu_face.tga"}, {0.072, 0.4, 0.48}, {{0.08, 0.4}}},
    {"character/kesuna/02_atk_a.x", {"kesu_body.tga", "kesu_face.tga", "houki.tga"}, {0.32}, {}},
    {"character/kesuna/02_dmg.x", {"kesu_body.tga", "kesu_face.tga", "houki.tga"}, {0.08, 0.32, 0.792}, {}},
};

class CharacterClip : public ModelLoad, public testing::WithParamInterface<Clip> {};

TEST_P(CharacterClip, HasOneSkinnedContainerWithTheGamesMaterialOrder) {
    const Clip& clip = GetParam();
    Load(clip.path);
    ASSERT_EQ(containers_.size(), 1u);
    RecordedContainer* c = containers_[0];
    EXPECT_EQ(c->textureNames, clip.textures);
    ASSERT_NE(c->pSkinInfo, nullptr);
    ID3DXSkinInfo* skin = c->pSkinInfo;
    // Bones are tied to frames by name alone, so a name without a frame would leave that bone with
    // no matrix.
    for (DWORD b = 0; b < skin->GetNumBones(); ++b) EXPECT_NE(D3DXFrameFind(root_, skin->GetBoneName(b)), nullptr);
    ID3DXMesh* mesh = c->MeshData.pMesh;
    IDirect3DIndexBuffer9* indices = nullptr;
    mesh->GetIndexBuffer(&indices);
    DWORD faceInfluences = 0, vertexInfluences = 0;
    skin->GetMaxFaceInfluences(indices, mesh->GetNumFaces(), &faceInfluences);
    indices->Release();
    skin->GetMaxVertexInfluences(&vertexInfluences);
    D3DCAPS9 caps{};
    device_.Get()->GetDeviceCaps(&caps);
    // The capability is the highest matrix index, so one more is the number of matrices a face may
    // use.
    EXPECT_LE(faceInfluences, caps.MaxVertexBlendMatrixIndex + 1);  // hardware palette skinning
    EXPECT_LE(faceInfluences, 4u);
    EXPECT_LE(vertexInfluences, 4u);
    // Each material is used, and the faces are wound clockwise seen from outside.
    DWORD ranges = 0;
    // With a null table the call only reports the number of ranges; three match the three textures
    // of each clip.
    mesh->GetAttributeTable(nullptr, &ranges);
    EXPECT_EQ(ranges, 3u);
    Geometry g = ReadGeometry(mesh);
    size_t front = 0;
    for (size_t f = 0; f < g.indices.size() / 3; ++f) {
        // The sum of the three vertex normals stands for the outward direction, and the winding
        // agrees when the face's own normal points to the same side.
        D3DXVECTOR3 n = g.normals[g.indices[f * 3]] + g.normals[g.indices[f * 3 + 1]] + g.normals[g.indices[f * 3 + 2]];
        D3DXVECTOR3 face = FrontOf(g, f);
        if (D3DXVec3Dot(&face, &n) > 0) ++front;
    }
    // Integer arithmetic rounds the limit down: of 2500 faces, 2497 must agree.
    EXPECT_GE(front, g.indices.size() / 3 * 999 / 1000);  // a few slivers may stand edge-on
    // Start values beyond the model's range, so the first vertex replaces both.
    float low = 1e9f, high = -1e9f;
    for (const D3DXVECTOR3& p : g.positions) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    // The feet stand at y = 0, and the height must lie between 3.2 and 4.
    EXPECT_NEAR(low, 0.0f, 0.05f);
    EXPECT_GT(high, 3.2f);
    EXPECT_LT(high, 4.0f);
}

TEST_P(CharacterClip, AnimatesEveryBoneOverEachSegment) {
    const Clip& clip = GetParam();
    Load(clip.path);
    ASSERT_NE(controller_, nullptr);
    ASSERT_EQ(controller_->GetNumAnimationSets(), 1u);
    ID3DXAnimationSet* set = nullptr;
    // The returned set carries a reference, which the Release at the end of the test gives back.
    controller_->GetAnimationSet(0, &set);
    ASSERT_NE(set, nullptr);
    // The small allowance absorbs rounding in the period.
    EXPECT_GE(set->GetPeriod() + 1e-9, clip.segmentEnds.back());
    ASSERT_EQ(set->GetNumAnimations(), containers_[0]->pSkinInfo->GetNumBones());
    for (const auto& [a, b] : clip.seamless)
        for (UINT i = 0; i < set->GetNumAnimations(); ++i) {
            D3DXVECTOR3 sa, ta, sb, tb;
            D3DXQUATERNION ra, rb;
            set->GetSRT(a, i, &sa, &ra, &ta);
            set->GetSRT(b, i, &sb, &rb, &tb);
            // Rotation and height must match at both positions. The x and z of the translation are
            // not compared, so sideways travel between them is allowed.
            EXPECT_NEAR(Alike(ra, rb), 1.0f, 1e-4f) << clip.path << " animation " << i;
            EXPECT_NEAR(ta.y, tb.y, 1e-4f) << clip.path << " animation " << i;
        }
    // Something moves within every segment.
    double start = 0;
    for (double end : clip.segmentEnds) {
        // Keeps the largest change of any bone, so one moving bone is enough for a segment.
        float change = 0;
        for (UINT i = 0; i < set->GetNumAnimations(); ++i) {
            D3DXVECTOR3 s, ts, te;
            D3DXQUATERNION rs, re;
            set->GetSRT(start, i, &s, &rs, &ts);
            // Sampled halfway because a repeating segment ends in its starting pose: 01_taiki
            // compared at 0 and 0.48 would seem not to move.
            set->GetSRT((start + end) / 2, i, &s, &re, &te);
            change = std::max(change, 1 - Alike(rs, re));
        }
        // A change of 1e-4 is a turn of about 1.6 degrees.
        EXPECT_GT(change, 1e-4f) << clip.path << " segment ending at " << end;
        // The next segment starts 0.008 seconds after the end of this one, so 0.072 leads to 0.08.
        start = end + 0.008;
    }
    set->Release();
}

// Test names from the file names: "01_taiki" and so on.
template <class T>
std::string FileName(const testing::TestParamInfo<T>& info) {
    // Works for any parameter type with a path member. The stem must consist of letters, digits
    // and underscores, which is all that GoogleTest accepts in a test name.
    return std::filesystem::path(info.param.path).stem().string();
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterClip, testing::ValuesIn(kClips), FileName<Clip>);

struct Stage {
    const char* path;
    size_t materials;
};

class StageModel : public ModelLoad, public testing::WithParamInterface<Stage> {};

TEST_P(StageModel, IsOneUnskinnedMeshWhoseTexturesLieBesideIt) {
    Load(GetParam().path);
    // A stage holds no animation, so the loader hands back no controller.
    EXPECT_EQ(controller_, nullptr);
    ASSERT_EQ(containers_.size(), 1u);
    RecordedContainer* c = containers_[0];
    EXPECT_EQ(c->pSkinInfo, nullptr);
    ASSERT_EQ(c->NumMaterials, GetParam().materials);
    std::string folder = std::filesystem::path(path_).parent_path().string();
    for (const std::string& name : c->textureNames) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageModel,
                         testing::Values(Stage{"bg/library/library.x", 8}, Stage{"bg/sky_summer/soramine_summer.x", 6},
                                         Stage{"bg/sky_summer/soramine_summer_sky.x", 1}),
                         FileName<Stage>);

// The large faces that close the hall (floor, walls, ceiling) face its inside.
TEST_F(ModelLoad, LibraryHallIsClosedAndSeenFromInside) {
    Load("bg/library/library.x");
    ASSERT_EQ(containers_.size(), 1u);
    Geometry g = ReadGeometry(containers_[0]->MeshData.pMesh);
    float low = 1e9f, high = -1e9f, reach = 0;
    for (const D3DXVECTOR3& p : g.positions) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        // One distance serves both x and z, so a wall counts as part of the shell below only if it
        // stands this far out.
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.z)});
    }
    EXPECT_FLOAT_EQ(low, 10.0f);  // the game places the model at y = -10
    EXPECT_GT(reach, 150.0f);     // room for the fighters to roam
    size_t shell = 0;
    for (size_t f = 0; f < g.indices.size() / 3; ++f) {
        // On one of the hall's planes: a wall, the floor or the ceiling.
        const D3DXVECTOR3* p[3];
        for (int k = 0; k < 3; ++k) p[k] = &g.positions[g.indices[f * 3 + k]];
        // All three corners must lie on the same plane; a face that merely touches a wall with one
        // corner does not count.
        auto all = [&](auto on) { return on(*p[0]) && on(*p[1]) && on(*p[2]); };
        bool onShell = all([&](const D3DXVECTOR3& q) { return q.x >= reach - 1e-3f; }) ||
                       all([&](const D3DXVECTOR3& q) { return q.x <= -reach + 1e-3f; }) ||
                       all([&](const D3DXVECTOR3& q) { return q.z >= reach - 1e-3f; }) ||
                       all([&](const D3DXVECTOR3& q) { return q.z <= -reach + 1e-3f; }) ||
                       all([&](const D3DXVECTOR3& q) { return q.y <= low + 1e-3f; }) ||
                       all([&](const D3DXVECTOR3& q) { return q.y >= high - 1e-3f; });
        D3DXVECTOR3 front = FrontOf(g, f);
        // Leaves out faces with an area below 1000, since the length is twice the area. Small
        // details lying on a wall may then face any way.
        if (!onShell || D3DXVec3Length(&front) < 2000) continue;
        ++shell;
        // The point (0, 60, 0) stands for the inside of the hall; a positive product means that
        // the face's front is turned towards it.
        D3DXVECTOR3 toCentre = D3DXVECTOR3(0, 60, 0) - *p[0];
        EXPECT_GT(D3DXVec3Dot(&front, &toCentre), 0) << "face " << f;
    }
    // Without this the test would pass if no face had been recognised as part of the shell.
    EXPECT_GT(shell, 10u);
}

// The game places the ground at y = -70: its plaza must lie at y = 70, and stay inside the sky.
TEST_F(ModelLoad, SummerPlazaIsFlatAtTheFightersFeet) {
    Load("bg/sky_summer/soramine_summer.x");
    ASSERT_EQ(containers_.size(), 1u);
    Geometry g = ReadGeometry(containers_[0]->MeshData.pMesh);
    size_t plaza = 0;
    float reach = 0;
    for (const D3DXVECTOR3& p : g.positions) {
        // Horizontal distance from the model's vertical axis; height plays no part in it.
        float r = std::hypot(p.x, p.z);
        reach = std::max(reach, r);
        // Every vertex within 100 units of the axis has to lie at the ground height, so nothing
        // may rise from the plaza there.
        if (r < 100) {
            ++plaza;
            EXPECT_FLOAT_EQ(p.y, 70.0f);
        }
    }
    EXPECT_GT(plaza, 100u);
    EXPECT_GT(reach, 300.0f);
    EXPECT_LT(reach, 900.0f);  // the sky dome's radius
}

TEST_F(ModelLoad, SkyDomeEnclosesThePlayAreaAndFacesItsCentre) {
    Load("bg/sky_summer/soramine_summer_sky.x");
    ASSERT_EQ(containers_.size(), 1u);
    Geometry g = ReadGeometry(containers_[0]->MeshData.pMesh);
    const D3DXVECTOR3 centre(0, 70, 0);  // the ground's plaza, placed at world y = 0
    for (const D3DXVECTOR3& p : g.positions) {
        D3DXVECTOR3 d = p - centre;
        float distance = D3DXVec3Length(&d);
        EXPECT_GT(distance, 500.0f);
        // The 200 units are the allowance for a camera away from the centre, so each vertex must
        // be less than 1336 from it.
        EXPECT_LT(distance + 200, 1536.0f);  // within the far plane from anywhere the camera goes
    }
    for (size_t f = 0; f < g.indices.size() / 3; ++f) {
        // One corner is enough: the product is the same for any point in the plane of the face. No
        // face is left out here, so a single one turned outwards fails the test.
        D3DXVECTOR3 toCentre = centre - g.positions[g.indices[f * 3]], front = FrontOf(g, f);  // seen from inside
        EXPECT_GT(D3DXVec3Dot(&front, &toCentre), 0) << "face " << f;
    }
}

}  // namespace
