// The online gift on the booted play screen, headless: the claim restarts the count, doubled claims
// cap at 5, an unwatched video changes nothing, the reward skin is the same in every start.
#include <gtest/gtest.h>

#include "cube/GameManager.h"
#include "data/GameData.h"
#include "framework/ComFlyIconTool.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "rewards/GameOnlineRewardPopup.h"
#include "services/KivEvents.h"
#include "support/PlayWorld.h"

namespace {

using KivFramework::KivDialogManager;

class OnlineReward : public testsupport::PlayWorld {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        SkipDailyReward();  // no daily popup in between
        BootStart();
        ClosePopups();
        ASSERT_TRUE(Popups().empty());
    }
    // Fills the count and opens the gift through the menu button.
    GameOnlineRewardPopup* Open() {
        gm->OnlineTotalTime = 600;
        Click("OnlineRewardBtn");
        StepSeconds(0.5f);
        return world().FindFirst<GameOnlineRewardPopup>();
    }
};

TEST_F(OnlineReward, DoubledClaimCapsAtFiveAndTheCountRestarts) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    const int skin = popup->CurSkinIndex;
    ASSERT_GE(skin, 2);
    ASSERT_LE(skin, GameData::Instance().MaxSkinCount);
    EXPECT_EQ(prefs().GetInt("OnlineRewardSkin", 0), skin);
    EXPECT_EQ(popup->RvBtn->RvKey, "OnlinePopRv");
    GameData::Instance().AddSkinCount(skin, 4);

    popup->RvBtn->OnRewardAc.Invoke(false);
    Step();
    EXPECT_EQ(GameData::Instance().GetSkinCount(skin), 4) << "an unwatched video changes nothing";
    EXPECT_EQ(world().FindFirst<GameOnlineRewardPopup>(), popup) << "and the popup stays";

    popup->RvBtn->OnRewardAc.Invoke(true);
    EXPECT_EQ(GameData::Instance().GetSkinCount(skin), 5);
    EXPECT_EQ(gm->OnlineTotalTime, 0);
    EXPECT_EQ(world().FindAll<KivFramework::ComFlyIconTool>().size(), 1u);
    popup->ClickChildBtn("FreeGetBtn");  // a late press of the plain claim gives nothing more
    Step();
    EXPECT_EQ(gm->OnlineTimeText->text, "09:59") << "the count resumes at the next frame";
    StepSeconds(1.f);
    EXPECT_TRUE(KivDialogManager::Instance->OpenPopupKeys().empty());
    EXPECT_EQ(GameData::Instance().GetSkinCount(skin), 5);
}

// Time in the background is not play time: the count stands still from pause to resume and goes
// on from where it stood, one second a second.
TEST_F(OnlineReward, TheCountStandsStillWhileTheGameIsPaused) {
    const int before = gm->OnlineTotalTime;
    world().SetApplicationPaused(true);
    StepSeconds(30.f);
    EXPECT_EQ(gm->OnlineTotalTime, before);
    world().SetApplicationPaused(false);
    Step();
    EXPECT_LE(gm->OnlineTotalTime, before + 1);
    StepSeconds(10.f);
    EXPECT_GE(gm->OnlineTotalTime, before + 10);
    EXPECT_LE(gm->OnlineTotalTime, before + 11);
}

TEST_F(OnlineReward, EveryStartGivesTheSameSkin) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    const int skin = popup->CurSkinIndex;
    popup->ClickChildBtn("FreeGetBtn");
    StepSeconds(1.f);
    EXPECT_EQ(GameData::Instance().GetSkinCount(skin), 1);
    EXPECT_EQ(gm->OnlineTimeText->text, "09:59");
    for (int seed : {1, 2, 3}) {
        Restart();
        system().Seed(seed);
        Boot();
        EXPECT_LT(gm->OnlineTotalTime, 5) << "each start counts from 0";
        popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->CurSkinIndex, skin);
        popup->ClickChildBtn("FreeGetBtn");
        StepSeconds(1.f);
    }
    EXPECT_EQ(GameData::Instance().GetSkinCount(skin), 4);
}

TEST_F(OnlineReward, TableWithOnlyTheDefaultSkinGivesNothing) {
    GameData::Instance().MaxSkinCount = 1;
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurSkinIndex, 0);
    EXPECT_EQ(prefs().GetInt("OnlineRewardSkin", 0), 0) << "no choice stored";
    popup->ClickChildBtn("FreeGetBtn");
    EXPECT_EQ(gm->OnlineTotalTime, 0) << "the count still restarts";
    EXPECT_TRUE(world().FindAll<KivFramework::ComFlyIconTool>().empty());
}

}  // namespace
