/*
 * Builds a four-vertex quad from a texture region and draws it either with the object's world
 * matrix or turned towards the camera. Create fills the vertex buffer once; Draw picks the path,
 * applies the light and blend states, composes a world matrix and passes it to SendQuad. The board
 * releases its vertex buffer but not the device or the region, so both must outlive its use of
 * them.
 */
#include "BoardObject.h"

#include <cstring>

#include "Camera.h"
#include "Texture.h"
#include "TextureRegion.h"

namespace {
const DWORD kBoardFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The field order must follow the FVF: position, diffuse, then one texture coordinate pair, 12 + 4
// + 8 = 24 bytes.
struct BoardVertex {
    float x, y, z;
    D3DCOLOR diffuse;
    float u, v;
};
static_assert(sizeof(BoardVertex) == 24, "board vertex layout");

// Room for five vertices; the quad uses the first four.
const UINT kBufferLength = 5 * sizeof(BoardVertex);
const UINT kQuadBytes = 4 * sizeof(BoardVertex);
}  // namespace

BoardObject::BoardObject(IDirect3DDevice9* deviceIn, Camera* camera, TextureRegion* regionIn, float pivotX,
                         float pivotY) {
    Reset();
    Create(deviceIn, camera, regionIn, pivotX, pivotY);
}

BoardObject::~BoardObject() {
    // Calls no Reset, so destroying a board leaves the shared light and blend caches alone.
    if (vertexBuffer) vertexBuffer->Release();
}

void BoardObject::Reset() {
    device = nullptr;
    vertexBuffer = nullptr;
    region = nullptr;
    // Building and dropping default blocks resets the process-wide light and blend caches.
    { LightState lights; }
    BlendState blends;
}

void BoardObject::Release() {
    if (vertexBuffer) vertexBuffer->Release();
    Reset();
}

int BoardObject::Create(IDirect3DDevice9* deviceIn, Camera* camera, TextureRegion* regionIn, float pivotX,
                        float pivotY) {
    // The old quad goes before the arguments are checked, so a null argument leaves an empty board
    // whose Draw returns -1.
    Release();
    if (!regionIn) return -1;
    if (!deviceIn) return -2;
    if (!camera) return -10;
    SetCamera(camera);
    region = regionIn;
    device = deviceIn;
    lightState.Init(device);
    blendState.Init(device);

    const float w = region->GetWidth();
    const float h = region->GetHeight();
    float sizeX = 1.0f;
    float sizeY = 1.0f;
    // The longer side becomes one unit and the other keeps the proportion. A 64 by 128 region
    // gives 0.5 by 1; with both pivots at 0.5 the quad spans -0.25 to 0.25 in x and -0.5 to 0.5 in
    // y.
    if (w < h) sizeX = w / h;
    if (w > h) sizeY = h / w;
    const float px = sizeX * pivotX;
    const float py = sizeY * pivotY;
    // u runs against x because the billboard matrix points local +z at the eye, which puts local
    // +x on the viewer's left. Seen from that side the picture reads the right way round and the
    // fan winds clockwise.
    const BoardVertex quad[4] = {
        {-px, -py, 0.0f, 0xFFFFFFFF, region->GetURight(), region->GetVBottom()},
        {sizeX - px, -py, 0.0f, 0xFFFFFFFF, region->GetULeft(), region->GetVBottom()},
        {sizeX - px, sizeY - py, 0.0f, 0xFFFFFFFF, region->GetULeft(), region->GetVTop()},
        {-px, sizeY - py, 0.0f, 0xFFFFFFFF, region->GetURight(), region->GetVTop()},
    };

    // A buffer in the default pool must be released before the device is reset and built again
    // afterwards, here by Release and Create.
    if (FAILED(device->CreateVertexBuffer(kBufferLength, 0, kBoardFvf, D3DPOOL_DEFAULT, &vertexBuffer, nullptr)))
        return -3;
    void* data = nullptr;
    if (FAILED(vertexBuffer->Lock(0, kQuadBytes, &data, 0))) return -4;
    std::memcpy(data, quad, kQuadBytes);
    vertexBuffer->Unlock();
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    return 0;
}

int BoardObject::Draw() {
    if (!device || !region || !vertexBuffer) return -1;
    if (!billboard) {
        DrawPlain();
        return 0;
    }
    Camera* camera = GetCamera();
    if (!camera) return -1;
    D3DXMATRIX billboardMatrix;
    camera->GetBillboardMatrix(&billboardMatrix);
    DrawBillboard(billboardMatrix);
    return 0;
}

void BoardObject::DrawPlain() {
    blendState.Apply();
    lightState.Apply();
    D3DXMATRIX world;
    GetWorldMatrix(&world);
    SendQuad(world);
}

void BoardObject::DrawBillboard(const D3DXMATRIX& billboardMatrix) {
    lightState.Apply();
    blendState.Apply();
    // The object's own turn acts within the quad's surface, before the quad faces the viewer.
    D3DXMATRIX world = billboardMatrix;
    if (IsRotateEnabled()) {
        D3DXMATRIX rotation;
        D3DXMatrixMultiply(&world, GetRotationMatrix(&rotation), &billboardMatrix);
    }
    // D3DX matrices act on row vectors, so the left factor comes first: rotation, billboard,
    // scale, translation. Scaling therefore works along the world axes, and the translation is
    // neither turned nor scaled.
    if (IsScaleEnabled()) D3DXMatrixMultiply(&world, &world, GetScaleMatrix());
    if (IsTranslateEnabled()) D3DXMatrixMultiply(&world, &world, GetTranslationMatrix());
    SendQuad(world);
}

void BoardObject::SendQuad(const D3DXMATRIX& world) {
    Texture* texture = region->GetTexture();
    device->SetTransform(D3DTS_WORLD, &world);
    // A null texture unbinds stage 0, so the quad doesn't pick up the texture of the previous
    // draw.
    device->SetTexture(0, texture ? texture->GetTexture() : nullptr);
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(BoardVertex));
    device->SetFVF(kBoardFvf);
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
}
