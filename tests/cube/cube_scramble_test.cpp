// The scramble: 5 x N recorded-nowhere turns, with everything guarded by canRotateCubes refused.
#include "cube/GameOperationControl.h"
#include "cube/PitchYawOrbit.h"
#include "support/PlayWorld.h"

using eng::Vec3;
using testsupport::CubeWorld;

namespace {

TEST_F(CubeWorld, ScrambleMakesFiveTurnsPerRowAndRecordsNothing) {
    for (int row : {2, 3}) {
        Build(row);
        gm->AddNewRotateOperation(GameManager::wordAxis[0], gm->allCubes[0]);
        WaitIdle();
        gm->solveTimer.Toggle(world().time().time);
        StepSeconds(1.1f);
        ASSERT_EQ(gm->curTime(), 1);
        const int turns = gm->turns().turnCount;
        const int sounds = audio().playCount();
        const double t0 = world().time().time;
        ASSERT_TRUE(gm->TryStartRandomCubes());
        EXPECT_FALSE(gm->canRotateCubes());
        EXPECT_FALSE(gm->recordTime());
        EXPECT_EQ(gm->curTime(), 0);
        EXPECT_TRUE(gm->history().turns().empty());
        EXPECT_EQ(gm->userOpeIndex(), 0);
        WaitIdle();
        const double took = world().time().time - t0;
        EXPECT_EQ(gm->turns().turnCount - turns, 5 * row);
        EXPECT_EQ(audio().playCount(), sounds);  // silent
        EXPECT_NEAR(took, 5 * row * (0.2 + testsupport::kFrame), 5 * row * testsupport::kFrame + 0.05);
        EXPECT_TRUE(gm->history().turns().empty());
        EXPECT_LT(LatticeError(), 1e-3f);
        EXPECT_LT(RotationError(), 1e-3f);
        // Nothing to step through afterwards.
        gm->SetRotateStep(false);
        gm->SetRotateStep(true);
        EXPECT_FALSE(gm->isTurning());
    }
}

TEST_F(CubeWorld, ScrambleRefusesWhatTheGuardCovers) {
    ASSERT_TRUE(gm->TryStartRandomCubes());
    Step(20);  // between and during its turns
    const int turns = gm->turns().turnCount;
    EXPECT_FALSE(gm->TryStartRandomCubes());
    EXPECT_FALSE(gm->ChangeRow(5));
    EXPECT_EQ(gm->curRow, 3);
    gm->ResetCubes();
    gm->SetRotateStep(false);
    eng::PointerEventData e;
    e.position = {270, 480};
    e.delta = {80, 0};
    gm->ProcessDragEvent(DragState::Begin, e);
    gm->ProcessDragEvent(DragState::Drag, e);
    gm->ProcessDragEvent(DragState::End, e);
    EXPECT_EQ(gm->turns().turnCount, turns);
    EXPECT_FLOAT_EQ(gm->PitchYaw->targetYaw, 45.f);
    // Pinch zoom and the view reset stay available.
    gm->ProcessPinchEvent(2.f);
    EXPECT_GT(gm->scaleParent->localScale.x, 0.75f);
    gm->ResumeCameraCubeRotation();
    EXPECT_FLOAT_EQ(gm->scaleParent->localScale.x, 0.75f);
    WaitIdle();
    EXPECT_TRUE(gm->canRotateCubes());
    EXPECT_TRUE(gm->history().turns().empty());
}

// A size change during a scramble is refused, but a rebuild from a path that does not ask (the strange
// cube reward) ends the scramble cleanly instead of letting it turn the new cube.
TEST_F(CubeWorld, RebuildEndsARunningScramble) {
    ASSERT_TRUE(gm->TryStartRandomCubes());
    Step(7);
    gm->curRow = 3;
    gm->InitCubes(true);
    const int turns = gm->turns().turnCount;
    Step(120);
    EXPECT_EQ(gm->turns().turnCount, turns);
    EXPECT_TRUE(gm->canRotateCubes());
    EXPECT_FALSE(gm->isScrambling());
    EXPECT_EQ(gm->groupParent->childCount(), 0);
    EXPECT_EQ(LatticeError(), 0.f);
}

}  // namespace
