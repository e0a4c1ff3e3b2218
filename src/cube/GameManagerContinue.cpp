// The continue half of GameManager: the puzzle in progress written to the save store after every
// completed turn, the scramble and at pause, and built again exactly as it was.
#include <algorithm>
#include <unordered_map>

#include "cube/CubeGeometry.h"
#include "cube/GameManager.h"
#include "cube/GameSavedPuzzle.h"
#include "data/ComDateTime.h"
#include "data/KivPlayerPrefs.h"

using cubegeo::CubeState;
using cubegeo::LayerTurn;

std::vector<LayerTurn> GameManager::HistoryTurns() const {
    return m_Turns.history().turns();
}

void GameManager::SavePuzzle() {
    // Only a state the player sees at rest: never in the middle of a turn or a scramble.
    if (allCubes.empty() || !canRotateCubes()) return;
    // A cube with nothing done on it keeps the puzzle saved before (a start, a new size).
    if (history().count() == 0 && !solveArmed && solveMoves == 0 && !recordTime()) return;
    const double now = world().time().time;
    GameSavedPuzzle p;
    p.size = curRow;
    p.strange = m_Strange;
    p.skin = curSkinIndex();
    p.state = m_Turns.state();
    p.turns = HistoryTurns();
    p.index = p.turns.empty() ? 0 : std::clamp(userOpeIndex(), -1, static_cast<int>(p.turns.size()) - 1);
    p.timer = solveTimer.ToJson(now);
    p.scramble = lastScramble;
    p.armed = solveArmed;
    p.moves = solveMoves;
    p.assisted = solveAssisted;
    p.centiseconds = solveTimer.speed() ? solveTimer.centiseconds() : solveTimer.wholeSeconds() * 100;
    p.date = ComDateTime::ToText(ComDateTime::LocalNow());
    KivPlayerPrefs::SetString(GameSavedPuzzle::kKey, p.ToJson());
    if (!m_Strange && KivPlayerPrefs::GetInt(kLastRowKey, 3) != curRow)
        KivPlayerPrefs::SetInt(kLastRowKey, curRow);
}

void GameManager::ClearSavedPuzzle() {
    if (KivPlayerPrefs::HasKey(GameSavedPuzzle::kKey)) KivPlayerPrefs::DeleteKey(GameSavedPuzzle::kKey);
}

std::optional<GameSavedPuzzle> GameManager::LoadSavedPuzzle() const {
    const std::string text = KivPlayerPrefs::GetString(GameSavedPuzzle::kKey, "");
    if (text.empty()) return std::nullopt;
    auto p = GameSavedPuzzle::FromJson(text);
    if (!p) eng::log::Warning("GameManager -> LoadSavedPuzzle : the saved puzzle does not read; not offered");
    return p;
}

int GameManager::LastRow() const {
    return std::clamp(KivPlayerPrefs::GetInt(kLastRowKey, 3), minRow, maxRow);
}

bool GameManager::ContinueSavedPuzzle() {
    auto p = LoadSavedPuzzle();
    if (!p) return false;
    if (!ShowState(p->state)) return false;
    m_Turns.Restore(p->state, p->turns, p->index);
    lastScramble = p->scramble;
    solveArmed = p->armed;
    solveMoves = p->moves;
    solveAssisted = p->assisted;
    const double now = world().time().time;
    // The timer as it was; a timer setting changed since starts the next attempt afresh.
    if (!solveTimer.FromJson(p->timer, now) || solveTimer.mode() != SavedTimerMode())
        solveTimer.SetMode(SavedTimerMode(), now);
    SetRecordTimeStatus(solveTimer.running());
    return true;
}

void GameManager::RegisterContinueDump() {
    using eng::Json;
    m_DumpIds.push_back(eng::DumpRegistry::Add("savedPuzzle", [this](Json& j) {
        const auto p = LoadSavedPuzzle();
        if (!p) {
            j = nullptr;
            return;
        }
        GameSolveTimer t;
        t.FromJson(p->timer, 0);
        static constexpr const char* kModes[] = {"classic", "speed", "inspection"};
        j = {{"size", p->size},
             {"strange", p->strange},
             {"skin", p->skin},
             {"facelets", p->state.Facelets()},
             {"historyLength", static_cast<int>(p->turns.size())},
             {"historyPosition", p->index},
             {"moves", p->moves},
             {"scramble", p->scramble},
             {"armed", p->armed},
             {"timer",
              {{"mode", kModes[static_cast<int>(t.mode())]},
               {"running", t.running()},
               {"centiseconds", t.centiseconds()},
               {"text", t.Text()}}}};
    }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("lastRow", [this](Json& j) { j = LastRow(); }));
}
