#include "cube/GameSolvedPopup.h"

#include "cube/GameManager.h"
#include "cube/GameRecordsPopup.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"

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
    if (newBestUi) {
        newBestUi->SetActive(s.newBest);
        // Untimed, the news is the fewest moves, and it says so.
        if (eng::Node* label = newBestUi->Find("Label"))
            if (auto* view = label->GetComponent<GameUILocalizeView>()) {
                view->key = s.seconds >= 0 ? "txt_solved_new_best" : "txt_solved_fewest_moves";
                view->Localize();
            }
    }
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
