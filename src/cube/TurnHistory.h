#pragma once
// The player's turns since the cube was built, scrambled or reset, and where in them the cube is:
// undo steps back over the last applied turn, redo forward again, a new turn drops what was undone.
// Only layer turns are kept (no scene nodes), so a rebuilt scene cannot leave it dangling.
//
// `index` is the last applied entry, −1 when every entry is undone; a fresh history is empty with
// index 0 (as the play screen has always counted it).
#include <algorithm>
#include <optional>
#include <vector>

#include "cube/CubeState.h"

namespace cubegeo {

class TurnHistory {
public:
    void Clear() {
        m_Turns.clear();
        m_Index = 0;
    }
    // A new turn: redo entries go, the turn becomes the last entry.
    void Push(const LayerTurn& t) {
        while (static_cast<int>(m_Turns.size()) > m_Index + 1) m_Turns.pop_back();
        m_Turns.push_back(t);
        m_Index = count() - 1;
    }
    // The turn that undoes the last applied entry (the index moves back), or nothing.
    std::optional<LayerTurn> Undo() {
        if (m_Index >= count()) m_Index = count() - 1;
        if (m_Index < 0) return std::nullopt;
        return m_Turns[static_cast<size_t>(m_Index--)].Inverse();
    }
    // The next undone entry, applied again (the index moves on), or nothing.
    std::optional<LayerTurn> Redo() {
        if (m_Index >= count() - 1) return std::nullopt;
        return m_Turns[static_cast<size_t>(++m_Index)];
    }

    // A history as it was stored: its turns and the index (clamped to them; 0 when empty).
    void Restore(std::vector<LayerTurn> turns, int index) {
        m_Turns = std::move(turns);
        m_Index = m_Turns.empty() ? 0 : std::clamp(index, -1, count() - 1);
    }

    int count() const { return static_cast<int>(m_Turns.size()); }
    int index() const { return m_Index; }
    const std::vector<LayerTurn>& turns() const { return m_Turns; }

private:
    std::vector<LayerTurn> m_Turns;
    int m_Index = 0;
};

}  // namespace cubegeo
