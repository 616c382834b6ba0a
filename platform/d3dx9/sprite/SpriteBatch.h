// ID3DXSprite: textured quads in screen pixels, queued between Begin and End and drawn as
// pre-transformed triangles, one draw per run of quads that share a texture.
#pragma once

#include <d3dx9core.h>

#include "com/ComObject.h"

namespace platform {

class SpriteBatch final : public ComObject<ID3DXSprite> {
public:
    static const UINT kCapacity = 256;  // quads queued before a flush

    explicit SpriteBatch(IDirect3DDevice9* device);
    ~SpriteBatch() override;

    HRESULT SetTransform(const D3DXMATRIX* transform) override;
    HRESULT Begin(DWORD flags) override;
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* srcRect, const D3DXVECTOR3* centre,
                 const D3DXVECTOR3* position, D3DCOLOR colour) override;
    HRESULT Flush() override;
    HRESULT End() override;

private:
    struct Vertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
        float u, v;
    };
    enum StateKind { kRender, kStage, kSampler };
    // One device state the sprite sets in Begin and puts back in End.
    struct State {
        StateKind kind;
        DWORD type;
        DWORD value;
        DWORD saved;
        bool changed;
    };
    static const UINT kStateCount = 20;

    HRESULT GetState(const State& state, DWORD* value);
    void SetState(const State& state, DWORD value);
    void ApplyStates();
    void RestoreStates();
    void ReleaseSaved();

    IDirect3DDevice9* device_;
    D3DXMATRIX transform_;
    bool begun_ = false;
    State states_[kStateCount];
    DWORD savedFvf_ = 0;
    IDirect3DBaseTexture9* savedTexture_ = nullptr;
    IDirect3DVertexBuffer9* savedStream_ = nullptr;
    UINT savedStreamOffset_ = 0;
    UINT savedStreamStride_ = 0;
    UINT quadCount_ = 0;
    IDirect3DTexture9* textures_[kCapacity];
    Vertex vertices_[kCapacity * 6];
};

}  // namespace platform
