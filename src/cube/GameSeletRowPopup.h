#pragma once
// The cube size popup: a scroll list of the sizes 2..10 with the current one marked; its start
// button rebuilds the cube when the picked size differs.
#include <string>
#include <vector>

#include "framework/KivCommButtonView.h"
#include "framework/KivPopupBase.h"

class GameSelectRowItem : public KivFramework::KivCommButtonView {
public:
    int selfRow = 0;
    eng::Text* titleText = nullptr;
    eng::Node* selectUi = nullptr;
    KivFramework::KivEvent<int> clickBtnEvent;

    GameSelectRowItem() { clickBtnEvent.ResetWithNoOp(); }
    ENG_COMPONENT_OF(GameSelectRowItem, KivCommButtonView, titleText, selectUi)

    static constexpr const char* kTemplate = "GameSelectRowItem";
    // An item from the template under pParent, filled for pRow; nullptr when the template is missing.
    static GameSelectRowItem* CreateRowItem(int pRow, eng::Node* pParent);
    void SetSelectStatus(int pRow);
    // "{0}x{0}", or the localized classic caption for 3.
    static std::string Caption(int pRow);
    void OnBtnClickEvent() override { clickBtnEvent.Invoke(selfRow); }
};

class GameSeletRowPopup : public KivFramework::KivPopupBase {
public:
    int curRow = 3;  // 0 while nothing is picked (the strange cube)
    // The size marked when the popup opens: the cube's, or none (0) on the strange cube.
    static int MarkedRow();
    eng::ScrollRect* scrollRect = nullptr;
    eng::GridLayoutGroup* gridTrans = nullptr;
    std::vector<GameSelectRowItem*> rowItemsList;
    // "Continue": the puzzle saved by the last run, offered by the popup at start.
    eng::Node* continueBtn = nullptr;
    eng::Text* continueInfo = nullptr;
    eng::Node* descUi = nullptr;
    eng::RectTransform* viewport = nullptr;

    ENG_COMPONENT_OF(GameSeletRowPopup, KivPopupBase, scrollRect, gridTrans, continueBtn, continueInfo,
                     descUi, viewport)

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pBtnName) override;
    void OnItemClickEvent(int pRow);

protected:
    void OnDestroy() override;

private:
    void ScrollToCurrent(GameSelectRowItem* item);
    void WriteDump(eng::Json& j) const;
    // Shows "Continue" with the saved puzzle's size, moves and time when the start offers one.
    void ShowContinue();
    int dumpId_ = -1;
};
