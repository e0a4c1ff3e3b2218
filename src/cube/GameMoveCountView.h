#pragma once
// The play screen's live move count beside the timer: the player's turns since the last scramble
// (undo and redo included), as "Moves 12" in the game's language.
#include "platform/Engine.h"

class GameMoveCountView : public eng::Component {
public:
    eng::Text* countText = nullptr;
    ENG_COMPONENT(GameMoveCountView, countText)

protected:
    void Update() override;

private:
    int m_Shown = -1;
};
