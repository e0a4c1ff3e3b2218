/*
 * Registers the analytics, advertising and platform SDK component types with the template factory,
 * after the data layer's own registration. The static flag lets the work happen once per process;
 * later calls return without touching the factory.
 */
#include "services/ServiceComponents.h"

#include "data/DataComponents.h"
#include "platform/templates/Templates.h"
#include "services/ads/AdwerkAdControl.h"
#include "services/ads/KivAdsManager.h"
#include "services/ads/LocalRewardedVideoSdk.h"
#include "services/ads/LocalSplashAdControl.h"
#include "services/ads/LocalVideoScreen.h"
#include "services/analytics/GameAnalysicTool.h"
#include "services/analytics/KivAnalysisManager.h"
#include "services/analytics/KivFileAnalysis.h"
#include "services/platform/KivPlatformSdkManager.h"

void RegisterServiceComponents() {
    static bool done = false;
    if (done) return;
    // Set before RegisterDataComponents runs, so a call back into this function would return at
    // once.
    done = true;
    RegisterDataComponents();
    eng::RegisterComponents<KivAnalysis::KivAnalysisManager, KivAnalysis::KivFileAnalysis, GameAnalysicTool,
                            KivAds::KivAdsManager, KivAds::AdwerkAdControl, KivAds::LocalRewardedVideoSdk,
                            KivAds::LocalSplashAdControl, KivAds::LocalVideoScreen,
                            KivAds::LocalAdCloseButton, KivFramework::KivPlatformSdkManager>();
}
