/*
 * Renders the characters and stages with the software rasterizer and writes them as PNG files
 * beside their painted textures. A stage is a list of StageModel values, each pairing a scene with
 * images in material order. DrawStage puts them and both characters through one Rasterizer, so
 * they share a depth buffer. The sheets are put together from separately rendered views.
 */
#include "Preview.h"

#include <cmath>
#include <filesystem>

#include "CharacterMotion.h"
#include "CharacterRender.h"
#include "CharacterTextures.h"
#include "LibraryStage.h"
#include "LibraryTextures.h"
#include "Rasterizer.h"
#include "SummerStage.h"
#include "SummerTextures.h"

namespace {

bool CharacterSheet(const CharacterDesign& d, const std::string& path) {
    struct Shot {
        int clip;
        float frame;
        float yaw;
    };
    const Shot shots[] = {{kClipIdle, 0, 0},    {kClipIdle, 0, 90},    {kClipIdle, 0, 180},   {kClipIdle, 0, 270},
                          {kClipIdle, 30, 30},  {kClipMove, 5, 200},   {kClipMove, 20, 160},  {kClipMove, 30, 90},
                          {kClipMove, 40, 0},   {kClipMove, 55, 30},   {kClipAttack, 12, 60}, {kClipAttack, 19, 60},
                          {kClipAttack, 30, 0}, {kClipDamage, 10, 60}, {kClipDamage, 40, 30}};
    const int cell = 256, columns = 5;
    // Five columns by three rows hold the 15 shots; a longer list needs the row count and the loop
    // limit below changed with it.
    Image sheet(cell * columns, cell * 3, Color::Hex(0x506070));
    for (size_t i = 0; i < 15; ++i) {
        Image view = RenderCharacter(d, cell, cell, {{0, 3.2f, -6.2f}, {0, 1.95f, 0}}, shots[i].clip, shots[i].frame,
                                     shots[i].yaw);
        // Shot 7 goes to column 2, row 1, which is pixel (512, 256).
        sheet.Paste(view, static_cast<int>(i % columns) * cell, static_cast<int>(i / columns) * cell);
    }
    return sheet.WritePng(path);
}

struct StageModel {
    XScene scene;
    std::vector<Image> textures;
};

// Draws only the root's first mesh. Materials and textures are matched by index, so the model
// needs at least one image per material; the raster materials point into model.textures and must
// not outlive it.
void DrawStageModel(Rasterizer& r, const StageModel& model, float y) {
    const XMesh& mesh = model.scene.root.meshes[0];
    std::vector<RasterMaterial> materials;
    for (size_t m = 0; m < mesh.materials.size(); ++m)
        materials.push_back({&model.textures[m], mesh.materials[m].diffuse});
    r.SetLighting(true);
    r.Draw(mesh.mesh, materials, Mat4::Translation({0, y, 0}));
}

// The stage models with both characters at their starting places, seen from the camera.
void DrawStage(Image& view, const RasterCamera& camera, const std::vector<StageModel>& models, float y) {
    Rasterizer r(view);
    RasterCamera c = camera;
    // Replaces the default planes of 0.5 and 2000 for every stage view; anything nearer than 2 or
    // farther than 1536 is not drawn.
    c.nearPlane = 2;
    c.farPlane = 1536;
    r.SetCamera(c);
    for (const StageModel& m : models) DrawStageModel(r, m, y);
    // Models face -z, so this one is turned to look at its opponent. The left factor applies
    // first: it turns in place, then moves. Swapped, it would land at z = 40.
    DrawCharacter(r, Oriha(), kClipIdle, 0, Mat4::RotationY(kPi) * Mat4::Translation({0, 0, -40}));
    DrawCharacter(r, Kesuna(), kClipIdle, 0, Mat4::Translation({0, 0, 40}));
}

// The game's battle camera behind character A's fighter, at the game's size.
const RasterCamera kBattleCamera = {{0, 5, -52}, {0, 2, -40}};

// The stage from the battle camera behind each fighter and from two wider views.
bool StageSheet(const std::vector<StageModel>& models, float y, const std::string& path) {
    // The second camera mirrors the first across z = 0, behind the other fighter.
    const RasterCamera cameras[4] = {
        kBattleCamera, {{0, 5, 52}, {0, 2, 40}}, {{-150, 30, -150}, {40, 0, 40}}, {{90, 8, 0}, {-60, 20, 0}}};
    Image sheet(800, 600);
    for (int v = 0; v < 4; ++v) {
        Image view(400, 300);
        DrawStage(view, cameras[v], models, y);
        sheet.Paste(view, (v % 2) * 400, (v / 2) * 300);
    }
    return sheet.WritePng(path);
}

// The same view as the first one on the stage sheet at twice the size; both are 4:3, so the
// framing matches.
bool BattleView(const std::vector<StageModel>& models, float y, const std::string& path) {
    Image view(800, 600);
    DrawStage(view, kBattleCamera, models, y);
    return view.WritePng(path);
}

}  // namespace

bool WritePreviews(const std::string& folder) {
    // This overload throws if the folder cannot be created; it does not lead to a false result.
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const CharacterDesign* d : {&Oriha(), &Kesuna()}) {
        // The &= keeps going after a failed write, so the remaining pictures are still attempted
        // and the result is false if one failed.
        ok &= CharacterSheet(*d, folder + "/" + d->folder + ".png");
        std::vector<Image> textures = PaintCharacterTextures(*d);
        for (int p = 0; p < kPartCount; ++p)
            ok &= textures[p].WritePng(folder + "/" + d->folder + "_texture" + std::to_string(p) + ".png");
    }
    std::vector<Image> stageTextures = PaintLibraryTextures();
    for (int m = 0; m < kLibMaterialCount; ++m)
        ok &= stageTextures[m].WritePng(folder + "/" + kLibraryTextureFiles[m] + ".png");
    stageTextures = PaintSummerTextures();
    for (int m = 0; m < kSumMaterialCount; ++m)
        ok &= stageTextures[m].WritePng(folder + "/" + kSummerTextureFiles[m] + ".png");
    ok &= PaintSummerSky().WritePng(folder + "/" + kSkyTextureFile + ".png");
    // Only the stage models are lowered, by 10 here and by 70 for summer; the fighters stay at
    // height 0.
    ok &= StageSheet({{LibraryScene(), PaintLibraryTextures()}}, -10, folder + "/library.png");
    std::vector<Image> sky;
    sky.push_back(PaintSummerSky());
    const std::vector<StageModel> summer = {{SummerGroundScene(), PaintSummerTextures()},
                                            {SummerSkyScene(), std::move(sky)}};
    ok &= StageSheet(summer, -70, folder + "/summer.png");
    ok &= BattleView(summer, -70, folder + "/summer_battle.png");
    return ok;
}
