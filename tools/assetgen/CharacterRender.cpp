/*
 * Poses and draws a character into a caller's rasterizer, or into a picture of its own that is
 * rendered at double size and averaged down.
 */
#include "CharacterRender.h"

#include "CharacterMesh.h"
#include "CharacterMotion.h"
#include "CharacterTextures.h"

void DrawCharacter(Rasterizer& r, const CharacterDesign& design, int clip, float frame, const Mat4& world) {
    Mesh mesh = BuildCharacterMesh(design);
    std::vector<Image> textures = PaintCharacterTextures(design);
    std::vector<RasterMaterial> materials(kPartCount);
    for (int p = 0; p < kPartCount; ++p) materials[p].texture = &textures[p];
    std::vector<Mat4> skin = SkinMatrices(ClipPose(design, clip, frame));
    // This setting is not restored, so later draws with the same rasterizer stay unlit.
    r.SetLighting(false);
    r.Draw(mesh, materials, world, &skin);
}

Image RenderCharacter(const CharacterDesign& design, int width, int height, const RasterCamera& camera, int clip,
                      float frame, float yaw) {
    const int samples = 2;  // per side, for smooth edges
    // A 360 by 560 request is drawn at 720 by 1120.
    Image image(width * samples, height * samples);
    Rasterizer r(image);
    r.SetCamera(camera);
    DrawCharacter(r, design, clip, frame, Mat4::RotationY(Radians(yaw)));
    return image.Reduced(samples);
}
