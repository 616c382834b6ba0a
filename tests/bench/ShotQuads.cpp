/*
 * Draws a fixed grid of small quads, each with its own world matrix and vertex buffer and one of
 * two textures. Init creates the resources and sets the blending and texture states, which Draw
 * relies on and does not set again. Draw needs a successful Init, and leaves beginning the scene
 * and presenting to its caller. Release undoes Init, even one that failed halfway.
 */
#include "ShotQuads.h"

#include <cstdint>
#include <cstring>

const TexturedVertex ShotQuads::kQuad[4] = {{-0.02f, -0.02f, 0, 0xffffffff, 1, 1},
                                            {0.02f, -0.02f, 0, 0xffffffff, 0, 1},
                                            {0.02f, 0.02f, 0, 0xffffffff, 0, 0},
                                            {-0.02f, 0.02f, 0, 0xffffffff, 1, 0}};

void ShotQuads::WorldOf(int i, float out[16]) {
    for (int k = 0; k < 16; ++k) out[k] = (k % 5 == 0) ? 1.0f : 0.0f;
    out[12] = -0.95f + 1.9f * float(i % 40) / 40.0f;
    out[13] = -0.95f + 1.9f * float(i / 40) / 25.0f;
    out[14] = 0.5f;
}

bool ShotQuads::Init(IDirect3DDevice9* device) {
    Release();
    // Kept without a reference of its own, so the device must live until Release.
    device_ = device;
    for (int t = 0; t < 2; ++t) {
        // Zero levels asks for the full mipmap chain, 16 down to 1, and the loop below fills each
        // of its levels.
        if (device->CreateTexture(16, 16, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &textures_[t], nullptr) != D3D_OK)
            return false;
        for (UINT level = 0; level < textures_[t]->GetLevelCount(); ++level) {
            D3DLOCKED_RECT locked;
            D3DSURFACE_DESC desc;
            textures_[t]->GetLevelDesc(level, &desc);
            if (textures_[t]->LockRect(level, &locked, nullptr, 0) != D3D_OK) return false;
            for (UINT y = 0; y < desc.Height; ++y) {
                // Pitch counts bytes and may be larger than a row of texels, hence the step on a
                // byte pointer.
                uint32_t* row =
                    reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(locked.pBits) + y * locked.Pitch);
                for (UINT x = 0; x < desc.Width; ++x) row[x] = t ? 0x80ff8000 : 0xc00080ff;
            }
            textures_[t]->UnlockRect(level);
        }
    }
    // Null entries let Release skip the buffers that a failed Init did not reach.
    buffers_.assign(kQuads, nullptr);
    for (IDirect3DVertexBuffer9*& buffer : buffers_) {
        void* data = nullptr;
        if (device->CreateVertexBuffer(120, 0, kTexturedFvf, D3DPOOL_DEFAULT, &buffer, nullptr) != D3D_OK ||
            buffer->Lock(0, sizeof kQuad, &data, 0) != D3D_OK)
            return false;
        std::memcpy(data, kQuad, sizeof kQuad);
        buffer->Unlock();
    }
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    return true;
}

void ShotQuads::Draw(bool alternating) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1.0f, 0);
    for (int i = 0; i < kQuads; ++i) {
        D3DMATRIX world;
        WorldOf(i, &world.m[0][0]);
        device_->SetTransform(D3DTS_WORLD, &world);
        device_->SetTexture(0, textures_[TextureOf(i, alternating)]);
        device_->SetStreamSource(0, buffers_[i], 0, sizeof(TexturedVertex));
        device_->SetFVF(kTexturedFvf);
        // Two triangles as a fan use the four vertices of kQuad.
        device_->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    }
}

void ShotQuads::Release() {
    // The device holds references to what is bound, so without unbinding, the last texture and
    // buffer would outlive their release here.
    if (device_) {
        device_->SetTexture(0, nullptr);
        device_->SetStreamSource(0, nullptr, 0, 0);
    }
    for (IDirect3DVertexBuffer9* buffer : buffers_)
        if (buffer) buffer->Release();
    buffers_.clear();
    for (IDirect3DTexture9*& texture : textures_) {
        if (texture) texture->Release();
        texture = nullptr;
    }
    // With this and the emptied members, a second Release does nothing.
    device_ = nullptr;
}
