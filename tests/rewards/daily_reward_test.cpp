// The daily login reward on the booted play screen, headless: the cycle of skins, the popup that
// opens by itself while due, plain and doubled claims, the midnight rule, the back key mid-claim.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "cube/GameManager.h"
#include "data/ComDateTime.h"
#include "data/GameData.h"
#include "framework/ComFlyIconTool.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivBackEventService.h"
#include "framework/KivDialogManager.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "rewards/GameDailyReWardPopup.h"
#include "services/analytics/KivAnalysisManager.h"
#include "support/PlayWorld.h"
#include "support/RecordingAnalytics.h"

namespace {

using KivFramework::KivDialogManager;

// Shared start of the daily reward tests. SetUp boots the start screen, StartUntilDaily clears the
// start-up popups and waits for the daily popup, and the tests then check the popup, the GameData
// counters, the saved prefs and the event system against each other. Tests that need a special
// state must prepare it before StartUntilDaily, because the popup opens from whatever is stored at
// that moment.
class DailyReward : public testsupport::PlayWorld {
protected:
    void SetUp() override { BootStart(); }
    void CloseAll() { ClosePopups(0.5f); }
    // Past the start-up popups, up to the daily popup's opening and its show animation.
    GameDailyReWardPopup* StartUntilDaily() {
        // The start-up popups must go first. The 1.5 s then covers one round of the once-a-second
        // due check plus the show animation. The result is null when no popup opened, so callers
        // assert on it before use; the check in here is an EXPECT because ASSERT cannot be used in
        // a function that returns a value.
        CloseAll();
        EXPECT_TRUE(gm->Inited);
        StepSeconds(1.5f);
        return world().FindFirst<GameDailyReWardPopup>();
    }
    eng::LocalDateTime Now() const { return ComDateTime::LocalNow(); }
    // The time of day is cut off before the day is added, so this is the coming midnight and not
    // 24 hours from now. It is the moment the next reward falls due.
    eng::LocalDateTime Tomorrow() const { return ComDateTime::AddDays(ComDateTime::DatePart(Now()), 1); }
};

TEST_F(DailyReward, CycleSkinsFollowTheSavedStartAndSkipTheDefaultSkin) {
    struct Case {
        int skins, saveIndex;
        std::vector<int> want;
        int nextIndex;
    };
    // Each cycle starts with the skin the one before ended on: row one ends on 10 and saves 10,
    // and row two starts at 10 and saves 18. Nine skins are needed because the seventh day gives
    // three.
    const Case cases[] = {
        {20, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},           // fresh install
        {20, 10, {10, 11, 12, 13, 14, 15, 16, 17, 18}, 18},  // the next cycle
        {20, 18, {18, 19, 2, 5, 6, 7, 8, 9, 10}, 10},        // wrapping: 0 -> 2 and a becomes 2
        {2, 0, {2, 2, 2, 2, 2, 2, 2, 2, 2}, 2},              // a table of two skins
    };
    for (const Case& c : cases) {
        GameData::Instance().MaxSkinCount = c.skins;
        // Emptying the kept cycle forces the next GetSkinsByDay to build one from the save index;
        // otherwise each row would read the skins of the row before.
        gm->SetDailySkins({});
        gm->SetSaveSkinIndex(c.saveIndex);
        std::vector<int> got;
        for (int d = 0; d < 7; ++d)
            for (int s : gm->GetSkinsByDay(d)) got.push_back(s);
        EXPECT_EQ(got, c.want) << c.skins << " skins from " << c.saveIndex;
        // Seven calls were made, yet the index moved by one cycle: only the first call builds, the
        // others read the kept list. Building on each call would have pushed the first row past
        // 10.
        EXPECT_EQ(gm->SaveSkinIndex(), c.nextIndex);
        EXPECT_EQ(prefs().GetString("DailySkinsSaveKey", ""), eng::Json(c.want).dump()) << "stored compactly";
        EXPECT_EQ(gm->GetSkinsByDay(6).size(), 3u) << "the kept cycle";
    }
    // Nothing but the default skin: no cycle; a damaged list or a day out of range: no crash.
    GameData::Instance().MaxSkinCount = 1;
    // The cycle has to be emptied here too, or the last row's kept list would answer instead of
    // the one-skin rule.
    gm->SetDailySkins({});
    EXPECT_TRUE(gm->GetSkinsByDay(0).empty());
    GameData::Instance().MaxSkinCount = 20;
    // The text lacks its closing bracket and holds a string among the numbers. It must read as an
    // empty list, which leads the next GetSkinsByDay to build a new cycle.
    prefs().SetString("DailySkinsSaveKey", "[2,3,\"x\"");
    EXPECT_TRUE(gm->DailySkins().empty());
    EXPECT_EQ(gm->GetSkinsByDay(0).size(), 1u) << "a new cycle";
    // A cycle exists at this point, so the empty results come from the day being outside 0 to 6,
    // not from a missing list.
    EXPECT_TRUE(gm->GetSkinsByDay(7).empty());
    EXPECT_TRUE(gm->GetSkinsByDay(-1).empty());
}

TEST_F(DailyReward, FreshInstallOpensByItselfAndThePlainClaimGivesDayOne) {
    EXPECT_TRUE(gm->RedPoint_DailyReward->activeSelf()) << "due on a fresh install";
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameDailyReWardPopup"});
    // ASSERT and not EXPECT, since the loop below indexes seven items.
    ASSERT_EQ(popup->DailyRewardItems.size(), 7u);
    for (int d = 0; d < 7; ++d) {
        auto* item = popup->DailyRewardItems[d];
        EXPECT_EQ(item->SelfDay, d);
        // Days count from 0 in the code and from 1 on screen. With no claim yet the login day is
        // 0, so only the first item carries the current tag and none is masked.
        EXPECT_EQ(item->Daytxt->text, "Day " + std::to_string(d + 1));
        EXPECT_EQ(item->CurDayTag->activeSelf(), d == 0);
        EXPECT_FALSE(item->RewardMask->activeSelf());
    }
    EXPECT_EQ(popup->DailyRewardItems[6]->TargetSkins.size(), 3u);
    EXPECT_EQ(popup->DailyRewardItems[0]->CountTexts[0]->text, "x1");
    const int first = popup->DailyRewardItems[0]->TargetSkins.at(0);
    EXPECT_EQ(first, 2);

    popup->ClickChildBtn("FreeGetBtn");
    Step();
    EXPECT_FALSE(gm->CurEventSystem->enabled) << "no input while the skins fly";
    EXPECT_TRUE(popup->DailyRewardItems[0]->RewardMask->activeSelf());
    // One frame after the press the day, the skin and the next due time are already stored, while
    // the icon has only begun to fly. The claim does not wait for its animation, which is why
    // closing the popup early cannot lose the reward.
    EXPECT_EQ(GameData::CurLogInDay(), 1);
    EXPECT_EQ(GameData::Instance().GetSkinCount(first), 1);
    EXPECT_EQ(prefs().GetString("DailyRewardTime", ""), ComDateTime::ToText(Tomorrow()));
    EXPECT_FALSE(world().FindAll<KivFramework::ComFlyIconTool>().empty()) << "the skin flies to its button";
    popup->ClickChildBtn("FreeGetBtn");  // a second press in the same claim gives nothing
    // Long enough for the flight to land and the popup to close itself, after which input must be
    // on again.
    StepSeconds(1.5f);
    EXPECT_EQ(GameData::Instance().GetSkinCount(first), 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(gm->CurEventSystem->enabled);
    EXPECT_FALSE(gm->RedPoint_DailyReward->activeSelf());
    // Three seconds span several rounds of the once-a-second check, so a popup that still counted
    // as due would have reopened.
    StepSeconds(3.f);
    EXPECT_TRUE(Popups().empty()) << "claimed: stays closed until midnight";
}

// Reopened after the claim (the Daily button): the coming day shows as tomorrow's with the time
// left, no claim is offered, and neither a press nor a late video gives it.
TEST_F(DailyReward, ReopenedWhenNotDueShowsTomorrowAndTheTimeLeftAndGivesNothing) {
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    popup->ClickChildBtn("FreeGetBtn");
    StepSeconds(1.5f);
    ASSERT_TRUE(Popups().empty());
    ASSERT_EQ(GameData::CurLogInDay(), 1);
    KivDialogManager::Instance->CreateNewDialog("GameDailyReWardPopup");
    StepSeconds(1.f);
    // The first popup closed after its claim, so the old pointer must not be used again; the newly
    // created one has to be looked up.
    popup = world().FindFirst<GameDailyReWardPopup>();
    ASSERT_NE(popup, nullptr);
    eng::Node* panel = popup->node()->Find("Panel");
    EXPECT_FALSE(panel->Find("FreeGetBtn")->activeInHierarchy()) << "no Claim";
    EXPECT_FALSE(panel->Find("RvBtn")->activeInHierarchy()) << "no double-reward video";
    eng::Node* next = panel->Find("NextText");
    ASSERT_TRUE(next && next->activeInHierarchy());
    // The expected clock is the whole seconds to midnight split into parts: 3725 s gives 3725 /
    // 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05.
    const auto left = Tomorrow().epochSeconds - Now().epochSeconds;
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", left / 3600, (left / 60) % 60, left % 60);
    EXPECT_EQ(next->GetComponent<eng::Text>()->text, "Next reward in " + clock);
    // One claim was made, so the login day is 1 and the item at index 1 is the coming one. It
    // carries the current tag, but with the text for tomorrow.
    auto* day2 = popup->DailyRewardItems.at(1);
    EXPECT_TRUE(day2->CurDayTag->activeSelf());
    EXPECT_EQ(day2->CurDayTag->Find("Today/Text")->GetComponent<eng::Text>()->text, "Tomorrow");
    const int skin = day2->TargetSkins.at(0);
    // The press goes to the button by name although it is hidden, so the claim has to check for
    // itself that the reward is due.
    popup->ClickChildBtn("FreeGetBtn");
    StepSeconds(1.5f);
    EXPECT_EQ(GameData::CurLogInDay(), 1) << "day 2 is not given today";
    EXPECT_EQ(GameData::Instance().GetSkinCount(skin), 0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameDailyReWardPopup"}) << "it stays open to read";
}

TEST_F(DailyReward, DismissedWhileDueComesBackAboutASecondLater) {
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    popup->ClosePopup();
    // The frame limit turns a popup that never closes into a failed assert instead of an endless
    // loop.
    int frames = 0;
    while (!Popups().empty() && frames < 60) Step(), ++frames;
    ASSERT_TRUE(Popups().empty()) << "closed";
    // The check runs once a second: back within that second, as a new popup.
    StepSeconds(1.05f);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameDailyReWardPopup"});
    // Closing without a claim must not move the login day, or the player would lose that day's
    // skin.
    EXPECT_EQ(GameData::CurLogInDay(), 0);
}

TEST_F(DailyReward, DoubledSeventhDayCapsEachOfItsThreeSkinsAndEndsTheCycle) {
    GameData::SetCurLogInDay(6);
    GameData::Instance().MaxSkinCount = 20;
    // A fixed cycle makes the last three entries, 8, 9 and 10, the skins of the seventh day.
    gm->SetDailySkins({2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The start counts test the cap of 5 around a doubled reward of 2: 4 + 2 stops at 5, 5 + 2
    // stays at 5, and 0 + 2 gives 2.
    for (int s : {8, 9, 10}) GameData::Instance().AddSkinCount(s, s == 8 ? 4 : s == 9 ? 5 : 0);
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->DailyRewardItems[6]->CurDayTag->activeSelf());
    EXPECT_TRUE(popup->DailyRewardItems[5]->RewardMask->activeSelf());
    ASSERT_NE(popup->RvBtn, nullptr);
    EXPECT_EQ(popup->RvBtn->RvKey, "Main_Daily_login_rv");
    // The reward callback carries whether the video was watched. False has to leave the popup
    // usable, because the same button is then invoked with true.
    popup->RvBtn->OnRewardAc.Invoke(false);
    Step();
    EXPECT_EQ(GameData::CurLogInDay(), 6) << "an unwatched video gives nothing";
    popup->RvBtn->OnRewardAc.Invoke(true);
    Step();
    EXPECT_EQ(GameData::CurLogInDay(), 7);
    EXPECT_EQ(GameData::Instance().GetSkinCount(8), 5);
    EXPECT_EQ(GameData::Instance().GetSkinCount(9), 5);
    EXPECT_EQ(GameData::Instance().GetSkinCount(10), 2);
    EXPECT_TRUE(gm->DailySkins().empty()) << "the next opening makes a new cycle";
    // One icon flies for each skin, not for each copy, and skin 9 flies too although its count was
    // already full.
    EXPECT_EQ(world().FindAll<KivFramework::ComFlyIconTool>().size(), 3u);
    StepSeconds(1.f);
    EXPECT_TRUE(Popups().empty());
}

// Each press of the video button reports the popup's place, whether or not a video is ready.
TEST_F(DailyReward, EveryPressOfTheVideoButtonSendsItsAnalysisKey) {
    // The recorder is put in place before the popup opens, so both presses below reach it.
    auto* analytics = testsupport::RecordAnalytics();
    ASSERT_NE(analytics, nullptr);
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->RvBtn, nullptr);
    popup->RvBtn->Click();
    StepSeconds(0.2f);
    popup->RvBtn->Click();
    EXPECT_EQ(analytics->Count("Main_Daily_login_rv"), 2);
}

TEST_F(DailyReward, BackKeyDuringTheClaimStillGivesInputBack) {
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    popup->ClickChildBtn("FreeGetBtn");
    Step();
    ASSERT_FALSE(gm->CurEventSystem->enabled);
    // The back key works although the claim has switched the event system off, so the popup can
    // vanish while its routine is still waiting.
    KivFramework::KivBackEventService::Instance->ProcessBackEvent();
    StepSeconds(0.4f);
    EXPECT_EQ(world().FindFirst<GameDailyReWardPopup>(true), nullptr) << "gone before the routine's end";
    // If only the end of the claim routine switched input on, the play screen would stay dead to
    // touches after this close.
    EXPECT_TRUE(gm->CurEventSystem->enabled);
    EXPECT_EQ(GameData::CurLogInDay(), 1) << "the reward was given";
}

TEST_F(DailyReward, ClaimAtOneMinuteToMidnightIsDueAgainAtMidnight) {
    const auto now = Now();
    // 23 * 3600 + 59 * 60 = 86340 s after the day's start, which is 23:59:00. The clock must be
    // moved before the popup opens, so that the claim itself happens at that time.
    const auto late = ComDateTime::AddSeconds(ComDateTime::DatePart(now), 23 * 3600 + 59 * 60);
    system().AdvanceClock(static_cast<double>(late.epochSeconds - now.epochSeconds));
    auto* popup = StartUntilDaily();
    ASSERT_NE(popup, nullptr);
    popup->ClickChildBtn("FreeGetBtn");
    StepSeconds(1.5f);
    EXPECT_FALSE(gm->DailyRewardDue());
    // Adding 59 s lands on 23:59:59 although about three seconds of frames were stepped since
    // 23:59:00, so the test counts on stepping leaving this clock alone.
    system().AdvanceClock(59);
    EXPECT_FALSE(gm->DailyRewardDue()) << "23:59:59";
    system().AdvanceClock(2);
    EXPECT_TRUE(gm->DailyRewardDue()) << "00:00:01";
    // One round of the check lights the red point from the due time, while the popup also depends
    // on HaveDailyReward, which still holds the value from after the claim.
    StepSeconds(1.2f);
    EXPECT_TRUE(gm->RedPoint_DailyReward->activeSelf());
    EXPECT_EQ(Popups(), std::vector<std::string>{}) << "HaveDailyReward is read again only at its moments";
    // Reads HaveDailyReward again, after which the next check opens the popup.
    gm->InitDailyReward();
    StepSeconds(1.5f);
    EXPECT_EQ(Popups(), std::vector<std::string>{"GameDailyReWardPopup"});
}

}  // namespace
