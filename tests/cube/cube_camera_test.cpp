// The view: camera mode encoding, view reset, pinch zoom and its gesture, and the spinner.
#include "cube/PitchYawOrbit.h"
#include "support/PlayWorld.h"
#include "cube/KivRotateByAxis.h"

using testsupport::CubeWorld;
using eng::Vec2;
using eng::Vec3;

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
