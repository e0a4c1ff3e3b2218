// The mediation adapter over a fake SDK: load retries, states, and what reaches the ad manager.
#include "services/AdsFakes.h"
#include "services/ads/AdwerkAdControl.h"

namespace adstest {
namespace {

using KivAds::AdwerkAdControl;
using KivAds::KivAdsStatus;

class AdapterTest : public AdsWorld {
protected:
    AdwerkAdControl* ad = nullptr;
    FakeSdk* sdk = nullptr;
    int results = 0, closes = 0;

    // The adapter as it sits in the game: fields set, InitRvAds from the manager, then frames.
    void Make(const std::string& rvKey = "unit-1") {
        eng::Node* n = world().CreateNode("Ads");
        sdk = n->AddComponent<FakeSdk>();
        ad = n->AddComponent<AdwerkAdControl>();
        ad->AdInfo_Android.RvKey = rvKey;
        ad->AdInfo_Android.AppKey = "secret-app-key";
        ad->CurAdInfo = ad->AdInfo_Android;
        ad->InitRvAds();
        ad->RvResultAc().Add(this, [this](bool r) { results += r ? 1 : 100; });
        ad->RvClosedAc().Add(this, [this] { ++closes; });
    }
};

TEST_F(AdapterTest, RetryPauseDoublesToSixtyFourAndSuccessBringsItBackToTwo) {
    Make();
    StepSeconds(300.f);
    ASSERT_GE(sdk->loadTimes.size(), 9u);
    // The first attempt comes with the SDK's start; then the pauses grow and stop at 64.
    const std::vector<double> pauses{2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < pauses.size(); ++i)
        EXPECT_NEAR(sdk->loadTimes[i + 1] - sdk->loadTimes[i], pauses[i], 2.5 * kFrame) << "pause " << i;
    EXPECT_EQ(ad->m_RvDuration, 64.f);
    EXPECT_EQ(ad->m_RvState, KivAdsStatus::LoadFailed);

    sdk->loadSucceeds = true;
    ASSERT_TRUE(StepUntil([&] { return ad->m_RvState == KivAdsStatus::Loaded; }, 70.f));
    EXPECT_EQ(ad->m_RvDuration, 2.f);
    EXPECT_TRUE(ad->IsRvReady());

    // While loaded the periodic attempt asks for nothing, even if the SDK dropped its ad.
    sdk->ready = false;
    const size_t loads = sdk->loadTimes.size();
    StepSeconds(20.f);
    EXPECT_EQ(sdk->loadTimes.size(), loads);

    // A new failure streak starts from 2 again.
    sdk->loadSucceeds = false;
    ad->ShowRvAds();
    sdk->Hidden("unit-1");
    StepSeconds(0.5f);
    EXPECT_EQ(ad->m_RvDuration, 4.f);
}

TEST_F(AdapterTest, ShowRewardAndCloseReachTheManagerAndALoadFollowsAtOnce) {
    Make();
    sdk->loadSucceeds = true;
    ASSERT_TRUE(StepUntil([&] { return ad->IsRvReady(); }));
    EXPECT_EQ(sdk->key, "secret-app-key");

    ad->ShowRvAds();
    EXPECT_EQ(ad->m_RvState, KivAdsStatus::InRequest);
    const size_t loads = sdk->loadTimes.size();
    StepSeconds(10.f);  // no load while the video plays
    EXPECT_EQ(sdk->loadTimes.size(), loads);

    sdk->Reward("unit-1");
    EXPECT_EQ(results, 1);
    EXPECT_EQ(closes, 0);       // a reward alone changes nothing until the close
    sdk->Reward("other-unit");  // not ours: ignored
    EXPECT_EQ(results, 1);
    sdk->Hidden("unit-1");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ad->m_RvState, KivAdsStatus::InRequest);  // closed, then a new load at once
    EXPECT_EQ(sdk->loadTimes.size(), loads + 1);
}

TEST_F(AdapterTest, DisplayFailureReloadsAndTellsTheManagerNothing) {
    Make();
    sdk->loadSucceeds = true;
    ASSERT_TRUE(StepUntil([&] { return ad->IsRvReady(); }));
    const size_t loads = sdk->loadTimes.size();
    ad->ShowRvAds();
    sdk->DisplayFailed("unit-1");
    EXPECT_EQ(sdk->loadTimes.size(), loads + 1);
    EXPECT_EQ(ad->m_RvState, KivAdsStatus::InRequest);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(closes, 0);
}

TEST_F(AdapterTest, NoLoadsInTheEditorOrWithoutAUnit) {
    struct Case {
        bool editor;
        std::string unit;
    };
    for (const Case& c : {Case{true, "unit-1"}, Case{false, ""}}) {
        SCOPED_TRACE(c.editor ? "editor" : "empty unit");
        TearDown();
        SetUp();
        system().isEditor = c.editor;
        Make(c.unit);
        sdk->loadSucceeds = true;
        StepSeconds(10.f);
        EXPECT_TRUE(sdk->loadTimes.empty());
        EXPECT_FALSE(ad->IsRvReady());
        EXPECT_EQ(ad->m_AdsInited, !c.editor);
    }
}

TEST_F(AdapterTest, TheSdkKeyIsNeverLogged) {
    std::vector<std::string> lines;
    const int id = eng::log::AddListener([&](eng::LogLevel, const std::string& s) { lines.push_back(s); });
    Make();
    sdk->loadSucceeds = true;
    StepSeconds(3.f);
    eng::log::RemoveListener(id);
    ASSERT_FALSE(lines.empty());
    for (auto& l : lines) EXPECT_EQ(l.find("secret-app-key"), std::string::npos) << l;
}

}  // namespace
}  // namespace adstest
