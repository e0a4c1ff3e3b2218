#pragma once
// A headless world over the build's resources and a temp data folder, stepped at 60 Hz, plus the
// fakes the ad tests drive: an SDK that answers when told to, and a rewarded platform.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "services/ads/KivAdsInterfaces.h"
#include "services/ads/RewardedVideoSdk.h"
#include "support/TestWorld.h"

namespace adstest {

constexpr float kFrame = 1.f / 60.f;

// The shared test world (temp data folder, build resources, null audio), stepped at 60 Hz.
class AdsWorld : public testsupport::TestWorld {
protected:
    // A case loop may call TearDown(); SetUp() for a new world over an emptied data folder.
    void TearDown() override {
        world_.reset();
        TestWorld::prefs.reset();
    }
    void SetUp() override {
        if (world_) return;
        for (auto& e : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(e.path());
        Restart();
    }
    eng::System& system() { return TestWorld::system; }
    double now() const { return world_->time().time; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Frame(kFrame);
    }
    void StepSeconds(float s) { Step(static_cast<int>(std::ceil(s / kFrame - 1e-4f))); }
    // Frames until pred holds; fails after `limit` seconds.
    bool StepUntil(const std::function<bool()>& pred, float limit = 30.f) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    // A real pointer click at the centre of the named clickable, through input and event system.
    bool ClickByName(const std::string& name) {
        eng::Node* n = eng::FindClickable(*world_, name);
        if (!n) return false;
        const eng::Vec2 p = eng::ScreenCenter(n);
        world_->input().PushPointer(eng::RawPointerEvent::Type::Down, -1, p);
        Step();
        world_->input().PushPointer(eng::RawPointerEvent::Type::Up, -1, p);
        Step();
        return true;
    }

};

// An SDK that records what the adapter asks and answers from its Update, one frame later, the way
// a real service calls back; loads answer as `loadSucceeds` says.
class FakeSdk : public eng::Component, public KivAds::RewardedVideoSdk {
public:
    bool loadSucceeds = false;
    bool autoAnswerLoads = true;
    std::vector<double> loadTimes;
    std::vector<std::string> shows;
    std::string key;
    bool ready = false;

    void SubscribeInitialized(std::function<void(const KivAds::SdkConfiguration&)> h) override {
        init_ = std::move(h);
    }
    void SetSdkKey(const std::string& k) override { key = k; }
    void Initialize() override {
        post_.push_back([this] {
            if (init_) init_({});
        });
    }
    void SubscribeRewarded(KivAds::RewardedCallbacks c) override { cb_ = std::move(c); }
    void LoadRewardedAd(const std::string& unit) override {
        loadTimes.push_back(world().time().time);
        if (!autoAnswerLoads) return;
        post_.push_back([this, unit] {
            if (loadSucceeds) {
                ready = true;
                cb_.loaded(unit, {unit, "fake", 0});
            } else {
                cb_.loadFailed(unit, {KivAds::SdkErrorCode::NoFill, "no fill"});
            }
        });
    }
    bool IsRewardedAdReady(const std::string&) override { return ready; }
    void ShowRewardedAd(const std::string& unit, const std::string&, const std::string&) override {
        shows.push_back(unit);
        ready = false;
    }

    // Test-side answers, delivered at once.
    void Hidden(const std::string& unit) { cb_.hidden(unit, {unit, "fake", 0}); }
    void Reward(const std::string& unit) { cb_.rewardReceived(unit, {"r", 1}, {unit, "fake", 0}); }
    void DisplayFailed(const std::string& unit) {
        cb_.displayFailed(unit, {KivAds::SdkErrorCode::DisplayFailed, "broken"}, {unit, "fake", 0});
    }

protected:
    void Update() override {
        auto batch = std::move(post_);
        post_.clear();
        for (auto& f : batch) f();
    }

private:
    std::function<void(const KivAds::SdkConfiguration&)> init_;
    KivAds::RewardedCallbacks cb_;
    std::vector<std::function<void()>> post_;
};

// A rewarded platform the test drives directly.
class FakeRvPlatform : public eng::Component, public KivAds::KivRvAdsBase {
public:
    bool ready = false;
    int inits = 0, requests = 0, shows = 0;
    void InitRvAds() override { ++inits; }
    bool IsRvReady() override { return ready; }
    void RequestRvAds() override { ++requests; }
    void ShowRvAds() override { ++shows; }
    KivFramework::KivEvent<bool>& RvResultAc() override { return result_; }
    KivFramework::KivEvent<>& RvClosedAc() override { return closed_; }
    void Reward() { result_.Invoke(true); }
    void Closed() { closed_.Invoke(); }

private:
    KivFramework::KivEvent<bool> result_;
    KivFramework::KivEvent<> closed_;
};

}  // namespace adstest
