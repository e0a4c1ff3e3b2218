// The lottery wheel in the booted game, headless: opening, the ticket draw's spin and award, video
// draws, the seventh draw, the action area's three states, closing mid-spin and during the show.
#include <gtest/gtest.h>

#include <cmath>

#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "framework/ComFlyIconTool.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivBackEventService.h"
#include "framework/KivDialogManager.h"
#include "framework/KivTipMessage.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "rewards/GameLotteryControl.h"
#include "rewards/GameLotteryPopup.h"
#include "rewards/LotteryModel.h"
#include "services/KivEvents.h"
#include "services/analytics/KivAnalysisBase.h"
#include "services/analytics/KivAnalysisManager.h"
#include "support/PlayWorld.h"
#include "support/RecordingAnalytics.h"

namespace {

using KivFramework::KivDialogManager;
using KivFramework::KivEvents;
namespace LM = LotteryModel;

using testsupport::RecordingAnalytics;

// Plays the wheel through the booted game and checks three things side by side: what the popup
// shows, what LotteryModel has stored and which analytics events were sent. Counters set through
// LotteryModel before Open decide which state the popup starts in.
class LotteryPopupTest : public testsupport::PlayWorld {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        // Called before the start so that the daily reward popup does not come up over the wheel.
        // Boot stands apart from SetUp because a test that restarts the game has to run the whole
        // sequence again, including a new recorder.
        SkipDailyReward();
        BootStart();
        ASSERT_NE(GameLotteryControl::Instance, nullptr);
        analytics = testsupport::RecordAnalytics();
        ASSERT_NE(analytics, nullptr);
        CloseStartPopups();
    }
    // Opens the wheel from the play screen's button and waits for its show animation.
    GameLotteryPopup* Open() {
        KivEvents::uiButtonClickEvent.Invoke("LotteryBtn");
        Step();
        // Null when the button opened nothing, so callers assert on the result.
        auto* p = world().FindFirst<GameLotteryPopup>();
        StepSeconds(0.3f);
        return p;
    }
    static bool On(eng::Node* n) { return n && n->activeSelf(); }
    // The wheel makes five full turns, 1800 degrees, plus 45 per slot at 500 degrees a second: 3.6
    // s for slot 0 and 2115 / 500 = 4.23 s for slot 7.
    static float SpinSeconds(int slot) { return (1800.f + 45.f * static_cast<float>(slot)) / 500.f; }
    int SkinCount(int skin) { return GameData::Instance().GetSkinCount(skin); }
    // The id must be in the table, as the result of Find is dereferenced unchecked.
    const LotteryGLDData& Slot(int id) { return *GameData::Instance().AllLotteryDic->Find(id); }
    int Reached(GameLotteryPopup* p) {
        int n = 0;
        // A mark counts as reached when it has the first progress colour.
        for (auto* img : p->CountProgressItems) n += img->color == p->ProgressColor[0];
        return n;
    }

    RecordingAnalytics* analytics = nullptr;
};

TEST_F(LotteryPopupTest, OpensWithEightSlotsSixOpenMarksAndTheFreeDraw) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(GameLotteryControl::SingleAngle, 45.f);
    ASSERT_EQ(p->gameLotteryItemDic.size(), 8u);
    for (const auto& [id, item] : p->gameLotteryItemDic) {
        // Adding a full turn before the remainder brings a negative angle into range: -45 becomes
        // 315, the place of slot 7.
        EXPECT_NEAR(std::fmod(item->node()->eulerAngles().z + 360.f, 360.f), 45.f * id, 1e-3f) << id;
        EXPECT_EQ(item->m_ContentTxt->text, "x" + std::to_string(static_cast<int>(Slot(id).count))) << id;
        EXPECT_NE(item->m_IconImg->sprite, nullptr) << id;
    }
    ASSERT_EQ(p->CountProgressItems.size(), 6u);
    EXPECT_EQ(Reached(p), 0);
    EXPECT_EQ(p->m_MaxData.Id, 7);
    EXPECT_EQ(p->ProgressRewardText->text, "x4");
    EXPECT_TRUE(On(p->m_CurLeftBtn));
    EXPECT_FALSE(p->RvBtn->node()->activeSelf());
    EXPECT_FALSE(On(p->m_NoRVBtn));
    // The literal is split because a hex escape takes in every hex digit after it; joined
    // together, the 1 would be read as part of the escape.
    EXPECT_EQ(p->LotteryCountTxt->text, GameLocalization::Get("RV_lottery_btn") +
                                            "\xEF\xBC\x88"
                                            "1/1\xEF\xBC\x89");
    EXPECT_EQ(p->RemainRvCountText->text, GameLocalization::Get("RV_com_des") + "8");
    EXPECT_EQ(p->RvBtn->AnalysisKey, "Main_interface_lucky_rv");
    EXPECT_EQ(analytics->Count("Main_interface_lucky_show"), 1);
    EXPECT_TRUE(On(GameLotteryControl::Instance->RedPoint));
}

TEST_F(LotteryPopupTest, TicketDrawSpinsToTheSlotAndAwardsItsSkin) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    p->ClickChildBtn("TicketBtn");
    // The result is fixed at the click, before the wheel moves; the spin only shows it. That is
    // why the test can work out the spin time and the prize in advance.
    const int g = p->lastDrawn();
    ASSERT_GE(g, 0);
    ASSERT_LE(g, 7);
    const int skin = Slot(g).SkinIndex();
    // Read before the wheel stops, because the skin is added at the stop.
    const int before = SkinCount(skin);
    // Right at the click: the draw is used, the progress counted, the action area on videos.
    EXPECT_EQ(LM::GameLotteryCount(), 0);
    EXPECT_EQ(Reached(p), 1);
    EXPECT_TRUE(p->RvBtn->node()->activeSelf());
    EXPECT_FALSE(On(p->m_CurLeftBtn));
    EXPECT_TRUE(On(p->m_Mask));
    EXPECT_EQ(analytics->Count("Lucky_draw_Count"), 1);

    p->ClickChildBtn("TicketBtn");  // no draw in hand, and a spin running
    EXPECT_EQ(LM::CurProgress(), 1);

    StepSeconds(SpinSeconds(g) - 0.1f);
    EXPECT_TRUE(p->spinning());
    EXPECT_EQ(SkinCount(skin), before) << "nothing before the wheel stops";
    // Together with the step before, this goes 0.25 s past the end of the spin, enough for the
    // award but too short for the icon to land.
    StepSeconds(0.35f);
    EXPECT_FALSE(p->spinning());
    EXPECT_FALSE(On(p->m_Mask));
    EXPECT_FLOAT_EQ(p->WheelAngle(), -1800.f - 45.f * g);
    // Skin counts stop at 5, so the expected gain is capped in the same way.
    EXPECT_EQ(SkinCount(skin), std::min(5, before + static_cast<int>(Slot(g).count)));
    EXPECT_EQ(analytics->Count("Lucky_draw_Specific_Count Count=" + std::to_string(g)), 1);
    EXPECT_EQ(p->flights(), 1);
    // The prize is named, with its icon, as the wheel stops.
    auto* tip = world().FindFirst<KivFramework::KivTipMessage>();
    ASSERT_NE(tip, nullptr);
    // rfind with position 0 can match only at the start, so this checks for a prefix.
    EXPECT_EQ(tip->TipText->text.rfind("You won: ", 0), 0u) << tip->TipText->text;
    EXPECT_NE(tip->TipText->text.find("x" + std::to_string(static_cast<int>(Slot(g).count))),
              std::string::npos);
    EXPECT_TRUE(tip->IconImage->node()->activeSelf());
    auto icons = world().FindAll<KivFramework::ComFlyIconTool>();
    ASSERT_EQ(icons.size(), 1u);
    StepSeconds(1.2f);
    EXPECT_TRUE(world().FindAll<KivFramework::ComFlyIconTool>().empty()) << "the icon landed and went";
}

TEST_F(LotteryPopupTest, VideoDrawsUntilNoneAreLeft) {
    // The free draw has to be marked as used and the count set to 0 before opening, so that the
    // wheel starts with the video button.
    LM::MarkLotteryOnce();
    LM::SetGameLotteryCount(0);
    LM::SetGameLotteryDailyRVCount(2);
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->RvBtn->node()->activeSelf());

    p->OnRvResult(false);
    EXPECT_FALSE(p->spinning()) << "a video that did not reward changes nothing";
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 2);

    for (int left = 1; left >= 0; --left) {
        // The press and the result of a video arrive separately: the press is what the analytics
        // count, and only the result with true grants and spends a draw.
        p->RvBtn->OnRvClickAc.Invoke(true);
        p->OnRvResult(true);
        EXPECT_TRUE(p->spinning());
        EXPECT_EQ(LM::GameLotteryDailyRVCount(), left);
        EXPECT_EQ(LM::GameLotteryCount(), 0) << "the video's draw is used at once";
        StepSeconds(SpinSeconds(p->lastDrawn()) + 0.3f);
        // The second spin starts from where the first one stopped, so the end angle must be set
        // from zero and not added to the old angle.
        EXPECT_FLOAT_EQ(p->WheelAngle(), -1800.f - 45.f * p->lastDrawn()) << "whatever the angle before";
    }
    EXPECT_EQ(analytics->Count("Main_interface_lucky_rv"), 2);
    EXPECT_FALSE(p->RvBtn->node()->activeSelf());
    EXPECT_TRUE(On(p->m_NoRVBtn));
    p->ClickChildBtn("NoRVBtn");
    Step();
    EXPECT_NE(world().FindFirst<KivFramework::KivTipMessage>(), nullptr);
    EXPECT_FALSE(p->spinning());

    KivEvents::uiButtonClickEvent.Invoke("CloseBtn");
    p->ClosePopup();
    StepSeconds(0.4f);
    EXPECT_FALSE(On(GameLotteryControl::Instance->RedPoint)) << "no video draws left today";
}

TEST_F(LotteryPopupTest, SeventhDrawIsTheGrandPrizeWithItsEffect) {
    // Six draws are already behind, so the next one is the guaranteed seventh.
    LM::SetCurProgress(6);
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Reached(p), 6);
    p->ClickChildBtn("TicketBtn");
    EXPECT_EQ(p->lastDrawn(), 7);
    EXPECT_EQ(Reached(p), 0) << "the marks reset at the click";
    EXPECT_EQ(LM::CurProgress(), 0);
    EXPECT_EQ(analytics->Count("Lucky_draw_Seven"), 1);
    ASSERT_NE(p->BigPrizeParticle, nullptr);
    StepSeconds(SpinSeconds(7) + 0.3f);
    // 315 degrees is slot 7 at 45 degrees each, after the five full turns.
    EXPECT_FLOAT_EQ(p->WheelAngle(), -1800.f - 315.f);
    EXPECT_EQ(p->BigPrizeParticle->plays, 1);
    EXPECT_EQ(SkinCount(Slot(7).SkinIndex()), 4);
}

TEST_F(LotteryPopupTest, BackKeyMidSpinClosesAndStillCreditsTheDraw) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    p->ClickChildBtn("TicketBtn");
    const int g = p->lastDrawn();
    const int skin = Slot(g).SkinIndex();
    const int before = SkinCount(skin);
    StepSeconds(1.f);
    KivFramework::KivBackEventService::Instance->ProcessBackEvent();
    // Checked without a step in between: the close itself credits the drawn skin, since the draw
    // was spent at the click and the spin will never finish.
    EXPECT_EQ(SkinCount(skin), std::min(5, before + static_cast<int>(Slot(g).count)));
    EXPECT_EQ(analytics->Count("Main_interface_lucky_close"), 1);
    // Waits out the time the spin would have needed. A routine that lived on after the close would
    // add the skin again, report the slot or send off an icon.
    StepSeconds(SpinSeconds(g));
    EXPECT_TRUE(KivDialogManager::Instance->OpenPopupKeys().empty());
    EXPECT_EQ(SkinCount(skin), std::min(5, before + static_cast<int>(Slot(g).count))) << "credited once";
    EXPECT_EQ(analytics->Count("Lucky_draw_Specific_Count Count=" + std::to_string(g)), 0);
    EXPECT_TRUE(world().FindAll<KivFramework::ComFlyIconTool>().empty()) << "no flight from a closed wheel";
}

TEST_F(LotteryPopupTest, CloseDuringTheShowKeepsTheVideoButtonWorking) {
    LM::MarkLotteryOnce();
    LM::SetGameLotteryCount(0);
    KivEvents::uiButtonClickEvent.Invoke("LotteryBtn");
    // Two frames leave the popup in the middle of its show animation, which handleBackEvent being
    // false confirms.
    Step(2);
    auto* p = world().FindFirst<GameLotteryPopup>();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->handleBackEvent);
    // A close during the show is ignored as a whole: no close event is sent and the popup is still
    // open afterwards. If it went halfway, the video button could lose its link to the wheel.
    p->ClosePopup();
    EXPECT_EQ(analytics->Count("Main_interface_lucky_close"), 0);
    StepSeconds(0.4f);
    EXPECT_EQ(KivDialogManager::Instance->OpenPopupKeys(), std::vector<std::string>{"GameLotteryPopup"});
    p->RvBtn->OnRewardAc.Invoke(true);
    EXPECT_TRUE(p->spinning()) << "the video's reward still reaches the wheel";
}

TEST_F(LotteryPopupTest, NextStartSameDayKeepsSlotsNextDayRefreshesCounters) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    p->ClickChildBtn("TicketBtn");
    // Longer than the slowest spin of 4.23 s, so the draw is finished before the restart.
    StepSeconds(5.f);
    // The skins are copied out because the restart loads the table anew, and the saved ones must
    // come back the same.
    std::vector<int> slots;
    for (const auto& [id, d] : *GameData::Instance().AllLotteryDic) slots.push_back(d.SkinIndex());
    // 5 is neither the full 8 nor what the play so far left, so it can only come from the saved
    // value.
    LM::SetGameLotteryDailyRVCount(5);

    Restart();
    Boot();
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 5);
    std::vector<int> again;
    for (const auto& [id, d] : *GameData::Instance().AllLotteryDic) again.push_back(d.SkinIndex());
    EXPECT_EQ(again, slots);

    // A whole day in seconds, which makes the daily reset due at the next boot.
    system().AdvanceClock(86400.0);
    Restart();
    Boot();
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 8);
    // The ticket draw spent the free one, so a new day brings only videos, and those alone keep
    // the red point lit.
    EXPECT_EQ(LM::GameLotteryCount(), 0);
    EXPECT_TRUE(On(GameLotteryControl::Instance->RedPoint));
}

}  // namespace
