// The common button: cooldown, touch lock, press scale and image, the five click deliveries,
// click by name and debug-only roots.
#include <gtest/gtest.h>

#include "data/GlobalSettingData.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivPopupBase.h"
#include "framework/KivSoundManager.h"
#include "services/KivEvents.h"
#include "support/TestWorld.h"

using namespace KivFramework;

namespace {

// Each test gets its own world with a sound manager and an ordered log. The hub events are static
// and live longer than any fixture, so the subscriptions use the fixture's address as their key
// and TearDown removes them by that key. Every hub call lands in the one log, which lets a test
// check order as well as count.
class Button : public ::testing::Test {
protected:
    void SetUp() override {
        fw.Make(R"({"name": "Services", "components": [{"type": "KivSoundManager"}]})");
        KivEvents::uiButtonClickEvent.Add(this, [this](const std::string& n) { log.push_back("hub " + n); });
        KivEvents::uiButtonPressEvent.Add(this, [this](const std::string& n, bool p) {
            log.push_back(std::string(p ? "down " : "up ") + n);
        });
    }
    void TearDown() override {
        // The handlers capture this fixture. Left in the static hub, they would write into a
        // destroyed log as soon as a later test clicked a button.
        KivEvents::uiButtonClickEvent.Remove(this);
        KivEvents::uiButtonPressEvent.Remove(this);
    }
    // Builds the button from JSON text. Both optional arguments are bare fields without a leading
    // comma: extra goes into the component, node into the node itself. Make("BigBtn", "",
    // "\"scale\": [2, 2, 2]") puts the scale beside the node's name and leaves the component with
    // only its type and buttonName.
    KivCommButtonView* Make(const std::string& name, const std::string& extra = "",
                            const std::string& node = "") {
        eng::Node* n = fw.Make(R"({"name": ")" + name + R"(")" + (node.empty() ? "" : ", " + node) +
                               R"(, "components": [{"type": "KivCommButtonView", "buttonName": ")" + name +
                               R"(")" + (extra.empty() ? "" : ", " + extra) + "}]}");
        return n->GetComponent<KivCommButtonView>();
    }
    int Clicks() { return fw.audio().playCount(); }
    // Sets the clock without running a frame, so no update or tween sees the jump.
    void At(double t) { fw.world().time().time = t; }
    testsupport::TestWorld fw;
    std::vector<std::string> log;
};

TEST_F(Button, TheCooldownDropsClicksStrictlyBeforeItEndsButTheSoundAlwaysPlays) {
    struct Case {
        // The first click is at 10.0, so with a cooldown of 0.1 s the value 10.1 is exactly its
        // end and must pass. In doubles 10.1 - 10.0 comes out slightly below 0.1, so a plain
        // comparison of the difference would drop that click.
        double second;
        bool accepted;
    } cases[] = {{10.05, false}, {10.1, true}, {10.2, true}, {10.0999, false}};
    for (auto& c : cases) {
        log.clear();
        // A new button for each case, because the clock goes back to 10.0. A reused one would
        // still remember the later click of the case before.
        KivCommButtonView* b = Make("PlayBtn");
        int before = Clicks();
        At(10.0);
        b->Click();
        At(c.second);
        b->Click();
        EXPECT_EQ(Clicks() - before, 2) << c.second;
        // An accepted click leaves one hub entry and a dropped one leaves none, while the sound
        // count above rises by two either way.
        EXPECT_EQ(log.size(), c.accepted ? 2u : 1u) << c.second;
        fw.world().Destroy(b->node());
        fw.Step(1);
    }
}

// The clock is a sum of 1/60 s frames: a click six frames (0.1 s) after an accepted one is
// accepted whatever the clock reads, early in a run or days into it.
TEST_F(Button, AClickOneCooldownLaterIsAcceptedAtEveryClockValue) {
    KivCommButtonView* b = Make("PlayBtn");
    const long starts[] = {22, 29, 32, 36, 39, 95, 1000, 5000};
    for (long start : starts) {
        while (fw.world().time().frameCount < start) fw.Step(1);
        log.clear();
        b->Click();
        fw.Step(6);
        b->Click();
        EXPECT_EQ(log.size(), 2u) << "clicks at frame " << start << " and six frames later";
        // The second click starts a cooldown of its own. These frames let it run out, so the first
        // click of the next round is not the one that gets dropped.
        fw.Step(6);
    }
    for (double day : {1.0, 30.0, 365.0}) {
        At(day * 86400.0);
        log.clear();
        b->Click();
        // Adds the frame time by hand to a clock that is already large, 31,536,000 s at day 365,
        // so the rounding of six small additions is part of what is tested.
        for (int i = 0; i < 6; ++i) fw.world().time().time += 1.f / 60.f;
        b->Click();
        EXPECT_EQ(log.size(), 2u) << "day " << day;
        fw.Step(6);
    }
}

TEST_F(Button, TheFiveDeliveriesRunInOrder) {
    struct Probe : KivCommButtonView {
        std::vector<std::string>* log = nullptr;
        void OnBtnClickEvent() override { log->push_back("virtual"); }
    };
    eng::Node* n = fw.world().CreateNode("Row");
    eng::Node* popupNode = fw.world().CreateNode("Popup");
    // Stands in for the popup above the row and records the name it is handed, which shows that
    // the button passes its own buttonName along.
    struct RecordingPopup : KivPopupBase {
        std::vector<std::string>* log = nullptr;
        void ClickChildBtn(const std::string& name) override { log->push_back("child " + name); }
    };
    auto* popup = popupNode->AddComponent<RecordingPopup>();
    popup->log = &log;
    // The action set below carries a null and a method name, yet the call has to arrive at this
    // popup, the button's parent.
    n->SetParent(popupNode);
    auto* b = n->AddComponent<Probe>();
    b->log = &log;
    b->buttonName = "RowBtn";
    b->handleEvent = true;
    b->targetEvent = {KivUiAction{nullptr, "ClickChildBtn", "", false}};
    b->OnClickAc.Add(this, [this] { log.push_back("callback"); });
    b->OnClickWithBtnAc.Add(this,
                            [this](KivCommButtonView* v) { log.push_back("callback " + v->buttonName); });
    b->OnButtonClick();
    EXPECT_EQ(log, (std::vector<std::string>{"child RowBtn", "hub RowBtn", "callback", "callback RowBtn",
                                             "virtual"}));
    log.clear();
    // With both switches off, the child and hub entries disappear. The two callbacks and the
    // virtual method have no part in these switches and still run in the same order.
    b->handleNameSignal = false;
    b->handleEvent = false;
    // Lets the cooldown of the first click pass, so a missing entry can only be due to the
    // switches.
    fw.StepSeconds(0.2f);
    b->OnButtonClick();
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "callback RowBtn", "virtual"}));
}

TEST_F(Button, WithTouchLockedNothingIsRaisedPressedOrRestored) {
    KivCommButtonView* b = Make("LockedBtn");
    int owner = 0, handled = 0;
    b->OnClickAc.Add(&owner, [&] { ++handled; });
    // The lock is a static flag shared by all buttons. It is switched back on at the end so that
    // it does not outlast the test.
    KivEvents::enableUiTouch = false;
    b->Press(true);
    fw.StepSeconds(0.2f);
    EXPECT_EQ(b->node()->localScale, eng::Vec3(1.f));
    b->Click();
    b->Press(false);
    // An empty log covers both hub events: neither the press and release nor the click was
    // announced.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(handled, 0);
    KivEvents::enableUiTouch = true;
    b->Press(true);
    fw.StepSeconds(0.2f);
    KivEvents::enableUiTouch = false;
    b->Press(false);  // a release while locked does not restore the scale
    fw.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(b->node()->localScale.x, 1.1f);
    KivEvents::enableUiTouch = true;
}

TEST_F(Button, ThePressScaleIsAbsoluteAndTheReleaseRestoresTheTemplateScale) {
    // The template scale is 2. A relative press would give 2.2, but the expected value is 1.1, and
    // the release must return to 2 rather than to 1.
    KivCommButtonView* b = Make("BigBtn", "", R"("scale": [2, 2, 2])");
    b->Press(true);
    fw.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(b->node()->localScale.x, 1.1f);
    b->Press(false);
    fw.StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(b->node()->localScale.x, 2.f);
    EXPECT_EQ(log, (std::vector<std::string>{"down BigBtn", "up BigBtn"}));
}

TEST_F(Button, ARawImageButtonSwapsTexturesWhilePressed) {
    eng::Node* n = fw.Make(R"({"name": "RawBtn", "components": [
        {"type": "RawImage", "texture": "UI/circle"},
        {"type": "KivCommButtonView", "buttonName": "RawBtn", "handleImage": true, "toImage": "UI/panel"}]})");
    auto* raw = n->GetComponent<eng::RawImage>();
    auto* b = n->GetComponent<KivCommButtonView>();
    ASSERT_TRUE(raw->texture && b->toImage);
    // Keeps the first texture before the press replaces it on the component. Both swaps are
    // checked without running a frame, so they have to happen inside Press.
    eng::TexturePtr original = raw->texture;
    b->Press(true);
    EXPECT_EQ(raw->texture, b->toImage->texture);
    b->Press(false);
    EXPECT_EQ(raw->texture, original);
}

TEST_F(Button, ClickByNameSkipsEmptyNamesAndReachesEveryButtonOfThatName) {
    KivCommButtonView* a = Make("SharedBtn");
    KivCommButtonView* b = Make("SharedBtn");
    KivCommButtonView* unnamed = Make("");
    int owner = 0, clicks = 0;
    for (auto* x : {a, b, unnamed}) x->OnClickAc.Add(&owner, [&] { ++clicks; });
    // The unnamed button's name equals the empty string sent here, so a plain comparison would
    // click it. Empty names have to be ruled out first.
    KivEvents::handleUiButtonEvent.Invoke("");
    EXPECT_EQ(clicks, 0);
    KivEvents::handleUiButtonEvent.Invoke("SharedBtn");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Clicks(), 0);  // by name: no click sound
    fw.world().Destroy(a->node());
    fw.Step(1);
    fw.StepSeconds(0.2f);
    KivEvents::handleUiButtonEvent.Invoke("SharedBtn");  // the destroyed button has left the hub
    // Two clicks from before plus one from the button that is left.
    EXPECT_EQ(clicks, 3);
}

TEST_F(Button, DebugOnlyRootsFollowDebugMode) {
    for (bool debug : {false, true}) {
        // Set before the nodes are made, because their active state is read straight after Make,
        // with no frame in between.
        GlobalSettingData::Instance()->isDebugMode = debug;
        KivCommButtonView* own = Make("CrashBtn", R"("EnableByDebugMode": true)");
        EXPECT_EQ(own->node()->activeSelf(), debug);
        // With TargetRoots the switch acts on the listed nodes and the button's own node stays
        // active. Without them, as above, it acts on the button's own node.
        eng::Node* n = fw.Make(R"({"name": "Row", "components": [{"type": "KivCommButtonView",
            "EnableByDebugMode": true, "TargetRoots": [{"ref": "A"}, {"ref": "B"}]}],
            "children": [{"name": "A"}, {"name": "B"}]})");
        EXPECT_TRUE(n->activeSelf());
        EXPECT_EQ(n->Find("A")->activeSelf(), debug);
        EXPECT_EQ(n->Find("B")->activeSelf(), debug);
    }
}

TEST_F(Button, TheClickSoundFollowsTheOverrideSwitch) {
    // An audioName alone is replaced by the common click sound. It is kept only when
    // IsOverrideAudio is set too.
    EXPECT_EQ(Make("A", R"("audioName": "_Sounds/money")")->audioName, "_Sounds/click_001");
    EXPECT_EQ(Make("B", R"("audioName": "_Sounds/money", "IsOverrideAudio": true)")->audioName,
              "_Sounds/money");
}

TEST_F(Button, AShowPopupButtonWithAWrongPathLeavesAnEmptyObject) {
    fw.Make(R"({"name": "UI", "components": [{"type": "KivDialogManager"}]})");
    eng::Node* n = fw.Make(R"({"name": "Open", "components": [
        {"type": "KivCommShowPopupBtn", "buttonName": "Open", "PopupName": "_Popup/Nothing"}]})");
    n->GetComponent<KivCommButtonView>()->OnButtonClick();
    // The failed load still leaves a root node, and its name tells the reason.
    EXPECT_NE(fw.world().FindRoot("prefab is null"), nullptr);
}

}  // namespace
