/*
 * Tests D3DXLoadMeshHierarchyFromXA from end to end: x-files go in, and the frames, mesh
 * containers, skin info and animation controller that come out are checked. Input is either a
 * ready-made fixture file or text that WriteFile puts on disk, and Load passes it to the loader
 * with the fixture's device and allocator. The recording allocator logs its create and destroy
 * calls and counts live objects, so tests can compare the order of creation. TearDown then frees
 * what was loaded and expects both counts to be zero, which makes the fixture's tests leak checks
 * as well. The failure tests at the end make the input, the allocator or the device fail partway
 * through a load.
 */
#include <d3dx9.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "RecordingAllocator.h"
#include "TestDevice.h"
#include "XFileText.h"

namespace {

using testing::ElementsAre;

std::string Fixture(const char* name) { return std::string(XFILE_FIXTURES) + "/" + name; }

// Writes the file into the test's working folder under a name of the running test (tests
// run in parallel) and gives its name.
std::string WriteFile(const std::string& name, const std::string& contents) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = std::string(test->test_suite_name()) + "." + test->name() + "." + name;
    // Names of parameterized tests contain slashes, which would be taken for folders.
    // Table/BadLoads with case 0 becomes Table_BadLoads.FailAndGiveBackEverythingMade_0.bad.x.
    std::replace(path.begin(), path.end(), '/', '_');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

class HierarchyLoader : public testing::Test {
protected:
    // The results go into the fixture's members, where TearDown finds them. Without wantController
    // the loader gets a null pointer and controller stays null.
    HRESULT Load(const std::string& path, bool wantController = true) {
        return D3DXLoadMeshHierarchyFromXA(path.c_str(), D3DXMESH_MANAGED, device.Get(), &allocator, nullptr, &root,
                                           wantController ? &controller : nullptr);
    }
    // The controller goes first because it is bound to frames of the tree. Both pointers may be
    // null after a failed load; the counts are checked even then, so anything the loader made and
    // did not destroy shows up here.
    void TearDown() override {
        if (controller) controller->Release();
        if (root) D3DXFrameDestroy(root, &allocator);
        EXPECT_EQ(allocator.liveFrames, 0);
        EXPECT_EQ(allocator.liveContainers, 0);
    }

    TestDevice device;
    RecordingAllocator allocator;
    D3DXFRAME* root = nullptr;
    ID3DXAnimationController* controller = nullptr;
};

// The parameter is the name of a fixture file. The same expectations run on a text, a binary and a
// compressed form of the cube.
class CubeForms : public HierarchyLoader, public testing::WithParamInterface<const char*> {};

TEST_P(CubeForms, GiveTheSameHierarchy) {
    ASSERT_EQ(Load(Fixture(GetParam())), D3D_OK);
    // A frame is created before its children and before its own container.
    EXPECT_THAT(allocator.calls, ElementsAre("frame Root", "frame Cube", "container Cube"));
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Name, "Root");
    EXPECT_FLOAT_EQ(root->TransformationMatrix._32, 1.0f);
    EXPECT_EQ(root->pFrameSibling, nullptr);
    EXPECT_EQ(root->pMeshContainer, nullptr);
    D3DXFRAME* cube = root->pFrameFirstChild;
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(D3DXFrameFind(root, "Cube"), cube);
    // The container was made by the recording allocator, so it can be cast to that allocator's own
    // type, which keeps copies of the materials, texture names and adjacency.
    RecordedContainer* container = static_cast<RecordedContainer*>(cube->pMeshContainer);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->MeshData.Type, D3DXMESHTYPE_MESH);
    ID3DXMesh* mesh = container->MeshData.pMesh;
    EXPECT_EQ(mesh->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    EXPECT_EQ(mesh->GetNumFaces(), 12u);
    // Six sides with four vertices each; the corners are not shared between sides. Two triangles
    // per side give the 12 faces.
    EXPECT_EQ(mesh->GetNumVertices(), 24u);
    EXPECT_EQ(mesh->GetOptions(), DWORD(D3DXMESH_MANAGED));
    DWORD ranges = 0;
    // With a null table the call only reports the number of ranges.
    mesh->GetAttributeTable(nullptr, &ranges);
    EXPECT_EQ(ranges, 1u);
    ASSERT_EQ(container->NumMaterials, 1u);
    EXPECT_THAT(container->textureNames, ElementsAre(""));
    EXPECT_NEAR(container->materials[0].MatD3D.Diffuse.g, 0.639216f, 1e-5);
    // Each side has vertices of its own: its two faces share one edge, and no other.
    ASSERT_EQ(container->adjacency.size(), 36u);
    // 12 faces with 3 edges give 36 entries. One edge of each face has a neighbour, so 12 entries
    // are filled and 24 hold the marker for no neighbour.
    EXPECT_EQ(std::count(container->adjacency.begin(), container->adjacency.end(), 0xFFFFFFFFu), 24);
    // Entry 3 * face + edge names the face across that edge: edge 2 of face 0 touches face 1, and
    // edge 0 of face 1 touches face 0.
    EXPECT_EQ(container->adjacency[2], 1u);
    EXPECT_EQ(container->adjacency[3], 0u);
    ID3DXSkinInfo* skin = container->pSkinInfo;
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetNumBones(), 1u);
    EXPECT_STREQ(skin->GetBoneName(0), "Cube");
    // The single bone influences all 24 vertices of the built mesh.
    EXPECT_EQ(skin->GetNumBoneInfluences(0), 24u);
    EXPECT_FLOAT_EQ(skin->GetBoneOffsetMatrix(0)->_23, 1.0f);
    // Ticks per second but no animation set: no controller.
    EXPECT_EQ(controller, nullptr);
}

INSTANTIATE_TEST_SUITE_P(TextBinaryCompressed, CubeForms,
                         testing::Values("test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x"));

// Faces are grouped by material in the attribute table: 2 faces for material 0, 2 for material 1,
// so material 2 starts at face 4 and its 8 faces complete the 12.
TEST_F(HierarchyLoader, GivesMaterialsTheirTextureNamesAndSortsFacesByMaterial) {
    ASSERT_EQ(Load(Fixture("kwxport_test_cubewithvcolors.x")), D3D_OK);
    RecordedContainer* container = static_cast<RecordedContainer*>(root->pMeshContainer);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->pSkinInfo, nullptr);
    ASSERT_EQ(container->NumMaterials, 3u);
    // The expected name has two backslashes at each separator, each of them escaped once more in
    // this literal. The loader hands the name on without folding the pairs.
    EXPECT_EQ(container->textureNames[0],
              "C:\\\\code\\\\sourceforge\\\\kwxport\\\\trunkMerged\\\\test\\\\data\\\\bottom.tga");
    ID3DXMesh* mesh = container->MeshData.pMesh;
    EXPECT_EQ(mesh->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1));
    D3DXATTRIBUTERANGE table[3];
    // The count goes in as the capacity of the table and comes back as the number of ranges.
    DWORD count = 3;
    ASSERT_EQ(mesh->GetAttributeTable(table, &count), D3D_OK);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(table[0].FaceCount, 2u);
    EXPECT_EQ(table[1].FaceCount, 2u);
    EXPECT_EQ(table[2].AttribId, 2u);
    EXPECT_EQ(table[2].FaceStart, 4u);
    EXPECT_EQ(table[2].FaceCount, 8u);
}

// Three objects stand at the top level, so an unnamed root is made to hold them, and the loose
// mesh gets an unnamed frame of its own below it. Inside Root, meshes and frames are made as they
// come in the file: Second only after A and its child A1.
TEST_F(HierarchyLoader, MakesFramesAndContainersInFileOrder) {
    std::string path = WriteFile("order.x", XText(R"(
Mesh Loose { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }
Frame Root {
  Mesh First { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }
  Frame A { Frame A1 { } }
  Mesh Second { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }
  Frame B { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1;; } }
}
Frame Other { }
)"));
    ASSERT_EQ(Load(path), D3D_OK);
    EXPECT_THAT(allocator.calls, ElementsAre("frame -", "frame -", "container Loose", "frame Root", "container First",
                                             "frame A", "frame A1", "container Second", "frame B", "frame Other"));
    D3DXFRAME* loose = root->pFrameFirstChild;
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Name, nullptr);
    ASSERT_NE(loose->pMeshContainer, nullptr);
    D3DXFRAME* top = loose->pFrameSibling;
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->Name, "Root");
    EXPECT_STREQ(top->pFrameSibling->Name, "Other");
    EXPECT_STREQ(top->pMeshContainer->Name, "First");
    // Several meshes in one frame form a chain, also in file order.
    EXPECT_STREQ(top->pMeshContainer->pNextMeshContainer->Name, "Second");
    EXPECT_STREQ(top->pFrameFirstChild->Name, "A");
    EXPECT_STREQ(top->pFrameFirstChild->pFrameFirstChild->Name, "A1");
    EXPECT_STREQ(top->pFrameFirstChild->pFrameSibling->Name, "B");
    EXPECT_FLOAT_EQ(D3DXFrameFind(root, "B")->TransformationMatrix._43, 5.0f);
    EXPECT_EQ(D3DXFrameFind(root, "Nobody"), nullptr);
    // The unnamed frame's mesh has no texture coordinates and no normals.
    EXPECT_EQ(loose->pMeshContainer->MeshData.pMesh->GetFVF(), DWORD(D3DFVF_XYZ));
}

// One case of the top-level rules: the file text, the allocator calls it must cause, and the shape
// of the resulting root.
struct TopLevel {
    const char* what;
    std::string body;
    std::vector<std::string> calls;
    const char* rootName;               // null: the root has none
    std::vector<std::string> children;  // the root's children, "-" for one without a name
};

// Lets GoogleTest print the case by its description instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const TopLevel& top) { return out << top.what; }

class TopLevels : public HierarchyLoader, public testing::WithParamInterface<TopLevel> {};

// Frame A carries a translation, which the root made for several objects does not take.
TEST_P(TopLevels, GiveOneRoot) {
    ASSERT_EQ(Load(WriteFile("top.x", XText(GetParam().body))), D3D_OK);
    EXPECT_EQ(allocator.calls, GetParam().calls);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->pFrameSibling, nullptr);
    // A root has a name only when it is the file's single top-level frame. A root made by the
    // loader has none and must be the identity.
    if (GetParam().rootName) {
        EXPECT_STREQ(root->Name, GetParam().rootName);
    } else {
        EXPECT_EQ(root->Name, nullptr);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        EXPECT_EQ(D3DXMATRIX(root->TransformationMatrix), identity);
    }
    std::vector<std::string> children;
    for (D3DXFRAME* child = root->pFrameFirstChild; child; child = child->pFrameSibling)
        children.push_back(child->Name ? child->Name : "-");
    EXPECT_EQ(children, GetParam().children);
}

// The 7 in the last row moves the frame along y, so a root that wrongly took over this matrix
// would fail the identity check.
const char* const kMovedFrame = "Frame A { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,7,0,1;; } }\n";
const char* const kLooseMesh = "Mesh Loose { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }\n";

// A single frame becomes the root itself. Anything else gets an unnamed root, and a loose mesh
// beside other objects gets a second unnamed frame around it. A mesh alone in the file hangs
// directly from the unnamed root, so only one frame is made and the root has no children.
INSTANTIATE_TEST_SUITE_P(
    Table, TopLevels,
    testing::Values(
        TopLevel{"one frame", "Frame Only { Frame Inner { } }", {"frame Only", "frame Inner"}, "Only", {"Inner"}},
        TopLevel{"two frames",
                 std::string(kMovedFrame) + "Frame B { }",
                 {"frame -", "frame A", "frame B"},
                 nullptr,
                 {"A", "B"}},
        TopLevel{"a frame and a mesh",
                 std::string(kMovedFrame) + kLooseMesh,
                 {"frame -", "frame A", "frame -", "container Loose"},
                 nullptr,
                 {"A", "-"}},
        TopLevel{"one mesh", kLooseMesh, {"frame -", "container Loose"}, nullptr, {}}));

// Skin weights in the file refer to its own vertex numbers, so when a vertex is split, each copy
// has to inherit the weight.
TEST_F(HierarchyLoader, SplitVerticesKeepTheirSkinWeights) {
    // Position 1 has a different normal in each face and becomes two vertices.
    std::string path = WriteFile("split.x", XText(R"(
Frame Bone {
  Mesh Fold {
    4; 0;0;0;, 0;1;0;, 1;0;0;, 1;1;1;;
    2; 3;0,1,2;, 3;2,1,3;;
    MeshNormals { 3; 0;0;-1;, 0;1;0;, 0;1;0;; 2; 3;0,0,1;, 3;1,2,2;; }
    SkinWeights { "Bone"; 2; 1, 3; 0.25, 0.75; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  }
})"));
    ASSERT_EQ(Load(path), D3D_OK);
    ID3DXMesh* mesh = root->pMeshContainer->MeshData.pMesh;
    // Four positions become five vertices. Position 1 uses normal 0 in the first face and normal 2
    // in the second, while position 2 uses normal 1 in both and stays whole.
    EXPECT_EQ(mesh->GetNumVertices(), 5u);
    ID3DXSkinInfo* skin = root->pMeshContainer->pSkinInfo;
    ASSERT_EQ(skin->GetNumBoneInfluences(0), 3u);
    DWORD vertices[3];
    float weights[3];
    skin->GetBoneInfluence(0, vertices, weights);
    std::vector<std::pair<DWORD, float>> influences;
    for (int i = 0; i < 3; ++i) influences.push_back({vertices[i], weights[i]});
    // The first face takes vertices 0, 1 and 2, then the second copy of position 1 becomes vertex
    // 3 and position 3 becomes vertex 4. The weight 0.25 therefore appears on 1 and 3, and 0.75
    // moves from 3 to 4. The order of the influences does not matter.
    EXPECT_THAT(influences, testing::UnorderedElementsAre(std::make_pair(1u, 0.25f), std::make_pair(3u, 0.25f),
                                                          std::make_pair(4u, 0.75f)));
}

// A bone without a matching frame keeps its name, its place and its influences. Dropping it would
// move A from bone 1 to bone 0.
TEST_F(HierarchyLoader, KeepsBoneNamesThatNoFrameBears) {
    std::string path = WriteFile(
        "ghost.x", XText(XTriangleFrame("A", "SkinWeights { \"Nobody\"; 1; 0; 1.0; " + std::string(kIdentity) +
                                                 " } SkinWeights { \"A\"; 2; 1, 2; 1.0, 1.0; " + kIdentity + " }")));
    ASSERT_EQ(Load(path), D3D_OK);
    ID3DXSkinInfo* skin = root->pMeshContainer->pSkinInfo;
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(skin->GetNumBones(), 2u);
    EXPECT_STREQ(skin->GetBoneName(0), "Nobody");
    EXPECT_EQ(skin->GetNumBoneInfluences(0), 1u);
    EXPECT_EQ(D3DXFrameFind(root, "Nobody"), nullptr);
    EXPECT_STREQ(skin->GetBoneName(1), "A");
}

// Wave binds Arm by name, while Ghost has no frame and must not make the load fail. The first set
// in the file ends up on track 0, and its last key at tick 10 with 10 ticks per second gives a
// period of 1 s.
TEST_F(HierarchyLoader, BindsTheAnimationToTheFramesByName) {
    std::string path = WriteFile("animated.x", XText(R"(
AnimTicksPerSecond { 10; }
Frame Root {
  Frame Arm { FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; } }
}
AnimationSet Wave {
  Animation { { Arm } AnimationKey { 2; 2; 0;3;0,0,0;;, 10;3;0,8,0;;; } }
  Animation { { Ghost } AnimationKey { 2; 1; 0;3;0,0,0;;; } }
}
AnimationSet Rest { Animation { { Arm } AnimationKey { 2; 1; 0;3;1,1,1;;; } } }
)"));
    ASSERT_EQ(Load(path), D3D_OK);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetNumAnimationSets(), 2u);
    ID3DXAnimationSet* set = nullptr;
    ASSERT_EQ(controller->GetTrackAnimationSet(0, &set), D3D_OK);
    EXPECT_STREQ(set->GetName(), "Wave");
    EXPECT_DOUBLE_EQ(set->GetPeriod(), 1.0);
    // GetTrackAnimationSet added a reference that is ours to release.
    set->Release();
    D3DXFRAME* arm = D3DXFrameFind(root, "Arm");
    // 0.25 s is tick 2.5 of 10, so y is 8 * 0.25 = 2.
    ASSERT_EQ(controller->AdvanceTime(0.25, nullptr), D3D_OK);
    // Translation from the keys, scale kept from the frame's own matrix.
    EXPECT_FLOAT_EQ(arm->TransformationMatrix._42, 2.0f);
    EXPECT_FLOAT_EQ(arm->TransformationMatrix._11, 2.0f);
    EXPECT_DOUBLE_EQ(controller->GetTime(), 0.25);
}

TEST_F(HierarchyLoader, BindsAnAnimationToTheFrameThatFrameFindFinds) {
    // Two frames named Dup: the one below A comes first, before A's sibling.
    std::string path = WriteFile("duplicate.x", XText(R"(
Frame Root { Frame A { Frame Dup { } } Frame Dup { } }
AnimationSet { Animation { { Dup } AnimationKey { 2; 1; 0;3;0,4,0;;; } } }
)"));
    ASSERT_EQ(Load(path), D3D_OK);
    ASSERT_NE(controller, nullptr);
    // A step of zero still writes the pose, which is enough to see which of the two frames was
    // bound.
    ASSERT_EQ(controller->AdvanceTime(0.0, nullptr), D3D_OK);
    D3DXFRAME* inner = root->pFrameFirstChild->pFrameFirstChild;
    D3DXFRAME* outer = root->pFrameFirstChild->pFrameSibling;
    EXPECT_EQ(D3DXFrameFind(root, "Dup"), inner);
    EXPECT_FLOAT_EQ(inner->TransformationMatrix._42, 4.0f);
    EXPECT_FLOAT_EQ(outer->TransformationMatrix._42, 0.0f);
}

// The file does have an animation, so this shows that a null controller argument is allowed and
// the hierarchy still loads.
TEST_F(HierarchyLoader, GivesNoControllerWhenNoneIsAskedFor) {
    std::string path = WriteFile(
        "animated_no_controller.x",
        XText(XTriangleFrame("F") + "AnimationSet { Animation { {F} AnimationKey { 2; 1; 0;3;0,0,0;;; } } }"));
    ASSERT_EQ(Load(path, false), D3D_OK);
    EXPECT_NE(root, nullptr);
}

// Device, allocator and root pointer are each required, while the controller pointer may be null.
// The final check shows that none of these calls, nor the one for a file that does not exist, got
// as far as creating a frame.
TEST_F(HierarchyLoader, RefusesMissingArguments) {
    std::string path = Fixture("test_cube_text.x");
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, nullptr, &allocator, nullptr, &root, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, device.Get(), nullptr, nullptr, &root, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, device.Get(), &allocator, nullptr, nullptr, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(Load("no_such_file.x"), D3DXFERR_FILENOTFOUND);
    EXPECT_TRUE(allocator.calls.empty());
}

// A file that must not load, with the error code expected for it.
struct BadLoad {
    const char* what;
    std::string body;
    HRESULT error;
};

std::ostream& operator<<(std::ostream& out, const BadLoad& bad) { return out << bad.what; }

class BadLoads : public HierarchyLoader, public testing::WithParamInterface<BadLoad> {};

// The loader leaves both results null, so TearDown has nothing to destroy. Its zero counts can
// then only come from the loader cleaning up after itself.
TEST_P(BadLoads, FailAndGiveBackEverythingMade) {
    std::string path = WriteFile("bad.x", XText(GetParam().body));
    EXPECT_EQ(Load(path), GetParam().error);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(controller, nullptr);
}

// Each body starts with a valid frame A, so the fault comes after good data. In the second case
// the mesh has one vertex but a face uses index 1; in the third the only face has two corners and
// yields no triangle.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLoads,
    testing::Values(BadLoad{"truncated", XTriangleFrame("A") + "Frame B { Mesh { 3; 0;0;", D3DXFERR_PARSEERROR},
                    BadLoad{"index beyond the vertices",
                            XTriangleFrame("A") + "Frame B { Mesh { 1; 0;0;0;; 1; 3;0,0,1;; } }", D3DXFERR_BADVALUE},
                    // Found only when the second mesh is built, after the first frame and container.
                    BadLoad{"mesh without triangles",
                            XTriangleFrame("A") + "Frame B { Mesh { 2; 0;0;0;, 1;0;0;; 1; 2;0,1;; } }",
                            D3DXFERR_BADVALUE}));

TEST_F(HierarchyLoader, GivesBackEverythingWhenTheAllocatorRunsOut) {
    std::string path = WriteFile("three.x", XText(XTriangleFrame("A") + XTriangleFrame("B")));
    // Two frames with a mesh each take five creations: the unnamed root, frame A, its container,
    // frame B and its container. The loop lets each of them fail in turn.
    for (int failAt = 0; failAt < 5; ++failAt) {
        // A new allocator per round starts the counts at zero. TearDown looks only at the
        // fixture's own allocator, so the counts of this one are checked inside the loop.
        RecordingAllocator failing;
        failing.failAt = failAt;
        EXPECT_EQ(D3DXLoadMeshHierarchyFromXA(path.c_str(), 0, device.Get(), &failing, nullptr, &root, nullptr),
                  E_OUTOFMEMORY);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(failing.liveFrames, 0) << failAt;
        EXPECT_EQ(failing.liveContainers, 0) << failAt;
    }
}

TEST_F(HierarchyLoader, GivesBackEverythingWhenTheDeviceFails) {
    std::string path = WriteFile("two.x", XText(XTriangleFrame("A") + XTriangleFrame("B")));
    // The failure strikes while the second mesh is built: A's container is already made, and B has
    // its frame but no container yet.
    device.Fail("CreateVertexBuffer", E_OUTOFMEMORY, 1, 1);
    EXPECT_EQ(Load(path), E_OUTOFMEMORY);
    // Destruction runs from the bottom up: the container before its frame A, then B, and the
    // unnamed root last.
    EXPECT_THAT(allocator.calls, ElementsAre("frame -", "frame A", "container -", "frame B", "destroy container -",
                                             "destroy frame A", "destroy frame B", "destroy frame -"));
}

}  // namespace
