#include "d3dx9/xfile/XFileParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HRESULT Parse(const std::string& text, XFileData* data) { return ParseXFile(text.data(), text.size(), data); }

class CubeFixture : public testing::TestWithParam<const char*> {};

TEST_P(CubeFixture, GivesTheSameFramesMeshMaterialsAndSkin) {
    std::string file = ReadFile(std::string(XFILE_FIXTURES) + "/" + GetParam());
    ASSERT_FALSE(file.empty());
    XFileData data;
    ASSERT_EQ(Parse(file, &data), S_OK);
    ASSERT_EQ(data.roots.size(), 1u);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.frames[0].name, "Root");
    EXPECT_EQ(data.frames[1].name, "Cube");
    EXPECT_FLOAT_EQ(data.frames[0].transform._23, 1.0f);
    EXPECT_FLOAT_EQ(data.frames[0].transform._22, 0.0f);
    ASSERT_EQ(data.frames[1].children.size(), 1u);
    ASSERT_EQ(data.meshes.size(), 1u);
    const XMeshData& mesh = data.meshes[0];
    EXPECT_EQ(mesh.positions.size(), 24u);
    EXPECT_EQ(mesh.faceSizes.size(), 12u);
    EXPECT_TRUE(mesh.hasNormals);
    EXPECT_EQ(mesh.texCoords.size(), 24u);
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_NEAR(mesh.materials[0].material.Diffuse.r, 0.639216f, 1e-5);
    EXPECT_NEAR(mesh.materials[0].material.Power, 96.07843f, 1e-4);
    ASSERT_EQ(mesh.skinWeights.size(), 1u);
    EXPECT_EQ(mesh.skinWeights[0].boneName, "Cube");
    EXPECT_EQ(mesh.skinWeights[0].vertices.size(), 24u);
    EXPECT_EQ(data.ticksPerSecond, 24u);
}

INSTANTIATE_TEST_SUITE_P(AllForms, CubeFixture,
                         testing::Values("test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x"));

}  // namespace
}  // namespace platform
