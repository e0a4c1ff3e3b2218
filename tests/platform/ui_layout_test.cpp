// Rect layout math: anchors, size, pivot, nesting, scale and rotation about the pivot, the canvas scaler.
#include "support/UiFixture.h"

namespace uitest {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasScalerFitsTheDesignSize) {
    struct Case {
        int w, h;
        float scale, cw, ch;
    };
    const Case cases[] = {
        {768, 1366, 1.f, 768.f, 1366.f},
        {384, 683, 0.5f, 768.f, 1366.f},
        {1536, 1366, 1.f, 1536.f, 1366.f},  // wide screen: height decides, canvas gets wider
        {768, 2732, 1.f, 768.f, 2732.f},    // tall screen: width decides
    };
    for (const Case& c : cases) {
        world().system().screenWidth = c.w;
        world().system().screenHeight = c.h;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.cw, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.ch, 1e-2f) << c.w << "x" << c.h;
        // The canvas's own rect covers the whole screen.
        ExpectRect(EnsureRect(canvasNode)->screenRect(), 0, 0, static_cast<float>(c.w),
                   static_cast<float>(c.h));
    }
}

TEST_F(LayoutTest, AnchorsSizePivotAndPosition) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, pos;
        float x, y, w, h;  // expected screen rect
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, 344, 678, 100, 50},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, 10, 20, 748, 1326},
        {"stretched, offset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {5, -5}, 15, 15, 748, 1326},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {5, -5}, 5, 1311, 100, 50},
        {"bottom-right, centre pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 50}, {-50, 25}, 668, 0, 100, 50},
        {"horizontal band at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, 0, 1166, 768, 200},
        {"half width, pivot right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, 0, 0, 384, 1366},
    };
    for (const Case& c : cases) {
        Node* n = Rect(canvasNode, c.what, c.sizeDelta, c.pos, c.anchorMin, c.anchorMax);
        n->GetComponent<RectTransform>()->pivot = c.pivot;
        ExpectRect(n->GetComponent<RectTransform>()->screenRect(), c.x, c.y, c.w, c.h, c.what);
    }
}

TEST_F(LayoutTest, NestedRectsAndScaledCanvas) {
    Node* parent = Rect(canvasNode, "Parent", {200, 200});
    Node* child = Rect(parent, "Child", {0, 0}, {0, 0}, {0, 0}, {0.5f, 1});
    ExpectRect(child->GetComponent<RectTransform>()->screenRect(), 284, 583, 100, 200);
    // The same layout on a half-size screen is half as big, in the same place relatively.
    world().system().screenWidth = 384;
    world().system().screenHeight = 683;
    ExpectRect(child->GetComponent<RectTransform>()->screenRect(), 142, 291.5f, 50, 100);
    // A node without a rect transform in between stretches over its parent.
    Node* plain = world().CreateNode("Plain", parent);
    Node* inner = Rect(plain, "Inner", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    ExpectRect(inner->GetComponent<RectTransform>()->screenRect(), 142, 291.5f, 100, 100);
}

TEST_F(LayoutTest, ScaleAndRotationApplyAboutThePivot) {
    Node* n = Rect(canvasNode, "N", {100, 50});
    auto* rt = n->GetComponent<RectTransform>();
    rt->pivot = {0, 0};
    n->localScale = {2, 2, 1};
    // Pivot at the centre anchor: the lower-left corner stays there, the rect doubles.
    ExpectRect(rt->screenRect(), 384, 683, 200, 100, "scaled");
    n->localScale = Vec3(1.f);
    rt->pivot = {0.5f, 0.5f};
    n->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(rt->screenRect(), 384 - 25, 683 - 50, 50, 100, "rotated");
    // A point near the long end of the rotated rect is inside; the unrotated corner is not.
    EXPECT_TRUE(rt->ContainsScreenPoint({384, 683 + 45}));
    EXPECT_FALSE(rt->ContainsScreenPoint({384 + 45, 683}));
    Vec2 local;
    ASSERT_TRUE(rt->ScreenToLocalPoint(rt->LocalToScreenPoint({30, -10}), local));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, -10, 1e-3f);
    // Scaled to nothing: no point maps back, nothing is inside.
    n->localScale = Vec3(0.f);
    EXPECT_FALSE(rt->ScreenToLocalPoint({384, 683}, local));
    EXPECT_FALSE(rt->ContainsScreenPoint({384, 683}));
}

TEST_F(LayoutTest, OffsetsAndSetSizeKeepTheAnchors) {
    Node* n = Rect(canvasNode, "N", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    auto* rt = n->GetComponent<RectTransform>();
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->screenRect(), 10, 20, 768 - 40, 1366 - 60);
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-4f);
    // The popup base zeroes both offsets: back to a full stretch.
    rt->SetOffsetMax({0, 0});
    rt->SetOffsetMin({0, 0});
    ExpectRect(rt->screenRect(), 0, 0, 768, 1366);
    rt->SetSize({300, 100});
    EXPECT_NEAR(rt->size().x, 300, 1e-3f);
    EXPECT_NEAR(rt->size().y, 100, 1e-3f);
    EXPECT_EQ(rt->anchorMax, Vec2(1.f));
}

}  // namespace
}  // namespace uitest
