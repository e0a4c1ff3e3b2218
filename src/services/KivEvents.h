#pragma once
// The global event hub: named multicast events and a few global flags, reachable from every
// component without references between them. Static; set up on first use.
//
// In the running game the hub lives for the whole process. It is reset to its initial values when
// the World it was first used with is torn down, so every test starts from a fresh hub.
#include <map>
#include <string>
#include <vector>

#include "services/KivEvent.h"
#include "services/ads/AdsItemData.h"

namespace KivFramework {

enum class GameStep { None = 0, Start = 1, Play = 2, End = 3 };
// Sound layers of the sound manager: Music selects the music layer; Main and All the main layer.
enum class SoundLayer { Music = 0, Main = 1, All = 2 };

class KivEvents {
public:
    KivEvents() = delete;

    // ---- permissions ----
    static inline KivEvent<const std::string&> PeGrantedAc;
    static inline KivEvent<const std::string&> PeDeniedAc;
    static inline KivEvent<const std::string&> PeDeniedAndDontAskAgainAc;

    // ---- popups (raised by the popup base with the popup's key) ----
    static inline KivEvent<const std::string&> popupCreatedEvent;
    static inline KivEvent<const std::string&> popupShowedEvent;
    static inline KivEvent<const std::string&> popupClosedEvent;
    static inline KivEvent<const std::string&> popupDestroyedEvent;
    static inline KivEvent<> popupForceCloseAc;

    // ---- reports ----
    static inline KivEvent<const std::string&, const std::string&> ReportEventAc;
    static inline KivEvent<const std::string&, const std::string&, const std::map<std::string, std::string>&>
        ReportEventByDicAc;

    // ---- rewarded video ----
    static constexpr const char* AdsNotInit = "NotInit";
    static constexpr const char* AdsLoadFailed = "LoadFailed";
    static inline float RvFailedTimeLimit = 15.f;
    static inline KivEvent<> refreshRvStatusEvent;
    // The request travels shared; none when an attempt had no request.
    static inline KivEvent<const KivAds::AdsItemPtr&, bool> RvResultEvent;
    static inline KivEvent<> RvShowedEvent;
    static inline KivEvent<> RvClickEvent;

    // ---- splash ads ----
    static inline bool SplashAdsEnable = true;
    static inline float SplashAdsFailedTime = 15.f;
    static inline KivEvent<> SplashAdsLoadedEvent;
    static inline KivEvent<> SplashAdsShowedEvent;
    static inline KivEvent<const std::string&> SplashAdsFailedEvent;
    static inline KivEvent<> SplashAdsClosedEvent;
    static inline KivEvent<> SplashAdsClickedEvent;

    // ---- feed ads ----
    static inline bool FeedAdsEnable = true;
    static inline float FeedAdsFailedTimeLimit = 15.f;
    static inline KivEvent<> FeedAdsLoadedEvent;
    static inline KivEvent<> FeedAdsClickedEvent;
    static inline KivEvent<> FeedAdsClosedEvent;
    static inline KivEvent<> FeedAdsFailedEvent;
    static inline KivEvent<> FeedAdsShowedEvent;

    // ---- sound (raised after the sound manager applied the change) ----
    static inline KivEvent<SoundLayer, bool> muteAudiEvent;
    static inline KivEvent<SoundLayer> stopAudioEvent;
    static inline KivEvent<SoundLayer, bool> pauseAudioEvent;

    // ---- start-up ----
    static inline KivEvent<const std::string&, const std::string&> InitGameFailedAc;

    // ---- canvas groups: (name, raycast, alpha, time) / (name, show, time) ----
    static inline KivEvent<const std::string&, bool, float, float> SetCanvasAlphaAc;
    static inline KivEvent<const std::vector<std::string>&, bool, float, float> SetListCanvasAlphaAc;
    static inline KivEvent<const std::string&, bool, float> MoveCanvasAc;
    static inline KivEvent<const std::vector<std::string>&, bool, float> MoveListCanvasAc;

    // ---- currency and energy ----
    static inline KivEvent<const std::string&> CurrencyValueChangedAc;
    static inline KivEvent<const std::string&, float> AssetChangeAc;
    static inline KivEvent<> CurrencyForceInitAc;
    static inline KivEvent<const std::string&> PowerChangeAc;

    // ---- UI input ----
    static inline bool enableUiTouch = true;
    static inline KivEvent<const std::string&> handleUiButtonEvent;
    static inline KivEvent<const std::string&> uiButtonClickEvent;
    static inline KivEvent<const std::string&, bool> uiButtonPressEvent;

    // ---- item refresh, game step ----
    static inline KivEvent<> refreshStoreItemEvent;
    static inline KivEvent<GameStep> changeStepEvents;

    // Raises SetCanvasAlphaAc with the arguments unchanged, if it has subscribers.
    static void SetCanvasAlpha(const std::string& name, bool raycast, float value, float animTime);

    // Back to the initial values of first use (flags, limits, no-op subscribers, empty events).
    static void ResetAll();
};

}  // namespace KivFramework
