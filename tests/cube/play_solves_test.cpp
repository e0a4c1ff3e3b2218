// Solves on the booted play screen: the moment of the solve (timer, celebration, popup, event),
// the records across a restart, what is no solve, the questions before a scramble or reset throws
// progress away, and the classic cube offered again after the strange one.
#include <gtest/gtest.h>

#include "cube/GameManager.h"
#include "cube/GameRecordsPopup.h"
#include "cube/GameSelectSkinPopup.h"
#include "cube/GameSeletRowPopup.h"
#include "cube/GameSolveHistory.h"
#include "cube/GameSolvedPopup.h"
#include "data/GameLocalization.h"
#include "data/KivPlayerPrefs.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "services/KivEvents.h"
#include "services/analytics/KivAnalysisManager.h"
#include "support/PlayWorld.h"
#include "support/RecordingAnalytics.h"

namespace {

using KivFramework::KivDialogManager;
using KivFramework::KivEvents;

class PlaySolves : public testsupport::PlayWorld {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        SkipDailyReward();
        BootStart();
        analytics = testsupport::RecordAnalytics();
        ASSERT_NE(analytics, nullptr);
        CloseStartPopups();
        ASSERT_TRUE(gm->Inited);
    }
    void Idle() { WaitTurnsDone(); }
    // Scrambles with the button (saying yes when it asks) and returns the sequence that undoes it.
    std::string Scramble() {
        Click("RandomCubesBtn");
        Step();
        if (!Popups().empty()) Answer(true);
        EXPECT_TRUE(gm->isScrambling());
        Idle();
        return cubegeo::ToString(cubegeo::Inverse(cubegeo::ParseNotation(gm->lastScramble, gm->curRow).moves),
                                 gm->curRow);
    }
    // Answers the open confirm popup and waits for it to go.
    void Answer(bool yes) {
        auto* pop = world().FindFirst<KivFramework::KivConfirmPopup>();
        ASSERT_NE(pop, nullptr);
        WaitPopupOpen(pop->popupKey);
        pop->ClickChildBtn(yes ? "YesBtn" : "NoBtn");
        pop->ClosePopup();
        WaitPopupsClosed();
    }

    testsupport::RecordingAnalytics* analytics = nullptr;
};

TEST_F(PlaySolves, ASolveStopsTheTimerCelebratesRecordsAndShowsThePopup) {
    const std::string undo = Scramble();
    const std::string undoScramble = gm->lastScramble;
    Click("RecordTimeBtn");
    StepSeconds(3.2f);
    ASSERT_EQ(gm->curTime(), 3);
    std::string why;
    ASSERT_TRUE(gm->PlayNotation(undo, &why)) << why;
    for (int n = 0; n < 3000 && !gm->celebrating(); ++n) Step();
    ASSERT_TRUE(gm->celebrating());
    EXPECT_FALSE(gm->recordTime());
    EXPECT_FALSE(gm->canRotateCubes());
    const int seconds = gm->curTime();
    EXPECT_EQ(gm->timeText->text, GameManager::FormatTime(seconds));
    // Timed to the hundredth: 3.2 s of frames and the turns of the solve.
    const int cs = gm->lastSolve.centiseconds;
    EXPECT_GE(cs, 320);
    EXPECT_EQ(cs / 100, seconds);
    // Turns are refused while it plays.
    EXPECT_FALSE(gm->PlayNotation("R", &why));
    StepSeconds(2.f);
    EXPECT_EQ(gm->curTime(), seconds) << "the timer ran on after the solve";
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameSolvedPopup"});
    EXPECT_TRUE(gm->canRotateCubes());
    auto* popup = world().FindFirst<GameSolvedPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->movesText->text, "15");
    EXPECT_EQ(popup->timeText->text, GameSolveRecords::FormatCs(cs));
    EXPECT_EQ(popup->scrambleText->text, gm->lastSolve.scramble);
    EXPECT_FALSE(gm->lastSolve.scramble.empty());
    EXPECT_TRUE(popup->newBestUi->activeSelf());
    EXPECT_EQ(popup->avg5Text->text, "-");
    EXPECT_EQ(analytics->Count(fmt::format("CubeSolved Size=3 Seconds={} Moves=15", seconds)), 1);

    // "Scramble again" closes the popup and starts the next attempt.
    popup->ClickChildBtn("SolvedScrambleBtn");
    popup->ClosePopup();
    WaitPopupsClosed();
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(gm->isScrambling());
    Idle();

    // The records survive a restart; a corrupt entry reads as none.
    KivPlayerPrefs::SetString(GameSolveRecords::StoreKey("4"), "{not json");
    Restart();
    Boot();
    const GameSolveRecord r = GameSolveRecords::Load("3");
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.bestCs, cs);
    const auto history = GameSolveHistory::Load("3");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].centiseconds, cs);
    EXPECT_EQ(history[0].moves, 15);
    EXPECT_EQ(history[0].scramble, undoScramble);
    EXPECT_FALSE(history[0].assisted);
    EXPECT_EQ(r.bestMoves, 15);
    EXPECT_EQ(GameSolveRecords::Load("4").count, 0);
    ClickAndSettle("RecordsBtn");
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameRecordsPopup"});
    auto* records = world().FindFirst<GameRecordsPopup>();
    ASSERT_NE(records, nullptr);
    ASSERT_NE(records->rowsParent->Find("Row_3"), nullptr);
    EXPECT_EQ(records->rowsParent->Find("Row_4"), nullptr);
}

TEST_F(PlaySolves, NoSolveWithoutAScrambleAndNoneAfterAResetOrRebuild) {
    // Turned and turned back without a scramble.
    Play("R U U' R'");
    ASSERT_TRUE(gm->IsSolved());
    StepSeconds(2.f);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GameSolveRecords::Load("3").count, 0);
    // A scramble and then the reset button: the cube is solved, but by no solve.
    Scramble();
    Play("R");
    Click("ResetCubesBtn");  // progress: it asks
    Step();
    Answer(true);
    EXPECT_TRUE(gm->IsSolved());
    EXPECT_FALSE(gm->solveArmed);
    Play("R R'");
    StepSeconds(2.f);
    EXPECT_TRUE(Popups().empty());
    // A scramble with no turn of the player in between is no solve either; a rebuild ends it.
    Scramble();
    gm->ChangeRow(4);
    Step();
    EXPECT_FALSE(gm->solveArmed);
    EXPECT_EQ(GameSolveRecords::Load("3").count + GameSolveRecords::Load("4").count, 0);
}

TEST_F(PlaySolves, ALineSolvedPartWayPlaysToItsEndAndOnlyItsEndCounts) {
    // The scramble undone and one turn more, in one line: the whole line plays, and the cube it
    // passed through on the way is no solve.
    const std::string undo = Scramble();
    Play(undo + " U");
    cubegeo::CubeState expected = cubegeo::CubeState::Solved(3);
    expected.Apply(cubegeo::ToLayerTurns(cubegeo::ParseNotation("U", 3).moves, 3));
    EXPECT_EQ(gm->FaceletText(), expected.Facelets());
    EXPECT_EQ(gm->model(), expected);
    EXPECT_FALSE(gm->celebrating());
    EXPECT_EQ(gm->history().count(), 16);
    StepSeconds(2.f);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(GameSolveRecords::Load("3").count, 0);
    // The next line ends solved: that is the solve, with every quarter turn counted.
    Play("U'");
    for (int n = 0; n < 300 && !gm->celebrating(); ++n) Step();
    EXPECT_TRUE(gm->celebrating());
    EXPECT_EQ(analytics->Count("CubeSolved Size=3 Seconds= Moves=17"), 1);
}

TEST_F(PlaySolves, ScrambleAndResetAskOnlyWhenThereIsProgress) {
    struct Case {
        const char* button;
        bool turned;  // a turn since the last scramble
        bool timer;   // the timer running
        bool yes;     // the answer, when asked
        bool asks;
        bool acts;  // scrambled (or reset) in the end
    };
    const Case cases[] = {
        {"RandomCubesBtn", false, false, false, false, true},
        {"RandomCubesBtn", true, false, false, true, false},
        {"RandomCubesBtn", true, false, true, true, true},
        {"RandomCubesBtn", false, true, true, true, true},
        {"ResetCubesBtn", false, false, false, false, true},
        {"ResetCubesBtn", true, false, false, true, false},
        {"ResetCubesBtn", false, true, true, true, true},
    };
    for (const auto& c : cases) {
        const std::string label =
            fmt::format("{} turned={} timer={} yes={}", c.button, c.turned, c.timer, c.yes);
        gm->ChangeRow(gm->curRow == 3 ? 4 : 3);  // a fresh solved cube, no progress
        Step();
        if (gm->recordTime()) Click("RecordTimeBtn");
        if (c.turned) Play("R");
        if (c.timer) Click("RecordTimeBtn");
        const bool reset = std::string(c.button) == "ResetCubesBtn";
        Click(c.button);
        Step();
        EXPECT_EQ(!Popups().empty(), c.asks) << label;
        if (c.asks) {
            auto* pop = world().FindFirst<KivFramework::KivConfirmPopup>();
            ASSERT_NE(pop, nullptr) << label;
            EXPECT_EQ(pop->TipsTxt->text,
                      GameLocalization::Get(reset ? "txt_confirm_reset" : "txt_confirm_scramble"))
                << label;
            Answer(c.yes);
        }
        if (reset)
            EXPECT_EQ(gm->IsSolved() && !gm->recordTime(), c.acts) << label;
        else
            EXPECT_EQ(gm->isScrambling(), c.acts) << label;
        Idle();
    }
}

// After a solve nothing is in progress: a new scramble or a reset asks nothing; one turn after it is
// progress again, and turning it back to solved is none.
TEST_F(PlaySolves, NoQuestionAfterASolveOrOnASolvedCube) {
    const std::string undo = Scramble();
    Play(undo);
    for (int n = 0; n < 3000 && !gm->celebrating(); ++n) Step();
    ASSERT_TRUE(gm->celebrating());
    StepSeconds(2.f);
    ASSERT_EQ(Popups(), std::vector<std::string>{"GameSolvedPopup"});
    world().FindFirst<GameSolvedPopup>()->ClosePopup();
    StepSeconds(0.5f);
    ASSERT_TRUE(Popups().empty());
    for (const char* button : {"RandomCubesBtn", "ResetCubesBtn"}) {
        Click(button);
        Step();
        EXPECT_TRUE(Popups().empty()) << button << " asked after the solve";
        Idle();
        if (std::string(button) == "RandomCubesBtn") {
            Play(cubegeo::ToString(
                cubegeo::Inverse(cubegeo::ParseNotation(gm->lastScramble, gm->curRow).moves), gm->curRow));
            StepSeconds(3.f);
            if (auto* solved = world().FindFirst<GameSolvedPopup>()) solved->ClosePopup();
            StepSeconds(0.5f);
        }
    }
    Play("R");
    Click("RandomCubesBtn");
    Step();
    EXPECT_FALSE(Popups().empty()) << "a turn since: it asks";
    Answer(false);
    Play("R'");
    Click("RandomCubesBtn");
    Step();
    EXPECT_TRUE(Popups().empty()) << "turned back to solved: nothing to lose";
    Idle();
}

// Undo and Redo look disabled while there is nothing to undo or redo.
TEST_F(PlaySolves, UndoAndRedoLookDisabledWithNothingToStep) {
    auto look = [this](const char* name) {
        auto* g = gm->node()->parent()->FindDeep(name)->GetComponent<eng::CanvasGroup>();
        return g ? g->alpha : 1.f;
    };
    Step();
    EXPECT_LT(look("UndoBtn"), 0.6f);
    EXPECT_LT(look("RedoBtn"), 0.6f);
    Play("R U");
    Step();
    EXPECT_EQ(look("UndoBtn"), 1.f);
    EXPECT_LT(look("RedoBtn"), 0.6f);
    Click("PreStepBtn");
    Idle();
    Step();
    EXPECT_EQ(look("UndoBtn"), 1.f);
    EXPECT_EQ(look("RedoBtn"), 1.f);
    Click("PreStepBtn");
    Idle();
    Step();
    EXPECT_LT(look("UndoBtn"), 0.6f) << "all undone";
    EXPECT_EQ(look("RedoBtn"), 1.f);
}

// In the skins popup the skin in use says so; the others offer "Use".
TEST_F(PlaySolves, TheSkinInUseSaysSo) {
    Click("MapSkinBtn");
    StepSeconds(1.f);
    ASSERT_EQ(Popups(), std::vector<std::string>{"GameSelectSkinPopup"});
    auto label = [this](int skin) {
        eng::Node* tile =
            world().FindFirst<GameSelectSkinPopup>()->node()->FindDeep("SkinItem_" + std::to_string(skin));
        auto* item = tile ? tile->GetComponent<GameSelectSkinItem>() : nullptr;
        if (!item || !item->SelectBtn) return std::string("?");
        auto texts = item->SelectBtn->GetComponentsInChildren<eng::Text>(true);
        return texts.empty() ? std::string("?") : texts.front()->text;
    };
    EXPECT_EQ(label(gm->curSkinIndex()), "In Use");
    EXPECT_EQ(label(gm->curSkinIndex() == 1 ? 2 : 1), "Use");
}

TEST_F(PlaySolves, TheSizePopupOffersTheClassicCubeAfterTheStrangeOne) {
    gm->ApplyStrangeCube();
    Step();
    ASSERT_TRUE(gm->isStrangeCube());
    ClickAndSettle("MapSelectRowPopupBtn");
    auto* popup = world().FindFirst<GameSeletRowPopup>();
    ASSERT_NE(popup, nullptr);
    for (auto* item : popup->rowItemsList) EXPECT_FALSE(item->selectUi->activeSelf()) << item->selfRow;
    // Start with nothing picked keeps the strange cube.
    popup->ClickChildBtn("SelectRowStartBtn");
    WaitPopupsClosed();
    EXPECT_TRUE(gm->isStrangeCube());
    ClickAndSettle("MapSelectRowPopupBtn");
    popup = world().FindFirst<GameSeletRowPopup>();
    ASSERT_NE(popup, nullptr);
    popup->OnItemClickEvent(3);
    popup->ClickChildBtn("SelectRowStartBtn");
    WaitPopupsClosed();
    EXPECT_FALSE(gm->isStrangeCube());
    EXPECT_EQ(gm->curRow, 3);
    EXPECT_EQ(analytics->Count("SelectRowBtn Position=3"), 1);
}

}  // namespace
