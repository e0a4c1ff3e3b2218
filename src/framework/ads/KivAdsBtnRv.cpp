/*
 * Runs a rewarded-video button from click to result. A click records the button's analytics
 * position, then either starts the video or reports that none is ready. The result comes back
 * through a global event, and the button picks out its own by comparing the item's id with RvKey.
 * Another global event makes it switch its ready and not-ready visuals.
 */
#include "framework/ads/KivAdsBtnRv.h"

#include <algorithm>

#include "framework/ads/KivAdsUiBridge.h"
#include "platform/templates/Templates.h"
#include "services/KivEvents.h"
#include "services/ads/KivAdsManager.h"
#include "services/ads/KivAdsUi.h"
#include "services/analytics/KivAnalysisManager.h"

namespace KivAds {

using KivAnalysis::KivAnalysisManager;
using KivFramework::KivEvents;

namespace {
bool VideoReady() {
    // Without an ads manager the button counts as not ready, so a click takes the failure path and
    // never reaches the manager.
    return KivAdsManager::Instance && KivAdsManager::Instance->IsRvReady();
}

void Send(const std::string& key, const KivAnalysis::EventParams& params) {
    if (KivAnalysisManager::Instance) KivAnalysisManager::Instance->SendEventByDic(key, params);
}

std::string CurPlace() {
    return KivAnalysisManager::Instance ? KivAnalysisManager::Instance->CurRvAdPlace : "None";
}
}  // namespace

KivAdsBtnRv::KivAdsBtnRv() {
    OnRewardAc.ResetWithNoOp();
    OnRvClickAc.ResetWithNoOp();
}

void KivAdsBtnRv::Start() {
    SendFailRvKey.clear();
    RefreshRvStatus();
    KivEvents::RvResultEvent.Add(this, &KivAdsBtnRv::OnRvResultEvent);
    KivEvents::refreshRvStatusEvent.Add(this, &KivAdsBtnRv::OnRefreshRvStatusEvent);
    subscribed_ = true;
}

void KivAdsBtnRv::ProcessDestroy() {
    // A button destroyed before Start ran has nothing to remove.
    if (subscribed_) {
        KivEvents::RvResultEvent.Remove(this, &KivAdsBtnRv::OnRvResultEvent);
        KivEvents::refreshRvStatusEvent.Remove(this, &KivAdsBtnRv::OnRefreshRvStatusEvent);
        subscribed_ = false;
    }
    KivCommButtonView::ProcessDestroy();
}

void KivAdsBtnRv::OnBtnClickEvent() {
    // Must come before the events below, since CurPlace reads the position back from the manager.
    if (KivAnalysisManager::Instance) KivAnalysisManager::Instance->CurRvAdPlace = AnalysisKey;
    if (VideoReady()) {
        Send("RV_request", {{"Position", CurPlace()}});
        // Listeners hear of the click before the video is requested, and so before its result.
        OnRvClickAc.Invoke(true);
        // The item carries RvKey, which OnRvResultEvent matches when the result arrives.
        KivAdsManager::Instance->ShowRewardVideo(std::make_shared<AdsItemData>(RvKey, 1));
        return;
    }
    // Not ready: reported once per position for this button's life; the tip shows every time.
    if (std::find(SendFailRvKey.begin(), SendFailRvKey.end(), AnalysisKey) == SendFailRvKey.end()) {
        Send("RV_request", {{"Position", CurPlace()}});
        Send("RV_show_fail", {{"Position", CurPlace()}, {"Reason", "ClickNotReady"}});
        SendFailRvKey.push_back(AnalysisKey);
    }
    OnRvClickAc.Invoke(false);
    // The hook is empty until InstallAdsUi has run.
    if (ClickFailedTip && KivAdsUi::ShowNotReadyTip) KivAdsUi::ShowNotReadyTip();
}

void KivAdsBtnRv::ClearSentEventRecord() {
    auto it = std::find(SendFailRvKey.begin(), SendFailRvKey.end(), AnalysisKey);
    // Erasing one entry is enough, because a key is added only when it isn't in the list yet.
    if (it != SendFailRvKey.end()) SendFailRvKey.erase(it);
}

void KivAdsBtnRv::RefreshRvStatus() {
    const bool ready = VideoReady();
    if (EnableUi) EnableUi->SetActive(ready);
    if (DisableUi) DisableUi->SetActive(!ready);
}

void KivAdsBtnRv::OnRefreshRvStatusEvent() {
    RefreshRvStatus();
}

void KivAdsBtnRv::OnRvResultEvent(const AdsItemPtr& item, bool rewarded) {
    // The event goes to every subscribed button, so results for other keys are dropped here.
    if (!item || item->rvItemId != RvKey) return;
    OnRewardAc.Invoke(rewarded);
    if (rewarded) {
        CountWatchedVideo();
        // Sent last, after the owner has handled the reward and the watched count has gone up, so
        // store listeners see both.
        KivEvents::refreshStoreItemEvent.Invoke();
    }
}

}  // namespace KivAds
