#pragma once
// The game's rewarded-video platform: keeps one video loaded through the mediation SDK, retries
// failed loads with a growing pause, shows on request and reports reward and close to the manager.
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "services/ads/KivAdsInterfaces.h"
#include "services/ads/RewardedVideoSdk.h"

namespace KivAds {

enum class KivAdsStatus {
    ShouldShow = 0,
    InRequest = 10,
    Loaded = 20,
    LoadFailed = 31,
    Closed = 41,
    InPlay = 50
};
const char* KivAdsStatusName(KivAdsStatus s);

class AdwerkAdControl : public eng::Component, public KivRvAdsBase {
public:
    // One set of SDK identifiers (build data). AppKey is never logged.
    struct AdInfo {
        std::string AppKey;
        std::string RvKey;
        std::string PageAdKey;
        std::string BannerKey;
    };

    AdInfo AdInfo_Android;
    AdInfo AdInfo_iOS;  // stored, never selected
    AdInfo CurAdInfo;
    bool m_AdsInited = false;
    float m_RvTimer = 0;     // game time from which the next periodic load attempt is due
    float m_RvDuration = 2;  // pause between periodic load attempts
    KivAdsStatus m_RvState = KivAdsStatus::ShouldShow;

    static constexpr float kMinRetry = 2.f;
    static constexpr float kMaxRetry = 64.f;

    AdwerkAdControl();
    ~AdwerkAdControl() override;
    ENG_COMPONENT(AdwerkAdControl)
    void ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx);

    // The SDK to call; by default the local service component on this object (made when absent).
    void SetSdk(RewardedVideoSdk* sdk) { sdk_ = sdk; }
    RewardedVideoSdk* sdk();

    // KivRvAdsBase
    void InitRvAds() override;
    bool IsRvReady() override;
    void RequestRvAds() override;
    void ShowRvAds() override;
    KivFramework::KivEvent<bool>& RvResultAc() override { return rvResultAc_; }
    KivFramework::KivEvent<>& RvClosedAc() override { return rvClosedAc_; }

    void ProcessRvResult(bool result);
    void ProcessRvClosed();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnSdkInitialized();
    void OnRvLoaded();
    void OnRvLoadFailed(const SdkError& e);
    void OnRvDisplayed();
    void OnRvDisplayFailed(const SdkError& e);
    void OnRvHidden();
    void OnRvReward();
    // The log line (and the debug screen's); SDK events are news, failures warnings.
    void Log(const std::string& text, eng::LogLevel level = eng::LogLevel::Info);

    RewardedVideoSdk* sdk_ = nullptr;
    bool callbacksHooked_ = false;
    KivFramework::KivEvent<bool> rvResultAc_;
    KivFramework::KivEvent<> rvClosedAc_;
    // SDK callbacks hold this, so a late callback after our destruction is dropped.
    std::shared_ptr<AdwerkAdControl*> alive_;
};

}  // namespace KivAds
