/*
 * Collects textured quads in screen space and draws them in runs that share a texture. Begin saves
 * the device states it needs and sets its own; Draw turns each sprite into six vertices in the
 * shared array; Flush, End or a full array sends them out. End then puts the saved states back.
 * Draw and Flush are refused outside a Begin and End pair, and the order of the Draw calls is
 * kept, so later sprites cover earlier ones.
 */
#include "d3dx9/sprite/SpriteBatch.h"

#include <new>

namespace platform {
namespace {

// XYZRHW positions are already in screen space, so the device's own transforms do not apply. The
// field order of Vertex must follow this format.
const DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Screen pixel centres lie on integer coordinates: quads move by half a pixel so that a
// sprite at an integer position covers whole pixels and samples texel centres.
const float kPixelCentre = 0.5f;

}  // namespace

// Each entry holds the kind, the state, the wanted value, the saved value and whether it was
// changed. Begin writes to the first two entries by index, so these must stay in front.
SpriteBatch::SpriteBatch(IDirect3DDevice9* device)
    : device_(device),
      states_{
          {kRender, D3DRS_ALPHABLENDENABLE, FALSE, 0, false},
          {kRender, D3DRS_ALPHATESTENABLE, FALSE, 0, false},
          {kRender, D3DRS_ALPHAFUNC, D3DCMP_GREATER, 0, false},
          {kRender, D3DRS_ALPHAREF, 0, 0, false},
          {kRender, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, 0, false},
          {kRender, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, 0, false},
          {kRender, D3DRS_LIGHTING, FALSE, 0, false},
          {kRender, D3DRS_ZENABLE, D3DZB_FALSE, 0, false},
          {kRender, D3DRS_CULLMODE, D3DCULL_NONE, 0, false},
          {kStage, D3DTSS_COLOROP, D3DTOP_MODULATE, 0, false},
          {kStage, D3DTSS_COLORARG1, D3DTA_TEXTURE, 0, false},
          {kStage, D3DTSS_COLORARG2, D3DTA_DIFFUSE, 0, false},
          {kStage, D3DTSS_ALPHAOP, D3DTOP_MODULATE, 0, false},
          {kStage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE, 0, false},
          {kStage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE, 0, false},
          {kSampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR, 0, false},
          {kSampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR, 0, false},
          {kSampler, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR, 0, false},
          {kSampler, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP, 0, false},
          {kSampler, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP, 0, false},
      } {
    device_->AddRef();
    D3DXMatrixIdentity(&transform_);
}

SpriteBatch::~SpriteBatch() {
    // A batch dropped between Begin and End still holds the references taken by ApplyStates.
    ReleaseSaved();
    device_->Release();
}

// Draw applies the matrix when a sprite is added, so a change affects later sprites only, not
// those already waiting.
HRESULT SpriteBatch::SetTransform(const D3DXMATRIX* transform) {
    if (!transform) return D3DERR_INVALIDCALL;
    transform_ = *transform;
    return D3D_OK;
}

HRESULT SpriteBatch::Begin(DWORD flags) {
    // A second Begin would save the batch's own states over the caller's.
    if (begun_) return D3DERR_INVALIDCALL;
    const bool blend = (flags & D3DXSPRITE_ALPHABLEND) != 0;
    states_[0].value = blend;  // alpha blending
    states_[1].value = blend;  // and the alpha test that skips transparent pixels
    ApplyStates();
    begun_ = true;
    quadCount_ = 0;
    return D3D_OK;
}

HRESULT SpriteBatch::Draw(IDirect3DTexture9* texture, const RECT* srcRect, const D3DXVECTOR3* centre,
                          const D3DXVECTOR3* position, D3DCOLOR colour) {
    if (!begun_ || !texture) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    HRESULT hr = texture->GetLevelDesc(0, &desc);
    if (FAILED(hr)) return hr;
    RECT source = srcRect ? *srcRect : RECT{0, 0, LONG(desc.Width), LONG(desc.Height)};
    // Makes room first, so quadCount_ is below kCapacity when the new quad is written.
    if (quadCount_ == kCapacity) Flush();

    const float width = float(source.right - source.left);
    const float height = float(source.bottom - source.top);
    // The point `centre` of the sprite lands on `position`, before the transform: centre 16 and
    // position 100 put the left edge at 84.
    const float originX = (position ? position->x : 0.0f) - (centre ? centre->x : 0.0f);
    const float originY = (position ? position->y : 0.0f) - (centre ? centre->y : 0.0f);
    // Texture coordinates are fractions of the top level's size: columns 32 to 64 of a texture 128
    // wide give 0.25 to 0.5.
    const float uLeft = float(source.left) / float(desc.Width);
    const float vTop = float(source.top) / float(desc.Height);
    const float uRight = float(source.right) / float(desc.Width);
    const float vBottom = float(source.bottom) / float(desc.Height);
    const D3DXMATRIX& m = transform_;
    // Multiplies a row vector by the matrix, with the translation in _41 and _42. With the
    // identity, a sprite 32 wide at x = 10 spans 9.5 to 41.5, which covers the pixel centres 10 to
    // 41.
    auto corner = [&](float x, float y, float u, float v) {
        x += originX;
        y += originY;
        return Vertex{x * m._11 + y * m._21 + m._41 - kPixelCentre,
                      x * m._12 + y * m._22 + m._42 - kPixelCentre,
                      0.0f,
                      1.0f,
                      colour,
                      u,
                      v};
    };
    const Vertex topLeft = corner(0, 0, uLeft, vTop);
    const Vertex topRight = corner(width, 0, uRight, vTop);
    const Vertex bottomLeft = corner(0, height, uLeft, vBottom);
    const Vertex bottomRight = corner(width, height, uRight, vBottom);
    Vertex* quad = vertices_ + quadCount_ * 6;
    // Two triangles that share the diagonal from bottom left to top right. Culling is off, so a
    // mirroring transform does not hide them.
    quad[0] = topLeft;
    quad[1] = topRight;
    quad[2] = bottomLeft;
    quad[3] = bottomLeft;
    quad[4] = topRight;
    quad[5] = bottomRight;
    textures_[quadCount_++] = texture;
    return D3D_OK;
}

HRESULT SpriteBatch::Flush() {
    if (!begun_) return D3DERR_INVALIDCALL;
    HRESULT result = D3D_OK;
    // Only neighbours with the same texture are joined, which keeps the drawing order. Textures A,
    // A, B give four triangles from vertex 0, then two from vertex 12.
    for (UINT first = 0; first < quadCount_;) {
        UINT last = first + 1;
        while (last < quadCount_ && textures_[last] == textures_[first]) ++last;
        device_->SetTexture(0, textures_[first]);
        HRESULT hr =
            device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, (last - first) * 2, vertices_ + first * 6, sizeof(Vertex));
        // A failed run does not stop the ones after it; the last failure is returned and the queue
        // is emptied either way.
        if (FAILED(hr)) result = hr;
        first = last;
    }
    quadCount_ = 0;
    return result;
}

HRESULT SpriteBatch::End() {
    if (!begun_) return D3DERR_INVALIDCALL;
    // Flush must come first: it needs the batch's states still set and begun_ still true. The
    // states are restored even when it fails.
    HRESULT hr = Flush();
    RestoreStates();
    begun_ = false;
    return hr;
}

HRESULT SpriteBatch::GetState(const State& state, DWORD* value) {
    switch (state.kind) {
    case kRender: return device_->GetRenderState(D3DRENDERSTATETYPE(state.type), value);
    case kStage: return device_->GetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(state.type), value);
    // Covers kSampler. Stage and sampler 0 are the only ones the batch uses.
    default: return device_->GetSamplerState(0, D3DSAMPLERSTATETYPE(state.type), value);
    }
}

void SpriteBatch::SetState(const State& state, DWORD value) {
    switch (state.kind) {
    case kRender: device_->SetRenderState(D3DRENDERSTATETYPE(state.type), value); break;
    case kStage: device_->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(state.type), value); break;
    default: device_->SetSamplerState(0, D3DSAMPLERSTATETYPE(state.type), value); break;
    }
}

void SpriteBatch::ApplyStates() {
    for (State& state : states_) {
        // A state that already has the wanted value, or that cannot be read, is neither set here
        // nor restored later.
        state.changed = SUCCEEDED(GetState(state, &state.saved)) && state.saved != state.value;
        if (state.changed) SetState(state, state.value);
    }
    if (FAILED(device_->GetFVF(&savedFvf_))) savedFvf_ = 0;
    // GetTexture and GetStreamSource each add a reference, which ReleaseSaved gives back. The
    // stream is saved because DrawPrimitiveUP leaves stream 0 unset.
    device_->GetTexture(0, &savedTexture_);
    device_->GetStreamSource(0, &savedStream_, &savedStreamOffset_, &savedStreamStride_);
    device_->SetFVF(kFvf);
}

void SpriteBatch::RestoreStates() {
    // Testing before the decrement lets the unsigned index run from kStateCount - 1 down to 0
    // without wrapping.
    for (UINT i = kStateCount; i-- > 0;) {
        if (states_[i].changed) SetState(states_[i], states_[i].saved);
    }
    device_->SetFVF(savedFvf_);
    device_->SetTexture(0, savedTexture_);
    device_->SetStreamSource(0, savedStream_, savedStreamOffset_, savedStreamStride_);
    // Comes last, since the two calls above still use the saved pointers.
    ReleaseSaved();
}

void SpriteBatch::ReleaseSaved() {
    if (savedTexture_) savedTexture_->Release();
    if (savedStream_) savedStream_->Release();
    // Cleared so that the destructor does not release them a second time after End.
    savedTexture_ = nullptr;
    savedStream_ = nullptr;
}

}  // namespace platform

HRESULT WINAPI D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite) {
    if (!sprite) return D3DERR_INVALIDCALL;
    *sprite = nullptr;
    // Tested before construction because the constructor calls AddRef on the device at once.
    if (!device) return D3DERR_INVALIDCALL;
    platform::SpriteBatch* created = new (std::nothrow) platform::SpriteBatch(device);
    if (!created) return E_OUTOFMEMORY;
    *sprite = created;
    return D3D_OK;
}
