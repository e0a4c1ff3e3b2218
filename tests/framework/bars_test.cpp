// Currency and energy bars and the UI layers that lift them above the popups.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "data/GameData.h"
#include "data/KivKeys.h"
#include "framework/KivCurrencyBarControl.h"
#include "framework/KivPowerBarControl.h"
#include "support/GameWorld.h"

namespace {

using namespace KivFramework;

// Checks the currency bar, the energy bar and the UI layers by building them from inline JSON,
// stepping frames and comparing labels, saved values and sort orders. An added amount is saved at
// once, while the label catches up over later frames, so many checks look at the saved value and
// the shown one separately. The layer tests follow request counters that decide when a canvas
// returns to its own order. Energy reuses the fixture with a fixed clock, since refills follow the
// clock and not the frames.
class Bars : public ::testing::Test {
protected:
    // The argument changes the name the bar registers under; the currency stays Gold. One frame is
    // stepped before the bar is handed out, so it has started and registered by then.
    KivCurrencyBarControl* Gold(const std::string& self = "Gold") {
        eng::Node* n = fw.Make(R"({"name": "Bar)" + self + R"(", "components": [
            {"type": "Canvas", "sortOrder": 5}, {"type": "CanvasGroup"}, {"type": "KivUiLayer"},
            {"type": "KivCurrencyBarControl", "SelfName": ")" +
                                   self + R"(", "CurrencyName": "Gold",
             "ValueText": {"ref": "Value"}, "IconTrans": {"ref": "Icon"}}],
            "children": [{"name": "Icon"}, {"name": "Value", "components": [{"type": "Text"}]}]})",
                               fw.ui);
        fw.Step(1);
        return n->GetComponent<KivCurrencyBarControl>();
    }
    std::string Label(KivCurrencyBarControl* b) { return b->ValueText->text; }
    testsupport::PopupWorld fw;
};

TEST_F(Bars, CountingWaitsForTheEffectDelayThenLandsInAboutPointEightThreeSeconds) {
    auto* bar = Gold();
    std::vector<std::string> hub;
    KivEvents::CurrencyValueChangedAc.Add(this, [&](const std::string& c) { hub.push_back("changed " + c); });
    KivEvents::AssetChangeAc.Add(
        this, [&](const std::string& c, float v) { hub.push_back(fmt::format("asset {} {}", c, v)); });
    bar->AddValue(1000, true, 1.f);
    EXPECT_EQ(KivKeys::GetCurrency("Gold", 1), 1000.f) << "saved at once";
    EXPECT_EQ(KivKeys::GetCurrency(KivKeys::GetAllEarnCurrencyKey("Gold", 1), 1), 1000.f);
    EXPECT_EQ(hub, (std::vector<std::string>{"changed Gold", "asset Gold 1000"}));
    fw.StepSeconds(0.98f);
    EXPECT_EQ(Label(bar), "0");
    fw.StepSeconds(0.5f);
    EXPECT_GT(bar->m_CurValue, 400.f);
    EXPECT_LT(bar->m_CurValue, 1000.f);
    fw.StepSeconds(0.38f);
    EXPECT_EQ(bar->m_CurValue, 1000.f);
    EXPECT_EQ(Label(bar), "1,000");

    // A second add restarts the delay and sets the speed from the remaining distance.
    bar->AddValue(500, true, 0.5f);
    // The 0.5 s delay leaves 0.2 s of counting at 600 per second, so the label stands near 1120
    // when the next add arrives. The new target is 2000 and the speed is taken from the remaining
    // 880 or so.
    fw.StepSeconds(0.7f);
    bar->AddValue(500, true, 1.f);
    EXPECT_DOUBLE_EQ(bar->m_AddSpeed, (2000.0 - bar->m_CurValue) * 1.2);
    const double held = bar->m_CurValue;
    // Still inside the restarted one-second delay, so the half-finished count must stand still
    // until it is over.
    fw.StepSeconds(0.9f);
    EXPECT_EQ(bar->m_CurValue, held);
    fw.StepSeconds(1.f);
    EXPECT_EQ(bar->m_CurValue, 2000.f);
}

TEST_F(Bars, SavedBalanceStaysInItsRangeAndSpendingIsTotalled) {
    auto* bar = Gold();
    KivKeys::SetCurrency("Gold", 300, 1);
    // The balance was written behind the bar's back, so the bar has to read it again before its
    // count means anything.
    bar->InitValue();
    bar->AddValue(-500, true, 0.f);
    EXPECT_EQ(KivKeys::GetCurrency("Gold", 1), 0.f);
    // The spending total takes the full 500 asked for, although only 300 were there and the
    // balance stopped at 0.
    EXPECT_EQ(KivKeys::GetCurrency(KivKeys::GetAllCostCurrencyKey("Gold", 1), 1), 500.f);
    fw.StepSeconds(1.f);
    EXPECT_EQ(bar->m_CurValue, 0.f) << "counts down to 0, not below";

    KivKeys::SetCurrency("Gold", 2147483648.f, 1);
    bar->InitValue();
    // The balance already sits at the upper limit of 2^31, so the add changes neither the saved
    // value nor the label's target.
    bar->AddValue(1000, true, 0.f);
    EXPECT_EQ(KivKeys::GetCurrency("Gold", 1), 2147483648.f);
    EXPECT_EQ(bar->m_ToValue, 2147483648.0) << "the label never counts past what can be saved";

    // Not saved: only the label moves.
    bar->InitValue();
    bar->AddValue(-1000, false, 0.f);
    EXPECT_EQ(KivKeys::GetCurrency("Gold", 1), 2147483648.f);
}

TEST_F(Bars, CountingLandsOnLargeBalancesAndTheWorldGoesQuiet) {
    // From 2^24 on a float step is below a float's precision: the count must still land exactly.
    auto* bar = Gold();
    // The target is compared with the saved balance and not with start + 7, because a float cannot
    // hold every such sum: near 1e9 floats are 64 apart, and 1e9 + 7 rounds back to 1e9.
    for (double start : {16777216.0, 1e9, 2147483000.0}) {
        KivKeys::SetCurrency("Gold", static_cast<float>(start), 1);
        bar->InitValue();
        bar->AddValue(7, true, 0.f);
        fw.StepSeconds(1.f);
        EXPECT_EQ(bar->m_CurValue, bar->m_ToValue) << start;
        EXPECT_EQ(bar->m_ToValue, static_cast<double>(KivKeys::GetCurrency("Gold", 1))) << start;
        fw.Step(2);
        // A count that stopped just short of its target would go on asking for frames; once it
        // lands, the world must be free to idle.
        EXPECT_FALSE(fw.world().keptAwake()) << start;
    }
    bar->AddValue(std::numeric_limits<float>::quiet_NaN(), true, 0.f);
    fw.StepSeconds(1.f);
    // NaN is unequal even to itself, so this equality also proves that neither value has become
    // NaN.
    EXPECT_EQ(bar->m_CurValue, bar->m_ToValue) << "a NaN amount adds nothing";
}

// A name belongs to the first bar that takes it. A second one logs an error and does not replace
// the entry, and an add to a name nobody holds is refused, logged and not saved.
TEST_F(Bars, RegistryByNameKeepsTheFirstBar) {
    auto* first = Gold();
    EXPECT_FALSE(KivCurrencyBarControl::AddCurrency("Gem", 5, true, 0));
    EXPECT_EQ(fw.logs.Errors("KivCurrencyBarControl -> cannot add currency: Gem 5"), 1);
    EXPECT_EQ(KivKeys::GetCurrency("Gem", 1), 0.f);
    auto* dup = Gold();
    EXPECT_EQ(fw.logs.Errors("KivCurrencyBarControl -> a currency bar named [Gold] exists already"), 1);
    EXPECT_EQ(KivCurrencyBarControl::GetCurrencyBar("Gold"), first);
    // When a bar ends it may clear the entry only if the entry is its own; otherwise destroying
    // the duplicate would make the first bar unreachable.
    fw.world().Destroy(dup->node());
    fw.Step(1);
    EXPECT_EQ(KivCurrencyBarControl::GetCurrencyBar("Gold"), first) << "a duplicate's end leaves the entry";
    EXPECT_TRUE(KivCurrencyBarControl::AddCurrency("Gold", 5, true, 0));
    fw.world().Destroy(first->node());
    fw.Step(1);
    EXPECT_EQ(KivCurrencyBarControl::GetCurrencyBar("Gold"), nullptr);
}

// Show and hide requests are counted, so two callers can lift the bar independently and it returns
// only after the last one lets go. While lifted, its group does not block raycasts.
TEST_F(Bars, ShowOnTopIsCountedAndAboveTheTopmostPopup) {
    auto* bar = Gold();
    fw.Open("P");
    fw.Step(1);
    const int popupOrder = fw.dm->CurSortOrder;
    auto* canvas = bar->GetComponent<eng::Canvas>();
    auto* group = bar->GetComponent<eng::CanvasGroup>();
    // With -999 the bar picks its own place, one above the current popup order; the 100 passed
    // next is used as it is.
    bar->ShowAtTopLayer(-999);
    EXPECT_EQ(canvas->sortOrder, popupOrder + 1);
    EXPECT_FALSE(group->blocksRaycasts);
    bar->ShowAtTopLayer(100);
    EXPECT_EQ(bar->LayerChangeCount, 2);
    bar->HideAtLowLayer();
    EXPECT_EQ(canvas->sortOrder, 100) << "one request still outstanding";
    EXPECT_FALSE(group->blocksRaycasts);
    bar->HideAtLowLayer();
    EXPECT_EQ(canvas->sortOrder, 5);
    EXPECT_TRUE(group->blocksRaycasts);
    // One hide too many: the count stays at 0 instead of going negative, so the next show still
    // counts as the first.
    bar->HideAtLowLayer();
    EXPECT_EQ(bar->LayerChangeCount, 0);
    EXPECT_EQ(canvas->sortOrder, 5);
}

TEST_F(Bars, GroupRequestsShareOneCounter) {
    // Each string is pasted in after the GroupId key and may bring a further field, which gives
    // two layers in A, the first with an id of its own, and one in B.
    for (const char* g : {R"("A", "UnqueId": "a1")", R"("A")", R"("B")"})
        fw.Make(std::string(R"({"name": "L", "components": [{"type": "Canvas", "sortOrder": 3},
            {"type": "KivUiLayer", "OffsetLayer": 1, "GroupId": )") +
                g + "}]}");
    fw.Step(1);
    auto& a = KivUiLayer::UiLayerGroupDic["A"];
    ASSERT_EQ(a.size(), 2u);
    // The stored layer is the canvas order without the offset, 3 - 1 = 2. Lifting and restoring
    // both add the offset again, so 50 becomes 51 and 2 becomes 3.
    EXPECT_EQ(a[0]->OldLayer, 2);
    // The shared count goes 1, 2, then 1 after the first low, which is why A stays at 51. The low
    // for B brings it to 0 but restores only B, and A needs one more low of its own, which takes
    // the count to -1.
    KivUiLayer::SetAsTopLayerByGroup("A", 50);
    KivUiLayer::SetAsTopLayerByGroup("A", 50);
    KivUiLayer::SetAsLowLayerByGroup("A");
    EXPECT_EQ(a[1]->SelfCanvas()->sortOrder, 51);
    KivUiLayer::SetAsLowLayerByGroup("B");  // another group's low counts too, and restores only B
    EXPECT_EQ(KivUiLayer::AsTopCount, 0);
    EXPECT_EQ(a[1]->SelfCanvas()->sortOrder, 51);
    KivUiLayer::SetAsLowLayerByGroup("A");
    EXPECT_EQ(a[1]->SelfCanvas()->sortOrder, 3);
    EXPECT_EQ(a[0]->SelfCanvas()->sortOrder, 3);
    KivUiLayer::SetAsTopLayerById("a1", 70);
    EXPECT_EQ(a[0]->SelfCanvas()->sortOrder, 71);
    KivUiLayer::SetAsLowLayerById("a1");
    EXPECT_EQ(a[0]->SelfCanvas()->sortOrder, 3);
    KivUiLayer::SetAsTopLayerByGroup("missing", 9);
    // Still -1 from the extra low: unlike a bar's own count this one is not held at 0, and the
    // lift and return by id leave it unchanged overall.
    EXPECT_EQ(KivUiLayer::AsTopCount, -1) << "a missing group does not count";
}

class Energy : public Bars {
protected:
    // Two frames are stepped before the bar is returned, so its slots are collected and the first
    // label is written.
    KivPowerBarControl* Make(int slots = 7) {
        // The refill counts whole seconds of the clock: a device clock crossing a second between
        // two reads would make the counts off by one now and then.
        fw.system().FixClock(1767607200);  // 2026-01-05 10:00:00
        std::string items;
        for (int i = 0; i < slots; ++i)
            items += std::string(i ? "," : "") +
                     R"({"name": "S", "components": [{"type": "KivPowerItem"}, {"type": "KivPulse"}],
                "children": [{"name": "FillImage", "components": [{"type": "Image", "imageType": "filled"}]}]})";
        eng::Node* n = fw.Make(R"({"name": "Energy", "components": [
            {"type": "KivPowerBarControl", "SelfName": "E", "PowerName": "Power",
             "ValueText": {"ref": "Value"}, "ProgressBar": {"ref": "Bar"}, "ProgressText": {"ref": "Pct"}}],
            "children": [{"name": "Value", "components": [{"type": "Text"}]},
                         {"name": "Bar", "components": [{"type": "Image", "imageType": "filled"}]},
                         {"name": "Pct", "components": [{"type": "Text"}]},
                         {"name": "Slots", "children": [)" +
                               items + "]}]}");
        fw.Step(2);
        return n->GetComponent<KivPowerBarControl>();
    }
    // Moves the fixed clock, then runs a few frames so that the bar notices the new time.
    void Away(double seconds) {
        fw.system().AdvanceClock(seconds);
        fw.StepSeconds(0.2f);
    }
};

// One slot takes 300 s. Spending from full stores the start time, and each refilled slot moves
// that time on by 300 s instead of setting it to now, so a part-filled slot is not lost.
TEST_F(Energy, RefillStartsWhenSpentFromFullAndCarriesTheRemainder) {
    auto* bar = Make();
    EXPECT_EQ(KivKeys::GetPower("Power"), 4) << "no stored count reads the minimum";
    EXPECT_EQ(bar->ValueText->text, "4/7");
    auto slots = bar->ItemsList;
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_TRUE(slots[3]->node()->activeSelf());
    EXPECT_FALSE(slots[4]->node()->activeSelf()) << "only the capacity's slots show";

    std::vector<std::string> hub;
    KivEvents::PowerChangeAc.Add(this, [&](const std::string& p) { hub.push_back(p); });
    bar->Add(-1);
    const auto started = KivKeys::GetPowerDateTime("Power");
    EXPECT_EQ(hub.size(), 1u);
    Away(100);
    EXPECT_EQ(bar->ValueText->text, "3/7");
    EXPECT_NEAR(bar->ProgressBar->fillAmount, 100.f / 300.f, 0.01f);
    EXPECT_NEAR(slots[3]->FillImage->fillAmount, 100.f / 300.f, 0.01f);
    EXPECT_TRUE(slots[3]->SelfAnim->enabled()) << "the slot being refilled pulses";
    EXPECT_FALSE(slots[2]->SelfAnim->enabled());
    EXPECT_EQ(slots[2]->FillImage->fillAmount, 1.f);
    EXPECT_EQ(bar->SecondsToNextSlot(), 200);

    bar->Add(-1);  // not from full: the running refill time stays
    EXPECT_EQ(KivKeys::GetPowerDateTime("Power").epochSeconds, started.epochSeconds);
    // The count is now 2, so the slot being refilled is the one at index 2 and the one at index 3
    // is shown empty.
    EXPECT_EQ(slots[3]->FillImage->fillAmount, 0.f);

    Away(250);  // 350 s since the first spend: one slot, 50 s carried
    EXPECT_EQ(KivKeys::GetPower("Power"), 3);
    EXPECT_EQ(KivKeys::GetPowerDateTime("Power").epochSeconds, started.epochSeconds + 300);
    EXPECT_EQ(bar->SecondsToNextSlot(), 250);
    // The 50 s carried over plus 750 s would pay for two slots, but only one is free, so the count
    // stops at 4.
    Away(750);  // capped at the capacity
    EXPECT_EQ(KivKeys::GetPower("Power"), 4);
    EXPECT_EQ(bar->ProgressText->text, "100%");
}

TEST_F(Energy, AClockMovedBackWaitsAndUnknownBarsRefuse) {
    auto* bar = Make();
    bar->Add(-2);
    // The stored time is now an hour ahead of the clock, as after the clock was set back. The 600
    // s that follow would normally give two slots, but the clock is still 3000 s short of the
    // stored time.
    KivKeys::SetPowerDateTime("Power", ComDateTime::AddSeconds(GameData::NowTime(), 3600));
    Away(600);
    EXPECT_EQ(KivKeys::GetPower("Power"), 2) << "no refill before the stored time";
    EXPECT_FALSE(KivPowerBarControl::Add("Nope", 1));
    EXPECT_EQ(fw.logs.Errors("KivPowerBarControl -> cannot add energy: Nope 1"), 1);
    // Found by the bar's own name, E, while the count is saved under its power name.
    EXPECT_TRUE(KivPowerBarControl::Add("E", 1));
    EXPECT_EQ(KivKeys::GetPower("Power"), 3);
}

}  // namespace
