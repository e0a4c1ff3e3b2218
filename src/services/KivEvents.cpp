/*
 * Holds the hub's set-up and reset: the list of reset callbacks that each HubEvent's constructor
 * adds to, and the link that runs them again when the bound World is torn down.
 */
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
std::vector<std::function<void()>>& HubResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// KivEvent::Add calls this before it appends the new entry; a first-use ResetAll after that would
// clear the subscription just made.
void TouchHub() {
    EnsureSetUp();
    eng::World* w = eng::World::current();
    if (!w || w == g_boundWorld) return;
    g_boundWorld = w;
    w->OnTeardown([] {
        // Cleared so that the next World binds again, even one at the same address.
        g_boundWorld = nullptr;
        KivEvents::ResetAll();
    });
}
}  // namespace detail

void KivEvents::SetCanvasAlpha(const std::string& name, bool raycast, float value, float animTime) {
    if (SetCanvasAlphaAc.HasSubscribers()) SetCanvasAlphaAc.Invoke(name, raycast, value, animTime);
}

void KivEvents::ResetAll() {
    for (auto& reset : detail::HubResets()) reset();
    // The flags and limits have no reset callback, so these values must match the initializers in
    // the class.
    RvFailedTimeLimit = 15.f;
    SplashAdsEnable = true;
    SplashAdsFailedTime = 15.f;
    FeedAdsEnable = true;
    FeedAdsFailedTimeLimit = 15.f;
    enableUiTouch = true;
    g_setUp = true;
}

// The no-op subscribers must be there on first use, even before anything subscribes.
namespace {
struct HubInit {
    HubInit() { EnsureSetUp(); }
} g_hubInit;
}  // namespace

}  // namespace KivFramework
