/*
 * Draws through the Direct3D 9 device and reads single pixels back to check that vertex, index and
 * texture data reach the picture. The fixture gives the tests a common start: no culling, one
 * directional light and a green material. The two drawing tests fill their resources through lock,
 * copy and unlock, bind them, draw, and compare a pixel on each half of the screen. They unbind
 * the resources before releasing them. The last test reads the back buffer and then lets the
 * device go while a vertex buffer is still held.
 */
#include "PixelTest.h"
#include "d3d9/BackBuffer.h"

namespace {

struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
};

class UploadTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1, 1, 1, 1};
        // The light travels towards +z and the mesh normals point to -z, so the faces get the full
        // diffuse term: white light on the green material gives 0xff00ff00.
        light.Direction = {0, 0, 1};
        device->SetLight(0, &light);
        device->LightEnable(0, TRUE);
        D3DMATERIAL9 material{};
        material.Diffuse = {0, 1, 0, 1};
        device->SetMaterial(&material);
    }

    template <class T>
    void Fill(IDirect3DVertexBuffer9* buffer, const T* data, UINT size) {
        void* target;
        // A failed lock ends only this helper, before the copy; the calling test goes on.
        ASSERT_EQ(buffer->Lock(0, size, &target, 0), D3D_OK);
        std::memcpy(target, data, size);
        buffer->Unlock();
    }
};

TEST_F(UploadTest, IndexedMeshDrawsFromItsBuffers) {
    // Two quads' worth of vertices: the left half of the screen and the right half.
    const MeshVertex vertices[8] = {
        {-1, 1, 0.5f, 0, 0, -1}, {0, 1, 0.5f, 0, 0, -1}, {0, -1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1},
        {0, 1, 0.5f, 0, 0, -1},  {1, 1, 0.5f, 0, 0, -1}, {1, -1, 0.5f, 0, 0, -1}, {0, -1, 0.5f, 0, 0, -1},
    };
    // The indices name only vertices 0 to 3; the base vertex of the draw picks the quad. With base
    // 4, index 2 reads vertex 6, the corner (1, -1).
    const WORD indices[6] = {0, 1, 2, 0, 2, 3};
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(sizeof vertices, 0, D3DFVF_XYZ | D3DFVF_NORMAL, D3DPOOL_MANAGED, &vb, nullptr),
              D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(sizeof indices, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr), D3D_OK);
    Fill(vb, vertices, sizeof vertices);
    void* target;
    // A size of 0 locks the whole buffer.
    ib->Lock(0, 0, &target, 0);
    std::memcpy(target, indices, sizeof indices);
    ib->Unlock();
    device->SetStreamSource(0, vb, 0, sizeof(MeshVertex));
    device->SetIndices(ib);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);

    struct Case {
        INT baseVertex;
        UINT startIndex, primitives;
        bool left, right;
    };
    // The third case starts at index 3, so its one triangle is 0, 2, 3 plus base 4: vertices 4, 6
    // and 7, the lower left half of the right quad. The right sample must lie inside that
    // triangle.
    const Case cases[] = {{0, 0, 2, true, false}, {4, 0, 2, false, true}, {4, 3, 1, false, true}};
    for (const Case& c : cases) {
        ClearTo(0xff000000);
        device->BeginScene();
        // The minimum index 0 and the vertex count 4 are relative to the base vertex, so they are
        // the same for all three cases.
        EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, c.baseVertex, 0, 4, c.startIndex, c.primitives),
                  D3D_OK);
        device->EndScene();
        EXPECT_EQ(Pixel(8, 56) == 0xff00ff00u, c.left) << c.baseVertex << " " << c.startIndex;
        EXPECT_EQ(Pixel(40, 56) == 0xff00ff00u, c.right) << c.baseVertex << " " << c.startIndex;
    }
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    ib->Release();
    vb->Release();
}

TEST_F(UploadTest, RewrittenBuffersAndTexturesDrawTheirNewContents) {
    struct Vertex {
        float x, y, z;
        D3DCOLOR color;
        float u, v;
    };
    // These vertices have no normal to light. Their white colour leaves the texel unchanged, so a
    // pixel reads as the texture's colour.
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    const Vertex left[4] = {{-1, 1, 0.5f, 0xffffffff, 0, 0},
                            {0, 1, 0.5f, 0xffffffff, 1, 0},
                            {0, -1, 0.5f, 0xffffffff, 1, 1},
                            {-1, -1, 0.5f, 0xffffffff, 0, 1}};
    Vertex right[4];
    for (int i = 0; i < 4; ++i) {
        right[i] = left[i];
        // Moves x from -1..0 to 0..1, so the two fills cover opposite halves of the screen.
        right[i].x += 1.0f;
    }
    IDirect3DVertexBuffer9* vb = nullptr;
    // The 24 bytes of a vertex are 12 for the position, 4 for the colour and 8 for the
    // coordinates, in the order of the struct.
    ASSERT_EQ(device->CreateVertexBuffer(sizeof left, 0, 0x142, D3DPOOL_DEFAULT, &vb, nullptr), D3D_OK);
    const uint32_t red = 0xffff0000, blue = 0xff0000ff;
    IDirect3DTexture9* texture = MakeTexture(device, 1, 1, &red);
    device->SetTexture(0, texture);
    device->SetStreamSource(0, vb, 0, sizeof(Vertex));
    device->SetFVF(0x142);

    // This first draw uses both resources once, so the second draw has to pick up the rewritten
    // contents and not what was uploaded before.
    Fill(vb, left, sizeof left);
    ClearTo(0xff000000);
    device->BeginScene();
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    device->EndScene();
    EXPECT_EQ(Pixel(8, 8), red);

    Fill(vb, right, sizeof right);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    // The texture is a single texel of four bytes, so the row pitch plays no part.
    std::memcpy(locked.pBits, &blue, 4);
    texture->UnlockRect(0);
    ClearTo(0xff000000);
    device->BeginScene();
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    device->EndScene();
    // Black on the left shows that the old vertices are gone; blue on the right shows the new
    // vertices and the new texel together.
    EXPECT_EQ(Pixel(8, 8), 0xff000000u);
    EXPECT_EQ(Pixel(40, 8), blue);

    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
    texture->Release();
    vb->Release();
}

TEST_F(UploadTest, BackBufferTakesThePresentationSizeAndReleaseLeavesNoTrace) {
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(platform::ReadBackBuffer(device, pixels));
    EXPECT_EQ(pixels.size(), size_t(kSize) * kSize);
    IDirect3DVertexBuffer9* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &vb, nullptr), D3D_OK);
    // A resource let go after its device: nothing of OpenGL is touched any more.
    EXPECT_EQ(screen.Release(), 0u);
    device = nullptr;
    void* data;
    EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    EXPECT_EQ(vb->Release(), 0u);
}

}  // namespace
