#pragma once
// Every turn of the cube goes through here: swipes, keys, the script's `moves`, the scramble, undo
// and redo. It keeps the puzzle (CubeState), the player's history, the queue of turns waiting to be
// played and the one play state, and answers the one question "may I turn?". It draws nothing and
// knows no scene: the play screen is told when a turn starts (to animate it) and calls back when
// the animation is over.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "cube/CubeState.h"
#include "cube/TurnHistory.h"

namespace cubegeo {

enum class PlayState {
    Idle,        // waiting for the player
    Turning,     // a turn of the player (swipe, key, undo, redo, a queued move) is animating
    Scrambling,  // the scramble runs (its turns animate one after another)
    Celebrating  // a solve is being celebrated
};
const char* ToString(PlayState s);

class TurnController {
public:
    static constexpr float kTurnSeconds = 0.2f;
    float turnSeconds = kTurnSeconds;  // how long every turn animates (benchmarks hold one for long)

    // What the play screen provides: the animation of a turn (it calls Complete when it ends), what
    // a new turn of the player starts (the turn sound, the speed timer), whether input is blocked
    // now (a popup open), and what follows a player's turn.
    std::function<void(const LayerTurn& turn, float seconds)> animate;
    std::function<void()> newTurn;
    std::function<bool()> blocked;
    std::function<void()> playerTurnDone;

    // A new cube: this state, an empty history, nothing queued, idle.
    void NewCube(const CubeState& s);
    // The same cube back to solved (the reset button): empty history, nothing queued.
    void ResetToSolved() { NewCube(CubeState::Solved(m_State.size(), m_State.strange())); }

    // A puzzle as it was saved: its state and its history, nothing queued, idle.
    void Restore(const CubeState& s, std::vector<LayerTurn> turns, int index) {
        NewCube(s);
        m_History.Restore(std::move(turns), index);
    }

    const CubeState& state() const { return m_State; }
    const TurnHistory& history() const { return m_History; }
    PlayState playState() const { return m_Play; }
    // No turn, scramble or celebration running: what the play screen's guarded buttons ask.
    bool idle() const { return m_Play == PlayState::Idle; }
    // The one gate for a new turn of the player: idle, input not blocked, no sequence playing.
    bool MayTurn() const { return idle() && !(blocked && blocked()) && m_Queue.empty(); }

    // A new turn of the player: into the history (dropping what was undone), with the turn sound.
    bool Turn(const LayerTurn& t);
    bool Undo();
    bool Redo();
    // Turns played one after another, as soon as the cube is idle and input not blocked (a sequence
    // in notation waits out popups). Each goes into the history like a new turn.
    void Queue(const std::vector<LayerTurn>& turns);
    // Starts the next queued turn when it may; called every frame.
    void PlayQueued();
    size_t queued() const { return m_Queue.size(); }
    void ClearQueue() { m_Queue.clear(); }

    // The scramble: unrecorded, silent turns; the history starts afresh. ScrambleTurn ends a turn
    // still running first and plays whatever the state (soak tests and benchmarks use it alone).
    void BeginScramble();
    void ScrambleTurn(const LayerTurn& t);
    void EndScramble();
    bool scrambling() const { return m_Play == PlayState::Scrambling; }

    void BeginCelebration() { m_Play = PlayState::Celebrating; }
    void EndCelebration() {
        if (m_Play == PlayState::Celebrating) m_Play = PlayState::Idle;
    }
    bool celebrating() const { return m_Play == PlayState::Celebrating; }

    // The turn animating now, if any (the state does not hold it yet).
    const std::optional<LayerTurn>& running() const { return m_Running; }
    // The animation is over: the state takes the turn; a player's turn makes the cube idle again.
    void Complete();

    // Layer turns started since the controller was made (swipes, undo, redo, queued and scramble).
    int turnCount = 0;

private:
    void Start(const LayerTurn& t, bool byPlayer);

    CubeState m_State;
    TurnHistory m_History;
    std::deque<LayerTurn> m_Queue;
    PlayState m_Play = PlayState::Idle;
    std::optional<LayerTurn> m_Running;
    bool m_RunningByPlayer = false;
};

}  // namespace cubegeo
