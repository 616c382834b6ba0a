/*
 * Checks which device calls a LightState makes by running it against a TestDevice that records
 * them. A test calls Init, empties the record with Take, changes the block, calls Apply and
 * compares the calls that Take hands back. The blocks share caches of what was last sent, so Apply
 * sends just the differences, and making, initialising or destroying one block changes what the
 * next Apply of another sends. The LightDiffers tests check the comparison of two lights directly,
 * without a device.
 */
#include "LightState.h"

#include <cstring>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DeviceCalls.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// State 137 is D3DRS_LIGHTING; state 139, spelled out in the tests, is D3DRS_AMBIENT.
const char kLightingOn[] = "SetRenderState(137, 1)";
const char kLightingOff[] = "SetRenderState(137, 0)";
const char kLight0On[] = "LightEnable(0, 1)";
const char kLight0Off[] = "LightEnable(0, 0)";
const char kSetLight[] = "SetLight(0)";

D3DLIGHT9 DefaultLight() {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    return light;
}

// Compares raw bytes, which works because the record is 26 four-byte members with no padding
// between them. Unlike a float comparison, it tells 0.0 from -0.0.
bool SameBits(const D3DLIGHT9& a, const D3DLIGHT9& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class LightStateTest : public ::testing::Test {
protected:
    // The light record of the latest SetLight.
    D3DLIGHT9 SentLight() const {
        for (auto call = device.Calls().rbegin(); call != device.Calls().rend(); ++call)
            if (call->method == "SetLight") return call->Data<D3DLIGHT9>();
        // FAIL and the ASSERT macros return without a value, so they can't be used here; this
        // records the failure and goes on to return an empty light.
        ADD_FAILURE() << "no SetLight";
        return D3DLIGHT9{};
    }

    TestDevice device;
};

TEST_F(LightStateTest, InitSwitchesLight0AndLightingOff) {
    LightState block;
    EXPECT_THAT(Take(device), IsEmpty());
    EXPECT_EQ(block.Init(device.Get()), 0);
    EXPECT_THAT(Take(device), ElementsAre(kLight0Off, kLightingOff));

    device.Fail("LightEnable", E_FAIL);
    device.Fail("SetRenderState", E_FAIL);
    EXPECT_EQ(block.Init(device.Get()), 0);  // device results are ignored
    EXPECT_THAT(Take(device), ElementsAre(kLight0Off, kLightingOff));
}

TEST_F(LightStateTest, DefaultBlockAfterResetSendsEverythingOnce) {
    LightState block;
    block.Init(device.Get());
    Take(device);
    EXPECT_EQ(block.Apply(), 0);
    EXPECT_THAT(Take(device), ElementsAre(kLightingOn, kLight0On, kSetLight, "SetRenderState(139, 0)"));
    EXPECT_EQ(block.Apply(), 0);
    EXPECT_THAT(Take(device), IsEmpty());
}

TEST_F(LightStateTest, DefaultLightIsWhiteDirectionalWithZeroAlpha) {
    LightState block;
    block.Init(device.Get());
    block.Apply();
    EXPECT_TRUE(SameBits(SentLight(), DefaultLight()));
}

TEST_F(LightStateTest, LightingOffSendsOnlyTheFlags) {
    struct Case {
        BYTE lighting, light0;
        std::vector<std::string> calls;
    };
    // Init has left both flags off in the caches, so 0 and 0 sends nothing. Light 0 alone is
    // switched on without its record. With lighting on, the ambient colour goes even though light
    // 0 is off.
    const Case cases[] = {
        {0, 0, {}},
        {0, 1, {kLight0On}},
        {1, 0, {kLightingOn, "SetRenderState(139, 0)"}},
    };
    for (const Case& c : cases) {
        LightState block;
        block.Init(device.Get());
        block.SetLighting(c.lighting);
        block.SetLight0Enable(c.light0);
        Take(device);
        block.Apply();
        EXPECT_EQ(Take(device), c.calls) << int(c.lighting) << int(c.light0);
    }
}

TEST_F(LightStateTest, WithLight0OffAChangedLightWaitsButAmbientGoes) {
    LightState block;
    block.Init(device.Get());
    block.SetLight0Enable(0);
    block.Apply();
    Take(device);
    // 0xFF202020 is 4280295456 in decimal. The ambient colour doesn't depend on light 0, but the
    // new light record is held back until that light is on.
    block.SetLight(0, -1, 0, 0.5f, 0.5f, 0.5f, 0xFF202020);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(139, 4280295456)"));
    block.SetLight0Enable(1);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kLight0On, kSetLight));
}

TEST_F(LightStateTest, FlagCachesHoldTheByteItself) {
    LightState block;
    block.Init(device.Get());
    block.Apply();
    Take(device);
    // The caches hold 1, so 2 and 3 count as changes, yet both reach the device as 1. Caches of
    // the plain on/off state would send nothing here.
    block.SetLighting(2);
    block.SetLight0Enable(3);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kLightingOn, kLight0On));
}

TEST_F(LightStateTest, SetLightStoresTheUnitDirection) {
    LightState block;
    block.Init(device.Get());
    // The length of (0, 3, 4) is 5, so the stored direction is (0, 0.6, 0.8).
    EXPECT_EQ(block.SetLight(0, 3, 4, 0.25f, 0.5f, 0.75f, 0xFFFFFFFF), 0);
    block.Apply();
    const D3DLIGHT9 light = SentLight();
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(light.Direction.x, 0.0f);
    EXPECT_FLOAT_EQ(light.Direction.y, 0.6f);
    EXPECT_FLOAT_EQ(light.Direction.z, 0.8f);
    EXPECT_EQ(light.Diffuse.r, 0.25f);
    EXPECT_EQ(light.Diffuse.g, 0.5f);
    EXPECT_EQ(light.Diffuse.b, 0.75f);
    EXPECT_EQ(light.Diffuse.a, 0.0f);
    EXPECT_EQ(device.Calls().back().Text(), "SetRenderState(139, 4294967295)");
}

TEST_F(LightStateTest, RepeatedSetLightIsSentOnceUntilAnotherLightOrAReset) {
    LightState first, second;
    first.Init(device.Get());
    second.Init(device.Get());
    Take(device);
    for (int frame = 0; frame < 3; ++frame) {
        first.SetLight(0, 1, 1, 1, 1, 1, 0xFFFFFFFF);
        first.Apply();
    }
    EXPECT_THAT(Take(device), ElementsAre(kLightingOn, kLight0On, kSetLight, "SetRenderState(139, 4294967295)"));

    // The second block has the same flags and ambient colour, so its Apply sends only the new
    // light. That replaces the cached one, and the first block must send its own again.
    second.SetLight(1, 0, 0, 1, 1, 1, 0xFFFFFFFF);
    second.Apply();
    first.SetLight(0, 1, 1, 1, 1, 1, 0xFFFFFFFF);
    first.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kSetLight, kSetLight));

    { LightState temporary; }  // construction and destruction reset the caches
    first.SetLight(0, 1, 1, 1, 1, 1, 0xFFFFFFFF);
    first.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kLightingOn, kLight0On, kSetLight, "SetRenderState(139, 4294967295)"));
}

TEST_F(LightStateTest, ZeroOfTheOtherSignIsTheSameLight) {
    LightState block;
    block.Init(device.Get());
    block.SetLight(1, 0, 0, 1, 0, 1, 0);
    block.Apply();
    Take(device);
    // Equal to the light already sent because -0.0f == 0.0f; a byte comparison would send it
    // again.
    block.SetLight(1, -0.0f, 0, 1, -0.0f, 1, 0);
    block.Apply();
    EXPECT_THAT(Take(device), IsEmpty());
}

TEST_F(LightStateTest, DestroyingABlockResetsTheLightCaches) {
    LightState block;
    block.Init(device.Get());
    // Made before the Apply calls, since its construction resets the caches too and would hide the
    // effect of the delete.
    LightState* other = new LightState;
    block.Apply();
    block.Apply();
    Take(device);
    delete other;
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kLightingOn, kLight0On, kSetLight, "SetRenderState(139, 0)"));
}

TEST_F(LightStateTest, InitWithoutDeviceChangesNothing) {
    LightState block, other;
    block.Init(device.Get());
    block.Apply();
    Take(device);
    EXPECT_EQ(other.Init(nullptr), -1);
    EXPECT_EQ(other.Apply(), 0);  // still no device
    block.Apply();                // caches untouched
    EXPECT_THAT(Take(device), IsEmpty());
}

TEST_F(LightStateTest, RefusedCallsStayCached) {
    LightState block;
    block.Init(device.Get());
    device.Fail("SetRenderState", E_FAIL);
    device.Fail("LightEnable", E_FAIL);
    device.Fail("SetLight", E_FAIL);
    Take(device);
    block.Apply();
    // The second Apply adds nothing: a value counts as sent once the call is made, whatever the
    // device returned.
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kLightingOn, kLight0On, kSetLight, "SetRenderState(139, 0)"));
}

TEST(LightDiffersTest, EveryMemberCounts) {
    // Each entry moves one member off its DefaultLight value: red, green and blue of the diffuse
    // colour are 1 there, so they become 0.5, while the zero members become 1.
    const std::function<void(D3DLIGHT9&)> changes[] = {
        [](D3DLIGHT9& l) { l.Type = D3DLIGHT_POINT; }, [](D3DLIGHT9& l) { l.Diffuse.r = 0.5f; },
        [](D3DLIGHT9& l) { l.Diffuse.g = 0.5f; },      [](D3DLIGHT9& l) { l.Diffuse.b = 0.5f; },
        [](D3DLIGHT9& l) { l.Diffuse.a = 1.0f; },      [](D3DLIGHT9& l) { l.Specular.r = 1.0f; },
        [](D3DLIGHT9& l) { l.Specular.g = 1.0f; },     [](D3DLIGHT9& l) { l.Specular.b = 1.0f; },
        [](D3DLIGHT9& l) { l.Specular.a = 1.0f; },     [](D3DLIGHT9& l) { l.Ambient.r = 1.0f; },
        [](D3DLIGHT9& l) { l.Ambient.g = 1.0f; },      [](D3DLIGHT9& l) { l.Ambient.b = 1.0f; },
        [](D3DLIGHT9& l) { l.Ambient.a = 1.0f; },      [](D3DLIGHT9& l) { l.Position.x = 1.0f; },
        [](D3DLIGHT9& l) { l.Position.y = 1.0f; },     [](D3DLIGHT9& l) { l.Position.z = 1.0f; },
        [](D3DLIGHT9& l) { l.Direction.x = 1.0f; },    [](D3DLIGHT9& l) { l.Direction.y = 1.0f; },
        [](D3DLIGHT9& l) { l.Direction.z = 1.0f; },    [](D3DLIGHT9& l) { l.Range = 1.0f; },
        [](D3DLIGHT9& l) { l.Falloff = 1.0f; },        [](D3DLIGHT9& l) { l.Attenuation0 = 1.0f; },
        [](D3DLIGHT9& l) { l.Attenuation1 = 1.0f; },   [](D3DLIGHT9& l) { l.Attenuation2 = 1.0f; },
        [](D3DLIGHT9& l) { l.Theta = 1.0f; },          [](D3DLIGHT9& l) { l.Phi = 1.0f; },
    };
    const D3DLIGHT9 base = DefaultLight();
    EXPECT_FALSE(LightState::LightDiffers(base, base));
    int index = 0;
    for (const auto& change : changes) {
        D3DLIGHT9 changed = base;
        change(changed);
        EXPECT_TRUE(LightState::LightDiffers(base, changed)) << "member " << index;
        EXPECT_TRUE(LightState::LightDiffers(changed, base)) << "member " << index;
        ++index;
    }
    // D3DLIGHT9 has 26 members: the type, 12 colour components, 6 coordinates and 7 more floats.
    // An entry dropped from the list fails here.
    EXPECT_EQ(index, 26);
}

TEST(LightDiffersTest, FloatsCompareAsFloats) {
    D3DLIGHT9 a = DefaultLight(), b = DefaultLight();
    b.Direction.y = -0.0f;
    b.Range = -0.0f;
    EXPECT_FALSE(LightState::LightDiffers(a, b));
    // NaN is unequal even to itself, so two lights with the same NaN count as different.
    a.Phi = b.Phi = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(LightState::LightDiffers(a, b));
    D3DLIGHT9 zero{};
    EXPECT_TRUE(LightState::LightDiffers(zero, DefaultLight()));  // no real light has Type 0
}

}  // namespace
