// Layer collection, the animated turn and the turn history.
#include "cube/GameCubeHandler.h"
#include "support/PlayWorld.h"

using eng::Node;
using eng::Vec3;
using testsupport::CubeWorld;

namespace {

const Vec3 kUp(0, 1, 0), kRight(1, 0, 0), kForward(0, 0, 1), kLeft(-1, 0, 0);

// Fixture for tests that turn layers directly, without going through screen points. NewTurn starts
// a turn and waits for it to end, while Positions and Distance compare whole cubes before and
// after.
class CubeTurns : public CubeWorld {
protected:
    // A new turn as a swipe makes it: the layer of `through` about `axis`.
    void NewTurn(Vec3 axis, Vec3 through) {
        Node* ref = CubeAt(through);
        // A failed ASSERT here returns from NewTurn only, so the calling test goes on without the
        // turn and its later checks fail as well.
        ASSERT_NE(ref, nullptr);
        gm->AddNewRotateOperation(axis, ref);
        WaitIdle();
    }
    // A snapshot in allCubes order, so the same index means the same cubie in two snapshots as
    // long as the cube is not rebuilt in between.
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (Node* n : gm->allCubes) out.push_back(gm->CubeLocalPosition(n));
        return out;
    }
    // The largest distance that a single cubie has between two snapshots. Comparing index by index
    // means that two cubies that swapped places count as a difference, even if the occupied places
    // are the same. The loop runs over the size of `a`, so `b` must be at least as long.
    static float Distance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        float worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, glm::length(a[i] - b[i]));
        return worst;
    }
};

// The cube has no cubies inside, so an inner layer is only a ring. For N 3 an outer layer has 3 *
// 3 = 9 and the middle one 9 - 1 = 8; for N 4 these are 16 and 16 - 4 = 12.
TEST_F(CubeTurns, LayerSizes) {
    struct Case {
        int row;
        Vec3 axis;
        Vec3 through;
        size_t count;
    } cases[] = {
        {3, kUp, {0, 1, 0}, 9},
        {3, kUp, {1, 0, 1}, 8},
        {3, kLeft, {-1, -1, -1}, 9},
        {4, kForward, {0.5f, 0.5f, -1.5f}, 16},
        {4, kForward, {1.5f, -1.5f, 0.5f}, 12},
        {2, kRight, {0.5f, 0.5f, 0.5f}, 4},
    };
    for (const Case& c : cases) {
        Build(c.row);
        Node* ref = CubeAt(c.through);
        ASSERT_NE(ref, nullptr);
        auto layer = gm->CollectLayer(c.axis, ref);
        EXPECT_EQ(layer.size(), c.count) << "N " << c.row << " through " << c.through.x << "," << c.through.y;
        // In allCubes order.
        EXPECT_TRUE(std::is_sorted(layer.begin(), layer.end(), [&](Node* a, Node* b) {
            // Nodes are ranked by where they stand in allCubes, since their addresses say nothing
            // about order.
            return std::find(gm->allCubes.begin(), gm->allCubes.end(), a) <
                   std::find(gm->allCubes.begin(), gm->allCubes.end(), b);
        }));
    }
}

// `moved` lies in the layer y = 1 that turns, `still` in the layer y = 0 that must not. A quarter
// turn about up takes (1, 1, 0) to (0, 1, -1).
TEST_F(CubeTurns, AQuarterTurnAboutUpCarriesXIntoMinusZ) {
    Node* moved = CubeAt({1, 1, 0});
    Node* still = CubeAt({1, 0, 0});
    gm->AddNewRotateOperation(kUp, moved);
    EXPECT_FALSE(gm->canRotateCubes());
    Step(6);
    EXPECT_TRUE(gm->isTurning());
    // Half-way the layer is carried by half the angle, in place under the cube parent.
    EXPECT_EQ(moved->parent(), gm->cubesParent);
    // The start (1, 1, 0) turned by 45 degrees: x is cos 45 = 0.707, z is -sin 45 = -0.707, and
    // the height stays 1.
    EXPECT_LT(glm::length(moved->localPosition - Vec3(std::sqrt(0.5f), 1, -std::sqrt(0.5f))), 1e-4f);
    EXPECT_EQ(still->localPosition, Vec3(1, 0, 0));
    WaitIdle();
    EXPECT_TRUE(gm->canRotateCubes());
    // Done: exactly on the lattice, as the model has it.
    EXPECT_EQ(moved->localPosition, Vec3(0, 1, -1));
    EXPECT_EQ(still->localPosition, Vec3(1, 0, 0));
    EXPECT_EQ(gm->groupParent->childCount(), 0);
    EXPECT_LT(RotationError(), 1e-6f);
}

TEST_F(CubeTurns, HistoryOfANewCube) {
    gm->SetRotateStep(false);  // undo on a new cube
    // Undo leaves -1 here although there was nothing to undo, while ResetCubes leaves 0 with an
    // empty history. An index of 0 therefore does not prove that there is a turn.
    EXPECT_EQ(gm->userOpeIndex(), -1);
    EXPECT_FALSE(gm->isTurning());
    gm->SetRotateStep(true);  // redo
    EXPECT_EQ(gm->userOpeIndex(), -1);
    EXPECT_FALSE(gm->isTurning());
    NewTurn(kUp, {0, 1, 0});
    EXPECT_EQ(gm->history().turns().size(), 1u);
    EXPECT_EQ(gm->userOpeIndex(), 0);
}

// The index names the last turn in effect: 2 after three turns, 0 after two undos, 1 after a redo.
// The snapshots taken on the way forward are the expected positions on the way back.
TEST_F(CubeTurns, UndoRedoAndANewTurnCuttingTheRedoEntries) {
    const auto solved = Positions();
    NewTurn(kUp, {0, 1, 0});
    const auto afterOne = Positions();
    NewTurn(kRight, {1, 0, 0});
    const auto afterTwo = Positions();
    NewTurn(kForward, {0, 0, 1});
    ASSERT_EQ(gm->history().turns().size(), 3u);
    EXPECT_EQ(gm->userOpeIndex(), 2);

    gm->SetRotateStep(false);
    WaitIdle();
    EXPECT_LT(Distance(Positions(), afterTwo), 1e-4f);
    gm->SetRotateStep(false);
    WaitIdle();
    EXPECT_EQ(gm->userOpeIndex(), 0);
    EXPECT_LT(Distance(Positions(), afterOne), 1e-4f);

    gm->SetRotateStep(true);  // plays entry 1 again with +1
    WaitIdle();
    EXPECT_EQ(gm->userOpeIndex(), 1);
    EXPECT_LT(Distance(Positions(), afterTwo), 1e-4f);

    NewTurn(kLeft, {-1, 0, 0});  // drops entry 2, becomes entry 2
    ASSERT_EQ(gm->history().turns().size(), 3u);
    EXPECT_EQ(gm->userOpeIndex(), 2);
    // The size cannot show the cut, because two kept entries and one new one make three again; the
    // direction shows that entry 2 is the new turn.
    EXPECT_EQ(gm->history().turns()[2].Direction(), kLeft);

    // Undo everything: the very cubies swing back, to the solved cube.
    for (int i = 0; i < 3; ++i) {
        gm->SetRotateStep(false);
        // Each undo has to finish first, because a step asked for during a turn is ignored.
        WaitIdle();
    }
    EXPECT_EQ(gm->userOpeIndex(), -1);
    EXPECT_LT(Distance(Positions(), solved), 1e-4f);
    // Positions alone would miss a cubie that is back in its place but twisted.
    EXPECT_LT(RotationError(), 1e-4f);
    gm->SetRotateStep(false);  // nothing left to undo
    EXPECT_FALSE(gm->isTurning());

    NewTurn(kUp, {0, -1, 0});  // from index -1 a new turn replaces the whole history
    ASSERT_EQ(gm->history().turns().size(), 1u);
    EXPECT_EQ(gm->userOpeIndex(), 0);
    gm->SetRotateStep(true);  // redo at the last entry
    EXPECT_FALSE(gm->isTurning());
}

TEST_F(CubeTurns, StepsAndSwipesAreIgnoredDuringATurn) {
    NewTurn(kUp, {0, 1, 0});
    NewTurn(kRight, {1, 0, 0});
    gm->SetRotateStep(false);
    ASSERT_TRUE(gm->isTurning());
    // Read once the undo is under way, so the check below sees only what the three refused calls
    // might change.
    const int index = gm->userOpeIndex();
    gm->SetRotateStep(false);
    gm->SetRotateStep(true);
    gm->TryRotateCubesByAxis(CubeAt({0, 0, -1}), Vec3(1, 0, 0), Vec3(0, 0, -1));
    EXPECT_EQ(gm->userOpeIndex(), index);
    EXPECT_EQ(gm->history().turns().size(), 2u);
    WaitIdle();
}

TEST_F(CubeTurns, OnlyANewTurnPlaysTheTurnSound) {
    // Counted as a difference, so sounds played during set-up do not matter.
    const int before = audio().playCount();
    NewTurn(kUp, {0, 1, 0});
    EXPECT_EQ(audio().playCount(), before + 1);
    gm->SetRotateStep(false);
    WaitIdle();
    gm->SetRotateStep(true);
    WaitIdle();
    EXPECT_EQ(audio().playCount(), before + 1);
}

TEST_F(CubeTurns, ResetEmptiesHistoryAndStopsTheTimer) {
    NewTurn(kUp, {0, 1, 0});
    NewTurn(kRight, {1, 1, 1});
    gm->solveTimer.Toggle(world().time().time);
    // A little over a second, so that the whole-second clock has surely reached 1 and not yet 2.
    StepSeconds(1.1f);
    ASSERT_EQ(gm->curTime(), 1);
    gm->ResetCubes();
    EXPECT_TRUE(gm->history().turns().empty());
    EXPECT_EQ(gm->userOpeIndex(), 0);
    EXPECT_FALSE(gm->recordTime());
    EXPECT_EQ(gm->curTime(), 0);
    EXPECT_EQ(LatticeError(), 0.f);
    EXPECT_LT(RotationError(), 1e-6f);
    for (size_t i = 0; i < gm->allCubes.size(); ++i) {
        const GameCubeHandler* h = gm->CubeHandlerList[i];
        // The handler at the same index gives the cubie's own home, so this checks that each cubie
        // went back to its own place. The comparison is exact.
        EXPECT_EQ(gm->allCubes[i]->localPosition, GameCubeHandler::LatticePosition(3, h->X, h->Y, h->Z));
    }
}

// A rebuild that arrives mid-turn (a popup path does not look at canRotateCubes) leaves a whole cube.
TEST_F(CubeTurns, RebuildDuringATurnLeavesNoCubieBehind) {
    gm->AddNewRotateOperation(kUp, CubeAt({0, 1, 0}));
    Step(3);
    ASSERT_TRUE(gm->isTurning());
    Build(4);
    // Stepping on after the rebuild gives anything left over from the old turn the chance to move
    // or regroup cubies.
    Step(20);
    EXPECT_EQ(gm->groupParent->childCount(), 0);
    // 4 * 4 * 4 = 64 places less the 2 * 2 * 2 = 8 inside.
    EXPECT_EQ(gm->allCubes.size(), 56u);
    EXPECT_TRUE(gm->canRotateCubes());
    EXPECT_EQ(LatticeError(), 0.f);
}

TEST_F(CubeTurns, TimerText) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00:00"}, {65, "00:01:05"}, {3600, "01:00:00"}, {86399, "23:59:59"}, {86400, "00:00:00"}};
    // 65 seconds are one minute and five seconds; a full day of 86400 seconds wraps round to zero
    // instead of showing 24 hours.
    for (const Case& c : cases) EXPECT_EQ(GameManager::FormatTime(c.seconds), c.text);
}

}  // namespace
