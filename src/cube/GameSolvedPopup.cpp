#include "cube/GameSolvedPopup.h"

#include "cube/GameManager.h"
#include "cube/GameRecordsPopup.h"
#include "data/GameLocalization.h"

void GameSolvedPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    const auto* gm = GameManager::Instance;
    if (!gm) return;
    const auto& s = gm->lastSolve;
    auto set = [](eng::Text* t, const std::string& v) {
        if (t) t->text = v;
    };
    set(sizeText, GameRecordsPopup::SizeCaption(s.sizeKey));
    set(timeText, s.seconds >= 0 ? GameSolveRecords::FormatSeconds(s.seconds, false) : "-");
    set(movesText, std::to_string(s.moves));
    set(bestText, s.record.bestTime >= 0 ? GameSolveRecords::FormatSeconds(s.record.bestTime, false) : "-");
    set(avg5Text, GameRecordsPopup::AverageText(s.record, 5));
    set(avg12Text, GameRecordsPopup::AverageText(s.record, 12));
    if (newBestUi) newBestUi->SetActive(s.newBest);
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
