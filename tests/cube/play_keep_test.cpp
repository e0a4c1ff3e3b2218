// The play screen's keeping parts through the whole start scene: the live move count, the speed
// timer on the play screen, the solve history.
#include <gtest/gtest.h>

#include <regex>

#include "cube/CubeNotation.h"
#include "cube/GameHistoryPopup.h"
#include "cube/GameLesson.h"
#include "cube/GameMoveCountView.h"
#include "cube/GameRecordsPopup.h"
#include "cube/GameSavedPuzzle.h"
#include "cube/GameSeletRowPopup.h"
#include "cube/GameSettingPopup.h"
#include "cube/GameSolveHistory.h"
#include "cube/GameSolvedPopup.h"
#include "cube/PitchYawOrbit.h"
#include "data/ComDateTime.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "support/PlayWorld.h"

namespace {

// Boots the start scene for each test and closes its popups, so a test begins on the play screen
// with an initialised game.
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
        // All three conditions are needed: a scramble or a queue may still have moves to come when
        // no layer is turning. The limit of 3000 steps keeps a stuck game from hanging the run;
        // the loop then simply ends, and the checks after it have to notice.
        for (int n = 0; n < 3000 && (gm->isScrambling() || gm->isTurning() || gm->hasQueuedMoves()); ++n)
            Step();
    }
    void Play(const std::string& text) {
        std::string why;
        // PlayNotation fills `why` when it refuses the text, which puts the reason into the
        // failure message. Idle then waits until the queued moves have been played.
        ASSERT_TRUE(gm->PlayNotation(text, &why)) << why;
        Idle();
    }
    std::string MoveCountText() {
        auto* view = world().FindFirst<GameMoveCountView>();
        // A missing view or label gives an empty text, so the comparison fails instead of the test
        // crashing on a null pointer.
        return view && view->countText ? view->countText->text : "";
    }
};

TEST_F(PlayKeep, MoveCountFollowsTheTurnsSinceTheScramble) {
    EXPECT_EQ(MoveCountText(), "Moves 0");
    Play("R U");
    // Idle may return as soon as the last turn ends; one more frame lets the label catch up with
    // the count.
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
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(gm->TryStartRandomCubes());
        Idle();
        // The scramble text is read with the current size and then inverted: the order is reversed
        // and each move goes the other way, so R U becomes U' R'.
        const auto moves = cubegeo::ParseNotation(gm->lastScramble, gm->curRow).moves;
        return cubegeo::ToString(cubegeo::Inverse(moves), gm->curRow);
    }
};

// Follows two solves through the timer, the label, the records and the history: one with a
// two-second penalty for a late start, then one whose inspection ran so long that it counts as a
// DNF.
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
    // The mode is also stored as a preference. The default passed here is 0, so a missing key
    // would fail the check.
    EXPECT_EQ(KivPlayerPrefs::GetInt(GameManager::kTimerModeKey, 0), 2);
    Click("RecordTimeBtn");  // no switch: a tip
    Step();
    EXPECT_FALSE(gm->recordTime());

    const std::string undo = Scramble();
    EXPECT_EQ(gm->timeText->text, "15");
    EXPECT_TRUE(gm->timeEnableUi->activeSelf());
    // Half a second past the 15 seconds of inspection, inside the span that costs two seconds. The
    // 17.5 seconds further down lie past 17, where the solve becomes a DNF.
    StepSeconds(15.5f);
    EXPECT_EQ(gm->timeText->text, "+2");
    Play(undo);
    // Solving ends in a celebration that may start some frames after the last turn, so this waits
    // for it, but for 600 steps at most.
    for (int n = 0; n < 600 && !gm->celebrating(); ++n) Step();
    ASSERT_TRUE(gm->celebrating());
    // A copy, because the second solve overwrites lastSolve and its result is compared with this
    // one.
    const auto s = gm->lastSolve;
    // A lower bound only, as the exact time depends on frames: 200 centiseconds of penalty and 20
    // for each move but one. An undo of 20 moves must give at least 200 + 400 - 20 = 580.
    EXPECT_GE(s.centiseconds, 200 + 20 * static_cast<int>(cubegeo::ParseNotation(undo, 3).moves.size()) - 20);
    // The time shown already includes the penalty, and the trailing plus marks it.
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
    // A DNF counts as a solve and is kept among the times, but leaves the best time alone.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.bestCs, s.centiseconds);
    EXPECT_EQ(r.times, (std::vector<int>{s.centiseconds, GameSolveRecord::kDnf}));
}

}  // namespace

namespace {

class PlayKeepContinue : public PlayKeepSpeed {
protected:
    // The world as a new run on the same data folder sees it, up to the start's size popup.
    void RestartToSizePopup() {
        // Unlike Boot, this leaves the start popups open, because the size popup is what the tests
        // look at.
        Restart();
        SkipDailyReward();
        BootStart();
        StepSeconds(0.6f);
        popup = world().FindFirst<GameSeletRowPopup>();
        ASSERT_NE(popup, nullptr);
    }
    // Set again by each RestartToSizePopup; a value from before a restart belongs to the old
    // world.
    GameSeletRowPopup* popup = nullptr;
};

TEST_F(PlayKeepContinue, TheNextStartGoesOnExactlyWhereThePlayerLeftOff) {
    gm->ChangeRow(4);
    Step();
    Scramble();
    // Four moves but five quarter turns: R, U, U, 3Fw' and L. The wide move turns three layers at
    // once, so the saved history has to keep a range of layers and not just one. Undoing L takes
    // the index from 4 to 3.
    Play("R U2 3Fw' L");
    Click("PreStepBtn");  // one undone: redo must still be there
    Idle();
    Click("RecordTimeBtn");
    StepSeconds(2.5f);
    gm->SavePuzzle();  // as a pause would
    // Read with no frame stepped since the save, so these values describe the very state that was
    // stored.
    const std::string facelets = gm->FaceletText();
    const int historyCount = static_cast<int>(gm->history().count());
    const int index = gm->userOpeIndex();
    const int moves = gm->solveMoves;
    const std::string scramble = gm->lastScramble;
    const int seconds = gm->curTime();
    ASSERT_EQ(historyCount, 5);  // U2 is two quarter turns
    ASSERT_EQ(index, 3);

    RestartToSizePopup();
    EXPECT_EQ(popup->curRow, 4) << "the size last played is marked";
    ASSERT_TRUE(popup->continueBtn->activeSelf());
    EXPECT_EQ(popup->continueInfo->text,
              fmt::format("4x4 · Moves {} · {}", moves, GameSolveTimer::FormatClassic(seconds)));
    popup->ClickChildBtn("ContinueBtn");
    StepSeconds(0.8f);
    EXPECT_EQ(gm->curRow, 4);
    EXPECT_EQ(gm->FaceletText(), facelets);
    EXPECT_EQ(static_cast<int>(gm->history().count()), historyCount);
    EXPECT_EQ(gm->userOpeIndex(), index);
    EXPECT_EQ(gm->lastScramble, scramble);
    EXPECT_EQ(gm->solveMoves, moves);
    EXPECT_TRUE(gm->solveArmed);
    EXPECT_TRUE(gm->recordTime()) << "the timer runs on";
    // Not an equality, since the timer has been running since the puzzle was restored.
    EXPECT_GE(gm->curTime(), seconds);

    // Redo and undo work on the restored history: redo brings back the undone L, and undoing
    // everything gives the scrambled cube back.
    Click("NextStepBtn");
    Idle();
    EXPECT_EQ(gm->userOpeIndex(), 4);
    // Five undos take the index from 4 to -1, which leaves the scramble alone on the cube: its
    // turns are not part of the history.
    for (int i = 0; i < 5; ++i) {
        Click("PreStepBtn");
        Idle();
    }
    const auto scrambled = cubegeo::ParseNotation(scramble, 4);
    // The expected cube is worked out apart from the game, by applying the scramble's layer turns
    // to a solved state. It would not share a mistake made in saving or restoring.
    cubegeo::CubeState expect = cubegeo::CubeState::Solved(4);
    for (const auto& m : scrambled.moves)
        for (const auto& t : cubegeo::ToLayerTurns(m, 4)) expect.Apply(t);
    EXPECT_EQ(gm->FaceletText(), expect.Facelets());

    // Solved from here, the solve counts; then nothing is left to continue.
    Play(cubegeo::ToString(cubegeo::Inverse(scrambled.moves), 4));
    for (int n = 0; n < 600 && !gm->celebrating(); ++n) Step();
    EXPECT_TRUE(gm->celebrating());
    // The solve counts although it was begun before the restart, as solveArmed came back with the
    // puzzle.
    EXPECT_EQ(GameSolveRecords::Load("4").count, 1);
    EXPECT_FALSE(gm->LoadSavedPuzzle());
    RestartToSizePopup();
    EXPECT_FALSE(popup->continueBtn->activeSelf());
}

TEST_F(PlayKeepContinue, ASavedPuzzleThatDoesNotReadIsNotOffered) {
    Scramble();
    Play("R");
    gm->SavePuzzle();
    const std::string good = KivPlayerPrefs::GetString(GameSavedPuzzle::kKey, "");
    // The untouched text must read first; otherwise the refusals below would prove nothing about
    // the damage.
    ASSERT_TRUE(GameSavedPuzzle::FromJson(good));
    // Only one R was played, so index 7 lies past the end, and layer 5 does not exist on a cube
    // with layers 0 to 2. With the size changed to 4 the stored state no longer fits. A pattern
    // that matched nothing would leave the good text in place and so fail the test, not pass it
    // unnoticed.
    for (const std::string& bad :
         {std::string("{oops"), std::string("{}"), good.substr(0, good.size() / 2),
          // a history position past its end, a turn outside the cube, a state of another size
          std::regex_replace(good, std::regex(R"("index":\d+)"), R"("index":7)"),
          std::regex_replace(good, std::regex(R"("turns":\[\[(\d),\d,\d)"), R"("turns":[[$1,0,5)"),
          std::regex_replace(good, std::regex(R"("size":3)"), R"("size":4)")}) {
        KivPlayerPrefs::SetString(GameSavedPuzzle::kKey, bad);
        EXPECT_FALSE(gm->LoadSavedPuzzle()) << bad;
    }
}

}  // namespace

namespace {

// Fills the stored solves directly, so the popups can be tested without playing.
class PlayKeepHistory : public PlayKeep {
protected:
    // Writes each solve to both the history and the record, because the popup shows the one and a
    // deletion has to correct the other. Existing records are loaded first and added to.
    void AddSolves(const std::string& key, const std::vector<int>& times) {
        GameSolveRecord r = GameSolveRecords::Load(key);
        for (size_t i = 0; i < times.size(); ++i) {
            // The index becomes the minute, so later entries have later dates; this holds for up
            // to 60 solves in one call.
            GameSolveEntry e{fmt::format("2026-01-05 10:{:02}:00", i), times[i], 40 + static_cast<int>(i),
                             "R U R' U'", false};
            GameSolveHistory::Append(key, e);
            r.Add(e.centiseconds, e.moves);
        }
        GameSolveRecords::Store(key, r);
    }
};

TEST_F(PlayKeepHistory, ARecordsRowOpensItsHistoryWhereASolveIsDeletedAndTheListExported) {
    // The best time, 2000, stands at index 2, and 2500 is the next best. Deleting entry 2 must
    // therefore move the best to 2500 and take the count from six to five, with the DNF still
    // counted.
    AddSolves("3", {3000, 2500, 2000, 2800, 2600, GameSolveRecord::kDnf});
    Click("RecordsBtn");
    StepSeconds(0.6f);
    auto* records = world().FindFirst<GameRecordsPopup>();
    ASSERT_NE(records, nullptr);
    records->ClickChildBtn("RecordsRow_3");
    StepSeconds(0.6f);
    auto* history = world().FindFirst<GameHistoryPopup>();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->sizeKey(), "3");
    EXPECT_EQ(history->titleText->text, "3x3 solves");
    ASSERT_NE(history->chartImage->texture, nullptr);
    EXPECT_EQ(history->chartImage->texture->width, GameHistoryPopup::kChartWidth);
    EXPECT_EQ(history->rowsParent->childCount(), 6);
    // Rows are named by their index in the history, not by their place in the list, so the first
    // row is Solve_5 and the delete button of the best solve ends in 2.
    EXPECT_EQ(history->rowsParent->GetChild(0)->name, "Solve_5") << "newest first";
    EXPECT_FALSE(history->chartTopText->text.empty());

    // Deleting the best solve (after a yes) takes it out of the record too.
    history->ClickChildBtn("HistoryDelete_2");
    Step();
    auto* ask = world().FindFirst<KivFramework::KivConfirmPopup>();
    ASSERT_NE(ask, nullptr);
    StepSeconds(0.3f);
    ask->ClickChildBtn("YesBtn");
    ask->ClosePopup();
    StepSeconds(0.6f);
    EXPECT_EQ(GameSolveHistory::Load("3").size(), 5u);
    EXPECT_EQ(GameSolveRecords::Load("3").bestCs, 2500);
    EXPECT_EQ(GameSolveRecords::Load("3").count, 5);
    EXPECT_EQ(history->rowsParent->childCount(), 5);

    ASSERT_TRUE(history->ExportCsv());
    const auto csv = storage().Read(GameHistoryPopup::CsvName("3"));
    ASSERT_TRUE(csv.ok());
    // Compared with a fresh load from storage, so the export must already leave out the deleted
    // solve.
    EXPECT_EQ(csv.text, GameSolveHistory::ToCsv("3", GameSolveHistory::Load("3")));
    // The browser hands it over as a download instead.
    std::string downloaded;
    // The handler holds `downloaded` by reference, so it must not be called once this test has
    // returned.
    system().downloadHandler = [&](const std::string& name, const std::string& text) {
        downloaded = name + "\n" + text;
        return true;
    };
    ASSERT_TRUE(history->ExportCsv());
    EXPECT_EQ(downloaded, GameHistoryPopup::CsvName("3") + "\n" + csv.text);
}

// Walks through the steps by doing what each one asks for. After each action one frame is stepped,
// in which the lesson notices it and moves on.
TEST_F(PlayKeep, TheLessonGoesOnAsThePlayerDoesEachStep) {
    auto* lesson = GameLesson::Start(world());
    ASSERT_NE(lesson, nullptr);
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Swipe);
    EXPECT_EQ(lesson->countText->text, "Step 1 of 5");
    Play("R");
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Orbit);
    // Moving the target angle stands in for an orbit drag; the lesson reacts to the changed view.
    gm->PitchYaw->targetYaw += 40.f;
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Pinch);
    gm->ProcessPinchEvent(3.f);
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Scramble);
    ASSERT_TRUE(gm->TryStartRandomCubes());
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Scramble) << "not before the scramble is over";
    // The scramble has only begun here, with turns still to be played; Idle below lets it finish
    // before the Timer step is expected.
    Idle();
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Timer);
    Click("RecordTimeBtn");
    Step();
    EXPECT_EQ(lesson->step(), GameLesson::Step::Done);
    EXPECT_TRUE(GameLesson::Seen());
    StepSeconds(4.5f);
    EXPECT_EQ(GameLesson::Instance, nullptr) << "the last card goes by itself";

    // Skipped at any step; "How to play" in the settings runs it again.
    Click("SettingBtn");
    StepSeconds(0.6f);
    auto* settings = world().FindFirst<GameSettingPopup>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->howToPlayBtn->activeSelf());
    settings->ClickChildBtn("HowToPlayBtn");
    StepSeconds(0.8f);
    // Instance is read anew, because `lesson` points to the run that has already ended.
    ASSERT_NE(GameLesson::Instance, nullptr);
    EXPECT_EQ(GameLesson::Instance->step(), GameLesson::Step::Swipe);
    Click("LessonSkipBtn");
    Step(2);
    EXPECT_EQ(GameLesson::Instance, nullptr);
}

}  // namespace
