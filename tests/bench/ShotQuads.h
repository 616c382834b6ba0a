// 1000 small textured, alpha-blended quads drawn through Direct3D 9 as the game draws its
// shots: each with its own world matrix, texture, stream and format, one fan draw each.
//
//   ShotQuads quads;
//   if (quads.Init(device)) quads.Draw(false);   // between BeginScene and EndScene
//   quads.Release();
#pragma once

#include <d3d9.h>

#include <vector>

#include "TexturedVertex.h"

class ShotQuads {
public:
    static constexpr int kQuads = 1000;
    static const TexturedVertex kQuad[4];

    ShotQuads() = default;
    ~ShotQuads() { Release(); }
    ShotQuads(const ShotQuads&) = delete;
    ShotQuads& operator=(const ShotQuads&) = delete;

    // Makes the two textures and a vertex buffer per quad, and sets the blending states; false
    // when the device refuses any of them.
    bool Init(IDirect3DDevice9* device);
    // Clears and draws every quad: textures in runs of 100 (shots of one spawner) or alternating.
    void Draw(bool alternating);
    void Release();

    // The texture of quad i and its world matrix (row vectors, column 3 the position).
    static int TextureOf(int i, bool alternating) { return alternating ? i % 2 : (i / 100) % 2; }
    static void WorldOf(int i, float out[16]);

private:
    IDirect3DDevice9* device_ = nullptr;
    IDirect3DTexture9* textures_[2] = {};
    std::vector<IDirect3DVertexBuffer9*> buffers_;
};
