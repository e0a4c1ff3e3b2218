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

    const char* typeName() const override { return "GameStrangeCubePopup"; }

    void ProcessStart() override;
    void OnRvResult(bool rvplay);

protected:
    void OnDestroy() override;
};

class GameLoadingPopup : public KivFramework::KivPopupBase {
public:
    const char* typeName() const override { return "GameLoadingPopup"; }
    bool ProcessBackKeyEvent() override { return true; }
};
