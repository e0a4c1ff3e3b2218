// The lottery's rules: the weighted pick and its guaranteed grand prize, the counters' ranges, the
// daily reset of counters and slot skins, and a full cycle of seven draws.
#include <gtest/gtest.h>

#include <set>

#include "data/GameData.h"
#include "rewards/LotteryModel.h"
#include "support/TestWorld.h"

namespace {

namespace LM = LotteryModel;

// Runs the rules on the real lottery table without any popup. LotteryModel keeps its counters,
// progress and last reset date in the prefs, so the order of calls within a test matters, while
// the date and the random source are passed in by the test.
class LotteryModelTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        GameData::Instance().InitGLD();
        GameData::Instance().InitLotteryGld();
    }
    const LM::Table& table() { return *GameData::Instance().AllLotteryDic; }
    // The returned function holds this fixture, so it must not be kept beyond the test.
    std::function<int(int)> rng() {
        return [this](int n) { return system().RandomRange(0, n); };
    }
    static ComDateTime::DateTime Day(int d) { return ComDateTime::Make(2026, 3, d); }
    // Lists the skins in the table's own order, so two lists can be compared slot by slot.
    std::vector<int> Slots() {
        std::vector<int> out;
        for (const auto& [id, d] : table()) out.push_back(d.SkinIndex());
        return out;
    }
};

TEST_F(LotteryModelTest, WeightedPickWalksTheRunningSums) {
    ASSERT_EQ(LM::TotalWeight(table()), 1650);
    struct Case {
        // A slot wins while r is below the running sum of weights up to it. Slot 0 covers 0 to
        // 299, slot 6 covers 1500 to 1599 and slot 7 covers 1600 to 1649. From a progress of 6 the
        // roll no longer counts and slot 7 is given, so r = 899 picks 2 at progress 0 but 7 at
        // progress 6.
        int r, progress, slot;
    } cases[] = {{0, 0, 0},    {299, 0, 0},  {300, 0, 1},  {899, 0, 2},  {900, 0, 3},  {1499, 0, 5},
                 {1500, 0, 6}, {1599, 0, 6}, {1600, 0, 7}, {1649, 0, 7}, {1650, 0, 1},  // none qualifies
                 {0, 5, 0},    {0, 6, 7},    {899, 6, 7},  {0, 9, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(LM::Pick(table(), c.progress, c.r), c.slot) << "r " << c.r << " progress " << c.progress;
    ASSERT_NE(LM::GrandPrize(table()), nullptr);
    EXPECT_EQ(LM::GrandPrize(table())->Id, 7);
    EXPECT_EQ(LM::GrandPrize(LM::Table{}), nullptr);
}

TEST_F(LotteryModelTest, CountersStayInTheirRanges) {
    EXPECT_EQ(LM::GameLotteryCount(), 1) << "the free first draw";
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 8);
    struct Case {
        // The same number is written to both counters: draws in hand stay within 0 to 1 and videos
        // within 0 to 8, so 9 is kept as 1 and 8.
        int write, count, videos;
    } cases[] = {{5, 1, 5}, {-3, 0, 0}, {1, 1, 1}, {9, 1, 8}};
    for (const Case& c : cases) {
        LM::SetGameLotteryCount(c.write);
        LM::SetGameLotteryDailyRVCount(c.write);
        EXPECT_EQ(LM::GameLotteryCount(), c.count) << c.write;
        EXPECT_EQ(LM::GameLotteryDailyRVCount(), c.videos) << c.write;
    }
    LM::SetGameLotteryDailyRVCount(0);
    LM::GrantVideoDraw();
    EXPECT_EQ(LM::GameLotteryCount(), 1);
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 0) << "never below 0";
}

TEST_F(LotteryModelTest, DailyResetOncePerDayKeepsTheFreeDrawUntilUsed) {
    EXPECT_EQ(LM::GameLotteryTimeDate().year, 1) << "fresh install: the earliest date";
    ASSERT_TRUE(LM::DailyReset(table(), Day(10), rng()));
    EXPECT_EQ(LM::GameLotteryCount(), 1);
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 8);
    const auto first = Slots();
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 8u) << "no skin on two slots";
    for (int s : first) EXPECT_GE(s, 2) << "never the default skin";

    // 3 differs from the 8 a reset would write, so an unwanted reset on the same day would show.
    LM::SetGameLotteryDailyRVCount(3);
    EXPECT_FALSE(LM::DailyReset(table(), Day(10), rng())) << "same day: nothing changes";
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 3);
    EXPECT_EQ(Slots(), first);

    EXPECT_TRUE(LM::DailyReset(table(), Day(11), rng()));
    EXPECT_EQ(LM::GameLotteryCount(), 1) << "never drawn: the free draw still waits";

    // Using a draw is what ends the claim to a free one. The video draw then puts one in hand
    // again, and the next day's reset takes it away instead of carrying it over.
    LM::UseDraw();
    LM::GrantVideoDraw();  // a draw held overnight
    ASSERT_TRUE(LM::DailyReset(table(), Day(12), rng()));
    EXPECT_EQ(LM::GameLotteryCount(), 0) << "after the first draw, draws come from videos";
    EXPECT_EQ(LM::GameLotteryDailyRVCount(), 8);

    prefs().SetString("GameLotteryTimeDate", "garbage");
    // Day 12 was already reset, so only the fallback to the earliest date can make it due again.
    EXPECT_TRUE(LM::DailyReset(table(), Day(12), rng())) << "an unreadable date is the earliest";
}

TEST_F(LotteryModelTest, FewSkinsRepeatOnlyOnceAllAreOnTheWheel) {
    auto& skins = *GameData::Instance().AllSkinDic;
    skins.Clear();
    for (int order : {1, 2, 3}) {
        SkinGldData s;
        s.uniqId = "s" + std::to_string(order);
        s.order = order;
        skins.Set(s.uniqId, s);
    }
    ASSERT_TRUE(LM::DailyReset(table(), Day(10), rng()));
    const auto slots = Slots();
    // Only skins 2 and 3 may be used, as 1 is the default. Both must be placed before either comes
    // again, so each pair of neighbouring slots holds the two in some order.
    for (size_t i = 0; i + 1 < slots.size(); i += 2) {
        EXPECT_EQ(std::set<int>({slots[i], slots[i + 1]}), (std::set<int>{2, 3})) << "pair " << i;
    }
    skins.Clear();
    // A later day is needed, as a second reset on day 10 would change nothing.
    ASSERT_TRUE(LM::DailyReset(table(), Day(11), rng()));
    for (int s : Slots()) EXPECT_EQ(s, 1) << "no skins at all: the default";
}

TEST_F(LotteryModelTest, SeventhDrawOfACycleIsTheGrandPrize) {
    int sevens = 0;
    std::vector<int> picks;
    for (int draw = 1; draw <= 14; ++draw) {
        LM::UseDraw();
        // The pick uses the progress from before this draw and AdvanceProgress comes after it. The
        // seventh draw thus sees 6 and gets slot 7, then the progress wraps to 0 and the call
        // returns true, which adds one to the sum.
        picks.push_back(LM::Pick(table(), LM::CurProgress(), system().RandomRange(0, 1650)));
        sevens += LM::AdvanceProgress();
        EXPECT_EQ(LM::CurProgress(), draw % 7) << draw;
    }
    EXPECT_EQ(picks[6], 7);
    EXPECT_EQ(picks[13], 7);
    EXPECT_EQ(sevens, 2);
    EXPECT_TRUE(LM::AlreadyLotteryOnce());
    // Draws 2 to 14 were used with none in hand, and the count stayed at 0 instead of going
    // negative.
    EXPECT_EQ(LM::GameLotteryCount(), 0);
}

}  // namespace
