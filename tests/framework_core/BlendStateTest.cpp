/*
 * Checks which render states a blend block sends to the device, and when. Apply compares the
 * block's fields with caches of the values last sent and sends only the differences. The caches
 * are shared by all blocks, and Init resets them along with the block's own fields, so creating a
 * block affects what the others send next. Take returns the calls since the previous Take and
 * clears them, which lets a test check one step at a time.
 */
#include "BlendState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DeviceCalls.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In Direct3D 9, state 27 is D3DRS_ALPHABLENDENABLE; 19 and 20, used below, are the source and
// destination blend factors.
const char kBlendOff[] = "SetRenderState(27, 0)";
const char kBlendOn[] = "SetRenderState(27, 1)";

class BlendStateTest : public ::testing::Test {
protected:
    // Init runs here, so each call also resets the shared caches. Plain ints let tests pass
    // factors by the numbers that show up in the call texts.
    BlendState Block(BYTE enable, int src, int dest) {
        BlendState block;
        block.Init(device.Get());
        block.Set(enable, static_cast<D3DBLEND>(src), static_cast<D3DBLEND>(dest));
        return block;
    }

    TestDevice device;
};

TEST_F(BlendStateTest, DefaultBlockAfterResetSwitchesOffThenSendsFactors) {
    BlendState block;
    ASSERT_EQ(block.Init(device.Get()), 0);
    EXPECT_THAT(Take(device), IsEmpty());
    // After the reset, blending counts as on while the block has it off. The first Apply sends
    // just the switch, the second finds it sent and goes on to the factors, and the third finds
    // nothing changed.
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kBlendOff));
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(19, 5)", "SetRenderState(20, 6)"));
    block.Apply();
    EXPECT_THAT(Take(device), IsEmpty());
}

TEST_F(BlendStateTest, BlendingOnCountsAsSentAfterReset) {
    BlendState block = Block(1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(19, 5)", "SetRenderState(20, 6)"));
}

TEST_F(BlendStateTest, SwitchingOffSendsNoFactorsUntilTheNextApply) {
    BlendState block = Block(0, 3, 4);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kBlendOff));
    block.Apply();  // off and staying off: the factors still go out
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(19, 3)", "SetRenderState(20, 4)"));
    block.SetDestBlend(D3DBLEND_ONE);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(20, 2)"));
}

TEST_F(BlendStateTest, EnableComparesTheByteItself) {
    // The factors are D3DBLEND_ZERO because that is what the reset caches hold, so only the switch
    // can appear in the calls.
    BlendState block = Block(2, D3DBLEND_ZERO, D3DBLEND_ZERO);
    block.Apply();  // 2 differs from the 1 that counts as sent
    EXPECT_THAT(Take(device), ElementsAre(kBlendOn));
    // The cache now holds 2, so 1 counts as a change and the same call goes out again.
    block.SetEnable(1);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kBlendOn));
    block.SetBlendFunc(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(19, 5)", "SetRenderState(20, 2)"));
    block.SetEnable(0);
    block.Apply();
    block.SetEnable(1);
    block.Apply();  // switching on goes on to the factors, which are unchanged
    EXPECT_THAT(Take(device), ElementsAre(kBlendOff, kBlendOn));
}

TEST_F(BlendStateTest, BlocksShareTheCaches) {
    BlendState first = Block(1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    BlendState second = Block(1, D3DBLEND_SRCALPHA, D3DBLEND_ONE);  // its Init reset the caches again
    // Both blocks use source factor 5, so it is sent once. The destination factor changes with
    // each Apply: 6, 2, 6.
    first.Apply();
    second.Apply();
    first.Apply();
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(19, 5)", "SetRenderState(20, 6)", "SetRenderState(20, 2)",
                                          "SetRenderState(20, 6)"));
}

TEST_F(BlendStateTest, WithoutDeviceNothingIsSentOrCached) {
    BlendState withDevice;
    withDevice.Init(device.Get());
    BlendState without;
    EXPECT_EQ(without.SetDevice(nullptr), -1);
    without.Set(0, static_cast<D3DBLEND>(3), static_cast<D3DBLEND>(4));
    // Had this Apply updated the caches, off would count as sent and the last check would see no
    // switch.
    without.Apply();
    EXPECT_THAT(Take(device), IsEmpty());
    withDevice.Apply();  // the caches still hold the reset values
    EXPECT_THAT(Take(device), ElementsAre(kBlendOff));
}

TEST_F(BlendStateTest, InitWithoutDeviceStillResetsBlockAndCaches) {
    BlendState applied = Block(0, 3, 4);
    applied.Apply();
    // Creating this block resets the caches, so the next Apply of the first block sends off a
    // second time. Take then discards those calls.
    BlendState other = Block(1, 3, 4);
    applied.Apply();
    Take(device);

    // The result is -1, yet the fields and caches are reset all the same; the two Apply calls
    // below show the effect of each.
    EXPECT_EQ(other.Init(nullptr), -1);
    other.Apply();  // no device bound
    EXPECT_THAT(Take(device), IsEmpty());
    applied.Apply();  // blending on counts as sent again
    EXPECT_THAT(Take(device), ElementsAre(kBlendOff));
    EXPECT_EQ(other.SetDevice(device.Get()), 0);
    other.Apply();  // default fields: off (already sent), factors 5 and 6
    EXPECT_THAT(Take(device), ElementsAre("SetRenderState(19, 5)", "SetRenderState(20, 6)"));
}

TEST_F(BlendStateTest, RefusedStatesStayCached) {
    BlendState block = Block(0, 3, 4);
    device.Fail("SetRenderState", E_FAIL);
    // The caches take a value even when the device refuses it. Each state is therefore tried once,
    // and the third Apply sends nothing.
    block.Apply();
    block.Apply();
    block.Apply();
    EXPECT_THAT(Take(device), ElementsAre(kBlendOff, "SetRenderState(19, 3)", "SetRenderState(20, 4)"));
}

}  // namespace
