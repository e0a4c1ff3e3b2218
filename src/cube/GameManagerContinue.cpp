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

namespace {

// The layers a history entry's cubies span in `state`, as the turn they made.
LayerTurn TurnOf(const CubeState& state, const RotateOperation& op,
                 const std::unordered_map<const eng::Node*, size_t>& index) {
    const int axis = std::max(cubegeo::AxisOf(op.rotateAxis), 0);
    int lo = state.size(), hi = -1;
    for (const eng::Node* n : op.cubeGroup) {
        auto it = index.find(n);
        if (it == index.end()) continue;
        const int l = state.LayerOf(it->second, axis);
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    if (hi < 0) lo = hi = 0;
    return LayerTurn::About(op.rotateAxis, lo, hi, +1);
}

}  // namespace

std::vector<LayerTurn> GameManager::HistoryTurns() const {
    const int count = static_cast<int>(userRotateOperation.size());
    std::vector<LayerTurn> out(static_cast<size_t>(count));
    if (count == 0) return out;
    std::unordered_map<const eng::Node*, size_t> index;
    for (size_t i = 0; i < allCubes.size(); ++i) index[allCubes[i]] = i;
    // Each entry's layer in the state it was made in: back from the cube as it is over the applied
    // entries, forward over the undone ones.
    const int at = std::clamp(userOpeIndex, -1, count - 1);
    CubeState s = m_Model;
    for (int j = at; j >= 0; --j) {
        out[static_cast<size_t>(j)] = TurnOf(s, userRotateOperation[static_cast<size_t>(j)], index);
        s.Apply(out[static_cast<size_t>(j)].Inverse());
    }
    s = m_Model;
    for (int j = at + 1; j < count; ++j) {
        out[static_cast<size_t>(j)] = TurnOf(s, userRotateOperation[static_cast<size_t>(j)], index);
        s.Apply(out[static_cast<size_t>(j)]);
    }
    return out;
}

void GameManager::RestoreHistory(const std::vector<LayerTurn>& turns, int index) {
    const int count = static_cast<int>(turns.size());
    const int at = std::clamp(index, -1, count - 1);  // an empty history counts its position as 0
    std::vector<RotateOperation> ops(static_cast<size_t>(count));
    auto opOf = [this](const CubeState& s, const LayerTurn& t) {
        RotateOperation op;
        op.rotateAxis = t.quarters == 3 ? -t.AxisVector() : t.AxisVector();
        for (size_t i = 0; i < allCubes.size() && i < s.cubies().size(); ++i) {
            const int l = s.LayerOf(i, t.axis);
            if (l >= t.first && l <= t.last) op.cubeGroup.push_back(allCubes[i]);
        }
        return op;
    };
    CubeState s = m_Model;
    for (int j = at; j >= 0; --j) {
        ops[static_cast<size_t>(j)] = opOf(s, turns[static_cast<size_t>(j)]);
        s.Apply(turns[static_cast<size_t>(j)].Inverse());
    }
    s = m_Model;
    for (int j = at + 1; j < count; ++j) {
        ops[static_cast<size_t>(j)] = opOf(s, turns[static_cast<size_t>(j)]);
        s.Apply(turns[static_cast<size_t>(j)]);
    }
    userRotateOperation = std::move(ops);
    userOpeIndex = count == 0 ? 0 : at;
}

void GameManager::SavePuzzle() {
    // Only a state the player sees at rest: never in the middle of a turn or a scramble.
    if (allCubes.empty() || m_TurnRunning || m_Scrambling || celebrating) return;
    // A cube with nothing done on it keeps the puzzle saved before (a start, a new size).
    if (userRotateOperation.empty() && !solveArmed && solveMoves == 0 && !recordTime()) return;
    const double now = world().time().time;
    GameSavedPuzzle p;
    p.size = curRow;
    p.strange = m_Strange;
    p.skin = curSkinIndex();
    p.state = m_Model;
    p.turns = HistoryTurns();
    p.index = p.turns.empty() ? 0 : std::clamp(userOpeIndex, -1, static_cast<int>(p.turns.size()) - 1);
    p.timer = solveTimer.ToJson(now);
    p.scramble = lastScramble;
    p.armed = solveArmed;
    p.moves = solveMoves;
    p.assisted = solveAssisted;
    p.centiseconds = solveTimer.speed() ? solveTimer.centiseconds() : solveTimer.wholeSeconds() * 100;
    p.date = ComDateTime::ToText(ComDateTime::LocalNow());
    KivPlayerPrefs::SetString(GameSavedPuzzle::kKey, p.ToJson());
    if (!m_Strange && KivPlayerPrefs::GetInt(kLastRowKey, 3) != curRow) KivPlayerPrefs::SetInt(kLastRowKey, curRow);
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
    curRow = p->size;
    InitCubes(p->strange);
    if (allCubes.size() != p->state.cubies().size()) return false;
    for (size_t i = 0; i < allCubes.size(); ++i) {
        allCubes[i]->localPosition = p->state.Position(i);
        allCubes[i]->localRotation = p->state.Rotation(i);
    }
    m_Model = p->state;
    RestoreHistory(p->turns, p->index);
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
