// The embedded local rewarded-video service behind the real adapter: the video screen, its
// countdown and close button, and the settable failures.
#include "services/AdsFakes.h"
#include "services/ads/AdwerkAdControl.h"
#include "services/ads/LocalAdSettings.h"
#include "services/ads/LocalRewardedVideoSdk.h"
#include "services/ads/LocalSplashAdControl.h"
#include "services/ads/LocalVideoScreen.h"

namespace adstest {
namespace {

using namespace KivAds;

// Runs the adapter and the local service together on one node made from the "_Ads/AdwerkAdControl"
// template, as opposed to a fake SDK. What the adapter reports goes into got in order of arrival,
// so a single comparison checks the kind, the number and the sequence of reports.
class LocalServiceTest : public AdsWorld {
protected:
    AdwerkAdControl* ad = nullptr;
    LocalRewardedVideoSdk* sdk = nullptr;
    std::vector<std::string> got;  // "reward" / "closed", in order

    // The base SetUp must run first to build the world. The short latency and the 3 second video
    // are what the waits in the tests are measured against.
    void SetUp() override {
        AdsWorld::SetUp();
        auto& s = LocalAdSettings::Get();
        s.loadLatency = 0.5f;
        s.videoSeconds = 3.f;
    }

    // A failed ASSERT here leaves only Make, not the test that called it, so the test would go on
    // with null pointers.
    void Make() {
        eng::Node* n = eng::InstantiateTemplate(world(), "_Ads/AdwerkAdControl", nullptr);
        ASSERT_NE(n, nullptr);
        ad = n->GetComponent<AdwerkAdControl>();
        sdk = n->GetComponent<LocalRewardedVideoSdk>();
        ASSERT_TRUE(ad && sdk);
        ad->InitRvAds();
        ad->RvResultAc().Add(this, [this](bool r) { got.push_back(r ? "reward" : "no reward"); });
        ad->RvClosedAc().Add(this, [this] { got.push_back("closed"); });
    }
    LocalVideoScreen* Screen() { return world().FindFirst<LocalVideoScreen>(); }
};

TEST_F(LocalServiceTest, WatchedToTheEndRewardsThenCloses) {
    Make();
    ASSERT_TRUE(StepUntil([&] { return ad->IsRvReady(); }, 5.f));
    ad->ShowRvAds();
    Step();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(sdk->showing());
    EXPECT_FALSE(ad->IsRvReady());
    ASSERT_NE(Screen()->CountdownText, nullptr);
    EXPECT_EQ(Screen()->CountdownText->text, "3");

    // 3.1 seconds is 186 frames, just past the end of the video. The reward comes at that point
    // while the screen stays open until the click.
    StepSeconds(3.1f);
    EXPECT_EQ(got, (std::vector<std::string>{"reward"}));
    EXPECT_TRUE(Screen()->watched());
    ASSERT_TRUE(ClickByName("AdsCloseBtn"));
    // ClickByName already runs two frames, one for the press and one for the release. This third
    // frame comes before the screen is expected to be gone.
    Step();
    EXPECT_EQ(got, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(Screen(), nullptr);
    // The next video loads by itself.
    EXPECT_TRUE(StepUntil([&] { return ad->IsRvReady(); }, 5.f));
}

TEST_F(LocalServiceTest, ClosedEarlyEarnsNothing) {
    Make();
    ASSERT_TRUE(StepUntil([&] { return ad->IsRvReady(); }, 5.f));
    ad->ShowRvAds();
    StepSeconds(1.5f);
    ASSERT_TRUE(ClickByName("AdsCloseBtn"));
    // 1.5 + 5 seconds goes well past the 3 second video, so a reward still pending after the early
    // close would show up here.
    StepSeconds(5.f);
    EXPECT_EQ(got, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(sdk->rewardsGranted(), 0);
}

TEST_F(LocalServiceTest, FailuresAsSet) {
    struct Case {
        const char* name;
        bool failLoad, failDisplay;
    };
    for (const Case& c : {Case{"load", true, false}, Case{"display", false, true}}) {
        SCOPED_TRACE(c.name);
        // SetUp returns at once while a world exists, so TearDown has to come first for each case
        // to get a new world.
        TearDown();
        SetUp();
        LocalAdSettings::Get().failLoad = c.failLoad;
        LocalAdSettings::Get().failDisplay = c.failDisplay;
        Make();
        if (c.failLoad) {
            StepSeconds(3.f);
            EXPECT_FALSE(ad->IsRvReady());
            EXPECT_EQ(ad->m_RvState, KivAdsStatus::LoadFailed);
            // The pause starts at 2 and doubles on failure, so a value above 2 shows that a failed
            // answer has been handled.
            EXPECT_GT(ad->m_RvDuration, 2.f);
            // Switched back on, the next periodic attempt loads.
            LocalAdSettings::Get().failLoad = false;
            // The limit has to cover a pause that has already been doubled plus the 0.5 second
            // load latency.
            EXPECT_TRUE(StepUntil([&] { return ad->IsRvReady(); }, 10.f));
        } else {
            ASSERT_TRUE(StepUntil([&] { return ad->IsRvReady(); }, 5.f));
            ad->ShowRvAds();
            Step(2);
            EXPECT_EQ(Screen(), nullptr);
            EXPECT_TRUE(got.empty());  // a display failure reports nothing to the manager
            EXPECT_EQ(ad->m_RvState, KivAdsStatus::InRequest);  // reloading at once
        }
    }
}

TEST_F(LocalServiceTest, SplashShowsOnlyWhenSwitchedOnAndClosesByItself) {
    eng::Node* n = world().CreateNode("Splash");
    auto* splash = n->AddComponent<LocalSplashAdControl>();
    splash->InitSplashAds();
    splash->RequestSplashAds();
    // Twice the time a load takes with the latency from SetUp, so the splash has had its chance to
    // become ready.
    StepSeconds(1.f);
    EXPECT_FALSE(splash->IsSplashAdsReady());

    LocalAdSettings::Get().splashEnabled = true;
    splash->RequestSplashAds();
    ASSERT_TRUE(StepUntil([&] { return splash->IsSplashAdsReady(); }, 2.f));
    splash->ShowSplashAds();
    Step();
    EXPECT_TRUE(splash->showing());
    EXPECT_FALSE(splash->IsSplashAdsReady());
    StepSeconds(LocalAdSettings::Get().splashSeconds + 0.2f);
    EXPECT_FALSE(splash->showing());
    EXPECT_EQ(splash->shownCount(), 1);
}

}  // namespace
}  // namespace adstest
