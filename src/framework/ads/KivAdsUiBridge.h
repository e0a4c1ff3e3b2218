#pragma once
// The framework's side of the ad code: the UI the ad services below it need (tip, confirm popup,
// on-screen log, back key), installed into KivAds::KivAdsUi by RegisterFrameworkComponents at start.
namespace KivAds {

// The localized not-ready tip at start height 300.
void ShowRvNotReadyTip();
// One more watched video in the game data.
void CountWatchedVideo();
// Installs the hooks; called at start-up and safe to call again.
void InstallAdsUi();

}  // namespace KivAds
