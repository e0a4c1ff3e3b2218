// The turn maths on its own: no world, no nodes.
#include <gtest/gtest.h>

#include "cube/CubeGeometry.h"

using eng::Quat;
using eng::Vec3;

namespace {

TEST(CubeGeometry, ChooseDirectionPicksTheBestScoreAndTheLaterOnTies) {
    struct Case {
        Vec3 v;
        int want;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 1, 0}, 0},  {{0.1f, -0.9f, 0.2f}, 1}, {{1, 0.2f, 0}, 2},
        {{0, 0, -3}, 5}, {{h, h, 0}, 2},  // a face diagonal: right comes after up
        {{0, -h, h}, 4},                  // down versus forward: forward is later
        {{0, 0, 0}, 5},                   // a zero axis scores 0 everywhere: back, the last
    };
    for (const auto& c : cases)
        EXPECT_EQ(cubegeo::ChooseDirection(c.v), c.want) << c.v.x << "," << c.v.y << "," << c.v.z;
}

TEST(CubeGeometry, SnappingReturnsExactQuarterTurns) {
    EXPECT_EQ(cubegeo::AxisOf({0, 0, -1}), 2);
    EXPECT_EQ(cubegeo::AxisOf({0.7f, 0.7f, 0}), -1);  // not a principal direction
    // A quarter turn with float error comes back exact: the unit axes map onto unit axes.
    const Quat q = eng::AngleAxis(90.0004f, Vec3(0, 1, 0)) * eng::AngleAxis(-89.9997f, Vec3(1, 0, 0));
    const Quat s = cubegeo::SnapQuarterTurns(q);
    const Vec3 x = s * Vec3(1, 0, 0), y = s * Vec3(0, 1, 0);
    EXPECT_EQ(cubegeo::RoundDirection(x), x);
    EXPECT_EQ(cubegeo::RoundDirection(y), y);
    EXPECT_NEAR(glm::length(s), 1.f, 1e-6f);
    // A rotation between quarter turns is only normalised, never pulled onto the lattice.
    const Quat mid = eng::AngleAxis(30.f, Vec3(0, 0, 1));
    EXPECT_NEAR(glm::dot(cubegeo::SnapQuarterTurns(mid), mid), 1.f, 1e-6f);
}

}  // namespace
