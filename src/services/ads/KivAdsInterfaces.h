#pragma once
// The five kinds of ad platform the ad manager can drive. A platform is a component that also
// implements one of these; the manager finds it on its own object or below.
#include "services/KivEvent.h"

namespace KivAds {

class KivBannerBase {
public:
    virtual ~KivBannerBase() = default;
    virtual float bannerHeight() = 0;
    virtual void InitBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

class KivPageAdsBase {
public:
    virtual ~KivPageAdsBase() = default;
    virtual void InitPageAds() = 0;
    virtual void RequestPageAds() = 0;
    virtual bool IsPageAdsReady() = 0;
    virtual void ShowPageAds() = 0;
};

// A rewarded-video platform calls RvResultAc(true) when the viewer earned the reward and
// RvClosedAc() when the video was closed. Both are lists: users append, keeping what is there.
class KivRvAdsBase {
public:
    virtual ~KivRvAdsBase() = default;
    virtual void InitRvAds() = 0;
    virtual bool IsRvReady() = 0;
    virtual void RequestRvAds() = 0;
    virtual void ShowRvAds() = 0;
    virtual KivFramework::KivEvent<bool>& RvResultAc() = 0;
    virtual KivFramework::KivEvent<>& RvClosedAc() = 0;
};

class KivFeedAdsBase {
public:
    virtual ~KivFeedAdsBase() = default;
    virtual void InitFeedAds() = 0;
    virtual bool IsFeedAdsReady() = 0;
    virtual void RequestFeedAds() = 0;
    virtual void ShowFeedAds() = 0;
    virtual void HideFeedAds() = 0;
};

class KivSplashAdsBase {
public:
    virtual ~KivSplashAdsBase() = default;
    virtual void InitSplashAds() = 0;
    virtual bool IsSplashAdsReady() = 0;
    virtual void RequestSplashAds() = 0;
    virtual void ShowSplashAds() = 0;
    virtual void HideSplashAds() = 0;
};

}  // namespace KivAds
