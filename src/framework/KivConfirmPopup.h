#pragma once
// The framework's yes/no popup. The answer reaches the caller when the popup is destroyed, after
// its hide animation: resAc(confirmed), then ClickBtnAc(ClickResult) (1 yes, -1 no, 0 neither).
#include <string>

#include "framework/KivPopupBase.h"

namespace KivFramework {

class KivConfirmPopup : public KivPopupBase {
public:
    eng::Text* TipsTxt = nullptr;
    eng::Text* BackBtnTxt = nullptr;
    eng::Text* OKBtnTxt = nullptr;
    KivEvent<bool> resAc;
    KivEvent<int> ClickBtnAc;
    bool confirmed = false;
    int ClickResult = 0;

    ENG_COMPONENT_OF(KivConfirmPopup, KivPopupBase, TipsTxt, BackBtnTxt, OKBtnTxt)

    // Opens the popup through the live dialog manager; none when it could not be made.
    static KivConfirmPopup* ShowPop(const std::string& pPath = "KivConfirmPopup", bool pNoParent = false);

    void ClickChildBtn(const std::string& pName) override;
    void DestroyPopup() override;
};

}  // namespace KivFramework
