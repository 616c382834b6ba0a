// Alpha-blend render states of one drawable; Apply sends only what differs from the last values sent.
#pragma once

#include <d3d9.h>

class BlendState {
public:
    BlendState();

    // Fields to their defaults; the process-wide blend caches to "on, ZERO, ZERO".
    void Reset();
    // Reset, then bind the device: 0, or -1 for a null device.
    int Init(IDirect3DDevice9* device);
    // 0, or -1 for a null device (nothing changed).
    int SetDevice(IDirect3DDevice9* device);
    void SetEnable(BYTE value);
    void SetSrcBlend(D3DBLEND factor);
    void SetDestBlend(D3DBLEND factor);
    void SetBlendFunc(D3DBLEND src, D3DBLEND dest);
    void Set(BYTE value, D3DBLEND src, D3DBLEND dest);
    // Sends the states that differ from the caches; switching blending off sends nothing else.
    void Apply();

private:
    IDirect3DDevice9* device;
    BYTE enable;
    D3DBLEND srcBlend;
    D3DBLEND destBlend;

    static BYTE lastEnable;
    static D3DBLEND lastSrcBlend;
    static D3DBLEND lastDestBlend;
};
