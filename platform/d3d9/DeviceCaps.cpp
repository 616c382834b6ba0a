/*
 * Fills in the capabilities a program reads before it decides how to draw. They describe a
 * fixed-function device with one texture, one stream and no shaders. Limits that other code also
 * relies on come from shared constants such as Texture::kMaxSize and kLightCount, so a change
 * there shows up here too.
 */
#include "d3d9/DeviceCaps.h"

#include "d3d9/DeviceState.h"
#include "d3d9/Texture.h"

namespace platform {

// Overwrites the whole struct, which must not be null. A field not set below reads 0, so both
// shader versions say that there are no shaders.
void FillDeviceCaps(D3DCAPS9* caps) {
    *caps = D3DCAPS9{};
    caps->DeviceType = D3DDEVTYPE_HAL;
    caps->AdapterOrdinal = D3DADAPTER_DEFAULT;
    caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
    // D3DDEVCAPS_HWTRANSFORMANDLIGHT is absent, which tells programs to ask for software vertex
    // processing.
    caps->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                    D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_HWRASTERIZATION;
    caps->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW | D3DPMISCCAPS_CULLCCW |
                              D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_BLENDOP;
    caps->RasterCaps = D3DPRASTERCAPS_DITHER | D3DPRASTERCAPS_ZTEST;
    const DWORD allCompares = D3DPCMPCAPS_NEVER | D3DPCMPCAPS_LESS | D3DPCMPCAPS_EQUAL | D3DPCMPCAPS_LESSEQUAL |
                              D3DPCMPCAPS_GREATER | D3DPCMPCAPS_NOTEQUAL | D3DPCMPCAPS_GREATEREQUAL |
                              D3DPCMPCAPS_ALWAYS;
    caps->ZCmpCaps = allCompares;
    caps->AlphaCmpCaps = allCompares;
    const DWORD allBlends = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR |
                            D3DPBLENDCAPS_INVSRCCOLOR | D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA |
                            D3DPBLENDCAPS_DESTALPHA | D3DPBLENDCAPS_INVDESTALPHA | D3DPBLENDCAPS_DESTCOLOR |
                            D3DPBLENDCAPS_INVDESTCOLOR | D3DPBLENDCAPS_SRCALPHASAT | D3DPBLENDCAPS_BOTHSRCALPHA |
                            D3DPBLENDCAPS_BOTHINVSRCALPHA | D3DPBLENDCAPS_BLENDFACTOR;
    caps->SrcBlendCaps = allBlends;
    caps->DestBlendCaps = allBlends;
    caps->ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND;
    // Neither POW2 nor NONPOW2CONDITIONAL: any size works, with mip maps and wrapping.
    caps->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
    // No anisotropic filter is offered, in keeping with a MaxAnisotropy of 1.
    caps->TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MIPFPOINT |
                              D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT | D3DPTFILTERCAPS_MAGFLINEAR;
    caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP;
    caps->MaxTextureWidth = Texture::kMaxSize;
    caps->MaxTextureHeight = Texture::kMaxSize;
    caps->MaxTextureRepeat = 8192;
    caps->MaxTextureAspectRatio = Texture::kMaxSize;
    caps->MaxAnisotropy = 1;
    caps->MaxVertexW = 1.0e10f;
    caps->GuardBandLeft = -8192.0f;
    caps->GuardBandTop = -8192.0f;
    caps->GuardBandRight = 8192.0f;
    caps->GuardBandBottom = 8192.0f;
    // The low 16 bits hold the number of texture coordinate sets a vertex may carry, here 8,
    // although only one texture can be used at a time.
    caps->FVFCaps = 8 | D3DFVFCAPS_DONOTSTRIPELEMENTS;
    caps->TextureOpCaps =
        D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 | D3DTEXOPCAPS_MODULATE;
    caps->MaxTextureBlendStages = 1;  // the renderer carries out stage 0
    caps->MaxSimultaneousTextures = 1;
    // Point and spot lights would need D3DVTXPCAPS_POSITIONALLIGHTS, so only directional ones are
    // announced.
    caps->VertexProcessingCaps = D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS;
    caps->MaxActiveLights = kLightCount;
    caps->MaxVertexBlendMatrices = 4;
    // This is the highest index, not a count: a palette of 4 matrices would give 3.
    caps->MaxVertexBlendMatrixIndex = kPaletteSize - 1;
    caps->MaxPointSize = 1.0f;
    caps->MaxPrimitiveCount = 0xfffff;
    // A value above 0xffff also announces support for 32-bit indices.
    caps->MaxVertexIndex = 0xffffff;
    caps->MaxStreams = 1;
    caps->MaxStreamStride = kMaxStreamStride;
    caps->MasterAdapterOrdinal = D3DADAPTER_DEFAULT;
    caps->NumberOfAdaptersInGroup = 1;
    caps->NumSimultaneousRTs = 1;
}

}  // namespace platform
