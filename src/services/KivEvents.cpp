#include "services/KivEvents.h"

#include "platform/scene/Scene.h"

namespace KivFramework {

namespace {
eng::World* g_boundWorld = nullptr;
bool g_setUp = false;

void EnsureSetUp() {
    if (g_setUp) return;
    g_setUp = true;
    KivEvents::ResetAll();
}
}  // namespace

namespace detail {
void TouchHub() {
    EnsureSetUp();
    eng::World* w = eng::World::current();
    if (!w || w == g_boundWorld) return;
    g_boundWorld = w;
    w->OnTeardown([] {
        g_boundWorld = nullptr;
        KivEvents::ResetAll();
    });
}
}  // namespace detail

void KivEvents::SetCanvasAlpha(const std::string& name, bool raycast, float value, float animTime) {
    if (SetCanvasAlphaAc.HasSubscribers()) SetCanvasAlphaAc.Invoke(name, raycast, value, animTime);
}

void KivEvents::ResetAll() {
    PeGrantedAc.Clear();
    PeDeniedAc.Clear();
    PeDeniedAndDontAskAgainAc.Clear();
    popupCreatedEvent.Clear();
    popupShowedEvent.Clear();
    popupClosedEvent.Clear();
    popupDestroyedEvent.Clear();
    popupForceCloseAc.Clear();
    ReportEventAc.Clear();
    ReportEventByDicAc.Clear();
    RvFailedTimeLimit = 15.f;
    refreshRvStatusEvent.Clear();
    RvResultEvent.Clear();
    RvShowedEvent.Clear();
    RvClickEvent.Clear();
    SplashAdsEnable = true;
    SplashAdsFailedTime = 15.f;
    SplashAdsLoadedEvent.Clear();
    SplashAdsShowedEvent.Clear();
    SplashAdsFailedEvent.Clear();
    SplashAdsClosedEvent.Clear();
    SplashAdsClickedEvent.Clear();
    FeedAdsEnable = true;
    FeedAdsFailedTimeLimit = 15.f;
    FeedAdsLoadedEvent.Clear();
    FeedAdsClickedEvent.Clear();
    FeedAdsClosedEvent.Clear();
    FeedAdsFailedEvent.Clear();
    FeedAdsShowedEvent.Clear();
    muteAudiEvent.Clear();
    stopAudioEvent.Clear();
    pauseAudioEvent.Clear();
    InitGameFailedAc.Clear();
    SetCanvasAlphaAc.Clear();
    SetListCanvasAlphaAc.Clear();
    MoveCanvasAc.Clear();
    MoveListCanvasAc.Clear();
    CurrencyValueChangedAc.Clear();
    AssetChangeAc.Clear();
    CurrencyForceInitAc.Clear();
    PowerChangeAc.Clear();
    enableUiTouch = true;
    handleUiButtonEvent.ResetWithNoOp();
    uiButtonClickEvent.ResetWithNoOp();
    uiButtonPressEvent.Clear();
    refreshStoreItemEvent.ResetWithNoOp();
    changeStepEvents.ResetWithNoOp();
    g_setUp = true;
}

// The no-op subscribers must be there on first use, even before anything subscribes.
namespace {
struct HubInit {
    HubInit() { EnsureSetUp(); }
} g_hubInit;
}  // namespace

}  // namespace KivFramework
