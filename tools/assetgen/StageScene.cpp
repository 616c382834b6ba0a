/*
 * Overwrites the mesh's normals and wraps it in a scene with one root frame; materials keep the
 * order given, so the indices stored in the triangles still match.
 */
#include "StageScene.h"

XScene StageScene(const std::string& name, Mesh mesh, const std::vector<StageMaterial>& materials) {
    for (Vertex& v : mesh.vertices) v.normal = {0, 1, 0};
    XMesh m;
    m.name = name + "Mesh";
    m.mesh = std::move(mesh);
    for (const StageMaterial& s : materials) {
        XMaterial x;
        x.diffuse = {s.shade, s.shade, s.shade, 1};
        x.power = 0;
        x.texture = s.texture;
        m.materials.push_back(x);
    }
    XScene scene;
    scene.root.name = name;
    scene.root.meshes.push_back(std::move(m));
    return scene;
}
