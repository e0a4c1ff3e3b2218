// The layout helpers: the safe area, named canvas groups, the size follower, the camera's view on
// tall screens, the page scroller, the invisible touch area and the child remover.
#include <gtest/gtest.h>

#include "framework/KivCanvasGroup.h"
#include "framework/KivLayoutHelpers.h"
#include "support/GameWorld.h"

namespace {

using namespace KivFramework;

// Each case starts from authored anchors of (0.1, 0.2) to (1, 1), so an edge that the adaptor
// leaves alone can be told from one it sets. Edges are fractions of the screen: 0.048 of a height
// of 2340 is about 112 pixels.
TEST(SafeArea, AnchorsFollowThePlatformAreaOrTheSimulatedNotches) {
    struct Case {
        const char* what;
        const char* platform;
        int w, h;
        eng::Rect reported;
        // A bit mask of the edges to fit. 15 sets all four; 4 moves only the top, so the row with
        // 4 keeps the authored 0.1 and 0.2.
        int fit;
        eng::Vec2 min, max;
    };
    // An empty rectangle means that the platform reports no area. Android then gets simulated
    // notches on a long screen (2340 / 1080 is about 2.17) but none at 1920 / 1080, about 1.78.
    // The reported desktop area is divided by the screen size: 100 / 1000 = 0.1 and (100 + 800) /
    // 1000 = 0.9.
    const eng::Rect none{0, 0, 0, 0};
    const std::vector<Case> cases = {
        {"android upright", "android", 1080, 2340, none, 15, {0, 0.048029557f}, {1, 0.9519705f}},
        {"android upright, top only", "android", 1080, 2340, none, 4, {0.1f, 0.2f}, {1, 0.9519705f}},
        {"android sideways", "android", 2340, 1080, none, 15, {0.048029557f, 0.061333332f}, {0.9519705f, 1}},
        {"android 16:9 keeps the screen", "android", 1080, 1920, none, 15, {0, 0}, {1, 1}},
        {"desktop: the platform's own area",
         "linux",
         1000,
         2000,
         {100, 200, 800, 1600},
         15,
         {0.1f, 0.1f},
         {0.9f, 0.9f}},
        {"desktop without one: the screen", "linux", 1080, 2340, none, 15, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        // A new world for each case, with platform and screen set before the node is made, so the
        // adaptor starts with the right values.
        testsupport::TestWorld fw;
        fw.system().platform = c.platform;
        fw.system().screenWidth = c.w;
        fw.system().screenHeight = c.h;
        fw.system().safeArea = c.reported;
        eng::Node* n = fw.Make(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
            {"name": "P", "rect": {"anchorMin": [0.1, 0.2], "anchorMax": [1, 1]},
             "components": [{"type": "KivIphoneXAdaptor", "_fitMode": )" +
                               std::to_string(c.fit) + "}]}]}");
        fw.Step(1);
        auto* rt = n->Find("P")->GetComponent<eng::RectTransform>();
        EXPECT_NEAR(rt->anchorMin.x, c.min.x, 1e-5) << c.what;
        EXPECT_NEAR(rt->anchorMin.y, c.min.y, 1e-5) << c.what;
        EXPECT_NEAR(rt->anchorMax.x, c.max.x, 1e-5) << c.what;
        EXPECT_NEAR(rt->anchorMax.y, c.max.y, 1e-5) << c.what;
    }
}

TEST(SafeArea, FollowsAWindowResize) {
    testsupport::TestWorld fw;
    fw.system().platform = "android";
    fw.system().screenWidth = 1080;
    fw.system().screenHeight = 1920;
    eng::Node* n = fw.Make(R"({"name": "P", "components": [{"type": "KivIphoneXAdaptor"}]})");
    fw.Step(1);
    auto* rt = n->GetComponent<eng::RectTransform>();
    EXPECT_EQ(rt->anchorMin.y, 0.f);
    // Only the screen size changes here and nothing tells the adaptor, so it has to notice the new
    // height during the next frame.
    fw.system().screenHeight = 2340;
    fw.Step(1);
    EXPECT_NEAR(rt->anchorMin.y, 0.048029557f, 1e-6);
}

TEST(CameraAdjuster, WidensOnScreensTallerThanTheDesign) {
    // 2340 / 1080 is taller than the 1920 / 1080 design, so 41 degrees widen to about 49.94. The
    // design shape itself and a sideways screen keep the 41.
    EXPECT_NEAR(KivCameraAdjuster::FieldOfViewFor(41.f, 1080, 2340), 49.94f, 0.01f);
    EXPECT_FLOAT_EQ(KivCameraAdjuster::FieldOfViewFor(41.f, 1080, 1920), 41.f);
    EXPECT_FLOAT_EQ(KivCameraAdjuster::FieldOfViewFor(41.f, 1920, 1080), 41.f);
    testsupport::TestWorld fw;
    fw.system().screenWidth = 1080;
    fw.system().screenHeight = 1920;
    // The Camera entry gives no field of view. The adjuster has to apply its recorded 41 within
    // the first frame and work out a new value after the resize.
    eng::Node* n = fw.Make(R"({"name": "Cam", "components": [{"type": "Camera"},
        {"type": "KivCameraAdjuster", "RecordFieldOfView": 41}]})");
    fw.Step(1);
    auto* cam = n->GetComponent<eng::Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 41.f);
    fw.system().screenHeight = 2340;  // the window was resized
    fw.Step(1);
    EXPECT_NEAR(cam->fieldOfView, 49.94f, 0.01f);
}

// Two groups that differ only in SelfName, A at index 0 and B at index 1, each with a hidden
// position 300 above its place. The frame run in the constructor starts them before a test sends
// its first event.
class Groups : public ::testing::Test {
protected:
    Groups() {
        for (const char* name : {"A", "B"})
            groups.push_back(fw.Make(std::string(R"({"name": "G", "components": [{"type": "CanvasGroup"},
                {"type": "KivCanvasGroup", "SelfName": ")") +
                                     name + R"(", "HidePos": [0, 300, 0]}]})")
                                 ->GetComponent<KivCanvasGroup>());
        fw.Step(1);
    }
    eng::CanvasGroup* Cg(int i) { return groups[i]->SelfCanvas; }
    testsupport::TestWorld fw;
    std::vector<KivCanvasGroup*> groups;
};

TEST_F(Groups, FadeWithoutRaycastStaysVisibleButLetsPointersThrough) {
    // The arguments are the name, whether the group takes pointers, the target alpha and the
    // duration. Half way through the 0.2 s fade the pointers must already pass through.
    KivEvents::SetCanvasAlphaAc.Invoke("A", false, 0.3f, 0.2f);
    fw.StepSeconds(0.1f);
    EXPECT_FALSE(Cg(0)->blocksRaycasts) << "at once";
    fw.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(Cg(0)->alpha, 0.3f);
    EXPECT_FLOAT_EQ(Cg(1)->alpha, 1.f) << "another name does not react";
    // This special name reaches every group. It sends false again, so alpha returns to 1 while the
    // pointers still pass.
    KivEvents::SetCanvasAlphaAc.Invoke("AllCanvas", false, 1.f, 0.2f);
    fw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Cg(0)->alpha, 1.f);
    EXPECT_FALSE(Cg(0)->blocksRaycasts);
    // Alpha is already 1 and does not change, but the group still waits the full 0.2 s before it
    // takes pointers again.
    KivEvents::SetCanvasAlphaAc.Invoke("A", true, 1.f, 0.2f);
    fw.StepSeconds(0.1f);
    EXPECT_FALSE(Cg(0)->blocksRaycasts) << "only once the fade has ended";
    fw.StepSeconds(0.2f);
    EXPECT_TRUE(Cg(0)->blocksRaycasts);
    // The list form looks for the group's own name; "AllCanvas" in a list is just a name.
    KivEvents::SetListCanvasAlphaAc.Invoke({"AllCanvas", "B"}, false, 0.f, 0.f);
    // Even a fade of zero length is given frames to finish, because the result is not expected
    // inside the call.
    fw.Step(2);
    EXPECT_FLOAT_EQ(Cg(0)->alpha, 1.f);
    EXPECT_FLOAT_EQ(Cg(1)->alpha, 0.f);
}

TEST_F(Groups, SlideAllAwayThenOneBackByName) {
    // False slides a group to its HidePos and true brings it back to where it was authored, here
    // the origin.
    KivEvents::MoveCanvasAc.Invoke("AllCanvas", false, 0.2f);
    fw.StepSeconds(0.3f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(groups[i]->node()->localPosition, eng::Vec3(0, 300, 0));
        EXPECT_FALSE(Cg(i)->blocksRaycasts);
    }
    KivEvents::MoveCanvasAc.Invoke("B", true, 0.2f);
    fw.StepSeconds(0.1f);
    KivEvents::MoveCanvasAc.Invoke("B", false, 0.2f);  // a slide cut short turns round
    // The third order for B in a row: shown, turned back half way, then shown again through the
    // list form. The last one wins, and the return must end exactly at the origin although it
    // started from somewhere in between.
    KivEvents::MoveListCanvasAc.Invoke({"B"}, true, 0.2f);
    fw.StepSeconds(0.3f);
    EXPECT_EQ(groups[0]->node()->localPosition, eng::Vec3(0, 300, 0));
    EXPECT_EQ(groups[1]->node()->localPosition, eng::Vec3(0, 0, 0));
    EXPECT_TRUE(Cg(1)->blocksRaycasts);
    EXPECT_FALSE(Cg(0)->blocksRaycasts);
    fw.world().Destroy(groups[0]->node());
    fw.Step(1);
    // Subscriptions are keyed by the component, so destroying the first group must leave the
    // second one's single entry in place.
    EXPECT_EQ(KivEvents::MoveCanvasAc.CountOf(groups[1]), 1);
    KivEvents::MoveCanvasAc.Invoke("AllCanvas", false, 0.2f);  // the destroyed one is not called
    fw.StepSeconds(0.3f);
}

TEST(RectAdjust, TargetFollowsTheSourceSizeWhenTheOwnRectChanges) {
    testsupport::TestWorld fw;
    eng::Node* n = fw.Make(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "From", "rect": {"size": [200, 80]},
         "components": [{"type": "ComRectTransAdjust", "TartgetRect": {"ref": "To"}, "AdjustType": 2, "SizeOffset": [5, 10]}]},
        {"name": "To", "rect": {"size": [50, 50]}}]})");
    fw.Step(1);
    auto* to = n->Find("To")->GetComponent<eng::RectTransform>();
    // Type 2 copies the height alone: 80 + 10 = 90. The width stays 50, and the 5 in the offset
    // has no effect.
    EXPECT_EQ(to->size(), eng::Vec2(50, 90)) << "height only";
    n->Find("From")->GetComponent<eng::RectTransform>()->SetSize({300, 120});
    // The new size is picked up in the next frame: 120 + 10 = 130.
    fw.Step(1);
    EXPECT_EQ(to->size(), eng::Vec2(50, 130));
}

TEST(PageScroller, SnapsToPagesAndStaysInRange) {
    testsupport::TestWorld fw;
    std::string pages;
    // Three pages, each 400 wide with centres at 200, 600 and 1000, fill the content of 1200
    // exactly. The view is one page wide.
    for (int i = 0; i < 3; ++i)
        pages += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                 R"(", "rect": {"anchor": [0, 0.5], "size": [400, 400], "anchoredPosition": [)" +
                 std::to_string(200 + i * 400) + ", 0]}}";
    eng::Node* n = fw.Make(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "View", "rect": {"size": [400, 400]}, "components": [{"type": "Image"}, {"type": "KivScrollRectHelper"},
            {"type": "ScrollRect", "content": {"ref": "View/Content"}, "horizontal": true, "vertical": false}],
         "children": [{"name": "Content", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [1200, 400]},
                       "children": [)" +
                           pages + "]}]}]}");
    fw.Step(1);
    auto* helper = n->FindDeep("View")->GetComponent<KivScrollRectHelper>();
    std::vector<int> seen;
    // Set before InitScroll, because that call already reports the starting page.
    helper->curItemChangeAc = [&](int i) { seen.push_back(i); };
    helper->InitScroll(2);
    EXPECT_EQ(helper->maxIndex, 2);
    auto* content = n->FindDeep("Content")->GetComponent<eng::RectTransform>();
    // Taken from the content instead of being written as a number. One page back must then move
    // the content right by one page width, to last + 400.
    const float last = content->anchoredPosition().x;
    helper->MovePos(1);  // already on the last page
    EXPECT_EQ(helper->getCurIndex(), 2);
    // A move past the end is held at page 2 but still reported, so a listener can get the same
    // index twice.
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
    helper->MovePos(-1);
    // Long enough for the snap to come to rest. checkSpeed goes false once it has.
    fw.StepSeconds(2.f);
    EXPECT_FALSE(helper->checkSpeed);
    EXPECT_NEAR(content->anchoredPosition().x, last + 400.f, 0.01f);

    // A drag that leaves every page far from the view's origin snaps back to the current one.
    content->SetAnchoredPosition(content->anchoredPosition() + eng::Vec2(150.f, 0.f));
    // The event is left at its defaults, so the outcome has to come from where the content stands.
    eng::PointerEventData e;
    helper->OnEndDrag(e);
    EXPECT_EQ(helper->getCurIndex(), 1);
    fw.StepSeconds(2.f);
    EXPECT_NEAR(content->anchoredPosition().x, last + 400.f, 0.01f);
}

TEST(TouchArea, BlocksWhatIsBehindAndRemoveAllChildrenEmptiesAtOnce) {
    testsupport::TestWorld fw;
    eng::Node* n = fw.Make(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "rect": {"stretch": true}, "components": [{"type": "Image"}]},
        {"name": "Block", "rect": {"stretch": true}, "components": [{"type": "KivUiMarkRaycast"}]}]})");
    fw.Step(1);
    // Both children cover the whole canvas and Block comes later, so it lies on top. It must catch
    // the pointer although it has no image.
    eng::Node* hit = fw.world().events().HitTest({100.f, 100.f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Block");
    KivExtensionTool::RemoveAllChildren(n);
    // The children are detached inside the call. Whether their components have left the world is
    // checked only after a frame.
    EXPECT_EQ(n->childCount(), 0);
    fw.Step(1);
    EXPECT_EQ(fw.world().FindFirst<KivUiMarkRaycast>(true), nullptr);
}

TEST(CanvasCamera, RendersThroughTheDialogManagersCamera) {
    testsupport::PopupWorld fw;
    eng::Node* oldCam = fw.Make(R"({"name": "Old", "components": [{"type": "Camera"}]})");
    eng::Node* n =
        fw.Make(R"({"name": "C", "components": [{"type": "Canvas"}, {"type": "KivCanvasCameraHelper"}]})");
    // Assigned before the first frame, so the helper finds an earlier camera to replace when it
    // starts. That camera must end up disabled, or both would go on rendering.
    n->GetComponent<eng::Canvas>()->worldCamera = oldCam;
    fw.Step(1);
    auto* canvas = n->GetComponent<eng::Canvas>();
    EXPECT_TRUE(canvas->screenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera, fw.dm->UiCamera);
    EXPECT_FALSE(oldCam->GetComponent<eng::Camera>()->enabled());
}

}  // namespace
