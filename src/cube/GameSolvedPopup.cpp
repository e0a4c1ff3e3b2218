#include "cube/GameSolvedPopup.h"

#include "cube/GameManager.h"
#include "cube/GameRecordsPopup.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"

std::string GameSolvedPopup::ShortScramble(const std::string& text, size_t maxChars) {
    if (text.size() <= maxChars) return text;
    // Cut between two moves; the whole scramble is in the history.
    size_t cut = text.rfind(' ', maxChars - 2);
    if (cut == std::string::npos || cut == 0) cut = maxChars - 2;
    return text.substr(0, cut) + " \u2026";
}

void GameSolvedPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    const auto* gm = GameManager::Instance;
    if (!gm) return;
    const auto& s = gm->lastSolve;
    auto set = [](eng::Text* t, const std::string& v) {
        if (t) t->text = v;
    };
    set(sizeText, GameRecordsPopup::SizeCaption(s.sizeKey));
    set(timeText, GameSolveRecords::FormatCs(s.centiseconds));
    set(movesText, std::to_string(s.moves));
    set(bestText, GameSolveRecords::FormatCs(s.record.bestCs));
    set(scrambleText, s.scramble.empty() ? "-" : ShortScramble(s.scramble, kScrambleChars));
    set(avg5Text, GameRecordsPopup::AverageText(s.record, 5));
    set(avg12Text, GameRecordsPopup::AverageText(s.record, 12));
    if (newBestUi) {
        newBestUi->SetActive(s.newBest);
        // Untimed, the news is the fewest moves, and it says so.
        if (eng::Node* label = newBestUi->Find("Label"))
            if (auto* view = label->GetComponent<GameUILocalizeView>()) {
                view->key = s.centiseconds >= 0 ? "txt_solved_new_best" : "txt_solved_fewest_moves";
                view->Localize();
            }
    }
    // Helped by a hint or the solver: said so, in the place a new best would be.
    if (eng::Node* n = node()->Find("Panel/Assisted")) n->SetActive(s.assisted);
}

void GameSolvedPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "SolvedScrambleBtn") m_ScrambleAgain = true;  // once the popup has gone
    KivPopupBase::ClickChildBtn(pName);
}

void GameSolvedPopup::DestroyPopup() {
    const bool again = m_ScrambleAgain;
    KivPopupBase::DestroyPopup();
    // The next attempt starts afresh: the solved cube holds no progress to ask about.
    if (again && GameManager::Instance) GameManager::Instance->TryStartRandomCubes();
}
