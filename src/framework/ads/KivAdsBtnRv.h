#pragma once
// The button that asks for a rewarded video: shows whether one is ready, reports the click to
// analytics and hands the result for its key to the screen that owns it.
#include <string>
#include <vector>

#include "framework/KivCommButtonView.h"
#include "services/ads/AdsItemData.h"

namespace KivAds {

class KivAdsBtnRv : public KivFramework::KivCommButtonView {
public:
    std::string RvKey = "DebugRvBtn";
    KivFramework::KivEvent<bool> OnRewardAc;   // the result of this button's video: true = earned
    KivFramework::KivEvent<bool> OnRvClickAc;  // every click: whether a video was ready
    eng::Node* EnableUi = nullptr;             // shown while a video is ready
    eng::Node* DisableUi = nullptr;            // shown while none is
    std::string AnalysisKey;
    bool ClickFailedTip = true;
    std::vector<std::string> SendFailRvKey;  // positions whose not-ready click was reported

    KivAdsBtnRv();
    ENG_COMPONENT_OF(KivAdsBtnRv, KivCommButtonView, RvKey, AnalysisKey, ClickFailedTip, EnableUi, DisableUi)

    void OnBtnClickEvent() override;
    // Forgets that a not-ready click was reported for the current AnalysisKey.
    void ClearSentEventRecord();
    // EnableUi exactly when a video is ready, DisableUi exactly when not.
    void RefreshRvStatus();

protected:
    void Start() override;
    void ProcessDestroy() override;

private:
    void OnRvResultEvent(const AdsItemPtr& item, bool rewarded);
    void OnRefreshRvStatusEvent();
    bool subscribed_ = false;
};

}  // namespace KivAds
