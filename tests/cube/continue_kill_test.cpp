// The game is played by a child process (turns, undo, redo, scrambles of a solved cube, solves, the
// timer, pauses, size changes) and killed with SIGKILL at random moments, over and over on one data
// folder. After
// every kill the save file reads, the saved puzzle is one the player had (its cubes are exactly the
// scramble and the applied turns of its history), the records never went back, and from time to time
// a new run's "Continue" builds that very puzzle.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "cube/CubeNotation.h"
#include "cube/GameSavedPuzzle.h"
#include "cube/GameSeletRowPopup.h"
#include "cube/GameSolveRecords.h"
#include "data/KivPlayerPrefs.h"
#include "support/PlayWorld.h"

namespace {

class ContinueKill : public testsupport::PlayWorld {
protected:
    void Idle(int limit = 4000) {
        for (int n = 0; n < limit &&
                        (gm->isScrambling() || gm->isTurning() || gm->hasQueuedMoves() || gm->celebrating());
             ++n)
            Step();
    }
    // A new run up to the play screen, continuing the saved puzzle when the start offers it.
    void BootAndContinue() {
        Restart();
        SkipDailyReward();
        BootStart();
        StepSeconds(0.6f);
        auto* pop = world().FindFirst<GameSeletRowPopup>();
        if (pop && pop->continueBtn && pop->continueBtn->activeSelf()) pop->ClickChildBtn("ContinueBtn");
        for (int i = 0; i < 4 && KivFramework::KivDialogManager::Instance->hasPopup(); ++i) ClosePopups(0.5f);
    }
    // The moves that undo the scramble and the applied turns: a solve.
    std::string Solution() const {
        std::vector<cubegeo::LayerTurn> all =
            cubegeo::ToLayerTurns(cubegeo::ParseNotation(gm->lastScramble, gm->curRow).moves, gm->curRow);
        const auto turns = gm->HistoryTurns();
        for (int i = 0; i <= gm->userOpeIndex() && i < static_cast<int>(turns.size()); ++i)
            all.push_back(turns[i]);
        std::vector<cubegeo::LayerTurn> inverse;
        for (auto it = all.rbegin(); it != all.rend(); ++it) inverse.push_back(it->Inverse());
        return cubegeo::ToNotation(inverse, gm->curRow);
    }

    [[noreturn]] void PlayForever(unsigned seed) {
        BootAndContinue();
        std::mt19937 rng(seed);
        static const char* kMoves[] = {"R", "U'", "F", "L'", "D", "B'", "2R", "M", "x"};
        for (;;) {
            const int a = static_cast<int>(rng() % 20);
            if (a < 9) {
                gm->PlayNotation(kMoves[rng() % 9]);
            } else if (a < 11) {
                gm->SetRotateStep(false);
            } else if (a < 12) {
                gm->SetRotateStep(true);
            } else if (a < 14) {
                // From a solved cube, so that the scramble's notation alone rebuilds it (the check).
                gm->ResetCubes();
                gm->TryStartRandomCubes();
            } else if (a < 16) {
                if (gm->solveArmed) gm->PlayNotation(Solution());
            } else if (a < 17) {
                gm->OnButtonClickedEvents("RecordTimeBtn");
            } else if (a < 18) {
                world().SetApplicationPaused(true);
                Step();
                world().SetApplicationPaused(false);
            } else if (a < 19) {
                gm->ChangeRow(2 + static_cast<int>(rng() % 3));
            } else {
                ClosePopups(0.4f);
            }
            Idle();
            Step(1 + static_cast<int>(rng() % 4));
            if (KivFramework::KivDialogManager::Instance->hasPopup()) ClosePopups(0.4f);
        }
    }

    // The saved puzzle is the scramble plus the applied turns of its own history.
    static ::testing::AssertionResult OnePlayerHad(const GameSavedPuzzle& p) {
        if (p.strange) return ::testing::AssertionSuccess();
        cubegeo::CubeState s = cubegeo::CubeState::Solved(p.size);
        const auto scramble = cubegeo::ParseNotation(p.scramble, p.size);
        if (!scramble.ok()) return ::testing::AssertionFailure() << "scramble " << p.scramble;
        s.Apply(cubegeo::ToLayerTurns(scramble.moves, p.size));
        for (int i = 0; i <= p.index && i < static_cast<int>(p.turns.size()); ++i) s.Apply(p.turns[i]);
        if (s.Facelets() != p.state.Facelets())
            return ::testing::AssertionFailure()
                   << "the cube is not its scramble and history: " << p.ToJson();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ContinueKill, EveryStartAfterAKillContinuesAStateThePlayerHad) {
    End();  // no world of the parent's goes into a child
    std::mt19937 rng(20270101);
    std::uniform_int_distribution<int> delayMs(20, 140);
    const auto savePath = dataDir() / KivPlayerPrefs::_DatasSaveFile;
    std::map<std::string, int> solves;  // the most solves each record has shown
    int killed = 0, withPuzzle = 0, continued = 0;
    constexpr int kRounds = 210;
    for (int round = 0; round < kRounds; ++round) {
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) PlayForever(static_cast<unsigned>(round) * 7919u + 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        killed += WIFSIGNALED(status);

        if (!std::filesystem::exists(savePath)) continue;
        const auto data = KivPlayerPrefs::DecodeFile(testsupport::ReadFile(savePath));
        ASSERT_TRUE(data.has_value()) << "round " << round << ": the save file does not read";
        for (const std::string& key : GameSolveRecords::AllSizeKeys()) {
            const std::string* text = data->AllStringDatas.Find(GameSolveRecords::StoreKey(key));
            const int count = text ? GameSolveRecord::FromJson(*text).count : 0;
            EXPECT_GE(count, solves[key]) << "round " << round << ": solves of " << key << " were lost";
            solves[key] = std::max(solves[key], count);
        }
        const std::string* text = data->AllStringDatas.Find(GameSavedPuzzle::kKey);
        if (!text) continue;
        const auto saved = GameSavedPuzzle::FromJson(*text);
        ASSERT_TRUE(saved.has_value()) << "round " << round << ": " << *text;
        ++withPuzzle;
        ASSERT_TRUE(OnePlayerHad(*saved)) << "round " << round;
        // Now and then a new run continues it here, and it is the very same puzzle.
        if (round % 15 == 7) {
            BootAndContinue();
            ++continued;
            EXPECT_EQ(gm->FaceletText(), saved->state.Facelets()) << "round " << round;
            EXPECT_EQ(static_cast<int>(gm->history().count()), static_cast<int>(saved->turns.size()));
            EXPECT_EQ(gm->userOpeIndex(), saved->index);
            EXPECT_EQ(gm->HistoryTurns(), saved->turns) << "round " << round;
            EXPECT_EQ(gm->lastScramble, saved->scramble);
            End();
        }
    }
    std::printf("kills %d, rounds with a saved puzzle %d, continued and compared %d\n", killed, withPuzzle,
                continued);
    EXPECT_GE(killed, 200);
    EXPECT_GT(withPuzzle, kRounds / 2) << "the play saved a puzzle in most rounds";
    EXPECT_GT(continued, 5);
    int total = 0;
    for (const auto& [key, n] : solves) total += n;
    EXPECT_GT(total, 0) << "some solves were made and kept";
}

}  // namespace
