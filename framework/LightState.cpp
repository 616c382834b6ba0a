/*
 * Holds one drawable's lighting settings and sends them to the device on Apply. The setters only
 * change fields; Apply compares these with static caches of what was last sent, which all
 * LightState objects share, and skips equal values. The caches stand for the state of a single
 * device, so lighting changed elsewhere goes unnoticed here.
 */
#include "LightState.h"

#include <cstdint>

#include <d3dx9math.h>

namespace {

bool Differs(const D3DCOLORVALUE& a, const D3DCOLORVALUE& b) {
    return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

bool Differs(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x != b.x || a.y != b.y || a.z != b.z; }

}  // namespace

BYTE LightState::lastLighting = 0;
BYTE LightState::lastLight0Enable = 0;
D3DLIGHT9 LightState::lastLight = {};
D3DCOLOR LightState::lastAmbient = 0;

LightState::LightState() { Reset(); }

LightState::~LightState() { Reset(); }

void LightState::Reset() {
    device = nullptr;
    lighting = 1;
    light0Enable = 1;
    light = D3DLIGHT9{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    ambient = 0;
    lastLighting = 0;
    lastLight0Enable = 0;
    lastLight = D3DLIGHT9{};
    // Unlike the default ambient of 0, so the first Apply with lighting on sends the ambient even
    // if nobody set one.
    lastAmbient = 1;
}

int LightState::Init(IDirect3DDevice9* newDevice) {
    if (!newDevice) return -1;
    Reset();
    device = newDevice;
    // Brings the device in line with the caches Reset has just put to 0; with the default fields
    // at 1, the next Apply then switches both on.
    device->LightEnable(0, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    return 0;
}

void LightState::SetLighting(BYTE value) { lighting = value; }

void LightState::SetLight0Enable(BYTE value) { light0Enable = value; }

void LightState::SetDirection(float x, float y, float z) {
    const D3DXVECTOR3 direction(x, y, z);
    D3DXVECTOR3 unit;
    // Only the direction counts, not the length: (0, -2, 0) is stored as (0, -1, 0).
    D3DXVec3Normalize(&unit, &direction);
    light.Direction = unit;
}

void LightState::SetDiffuse(float r, float g, float b) {
    light.Diffuse.r = r;
    light.Diffuse.g = g;
    light.Diffuse.b = b;
}

int LightState::SetDirectionAndDiffuse(float x, float y, float z, float r, float g, float b) {
    SetDirection(x, y, z);
    SetDiffuse(r, g, b);
    return 0;
}

void LightState::SetAmbient(D3DCOLOR color) { ambient = color; }

int LightState::SetLight(float x, float y, float z, float r, float g, float b, D3DCOLOR ambientColor) {
    SetDirectionAndDiffuse(x, y, z, r, g, b);
    SetAmbient(ambientColor);
    return 0;
}

int LightState::Apply() {
    if (!device) return 0;
    if (lighting != lastLighting) {
        lastLighting = lighting;
        device->SetRenderState(D3DRS_LIGHTING, lighting ? TRUE : FALSE);
    }
    if (light0Enable != lastLight0Enable) {
        lastLight0Enable = light0Enable;
        device->LightEnable(0, light0Enable ? TRUE : FALSE);
    }
    // With lighting off, the light and ambient caches stay untouched, so changes made meanwhile go
    // out at the first Apply that has lighting on.
    if (!lighting) return 0;
    // A disabled light 0 is held back in the same way until it is enabled.
    if (light0Enable && LightDiffers(light, lastLight)) {
        device->SetLight(0, &light);
        lastLight = light;
    }
    if (ambient != lastAmbient) {
        device->SetRenderState(D3DRS_AMBIENT, ambient);
        lastAmbient = ambient;
    }
    return 0;
}

bool LightState::LightDiffers(const D3DLIGHT9& a, const D3DLIGHT9& b) {
    // A NaN in a compared float never equals itself, so such a light is sent again on each Apply
    // that reaches this test.
    return static_cast<int32_t>(a.Type) != static_cast<int32_t>(b.Type) || Differs(a.Diffuse, b.Diffuse) ||
           Differs(a.Specular, b.Specular) || Differs(a.Ambient, b.Ambient) || Differs(a.Position, b.Position) ||
           Differs(a.Direction, b.Direction) || a.Range != b.Range || a.Falloff != b.Falloff ||
           a.Attenuation0 != b.Attenuation0 || a.Attenuation1 != b.Attenuation1 || a.Attenuation2 != b.Attenuation2 ||
           a.Theta != b.Theta || a.Phi != b.Phi;
}
