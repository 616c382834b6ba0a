// Everything a Direct3D 9 device keeps between calls, with the documented defaults.
#pragma once

#include <d3d9.h>

#include <cstdint>

namespace platform {

class Texture;
class VertexBuffer;
class IndexBuffer;

constexpr DWORD kRenderStateCount = 210;
constexpr DWORD kTextureStageCount = 8;
constexpr DWORD kTextureStageStateCount = 33;
constexpr DWORD kSamplerCount = 16;
constexpr DWORD kSamplerStateCount = 14;
constexpr DWORD kPaletteSize = 256;
constexpr DWORD kLightCount = 8;
constexpr UINT kMaxStreamStride = 1024;

// What changed since the renderer last looked; the device sets these, the renderer clears them.
enum DirtyBits : uint32_t {
    kDirtyOutput = 1u << 0,  // blending, depth, culling, colour writes, fill mode
    kDirtyViewport = 1u << 1,
    kDirtyWorld = 1u << 2,  // D3DTS_WORLD
    kDirtyViewProjection = 1u << 3,
    kDirtyPalette = 1u << 4,   // D3DTS_WORLDMATRIX(1..255)
    kDirtyLighting = 1u << 5,  // lighting states, lights, material
    kDirtyStages = 1u << 6,    // texture-stage states, alpha test, texture factor
    kDirtyTextures = 1u << 7,  // bound textures
    kDirtySamplers = 1u << 8,
    kDirtyVertexBlend = 1u << 9,
    kDirtyAll = 0x3ffu
};

struct LightSlot {
    D3DLIGHT9 light;
    bool set;  // SetLight or LightEnable has given it a value
    bool enabled;
};

struct DeviceState {
    DWORD renderStates[kRenderStateCount];
    DWORD stageStates[kTextureStageCount][kTextureStageStateCount];
    DWORD samplerStates[kSamplerCount][kSamplerStateCount];
    D3DMATRIX view;
    D3DMATRIX projection;
    D3DMATRIX textureTransforms[kTextureStageCount];
    D3DMATRIX world[kPaletteSize];
    D3DVIEWPORT9 viewport;
    LightSlot lights[kLightCount];
    D3DMATERIAL9 material;
    Texture* textures[kSamplerCount];
    VertexBuffer* stream;
    UINT streamOffset;
    UINT streamStride;
    DWORD fvf;
    IndexBuffer* indices;
    BOOL softwareVertexProcessing;
    uint32_t dirty;
};

// Sets every member to its default for a device with this back buffer and depth buffer.
// Bound objects become null without being released.
void ResetDeviceState(DeviceState& state, UINT width, UINT height, bool depthBuffer, bool software);

// True for the render states Direct3D 9 defines.
bool IsRenderState(DWORD state);
bool IsTextureStageState(DWORD type);
bool IsSamplerState(DWORD type);

// The dirty bit that a change of the render state raises.
uint32_t RenderStateDirtyBit(DWORD state);

// The light LightEnable gives an index that has none: white directional along +z.
D3DLIGHT9 DefaultLight();

}  // namespace platform
