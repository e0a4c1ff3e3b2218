#pragma once
// The rewarded-video side of an ad-mediation SDK, as the adapter uses it. The game ships one
// implementation, the local service (LocalRewardedVideoSdk), so videos work offline; another
// service only has to offer these calls and callbacks.
//
// Promises of an implementation: every callback arrives on the main thread; a load ends in exactly
// one loaded or load-failed callback; a show ends in a hidden or a display-failed callback, with a
// reward-received callback before the hidden one when the viewer earned the reward.
#include <functional>
#include <string>

namespace KivAds {

struct SdkConfiguration {
    std::string countryCode;
};

struct SdkAdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0;
};

enum class SdkErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NetworkTimeout,
    NotInitialized,
    AdNotReady,
    DisplayFailed
};
const char* SdkErrorCodeName(SdkErrorCode code);

struct SdkError {
    SdkErrorCode code = SdkErrorCode::Unspecified;
    std::string message;
};

struct SdkReward {
    std::string label;
    int amount = 0;
};

// The eight rewarded-video callbacks; each gets the ad-unit id first.
struct RewardedCallbacks {
    std::function<void(const std::string&, const SdkAdInfo&)> loaded;
    std::function<void(const std::string&, const SdkError&)> loadFailed;
    std::function<void(const std::string&, const SdkAdInfo&)> displayed;
    std::function<void(const std::string&, const SdkAdInfo&)> clicked;
    std::function<void(const std::string&, const SdkAdInfo&)> revenuePaid;
    std::function<void(const std::string&, const SdkAdInfo&)> hidden;
    std::function<void(const std::string&, const SdkError&, const SdkAdInfo&)> displayFailed;
    std::function<void(const std::string&, const SdkReward&, const SdkAdInfo&)> rewardReceived;
};

class RewardedVideoSdk {
public:
    virtual ~RewardedVideoSdk() = default;
    virtual void SubscribeInitialized(std::function<void(const SdkConfiguration&)> handler) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void SubscribeRewarded(RewardedCallbacks callbacks) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;
};

}  // namespace KivAds
