// UI graphic geometry: nine-slice, fills and aspect fitting, in rect-local canvas units.
#include <gtest/gtest.h>

#include <set>

#include "platform/backends/gl/UiGeometry.h"

namespace {

using eng::Image;
using eng::Rect;
using eng::Vec2;
using eng::Vec4;
using eng::gl::UiGeometry;

// Sums the triangles' areas, each half the absolute cross product of two edges. Because of the
// absolute value, folded or overlapping triangles add to the total instead of cancelling, so a
// match with the rect's area also speaks against overlap.
float Area(const UiGeometry& g) {
    float a = 0;
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        Vec2 p = g.verts[g.indices[i]].pos, q = g.verts[g.indices[i + 1]].pos,
             r = g.verts[g.indices[i + 2]].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(UiGeometry, SlicedKeepsBordersAndStretchesTheMiddle) {
    UiGeometry g;
    // 64x32 texture, borders l=16 b=8 r=16 t=8 pixels, 1 canvas unit per pixel.
    eng::gl::BuildSliced(Rect{0, 0, 200, 50}, Rect{0, 0, 1, 1}, Vec4(16, 8, 16, 8), Vec2(64, 32), 1.f, g);
    // Three columns by three rows, each cell with four vertices of its own.
    ASSERT_EQ(g.verts.size(), 9u * 4u);
    std::set<float> xs, us;
    for (auto& v : g.verts) xs.insert(v.pos.x), us.insert(v.uv.x);
    // The sets merge the repeated corners into the four cut lines: x cuts at 16 and 200 - 16 =
    // 184, u cuts at 16/64 = 0.25 and 48/64 = 0.75.
    EXPECT_EQ(xs, (std::set<float>{0, 16, 184, 200}));
    EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(Area(g), 200 * 50);
}

TEST(UiGeometry, SlicedBordersShrinkWhenTheRectIsSmallerThanThem) {
    UiGeometry g;
    // The side borders need 16 + 16 = 32 units but the rect is only 20 wide.
    eng::gl::BuildSliced(Rect{0, 0, 20, 50}, Rect{0, 0, 1, 1}, Vec4(16, 8, 16, 8), Vec2(64, 32), 1.f, g);
    for (auto& v : g.verts) {
        EXPECT_GE(v.pos.x, 0);
        EXPECT_LE(v.pos.x, 20);
    }
    EXPECT_FLOAT_EQ(Area(g), 20 * 50);  // no folded-over (negative) middle column
    // The middle column has no width left and is dropped: two columns by three rows remain.
    EXPECT_EQ(g.verts.size(), 6u * 4u);
}

TEST(UiGeometry, FillsCoverTheirShareOfTheRect) {
    struct Case {
        Image::FillMethod method;
        float amount;
    };
    // Radial amounts are multiples of an eighth because a square's 45-degree sectors have equal
    // areas; at 0.1 the share of the angle and of the area would differ. Amounts of -1 and 2 must
    // clamp to empty and full.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.25f}, {Image::FillMethod::Vertical, 0.6f},
        {Image::FillMethod::Radial360, 0.125f}, {Image::FillMethod::Radial360, 0.25f},
        {Image::FillMethod::Radial360, 0.5f},   {Image::FillMethod::Radial360, 0.875f},
        {Image::FillMethod::Radial360, 1.f},    {Image::FillMethod::Horizontal, 0.f},
        {Image::FillMethod::Radial360, -1.f},   {Image::FillMethod::Horizontal, 2.f},
    };
    for (const Case& c : cases) {
        UiGeometry g;
        // The rect starts away from the origin, so uvs that ignored its offset would fail below.
        eng::gl::BuildFilled(Rect{10, 20, 80, 80}, Rect{0, 0, 1, 1}, c.method, c.amount, g);
        float expect = std::clamp(c.amount, 0.f, 1.f) * 80 * 80;
        EXPECT_NEAR(Area(g), expect, 0.01f) << static_cast<int>(c.method) << " " << c.amount;
        for (auto& v : g.verts) {  // uv follows position over the whole rect
            EXPECT_NEAR(v.uv.x, (v.pos.x - 10) / 80, 1e-5f);
            EXPECT_NEAR(v.uv.y, (v.pos.y - 20) / 80, 1e-5f);
        }
    }
}

TEST(UiGeometry, RadialStartsAtTheBottomAndRunsClockwise) {
    UiGeometry g;
    eng::gl::BuildFilled(Rect{0, 0, 2, 2}, Rect{0, 0, 1, 1}, Image::FillMethod::Radial360, 0.25f, g);
    // A quarter from the bottom, clockwise on screen, is the lower-left quarter.
    for (auto& v : g.verts) {
        // The centre is (1, 1). The case above checks how much a quarter fill covers, this one
        // where it lies.
        EXPECT_LE(v.pos.x, 1.f + 1e-5f);
        EXPECT_LE(v.pos.y, 1.f + 1e-5f);
    }
}

TEST(UiGeometry, FitAspectPlacesByPivot) {
    // Width is the limit: 200x100 scales by 0.5 to 100x50. Pivot y 0 leaves all 50 spare units
    // above the picture.
    Rect r = eng::gl::FitAspect(Rect{0, 0, 100, 100}, Vec2(200, 100), Vec2(0.5f, 0.f));
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
    EXPECT_FLOAT_EQ(r.y, 0);
    // Now height is the limit, and pivot x 1 puts the 50 spare units on the left, so x is 50.
    r = eng::gl::FitAspect(Rect{0, 0, 100, 100}, Vec2(50, 100), Vec2(1.f, 0.5f));
    EXPECT_FLOAT_EQ(r.width, 50);
    EXPECT_FLOAT_EQ(r.x, 50);
}

}  // namespace
