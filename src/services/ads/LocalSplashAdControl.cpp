/*
 * Simulates a splash-ad service in memory. A request starts a timer, Update turns its end into a
 * loaded or failed event, and showing spends the loaded ad on a new screen whose onClosed callback
 * brings control back here. While screen_ is set, no other splash counts as ready.
 */
#include "services/ads/LocalSplashAdControl.h"

#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "services/KivEvents.h"
#include "services/ads/LocalAdSettings.h"
#include "services/ads/LocalVideoScreen.h"

namespace KivAds {

using KivFramework::KivEvents;

void LocalSplashAdControl::InitSplashAds() {
    loaded_ = loading_ = false;
}

bool LocalSplashAdControl::IsSplashAdsReady() {
    return LocalAdSettings::Get().splashEnabled && loaded_ && !screen_;
}

void LocalSplashAdControl::RequestSplashAds() {
    if (!LocalAdSettings::Get().splashEnabled || loaded_ || loading_) return;
    loading_ = true;
    loadTimer_ = LocalAdSettings::Get().loadLatency;
}

void LocalSplashAdControl::Update() {
    if (!loading_) return;
    // Unscaled time lets a load finish while the game's time scale is zero.
    loadTimer_ -= world().time().unscaledDeltaTime;
    if (loadTimer_ > 0.f) return;
    // Cleared before the events go out, so a failure handler can call RequestSplashAds again at
    // once.
    loading_ = false;
    if (LocalAdSettings::Get().failLoad) {
        KivEvents::SplashAdsFailedEvent.Invoke("no fill from the local service");
        return;
    }
    loaded_ = true;
    KivEvents::SplashAdsLoadedEvent.Invoke();
}

void LocalSplashAdControl::ShowSplashAds() {
    if (!IsSplashAdsReady()) return;
    // The ad is spent even if the screen cannot be built; another show needs a new request.
    loaded_ = false;
    eng::Node* n = eng::InstantiateTemplate(world(), kScreenTemplate, nullptr);
    auto* screen = n ? n->GetComponent<LocalVideoScreen>() : nullptr;
    if (!screen) {
        if (n) world().Destroy(n);
        eng::log::Error("LocalSplashAdControl -> ShowSplashAds : no splash screen \"{}\"", kScreenTemplate);
        KivEvents::SplashAdsFailedEvent.Invoke("the splash screen is missing");
        return;
    }
    screen_ = screen;
    ++shown_;
    screen->onClosed = [this] { OnClosed(); };
    screen->Begin(LocalAdSettings::Get().splashSeconds, true);
    KivEvents::SplashAdsShowedEvent.Invoke();
}

void LocalSplashAdControl::HideSplashAds() {
    if (screen_) screen_->Close();
}

void LocalSplashAdControl::OnClosed() {
    screen_ = nullptr;
    KivEvents::SplashAdsClosedEvent.Invoke();
}

void LocalSplashAdControl::OnDestroy() {
    // The callback captures this control, so it is detached in case the screen outlives it; no
    // closed event follows.
    if (screen_) screen_->onClosed = nullptr;
    screen_ = nullptr;
}

}  // namespace KivAds
