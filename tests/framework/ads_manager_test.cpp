// The ad manager and the rewarded-video button, over a fake rewarded platform: analytics of
// not-ready clicks, the wait for a late reward, shared keys, and the build switches.
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GlobalSettingData.h"
#include "framework/KivBackEventService.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "framework/ads/KivAdsUiBridge.h"
#include "services/AdsFakes.h"
#include "services/KivEvents.h"
#include "services/ads/AdwerkAdControl.h"
#include "services/ads/KivAdsManager.h"
#include "services/ads/KivAdsUi.h"
#include "services/ads/LocalAdSettings.h"
#include "services/ads/LocalSplashAdControl.h"
#include "services/ads/LocalVideoScreen.h"
#include "services/analytics/KivAnalysisManager.h"
#include "support/RecordingAnalytics.h"

namespace adstest {
namespace {

using namespace KivAds;
using KivFramework::KivEvents;

using testsupport::RecordingAnalytics;

// Drives the ad manager and rewarded-video buttons from click to result inside a headless world,
// then compares what the buttons, the recorded analytics and the tip counter saw. The fixture
// builds the UI and analytics first, and a test then adds the manager with its platform, then
// buttons, then steps a frame before clicking. Results travel through shared event hubs and are
// matched to buttons by key, so a button can be rewarded without being clicked. Table-driven tests
// rebuild the whole fixture per case. The last two tests swap the fake platform for the local ad
// controls.
class AdsManagerTest : public AdsWorld {
protected:
    KivAdsManager* manager = nullptr;
    FakeRvPlatform* platform = nullptr;
    RecordingAnalytics* analytics = nullptr;
    eng::Node* ui = nullptr;
    int tips = 0;

    // Also called from inside test bodies to get a fresh world per case, so what a previous case
    // left behind is reset here: the buttons, whose component pointers belong to the old world,
    // the manager and platform pointers, and the tip count. The two build flags are forced off,
    // and a case that wants one turns it on after this call.
    void SetUp() override {
        AdsWorld::SetUp();
        buttons_.clear();
        manager = nullptr;
        platform = nullptr;
        tips = 0;
        ASSERT_NE(GlobalSettingData::Instance(), nullptr);
        GlobalSettingData::Instance()->isDebugMode = false;
        GlobalSettingData::Instance()->IsEmptyPackage = false;
        ui = world().CreateNode("UI");
        ui->AddComponent<eng::Canvas>()->sortOrder = 100;
        auto* dm = ui->AddComponent<KivFramework::KivDialogManager>();
        dm->uiParent = ui;
        ui->AddComponent<KivFramework::KivBackEventService>();

        eng::Node* an = world().CreateNode("Analytics");
        auto* am = an->AddComponent<KivAnalysis::KivAnalysisManager>();
        // The list is emptied and the recorder attached before InitService, so the recorder is
        // already on the node when the analytics manager starts.
        am->LoadPrefabs.clear();
        analytics = an->AddComponent<RecordingAnalytics>();
        am->InitService();

        InstallAdsUi();
        auto real = KivAdsUi::ShowNotReadyTip;
        // Counts the tip and still runs the real one. The hook is copied first because the wrapper
        // replaces the very variable it was read from; calling through that variable would recurse
        // forever.
        KivAdsUi::ShowNotReadyTip = [this, real] {
            ++tips;
            real();
        };
    }
    void TearDown() override {
        // The counting wrapper holds this fixture's address in a global hook, so the standard
        // hooks are put back before the fixture can go away.
        InstallAdsUi();
        AdsWorld::TearDown();
    }

    // The platform has to hang below the manager's node before InitService runs. Without one,
    // platform stays null, and a test must not touch it.
    void MakeManager(bool withPlatform = true) {
        eng::Node* n = world().CreateNode("Services");
        manager = n->AddComponent<KivAdsManager>();
        platform = nullptr;
        if (withPlatform) platform = world().CreateNode("Rv", n)->AddComponent<FakeRvPlatform>();
        manager->InitService();
    }

    struct Button {
        KivAdsBtnRv* btn;
        std::vector<bool> rewards, clicks;
    };
    // Held by pointer because the callbacks keep the raw Button address: growing the vector moves
    // the unique_ptrs but leaves the Button objects where they are.
    std::vector<std::unique_ptr<Button>> buttons_;
    Button& MakeButton(const std::string& key, const std::string& position) {
        auto b = std::make_unique<Button>();
        eng::Node* n = world().CreateNode("RvBtn" + std::to_string(buttons_.size()), ui);
        n->AddComponent<eng::Image>();
        b->btn = n->AddComponent<KivAdsBtnRv>();
        b->btn->buttonName = n->name;
        b->btn->RvKey = key;
        b->btn->AnalysisKey = position;
        Button* raw = b.get();
        b->btn->OnRewardAc.Add(raw, [raw](bool r) { raw->rewards.push_back(r); });
        b->btn->OnRvClickAc.Add(raw, [raw](bool r) { raw->clicks.push_back(r); });
        buttons_.push_back(std::move(b));
        return *raw;
    }
    // The game clock moves on 0.2 s with each click, so a close that follows directly comes 0.2 s
    // after the press.
    void Click(Button& b) {
        b.btn->Click();
        StepSeconds(0.2f);  // past the click cooldown
    }
    std::vector<std::string> RvEvents() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, which makes this a prefix test; other
        // analytics events are dropped so that exact comparisons stay possible.
        for (auto& e : analytics->events)
            if (e.rfind("RV_", 0) == 0) out.push_back(e);
        return out;
    }
};

// The record of what was sent belongs to one button and its current position. Three clicks on the
// first button give one request and failure pair, yet three tips and three false click callbacks.
// No reward callback fires, because no attempt was started.
TEST_F(AdsManagerTest, NotReadyClickIsReportedOncePerPositionButTheTipShowsEveryTime) {
    MakeManager();
    Button& a = MakeButton("SkinRv", "PosA");
    Button& other = MakeButton("SkinRv", "PosA");
    Step();
    Click(a);
    Click(a);
    Click(a);
    const std::vector<std::string> once{"RV_request Position=PosA",
                                        "RV_show_fail Position=PosA Reason=ClickNotReady"};
    EXPECT_EQ(RvEvents(), once);
    EXPECT_EQ(tips, 3);
    EXPECT_EQ(a.clicks, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(a.rewards.empty());

    // Another position on the same button, a forgotten record, and another button: each once more.
    analytics->events.clear();
    // Four more clicks give three pairs: the first at PosB, none for the repeat, one after the
    // record is cleared, and one from the other button. That last one reports PosA although the
    // first button already did, so the record is not shared between buttons.
    a.btn->AnalysisKey = "PosB";
    Click(a);
    Click(a);
    a.btn->ClearSentEventRecord();
    Click(a);
    Click(other);
    EXPECT_EQ(RvEvents(),
              (std::vector<std::string>{
                  "RV_request Position=PosB", "RV_show_fail Position=PosB Reason=ClickNotReady",
                  "RV_request Position=PosB", "RV_show_fail Position=PosB Reason=ClickNotReady",
                  "RV_request Position=PosA", "RV_show_fail Position=PosA Reason=ClickNotReady"}));
}

// A close without a reward is not a failure at once: the result is held back about two seconds for
// a late report. The cases sit on both sides of that limit, at 1.9 s and 2.1 s, so changing the
// wait means changing them too.
TEST_F(AdsManagerTest, ARewardUpToTwoSecondsAfterTheCloseCounts) {
    struct Case {
        float rewardAfterClose;  // negative: before the close
        bool rewarded;
    };
    // The value 99 stands for a reward that never comes: it is above the 10 s bound tested below,
    // so neither branch calls Reward. Zero reports it right after the close.
    for (const Case& c :
         {Case{-1.f, true}, Case{0.f, true}, Case{1.9f, true}, Case{2.1f, false}, Case{99.f, false}}) {
        SCOPED_TRACE(c.rewardAfterClose);
        TearDown();
        SetUp();
        MakeManager();
        Button& b = MakeButton("OnlinePopRv", "OnlinePopRv");
        platform->ready = true;
        Step();
        // Taken as a baseline, so the check is on the change in the count and not on its starting
        // value.
        const int watched = GameData::WatchedRvCount();
        Click(b);
        ASSERT_EQ(platform->shows, 1);
        EXPECT_EQ(RvEvents(), (std::vector<std::string>{"RV_request Position=OnlinePopRv"}));
        if (c.rewardAfterClose < 0) platform->Reward();
        platform->Closed();
        if (c.rewardAfterClose >= 0 && c.rewardAfterClose < 10.f) {
            StepSeconds(c.rewardAfterClose);
            platform->Reward();
        }
        // Longer than the two-second wait, so the result is settled in all cases, and the exact
        // one-element comparison also catches a result delivered twice.
        StepSeconds(2.5f);
        EXPECT_EQ(b.rewards, std::vector<bool>{c.rewarded});
        EXPECT_EQ(GameData::WatchedRvCount(), watched + (c.rewarded ? 1 : 0));
        if (c.rewardAfterClose > 2.f && c.rewardAfterClose < 10.f) {
            // The late report must not make the next attempt, closed without one, count.
            platform->ready = true;
            // Only the 2.1 s case gets here. Its reward arrived with no attempt waiting for it; if
            // it were remembered, this second attempt would end in true instead of a second false.
            Click(b);
            platform->Closed();
            StepSeconds(2.5f);
            EXPECT_EQ(b.rewards, (std::vector<bool>{false, false}));
        }
    }
}

// Results are matched by key and not by the button that was pressed. Only the second button is
// clicked, but the first has the same key and is rewarded as well, while the one with key 7 hears
// nothing.
TEST_F(AdsManagerTest, ButtonsWithTheSameKeyBothRunAndOthersStayOut) {
    MakeManager();
    Button& strange = MakeButton("OnlinePopRv", "OnlinePopRv");
    Button& online = MakeButton("OnlinePopRv", "OnlinePopRv");
    Button& skin = MakeButton("7", "");
    int storeRefreshes = 0;
    KivEvents::refreshStoreItemEvent.Add(this, [&] { ++storeRefreshes; });
    platform->ready = true;
    Step();
    Click(online);
    platform->Reward();
    platform->Closed();
    // Half a second is enough here because the reward came before the close, so the two-second
    // wait for a late report does not apply.
    StepSeconds(0.5f);
    EXPECT_EQ(strange.rewards, std::vector<bool>{true});
    EXPECT_EQ(online.rewards, std::vector<bool>{true});
    EXPECT_TRUE(skin.rewards.empty());
    EXPECT_EQ(storeRefreshes, 2);  // each matching button announces its reward
    // The handler refers to a local counter, so it must be off the hub before the test returns.
    KivEvents::refreshStoreItemEvent.Remove(this);
}

// In these three situations the answer comes during the call itself: no frame is stepped between
// the request and the checks. No video is shown and no popup is left open.
TEST_F(AdsManagerTest, BuildSwitchesAndMissingPlatformGiveImmediateResults) {
    struct Case {
        const char* name;
        bool emptyPackage, platform, ready;
        bool result;
        int tips;
    };
    // An empty package grants the reward outright, even with a ready platform. A missing platform
    // refuses silently, while a platform that is present but not ready refuses with one tip.
    for (const Case& c : {Case{"empty package", true, true, false, true, 0},
                          Case{"no platform", false, false, false, false, 0},
                          Case{"not ready at show time", false, true, false, false, 1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GlobalSettingData::Instance()->IsEmptyPackage = c.emptyPackage;
        MakeManager(c.platform);
        Button& b = MakeButton("OnlinePopRv", "P");
        Step();
        if (c.platform) platform->ready = c.ready;
        // Forced past the button's own check, as a screen that asks the manager directly would.
        std::vector<std::pair<std::string, bool>> results;
        KivEvents::RvResultEvent.Add(this, [&](const AdsItemPtr& item, bool r) {
            results.push_back({item->rvItemId, r});
        });
        // The button was not clicked, yet it gets the result through its matching key, exactly as
        // the hub listener does.
        manager->ShowRewardVideo(std::make_shared<AdsItemData>("OnlinePopRv", 1));
        EXPECT_EQ(results, (std::vector<std::pair<std::string, bool>>{{"OnlinePopRv", c.result}}));
        EXPECT_EQ(b.rewards, std::vector<bool>{c.result});
        EXPECT_EQ(tips, c.tips);
        EXPECT_FALSE(KivFramework::KivDialogManager::Instance->hasPopup());
        if (c.platform) {
            EXPECT_EQ(platform->shows, 0);
            // With the empty package the platform is left entirely alone; otherwise it has had one
            // load request by now.
            EXPECT_EQ(platform->requests, c.emptyPackage ? 0 : 1);
        }
        KivEvents::RvResultEvent.Remove(this);
    }
}

// Debug mode puts a question in front of the video. Yes grants the reward without touching the
// platform; closing the popup falls through to the normal path, with its usual tip and failure or
// a real video.
TEST_F(AdsManagerTest, DebugModeAsksFirstYesGrantsOtherwiseTheRealPathRuns) {
    struct Case {
        const char* name;
        bool yes, ready;
        std::vector<bool> rewards;
        int shows, tips;
    };
    // The last case expects no rewards at all, neither true nor false: the video has started and
    // the test does not close it, so its result is still open.
    for (const Case& c :
         {Case{"yes", true, false, {true}, 0, 0}, Case{"closed, none ready", false, false, {false}, 0, 1},
          Case{"closed, video ready", false, true, {}, 1, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GlobalSettingData::Instance()->isDebugMode = true;
        MakeManager();
        Button& b = MakeButton("Main_Daily_login_rv", "Main_Daily_login_rv");
        Step();
        Click(b);  // debug mode counts as ready
        auto* popup = world().FindFirst<KivFramework::KivConfirmPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->TipsTxt, nullptr);
        EXPECT_EQ(popup->TipsTxt->text, GameLocalization::Get("txt_rv_debug_confirm")) << "its own question";
        EXPECT_TRUE(b.rewards.empty());
        StepSeconds(0.6f);  // shown, takes input
        EXPECT_EQ(popup->TipsTxt->text, GameLocalization::Get("txt_rv_debug_confirm"));
        // Set only after the popup is up, which shows that readiness is judged when the question
        // is answered and not when the button was clicked.
        platform->ready = c.ready;
        // The yes case goes on to ClosePopup as well. Its rewards must still be a single true, so
        // closing after an answer must not start the normal path.
        if (c.yes) popup->ClickChildBtn("YesBtn");
        popup->ClosePopup();
        ASSERT_TRUE(
            StepUntil([&] { return world().FindFirst<KivFramework::KivConfirmPopup>() == nullptr; }, 3.f));
        Step(2);
        EXPECT_EQ(b.rewards, c.rewards);
        EXPECT_EQ(platform->shows, c.shows);
        EXPECT_EQ(tips, c.tips);
    }
}

TEST_F(AdsManagerTest, ReadyLookFollowsThePlatformWithinOnePoll) {
    MakeManager();
    Button& b = MakeButton("7", "");
    b.btn->EnableUi = world().CreateNode("On", b.btn->node());
    b.btn->DisableUi = world().CreateNode("Off", b.btn->node());
    Step();
    EXPECT_FALSE(b.btn->EnableUi->activeSelf());
    EXPECT_TRUE(b.btn->DisableUi->activeSelf());
    platform->ready = true;
    // Just over one second, so the button's periodic check has come round once since the platform
    // became ready.
    StepSeconds(1.05f);
    EXPECT_TRUE(b.btn->EnableUi->activeSelf());
    EXPECT_FALSE(b.btn->DisableUi->activeSelf());
}

// Runs the local ad control and its video screen instead of the fake, so the manager is put
// together by hand: MakeManager would add the fake platform.
TEST_F(AdsManagerTest, BackKeyDuringTheLocalVideoClosesItWithoutReward) {
    LocalAdSettings::Get().loadLatency = 0.2f;
    eng::Node* n = world().CreateNode("Services");
    manager = n->AddComponent<KivAdsManager>();
    eng::Node* adNode = eng::InstantiateTemplate(world(), "_Ads/AdwerkAdControl", n);
    ASSERT_NE(adNode, nullptr);
    manager->InitService();
    struct Bottom : KivFramework::IBackEventLister {
        int presses = 0;
        // The comma operator counts the press and then returns true, so this listener claims any
        // key that reaches it.
        bool ProcessBackKeyEvent() override { return ++presses, true; }
    } bottom;
    // Registered before the video opens. A count of zero at the end means the video screen took
    // the key and did not pass it down.
    KivFramework::KivBackEventService::Instance->AddListener(&bottom);
    Button& b = MakeButton("OnlinePopRv", "OnlinePopRv");
    ASSERT_TRUE(StepUntil([&] { return manager->IsRvReady(); }, 5.f));
    Click(b);
    ASSERT_NE(world().FindFirst<LocalVideoScreen>(), nullptr);
    world().input().PushKey(eng::Key::Back, true);
    Step();
    world().input().PushKey(eng::Key::Back, false);
    // Leaves time for the screen to go and for the two-second wait for a late reward to run out,
    // after which the button gets its single false.
    StepSeconds(2.5f);
    EXPECT_EQ(world().FindFirst<LocalVideoScreen>(), nullptr);
    EXPECT_EQ(bottom.presses, 0);
    EXPECT_EQ(b.rewards, std::vector<bool>{false});
    // The listener lives on this function's stack while the service lives until TearDown, so it
    // has to be taken out here.
    KivFramework::KivBackEventService::Instance->RemoveListener(&bottom);
}

// Two separate conditions are covered: time away, a pure calculation on two timestamps, and a
// loaded splash, which depends on the control below the manager.
TEST_F(AdsManagerTest, SplashOnReturnOnlyAfterMoreThanFiveMinutesAndOnlyWhenLoaded) {
    LocalAdSettings::Get().splashEnabled = true;
    LocalAdSettings::Get().loadLatency = 0.5f;
    eng::Node* n = world().CreateNode("Services");
    manager = n->AddComponent<KivAdsManager>();
    auto* splash = world().CreateNode("Splash", n)->AddComponent<LocalSplashAdControl>();
    manager->InitService();
    Step();  // the first request goes out on the first frame; nothing is loaded yet
    EXPECT_FALSE(manager->TryShowSplashAd("GameStart"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsSplashAdsReady(); }, 2.f));

    struct Case {
        int awaySeconds;
        bool shows;
    };
    const int64_t left = 1'000'000;
    // The limit is strict: 300 s away is still too short and 360 s is enough. For the short
    // absences the && stops before TryShowSplashAd, so no show event is recorded.
    for (const Case& c : {Case{4 * 60, false}, Case{5 * 60, false}, Case{6 * 60, true}}) {
        SCOPED_TRACE(c.awaySeconds);
        analytics->events.clear();
        const bool shown =
            KivAdsManager::AwayLongEnough(left, left + c.awaySeconds) && manager->TryShowSplashAd("BackApp");
        EXPECT_EQ(shown, c.shows);
        EXPECT_EQ(analytics->events, c.shows ? std::vector<std::string>{"SplashAdShow Position=BackApp"}
                                             : std::vector<std::string>{});
    }
    Step();
    EXPECT_TRUE(splash->showing());
    StepSeconds(LocalAdSettings::Get().splashSeconds + 0.5f);
    EXPECT_FALSE(splash->showing());
    // Switched off (as the hub's flag can), a loaded splash is never ready.
    ASSERT_TRUE(StepUntil([&] { return splash->IsSplashAdsReady(); }, 20.f));
    // The control was seen to be loaded just before, so the manager's refusal can come only from
    // this flag.
    KivEvents::SplashAdsEnable = false;
    EXPECT_FALSE(manager->IsSplashAdsReady());
}

}  // namespace
}  // namespace adstest
