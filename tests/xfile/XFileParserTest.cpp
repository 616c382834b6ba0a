/*
 * Feeds .x files to ParseXFile and checks either the XFileData it fills or the error code it
 * returns. The input comes from fixture files on disk, from text built with XText, from token
 * streams built with XBinary, and from bodies packed here by Compress. Tests of good input assert
 * S_OK first and then look into the flat lists of frames, meshes and animation sets, which the
 * nodes in roots and children point into by index. Malformed input is kept in a table that pairs a
 * file with the code it must produce.
 */
#include "d3dx9/xfile/XFileParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "XFileText.h"

#include <zlib.h>

namespace platform {
namespace {

using testing::ElementsAre;

// Returns the bytes of a fixture, or an empty string when the file can't be opened, so a missing
// fixture shows up later as a failed check on the content.
std::string ReadFixture(const std::string& name) {
    // Binary mode matters on Windows, where text mode would turn CR LF pairs into LF and shift the
    // bytes of the binary and compressed fixtures.
    std::ifstream in(std::string(XFILE_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Passes pointer and size separately, so bodies with zero bytes in them reach the parser whole.
HRESULT Parse(const std::string& file, XFileData* data) { return ParseXFile(file.data(), file.size(), data); }

// The parameter is the name of a fixture file, read when the test runs.
class CubeForms : public testing::TestWithParam<const char*> {};

// One list of expectations serves the three encodings, so a difference between the text, binary
// and compressed paths fails for the encoding that strays.
TEST_P(CubeForms, GiveTheSameFramesMeshMaterialsAndSkin) {
    std::string file = ReadFixture(GetParam());
    // Stops here if the fixture is missing, which would otherwise look like a parser error.
    ASSERT_FALSE(file.empty());
    XFileData data;
    ASSERT_EQ(Parse(file, &data), S_OK);
    ASSERT_EQ(data.roots.size(), 1u);
    ASSERT_EQ(data.frames.size(), 2u);
    EXPECT_EQ(data.frames[0].name, "Root");
    EXPECT_EQ(data.frames[1].name, "Cube");
    // A 1 in _23 with a 0 in _22 means that Root's matrix sends the y axis to z. A parser that
    // mixed up rows and columns would put that 1 in _32.
    EXPECT_FLOAT_EQ(data.frames[0].transform._23, 1.0f);
    EXPECT_FLOAT_EQ(data.frames[0].transform._22, 0.0f);
    ASSERT_EQ(data.frames[1].children.size(), 1u);
    ASSERT_EQ(data.meshes.size(), 1u);
    const XMeshData& mesh = data.meshes[0];
    // A cube with hard edges has four vertices for each of its 6 sides, thus 24, and two triangles
    // for each side, thus the 12 faces below.
    EXPECT_EQ(mesh.positions.size(), 24u);
    EXPECT_FLOAT_EQ(mesh.positions[4].x, 0.999999f);
    EXPECT_EQ(mesh.faceSizes.size(), 12u);
    // Corners form one flat list over the faces. With triangles, entry 5 is the third corner of
    // the second face.
    EXPECT_EQ(mesh.corners[5], 3u);
    EXPECT_TRUE(mesh.hasNormals);
    EXPECT_FLOAT_EQ(mesh.normals[4].y, 1.0f);
    EXPECT_EQ(mesh.texCoords.size(), 24u);
    ASSERT_EQ(mesh.materials.size(), 1u);
    EXPECT_NEAR(mesh.materials[0].material.Diffuse.r, 0.639216f, 1e-5);
    EXPECT_NEAR(mesh.materials[0].material.Power, 96.07843f, 1e-4);
    EXPECT_FALSE(mesh.materials[0].hasTexture);
    EXPECT_EQ(mesh.faceMaterials.size(), 12u);
    ASSERT_EQ(mesh.skinWeights.size(), 1u);
    EXPECT_EQ(mesh.skinWeights[0].boneName, "Cube");
    EXPECT_EQ(mesh.skinWeights[0].vertices.size(), 24u);
    // Entry 23 is the last of the 24 weights, so a list read short or shifted would show here.
    EXPECT_FLOAT_EQ(mesh.skinWeights[0].weights[23], 1.0f);
    EXPECT_FLOAT_EQ(mesh.skinWeights[0].offset._32, 1.0f);
    EXPECT_EQ(data.ticksPerSecond, 24u);
}

INSTANTIATE_TEST_SUITE_P(TextBinaryCompressed, CubeForms,
                         testing::Values("test_cube_text.x", "test_cube_binary.x", "test_cube_compressed.x"));

TEST(XFileParser, ReadsColoursAndMaterialsAndSkipsUnknownObjects) {
    XFileData data;
    ASSERT_EQ(Parse(ReadFixture("kwxport_test_cubewithvcolors.x"), &data), S_OK);
    ASSERT_EQ(data.frames.size(), 1u);
    // _42 is the y part of the translation, in the fourth row of the matrix.
    EXPECT_FLOAT_EQ(data.frames[0].transform._42, -0.492126f);
    const XMeshData& mesh = data.meshes[0];
    EXPECT_EQ(mesh.name, "mesh_Box01");
    ASSERT_EQ(mesh.colors.size(), 24u);
    // Colours are packed as alpha, red, green, blue from the high byte down: 0xFFFF0000 is opaque
    // red and 0xFF00FF00 opaque green.
    EXPECT_EQ(mesh.colors[0], 0xFFFF0000u);
    EXPECT_EQ(mesh.colors[6], 0xFF00FF00u);
    ASSERT_EQ(mesh.materials.size(), 3u);
    // Once the C++ escapes are resolved, the expected name has two backslashes at each separator,
    // so they must come out of the parser as a pair.
    EXPECT_EQ(mesh.materials[1].textureFilename,
              "C:\\\\code\\\\sourceforge\\\\kwxport\\\\trunkMerged\\\\test\\\\data\\\\top.tga");
    EXPECT_FLOAT_EQ(mesh.materials[2].material.Power, 57.0f);
    EXPECT_FLOAT_EQ(mesh.materials[1].material.Specular.g, 0.78f);
    // One material index per face: two faces with material 0, two with 1 and the other eight with
    // 2.
    EXPECT_THAT(mesh.faceMaterials, ElementsAre(0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2));
}

// A file may declare any template, also a standard one with members of its own: the standard
// objects still read as the format defines them.
TEST(XFileParser, DeclarationsDoNotChangeHowObjectsRead) {
    // The declarations reuse standard names with other members. If they were applied, Frame would
    // demand a DWORD, and the tick count would be read as a float.
    const std::string declarations = R"(
template Frame { <3D82AB46-62DA-11cf-AB39-0020AF71E433> DWORD bogus; }
template Mesh { <3D82AB44-62DA-11cf-AB39-0020AF71E433> array WORD nothing[2][3]; [...] }
template SkinWeights { <6F0D123B-BAD2-4167-A0D0-80224F25FABB> STRING name; [Frame <3D82AB46-62DA-11cf-AB39-0020AF71E433>] }
template AnimTicksPerSecond { <9E415A43-7BA6-4a73-8743-B73D47E88476> FLOAT ticks; }
)";
    // The second argument of XTriangleFrame lands inside the Mesh braces, which makes SkinWeights
    // a child of the mesh. It gives one weight, 0.5 for vertex 2, and then the offset matrix.
    const std::string objects = "AnimTicksPerSecond { 30; }\n" +
                                XTriangleFrame("F", "SkinWeights { \"F\"; 1; 2; 0.5; " + std::string(kIdentity) + " }");
    // The plain file is the control: the same checks must hold with and without the declarations
    // in front.
    for (const std::string& file : {XText(objects), XText(declarations + objects)}) {
        XFileData data;
        ASSERT_EQ(Parse(file, &data), S_OK);
        EXPECT_EQ(data.ticksPerSecond, 30u);
        ASSERT_EQ(data.frames.size(), 1u);
        EXPECT_EQ(data.frames[0].name, "F");
        ASSERT_EQ(data.meshes.size(), 1u);
        EXPECT_EQ(data.meshes[0].positions.size(), 3u);
        ASSERT_EQ(data.meshes[0].skinWeights.size(), 1u);
        EXPECT_THAT(data.meshes[0].skinWeights[0].vertices, ElementsAre(2u));
    }

    // template Frame { <guid> DWORD bogus; array FLOAT m[bogus]; } Frame F { }, in binary tokens.
    XBinary binary;
    binary.Token(31).Name("Frame").Open().Guid().Token(41).Name("bogus").Token(20);
    binary.Token(52).Token(42).Name("m").Token(14).Name("bogus").Token(15).Token(20).Close();
    // The object is empty, so it would run out of data if the parser looked for the members
    // declared above.
    binary.Name("Frame").Name("F").Open().Close();
    XFileData data;
    ASSERT_EQ(Parse(binary.File(), &data), S_OK);
    ASSERT_EQ(data.frames.size(), 1u);
    EXPECT_EQ(data.frames[0].name, "F");
}

TEST(XFileParser, ReadsEveryKindOfAnimationKey) {
    // A key block holds the key type, the number of keys, and then a time, a value count and the
    // values for each key. Here type 0 is rotation, 1 scale, 2 translation and 4 a whole matrix.
    // The first animation names its bone before its keys and the second one after them, and both
    // must end up with the frame name.
    std::string file = XText(XTriangleFrame("Bone") + R"(
AnimTicksPerSecond { 100; }
AnimationSet Walk {
  Animation {
    { Bone }
    AnimationKey { 0; 2; 0;4;1,0,0,0;;, 50;4;0.7071068,0,0.7071068,0;;; }
    AnimationKey { 1; 1; 10;3;2,2,2;;; }
    AnimationKey { 2; 2; 0;3;1,2,3;;, 100;3;4,5,6;;; }
  }
  Animation Second {
    AnimationKey { 4; 1; 20;16; 0,0,2,0, 0,3,0,0, -1,0,0,0, 7,8,9,1;;; }
    { Bone }
  }
}
)");
    XFileData data;
    ASSERT_EQ(Parse(file, &data), S_OK);
    EXPECT_EQ(data.ticksPerSecond, 100u);
    ASSERT_EQ(data.animationSets.size(), 1u);
    const XAnimationSetData& set = data.animationSets[0];
    EXPECT_EQ(set.name, "Walk");
    ASSERT_EQ(set.animations.size(), 2u);
    const XAnimationData& first = set.animations[0];
    EXPECT_EQ(first.frameName, "Bone");
    ASSERT_EQ(first.rotationKeys.size(), 2u);
    EXPECT_EQ(first.rotationKeys[1].time, 50u);
    // Stored w, x, y, z and conjugated.
    EXPECT_FLOAT_EQ(first.rotationKeys[1].value.w, 0.7071068f);
    // The file has +0.7071068 for y, and conjugating flips the sign of x, y and z but leaves w
    // alone.
    EXPECT_FLOAT_EQ(first.rotationKeys[1].value.y, -0.7071068f);
    ASSERT_EQ(first.scaleKeys.size(), 1u);
    EXPECT_FLOAT_EQ(first.scaleKeys[0].value.z, 2.0f);
    ASSERT_EQ(first.translationKeys.size(), 2u);
    EXPECT_FLOAT_EQ(first.translationKeys[1].value.y, 5.0f);

    // A matrix key becomes scale, rotation and translation keys at the same time.
    const XAnimationData& second = set.animations[1];
    EXPECT_EQ(second.frameName, "Bone");
    ASSERT_EQ(second.scaleKeys.size(), 1u);
    EXPECT_EQ(second.scaleKeys[0].time, 20u);
    // Scale is the length of the matrix rows: (0,0,2) gives 2, (0,3,0) gives 3 and (-1,0,0) gives
    // 1. The fourth row, 7,8,9, is the translation.
    EXPECT_NEAR(second.scaleKeys[0].value.x, 2.0f, 1e-5);
    EXPECT_NEAR(second.scaleKeys[0].value.y, 3.0f, 1e-5);
    EXPECT_NEAR(second.scaleKeys[0].value.z, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(second.translationKeys[0].value.x, 7.0f);
    D3DXMATRIX rotation;
    // Turned back into a matrix before comparing, because a quaternion and its negative stand for
    // the same rotation. Dividing the rows by their scales leaves (0,0,1), (0,1,0) and (-1,0,0),
    // hence 1 in _13 and -1 in _31.
    D3DXMatrixRotationQuaternion(&rotation, &second.rotationKeys[0].value);
    EXPECT_NEAR(rotation._13, 1.0f, 1e-5);
    EXPECT_NEAR(rotation._31, -1.0f, 1e-5);
}

TEST(XFileParser, ResolvesReferencesToEarlierObjects) {
    // Red is referred to from two meshes, and Shared from a frame although it also stands at the
    // top level. The references come after the objects they name.
    std::string file = XText(R"(
Material Red { 1;0;0;1;; 5; 0;0;0;; 0;0;0;; TextureFilename { "red.tga"; } }
Mesh Shared { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; { Red } } }
Frame A { { Shared } }
Frame B { Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; {Red} } } }
)");
    XFileData data;
    ASSERT_EQ(Parse(file, &data), S_OK);
    // The top-level mesh, the one read again inside A, and B's.
    ASSERT_EQ(data.meshes.size(), 3u);
    // The roots are Shared, A and B. The material Red stands first in the file but makes no root
    // node.
    ASSERT_EQ(data.roots.size(), 3u);
    EXPECT_EQ(data.roots[0].kind, XNodeKind::Mesh);
    ASSERT_EQ(data.frames[0].children.size(), 1u);
    EXPECT_EQ(data.frames[0].children[0].kind, XNodeKind::Mesh);
    // The material has to arrive complete in each mesh, with its texture name and power, also in
    // the copy of Shared that was read through a reference.
    for (const XMeshData& mesh : data.meshes) {
        ASSERT_EQ(mesh.materials.size(), 1u);
        EXPECT_EQ(mesh.materials[0].textureFilename, "red.tga");
        EXPECT_FLOAT_EQ(mesh.materials[0].material.Power, 5.0f);
    }
}

TEST(XFileParser, KeepsNestingAndFileOrder) {
    // Starts with both comment styles, // and #, which must be skipped. Frames and meshes are
    // mixed on purpose, at the top level and inside Root, so that grouping them by kind would
    // break the expected order.
    std::string file = XText(R"(
// comment
# another comment
Frame Root {
  FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1;; }
  Frame A { Frame A1 { } }
  Mesh M1 { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }
  Frame B { }
}
Mesh Loose { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;; }
Frame Second { }
)");
    XFileData data;
    ASSERT_EQ(Parse(file, &data), S_OK);
    // Root, A, A1, B and Second: nested frames share one list with the top-level ones.
    ASSERT_EQ(data.frames.size(), 5u);
    EXPECT_FLOAT_EQ(data.frames[0].transform._42, 6.0f);
    const std::vector<XNode>& children = data.frames[0].children;
    // The transform matrix sets a field of the frame and doesn't count as a child, which leaves A,
    // M1 and B.
    ASSERT_EQ(children.size(), 3u);
    // A node's index is a position in data.frames or data.meshes, chosen by its kind, and not a
    // position among its siblings.
    EXPECT_EQ(data.frames[children[0].index].name, "A");
    EXPECT_EQ(children[1].kind, XNodeKind::Mesh);
    EXPECT_EQ(data.frames[children[2].index].name, "B");
    // Two steps down: Root's first child is A, whose first child is A1.
    EXPECT_EQ(data.frames[data.frames[children[0].index].children[0].index].name, "A1");
    ASSERT_EQ(data.roots.size(), 3u);
    EXPECT_EQ(data.roots[1].kind, XNodeKind::Mesh);
    EXPECT_EQ(data.meshes[data.roots[1].index].name, "Loose");
    EXPECT_EQ(data.frames[data.roots[2].index].name, "Second");
}

// Writes the same numbers as 4-byte and as 8-byte floats. XBinary puts the matching size in the
// header, and the parser has to take the width of each value from there.
TEST(XFileParser, ReadsSixtyFourBitFloats) {
    for (bool doubles : {false, true}) {
        XBinary x(doubles);
        x.Name("Frame").Name("F").Open().Name("FrameTransformMatrix").Open();
        x.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1, 0.2, 0.3, 1}).Close();
        // The face count, the corner count and the three corners sit in a single integer list, so
        // the parser must be able to read several members out of one list.
        x.Name("Mesh").Open().Ints({3}).Floats({0, 0, 0, 0, 1, 0, 1, 0, 0.125}).Ints({1, 3, 0, 1, 2});
        x.Name("MeshTextureCoords").Open().Ints({3}).Floats({0, 0, 0.5, 0.25, 1, 1}).Close();
        x.Close().Close();
        XFileData data;
        ASSERT_EQ(Parse(x.File(), &data), S_OK) << doubles;
        // 0.3 is the 15th of the 16 values, which is row 4, column 3. Reading with the wrong width
        // would shift it.
        EXPECT_FLOAT_EQ(data.frames[0].transform._43, 0.3f);
        EXPECT_FLOAT_EQ(data.meshes[0].positions[2].z, 0.125f);
        EXPECT_FLOAT_EQ(data.meshes[0].texCoords[1].y, 0.25f);
    }
    // Numbers in a text body are spelled out in digits, yet a header that says 0064 has to be
    // accepted there too.
    XFileData text;
    ASSERT_EQ(Parse(XText(XTriangleFrame("F"), "0064"), &text), S_OK);
}

// The MSZIP form of a body: the total size, then blocks of at most 32 KiB, each deflated with
// the output before it as its history.
std::string Compress(const std::string& header, const std::string& body) {
    std::string out = header;
    // The total counts the 16-byte header as well as the unpacked body, but not the four bytes of
    // the size field itself.
    uint32_t total = uint32_t(header.size() + body.size());
    out.append(reinterpret_cast<const char*>(&total), 4);
    z_stream z{};
    // Negative window bits make zlib write raw deflate data without its own header and checksum.
    // 15 gives a window of 32 KiB, the same as the largest block.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    for (size_t start = 0; start < body.size(); start += 32768) {
        size_t size = std::min<size_t>(32768, body.size() - start);
        // Every block is a deflate stream of its own. The reset drops the earlier history, so the
        // dictionary has to be set again after it.
        deflateReset(&z);
        // The history is the 32 KiB of unpacked text just before this block. Only the last block
        // can be shorter than 32768, so start - 32768 is the beginning of the previous block.
        if (start > 0) deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(body.data() + start - 32768), 32768);
        // Room for the worst case of deflate plus the two signature bytes, so that a single call
        // with Z_FINISH can complete the stream.
        std::string block(deflateBound(&z, uLong(size)) + 2, '\0');
        block[0] = 'C';
        block[1] = 'K';
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + start));
        z.avail_in = uInt(size);
        z.next_out = reinterpret_cast<Bytef*>(&block[2]);
        z.avail_out = uInt(block.size() - 2);
        EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        // avail_out is what deflate left unused at the end of the buffer, and cutting it off
        // leaves the signature and the packed data.
        block.resize(block.size() - z.avail_out);
        // The unpacked size comes first, then the packed size with the two bytes of CK included. A
        // full block of 32768 still fits in 16 bits.
        uint16_t sizes[2] = {uint16_t(size), uint16_t(block.size())};
        out.append(reinterpret_cast<const char*>(sizes), 4);
        out += block;
    }
    deflateEnd(&z);
    return out;
}

TEST(XFileParser, ReadsCompressedTextOverManyBlocks) {
    // Generates a mesh of 6000 vertices whose values depend on the index, so a lost or repeated
    // stretch of text changes the numbers.
    std::string body = "Frame F { Mesh { 6000;\n";
    for (int i = 0; i < 6000; ++i)
        body += std::to_string(i % 7) + ".5;" + std::to_string(i) + ".25;" + std::to_string(i % 3) + ";" +
                (i + 1 < 6000 ? ",\n" : ";\n");
    // Two faces that use the first three and the last three vertices, which ties the corners to
    // both ends of the list.
    body += "2; 3;0,1,2;, 3;5997,5998,5999;; } }\n";
    std::string compressed = Compress("xof 0303tzip0032", body);
    // More than 64 KiB of text needs at least three blocks, so the history has to be carried over
    // more than once and numbers may be split between blocks.
    ASSERT_GT(body.size(), 2u * 32768);
    XFileData plain, unpacked;
    ASSERT_EQ(Parse(XText(body), &plain), S_OK);
    ASSERT_EQ(Parse(compressed, &unpacked), S_OK);
    ASSERT_EQ(unpacked.meshes[0].positions.size(), 6000u);
    EXPECT_FLOAT_EQ(unpacked.meshes[0].positions[5999].y, 5999.25f);
    // Compares bit for bit with the uncompressed reading: 6000 vertices of three 4-byte floats, 12
    // bytes each.
    EXPECT_EQ(std::memcmp(plain.meshes[0].positions.data(), unpacked.meshes[0].positions.data(), 6000 * 12), 0);
    EXPECT_EQ(unpacked.meshes[0].corners, plain.meshes[0].corners);
}

// One row of the table of failures: a label for the test output, the complete file contents and
// the code that ParseXFile must return.
struct BadFile {
    const char* what;
    std::string file;
    HRESULT error;
};

// GoogleTest prints a parameter through this operator, so a failure shows the label and not the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadFile& bad) { return out << bad.what; }

class BadFiles : public testing::TestWithParam<BadFile> {};

// Compares the exact code, so a file that fails for another reason than the intended one doesn't
// pass.
TEST_P(BadFiles, FailWithTheirCode) {
    XFileData data;
    EXPECT_EQ(Parse(GetParam().file, &data), GetParam().error);
}

// The members of a valid mesh without the braces, so that rows can append child objects and be
// wrong in those alone. It has three vertices and one face, which makes 2 the highest valid index.
const std::string kTriangle = "3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,2;;";

// Nests unnamed frames and closes them properly: Deep(2) gives "Frame {Frame {}}". Depth is then
// the sole reason to refuse the file.
std::string Deep(int levels) {
    std::string file;
    for (int i = 0; i < levels; ++i) file += "Frame {";
    return file + std::string(levels, '}');
}

std::string Truncated() {
    std::string cube = ReadFixture("test_cube_binary.x");
    // Keeps the first half, so the header is intact and the data stops with objects still open.
    return cube.substr(0, cube.size() / 2);
}

std::string LyingBlock() {
    std::string cube = ReadFixture("test_cube_compressed.x");
    // Byte 20 follows the 16-byte header and the 4-byte total. Adding one to it makes the stated
    // size differ from what the block unpacks to.
    cube[20] = static_cast<char>(cube[20] + 1);  // the first block's uncompressed size
    return cube;
}

std::string CorruptDeflate() {
    std::string cube = ReadFixture("test_cube_compressed.x");
    // The deflate data starts at 26, after the two sizes at 20 to 23 and CK at 24 and 25. A first
    // byte of 0xFF has both block type bits set, a type that deflate reserves, so inflating has to
    // fail.
    for (size_t i = 26; i < 40; ++i) cube[i] = static_cast<char>(0xFF);
    return cube;
}

// Rows are meant to break one rule at a time. An index out of range gives D3DXFERR_BADVALUE, such
// as corner 3 in a mesh of three vertices, while counts that contradict each other or the data
// give D3DXFERR_BADARRAYSIZE, such as two declared materials with one present. A file that holds
// just a template is well formed but has nothing to load, hence D3DXFERR_NOTFOUND.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    testing::Values(
        BadFile{"empty", "", D3DXFERR_BADFILETYPE},
        BadFile{"not an x file", "xyz 0303txt 0032 Frame {}", D3DXFERR_BADFILETYPE},
        BadFile{"unknown format", "xof 0303abc 0032", D3DXFERR_BADFILETYPE},
        BadFile{"bad version", "xof 0a03txt 0032", D3DXFERR_BADFILEVERSION},
        BadFile{"bad float size", "xof 0303txt 0016", D3DXFERR_BADFILEFLOATSIZE},
        BadFile{"nothing in it", XText("template T { <3cf169ce-ff7c-44ab-93c0-f78f62d172e2> DWORD x; }"),
                D3DXFERR_NOTFOUND},
        BadFile{"truncated text", XText("Frame F { Mesh { 3; 0;0;0;, 0;1;"), D3DXFERR_PARSEERROR},
        BadFile{"truncated binary", Truncated(), D3DXFERR_PARSEERROR},
        BadFile{"unclosed frame", XText("Frame F { Frame G { }"), D3DXFERR_PARSEERROR},
        BadFile{"stray brace", XText("Frame F { } }"), D3DXFERR_PARSEERROR},
        BadFile{"stray data in a frame", XText("Frame F { 1; 2; }"), D3DXFERR_PARSEERROR},
        BadFile{"index beyond the vertices", XText("Frame F { Mesh { 3; 0;0;0;, 0;1;0;, 1;0;0;; 1; 3;0,1,3;; } }"),
                D3DXFERR_BADVALUE},
        BadFile{"vertex count beyond the file", XText("Frame F { Mesh { 4000000000; 0;0;0;; } }"),
                D3DXFERR_BADARRAYSIZE},
        BadFile{"texture coordinates for fewer vertices",
                XText("Frame F { Mesh { " + kTriangle + " MeshTextureCoords { 2; 0;0;, 1;1;; } } }"),
                D3DXFERR_BADARRAYSIZE},
        BadFile{"normal faces that do not match",
                XText("Frame F { Mesh { " + kTriangle + " MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 3;0,0,0;; } } }"),
                D3DXFERR_BADARRAYSIZE},
        BadFile{"normal index beyond the normals",
                XText("Frame F { Mesh { " + kTriangle + " MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; } } }"),
                D3DXFERR_BADVALUE},
        BadFile{"material index beyond the materials",
                XText("Frame F { Mesh { " + kTriangle +
                      " MeshMaterialList { 1; 1; 1;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } } }"),
                D3DXFERR_BADVALUE},
        BadFile{"fewer materials than declared",
                XText("Frame F { Mesh { " + kTriangle +
                      " MeshMaterialList { 2; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } } }"),
                D3DXFERR_BADARRAYSIZE},
        BadFile{"weights for a vertex beyond the mesh",
                XText("Frame F { Mesh { " + kTriangle + " SkinWeights { \"F\"; 1; 7; 1.0; " + kIdentity + " } } }"),
                D3DXFERR_BADVALUE},
        BadFile{"more skin weights than the header's bones",
                XText("Frame F { Mesh { " + kTriangle +
                      " XSkinMeshHeader { 1; 1; 0; } SkinWeights { \"F\"; 1; 0; 1.0; " + kIdentity + " } } }"),
                D3DXFERR_BADARRAYSIZE},
        BadFile{"reference to nothing", XText("Frame F { { Missing } }"), D3DXFERR_BADDATAREFERENCE},
        BadFile{"reference to itself", XText("Frame F { { F } }"), D3DXFERR_BADDATAREFERENCE},
        BadFile{"nesting too deep", XText(Deep(200)), D3DXFERR_PARSEERROR},
        BadFile{"unknown animation key",
                XText("Frame F { } AnimationSet { Animation { {F} AnimationKey { 7; 1; 0;1;0;;; } } }"),
                D3DXFERR_BADVALUE},
        BadFile{"key of the wrong size",
                XText("Frame F { } AnimationSet { Animation { {F} AnimationKey { 2; 1; 0;2;0,0;;; } } }"),
                D3DXFERR_BADARRAYSIZE},
        BadFile{"zero ticks per second", XText("AnimTicksPerSecond { 0; } Frame F { }"), D3DXFERR_BADVALUE},
        BadFile{"compressed block that lies about its size", LyingBlock(), D3DXFERR_BADFILE},
        BadFile{"compressed block that does not inflate", CorruptDeflate(), D3DXFERR_BADFILE},
        BadFile{"compressed file cut short", ReadFixture("test_cube_compressed.x").substr(0, 300), D3DXFERR_BADFILE},
        BadFile{"binary list longer than the file",
                std::string("xof 0303bin 0032") + std::string("\x01\x00\x05\x00\x00\x00"
                                                              "Frame"
                                                              "\x0a\x00\x07\x00\xff\xff\xff\x00",
                                                              18),
                D3DXFERR_PARSEERROR}));

// Every reference here is valid and points backwards, so a check for cycles doesn't catch it. Each
// frame includes the previous one twice: L3 would hold 8 copies of L0, and L59 would hold 2 to the
// power of 59. The parser must give up with an error and not try to expand them.
TEST(XFileParser, ExponentialReferencesAreCutShort) {
    std::string file = "Frame L0 { }\n";
    for (int i = 1; i < 60; ++i) {
        std::string previous = "L" + std::to_string(i - 1);
        file += "Frame L" + std::to_string(i) + " { {" + previous + "} {" + previous + "} }\n";
    }
    XFileData data;
    EXPECT_EQ(Parse(XText(file), &data), D3DXFERR_BADDATAREFERENCE);
}

}  // namespace
}  // namespace platform
