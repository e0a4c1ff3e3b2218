#pragma once
// The records popup: one row per cube size (and the strange cube) with the count of solves, the
// best time, the averages of 5 and 12 and the fewest moves. Opened from the star beside the timer.
#include <string>

#include "cube/GameSolveRecords.h"
#include "framework/KivPopupBase.h"

class GameRecordsPopup : public KivFramework::KivPopupBase {
public:
    eng::Node* rowsParent = nullptr;
    eng::Node* emptyUi = nullptr;
    eng::Node* hintUi = nullptr;  // "tap a size", under the rows
    static constexpr float kRowHeight = 64.f;
    static constexpr float kRowGap = 8.f;
    static constexpr float kHeadHeight = 196.f;   // above the first row (the template's Rows offset)
    static constexpr float kEmptyHeight = 190.f;  // the text shown before the first solve
    static constexpr float kFootHeight = 84.f;    // with the hint

    ENG_COMPONENT_OF(GameRecordsPopup, KivPopupBase, rowsParent, emptyUi, hintUi)
    void ProcessStart() override;
    // A row opens that size's history.
    void ClickChildBtn(const std::string& pName) override;

    // "3x3", "10x10", or the strange cube's localized name.
    static std::string SizeCaption(const std::string& sizeKey);
    // An average as the records show it, "-" while there are too few times.
    static std::string AverageText(const GameSolveRecord& r, size_t k);

protected:
    void OnDestroy() override;

private:
    int m_DumpId = -1;
};
