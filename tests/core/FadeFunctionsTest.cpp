#include <core/model/FadeFunctions.h>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FadeFunctions, EdgeFadeRisesAtTheLowEndAndFallsAtTheHighEnd)
{
    // low 0.03, high 1.2, width 1: rising over 0.03..0.05, falling over 0.9..1.2, 0.9 between.
    struct Case {
        float v, fade;
    } cases[] = {
        { 0.0f, 0.0f },
        { 0.029f, 0.0f },
        { 0.03f, 0.0f },
        { 0.04f, 0.45f },
        { 0.05f, 0.9f },
        { 0.5f, 0.9f },
        { 0.9f, 0.9f },
        { 1.05f, 0.45f },
        { 1.2f, 0.0f },
        { 1.3f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(edgeFade(0.03f, 1.2f, c.v, 1.0f), c.fade, 1e-5f) << c.v;
    // The falling edge wins where the two overlap, and the width scales both edges.
    EXPECT_NEAR(edgeFade(0.0f, 0.1f, 0.01f, 1.0f), 0.27f, 1e-5f);
    EXPECT_NEAR(edgeFade(0.0f, 10.0f, 0.1f, 10.0f), 0.45f, 1e-5f);
    EXPECT_EQ(edgeFade(0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.0f);
}

} // namespace
