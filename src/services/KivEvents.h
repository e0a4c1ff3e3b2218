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

namespace detail {
// What ResetAll runs: one entry for each event of the hub.
std::vector<std::function<void()>>& HubResets();
}  // namespace detail

// How an event of the hub starts, and what ResetAll brings it back to: no subscribers, or one that
// does nothing.
enum class HubStart { Empty, NoOp };

template <class... Args>
class HubEvent : public KivEvent<Args...> {
public:
    HubEvent() : HubEvent(HubStart::Empty) {}
    explicit HubEvent(HubStart start) {
        auto reset = [this, start] {
            if (start == HubStart::NoOp)
                this->ResetWithNoOp();
            else
                this->Clear();
        };
        reset();
        detail::HubResets().push_back(reset);
    }
    HubEvent(const HubEvent&) = delete;
    HubEvent& operator=(const HubEvent&) = delete;
};

class KivEvents {
public:
    KivEvents() = delete;

    // ---- permissions ----
    static inline HubEvent<const std::string&> PeGrantedAc;
    static inline HubEvent<const std::string&> PeDeniedAc;
    static inline HubEvent<const std::string&> PeDeniedAndDontAskAgainAc;

    // ---- popups (raised by the popup base with the popup's key) ----
    static inline HubEvent<const std::string&> popupCreatedEvent;
    static inline HubEvent<const std::string&> popupShowedEvent;
    static inline HubEvent<const std::string&> popupClosedEvent;
    static inline HubEvent<const std::string&> popupDestroyedEvent;
    static inline HubEvent<> popupForceCloseAc;

    // ---- reports ----
    static inline HubEvent<const std::string&, const std::string&> ReportEventAc;
    static inline HubEvent<const std::string&, const std::string&, const std::map<std::string, std::string>&>
        ReportEventByDicAc;

    // ---- rewarded video ----
    static constexpr const char* AdsNotInit = "NotInit";
    static constexpr const char* AdsLoadFailed = "LoadFailed";
    static inline float RvFailedTimeLimit = 15.f;
    static inline HubEvent<> refreshRvStatusEvent;
    // The request travels shared; none when an attempt had no request.
    static inline HubEvent<const KivAds::AdsItemPtr&, bool> RvResultEvent;
    static inline HubEvent<> RvShowedEvent;
    static inline HubEvent<> RvClickEvent;

    // ---- splash ads ----
    static inline bool SplashAdsEnable = true;
    static inline float SplashAdsFailedTime = 15.f;
    static inline HubEvent<> SplashAdsLoadedEvent;
    static inline HubEvent<> SplashAdsShowedEvent;
    static inline HubEvent<const std::string&> SplashAdsFailedEvent;
    static inline HubEvent<> SplashAdsClosedEvent;
    static inline HubEvent<> SplashAdsClickedEvent;

    // ---- feed ads ----
    static inline bool FeedAdsEnable = true;
    static inline float FeedAdsFailedTimeLimit = 15.f;
    static inline HubEvent<> FeedAdsLoadedEvent;
    static inline HubEvent<> FeedAdsClickedEvent;
    static inline HubEvent<> FeedAdsClosedEvent;
    static inline HubEvent<> FeedAdsFailedEvent;
    static inline HubEvent<> FeedAdsShowedEvent;

    // ---- sound (raised after the sound manager applied the change) ----
    static inline HubEvent<SoundLayer, bool> muteAudiEvent;
    static inline HubEvent<SoundLayer> stopAudioEvent;
    static inline HubEvent<SoundLayer, bool> pauseAudioEvent;

    // ---- start-up ----
    static inline HubEvent<const std::string&, const std::string&> InitGameFailedAc;

    // ---- canvas groups: (name, raycast, alpha, time) / (name, show, time) ----
    static inline HubEvent<const std::string&, bool, float, float> SetCanvasAlphaAc;
    static inline HubEvent<const std::vector<std::string>&, bool, float, float> SetListCanvasAlphaAc;
    static inline HubEvent<const std::string&, bool, float> MoveCanvasAc;
    static inline HubEvent<const std::vector<std::string>&, bool, float> MoveListCanvasAc;

    // ---- currency and energy ----
    static inline HubEvent<const std::string&> CurrencyValueChangedAc;
    static inline HubEvent<const std::string&, float> AssetChangeAc;
    static inline HubEvent<> CurrencyForceInitAc;
    static inline HubEvent<const std::string&> PowerChangeAc;

    // ---- UI input ----
    static inline bool enableUiTouch = true;
    static inline HubEvent<const std::string&> handleUiButtonEvent{HubStart::NoOp};
    static inline HubEvent<const std::string&> uiButtonClickEvent{HubStart::NoOp};
    static inline HubEvent<const std::string&, bool> uiButtonPressEvent;

    // ---- item refresh, game step ----
    static inline HubEvent<> refreshStoreItemEvent{HubStart::NoOp};
    static inline HubEvent<GameStep> changeStepEvents{HubStart::NoOp};

    // Raises SetCanvasAlphaAc with the arguments unchanged, if it has subscribers.
    static void SetCanvasAlpha(const std::string& name, bool raycast, float value, float animTime);

    // Back to the initial values of first use (flags, limits, no-op subscribers, empty events).
    static void ResetAll();
};

}  // namespace KivFramework
