/*
 * Carries a rewarded attempt from the request to RvResultEvent and polls the ad platforms.
 * InitService finds the platforms and hooks the video's reward and close events. ShowRewardVideo
 * stores the item and either gets an answer without a video or has the platform show one; then
 * OnRvResult records the reward in m_RvClosedStatus, and OnRvClosed starts WaitRvResult, which
 * reads that status and sends the answer. Update runs separate countdowns for the ready poll and
 * for splash and feed requests.
 */
#include "services/ads/KivAdsManager.h"

#include "data/GlobalSettingData.h"
#include "platform/core/Log.h"
#include "platform/system/Dump.h"
#include "platform/system/System.h"
#include "platform/templates/Templates.h"
#include "services/KivEvents.h"
#include "services/ads/AdwerkAdControl.h"
#include "services/ads/KivAdsUi.h"
#include "services/ads/LocalRewardedVideoSdk.h"
#include "services/ads/LocalSplashAdControl.h"
#include "services/analytics/KivAnalysisManager.h"

namespace KivAds {

using KivFramework::KivEvents;

namespace {
void ShowNotReadyTip() {
    if (KivAdsUi::ShowNotReadyTip) KivAdsUi::ShowNotReadyTip();
}
}  // namespace

// The first component of the kind on this object, then on its active descendants, depth first.
template <class T>
T* KivAdsManager::FindPlatform() const {
    // The manager's own node is searched even when inactive, but an inactive descendant is skipped
    // with its whole subtree. Components being destroyed do not count, and null means there is no
    // such platform.
    struct Walk {
        static T* Go(const eng::Node* n, bool self) {
            if (!self && !n->activeSelf()) return nullptr;
            for (auto& c : n->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
            for (auto& ch : n->children())
                if (auto* t = Go(ch.get(), false)) return t;
            return nullptr;
        }
    };
    return Walk::Go(node(), true);
}

void KivAdsManager::InitService() {
    TakeInstance();
    if (auto* rv = FindPlatform<KivRvAdsBase>()) {
        CurRvAd = rv;
        m_RvAdsRefreshTime = 1.f;
        KivEvents::RvFailedTimeLimit = 15.f;
        rv->InitRvAds();
        rv->RvClosedAc().Add(this, &KivAdsManager::OnRvClosed);
        rv->RvResultAc().Add(this, &KivAdsManager::OnRvResult);
    }
    if (auto* feed = FindPlatform<KivFeedAdsBase>()) {
        m_CurFeedAds = feed;
        feed->InitFeedAds();
    }
    if (auto* splash = FindPlatform<KivSplashAdsBase>()) {
        CurSplashAd = splash;
        splash->InitSplashAds();
    }
    if (dumpId_ < 0) dumpId_ = eng::DumpRegistry::Add("ads", [this](eng::Json& j) { WriteDump(j); });
}

// What scripts and tests look at: the ready state, the platform's state and the local screens.
void KivAdsManager::WriteDump(eng::Json& j) const {
    eng::Json a = eng::Json::object();
    a["rvReady"] = IsRvReady();
    a["rvClosedStatus"] = m_RvClosedStatus;
    a["curRvItem"] = m_CurRvItem ? m_CurRvItem->rvItemId : std::string();
    // The casts to concrete types add details only for the platforms known here; with another one
    // those keys are absent.
    if (auto* ad = dynamic_cast<AdwerkAdControl*>(CurRvAd)) {
        a["rvState"] = KivAdsStatusName(ad->m_RvState);
        a["rvRetry"] = ad->m_RvDuration;
        if (auto* local = dynamic_cast<LocalRewardedVideoSdk*>(ad->sdk())) {
            a["videoShowing"] = local->showing();
            a["videosShown"] = local->videosShown();
            a["rewardsGranted"] = local->rewardsGranted();
        }
    }
    a["splashReady"] = IsSplashAdsReady();
    if (auto* splash = dynamic_cast<LocalSplashAdControl*>(CurSplashAd)) {
        a["splashShowing"] = splash->showing();
        a["splashShown"] = splash->shownCount();
    }
    j = std::move(a);
}

void KivAdsManager::OnDestroy() {
    eng::DumpRegistry::Release(dumpId_);
    // The platform's event lists refer to this object, so both handlers come off before it goes.
    if (CurRvAd) {
        CurRvAd->RvClosedAc().Remove(this, &KivAdsManager::OnRvClosed);
        CurRvAd->RvResultAc().Remove(this, &KivAdsManager::OnRvResult);
    }
    ReleaseInstance();
}

bool KivAdsManager::DebugMode() {
    return GlobalSettingData::Current().isDebugMode;
}
bool KivAdsManager::EmptyPackage() {
    return GlobalSettingData::Current().IsEmptyPackage;
}
bool KivAdsManager::InEditor() const {
    return world().system().isEditor;
}

// Without a platform the answer is no in every build. Debug and empty-package builds otherwise say
// yes without asking it, since they can settle an attempt with no video loaded.
bool KivAdsManager::IsRvReady() const {
    if (!CurRvAd) return false;
    if (DebugMode() || EmptyPackage()) return true;
    return CurRvAd->IsRvReady();
}

void KivAdsManager::TryRequestRvAd() {
    if (!CurRvAd) {
        eng::log::Error("KivAdsManager -> TryRequestRvAd: no ad platform configured");
        return;
    }
    CurRvAd->RequestRvAds();
}

void KivAdsManager::Update() {
    RvAdsReadyPoll();
    RequestSplashAds();
    RequestFeedAds();
}

// Fires only below zero, and the overshoot is dropped. With a timer of 1 and frames of 0.25 s it
// goes 0.75, 0.5, 0.25, 0 and fires on the fifth frame at -0.25, then starts again from the full
// restart value.
bool KivAdsManager::CountDown(float& timer, float restart) const {
    timer -= world().time().deltaTime;
    if (timer >= 0.f) return false;
    timer = restart;
    return true;
}

void KivAdsManager::RvAdsReadyPoll() {
    if (!CountDown(m_RvAdsRefreshTime, 1.f)) return;
    const bool ready = IsRvReady();
    // Listeners hear about changes only, not about every poll.
    if (ready != m_RvAdsReady) {
        m_RvAdsReady = ready;
        KivEvents::refreshRvStatusEvent.Invoke();
    }
}

void KivAdsManager::ShowRewardVideo(AdsItemPtr item) {
    m_CurRvItem = item;
    if (EmptyPackage()) {
        ContinueRewardVideo(item, true);
        return;
    }
    // A yes settles the attempt as rewarded without a video. A no is reported as unrewarded in the
    // editor, but in a debug build outside it the attempt goes on to the real video.
    if (DebugMode() || InEditor()) {
        // The answer arrives when the popup is gone; the manager may be gone by then too.
        eng::World* w = &world();
        bool opened = KivAdsUi::OpenConfirm && KivAdsUi::OpenConfirm([w, item](bool yes) {
                          if (eng::World::current() == w && Instance)
                              Instance->ContinueRewardVideo(item, yes);
                      });
        if (!opened) ContinueRewardVideo(item, false);  // no popup to ask: as if it was closed
        return;
    }
    ContinueRewardVideo(item, false);
}

// A true flag means the reward is already decided, so the event goes out at once. With false
// outside the editor, a ready video takes over; if none is ready, the tip and a new load come
// first and the event reports false.
void KivAdsManager::ContinueRewardVideo(const AdsItemPtr& item, bool flag) {
    if (!flag && !InEditor()) {
        // The platform is asked directly because the manager's own IsRvReady says yes in debug
        // builds even with nothing loaded.
        if (CurRvAd && CurRvAd->IsRvReady()) {
            // Clears a report that came in after the previous attempt was settled; a leftover 2
            // would reward this video unwatched.
            m_RvClosedStatus = 0;
            CurRvAd->ShowRvAds();
            return;  // the result comes from the platform's callbacks
        }
        if (CurRvAd) {
            ShowNotReadyTip();
            CurRvAd->RequestRvAds();
        } else {
            eng::log::Error("KivAdsManager -> ShowRewardVideo: no ad platform configured");
        }
    }
    KivEvents::RvResultEvent.Invoke(item, flag);
}

void KivAdsManager::OnRvResult(bool rewarded) {
    m_RvClosedStatus = rewarded ? 2 : 3;
}

void KivAdsManager::OnRvClosed() {
    StartRoutine(WaitRvResult());
}

eng::Routine KivAdsManager::WaitRvResult() {
    // A reward report may trail the close by up to kRewardWait seconds of frames.
    float countdown = kRewardWait;
    // The status is checked before time is taken off, so a reward reported ahead of the close ends
    // the loop at once. With no report and frames of 0.5 s, the countdown goes 1.5, 1, 0.5, 0 and
    // the loop ends after four frames.
    for (;;) {
        if (m_RvClosedStatus != 0) break;
        countdown -= world().time().deltaTime;
        co_await eng::WaitEndOfFrame{};
        if (!(countdown > 0.f)) break;
    }
    co_await eng::WaitEndOfFrame{};
    co_await eng::WaitEndOfFrame{};
    // Read only after the two extra frames, so a report arriving during them still counts. Without
    // a stored item the answer is false whatever the status.
    const bool rewarded = m_CurRvItem && m_RvClosedStatus == 2;
    KivEvents::RvResultEvent.Invoke(m_CurRvItem, rewarded);
    m_RvClosedStatus = 0;
    // Brings the next ready poll forward to about a tenth of a second from now.
    m_RvAdsRefreshTime = 0.1f;
    KivEvents::RvFailedTimeLimit = 15.f;
}

bool KivAdsManager::IsSplashAdsReady() const {
    if (!KivEvents::SplashAdsEnable || !CurSplashAd) return false;
    // Stricter than for rewarded video: debug mode counts as ready only inside the editor.
    if (DebugMode() && InEditor()) return true;
    return CurSplashAd->IsSplashAdsReady();
}

void KivAdsManager::RequestSplashAds() {
    // CountDown stands first, so the timer runs and restarts even without a platform. Each call
    // takes off one frame's time, so calls besides the one in Update shorten the pause.
    if (CountDown(m_SplashAdsTime, KivEvents::SplashAdsFailedTime) && CurSplashAd)
        CurSplashAd->RequestSplashAds();
}

bool KivAdsManager::TryShowSplashAd(const std::string& position) {
    if (!IsSplashAdsReady()) return false;
    // A missing analytics manager skips the report but not the splash.
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("SplashAdShow", {{"Position", position}});
    ShowSplashAds();
    return true;
}

void KivAdsManager::ShowSplashAds() {
    if (CurSplashAd) CurSplashAd->ShowSplashAds();
}

void KivAdsManager::HideSplashAds() {
    if (CurSplashAd) CurSplashAd->HideSplashAds();
}

bool KivAdsManager::IsFeedAdsReady() const {
    // EnableFeedAds gates only this answer; requesting, showing and hiding depend on the platform
    // alone.
    if (!EnableFeedAds || !m_CurFeedAds) return false;
    if (DebugMode() && InEditor()) return true;
    return m_CurFeedAds->IsFeedAdsReady();
}

void KivAdsManager::RequestFeedAds() {
    if (CountDown(m_FeedAdsTime, KivEvents::FeedAdsFailedTimeLimit) && m_CurFeedAds)
        m_CurFeedAds->RequestFeedAds();
}

void KivAdsManager::ShowFeedAds() {
    if (m_CurFeedAds) m_CurFeedAds->ShowFeedAds();
}

void KivAdsManager::HideFeedAds() {
    if (m_CurFeedAds) m_CurFeedAds->HideFeedAds();
}

}  // namespace KivAds
