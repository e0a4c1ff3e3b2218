#pragma once
// The framework's side of the ad code: the UI the ad services below it need (tip, confirm popup,
// on-screen log, back key), installed into KivAds::KivAdsUi when the program starts.
#include "platform/templates/Templates.h"

namespace KivFramework {
class KivCommButtonView;
}

namespace KivAds {

// The localized not-ready tip at start height 300.
void ShowRvNotReadyTip();
// One more watched video in the game data.
void CountWatchedVideo();
// Reads the common button fields of a template entry (for button subclasses of the ad code).
void ReadButtonFields(KivFramework::KivCommButtonView& c, const eng::Json& j, eng::TemplateContext& ctx);
// Installs the hooks; called at start-up and safe to call again.
void InstallAdsUi();

}  // namespace KivAds
