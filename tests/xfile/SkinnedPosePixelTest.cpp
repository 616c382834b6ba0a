// A skinned, animated .x model drawn through OpenGL: the pose it is drawn in follows the
// animation controller.
#include <d3dx9.h>

#include <gtest/gtest.h>

#include <fstream>

#include "RecordingAllocator.h"
#include "ScreenTest.h"
#include "XFileText.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFFFFu;
constexpr DWORD kBlack = 0xFF000000u;

// Two squares in clip space, the left one skinned to the frame "Still", the right one to
// "Arm", whose translation goes from 0 to 0.5 in y over one second.
const char* const kModel = R"(
AnimTicksPerSecond { 100; }
Frame Root {
  Frame Still { }
  Frame Arm { }
  Mesh Squares {
    8; -0.9;-0.4;0.5;, -0.9;0.0;0.5;, -0.1;0.0;0.5;, -0.1;-0.4;0.5;,
       0.1;-0.4;0.5;, 0.1;0.0;0.5;, 0.9;0.0;0.5;, 0.9;-0.4;0.5;;
    2; 4;0,1,2,3;, 4;4,5,6,7;;
    XSkinMeshHeader { 1; 1; 2; }
    SkinWeights { "Still"; 4; 0,1,2,3; 1,1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
    SkinWeights { "Arm"; 4; 4,5,6,7; 1,1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  }
}
AnimationSet Lift { Animation { { Arm } AnimationKey { 2; 2; 0;3;0,0,0;;, 100;3;0,0.5,0;;; } } }
)";

// Pixels of the two squares' lower halves and of the band above the right one.
constexpr int kLeftX = 200, kRightX = 600, kLowY = 360, kHighY = 240;

class SkinnedPose : public ScreenTest {
protected:
    static constexpr DWORD kPalette = 2;

    // Sets the palette for the converted mesh and draws every bone combination.
    void Draw(ID3DXSkinInfo* skin, ID3DXMesh* blended, ID3DXBuffer* combinations, DWORD count, D3DXFRAME* root) {
        BeginFrame();
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_0WEIGHTS);
        device_->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
        const D3DXBONECOMBINATION* table = static_cast<const D3DXBONECOMBINATION*>(combinations->GetBufferPointer());
        for (DWORD c = 0; c < count; ++c) {
            for (DWORD slot = 0; slot < kPalette; ++slot) {
                DWORD bone = table[c].BoneId[slot];
                if (bone == 0xFFFFFFFFu) continue;
                D3DXFRAME* frame = D3DXFrameFind(root, skin->GetBoneName(bone));
                D3DXMATRIX palette;
                D3DXMatrixMultiply(&palette, skin->GetBoneOffsetMatrix(bone), &frame->TransformationMatrix);
                device_->SetTransform(D3DTS_WORLDMATRIX(slot), &palette);
            }
            blended->DrawSubset(c);
        }
        EndFrame();
    }
};

TEST_F(SkinnedPose, ChangesBetweenTwoDraws) {
    std::ofstream("skinned_pose.x") << XText(kModel);
    RecordingAllocator allocator;
    D3DXFRAME* root = nullptr;
    ID3DXAnimationController* controller = nullptr;
    ASSERT_EQ(D3DXLoadMeshHierarchyFromXA("skinned_pose.x", D3DXMESH_MANAGED, device_, &allocator, nullptr, &root,
                                          &controller),
              D3D_OK);
    ASSERT_NE(controller, nullptr);
    D3DXMESHCONTAINER* container = root->pMeshContainer;
    ASSERT_NE(container, nullptr);
    ID3DXSkinInfo* skin = container->pSkinInfo;
    ASSERT_NE(skin, nullptr);
    ID3DXMesh* blended = nullptr;
    ID3DXBuffer* combinations = nullptr;
    DWORD influences = 0, count = 0;
    ASSERT_EQ(skin->ConvertToIndexedBlendedMesh(container->MeshData.pMesh, 0, kPalette, container->pAdjacency, nullptr,
                                                nullptr, nullptr, &influences, &count, &combinations, &blended),
              D3D_OK);
    EXPECT_EQ(influences, 1u);

    // Both bones in one palette: slot 0 and slot 1.
    EXPECT_EQ(count, 1u);

    controller->AdvanceTime(0.0, nullptr);
    Draw(skin, blended, combinations, count, root);
    EXPECT_EQ(At(kLeftX, kLowY), kWhite);
    EXPECT_EQ(At(kRightX, kLowY), kWhite);
    EXPECT_EQ(At(kRightX, kHighY), kBlack);

    controller->AdvanceTime(1.0, nullptr);
    Draw(skin, blended, combinations, count, root);
    SavePng("skinned_pose.png");
    EXPECT_EQ(At(kLeftX, kLowY), kWhite);
    EXPECT_EQ(At(kLeftX, kHighY), kBlack);
    EXPECT_EQ(At(kRightX, kLowY), kBlack);
    EXPECT_EQ(At(kRightX, kHighY), kWhite);

    combinations->Release();
    blended->Release();
    controller->Release();
    D3DXFrameDestroy(root, &allocator);
}

}  // namespace
