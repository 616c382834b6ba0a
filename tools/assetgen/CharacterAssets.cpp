/*
 * Writes a character to disk as three textures and one .x file per clip. WriteCharacter paints the
 * textures, then has BuildClipScene put together a scene for each clip: the mesh with its
 * materials and skin, the bone frames in the clip's first pose, and sampled keys for the bones.
 * The mesh arrives with part numbers as its triangle materials, and these are changed to the
 * clip's own material order before saving.
 */
#include "CharacterAssets.h"

#include <filesystem>
#include <vector>

#include "CharacterMesh.h"
#include "CharacterMotion.h"
#include "CharacterTextures.h"
#include "XScene.h"
#include "XWriter.h"

namespace {

// Both tables are indexed by clip number and must stay in the same order: the first gives the end
// of the file name, the second the name of the animation set.
const char* const kClipNames[kClipCount] = {"taiki", "move", "atk_a", "dmg"};
const char* const kSetNames[kClipCount] = {"Idle", "Move", "Attack", "Damage"};

// Builds the frame of a bone and, by recursion, those of the bones below it. Children are found by
// scanning the skeleton for bones that name this one as parent, so the parent links must not form
// a loop.
XFrame BoneFrames(const Pose& pose, int bone) {
    XFrame frame{BoneAt(bone).name, LocalMatrix(pose, bone), {}, {}};
    for (int child = 0; child < kBoneCount; ++child)
        if (BoneAt(child).parent == bone) frame.children.push_back(BoneFrames(pose, child));
    return frame;
}

// The texture slots that materials 0, 1, 2 of a clip are drawn with (the game's texture lists).
std::vector<int> ClipTextureSlots(int clip) {
    return clip == kClipMove ? std::vector<int>{2, 0, 1} : std::vector<int>{0, 1, 2};
}

XScene BuildClipScene(const CharacterDesign& design, int clip) {
    XMesh body;
    body.name = "Body";
    body.mesh = BuildCharacterMesh(design);
    std::vector<int> slots = ClipTextureSlots(clip);
    int materialOfPart[kPartCount];
    // Inverts the slot list. For Oriha, whose parts use slots 0, 2, 1, the move order 2, 0, 1
    // makes the face material 0, the body 1 and the prop 2. Every part needs a slot from 0 to 2,
    // or its entry stays unset.
    for (int j = 0; j < 3; ++j) {
        for (int part = 0; part < kPartCount; ++part)
            if (design.slotOfPart[part] == slots[j]) materialOfPart[part] = j;
        XMaterial m;
        m.texture = design.textureFile[slots[j]];
        body.materials.push_back(m);
    }
    for (Triangle& t : body.mesh.triangles) t.material = materialOfPart[t.material];
    for (int b = 0; b < kBoneCount; ++b) {
        body.bones.push_back(BoneAt(b).name);
        body.boneOffsets.push_back(BoneOffset(b));
    }

    XScene scene;
    scene.ticksPerSecond = 125;  // one tick per game frame of 0.008 s
    scene.animationSetName = kSetNames[clip];
    scene.root.name = "Root";
    Pose first = ClipPose(design, clip, 0);
    for (int b = 0; b < kBoneCount; ++b)
        if (BoneAt(b).parent < 0) scene.root.children.push_back(BoneFrames(first, b));
    // The skinned mesh gets a frame of its own under Root, beside the bones, so no bone's frame
    // transform applies to it.
    XFrame meshFrame;
    meshFrame.name = "BodyMesh";
    meshFrame.meshes.push_back(std::move(body));
    scene.root.children.push_back(std::move(meshFrame));

    int length = ClipLength(clip);
    for (int b = 0; b < kBoneCount; ++b) {
        XAnimation a;
        a.frame = BoneAt(b).name;
        // Takes a key at every second tick and one at the last tick: a length of 5 gives 0, 2, 4,
        // 5. The min keeps f from stepping over an odd length, which the test for the end relies
        // on.
        for (int f = 0;; f = std::min(f + 2, length)) {
            a.keys.push_back({static_cast<uint32_t>(f), LocalMatrix(ClipPose(design, clip, static_cast<float>(f)), b)});
            if (f == length) break;
        }
        scene.animations.push_back(std::move(a));
    }
    return scene;
}

}  // namespace

bool WriteCharacter(const CharacterDesign& design, const std::string& materialRoot) {
    std::string folder = materialRoot + "/character/" + design.folder + "/";
    std::filesystem::create_directories(folder);
    bool ok = true;
    std::vector<Image> textures = PaintCharacterTextures(design);
    // Textures come in part order while file names are stored by slot, hence the lookup. With &= a
    // failed write is remembered and the remaining files are still written.
    for (int part = 0; part < kPartCount; ++part)
        ok &= textures[part].WriteTga(folder + design.textureFile[design.slotOfPart[part]]);
    for (int clip = 0; clip < kClipCount; ++clip)
        ok &= SaveX(BuildClipScene(design, clip), XForm::Text, folder + design.clipPrefix + kClipNames[clip] + ".x");
    return ok;
}
