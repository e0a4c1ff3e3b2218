#pragma once
// The one entry point through which the game asks for ads. It drives the platform components
// found under it and turns their callbacks into one RvResultEvent on the hub.
#include <cstdint>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/system/SingleInstance.h"
#include "platform/templates/Templates.h"
#include "services/KivBasicService.h"
#include "services/ads/AdsItemData.h"
#include "services/ads/KivAdsInterfaces.h"

namespace KivAds {

class KivAdsManager : public KivFramework::KivBasicService, public eng::SingleInstance<KivAdsManager> {
public:
    KivRvAdsBase* CurRvAd = nullptr;
    AdsItemPtr m_CurRvItem;
    float m_RvAdsRefreshTime = 0;  // countdown to the next ready-state poll
    bool m_RvAdsReady = false;     // ready state seen at the last poll
    int m_RvClosedStatus = 0;      // 0 none yet, 2 reward earned, 3 reported without reward
    bool EnableFeedAds = false;
    KivFeedAdsBase* m_CurFeedAds = nullptr;
    float m_FeedAdsTime = 0;
    KivSplashAdsBase* CurSplashAd = nullptr;
    float m_SplashAdsTime = 0;

    static constexpr float kRewardWait = 2.0f;  // frame time a reward may trail the close

    ENG_COMPONENT(KivAdsManager, EnableFeedAds)

    void InitService() override;

    bool IsRvReady() const;
    // Starts an attempt; the outcome always arrives through RvResultEvent.
    void ShowRewardVideo(const AdsItemPtr& item);
    void TryRequestRvAd();

    bool IsSplashAdsReady() const;
    void RequestSplashAds();
    void ShowSplashAds();
    void HideSplashAds();

    // The play screen's splash use: when a splash ad is ready, sends "SplashAdShow" with this
    // position ("GameStart", "BackApp") and shows it. True when one was shown.
    bool TryShowSplashAd(const std::string& position);
    // The return rule: a splash on resume only after more than this long away.
    static constexpr int64_t kSplashAwaySeconds = 5 * 60;
    static bool AwayLongEnough(int64_t leftEpochSeconds, int64_t nowEpochSeconds) {
        return leftEpochSeconds + kSplashAwaySeconds < nowEpochSeconds;
    }

    bool IsFeedAdsReady() const;
    void RequestFeedAds();
    void ShowFeedAds();
    void HideFeedAds();

    // The build switches the manager reads (global settings and the engine's editor flag).
    static bool DebugMode();
    static bool EmptyPackage();
    bool InEditor() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Counts timer down by this frame; when it runs out, restarts it at `restart` and says true.
    bool CountDown(float& timer, float restart) const;
    void RvAdsReadyPoll();
    void ContinueRewardVideo(const AdsItemPtr& item, bool flag);
    void OnRvResult(bool rewarded);
    void OnRvClosed();
    eng::Routine WaitRvResult();
    template <class T>
    T* FindPlatform() const;
    void WriteDump(eng::Json& j) const;
    int dumpId_ = -1;
};

}  // namespace KivAds
