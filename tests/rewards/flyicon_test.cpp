// Fly icons: burst sizes and staggers, random sizes given once per icon, starts at a world point
// whatever the parent's placement, the two stages ending on the target; the Catmull-Rom path.
#include <gtest/gtest.h>

#include <set>

#include "framework/ComFlyIconTool.h"
#include "framework/KivDialogManager.h"
#include "support/TestWorld.h"

namespace {

using KivFramework::ComFlyIconTool;
using KivFramework::UiWorldPosition;
namespace Path = KivFramework::KivBezierPath;

// A fly-icon template with the given tuning (a JSON object's members).
std::string IconTemplate(const std::string& name, const std::string& tuning) {
    // The node name gets the ComFlyIconTool_ prefix that the file names in SetUp also carry, while
    // Create and FlyIcon are given the short name alone. The tuning follows a comma, so it must
    // hold at least one member or the JSON will not parse. IconImage refers to the child by its
    // name, so the two must stay the same.
    return R"({"name": "ComFlyIconTool_)" + name + R"(", "rect": {"anchor": [0.5, 0.5], "size": [80, 80]},
      "components": [{"type": "ComFlyIconTool", "IconImage": {"ref": "Icon"}, )" +
           tuning + R"(}],
      "children": [{"name": "Icon", "rect": {"anchor": [0.5, 0.5], "size": [64, 64]},
                    "components": [{"type": "Image"}]}]})";
}

// Gives the tests their own small set of icon templates and a dialog manager whose popup root is
// moved and scaled. Templates not tuned for delays and durations use the component's defaults, and
// the timings in the tests are counted from those. Anything placed under uiParent has different
// local and world positions, so a mix-up of the two shows at once.
class FlyIcons : public testsupport::WorldTest {
protected:
    void SetUp() override {
        res.Write("ComFlyIconTool_Three.json", IconTemplate("Three", R"("AppearAmountVec": [3, 3])"));
        // Ten icons with a share of 0.5 make five resized ones, each scaled between 2 and 3.
        res.Write("ComFlyIconTool_Half.json",
                  IconTemplate("Half", R"("AppearAmountVec": [10, 10], "IconScalePercent": [0.5, 0.5],
                                          "IconScaleVec": [2, 3])"));
        // A share of 2 asks for twenty of ten icons, which has to stop at the ten there are.
        res.Write("ComFlyIconTool_All.json",
                  IconTemplate("All", R"("AppearAmountVec": [10, 10], "IconScalePercent": [2, 2],
                                         "IconScaleVec": [2, 3])"));
        // Sets the limits of the random offset in the appear stage, 40 units either way, measured
        // in the parent's space.
        res.Write("ComFlyIconTool_Skin.json", IconTemplate("Skin", R"("RandomVec": [-40, 40, 40, -40])"));
        // The templates are written and set as the resources before the restart, and the UI is
        // built after it, so that it belongs to the world the test runs in.
        UseResources(res.path());
        Restart();
        // A canvas whose popup root sits off-centre and scaled, as a parent the icons must see through.
        eng::Node* ui = eng::Instantiate(world(), eng::Json::parse(R"({"name": "UI",
            "components": [{"type": "Canvas"}, {"type": "KivDialogManager", "uiParent": {"ref": "Root"}}],
            "children": [{"name": "Root", "rect": {"anchor": [0.2, 0.7], "size": [300, 300],
                          "anchoredPosition": [40, -25]}, "scale": [0.5, 0.5, 1]}]})"),
                                         nullptr);
        ASSERT_NE(ui, nullptr);
        Step();
        dm = KivFramework::KivDialogManager::Instance;
        ASSERT_NE(dm, nullptr);
        ASSERT_NE(dm->uiParent, nullptr);
    }
    testsupport::TempDir res;
    KivFramework::KivDialogManager* dm = nullptr;
};

// Compares x and y only; depth plays no part in where an icon shows on the canvas.
void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

TEST_F(FlyIcons, BurstOfThreeStaggersAndStartsAtTheWorldPoint) {
    const eng::Vec3 start(300.f, 500.f, 0.f), end(600.f, 1200.f, 0.f);
    // With false as the last argument the two points are world positions, so the icon has to be
    // converted into its scaled and shifted parent.
    auto icons = ComFlyIconTool::FlyIcon("Three", start, end, false);
    ASSERT_EQ(icons.size(), 3u);
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_FLOAT_EQ(icons[i]->AppearDelayTime, 0.075f * static_cast<float>(i));
        EXPECT_EQ(icons[i]->node()->parent(), dm->uiParent);
        ExpectNear(UiWorldPosition(icons[i]->node()), start, 0.01f, "starts at the given world point");
    }
    // 0.15 s stagger + 0.3 s appear + 0.5 s move: all gone shortly after 0.95 s.
    StepSeconds(0.9f);
    EXPECT_EQ(world().FindAll<ComFlyIconTool>(true).size(), 1u) << "the last one still flies";
    StepSeconds(0.1f);
    EXPECT_TRUE(world().FindAll<ComFlyIconTool>(true).empty());
}

TEST_F(FlyIcons, RandomSizesGoToTheirShareOfIconsOnce) {
    struct Case {
        const char* type;
        size_t resized;
    };
    for (const Case c : {Case{"Half", 5}, Case{"All", 10}}) {
        auto icons = ComFlyIconTool::FlyIcon(c.type, eng::Vec3(100.f), eng::Vec3(200.f), true);
        ASSERT_EQ(icons.size(), 10u) << c.type;
        std::set<ComFlyIconTool*> resized;
        for (auto* t : icons) {
            const float s = t->IconImage->node()->localScale.x;
            // A scale of exactly 1 marks an icon that was left alone, since the random range
            // starts at 2. Picking the same icon twice would leave fewer than the expected number
            // changed.
            if (s != 1.f) {
                resized.insert(t);
                EXPECT_GE(s, 2.f);
                EXPECT_LE(s, 3.f);
            }
        }
        EXPECT_EQ(resized.size(), c.resized) << c.type;
        ExpectNear(icons[0]->node()->localPosition, eng::Vec3(100.f), 0.001f,
                   "a local start is the local place");
        // The last of ten icons starts 9 * 0.075 = 0.675 s late and ends near 1.475 s, so this
        // burst is gone before the next type is made.
        StepSeconds(2.f);
    }
}

TEST_F(FlyIcons, SingleIconLandsOnItsTargetAndGoesUnlessKept) {
    for (bool destroy : {true, false}) {
        ComFlyIconTool* icon = ComFlyIconTool::Create("Skin", dm->uiParent);
        ASSERT_NE(icon, nullptr);
        icon->DestoryOnEnd = destroy;
        const eng::Vec3 from(150.f, 300.f, 0.f), to(650.f, 1250.f, 0.f);
        icon->FlyFromTo(from, to);
        ExpectNear(UiWorldPosition(icon->node()), from, 0.01f, "placed at the prize");
        // The end of the 0.3 s appear stage: the icon has spread out from its start but has not
        // yet set off for the target.
        StepSeconds(0.3f);
        const eng::Vec3 spread = UiWorldPosition(icon->node()) - from;
        // The appear offset is in the icon's parent units (scaled 0.5 on screen): within +-40 there.
        EXPECT_LE(std::abs(spread.x), 20.5f);
        EXPECT_LE(std::abs(spread.y), 20.5f);
        EXPECT_TRUE(icon->flying());
        // 0.75 s in total, just short of the 0.8 s the two stages take; the next step goes just
        // past it.
        StepSeconds(0.45f);
        EXPECT_TRUE(icon->flying()) << "still moving";
        StepSeconds(0.1f);
        auto left = world().FindAll<ComFlyIconTool>(true);
        // With DestoryOnEnd set the node is gone by now, so the icon pointer may be used only in
        // the other branch. A kept icon stays on its target until its user destroys it.
        if (destroy) {
            EXPECT_TRUE(left.empty());
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_FALSE(icon->flying());
            ExpectNear(UiWorldPosition(icon->node()), to, 0.05f, "ends on the skin button");
            world().Destroy(icon->node());
            Step();
        }
    }
}

TEST_F(FlyIcons, MissingTemplateMakesNoIcon) {
    // A missing template gives a null icon, and a burst of it gives an empty list rather than a
    // list of nulls, so callers can loop over the result unchecked.
    EXPECT_EQ(ComFlyIconTool::Create("Nope", dm->uiParent), nullptr);
    EXPECT_TRUE(ComFlyIconTool::FlyIcon("Nope", eng::Vec3(0.f), eng::Vec3(1.f), false).empty());
}

TEST(BezierPath, PassesThroughItsPointsAndClampsT) {
    const std::vector<eng::Vec3> line{{0, 0, 0}, {10, 20, 0}};
    struct Case {
        float t;
        eng::Vec3 want;
    };
    // Values of t outside 0 to 1 count as the nearer end: -1 gives the first point and 3 the last.
    // In between, two points run straight and evenly, so 0.25 gives (2.5, 5).
    for (const Case c : {Case{-1.f, {0, 0, 0}}, Case{0.f, {0, 0, 0}}, Case{0.25f, {2.5f, 5, 0}},
                         Case{0.5f, {5, 10, 0}}, Case{1.f, {10, 20, 0}}, Case{3.f, {10, 20, 0}}}) {
        const eng::Vec3 p = Path::InterpPoint(line, c.t);
        EXPECT_NEAR(glm::distance(p, c.want), 0.f, 1e-4f) << "two points are a straight segment, t=" << c.t;
    }
    const std::vector<eng::Vec3> bent{{0, 0, 0}, {5, 8, 0}, {10, 0, 3}};
    // Three points make two spans of equal share in t, so 0.5 falls exactly on the middle point.
    EXPECT_NEAR(glm::distance(Path::InterpPoint(bent, 0.5f), bent[1]), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(Path::InterpPoint(bent, 1.f), bent[2]), 0.f, 1e-4f);
    // Too few points for a curve is allowed: none gives the origin and a single one gives itself.
    EXPECT_TRUE(Path::InterpPoint({}, 0.5f) == eng::Vec3(0.f));
    EXPECT_TRUE(Path::InterpPoint({{1, 2, 3}}, 0.5f) == eng::Vec3(1, 2, 3));
}

TEST(BezierPath, ClosedPathHasNoKinkAtTheJoint) {
    const std::vector<eng::Vec3> loop{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    const float h = 1e-3f;
    // The direction is taken from a tiny step at each end of the loop. A dot product above 0.999
    // means that the two directions differ by less than about 2.6 degrees.
    const eng::Vec3 leaving = glm::normalize(Path::InterpPoint(loop, h) - Path::InterpPoint(loop, 0.f));
    const eng::Vec3 arriving =
        glm::normalize(Path::InterpPoint(loop, 1.f) - Path::InterpPoint(loop, 1.f - h));
    EXPECT_GT(glm::dot(leaving, arriving), 0.999f);
    // One helper point is added before and one after the path, as a Catmull-Rom curve takes its
    // slope from the neighbours on both sides. On a closed loop these are (0, 10, 0) and (10, 0,
    // 0), the real neighbours of the joint, so both ends get the same slope.
    const auto c = Path::PathControlPointGenerator(loop);
    ASSERT_EQ(c.size(), loop.size() + 2);
    EXPECT_TRUE(c.front() == loop[loop.size() - 2]);
    EXPECT_TRUE(c.back() == loop[1]);
    // An open path mirrors its ends instead.
    const auto open = Path::PathControlPointGenerator({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(open.front() == eng::Vec3(-1, 0, 0));
    EXPECT_TRUE(open.back() == eng::Vec3(1, 2, 0));
    EXPECT_EQ(Path::BezierPathSegments(loop).size(), 50u);
    // Straight segments join neighbouring points, so five points give four.
    EXPECT_EQ(Path::LinePathSegments(loop).size(), 4u);
}

}  // namespace
