/*
 * Builds the models by joining text: Triangle gives a small mesh, Frame wraps a body and its
 * matrix in a named frame, and nesting these calls nests the frames in the file. The two skinned
 * models share one quad and differ in the bone count and weights passed to it. The file header
 * must come once, at the very start, so the helpers leave it out except for SkinnedQuad, which
 * returns a whole file.
 */
#include "MeshFixtures.h"

#include "FixtureFiles.h"

namespace {

const char* const kHeader = "xof 0303txt 0032\n";
// The translation sits in the last row, as Direct3D multiplies row vectors: here (0, 2, 0).
const char* const kRaised = "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,2.0,0.0,1.0;;";

// The number becomes the material's specular power, 3 giving "3.0". It survives loading, so a test
// can tell from a SetMaterial call which triangle is being drawn.
std::string Triangle(int power) {
    return "Mesh {\n"
           " 3; 0.0;0.0;0.5;, 1.0;0.0;0.5;, 0.0;1.0;0.5;;\n"
           " 1; 3;0,1,2;;\n"
           " MeshMaterialList { 1; 1; 0;;\n"
           "  Material { 1.0;1.0;1.0;1.0;; " +
           std::to_string(power) +
           ".0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           " }\n"
           "}\n";
}

std::string Frame(const std::string& name, const std::string& matrix, const std::string& body) {
    return "Frame " + name + " {\n FrameTransformMatrix { " + matrix + " }\n" + body + "}\n";
}

}  // namespace

std::string TreeModel() {
    // A frame's own triangle is written ahead of its child frames, which is what makes the powers
    // run from 1 to 5 through the file.
    return kHeader + Frame("R", kIdentityMatrix,
                           Triangle(1) + Frame("A", kRaised, Triangle(2) + Frame("A1", kIdentityMatrix, Triangle(3))) +
                               Frame("B", kIdentityMatrix, Triangle(4) + Frame("B1", kIdentityMatrix, Triangle(5))));
}

std::string PairModel() { return kHeader + Frame("Pair", kIdentityMatrix, Triangle(1) + Triangle(2)); }

std::string MaterialsModel(const std::string& textureName) {
    // The conversion to std::string is needed because two character pointers cannot be added. In
    // the material list, face k uses material k, so the three faces form three separate subsets.
    return std::string(kHeader) +
           "Frame Body {\n"
           " Mesh {\n"
           "  5; 0.0;0.0;0.5;, 1.0;0.0;0.5;, 0.0;1.0;0.5;, 1.0;1.0;0.5;, 2.0;0.0;0.5;;\n"
           "  3; 3;0,2,1;, 3;1,2,3;, 3;1,3,4;;\n"
           "  MeshTextureCoords { 5; 0.0;0.0;, 1.0;0.0;, 0.0;1.0;, 1.0;1.0;, 1.0;0.0;; }\n"
           "  MeshMaterialList { 3; 3; 0,1,2;;\n"
           "   Material { 1.0;0.5;0.25;1.0;; 7.0; 0.1;0.2;0.3;; 0.4;0.5;0.6;; }\n"
           "   Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { \"" +
           textureName +
           "\"; } }\n"
           "   Material { 0.0;1.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           "  }\n"
           " }\n"
           "}\n";
}

namespace {

// The skinned quad of SkinnedModel with the given bone count and SkinWeights objects.
std::string SkinnedQuad(int bones, const std::string& weights) {
    // The bone count in XSkinMeshHeader must equal the number of SkinWeights objects in the text
    // passed in. The two ones before it allow a single bone per vertex and per face. The quad
    // hangs under Root, beside Bone, and follows Bone through its weights alone.
    return std::string(kHeader) +
           "AnimTicksPerSecond { 100; }\n"
           "Frame Root {\n"
           " FrameTransformMatrix { " +
           kIdentityMatrix +
           " }\n"
           " Frame Bone {\n"
           "  FrameTransformMatrix { " +
           kIdentityMatrix +
           " }\n"
           " }\n"
           " Mesh Quad {\n"
           "  4; -0.25;-0.25;0.5;, -0.25;0.25;0.5;, 0.25;0.25;0.5;, 0.25;-0.25;0.5;;\n"
           "  2; 3;0,1,2;, 3;0,2,3;;\n"
           "  MeshMaterialList { 1; 2; 0,0;;\n"
           "   Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           "  }\n"
           "  XSkinMeshHeader { 1; 1; " +
           std::to_string(bones) + "; }\n" + weights +
           " }\n"
           "}\n"
           "AnimationSet Slide {\n"
           " Animation {\n"
           "  { Bone }\n"
           "  AnimationKey { 2; 2; 0;3;0.0,0.0,0.0;;, 100;3;1.0,0.0,0.0;;; }\n"
           " }\n"
           "}\n";
}

}  // namespace

std::string SkinnedModel() {
    return SkinnedQuad(
        1, "  SkinWeights { \"Bone\"; 4; 0,1,2,3; 1.0,1.0,1.0,1.0; " + std::string(kIdentityMatrix) + " }\n");
}

std::string GhostBoneModel() {
    // Each vertex is listed under exactly one of the two bones, which keeps to the header's limit
    // of one weight per vertex.
    return SkinnedQuad(2, "  SkinWeights { \"Bone\"; 2; 0,1; 1.0,1.0; " + std::string(kIdentityMatrix) +
                              " }\n"
                              "  SkinWeights { \"Ghost\"; 2; 2,3; 1.0,1.0; "
                              "1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,3.0,0.0,0.0,1.0;; }\n");
}

// Frame adds no header, so its text can follow the complete skinned file directly.
std::string SkinnedThenPlainModel() { return SkinnedModel() + Frame("Plain", kRaised, Triangle(9)); }

std::string StaticModel() {
    // The single normal is shared: the face's three corners all index normal 0.
    return std::string(kHeader) +
           "Frame Stage {\n"
           " FrameTransformMatrix { " +
           kIdentityMatrix +
           " }\n"
           " Mesh {\n"
           "  3; 0.0;0.0;0.5;, 1.0;0.0;0.5;, 0.0;1.0;0.5;;\n"
           "  1; 3;0,1,2;;\n"
           "  MeshNormals { 1; 0.0;0.0;-1.0;; 1; 3;0,0,0;; }\n"
           "  MeshMaterialList { 1; 1; 0;;\n"
           "   Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
           "  }\n"
           " }\n"
           "}\n";
}

std::string LongChainModel(int frames) {
    std::string chain;
    // An empty frame's line is 9 characters long, and the 1024 covers the larger first and last
    // frames, so the text grows without being copied again.
    chain.reserve(static_cast<size_t>(frames) * 9 + 1024);
    chain += Frame("First", kIdentityMatrix, "Frame {\n" + Triangle(1) + "}\n");
    // Starts at 2 because First and Last are already two of the siblings: with 5 frames, i runs
    // over 2, 3 and 4. A count below 2 still gives those two.
    for (int i = 2; i < frames; ++i) chain += "Frame {}\n";
    chain += Frame("Last", kRaised, Triangle(2) + Frame("Tip", kIdentityMatrix, Triangle(3)));
    // The one key repeats the translation in kRaised, so playing the set leaves Last where its
    // frame matrix put it.
    return kHeader + Frame("Chain", kIdentityMatrix, chain) +
           "AnimationSet Hold { Animation { { Last } AnimationKey { 2; 1; 0;3;0.0,2.0,0.0;;; } } }\n";
}
