/*
 * Runs each turn through Start and Complete: Start marks it as running and hands it to the
 * animation, and Complete puts it into the state. The history is changed before the turn starts,
 * so while a player's turn animates it is ahead of the state.
 */
#include "cube/TurnController.h"

namespace cubegeo {

const char* ToString(PlayState s) {
    switch (s) {
        case PlayState::Idle:
            return "idle";
        case PlayState::Turning:
            return "turning";
        case PlayState::Scrambling:
            return "scrambling";
        case PlayState::Celebrating:
            return "celebrating";
    }
    return "idle";
}

void TurnController::NewCube(const CubeState& s) {
    m_State = s;
    m_History.Clear();
    m_Queue.clear();
    m_Running.reset();
    m_Play = PlayState::Idle;
}

void TurnController::Start(const LayerTurn& t, bool byPlayer) {
    m_Running = t;
    m_RunningByPlayer = byPlayer;
    if (byPlayer) m_Play = PlayState::Turning;
    ++turnCount;
    // With no animation set the turn completes inside this call, so the state already holds it on
    // return.
    if (animate)
        animate(t, turnSeconds);
    else
        Complete();
}

bool TurnController::Turn(const LayerTurn& t) {
    if (!MayTurn()) return false;
    m_History.Push(t);
    if (newTurn) newTurn();
    Start(t, true);
    return true;
}

bool TurnController::Undo() {
    if (!MayTurn()) return false;
    const auto t = m_History.Undo();
    if (t) Start(*t, true);
    return t.has_value();
}

bool TurnController::Redo() {
    if (!MayTurn()) return false;
    const auto t = m_History.Redo();
    if (t) Start(*t, true);
    return t.has_value();
}

void TurnController::Queue(const std::vector<LayerTurn>& turns) {
    m_Queue.insert(m_Queue.end(), turns.begin(), turns.end());
    PlayQueued();
}

void TurnController::PlayQueued() {
    // Asks for idle and blocked itself, since MayTurn refuses while anything is queued.
    if (m_Queue.empty() || !idle() || (blocked && blocked())) return;
    const LayerTurn t = m_Queue.front();
    m_Queue.pop_front();
    m_History.Push(t);
    if (newTurn) newTurn();
    Start(t, true);
}

void TurnController::BeginScramble() {
    m_History.Clear();
    m_Queue.clear();
    m_Play = PlayState::Scrambling;
}

void TurnController::ScrambleTurn(const LayerTurn& t) {
    // Applies the running turn first; Start would overwrite it and the state would lose it.
    if (m_Running) Complete();  // never two turns at once
    Start(t, false);
}

void TurnController::EndScramble() {
    if (m_Play == PlayState::Scrambling) m_Play = PlayState::Idle;
}

void TurnController::Complete() {
    // A late call after NewCube finds nothing running and changes nothing.
    if (!m_Running) return;
    m_State.Apply(*m_Running);
    m_Running.reset();
    if (!m_RunningByPlayer) return;
    // A scramble begun during the player's turn keeps its own play state here.
    if (m_Play == PlayState::Turning) m_Play = PlayState::Idle;
    // Called last, so the callback sees the new state and may start another turn if the cube is
    // idle.
    if (playerTurnDone) playerTurnDone();
}

}  // namespace cubegeo
