/*
 * Builds the hall's mesh from quads, boxes, tubes and ellipsoids and saves it together with its
 * textures. BuildLibraryMesh passes one MeshBuilder through the room, pillar and table helpers.
 * Material and region stay in force there until changed, so each part must set them before it adds
 * geometry. LibraryScene joins the mesh with its materials, and WriteLibraryStage puts the images
 * and the model into one folder.
 */
#include "LibraryStage.h"

#include <filesystem>

#include "LibraryTextures.h"
#include "MeshBuilder.h"
#include "StageScene.h"
#include "XWriter.h"

namespace {

constexpr float kFloor = 10, kCeiling = 110, kHalf = 216;  // the hall is 432 by 432
constexpr float kShelfTop = 82;

// A vertical wall band along the edge from `a` to `b` between two heights, tiled every `tile` units.
void Band(MeshBuilder& b, Vec2 a, Vec2 c, float low, float high, float tile, const Vec3& facing) {
    float length = std::hypot(c.x - a.x, c.y - a.y);
    // Repeats follow from the real size, so the image keeps its scale on any wall: the shelf band,
    // 432 long and 72 high with tile 8, repeats 54 times across and 9 times down.
    b.SetRegion({0, 0, 1, 1, length / tile, (high - low) / tile});
    b.Quad({a.x, high, a.y}, {c.x, high, c.y}, {a.x, low, a.y}, facing);
}

void FloorAndCeiling(MeshBuilder& b) {
    // The strips are 120, 192 and 120 wide, and each patch starts its texture at its own corner.
    // These widths hold whole tiles: 5 or 8 of the floor's 24 units, 12 of the carpet's 16. Other
    // cuts should keep that, or tiles break off at the seams.
    const float cuts[4] = {-kHalf, -96, 96, kHalf};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            bool centre = i == 1 && j == 1;
            float x0 = cuts[i], x1 = cuts[i + 1], z0 = cuts[j], z1 = cuts[j + 1];
            b.SetMaterial(centre ? kLibCarpet : kLibFloor);
            b.SetRegion({0, 0, 1, 1, (x1 - x0) / (centre ? 16 : 24), (z1 - z0) / (centre ? 16 : 24)});
            b.Quad({x0, kFloor, z0}, {x1, kFloor, z0}, {x0, kFloor, z1}, {0, 1, 0});
        }
    b.SetMaterial(kLibCeiling);
    b.SetRegion({0, 0, 1, 1, 12, 12});
    b.Quad({-kHalf, kCeiling, -kHalf}, {kHalf, kCeiling, -kHalf}, {-kHalf, kCeiling, kHalf}, {0, -1, 0});
}

void Walls(MeshBuilder& b) {
    struct Side {
        Vec2 a, c;
        Vec3 facing;
    };
    const Side sides[4] = {{{-kHalf, kHalf}, {kHalf, kHalf}, {0, 0, -1}},
                           {{kHalf, -kHalf}, {-kHalf, -kHalf}, {0, 0, 1}},
                           {{kHalf, kHalf}, {kHalf, -kHalf}, {-1, 0, 0}},
                           {{-kHalf, -kHalf}, {-kHalf, kHalf}, {1, 0, 0}}};
    for (const Side& s : sides) {
        b.SetMaterial(kLibShelf);
        Band(b, s.a, s.c, kFloor, kShelfTop, 8, s.facing);
        b.SetMaterial(kLibWall);
        Band(b, s.a, s.c, kShelfTop, kCeiling, 28, s.facing);
    }
    // A gallery ledge around the hall at mid height, and a cornice under the windows.
    b.SetMaterial(kLibWood);
    // The upper ledge shares kShelfTop with the two wall bands and so covers the line where
    // shelves change to plain wall.
    for (float y : {44.0f, kShelfTop}) {
        b.SetRegion({0, 0, 1, 1, 20, 1});
        b.Box({-kHalf, y - 2, kHalf - 5}, {kHalf, y, kHalf});
        b.Box({-kHalf, y - 2, -kHalf}, {kHalf, y, -kHalf + 5});
        b.Box({kHalf - 5, y - 2, -kHalf}, {kHalf, y, kHalf});
        b.Box({-kHalf, y - 2, -kHalf}, {-kHalf + 5, y, kHalf});
    }
}

void Pillar(MeshBuilder& b, float x, float z) {
    b.SetMaterial(kLibPillar);
    b.SetRegion({0, 0, 1, 1, 2, 3});
    b.Tube(
        {x, kFloor, z}, {x, kCeiling, z},
        [](float) {
            return Vec2{6, 6};
        },
        16, 1);
    b.SetMaterial(kLibWood);
    // Back to the whole image once per face; otherwise the shaft's 2 by 3 repeats would carry over
    // to the blocks.
    b.SetRegion({});
    b.Box({x - 8, kFloor, z - 8}, {x + 8, kFloor + 5, z + 8});
    b.Box({x - 8, kCeiling - 6, z - 8}, {x + 8, kCeiling, z + 8});
}

void Table(MeshBuilder& b, float x, float z) {
    b.SetMaterial(kLibWood);
    b.SetRegion({0, 0, 1, 1, 3, 1});
    b.Box({x - 9, kFloor + 7, z - 22}, {x + 9, kFloor + 8.2f, z + 22});
    b.SetRegion({});
    for (float dx : {-7.0f, 7.0f})
        for (float dz : {-19.0f, 19.0f})
            b.Box({x + dx - 0.8f, kFloor, z + dz - 0.8f}, {x + dx + 0.8f, kFloor + 7, z + dz + 0.8f});
    // Benches along both sides.
    for (float dx : {-13.0f, 13.0f}) b.Box({x + dx - 2.5f, kFloor + 4, z - 20}, {x + dx + 2.5f, kFloor + 4.8f, z + 20});
    for (float dx : {-13.0f, 13.0f})
        for (float dz : {-17.0f, 17.0f})
            b.Box({x + dx - 2, kFloor, z + dz - 0.6f}, {x + dx + 2, kFloor + 4, z + dz + 0.6f});
    // A hanging lamp above the table.
    b.SetMaterial(kLibLamp);
    // The lamp's top is at 70 + 3 = 73, where the rod below begins; move one and the other must
    // follow.
    b.Ellipsoid({x, 70, z}, {3.5f, 3, 3.5f}, 12, 8);
    b.SetMaterial(kLibWood);
    b.Box({x - 0.3f, 73, z - 0.3f}, {x + 0.3f, kCeiling, z + 0.3f});
}

Mesh BuildLibraryMesh() {
    MeshBuilder b;
    FloorAndCeiling(b);
    Walls(b);
    // Pillar centres stand 14 in from the walls, at 202. Their square bases reach 8 further, to
    // 210, just short of the ledges, which begin at 211.
    for (float k : {-156.0f, -52.0f, 52.0f, 156.0f}) {
        Pillar(b, k, kHalf - 14);
        Pillar(b, k, -kHalf + 14);
        Pillar(b, kHalf - 14, k);
        Pillar(b, -kHalf + 14, k);
    }
    // With benches a table reaches 15.5 to each side, so the inner edge lies at 134.5, outside the
    // carpet that ends at 96.
    for (float x : {-150.0f, 150.0f})
        for (float z : {-120.0f, 0.0f, 120.0f}) Table(b, x, z);
    return b.Result();
}

}  // namespace

XScene LibraryScene() {
    // Indexed by LibraryMaterial, as the file names are. A material added to the enum without an
    // entry here would get a shade of 0.
    const float shades[kLibMaterialCount] = {1.0f, 1.0f, 0.95f, 0.9f, 0.75f, 0.92f, 1.0f, 1.0f};
    std::vector<StageMaterial> materials;
    for (int m = 0; m < kLibMaterialCount; ++m) materials.push_back({kLibraryTextureFiles[m], shades[m]});
    return StageScene("Library", BuildLibraryMesh(), materials);
}

bool WriteLibraryStage(const std::string& materialRoot) {
    std::string folder = materialRoot + "/bg/library/";
    std::filesystem::create_directories(folder);
    std::vector<Image> textures = PaintLibraryTextures();
    bool ok = true;
    // The &= keeps writing the other images after one fails, and SaveX stands left of the && so
    // that the model is still attempted. The result is true only if every write succeeded.
    for (int m = 0; m < kLibMaterialCount; ++m) ok &= textures[m].WriteTga(folder + kLibraryTextureFiles[m]);
    return SaveX(LibraryScene(), XForm::Binary, folder + "library.x") && ok;
}
