#include "Preview.h"

#include <cmath>
#include <filesystem>

#include "CharacterMesh.h"
#include "CharacterMotion.h"
#include "CharacterTextures.h"
#include "Rasterizer.h"

namespace {

std::vector<Mat4> SkinMatrices(const Pose& pose) {
  std::vector<Mat4> model = ModelMatrices(pose);
  for (int b = 0; b < kBoneCount; ++b) model[b] = BoneOffset(b) * model[b];
  return model;
}

bool CharacterSheet(const CharacterDesign& d, const std::string& path) {
  Mesh mesh = BuildCharacterMesh(d);
  std::vector<Image> textures = PaintCharacterTextures(d);
  std::vector<RasterMaterial> materials(kPartCount);
  for (int p = 0; p < kPartCount; ++p) materials[p].texture = &textures[p];
  // Rows: idle front, idle back, then move, attack, damage at several frames.
  const int cell = 256, columns = 5;
  struct Shot {
    int clip;
    float frame;
    float yaw;
  };
  std::vector<Shot> shots = {{kClipIdle, 0, 0},    {kClipIdle, 0, 90},    {kClipIdle, 0, 180},  {kClipIdle, 0, 270},
                             {kClipIdle, 30, 30},  {kClipMove, 5, 200},   {kClipMove, 20, 160}, {kClipMove, 30, 90},
                             {kClipMove, 40, 0},   {kClipMove, 55, 30},   {kClipAttack, 12, 60}, {kClipAttack, 19, 60},
                             {kClipAttack, 30, 0}, {kClipDamage, 10, 60}, {kClipDamage, 40, 30}};
  Image sheet(cell * columns, cell * static_cast<int>((shots.size() + columns - 1) / columns), Color::Hex(0x405060));
  for (size_t i = 0; i < shots.size(); ++i) {
    Image view(cell, cell, Color::Hex(0x506070));
    Rasterizer r(view);
    float yaw = Radians(shots[i].yaw);
    r.SetCamera({{-std::sin(yaw) * 9.0f, 3.6f, -std::cos(yaw) * 9.0f}, {0, 1.75f, 0}});
    std::vector<Mat4> skin = SkinMatrices(ClipPose(d, shots[i].clip, shots[i].frame));
    r.Draw(mesh, materials, Mat4(), &skin);
    sheet.Paste(view, static_cast<int>(i % columns) * cell, static_cast<int>(i / columns) * cell);
  }
  return sheet.WritePng(path);
}

}  // namespace

bool WritePreviews(const std::string& folder) {
  std::filesystem::create_directories(folder);
  bool ok = true;
  for (const CharacterDesign* d : {&Oriha(), &Kesuna()}) {
    ok &= CharacterSheet(*d, folder + "/" + d->folder + ".png");
    std::vector<Image> textures = PaintCharacterTextures(*d);
    for (int p = 0; p < kPartCount; ++p)
      ok &= textures[p].WritePng(folder + "/" + d->folder + "_texture" + std::to_string(p) + ".png");
  }
  return ok;
}
