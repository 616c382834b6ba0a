// Faults the fuzzers found in the .x reader, as plain tests.
#include <gtest/gtest.h>

#include <string>

#include <d3dx9.h>

#include "d3dx9/xfile/XFileParser.h"

namespace platform {
namespace {

HRESULT Parse(const std::string& body) {
    const std::string file = "xof 0303txt 0032\n" + body;
    XFileData data;
    return ParseXFile(file.data(), file.size(), &data);
}

// Read in place, such a reference read its object again inside itself, down to the depth limit.
TEST(XFileRegressionTest, AReferenceToTheObjectItStandsInIsABadReference) {
    EXPECT_EQ(Parse("Frame Root {\n Frame Bone {\n  { Bone }\n }\n}\n"), D3DXFERR_BADDATAREFERENCE);
    EXPECT_EQ(Parse("Frame Root {\n Frame Bone {\n  { Root }\n }\n}\n"), D3DXFERR_BADDATAREFERENCE);
}

TEST(XFileRegressionTest, AReferenceToAnObjectReadBeforeStillReadsIt) {
    EXPECT_EQ(Parse("Frame Root {\n Frame Bone {\n }\n { Bone }\n}\n"), S_OK);
}

}  // namespace
}  // namespace platform
