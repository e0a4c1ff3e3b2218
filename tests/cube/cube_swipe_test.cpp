// Swipes: from screen points through the input surface to a turn, and the drags that must not turn.
#include "cube/GameOperationControl.h"
#include "cube/PitchYawOrbit.h"
#include "support/PlayWorld.h"

using eng::Node;
using eng::Vec2;
using eng::Vec3;
using testsupport::CubeWorld;

namespace {

class CubeSwipes : public CubeWorld {
protected:
    void View(float yaw, float pitch, bool clamped) {
        gm->SetRotateByCamera(clamped);
        gm->ResumeCameraCubeRotation();
        gm->PitchYaw->targetYaw = yaw;
        gm->PitchYaw->targetPitch = pitch;
        gm->PitchYaw->SnapToTarget();
        Step();
    }
    // The centre of the face of the cube that looks most at the camera, in world space.
    Vec3 FacingCentre(int* axisOut = nullptr) const {
        const int f = FacingAxisIndex();
        if (axisOut) *axisOut = f;
        return gm->cubesParent->TransformPoint(GameManager::wordAxis[f] * 1.5f);
    }
    Node* CubeAtLocal(Vec3 p) const {
        for (Node* n : gm->allCubes)
            if (glm::length(gm->CubeLocalPosition(n) - p) < 0.01f) return n;
        return nullptr;
    }
    eng::PointerEventData At(Vec2 p) const {
        eng::PointerEventData e;
        e.position = p;
        return e;
    }
};

struct SwipeCase {
    float yaw, pitch;
    bool clamped;
    Vec2 swipe;  // pixels, y up
};

class SwipeDirections : public CubeSwipes, public ::testing::WithParamInterface<SwipeCase> {};

// A swipe on the face toward the camera carries the touched row or column along with the finger.
TEST_P(SwipeDirections, TheTouchedPointFollowsTheSwipe) {
    const SwipeCase& c = GetParam();
    View(c.yaw, c.pitch, c.clamped);
    int axis = 0;
    const Vec3 p = FacingCentre(&axis);
    Node* cube = CubeAtLocal(GameManager::wordAxis[axis]);
    ASSERT_NE(cube, nullptr);
    const Vec3 material = cube->InverseTransformPoint(p);
    const Vec2 s0 = ToScreen(p);

    Drag(s0, s0 + c.swipe);
    ASSERT_TRUE(gm->isTurning()) << "no turn";
    ASSERT_EQ(gm->history().turns().size(), 1u);
    const auto& turn = gm->history().turns()[0];
    const int l = gm->model().LayerOf(static_cast<size_t>(gm->CubieIndex(cube)), turn.axis);
    EXPECT_TRUE(turn.first <= l && l <= turn.last) << "the touched cubie's layer turns";

    Step(3);  // a little into the turn: the direction of motion on screen
    const Vec2 moved = ToScreen(cube->TransformPoint(material)) - s0;
    const Vec2 dir = glm::normalize(c.swipe);
    EXPECT_GT(glm::dot(moved, dir), 2.f) << "moved " << moved.x << "," << moved.y;
    EXPECT_GT(glm::dot(moved, dir), 2.f * std::fabs(moved.x * dir.y - moved.y * dir.x))
        << "moved " << moved.x << "," << moved.y;
    WaitIdle();
    EXPECT_LT(LatticeError(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    BothCameraModes, SwipeDirections,
    ::testing::Values(SwipeCase{45, 30, true, {70, 0}}, SwipeCase{45, 30, true, {0, 70}},
                      SwipeCase{45, 30, false, {70, 0}}, SwipeCase{45, 30, false, {0, 70}},
                      SwipeCase{-20, 10, true, {-70, 0}}, SwipeCase{-20, 10, true, {0, -70}},
                      SwipeCase{200, -35, true, {70, 0}}, SwipeCase{200, -35, true, {0, 70}},
                      // over the top, only in the free mode
                      SwipeCase{20, 140, false, {70, 0}}, SwipeCase{20, 140, false, {0, 70}},
                      // ending far outside the cube
                      SwipeCase{45, 30, true, {240, 0}}));

// An exact diagonal scores two directions equally; the later of up, down, right, left, forward, back wins.
TEST_F(CubeSwipes, DiagonalTieGoesToTheLaterDirection) {
    const float h = std::sqrt(0.5f);
    struct Case {
        Vec3 normal, drag;
        int expected;
    } cases[] = {
        {{0, 0, -1}, {h, h, 0}, 2},    // down and right tie: right
        {{0, 0, -1}, {-h, h, 0}, 2},   // up and right: right
        {{0, 0, -1}, {h, -h, 0}, 3},   // down and left: left
        {{0, 0, -1}, {-h, -h, 0}, 3},  // up and left: left
        {{0, 1, 0}, {h, 0, h}, 5},     // right and back: back
        {{1, 0, 0}, {0, h, h}, 4},     // down and forward... the later, forward
    };
    for (const Case& c : cases) {
        Build(3);
        Node* cube = CubeAtLocal(c.normal);
        ASSERT_NE(cube, nullptr);
        gm->TryRotateCubesByAxis(cube, gm->scaleParent->TransformDirection(c.drag),
                                 gm->scaleParent->TransformDirection(c.normal));
        ASSERT_EQ(gm->history().turns().size(), 1u);
        EXPECT_EQ(gm->history().turns()[0].Direction(), GameManager::wordAxis[c.expected])
            << "normal " << c.normal.x << c.normal.y << c.normal.z << " drag " << c.drag.x << "," << c.drag.y;
        WaitIdle();
    }
}

TEST_F(CubeSwipes, ZeroSwipeMakesNoTurn) {
    View(45, 30, true);
    const Vec2 s0 = ToScreen(FacingCentre());
    auto e = At(s0);
    gm->ProcessDragEvent(DragState::Begin, e);
    ASSERT_TRUE(gm->isOperateCubes);
    gm->ProcessDragEvent(DragState::Drag, e);
    gm->ProcessDragEvent(DragState::End, e);
    EXPECT_FALSE(gm->isTurning());
    EXPECT_TRUE(gm->history().turns().empty());
}

// Starting on an edge leaves a beam along that edge; an end ray that misses it turns nothing.
TEST_F(CubeSwipes, MissedEndRayMakesNoTurn) {
    View(45, 30, true);
    std::vector<int> sides = {2, 3, 4, 5};
    const Vec3 toCam = glm::normalize(gm->mainCam->node()->position() - gm->cubesParent->position());
    std::sort(sides.begin(), sides.end(), [&](int a, int b) {
        return glm::dot(gm->cubesParent->TransformDirection(GameManager::wordAxis[a]), toCam) >
               glm::dot(gm->cubesParent->TransformDirection(GameManager::wordAxis[b]), toCam);
    });
    const Vec3 edge = gm->cubesParent->TransformPoint(
        (GameManager::wordAxis[sides[0]] + GameManager::wordAxis[sides[1]]) * 1.5f);
    const Vec2 s0 = ToScreen(edge);
    auto begin = At(s0);
    gm->ProcessDragEvent(DragState::Begin, begin);
    ASSERT_TRUE(gm->isOperateCubes);
    auto end = At(s0 + Vec2(262, 0));  // beside the cube and away from the vertical beam
    ASSERT_FALSE(world().physics().Raycast(gm->mainCam->ScreenPointToRay(end.position), 100.f));
    gm->ProcessDragEvent(DragState::End, end);
    EXPECT_FALSE(gm->isTurning());
    EXPECT_TRUE(gm->history().turns().empty());
    for (Node* n : gm->allCubes) EXPECT_EQ(n->GetComponent<eng::BoxCollider>()->size, Vec3(1.f));
}

TEST_F(CubeSwipes, DragBesideTheCubeOrbits) {
    View(45, 30, true);
    Drag({30, 60}, {130, 60});  // to the right
    EXPECT_GT(gm->PitchYaw->targetYaw, 45.f);
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetPitch, 30.f);
    const float yaw = gm->PitchYaw->targetYaw;
    Drag({30, 60}, {30, 160});  // upwards
    EXPECT_LT(gm->PitchYaw->targetPitch, 30.f);
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetYaw, yaw);
    EXPECT_TRUE(gm->history().turns().empty());
}

// An orbit eases to its target and then stands exactly still, at 60 Hz and at the idle loop's
// quarter-second steps alike: a rotation that kept wobbling in its last bits redrew a still screen.
TEST_F(CubeSwipes, AnOrbitComesToRestExactly) {
    View(45, 30, true);
    gm->PitchYaw->targetYaw = 70.f;
    for (int i = 0; i < 600; ++i) Step(1, i % 2 ? testsupport::kFrame : 0.25f);
    const eng::Quat rest = gm->PitchYaw->node()->localRotation;
    // Real frame times vary a little, and with them the last bits of each easing step.
    for (int i = 0; i < 200; ++i) {
        Step(1, i % 3 ? testsupport::kFrame * (1.f + 0.01f * (i % 7)) : 0.25f + 0.0007f * (i % 11));
        const eng::Quat q = gm->PitchYaw->node()->localRotation;
        ASSERT_TRUE(q.x == rest.x && q.y == rest.y && q.z == rest.z && q.w == rest.w)
            << "moved at frame " << i;
    }
    EXPECT_FALSE(world().keptAwake());
}

TEST_F(CubeSwipes, DragFromTheCubeNeverOrbits) {
    View(45, 30, true);
    const Vec2 s0 = ToScreen(FacingCentre());
    Drag(s0, s0 + Vec2(0, 300));
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetYaw, 45.f);
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetPitch, 30.f);
}

TEST_F(CubeSwipes, RefusedWhileTurningAndRightAfterAPinch) {
    View(45, 30, true);
    const Vec2 s0 = ToScreen(FacingCentre());

    // During a turn: neither a turn nor an orbit.
    Drag(s0, s0 + Vec2(70, 0));
    ASSERT_TRUE(gm->isTurning());
    auto b = At(s0), e = At(s0 + Vec2(0, 70));
    gm->ProcessDragEvent(DragState::Begin, b);
    gm->ProcessDragEvent(DragState::End, e);
    auto off = At({20, 20});
    off.delta = {50, 0};
    gm->ProcessDragEvent(DragState::Begin, off);
    gm->ProcessDragEvent(DragState::Drag, off);
    EXPECT_EQ(gm->PitchYaw->targetYaw, 45.f);
    WaitIdle();
    EXPECT_EQ(gm->history().turns().size(), 1u);

    // 0.05 s after a pinch update: refused; 0.15 s after: accepted.
    gm->ProcessPinchEvent(1.f);
    StepSeconds(0.05f);
    gm->ProcessDragEvent(DragState::Begin, b);
    EXPECT_FALSE(gm->isOperateCubes);
    gm->ProcessDragEvent(DragState::End, e);
    EXPECT_FALSE(gm->isTurning());
    StepSeconds(0.1f);
    gm->ProcessDragEvent(DragState::Begin, b);
    EXPECT_TRUE(gm->isOperateCubes);
    gm->ProcessDragEvent(DragState::End, e);
    EXPECT_TRUE(gm->isTurning());
    EXPECT_EQ(gm->history().turns().size(), 2u);
    WaitIdle();

    // An open popup drops drags too.
    gm->hasPopup = [] { return true; };
    gm->ProcessDragEvent(DragState::Begin, b);
    gm->ProcessDragEvent(DragState::End, e);
    EXPECT_FALSE(gm->isTurning());
}

// A drag whose begin is refused does not inherit the previous drag's cubie.
TEST_F(CubeSwipes, RefusedBeginDisarmsThePreviousDrag) {
    View(45, 30, true);
    const Vec2 s0 = ToScreen(FacingCentre());
    auto a = At(s0);
    gm->ProcessDragEvent(DragState::Begin, a);  // drag A starts on the cube
    ASSERT_TRUE(gm->isOperateCubes);
    gm->ProcessPinchEvent(1.f);
    auto aEnd = At(s0 + Vec2(70, 0));
    gm->ProcessDragEvent(DragState::End, aEnd);  // A's end falls into the pinch: dropped
    auto b = At({20, 20});
    gm->ProcessDragEvent(DragState::Begin, b);  // B's begin too
    EXPECT_FALSE(gm->isOperateCubes);
    StepSeconds(0.2f);
    auto bMove = At({60, 20});
    bMove.delta = {40, 0};
    gm->ProcessDragEvent(DragState::Drag, bMove);
    auto bEnd = At(s0 + Vec2(0, 70));
    gm->ProcessDragEvent(DragState::End, bEnd);
    EXPECT_FALSE(gm->isTurning());
    EXPECT_TRUE(gm->history().turns().empty());
    EXPECT_EQ(gm->PitchYaw->targetYaw, 45.f);  // nor does it orbit
}

// A finger that was part of a pinch does not swipe when it lifts, however late.
TEST_F(CubeSwipes, APinchCancelsTheDragInProgress) {
    View(45, 30, true);
    const Vec2 s0 = ToScreen(FacingCentre());
    auto a = At(s0);
    gm->ProcessDragEvent(DragState::Begin, a);
    ASSERT_TRUE(gm->isOperateCubes);
    gm->ProcessPinchEvent(1.05f);
    StepSeconds(0.3f);
    auto end = At(s0 + Vec2(70, 0));
    gm->ProcessDragEvent(DragState::End, end);
    EXPECT_FALSE(gm->isTurning());
    EXPECT_TRUE(gm->history().turns().empty());
}

TEST_F(CubeSwipes, TheSurfaceReportsStatesToItsHandlers) {
    auto* ctrl = gm->OpeCtrl;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->dragState(), DragState::None);
    std::vector<DragState> states;
    std::vector<bool> presses;
    // Listen through the handlers the play screen wires, keeping its own swipe handling behind.
    auto toGame = ctrl->OnDragEvent;
    ctrl->OnDragEvent = [&, toGame](DragState s, eng::PointerEventData& d) {
        states.push_back(s);
        toGame(s, d);
    };
    ctrl->OnPressEvent = [&](bool p, eng::PointerEventData&) { presses.push_back(p); };
    // Press feedback swaps the sprites of the images that have one for the state.
    eng::Node* fb = world().CreateNode("Feedback");
    auto* img = fb->AddComponent<eng::Image>();
    auto normal = std::make_shared<eng::Sprite>(), pressed = std::make_shared<eng::Sprite>();
    ctrl->StateImage = {img, nullptr};
    ctrl->StateNormal = {normal, normal};
    ctrl->StatePress = {pressed};
    auto& in = world().input();
    in.PushPointer(eng::RawPointerEvent::Type::Down, -1, {20, 20});
    Step();
    EXPECT_TRUE(ctrl->PressState());
    EXPECT_EQ(img->sprite, pressed);
    in.PushPointer(eng::RawPointerEvent::Type::Move, -1, {60, 20});
    Step();
    in.PushPointer(eng::RawPointerEvent::Type::Move, -1, {90, 20});
    Step();
    EXPECT_EQ(ctrl->dragState(), DragState::Drag);
    in.PushPointer(eng::RawPointerEvent::Type::Up, -1, {90, 20});
    Step();
    EXPECT_FALSE(ctrl->PressState());
    EXPECT_EQ(img->sprite, normal);
    EXPECT_EQ(ctrl->dragState(), DragState::End);
    using D = DragState;
    EXPECT_EQ(states, (std::vector<D>{D::Begin, D::Drag, D::Drag, D::End}));
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
}

}  // namespace
