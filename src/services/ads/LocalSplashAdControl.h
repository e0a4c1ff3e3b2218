#pragma once
// A splash-ad platform over the local ad service: a short full-screen brand splash
// ("_Ads/LocalSplashScreen") that closes by itself or on its skip button. Offers ads only while
// LocalAdSettings::splashEnabled is on (off by default: the game shows no splash ads of its own).
#include "platform/scene/Scene.h"
#include "services/ads/KivAdsInterfaces.h"

namespace KivAds {

class LocalVideoScreen;

class LocalSplashAdControl : public eng::Component, public KivSplashAdsBase {
public:
    static constexpr const char* kScreenTemplate = "_Ads/LocalSplashScreen";
    ENG_COMPONENT(LocalSplashAdControl)

    void InitSplashAds() override;
    bool IsSplashAdsReady() override;
    void RequestSplashAds() override;
    void ShowSplashAds() override;
    void HideSplashAds() override;

    bool showing() const { return screen_ != nullptr; }
    int shownCount() const { return shown_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnClosed();
    bool loaded_ = false, loading_ = false;
    float loadTimer_ = 0;
    LocalVideoScreen* screen_ = nullptr;
    int shown_ = 0;
};

}  // namespace KivAds
