/*
 * Rewrites the move text only when the manager's count differs from the one shown, which starts at
 * -1 so that a count of 0 is written too.
 */
#include "cube/GameMoveCountView.h"

#include "cube/GameManager.h"
#include "data/GameLocalization.h"

void GameMoveCountView::Update() {
    const auto* gm = GameManager::Instance;
    if (!gm || !countText) return;
    if (gm->solveMoves == m_Shown) return;
    m_Shown = gm->solveMoves;
    countText->text = GameLocalization::GetFormat("txt_play_moves", {std::to_string(m_Shown)});
}
