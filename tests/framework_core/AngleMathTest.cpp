/*
 * Pins down the numeric details of the angle helpers, where small rounding differences matter.
 * Exact results are compared bit by bit or with EXPECT_EQ, the others within a tolerance suited to
 * their size. The tests build on one another: the conversion to radians comes first, then the
 * cosine and sine that use an angle in degrees, then the point made from both.
 */
#include "AngleMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Comparing bits tells 0.0 from -0.0, which == treats as equal.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(AngleMathTest, DegToRadUsesItsOwnPi) {
    // One float step below 0x40490FDB, the float nearest to pi.
    EXPECT_EQ(Bits(static_cast<float>(DegToRad(180.0f))), 0x40490FDAu);  // 3.1415925
    EXPECT_EQ(Bits(static_cast<float>(DegToRad(1.0f))), 0x3C8EFA35u);    // float nearest pi/180
    EXPECT_EQ(DegToRad(0.0f), 0.0);
}

TEST(AngleMathTest, ScaledCosOfNinetyLeavesAPositiveResidue) {
    // cos of the conversion of 90 degrees, which lies just below pi/2.
    const double kResidue = 3.746203131610801e-08;
    for (float r : {1.0f, 10.0f, 250.0f}) {
        const double c = ScaledCos(90.0f, r);
        EXPECT_GT(c, 0.0) << r;
        EXPECT_LT(c, 1e-7 * r) << r;
        // The tolerance is relative to the tiny residue; a fixed 1e-6 would also accept zero.
        EXPECT_NEAR(c, kResidue * r, 1e-6 * kResidue * r) << r;
        // The offset is added unrounded: as a float the sum would be 3 exactly.
        EXPECT_NEAR(OffsetCos(3.0f, 90.0f, r) - 3.0, kResidue * r, 1e-6 * kResidue * r) << r;
    }
}

TEST(AngleMathTest, ScaledAndOffsetValues) {
    struct Case {
        float degrees, r, c;
        double cosine, sine;
    };
    // In the third row 4 times the cosine and sine of 270 degrees give 0 and -4, so with the
    // offset 0.5 the sums are 0.5 and -3.5.
    const Case cases[] = {
        {0.0f, 2.0f, 1.0f, 2.0, 0.0},
        {180.0f, 3.0f, -1.0f, -3.0, 0.0},
        {270.0f, 4.0f, 0.5f, 0.0, -4.0},
        {60.0f, 2.0f, 0.0f, 1.0, std::sqrt(3.0)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ScaledCos(c.degrees, c.r), c.cosine, 1e-6) << c.degrees;
        EXPECT_NEAR(ScaledSin(c.degrees, c.r), c.sine, 1e-6) << c.degrees;
        EXPECT_NEAR(OffsetCos(c.c, c.degrees, c.r), c.cosine + c.c, 1e-6) << c.degrees;
        EXPECT_NEAR(OffsetSin(c.c, c.degrees, c.r), c.sine + c.c, 1e-6) << c.degrees;
    }
}

TEST(AngleMathTest, PointOnCircle) {
    float a = 0.0f, b = 0.0f;
    PointOnCircle(10.0f, 20.0f, 0.0f, 5.0f, &a, &b);
    EXPECT_EQ(a, 15.0f);
    EXPECT_EQ(b, 20.0f);

    // The residue is about 5 * 3.7e-8 = 1.9e-7, while half a float step at 10 is about 4.8e-7.
    PointOnCircle(10.0f, 20.0f, 90.0f, 5.0f, &a, &b);
    EXPECT_EQ(b, 25.0f);
    EXPECT_EQ(a, 10.0f);  // the residue is below half a float step of 10

    PointOnCircle(0.0f, 0.0f, 90.0f, 5.0f, &a, &b);
    EXPECT_GT(a, 0.0f);  // the residue survives when there is nothing to absorb it
    EXPECT_LT(a, 5e-7f);
}

TEST(AngleMathTest, Distance3PairsArgumentsByAxis) {
    // The arguments pair up as 1 with 4, 2 with 6 and 3 with 3, so the differences are 3, 4 and 0.
    // Read as two points one after the other they would not give 5.
    EXPECT_EQ(Distance3(1, 4, 2, 6, 3, 3), 5.0);
    EXPECT_EQ(Distance3(0, 0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(Distance3(0, 0, 0, 0, 0, -2), 2.0);
    EXPECT_EQ(Distance3(0, 2, 0, 3, 0, 6), 7.0);
}

TEST(AngleMathTest, Negate) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Doubling 3.4e38 exceeds the float range, so a float intermediate of 2x would break this
    // case.
    for (float x : {1.0f, -2.5f, 1e-40f, 3.4e38f}) EXPECT_EQ(Negate(x), -x) << x;
    // Both zeros give +0 and infinities give NaN, as a subtraction like x - 2x does; a plain sign
    // flip would fail these checks.
    EXPECT_EQ(Bits(Negate(0.0f)), Bits(0.0f));
    EXPECT_EQ(Bits(Negate(-0.0f)), Bits(0.0f));
    for (float x : {inf, -inf, nan}) EXPECT_TRUE(std::isnan(Negate(x))) << x;
}

}  // namespace
