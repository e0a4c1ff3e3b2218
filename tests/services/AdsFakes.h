#pragma once
// The fakes the ad tests drive (an SDK that answers when told to, and a rewarded platform), and
// their fixture: the shared test world, which a case loop renews with TearDown(); SetUp().
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "services/ads/KivAdsInterfaces.h"
#include "services/ads/RewardedVideoSdk.h"
#include "support/TestWorld.h"

namespace adstest {

using testsupport::kFrame;

// TearDown() ends the world; SetUp() makes a new one over an emptied data folder.
class AdsWorld : public testsupport::WorldTest {
protected:
    void TearDown() override { End(); }
    void SetUp() override {
        if (!hasWorld()) StartOver();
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
