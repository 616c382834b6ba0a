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

// A square on the left of the screen in clip space, skinned to the frame "Arm", whose
// translation goes from 0 to 1 in x over one second.
const char* const kModel = R"(
AnimTicksPerSecond { 100; }
Frame Root {
  Frame Arm { }
  Mesh Square {
    4; -0.9;-0.4;0.5;, -0.9;0.4;0.5;, -0.1;0.4;0.5;, -0.1;-0.4;0.5;;
    1; 4;0,1,2,3;;
    XSkinMeshHeader { 1; 1; 1; }
    SkinWeights { "Arm"; 4; 0,1,2,3; 1,1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  }
}
AnimationSet Slide { Animation { { Arm } AnimationKey { 2; 2; 0;3;0,0,0;;, 100;3;1,0,0;;; } } }
)";

class SkinnedPose : public ScreenTest {
protected:
    // Sets the palette for the converted mesh and draws every bone combination.
    void Draw(ID3DXSkinInfo* skin, ID3DXMesh* blended, ID3DXBuffer* combinations, DWORD count, D3DXFRAME* root) {
        BeginFrame();
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device_->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_0WEIGHTS);
        device_->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
        const D3DXBONECOMBINATION* table = static_cast<const D3DXBONECOMBINATION*>(combinations->GetBufferPointer());
        for (DWORD c = 0; c < count; ++c) {
            DWORD bone = table[c].BoneId[0];
            D3DXFRAME* frame = D3DXFrameFind(root, skin->GetBoneName(bone));
            D3DXMATRIX palette;
            D3DXMatrixMultiply(&palette, skin->GetBoneOffsetMatrix(bone), &frame->TransformationMatrix);
            device_->SetTransform(D3DTS_WORLDMATRIX(0), &palette);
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
    ASSERT_EQ(skin->ConvertToIndexedBlendedMesh(container->MeshData.pMesh, 0, 4, container->pAdjacency, nullptr,
                                                nullptr, nullptr, &influences, &count, &combinations, &blended),
              D3D_OK);
    EXPECT_EQ(influences, 1u);

    controller->AdvanceTime(0.0, nullptr);
    Draw(skin, blended, combinations, count, root);
    EXPECT_EQ(At(200, 300), kWhite);
    EXPECT_EQ(At(600, 300), kBlack);

    controller->AdvanceTime(1.0, nullptr);
    Draw(skin, blended, combinations, count, root);
    SavePng("skinned_pose.png");
    EXPECT_EQ(At(200, 300), kBlack);
    EXPECT_EQ(At(600, 300), kWhite);

    combinations->Release();
    blended->Release();
    controller->Release();
    D3DXFrameDestroy(root, &allocator);
}

}  // namespace
