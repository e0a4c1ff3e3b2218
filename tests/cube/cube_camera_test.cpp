// The view: camera mode encoding, view reset, pinch zoom and its gesture, and the spinner.
#include "cube/KivRotateByAxis.h"
#include "cube/PitchYawOrbit.h"
#include "support/PlayWorld.h"

using eng::Vec2;
using eng::Vec3;
using testsupport::CubeWorld;

namespace {

TEST_F(CubeWorld, CameraModeIsStoredAsZeroForTrueAndMinusOneForFalse) {
    EXPECT_FALSE(prefs().HasKey("rotateByCamera"));
    EXPECT_FALSE(gm->rotateByCamera());  // missing reads as -1
    gm->SetRotateByCamera(true);
    EXPECT_EQ(prefs().GetInt("rotateByCamera", 99), 0);
    EXPECT_TRUE(gm->rotateByCamera());
    gm->SetRotateByCamera(false);
    EXPECT_EQ(prefs().GetInt("rotateByCamera", 99), -1);
    EXPECT_FALSE(gm->rotateByCamera());
    prefs().SetInt("rotateByCamera", 1);  // only 0 means true
    EXPECT_FALSE(gm->rotateByCamera());
}

TEST_F(CubeWorld, ViewResetAppliesTheModeToThePitch) {
    gm->SetRotateByCamera(false);
    gm->ResumeCameraCubeRotation();
    EXPECT_FALSE(gm->PitchYaw->clampPitch);
    gm->PitchYaw->Rotate({0, -1000});
    EXPECT_GT(gm->PitchYaw->targetPitch, 180.f);  // free over the top
    gm->SetRotateByCamera(true);
    gm->ResumeCameraCubeRotation();
    EXPECT_TRUE(gm->PitchYaw->clampPitch);
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetPitch, 30.f);
    gm->PitchYaw->Rotate({0, -1000});
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetPitch, gm->PitchYaw->maxPitch);
    gm->PitchYaw->Rotate({0, 5000});
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetPitch, gm->PitchYaw->minPitch);
}

TEST_F(CubeWorld, ViewResetOnTheLargestCube) {
    Build(10);
    gm->PitchYaw->Rotate({300, 200});
    gm->ProcessPinchEvent(3.f);
    gm->ResumeCameraCubeRotation();
    EXPECT_FLOAT_EQ(gm->cubesParent->localScale.x, 0.4f);
    EXPECT_EQ(gm->cubesParent->localScale, Vec3(0.4f));
    EXPECT_EQ(gm->scaleParent->localScale, Vec3(0.75f));
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetYaw, 45.f);
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetPitch, 30.f);
    // The rig eases there over the next frames.
    StepSeconds(1.f);
    const eng::Quat want = eng::QuatFromEuler({30.f, 45.f, 0.f});
    EXPECT_GT(std::fabs(glm::dot(gm->PitchYaw->node()->localRotation, want)), 0.9999f);
}

TEST_F(CubeWorld, ZoomLimits) {
    struct Case {
        float from, delta, expected;
    } cases[] = {
        {1.5f, 1.2f, 1.5f}, {0.4f, 0.8f, 0.4f},  {0.75f, 1.f, 0.75f},
        {0.75f, 2.f, 1.0f}, {1.45f, 1.5f, 1.5f}, {0.45f, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        gm->scaleParent->localScale = Vec3(c.from);
        gm->ProcessPinchEvent(c.delta);  // the frame is 1/60 s: change = (delta - 1) * 15 / 60
        EXPECT_NEAR(gm->scaleParent->localScale.x, c.expected, 1e-5f) << c.from << " x " << c.delta;
        EXPECT_EQ(gm->scaleParent->localScale, Vec3(gm->scaleParent->localScale.x));
        EXPECT_DOUBLE_EQ(gm->PinchTime, world().time().time + 0.1);
    }
    gm->hasPopup = [] { return true; };
    gm->scaleParent->localScale = Vec3(1.f);
    gm->ProcessPinchEvent(2.f);
    EXPECT_EQ(gm->scaleParent->localScale, Vec3(1.f));
}

TEST_F(CubeWorld, PinchIsNotHeldBackByATurn) {
    gm->AddNewRotateOperation(GameManager::wordAxis[0], gm->allCubes[0]);
    ASSERT_TRUE(gm->isTurning());
    gm->ProcessPinchEvent(2.f);
    EXPECT_GT(gm->scaleParent->localScale.x, 0.75f);
    WaitIdle();
}

TEST_F(CubeWorld, WheelAndTwoFingersZoomThroughTheGesture) {
    auto& in = world().input();
    in.PushWheel(1.f);
    StepSeconds(0.3f);
    const float afterWheel = gm->scaleParent->localScale.x;
    EXPECT_GT(afterWheel, 0.8f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(gm->scaleParent->localScale.x, afterWheel);  // one notch, one short zoom
    in.PushWheel(-1.f);
    StepSeconds(0.3f);
    EXPECT_NEAR(gm->scaleParent->localScale.x, 0.75f, 0.03f);

    // Two fingers moving apart enlarge the cube.
    in.PushPointer(eng::RawPointerEvent::Type::Down, 0, {200, 480});
    in.PushPointer(eng::RawPointerEvent::Type::Down, 1, {340, 480});
    Step();
    const float before = gm->scaleParent->localScale.x;
    for (int i = 1; i <= 10; ++i) {
        in.PushPointer(eng::RawPointerEvent::Type::Move, 0, {200.f - 8 * i, 480});
        in.PushPointer(eng::RawPointerEvent::Type::Move, 1, {340.f + 8 * i, 480});
        Step();
    }
    EXPECT_GT(gm->scaleParent->localScale.x, before);
    in.PushPointer(eng::RawPointerEvent::Type::Up, 0, {120, 480});
    in.PushPointer(eng::RawPointerEvent::Type::Up, 1, {420, 480});
    Step();
    EXPECT_TRUE(gm->history().turns().empty());  // the fingers' drags did not turn the cube
}

// The cube's size under two fingers follows their spread from the start of the pinch: spread x2.5
// from 0.75 is 1.5 (the limit), x0.6 is 0.45, a spread and back is where it began.
TEST_F(CubeWorld, PinchZoomFollowsTheFingersSpread) {
    struct Case {
        std::vector<float> spreads;  // the fingers' distance over the pinch, as multiples of the first
        float zoom;
    };
    const Case cases[] = {
        {{1.5f}, 1.125f}, {{2.5f}, 1.5f},      {{5.f}, 1.5f},       {{0.6f}, 0.45f},
        {{0.2f}, 0.4f},   {{2.f, 1.f}, 0.75f}, {{3.f, 1.6f}, 1.2f},
    };
    auto& in = world().input();
    for (const Case& c : cases) {
        gm->ResumeCameraCubeRotation();
        ASSERT_FLOAT_EQ(gm->scaleParent->localScale.x, 0.75f);
        const float cx = 270, d0 = 100;
        in.PushPointer(eng::RawPointerEvent::Type::Down, 0, {cx - d0 / 2, 480});
        in.PushPointer(eng::RawPointerEvent::Type::Down, 1, {cx + d0 / 2, 480});
        Step();
        float from = 1.f;
        for (float to : c.spreads) {
            // Over a third of a second, then held for as long again.
            for (int i = 1; i <= 40; ++i) {
                const float d = d0 * (from + (to - from) * std::min(1.f, i / 20.f));
                in.PushPointer(eng::RawPointerEvent::Type::Move, 0, {cx - d / 2, 480});
                in.PushPointer(eng::RawPointerEvent::Type::Move, 1, {cx + d / 2, 480});
                Step();
            }
            from = to;
        }
        EXPECT_NEAR(gm->scaleParent->localScale.x, c.zoom, 0.02f) << "spread " << c.spreads.back();
        in.PushPointer(eng::RawPointerEvent::Type::Up, 0, {cx, 480});
        in.PushPointer(eng::RawPointerEvent::Type::Up, 1, {cx, 480});
        StepSeconds(0.3f);
    }
}

// At the default view every size and the strange cube fill at least 80 % of the free width beside
// the button column, centred in the free area and clear of every button, on phones of every shape.
class CubeFit : public testsupport::PlayWorld, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        system().screenWidth = GetParam().first, system().screenHeight = GetParam().second;
        system().safeArea = {0, 0, static_cast<float>(GetParam().first),
                             static_cast<float>(GetParam().second)};
        BootGame();
        Step(4);  // the layout, then the fit
    }
};

TEST_P(CubeFit, TheCubeFillsTheFreeAreaBesideTheButtons) {
    auto screenBox = [](const eng::Node* n) {
        const eng::Mat4 m = eng::UiLocalToScreen(n);
        const eng::Rect r = eng::UiLocalRect(n);
        const eng::Vec2 a(m * eng::Vec4(r.x, r.y, 0, 1)),
            b(m * eng::Vec4(r.x + r.width, r.y + r.height, 0, 1));
        return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    };
    const auto [w, h] = GetParam();
    eng::Node* safe = gm->node()->parent() ? gm->node()->parent()->FindDeep("SafeArea") : nullptr;
    ASSERT_NE(safe, nullptr);
    // The free area: left of the right-hand column, below the top row, above the bottom row.
    float x1 = static_cast<float>(w), y0 = 0, y1 = static_cast<float>(h);
    for (const char* b : {"SkinBtn", "DailyBtn", "OnlineBtn", "LotteryBtn", "StrangeBtn"})
        x1 = std::min(x1, screenBox(safe->Find(std::string("Right_1/") + b)).x);
    for (const char* b : {"TopLeft_1/Menu/MenuBtn", "TopCenter_1/Timer", "Right_1/SettingsBtn"})
        y1 = std::min(y1, screenBox(safe->Find(b)).y);
    for (const char* b : {"UndoBtn", "ViewBtn", "RedoBtn"}) {
        const eng::Rect r = screenBox(safe->Find(std::string("BottomCenter_2/") + b));
        y0 = std::max(y0, r.y + r.height);
    }
    const eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    for (int size : {2, 3, 5, 10, 0}) {
        Build(size == 0 ? 3 : size, size == 0);
        gm->ResumeCameraCubeRotation();
        StepSeconds(1.5f);  // the rig eases to the default view
        eng::Vec2 lo(1e9f), hi(-1e9f);
        for (eng::Node* c : gm->allCubes)
            for (int k = 0; k < 8; ++k) {
                const eng::Vec3 corner((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f,
                                       (k & 4) ? 0.5f : -0.5f);
                const eng::Vec3 p =
                    cam->WorldToScreenPoint(eng::Vec3(c->worldMatrix() * eng::Vec4(corner, 1)));
                lo = glm::min(lo, eng::Vec2(p)), hi = glm::max(hi, eng::Vec2(p));
            }
        const std::string label = size == 0 ? "strange" : "size " + std::to_string(size);
        EXPECT_GE(hi.x - lo.x, 0.8f * x1) << label;
        EXPECT_GE(lo.x, 0.f) << label;
        EXPECT_LE(hi.x, x1) << label << ": under the column";
        EXPECT_GE(lo.y, y0) << label << ": under the bottom row";
        EXPECT_LE(hi.y, y1) << label << ": under the top row";
        EXPECT_NEAR((lo.x + hi.x) * 0.5f, x1 * 0.5f, 0.05f * x1) << label << ": centred";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CubeFit,
                         ::testing::Values(std::pair{360, 640}, std::pair{540, 960}, std::pair{1080, 1920},
                                           std::pair{1080, 2340}));

TEST_F(CubeWorld, SpinnerDefaultsTurn120DegreesASecondEvenWhenTimeStops) {
    eng::Node* n = world().CreateNode("Spinner");
    auto* spin = n->AddComponent<KivRotateByAxis>();
    Step(30);
    EXPECT_NEAR(std::fabs(glm::dot(n->localRotation, eng::AngleAxis(60.f, {0, 1, 0}))), 1.f, 1e-5f);
    world().time().timeScale = 0.f;
    Step(30);
    EXPECT_NEAR(std::fabs(glm::dot(n->localRotation, eng::AngleAxis(120.f, {0, 1, 0}))), 1.f, 1e-5f);
    world().time().timeScale = 1.f;

    // In ticks: one step of rotateAxis * rotateSpeed each RatateDuration.
    n->localRotation = eng::Quat(1, 0, 0, 0);
    spin->RatateDuration = 0.25f;
    spin->rotateSpeed = 10.f;
    spin->Timer = 0.f;
    StepSeconds(0.6f);
    EXPECT_NEAR(std::fabs(glm::dot(n->localRotation, eng::AngleAxis(30.f, {0, 1, 0}))), 1.f, 1e-5f);
}

}  // namespace
