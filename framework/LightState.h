// Lighting render states of one drawable; Apply sends only what differs from the last values sent.
#pragma once

#include <d3d9.h>

class LightState {
public:
    LightState();
    ~LightState();

    // Fields to their defaults; the process-wide light caches to "off, off, no light, ambient 1".
    void Reset();
    // Null: -1, nothing changed. Otherwise Reset, bind, switch light 0 and lighting off on the device, 0.
    int Init(IDirect3DDevice9* device);
    void SetLighting(BYTE value);
    void SetLight0Enable(BYTE value);
    // Stores the normalised direction; the light's type stays.
    void SetDirection(float x, float y, float z);
    // Diffuse red, green and blue; alpha stays.
    void SetDiffuse(float r, float g, float b);
    int SetDirectionAndDiffuse(float x, float y, float z, float r, float g, float b);
    void SetAmbient(D3DCOLOR color);
    int SetLight(float x, float y, float z, float r, float g, float b, D3DCOLOR ambientColor);
    // Sends lighting, light-0 enable, light and ambient where they differ from the caches; always 0.
    int Apply();
    // Type as an integer, then the float members in declaration order; +0 equals -0.
    static bool LightDiffers(const D3DLIGHT9& a, const D3DLIGHT9& b);

private:
    IDirect3DDevice9* device;
    BYTE lighting;
    BYTE light0Enable;
    D3DLIGHT9 light;
    D3DCOLOR ambient;

    static BYTE lastLighting;
    static BYTE lastLight0Enable;
    static D3DLIGHT9 lastLight;
    static D3DCOLOR lastAmbient;
};
