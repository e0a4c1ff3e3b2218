/*
 * Keeps a rewarded video loaded through an SDK object and passes its reward and close on through
 * two events. Awake picks the identifiers, InitRvAds hooks the SDK callbacks, Start launches the
 * SDK and OnSdkInitialized asks for the first load. From then on m_RvState decides whether
 * RequestRvAds may load: Update asks periodically, while the closed and display-failed handlers
 * reset the state and ask at once.
 */
#include "services/ads/AdwerkAdControl.h"

#include <algorithm>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/system/System.h"
#include "platform/templates/Templates.h"
#include "services/ads/KivAdsUi.h"
#include "services/ads/LocalRewardedVideoSdk.h"

namespace KivAds {

constexpr eng::EnumName<KivAdsStatus> kAdsStatusNames[] = {
    {KivAdsStatus::ShouldShow, "ShouldShow"}, {KivAdsStatus::InRequest, "InRequest"},
    {KivAdsStatus::Loaded, "Loaded"},         {KivAdsStatus::LoadFailed, "LoadFailed"},
    {KivAdsStatus::Closed, "Closed"},         {KivAdsStatus::InPlay, "InPlay"},
};

const char* KivAdsStatusName(KivAdsStatus s) {
    return eng::NameOf(kAdsStatusNames, s, "?");
}

constexpr eng::EnumName<SdkErrorCode> kSdkErrorCodeNames[] = {
    {SdkErrorCode::Unspecified, "Unspecified"},       {SdkErrorCode::NoFill, "NoFill"},
    {SdkErrorCode::NetworkError, "NetworkError"},     {SdkErrorCode::NetworkTimeout, "NetworkTimeout"},
    {SdkErrorCode::NotInitialized, "NotInitialized"}, {SdkErrorCode::AdNotReady, "AdNotReady"},
    {SdkErrorCode::DisplayFailed, "DisplayFailed"},
};

const char* SdkErrorCodeName(SdkErrorCode code) {
    return eng::NameOf(kSdkErrorCodeNames, code, "Unspecified");
}

AdwerkAdControl::AdwerkAdControl() : alive_(std::make_shared<AdwerkAdControl*>(this)) {}

AdwerkAdControl::~AdwerkAdControl() {
    *alive_ = nullptr;
}

void AdwerkAdControl::Awake() {
    CurAdInfo = AdInfo_Android;
    m_AdsInited = false;
    // The SDK key stays out of the log; the ad-unit id is not a secret.
    eng::log::Info("Adwerk -> ads on, rewarded unit: {}",
                   CurAdInfo.RvKey.empty() ? "(none)" : CurAdInfo.RvKey);
}

// Settles on one SDK and keeps it: the one given to SetSdk, else the first live SDK component on
// this node, else a new local one. SetSdk has to come before InitRvAds, or the callbacks stay
// hooked to the earlier object.
RewardedVideoSdk* AdwerkAdControl::sdk() {
    if (sdk_) return sdk_;
    for (auto& c : node()->components())
        if (auto* s = dynamic_cast<RewardedVideoSdk*>(c.get()); s && !c->IsDestroying()) return sdk_ = s;
    sdk_ = node()->AddComponent<LocalRewardedVideoSdk>();
    return sdk_;
}

// Each call puts the retry pause back to its minimum, but only the first subscribes; a second
// subscription would report each reward and close twice.
void AdwerkAdControl::InitRvAds() {
    m_RvDuration = kMinRetry;
    if (callbacksHooked_) return;
    callbacksHooked_ = true;
    std::weak_ptr<AdwerkAdControl*> weak = alive_;
    // Every handler checks that the adapter still lives and that the callback is about our unit.
    auto guard = [weak](const std::string& unit) -> AdwerkAdControl* {
        auto p = weak.lock();
        if (!p || !*p) return nullptr;
        // The key is read when the callback fires, not when it is hooked, so InitRvAds may run
        // before Awake has filled CurAdInfo.
        return unit == (*p)->CurAdInfo.RvKey ? *p : nullptr;
    };
    RewardedCallbacks cb;
    cb.loaded = [guard](const std::string& u, const SdkAdInfo&) {
        if (auto* a = guard(u)) a->OnRvLoaded();
    };
    cb.loadFailed = [guard](const std::string& u, const SdkError& e) {
        if (auto* a = guard(u)) a->OnRvLoadFailed(e);
    };
    cb.displayed = [guard](const std::string& u, const SdkAdInfo&) {
        if (auto* a = guard(u)) a->OnRvDisplayed();
    };
    cb.clicked = [](const std::string&, const SdkAdInfo&) {};
    cb.revenuePaid = [](const std::string&, const SdkAdInfo&) {};
    cb.hidden = [guard](const std::string& u, const SdkAdInfo&) {
        if (auto* a = guard(u)) a->OnRvHidden();
    };
    cb.displayFailed = [guard](const std::string& u, const SdkError& e, const SdkAdInfo&) {
        if (auto* a = guard(u)) a->OnRvDisplayFailed(e);
    };
    cb.rewardReceived = [guard](const std::string& u, const SdkReward&, const SdkAdInfo&) {
        if (auto* a = guard(u)) a->OnRvReward();
    };
    sdk()->SubscribeRewarded(std::move(cb));
}

void AdwerkAdControl::Start() {
    // In the editor the SDK never starts, so no video is ever ready there.
    if (world().system().isEditor) return;
    std::weak_ptr<AdwerkAdControl*> weak = alive_;
    // Subscribed before Initialize, so the callback that sets m_AdsInited and starts loading
    // cannot be missed.
    sdk()->SubscribeInitialized([weak](const SdkConfiguration&) {
        if (auto p = weak.lock(); p && *p) (*p)->OnSdkInitialized();
    });
    sdk()->SetSdkKey(CurAdInfo.AppKey);
    sdk()->Initialize();
}

void AdwerkAdControl::OnSdkInitialized() {
    // The initialization line goes to the engine log only, not to the on-screen log.
    eng::log::Info("Adwerk -> ads initialised");
    m_AdsInited = true;
    RequestRvAds();
}

bool AdwerkAdControl::IsRvReady() {
    return m_AdsInited && !CurAdInfo.RvKey.empty() && sdk()->IsRewardedAdReady(CurAdInfo.RvKey);
}

void AdwerkAdControl::RequestRvAds() {
    if (!m_AdsInited || CurAdInfo.RvKey.empty()) return;
    // InRequest means an answer or a running video is pending, Loaded means a video is already
    // held. The other states let a load start.
    if (m_RvState == KivAdsStatus::InRequest || m_RvState == KivAdsStatus::Loaded) return;
    Log("Adwerk -> rewarded video: requested");
    m_RvState = KivAdsStatus::InRequest;
    sdk()->LoadRewardedAd(CurAdInfo.RvKey);
}

void AdwerkAdControl::ShowRvAds() {
    Log("Adwerk -> rewarded video: show called");
    // InRequest also covers the showing: it stops Update from loading while the video is up, until
    // OnRvHidden or OnRvDisplayFailed moves the state on.
    m_RvState = KivAdsStatus::InRequest;
    sdk()->ShowRewardedAd(CurAdInfo.RvKey, "", "");
}

// The timer restarts even when RequestRvAds declines. A new m_RvDuration counts only from the next
// expiry: with a pause of 2, a load asked for at 10 s that fails at 11.5 s sets the pause to 4,
// yet the next try comes just after 12 s and the one after that just after 16 s.
void AdwerkAdControl::Update() {
    const float now = static_cast<float>(world().time().time);
    if (now > m_RvTimer) {
        m_RvTimer = now + m_RvDuration;
        RequestRvAds();
    }
}

void AdwerkAdControl::OnRvLoaded() {
    Log("Adwerk -> rewarded video: loaded");
    m_RvDuration = kMinRetry;
    m_RvState = KivAdsStatus::Loaded;
}

void AdwerkAdControl::OnRvLoadFailed(const SdkError& e) {
    Log(fmt::format("Adwerk -> rewarded video: load failed: {} {}", SdkErrorCodeName(e.code), e.message),
        eng::LogLevel::Warning);
    m_RvState = KivAdsStatus::LoadFailed;
    // Repeated failures give 4, 8, 16, 32, 64 and then stay at 64; a successful load goes back to
    // 2.
    m_RvDuration = std::min(m_RvDuration * 2.f, kMaxRetry);
}

void AdwerkAdControl::OnRvDisplayed() {
    Log("Adwerk -> rewarded video: shown");
}

void AdwerkAdControl::OnRvDisplayFailed(const SdkError& e) {
    Log(fmt::format("Adwerk -> rewarded video: playback failed: {} {}", SdkErrorCodeName(e.code), e.message),
        eng::LogLevel::Warning);
    // Has to leave InRequest first, or RequestRvAds would return without loading a replacement.
    m_RvState = KivAdsStatus::ShouldShow;
    RequestRvAds();
}

void AdwerkAdControl::OnRvHidden() {
    Log("Adwerk -> rewarded video: closed");
    // Set before the listeners run and before the request, so whichever asks first, a listener or
    // this method, gets the load and the other is stopped by InRequest.
    m_RvState = KivAdsStatus::Closed;
    rvClosedAc_.Invoke();
    RequestRvAds();
}

void AdwerkAdControl::OnRvReward() {
    Log("Adwerk -> rewarded video: reward granted");
    rvResultAc_.Invoke(true);
}

void AdwerkAdControl::ProcessRvResult(bool result) {
    rvResultAc_.Invoke(result);
}

// Sends the close event without an SDK callback. m_RvState is left alone, so the request that
// follows does nothing while a load is pending or a video is held.
void AdwerkAdControl::ProcessRvClosed() {
    rvClosedAc_.Invoke();
    RequestRvAds();
}

void AdwerkAdControl::Log(const std::string& text, eng::LogLevel level) {
    eng::log::Write(level, text);
    if (KivAdsUi::ScreenLog) KivAdsUi::ScreenLog(text);
}

void AdwerkAdControl::ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx) {
    for (auto [key, info] :
         {std::pair{"AdInfo_Android", &AdInfo_Android}, std::pair{"AdInfo_iOS", &AdInfo_iOS}}) {
        auto it = j.find(key);
        // A skipped entry keeps its identifiers as they were; if the selected RvKey is empty,
        // nothing is loaded and IsRvReady stays false.
        if (it == j.end() || !it->is_object()) continue;
        ctx.Field(*it, "AppKey", info->AppKey);
        ctx.Field(*it, "RvKey", info->RvKey);
        ctx.Field(*it, "PageAdKey", info->PageAdKey);
        ctx.Field(*it, "BannerKey", info->BannerKey);
    }
}

}  // namespace KivAds
