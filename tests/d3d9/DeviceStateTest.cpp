/*
 * Checks the state a new Direct3D 9 device starts with, that set values read back, and how the
 * test device records calls and makes chosen ones fail. Each test gets a new device from the
 * fixture, which is what lets the default checks hold whatever other tests set. Reads go through
 * the device's own getters, often into variables filled with a wrong value first, so a getter that
 * writes nothing is noticed. The last two tests use the TestDevice wrapper beside the device: one
 * reads its list of calls, the other tells it which calls to fail.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Direct3D passes float render states as a DWORD with the same bits, not as a converted number:
// 1.0f becomes 0x3f800000. Copying the bytes avoids reading a float through a pointer of another
// type.
DWORD FloatBits(float value) {
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct StateCase {
    D3DRENDERSTATETYPE state;
    DWORD value;
};

class DeviceStateTest : public ::testing::Test {
protected:
    // Must come before device, which is initialized from it.
    TestDevice test;
    IDirect3DDevice9* device = test.Get();
};

TEST_F(DeviceStateTest, RenderStatesStartAtTheirDefaults) {
    const StateCase cases[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},  // the device has a depth buffer
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_ZWRITEENABLE, TRUE},
        {D3DRS_ALPHATESTENABLE, FALSE},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_CULLMODE, D3DCULL_CCW},
        {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_ALPHAREF, 0},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
        {D3DRS_ALPHABLENDENABLE, FALSE},
        {D3DRS_SPECULARENABLE, FALSE},
        {D3DRS_STENCILMASK, 0xffffffff},
        {D3DRS_TEXTUREFACTOR, 0xffffffff},
        {D3DRS_LIGHTING, TRUE},
        {D3DRS_AMBIENT, 0},
        {D3DRS_COLORVERTEX, TRUE},
        {D3DRS_NORMALIZENORMALS, FALSE},
        {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
        {D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL},
        {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
        {D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE},
        {D3DRS_POINTSIZE, FloatBits(1.0f)},
        {D3DRS_FOGEND, FloatBits(1.0f)},
        {D3DRS_COLORWRITEENABLE, 0xf},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    };
    for (const StateCase& c : cases) {
        // A filler that is none of the expected defaults, so a getter that reports success without
        // writing is caught.
        DWORD value = 0xdeadbeef;
        EXPECT_EQ(device->GetRenderState(c.state, &value), D3D_OK) << c.state;
        EXPECT_EQ(value, c.value) << "state " << c.state;
    }
}

TEST_F(DeviceStateTest, TextureStagesAndSamplersStartAtTheirDefaults) {
    struct Case {
        DWORD stage;
        D3DTEXTURESTAGESTATETYPE type;
        DWORD value;
    };
    // Stage 0 starts active and the later stages disabled, hence the different COLOROP and ALPHAOP
    // rows. The default texture coordinate set is the stage's own number, which stage 3 shows.
    const Case stages[] = {
        {0, D3DTSS_COLOROP, D3DTOP_MODULATE},   {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
        {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}, {7, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
        {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},   {0, D3DTSS_COLORARG2, D3DTA_CURRENT},
        {3, D3DTSS_TEXCOORDINDEX, 3},           {0, D3DTSS_RESULTARG, D3DTA_CURRENT},
    };
    for (const Case& c : stages) {
        DWORD value = 0xdeadbeef;
        EXPECT_EQ(device->GetTextureStageState(c.stage, c.type, &value), D3D_OK);
        EXPECT_EQ(value, c.value) << "stage " << c.stage << " type " << c.type;
    }
    // The first and the last of the 16 samplers stand for the whole range.
    for (DWORD sampler : {0u, 15u}) {
        DWORD value;
        device->GetSamplerState(sampler, D3DSAMP_ADDRESSU, &value);
        EXPECT_EQ(value, DWORD(D3DTADDRESS_WRAP));
        device->GetSamplerState(sampler, D3DSAMP_MAGFILTER, &value);
        EXPECT_EQ(value, DWORD(D3DTEXF_POINT));
        device->GetSamplerState(sampler, D3DSAMP_MIPFILTER, &value);
        EXPECT_EQ(value, DWORD(D3DTEXF_NONE));
    }
}

TEST_F(DeviceStateTest, TransformsViewportMaterialAndBindingsStartAtTheirDefaults) {
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    // World matrix 255 is the last one, so the far end of the palette is checked as well as the
    // plain world matrix.
    for (D3DTRANSFORMSTATETYPE t : {D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_WORLD, D3DTS_WORLDMATRIX(255)}) {
        D3DMATRIX m;
        ASSERT_EQ(device->GetTransform(t, &m), D3D_OK);
        // Compares bytes, so the matrix has to be exactly the identity; even a negative zero would
        // fail.
        EXPECT_EQ(std::memcmp(&m, &identity, sizeof m), 0) << t;
    }
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.X, 0u);
    EXPECT_EQ(viewport.Width, 800u);
    EXPECT_EQ(viewport.Height, 600u);
    EXPECT_EQ(viewport.MaxZ, 1.0f);

    D3DMATERIAL9 material, zero{};
    device->GetMaterial(&material);
    EXPECT_EQ(std::memcmp(&material, &zero, sizeof material), 0);

    // A made-up pointer that is never followed; it only shows that GetTexture() overwrites it with
    // null. The fvf of 1 below serves the same purpose.
    IDirect3DBaseTexture9* texture = reinterpret_cast<IDirect3DBaseTexture9*>(1);
    EXPECT_EQ(device->GetTexture(0, &texture), D3D_OK);
    EXPECT_EQ(texture, nullptr);
    DWORD fvf = 1;
    device->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0u);
    IDirect3DIndexBuffer9* indices = nullptr;
    EXPECT_EQ(device->GetIndices(&indices), D3D_OK);
    EXPECT_EQ(indices, nullptr);
    EXPECT_EQ(device->GetSoftwareVertexProcessing(), TRUE);
}

TEST_F(DeviceStateTest, StatesReadBackWhatWasSet) {
    // The values differ from the defaults checked above where those are covered, so reading back
    // an untouched default would not pass.
    EXPECT_EQ(device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    EXPECT_EQ(device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE), D3D_OK);
    EXPECT_EQ(device->SetSamplerState(1, D3DSAMP_MINFILTER, D3DTEXF_LINEAR), D3D_OK);
    // Only _11 and _44 are set. An _11 of 2 tells this matrix from the identity that world matrix
    // 7 starts with.
    D3DMATRIX m{};
    m._11 = 2.0f;
    m._44 = 1.0f;
    EXPECT_EQ(device->SetTransform(D3DTS_WORLDMATRIX(7), &m), D3D_OK);

    DWORD value;
    device->GetRenderState(D3DRS_CULLMODE, &value);
    EXPECT_EQ(value, DWORD(D3DCULL_NONE));
    device->GetTextureStageState(0, D3DTSS_COLORARG2, &value);
    EXPECT_EQ(value, DWORD(D3DTA_DIFFUSE));
    device->GetSamplerState(1, D3DSAMP_MINFILTER, &value);
    EXPECT_EQ(value, DWORD(D3DTEXF_LINEAR));
    D3DMATRIX back;
    device->GetTransform(D3DTS_WORLDMATRIX(7), &back);
    EXPECT_EQ(back._11, 2.0f);
}

TEST_F(DeviceStateTest, LightEnableGivesAnUnsetLightTheDefaultLight) {
    D3DLIGHT9 light;
    BOOL enabled;
    // Light 0 does not exist until it is set or enabled, so both getters fail first. LightEnable()
    // then creates it as a white directional light along +z, with a diffuse alpha of 0.
    EXPECT_EQ(device->GetLight(0, &light), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetLightEnable(0, &enabled), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->LightEnable(0, TRUE), D3D_OK);
    ASSERT_EQ(device->GetLight(0, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light.Diffuse.r, 1.0f);
    EXPECT_EQ(light.Diffuse.a, 0.0f);
    EXPECT_EQ(light.Direction.z, 1.0f);
    ASSERT_EQ(device->GetLightEnable(0, &enabled), D3D_OK);
    EXPECT_EQ(enabled, TRUE);
}

TEST_F(DeviceStateTest, SoftwareDeviceKeepsSoftwareVertexProcessing) {
    EXPECT_EQ(device->SetSoftwareVertexProcessing(TRUE), D3D_OK);
    // Only the switch to hardware processing is refused; asking for the mode already in use
    // succeeds, and the refused call leaves it in place.
    EXPECT_EQ(device->SetSoftwareVertexProcessing(FALSE), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetSoftwareVertexProcessing(), TRUE);
}

TEST_F(DeviceStateTest, CapsAreTheHalDeviceWithAFourMatrixPalette) {
    D3DCAPS9 caps;
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.DeviceType, D3DDEVTYPE_HAL);
    EXPECT_EQ(caps.MaxVertexBlendMatrices, 4u);
    EXPECT_EQ(caps.MaxVertexBlendMatrixIndex, 255u);
    // With neither flag set, textures need not have power-of-two sizes and no conditions apply to
    // the others.
    EXPECT_EQ(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_NONPOW2CONDITIONAL), 0u);
    EXPECT_EQ(device->GetDeviceCaps(nullptr), D3DERR_INVALIDCALL);
}

TEST_F(DeviceStateTest, EveryChangingCallIsRecordedInOrder) {
    D3DMATRIX m{};
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetTransform(D3DTS_VIEW, &m);
    device->LightEnable(0, TRUE);
    DWORD value;
    device->GetRenderState(D3DRS_LIGHTING, &value);
    // Three changing calls were made; the GetRenderState() above must not add a fourth.
    ASSERT_EQ(test.Calls().size(), 3u);
    // The text form shows enumerations as numbers: D3DRS_LIGHTING is 137.
    EXPECT_EQ(test.Texts()[0], "SetRenderState(137, 0)");
    EXPECT_EQ(test.Calls()[1].method, "SetTransform");
    EXPECT_EQ(test.Calls()[1].args[0], double(D3DTS_VIEW));
    // The record also holds the matrix that was passed. Its _44 is 0, as in m, whereas the default
    // identity would give 1.
    EXPECT_EQ(test.Calls()[1].Data<D3DMATRIX>()._44, 0.0f);
    EXPECT_EQ(test.Texts("LightEnable"), std::vector<std::string>{"LightEnable(0, 1)"});
}

TEST_F(DeviceStateTest, ChosenCallsFailAndChangeNothing) {
    // The last two arguments let one call through and then fail one, so of the three calls below
    // only the second fails.
    test.Fail("SetRenderState", D3DERR_INVALIDCALL, 1, 1);
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    EXPECT_EQ(device->SetRenderState(D3DRS_ZENABLE, FALSE), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetRenderState(D3DRS_ZENABLE, FALSE), D3D_OK);
    // Without counts, the next SetTransform() already fails.
    test.Fail("SetTransform", E_FAIL);
    D3DMATRIX m{};
    EXPECT_EQ(device->SetTransform(D3DTS_VIEW, &m), E_FAIL);
    D3DMATRIX back;
    device->GetTransform(D3DTS_VIEW, &back);
    // The view matrix is still the identity; the zero matrix of the failed call would give 0 here.
    EXPECT_EQ(back._11, 1.0f);
}

}  // namespace
