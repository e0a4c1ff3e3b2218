/*
 * Imitates a rewarded-video SDK with timers and a queue, all driven by Update. Initialize and
 * LoadRewardedAd start countdowns; a finished load marks its unit in loaded_, and ShowRewardedAd
 * uses that mark up and opens the screen. The screen's two callbacks and the load and show
 * outcomes go into posted_, which Update empties at its end, so subscribers hear them in the order
 * they were posted.
 */
#include "services/ads/LocalRewardedVideoSdk.h"

#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "services/ads/LocalAdSettings.h"
#include "services/ads/LocalVideoScreen.h"

namespace KivAds {

namespace {
SdkAdInfo InfoFor(const std::string& unit) {
    return SdkAdInfo{unit, "local", 0.0};
}
}  // namespace

void LocalRewardedVideoSdk::SubscribeInitialized(std::function<void(const SdkConfiguration&)> handler) {
    if (handler) initHandlers_.push_back(std::move(handler));
}

// Repeated calls are ignored, so the handlers run once, when Update finishes the countdown. A
// handler subscribed after that moment is not called.
void LocalRewardedVideoSdk::Initialize() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    initTimer_ = LocalAdSettings::Get().initLatency;
}

void LocalRewardedVideoSdk::SubscribeRewarded(RewardedCallbacks callbacks) {
    callbacks_.push_back(std::move(callbacks));
}

void LocalRewardedVideoSdk::LoadRewardedAd(const std::string& unit) {
    ++loadsRequested_;
    if (!initialized_) {
        Post([this, unit] {
            for (auto& c : callbacks_)
                if (c.loadFailed)
                    c.loadFailed(unit, {SdkErrorCode::NotInitialized, "the service is not initialized"});
        });
        return;
    }
    if (loaded_[unit]) {  // already holding one: answer at once
        Post([this, unit] {
            for (auto& c : callbacks_)
                if (c.loaded) c.loaded(unit, InfoFor(unit));
        });
        return;
    }
    // A repeated request neither restarts the countdown nor earns a second answer.
    if (loading_.count(unit)) return;  // one answer per load in flight
    loading_[unit] = LocalAdSettings::Get().loadLatency;
}

// An open screen makes every unit unready, so only one video can be up at a time.
bool LocalRewardedVideoSdk::IsRewardedAdReady(const std::string& unit) {
    auto it = loaded_.find(unit);
    return initialized_ && it != loaded_.end() && it->second && !screen_;
}

void LocalRewardedVideoSdk::ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) {
    auto fail = [this, unit](SdkErrorCode code, const std::string& msg) {
        Post([this, unit, code, msg] {
            for (auto& c : callbacks_)
                if (c.displayFailed) c.displayFailed(unit, {code, msg}, InfoFor(unit));
        });
    };
    if (!IsRewardedAdReady(unit)) return fail(SdkErrorCode::AdNotReady, "no loaded ad to show");
    // From here on the unit needs a new LoadRewardedAd, even if the screen turns out to be
    // missing.
    loaded_[unit] = false;  // a shown ad is used up, whatever happens next
    if (LocalAdSettings::Get().failDisplay)
        return fail(SdkErrorCode::DisplayFailed, "the video could not be shown");
    eng::Node* n = eng::InstantiateTemplate(world(), kScreenTemplate, nullptr);
    auto* screen = n ? n->GetComponent<LocalVideoScreen>() : nullptr;
    if (!screen) {
        if (n) world().Destroy(n);
        eng::log::Error("LocalRewardedVideoSdk -> ShowRewardedAd : no video screen \"{}\"", kScreenTemplate);
        return fail(SdkErrorCode::DisplayFailed, "the video screen is missing");
    }
    // The screen is recorded and its callbacks are set before Begin, so a report made as early as
    // that would still be heard.
    screen_ = screen;
    showingUnit_ = unit;
    ++videosShown_;
    screen->onWatched = [this, unit] { OnScreenWatched(unit); };
    screen->onClosed = [this, unit] { OnScreenClosed(unit); };
    screen->Begin(LocalAdSettings::Get().videoSeconds, false);
    Post([this, unit] {
        for (auto& c : callbacks_) {
            if (c.displayed) c.displayed(unit, InfoFor(unit));
            if (c.revenuePaid) c.revenuePaid(unit, InfoFor(unit));
        }
    });
}

void LocalRewardedVideoSdk::OnScreenWatched(const std::string& unit) {
    ++rewardsGranted_;
    Post([this, unit] {
        for (auto& c : callbacks_)
            if (c.rewardReceived) c.rewardReceived(unit, {"reward", 1}, InfoFor(unit));
    });
}

void LocalRewardedVideoSdk::OnScreenClosed(const std::string& unit) {
    // Cleared before the hidden callbacks go out, so a subscriber that checks readiness from one
    // is not blocked by the closed screen.
    screen_ = nullptr;
    showingUnit_.clear();
    Post([this, unit] {
        for (auto& c : callbacks_)
            if (c.hidden) c.hidden(unit, InfoFor(unit));
    });
}

void LocalRewardedVideoSdk::Update() {
    // Unscaled time keeps the delays independent of the game's time scale.
    const float dt = world().time().unscaledDeltaTime;
    if (initializing_) {
        initTimer_ -= dt;
        if (initTimer_ <= 0.f) {
            initializing_ = false;
            // Set before the handlers run, so a load requested from one of them is accepted. That
            // load joins loading_ ahead of the loop below and loses this frame's time at once: 1.5
            // s becomes 1.4 s after a 0.1 s frame.
            initialized_ = true;
            // Runs over a copy, because a handler that subscribes another would grow initHandlers_
            // during the loop.
            auto handlers = initHandlers_;
            for (auto& h : handlers) h(SdkConfiguration{"local"});
        }
    }
    for (auto it = loading_.begin(); it != loading_.end();) {
        it->second -= dt;
        if (it->second > 0.f) {
            ++it;
            continue;
        }
        // Copied because erase destroys the key, while the posted callbacks still need it.
        const std::string unit = it->first;
        it = loading_.erase(it);
        // Read when the countdown ends, so a change of the setting during a load decides that
        // load's outcome; the delay itself was fixed at the request.
        if (LocalAdSettings::Get().failLoad) {
            Post([this, unit] {
                for (auto& c : callbacks_)
                    if (c.loadFailed)
                        c.loadFailed(unit, {SdkErrorCode::NoFill, "no fill from the local service"});
            });
        } else {
            loaded_[unit] = true;
            Post([this, unit] {
                for (auto& c : callbacks_)
                    if (c.loaded) c.loaded(unit, InfoFor(unit));
            });
        }
    }
    // Deliver in order; callbacks may post more, which go out next frame.
    auto batch = std::move(posted_);
    posted_.clear();
    // A callback that posts appends to posted_ and not to the batch being walked, which keeps this
    // loop valid and finite.
    for (auto& fn : batch) fn();
}

void LocalRewardedVideoSdk::OnDestroy() {
    // The screen is not destroyed here and may outlive this component, so its callbacks, which
    // capture this, are taken away.
    if (screen_) {
        screen_->onWatched = nullptr;
        screen_->onClosed = nullptr;
        screen_ = nullptr;
    }
    posted_.clear();
}

}  // namespace KivAds
