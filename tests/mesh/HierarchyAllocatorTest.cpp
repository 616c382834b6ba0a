/*
 * Exercises the allocator that builds frames and mesh containers for the D3DX loader, and its two
 * ways of filling a container's texture list: loading the named files, or copying from lists given
 * beforehand. The tests call Setup and ResetCounter, then Request containers, and compare their
 * texture lists with the entries of the container list. Containers are matched to entries by
 * request order, so the counter has to restart before a new run. TearDown destroys the containers,
 * then frees the texture lists that were filed for them.
 */
#include "HierarchyAllocator.h"

#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FixtureFiles.h"
#include "MeshFrame.h"
#include "PtrArray.h"
#include "SkinnedMeshContainer.h"
#include "TestDevice.h"
#include "TestMeshes.h"
#include "Texture.h"

namespace {

class HierarchyAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override { mesh = MakeTriangles(device.Get(), 3, D3DFVF_XYZ | D3DFVF_NORMAL, 3); }

    void TearDown() override {
        for (D3DXMESHCONTAINER* container : made) allocator.DestroyMeshContainer(container);
        if (list) {
            // An entry that still equals the one in given was not replaced by a container's list.
            // It belongs to the test, often as a local variable, and must not be freed here.
            for (uint32_t i = 0; i < list->count; ++i)
                if (list->Get(i) != given.Get(i))
                    SkinnedMeshContainer::FreeTextureList(static_cast<PtrArray*>(list->Get(i)),
                                                          !allocator.texturesShared);
            delete list;
        }
        mesh->Release();
    }

    // Requests one container of the given materials, as the loader does.
    SkinnedMeshContainer* Request(const std::vector<D3DXMATERIAL>& materials) {
        // D3DXMESHDATA holds its mesh pointers in a union, so Type has to say that pMesh is the
        // one in use.
        D3DXMESHDATA data{};
        data.Type = D3DXMESHTYPE_MESH;
        data.pMesh = mesh;
        D3DXMESHCONTAINER* container = nullptr;
        // The null arguments are the effects, the adjacency and the skin info, which makes this an
        // unskinned container. The check is an EXPECT because an ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(allocator.CreateMeshContainer("part", &data, materials.data(), nullptr,
                                                static_cast<DWORD>(materials.size()), nullptr, nullptr, &container),
                  S_OK);
        made.push_back(container);
        return static_cast<SkinnedMeshContainer*>(container);
    }

    // Shared mode: list is a copy of `given`, entry k the texture list for container k.
    void ShareLists(const std::vector<PtrArray*>& lists) {
        // Two copies are needed because the allocator overwrites entries of list with the
        // containers' own lists. The originals stay in given, where TearDown looks them up.
        given.Resize(static_cast<uint32_t>(lists.size()));
        list = new PtrArray;
        list->Resize(static_cast<uint32_t>(lists.size()));
        for (uint32_t k = 0; k < lists.size(); ++k) {
            given.Set(k, lists[k]);
            list->Set(k, lists[k]);
        }
        // The list has to exist before Setup, which picks shared mode when the slot already holds
        // one. The reset makes the next container number 0, matching entry 0.
        allocator.Setup(device.Get(), &list, "");
        allocator.ResetCounter();
    }

    // Declared first and so destroyed last, after the allocator that was handed its pointer.
    TestDevice device;
    HierarchyAllocator allocator;
    ID3DXMesh* mesh = nullptr;
    // Null at first, which selects owned mode. The allocator then creates the list through this
    // slot, and TearDown deletes it.
    PtrArray* list = nullptr;
    PtrArray given;
    std::vector<D3DXMESHCONTAINER*> made;
};

// The size is read before the push, so three files get the numbers 0, 1 and 2. A null file gives a
// material that names no texture.
std::vector<D3DXMATERIAL> Materials(std::vector<const char*> files) {
    std::vector<D3DXMATERIAL> materials;
    for (const char* file : files) materials.push_back(NamedMaterial(static_cast<float>(materials.size()), file));
    return materials;
}

TEST_F(HierarchyAllocatorTest, FramesStartAsIdentityLeaves) {
    D3DXFRAME* named = nullptr;
    ASSERT_EQ(allocator.CreateFrame("Hip", &named), S_OK);
    auto* frame = static_cast<MeshFrame*>(named);
    EXPECT_STREQ(frame->Name, "Hip");
    EXPECT_EQ(frame->pMeshContainer, nullptr);
    EXPECT_EQ(frame->pFrameSibling, nullptr);
    EXPECT_EQ(frame->pFrameFirstChild, nullptr);
    EXPECT_EQ(frame->linkedContainer, nullptr);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(frame->TransformationMatrix, identity);
    EXPECT_EQ(frame->combinedMatrix, identity);
    EXPECT_EQ(allocator.DestroyFrame(frame), S_OK);
    // Null is accepted by both destroy calls and counts as success.
    EXPECT_EQ(allocator.DestroyFrame(nullptr), S_OK);
    EXPECT_EQ(allocator.DestroyMeshContainer(nullptr), S_OK);
}

TEST_F(HierarchyAllocatorTest, NamelessFramesShareTheEmptyName) {
    D3DXFRAME* first = nullptr;
    D3DXFRAME* second = nullptr;
    allocator.CreateFrame(nullptr, &first);
    allocator.CreateFrame(nullptr, &second);
    EXPECT_STREQ(first->Name, "");
    // Compares addresses, not text: the two frames point at one shared empty string, so destroying
    // the first must not free it under the second.
    EXPECT_EQ(first->Name, second->Name);
    allocator.DestroyFrame(first);
    allocator.DestroyFrame(second);
    EXPECT_STREQ(MeshFrame::CopyName(nullptr), "");
}

TEST_F(HierarchyAllocatorTest, DestroyingAnUnlinkedFrameFreesItAlone) {
    D3DXFRAME* parent = nullptr;
    D3DXFRAME* child = nullptr;
    allocator.CreateFrame("parent", &parent);
    allocator.CreateFrame("child", &child);
    parent->pFrameFirstChild = child;
    allocator.DestroyFrame(parent);
    // Reads the child after its parent is gone. DestroyFrame does not follow pFrameFirstChild, so
    // the child still has to be destroyed by itself.
    EXPECT_STREQ(child->Name, "child");
    allocator.DestroyFrame(child);
}

TEST_F(HierarchyAllocatorTest, ModeFollowsTheSlot) {
    PtrArray* slot = nullptr;
    allocator.Setup(device.Get(), &slot, ".\\models\\");
    EXPECT_EQ(allocator.device, device.Get());
    // The allocator keeps the address of the slot rather than the list in it, so a list stored
    // there later is reached as well.
    EXPECT_EQ(allocator.containerList, &slot);
    EXPECT_EQ(allocator.directory, ".\\models\\");
    EXPECT_EQ(allocator.texturesShared, 0);

    PtrArray lists;
    slot = &lists;
    // Filling the slot is followed by another call, which works out the mode again from what the
    // slot now holds.
    allocator.SetContainerList(&slot);
    EXPECT_EQ(allocator.texturesShared, 1);
}

TEST_F(HierarchyAllocatorTest, OwnedModeLoadsOnlyTheNamedTexture) {
    // Width and height differ so that swapping them would show in the size checks below.
    WriteFixture("mesh_fixtures/owned/skin.tga", TgaImage(4, 2, 0, 0, 255, 255));
    allocator.Setup(device.Get(), &list, "mesh_fixtures/owned/");
    allocator.ResetCounter();
    SkinnedMeshContainer* container = Request(Materials({nullptr, "skin.tga", nullptr}));

    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1u);
    EXPECT_EQ(list->Get(0), container->textures);
    ASSERT_EQ(container->textures->count, 3u);
    EXPECT_EQ(container->textures->Get(0), nullptr);
    EXPECT_EQ(container->textures->Get(2), nullptr);
    auto* texture = static_cast<Texture*>(container->textures->Get(1));
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->GetWidth(), 4u);
    EXPECT_EQ(texture->GetHeight(), 2u);
}

TEST_F(HierarchyAllocatorTest, OwnedModeFilesContainersInRequestOrder) {
    allocator.Setup(device.Get(), &list, "");
    allocator.ResetCounter();
    std::vector<SkinnedMeshContainer*> containers;
    for (int k = 0; k < 4; ++k) containers.push_back(Request(Materials({nullptr, "missing.tga"})));

    EXPECT_EQ(allocator.containerCount, 4u);
    ASSERT_EQ(list->count, 4u);
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(list->Get(k), containers[k]->textures);
    // A texture that fails to load keeps its slot, without a Direct3D texture.
    auto* missing = static_cast<Texture*>(containers[0]->textures->Get(1));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetTexture(), nullptr);
    allocator.ResetCounter();
    EXPECT_EQ(allocator.containerCount, 0u);
}

TEST_F(HierarchyAllocatorTest, SharedModeCopiesTheGivenSlotsThatFit) {
    // These textures are locals and are gone before TearDown runs. It passes false to
    // FreeTextureList in shared mode, so that just the lists are freed.
    Texture a(device.Get()), b(device.Get()), c(device.Get());
    PtrArray three, one;
    three.Resize(3);
    three.Set(0, &a);
    three.Set(1, &b);
    three.Set(2, &c);
    one.Resize(1);
    one.Set(0, &c);
    ShareLists({&three, &one});

    // The first container wants two textures and its entry has three, so a and b are copied and c
    // is left out. The second also wants two but its entry has one, so its slot 1 stays null.
    SkinnedMeshContainer* first = Request(Materials({nullptr, nullptr}));
    SkinnedMeshContainer* second = Request(Materials({nullptr, nullptr}));

    EXPECT_EQ(first->textures->count, 2u);
    EXPECT_EQ(first->textures->Get(0), &a);
    EXPECT_EQ(first->textures->Get(1), &b);
    EXPECT_EQ(second->textures->Get(0), &c);
    EXPECT_EQ(second->textures->Get(1), nullptr);
    EXPECT_EQ(list->Get(0), first->textures);
    EXPECT_EQ(list->Get(1), second->textures);
    EXPECT_EQ(three.Get(2), &c);  // the caller's lists are untouched
}

TEST_F(HierarchyAllocatorTest, SharedModeWithoutUsableEntryKeepsNullSlots) {
    // Covers two cases with one list: container 0 finds a null entry, and container 1 lies past
    // the end, which makes the list grow from one entry to two.
    ShareLists({nullptr});
    SkinnedMeshContainer* first = Request(Materials({nullptr}));
    SkinnedMeshContainer* beyond = Request(Materials({nullptr}));

    EXPECT_EQ(first->textures->Get(0), nullptr);
    EXPECT_EQ(list->Get(0), first->textures);
    // A container past the end of the given list still has its list filed, for its owner to free.
    ASSERT_EQ(list->count, 2u);
    EXPECT_EQ(list->Get(1), beyond->textures);
    EXPECT_EQ(allocator.texturesShared, 1);
}

}  // namespace
