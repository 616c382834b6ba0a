/*
 * Holds one drawable's blend settings and sends them to the device when they differ from static
 * caches shared by all instances. The caches stand for what the device was last told, so blend
 * states set elsewhere go unnoticed until a Reset. Init or SetDevice must bind a device before
 * Apply has any effect.
 */
#include "BlendState.h"

BYTE BlendState::lastEnable = 0;
D3DBLEND BlendState::lastSrcBlend = static_cast<D3DBLEND>(0);
D3DBLEND BlendState::lastDestBlend = static_cast<D3DBLEND>(0);

BlendState::BlendState() { Reset(); }

void BlendState::Reset() {
    device = nullptr;
    enable = 0;
    srcBlend = D3DBLEND_SRCALPHA;
    destBlend = D3DBLEND_INVSRCALPHA;
    // The cache says on while the field says off, so the first Apply after Init sends FALSE and
    // returns. If nothing changes in between, the next Apply sends the two factors, which differ
    // from ZERO.
    lastEnable = 1;
    lastSrcBlend = D3DBLEND_ZERO;
    lastDestBlend = D3DBLEND_ZERO;
}

int BlendState::Init(IDirect3DDevice9* newDevice) {
    Reset();
    return SetDevice(newDevice);
}

int BlendState::SetDevice(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    device = newDevice;
    return 0;
}

void BlendState::SetEnable(BYTE value) { enable = value; }

void BlendState::SetSrcBlend(D3DBLEND factor) { srcBlend = factor; }

void BlendState::SetDestBlend(D3DBLEND factor) { destBlend = factor; }

void BlendState::SetBlendFunc(D3DBLEND src, D3DBLEND dest) {
    SetSrcBlend(src);
    SetDestBlend(dest);
}

void BlendState::Set(BYTE value, D3DBLEND src, D3DBLEND dest) {
    SetEnable(value);
    SetBlendFunc(src, dest);
}

void BlendState::Apply() {
    if (!device) return;
    if (enable != lastEnable) {
        lastEnable = enable;
        if (!enable) {
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            // The factor caches stay as they are, so factors not sent here are still seen as
            // different by a later Apply.
            return;
        }
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    }
    if (srcBlend != lastSrcBlend) {
        lastSrcBlend = srcBlend;
        device->SetRenderState(D3DRS_SRCBLEND, srcBlend);
    }
    if (destBlend != lastDestBlend) {
        lastDestBlend = destBlend;
        device->SetRenderState(D3DRS_DESTBLEND, destBlend);
    }
}
