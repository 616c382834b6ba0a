// The asset generator's .x writer: every file form reads back through the platform's reader, and
// declares the templates it uses beyond the standard set before any data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XWriter.h"
#include "d3dx9/xfile/MsZipInflater.h"
#include "d3dx9/xfile/XFileParser.h"

namespace {

// The bytes of a literal that holds zeros.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// One skinned triangle on the frame "Root", which an animation of one key moves.
XScene SkinnedTriangle() {
    XScene scene;
    scene.root.name = "Root";
    XMesh mesh;
    mesh.name = "Body";
    for (float x : {0.0f, 1.0f, 0.0f}) {
        Vertex v;
        v.position = {x, x == 0.0f ? 0.0f : 1.0f, 0.5f};
        v.influences[0] = {0, 1.0f};
        v.influenceCount = 1;
        mesh.mesh.vertices.push_back(v);
    }
    mesh.mesh.triangles.push_back({{0, 1, 2}, 0});
    mesh.materials.emplace_back();
    mesh.bones = {"Root"};
    mesh.boneOffsets.emplace_back();
    scene.root.meshes.push_back(mesh);
    scene.ticksPerSecond = 125;
    scene.animationSetName = "Clip";
    scene.animations.push_back({"Root", {{0, Mat4()}}});
    return scene;
}

class WrittenForms : public testing::TestWithParam<XForm> {};

TEST_P(WrittenForms, ReadBackWithTheirDeclarationsFirst) {
    const std::string file = WriteX(SkinnedTriangle(), GetParam());
    platform::XFileData data;
    ASSERT_EQ(platform::ParseXFile(file.data(), file.size(), &data), S_OK);
    EXPECT_EQ(data.ticksPerSecond, 125u);
    ASSERT_EQ(data.meshes.size(), 1u);
    EXPECT_EQ(data.meshes[0].headerBones, 1u);
    ASSERT_EQ(data.meshes[0].skinWeights.size(), 1u);
    EXPECT_EQ(data.meshes[0].skinWeights[0].boneName, "Root");
    EXPECT_EQ(data.meshes[0].skinWeights[0].weights, std::vector<float>(3, 1.0f));
    ASSERT_EQ(data.animationSets.size(), 1u);
    EXPECT_EQ(data.animationSets[0].animations[0].frameName, "Root");

    std::string body = file.substr(16);
    if (GetParam() == XForm::TextCompressed || GetParam() == XForm::BinaryCompressed) {
        std::vector<char> inflated;
        ASSERT_EQ(platform::InflateMsZip(file.data() + 16, file.size() - 16, &inflated), S_OK);
        body.assign(inflated.begin(), inflated.end());
    }
    if (GetParam() == XForm::Text || GetParam() == XForm::TextCompressed) {
        EXPECT_EQ(body.find("template AnimTicksPerSecond {\n <9E415A43-7BA6-4a73-8743-B73D47E88476>\n"), 1u);
        EXPECT_LT(body.find("template SkinWeights {"), body.find("Frame Root"));
        EXPECT_NE(body.find(" array FLOAT weights[nWeights];\n Matrix4x4 matrixOffset;\n}"), std::string::npos);
        return;
    }
    // The template token, the name, '{' and the GUID: Data1 to Data3 little-endian, then Data4.
    const std::string declaration = Bytes(
        "\x1f\x00\x01\x00\x12\x00\x00\x00"
        "AnimTicksPerSecond"
        "\x0a\x00\x05\x00\x43\x5a\x41\x9e\xa6\x7b\x73\x4a\x87\x43\xb7\x3d\x47\xe8\x84\x76"
        "\x29\x00\x01\x00\x12\x00\x00\x00"
        "AnimTicksPerSecond"
        "\x14\x00\x0b\x00");
    EXPECT_EQ(body.substr(0, declaration.size()), declaration);
    // array DWORD vertexIndices[nWeights];
    const std::string array = Bytes(
        "\x34\x00\x29\x00\x01\x00\x0d\x00\x00\x00"
        "vertexIndices"
        "\x0e\x00\x01\x00\x08\x00\x00\x00"
        "nWeights"
        "\x0f\x00\x14\x00");
    EXPECT_NE(body.find(array), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllForms, WrittenForms,
                         testing::Values(XForm::Text, XForm::Binary, XForm::TextCompressed, XForm::BinaryCompressed));

}  // namespace
