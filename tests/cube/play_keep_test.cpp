// The play screen's keeping parts through the whole start scene: the live move count, the speed
// timer on the play screen, the solve history.
#include <gtest/gtest.h>

#include "cube/CubeNotation.h"
#include "cube/GameMoveCountView.h"
#include "cube/GameSettingPopup.h"
#include "cube/GameSolveHistory.h"
#include "cube/GameSolvedPopup.h"
#include "data/ComDateTime.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivDialogManager.h"
#include "support/PlayWorld.h"

namespace {

class PlayKeep : public testsupport::PlayWorld {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        SkipDailyReward();
        BootStart();
        CloseStartPopups();
        ASSERT_TRUE(gm->Inited);
    }
    void Idle() {
        for (int n = 0; n < 3000 && (gm->isScrambling() || gm->isTurning() || gm->hasQueuedMoves()); ++n)
            Step();
    }
    void Play(const std::string& text) {
        std::string why;
        ASSERT_TRUE(gm->PlayNotation(text, &why)) << why;
        Idle();
    }
    std::string MoveCountText() {
        auto* view = world().FindFirst<GameMoveCountView>();
        return view && view->countText ? view->countText->text : "";
    }
};

TEST_F(PlayKeep, MoveCountFollowsTheTurnsSinceTheScramble) {
    EXPECT_EQ(MoveCountText(), "Moves 0");
    Play("R U");
    Step();
    EXPECT_EQ(MoveCountText(), "Moves 2");
    Click("PreStepBtn");
    Idle();
    Step();
    EXPECT_EQ(MoveCountText(), "Moves 3") << "undo counts as a move";
    ASSERT_TRUE(gm->TryStartRandomCubes());
    Idle();
    Step();
    EXPECT_EQ(MoveCountText(), "Moves 0") << "the scramble starts the count afresh";
}

}  // namespace

namespace {

class PlayKeepSpeed : public PlayKeep {
protected:
    // Scrambles and returns the sequence that undoes it.
    std::string Scramble() {
        EXPECT_TRUE(gm->TryStartRandomCubes());
        Idle();
        const auto moves = cubegeo::ParseNotation(gm->lastScramble, gm->curRow).moves;
        return cubegeo::ToString(cubegeo::Inverse(moves), gm->curRow);
    }
};

TEST_F(PlayKeepSpeed, InspectionPenaltyTimesTheSolveAndGoesIntoTheHistory) {
    Click("SettingBtn");
    StepSeconds(0.6f);
    auto* settings = world().FindFirst<GameSettingPopup>();
    ASSERT_NE(settings, nullptr);
    settings->ClickChildBtn("TimerModeBtn");
    EXPECT_EQ(settings->timerModeText->text, "Speed-cubing");
    settings->ClickChildBtn("TimerModeBtn");
    EXPECT_EQ(settings->timerModeText->text, "Speed + inspection");
    ClosePopups();
    ASSERT_EQ(gm->solveTimer.mode(), GameSolveTimer::Mode::SpeedInspection);
    EXPECT_EQ(KivPlayerPrefs::GetInt(GameManager::kTimerModeKey, 0), 2);
    Click("RecordTimeBtn");  // no switch: a tip
    Step();
    EXPECT_FALSE(gm->recordTime());

    const std::string undo = Scramble();
    EXPECT_EQ(gm->timeText->text, "15");
    EXPECT_TRUE(gm->timeEnableUi->activeSelf());
    StepSeconds(15.5f);
    EXPECT_EQ(gm->timeText->text, "+2");
    Play(undo);
    for (int n = 0; n < 600 && !gm->celebrating(); ++n) Step();
    ASSERT_TRUE(gm->celebrating());
    const auto s = gm->lastSolve;
    EXPECT_GE(s.centiseconds, 200 + 20 * static_cast<int>(cubegeo::ParseNotation(undo, 3).moves.size()) - 20);
    EXPECT_EQ(gm->timeText->text, GameSolveTimer::FormatCs(s.centiseconds) + "+");
    EXPECT_FALSE(gm->timeEnableUi->activeSelf());
    const auto history = GameSolveHistory::Load("3");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].centiseconds, s.centiseconds);
    EXPECT_TRUE(ComDateTime::Parse(history[0].date)) << history[0].date;
    EXPECT_EQ(GameSolveRecords::Load("3").bestCs, s.centiseconds);

    // Too long an inspection: a DNF, the worst time, never a best.
    StepSeconds(2.f);
    ClosePopups();
    const std::string undo2 = Scramble();
    StepSeconds(17.5f);
    EXPECT_EQ(gm->timeText->text, "DNF");
    Play(undo2);
    for (int n = 0; n < 600 && !gm->celebrating(); ++n) Step();
    ASSERT_TRUE(gm->celebrating());
    EXPECT_EQ(gm->lastSolve.centiseconds, GameSolveRecord::kDnf);
    EXPECT_FALSE(gm->lastSolve.newBest);
    const GameSolveRecord r = GameSolveRecords::Load("3");
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.bestCs, s.centiseconds);
    EXPECT_EQ(r.times, (std::vector<int>{s.centiseconds, GameSolveRecord::kDnf}));
}

}  // namespace
