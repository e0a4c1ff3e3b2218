#pragma once
// The strange-cube offer (a rewarded video builds the uneven 3x3x3 cube), and the loading popup
// that the back key cannot dismiss.
#include "framework/KivPopupBase.h"

namespace KivAds {
class KivAdsBtnRv;
}

class GameStrangeCubePopup : public KivFramework::KivPopupBase {
public:
    KivAds::KivAdsBtnRv* RvBtn = nullptr;

    ENG_COMPONENT_OF(GameStrangeCubePopup, KivPopupBase, RvBtn)

    void ProcessStart() override;
    void OnRvResult(bool rvplay);

protected:
    void OnDestroy() override;
};

class GameLoadingPopup : public KivFramework::KivPopupBase {
public:
    ENG_COMPONENT_OF(GameLoadingPopup, KivPopupBase)
    bool ProcessBackKeyEvent() override { return true; }
};
