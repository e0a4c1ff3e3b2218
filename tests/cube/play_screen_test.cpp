// The play screen in the booted start scene, headless: the menu's tweens, the online countdown, the
// guards, resume before the start is over, the loading popup's back key and rebuilds over a turn.
#include <gtest/gtest.h>

#include "cube/GameManager.h"
#include "cube/GameStrangeCubePopup.h"
#include "data/GlobalSettingData.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivBackEventService.h"
#include "framework/KivDialogManager.h"
#include "framework/KivSoundManager.h"
#include "services/KivEvents.h"
#include "services/ads/LocalAdSettings.h"
#include "services/ads/LocalSplashAdControl.h"
#include "services/analytics/KivAnalysisManager.h"
#include "support/PlayWorld.h"
#include "support/RecordingAnalytics.h"

namespace {

using KivFramework::KivDialogManager;
using KivFramework::KivEvents;

class PlayScreen : public testsupport::PlayWorld {
protected:
    void SetUp() override { BootStart(); }
};

// Keys are the buttons they stand for: the same guards, the same analytics, the same popups.
TEST_F(PlayScreen, KeysGoThroughTheButtonsTheyStandFor) {
    auto* analytics = testsupport::RecordAnalytics();
    ASSERT_NE(analytics, nullptr);
    ClosePopups();
    ASSERT_TRUE(gm->Inited);
    // Letter and digit shortcuts are held with Ctrl (plain letters turn the cube in notation).
    // A shortcut, then frames until what it started has settled (the cube at rest, popups shown).
    auto press = [&](eng::Key k) {
        using eng::Key;
        const bool ctrl = k == Key::S || k == Key::N || k == Key::R || k == Key::Z || k == Key::Y ||
                          (k >= Key::Num0 && k <= Key::Num9);
        if (ctrl) world().input().PushKey(Key::Ctrl, true);
        world().input().PushKey(k, true);
        Step();
        world().input().PushKey(k, false);
        if (ctrl) world().input().PushKey(Key::Ctrl, false);
        Step();
        WaitUntil([&] { return CubeIdle() && PopupsSettled(); }, "the shortcut to settle");
    };

    // The size the cube already has: nothing happens, the history and the timer stay.
    press(eng::Key::S);
    EXPECT_EQ(analytics->Count("ClickBtn Position=RandomCubesBtn"), 1);
    gm->AddNewRotateOperation(GameManager::wordAxis[0], gm->allCubes[0]);  // a turn made before
    WaitIdle();
    const size_t history = gm->history().turns().size();
    ASSERT_GT(history, 0u);
    Click("RecordTimeBtn");
    StepSeconds(2.f);
    const int timer = gm->curTime();
    ASSERT_GT(timer, 0);
    press(eng::Key::Num3);
    EXPECT_EQ(gm->history().turns().size(), history);
    EXPECT_TRUE(gm->recordTime());
    EXPECT_GE(gm->curTime(), timer);
    EXPECT_EQ(analytics->Count("SelectRowBtn Position=3"), 0);

    // Another size is a confirmed choice of the size popup.
    press(eng::Key::Num4);
    EXPECT_EQ(gm->curRow, 4);
    EXPECT_EQ(analytics->Count("SelectRowBtn Position=4"), 1);
    press(eng::Key::Minus);
    EXPECT_EQ(gm->curRow, 3);
    EXPECT_EQ(analytics->Count("SelectRowBtn Position=3"), 1);

    press(eng::Key::N);
    EXPECT_EQ(analytics->Count("ClickBtn Position=ResetCubesBtn"), 1);

    // The strange cube only through its video: F2 opens the popup; F12 is a debug-mode key.
    press(eng::Key::F12);
    EXPECT_FALSE(gm->isStrangeCube());
    press(eng::Key::F2);
    EXPECT_FALSE(gm->isStrangeCube());
    EXPECT_EQ(analytics->Count("ClickBtn Position=StrangeCubeBtn"), 1);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameStrangeCubePopup"});
    press(eng::Key::S);  // under a popup the play screen's keys do nothing
    EXPECT_EQ(analytics->Count("ClickBtn Position=RandomCubesBtn"), 1);
    ClosePopups();
    GlobalSettingData::Instance()->isDebugMode = true;
    press(eng::Key::F12);
    GlobalSettingData::Instance()->isDebugMode = false;
    EXPECT_TRUE(gm->isStrangeCube());
}

// The first start waits for its rotation-tip popup, that one and no other: settings opened again
// right after it is gone (a new popup, most likely at the same address) do not hold the start back.
class FirstStart : public testsupport::WorldTest {};

TEST_F(FirstStart, TheStartWaitsForItsOwnTipPopupOnly) {
    testsupport::AgreeToPolicy(*this);
    ASSERT_NE(eng::InstantiateTemplate(world(), "Scenes/Start", nullptr), nullptr);
    Step(2);
    auto* dm = KivDialogManager::Instance;
    ASSERT_NE(dm, nullptr);
    StepSeconds(0.5f);
    ASSERT_EQ(dm->OpenPopupKeys(), std::vector<std::string>{"GameSettingPopup"});
    eng::Handle<KivFramework::KivPopupBase> tip(dm->existPopupList.front());
    const void* address = tip.get();
    tip.get()->ClosePopup();
    for (int i = 0; i < 120 && tip.get(); ++i) Step();
    ASSERT_EQ(tip.get(), nullptr);
    KivEvents::uiButtonClickEvent.Invoke("SettingBtn");  // in the frame right after it went
    Step();
    RecordProperty("sameAddress", dm->existPopupList.front() == address);
    StepSeconds(0.2f);
    EXPECT_EQ(dm->OpenPopupKeys(), (std::vector<std::string>{"GameSettingPopup", "GameSelectRowPopup"}));
}

TEST_F(PlayScreen, MenuTwiceQuicklyEndsWhereTheLastPressPointed) {
    ClosePopups();
    ASSERT_TRUE(gm->Inited);
    ASSERT_NE(gm->menuBgUi, nullptr);
    Click("MapMenuBtn");
    StepSeconds(0.3f);
    EXPECT_TRUE(gm->selectRowBtn->activeSelf());
    EXPECT_FLOAT_EQ(gm->resetBtn->localPosition.y, -270.f);
    EXPECT_FLOAT_EQ(gm->menuBgUi->size().y, 290.f);  // four buttons: size, scramble, reset, solve

    // Closing, then opening again halfway: the height tween restarts from where it was.
    Click("MapMenuBtn");
    StepSeconds(0.1f);
    const float halfway = gm->menuBgUi->size().y;
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 290.f);
    Click("MapMenuBtn");
    Step();
    EXPECT_GE(gm->menuBgUi->size().y, halfway - 1.f);  // no jump back to 0 or 290
    StepSeconds(0.3f);
    EXPECT_TRUE(gm->menuBtnsShowed);
    EXPECT_FLOAT_EQ(gm->menuBgUi->size().y, 290.f);
    for (eng::Node* b : {gm->selectRowBtn, gm->randomBtn, gm->resetBtn})
        EXPECT_TRUE(b->activeSelf()) << b->name;

    Click("MapMenuBtn");
    StepSeconds(0.3f);
    for (eng::Node* b : {gm->selectRowBtn, gm->randomBtn, gm->resetBtn}) {
        EXPECT_FALSE(b->activeSelf()) << b->name;
        EXPECT_FLOAT_EQ(b->localPosition.y, 0.f);
    }
}

TEST_F(PlayScreen, OnlineCountdownRunsDuringStartAndOpensOnlyWhenFull) {
    // Counting starts with the screen's first frame, also while the size popup is open.
    EXPECT_EQ(gm->OnlineTimeText->text, "09:59");
    StepSeconds(1.f);
    EXPECT_EQ(gm->OnlineTimeText->text, "09:58");
    ClosePopups();
    Click("OnlineRewardBtn");
    Step();
    EXPECT_TRUE(Popups().empty()) << "before 600 s only a tip";

    gm->OnlineTotalTime = 599;
    StepSeconds(1.05f);
    EXPECT_EQ(gm->OnlineTimeText->text, "00:00");
    eng::Node* countdown = gm->OnlineTimeText->node()->parent();
    eng::Node* label = countdown->parent()->Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_FALSE(label->activeSelf()) << "the countdown stands in for the button's label";
    StepSeconds(1.05f);
    EXPECT_FALSE(countdown->activeSelf()) << "the countdown gives way";
    EXPECT_TRUE(label->activeSelf()) << "to the label";
    EXPECT_TRUE(gm->RedPoint_Online->activeSelf()) << "and the red mark";
    EXPECT_EQ(gm->OnlineTotalTime, 600) << "no counting once full";
}

TEST_F(PlayScreen, GuardedButtonsAreDroppedDuringAScramble) {
    ClosePopups();
    ASSERT_TRUE(gm->TryStartRandomCubes());
    Step();
    for (const char* name : {"MapSelectRowPopupBtn", "MapSkinBtn", "RandomCubesBtn", "ResetCubesBtn"}) {
        Click(name);
        Step();
        EXPECT_TRUE(Popups().empty()) << name;
    }
    EXPECT_TRUE(gm->isScrambling()) << "the reset did not stop the scramble";
    // Unguarded: the settings popup opens during the scramble.
    Click("SettingBtn");
    Step();
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameSettingPopup"});
}

TEST_F(PlayScreen, ResumeBeforeTheStartIsOverShowsNoSplash) {
    KivAds::LocalAdSettings::Get().splashEnabled = true;
    StepSeconds(18.f);  // the next splash request (15 s on) loads one; the size popup keeps the start waiting
    auto* splash = world().FindFirst<KivAds::LocalSplashAdControl>(true);
    ASSERT_NE(splash, nullptr);
    ASSERT_TRUE(splash->IsSplashAdsReady());
    auto awayAndBack = [&](double seconds) {
        world().SetApplicationPaused(true);
        Step();
        system().AdvanceClock(seconds);
        world().SetApplicationPaused(false);
        Step();
    };
    ASSERT_FALSE(gm->Inited);
    awayAndBack(600);
    EXPECT_EQ(splash->shownCount(), 0) << "not before the start is over";
    ClosePopups();
    ASSERT_TRUE(gm->Inited);
    awayAndBack(301);
    EXPECT_EQ(splash->shownCount(), 1) << "more than five minutes away";
}

TEST_F(PlayScreen, LoadingPopupSwallowsTheBackKey) {
    ClosePopups();
    auto* loading = KivDialogManager::Instance->CreatePopup<GameLoadingPopup>("_Popup/GameLoadingPopup");
    ASSERT_NE(loading, nullptr);
    WaitUntil([] { return PopupsSettled(); }, "the loading popup to open");
    KivFramework::KivBackEventService::Instance->ProcessBackEvent();
    StepSeconds(0.5f);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameLoadingPopup"});
    EXPECT_FALSE(system().quitRequested());
    // Without it the same key quits from the bare screen.
    loading->ForceClosePopup();
    WaitPopupsClosed();
    KivFramework::KivBackEventService::Instance->ProcessBackEvent();
    EXPECT_TRUE(system().quitRequested());
}

TEST_F(PlayScreen, StrangeCubeOverARunningTurnAndScramble) {
    ClosePopups();
    gm->curRow = 6;
    gm->InitCubes(false);
    Step();
    ASSERT_TRUE(gm->TryStartRandomCubes());
    StepSeconds(0.1f);
    ASSERT_TRUE(gm->isTurning());
    gm->ApplyStrangeCube();
    EXPECT_FALSE(gm->isTurning());
    EXPECT_FALSE(gm->isScrambling());
    EXPECT_TRUE(gm->canRotateCubes());
    Step();
    ASSERT_EQ(gm->allCubes.size(), 26u);
    const int turns = gm->turns().turnCount;
    StepSeconds(2.f);
    EXPECT_EQ(gm->turns().turnCount, turns) << "the old scramble must not go on with the new cube";
    for (eng::Node* c : gm->allCubes) EXPECT_EQ(c->parent(), gm->cubesParent) << c->name;
}

}  // namespace

namespace {

// The layer-turn clack goes through the sound manager: the effects switch mutes it like every other
// effect, and it sits on the main layer, not the music's.
TEST_F(PlayScreen, TurnSoundFollowsTheEffectsSwitch) {
    ClosePopups();
    auto* sound = KivFramework::KivSoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    auto turnSources = [&] {
        std::vector<eng::AudioSource*> out;
        for (auto* src : world().FindAll<eng::AudioSource>(true))
            if (src->clip && src->clip->name.find("rotate_audio") != std::string::npos) out.push_back(src);
        return out;
    };
    sound->MuteSoundByLayer(KivFramework::SoundLayer::Main, true);
    eng::Node* cube = gm->allCubes.front();
    gm->AddNewRotateOperation(GameManager::wordAxis[0], cube);
    Step();
    auto muted = turnSources();
    ASSERT_FALSE(muted.empty()) << "the turn played no sound";
    for (auto* src : muted) EXPECT_TRUE(src->mute);

    WaitIdle();
    sound->MuteSoundByLayer(KivFramework::SoundLayer::Main, false);
    gm->AddNewRotateOperation(GameManager::wordAxis[0], cube);
    Step();
    bool audible = false;
    for (auto* src : turnSources()) audible |= src->isPlaying() && !src->mute;
    EXPECT_TRUE(audible);
}

}  // namespace
