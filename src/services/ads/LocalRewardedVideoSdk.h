#pragma once
// The embedded local rewarded-video service: answers loads after a settable delay and shows a
// full-screen "video" (template "_Ads/LocalVideoScreen") with a countdown and a close button.
// Watching to the end earns the reward; closing early earns nothing. Offline, no servers.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "services/ads/RewardedVideoSdk.h"

namespace KivAds {

class LocalVideoScreen;

class LocalRewardedVideoSdk : public eng::Component, public RewardedVideoSdk {
public:
    static constexpr const char* kScreenTemplate = "_Ads/LocalVideoScreen";
    ENG_COMPONENT(LocalRewardedVideoSdk)

    void SubscribeInitialized(std::function<void(const SdkConfiguration&)> handler) override;
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void Initialize() override;
    void SubscribeRewarded(RewardedCallbacks callbacks) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    bool initialized() const { return initialized_; }
    bool showing() const { return screen_ != nullptr; }
    LocalVideoScreen* screen() const { return screen_; }
    int loadsRequested() const { return loadsRequested_; }
    int videosShown() const { return videosShown_; }
    int rewardsGranted() const { return rewardsGranted_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Callbacks go out from Update, never inside the caller's own call, as a real SDK would.
    void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
    void OnScreenWatched(const std::string& unit);
    void OnScreenClosed(const std::string& unit);

    std::string sdkKey_;
    std::vector<std::function<void(const SdkConfiguration&)>> initHandlers_;
    std::vector<RewardedCallbacks> callbacks_;
    std::vector<std::function<void()>> posted_;
    bool initializing_ = false, initialized_ = false;
    float initTimer_ = 0;
    std::map<std::string, float> loading_;  // unit -> seconds left
    std::map<std::string, bool> loaded_;
    LocalVideoScreen* screen_ = nullptr;
    std::string showingUnit_;
    int dumpId_ = -1;
    int loadsRequested_ = 0, videosShown_ = 0, rewardsGranted_ = 0;
};

}  // namespace KivAds
