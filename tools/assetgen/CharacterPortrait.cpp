/*
 * Builds the mesh, textures and pose afresh on each call and draws them once at the requested
 * size.
 */
#include "CharacterPortrait.h"

#include "CharacterMesh.h"
#include "CharacterMotion.h"
#include "CharacterTextures.h"

Image RenderCharacter(const CharacterDesign& design, int width, int height, const RasterCamera& camera, int clip,
                      float frame, float yaw) {
  Image image(width, height);
  Rasterizer r(image);
  r.SetCamera(camera);
  Mesh mesh = BuildCharacterMesh(design);
  std::vector<Image> textures = PaintCharacterTextures(design);
  std::vector<RasterMaterial> materials(kPartCount);
  // Materials keep pointers into `textures`, so that vector must stay alive and unresized until
  // Draw is done.
  for (int p = 0; p < kPartCount; ++p) materials[p].texture = &textures[p];
  std::vector<Mat4> skin = SkinMatrices(ClipPose(design, clip, frame));
  r.Draw(mesh, materials, Mat4::RotationY(Radians(yaw)), &skin);
  return image;
}
