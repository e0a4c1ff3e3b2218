// Popup life, the dialog manager's sort orders and tracking, the back key and the confirm popup.
#include <gtest/gtest.h>

#include "framework/KivConfirmPopup.h"
#include "platform/system/Dump.h"
#include "support/GameWorld.h"

using namespace KivFramework;
using testsupport::CountingListener;
using testsupport::PopupWorld;

namespace {

// The show animation takes 0.2 s by default. A close about 0.1 s in is dropped and not kept for
// later, so the popup still opens fully and only the second close counts.
TEST(Popup, ACloseDuringTheShowAnimationIsIgnoredAndWorksAfterIt) {
    PopupWorld fw;
    KivPopupBase* p = fw.Open("GameSettingPopup");
    fw.Step(1);  // started: showing
    fw.StepSeconds(0.1f);
    p->ClosePopup();
    fw.StepSeconds(0.05f);
    EXPECT_EQ(fw.hub, (std::vector<std::string>{"created GameSettingPopup"}));
    fw.StepSeconds(0.1f);  // 0.25 s after start: shown
    // Closing works only once this is true, so the rest of the test would mean nothing without it.
    ASSERT_TRUE(p->handleBackEvent);
    EXPECT_TRUE(p->scaleParent->blocksRaycasts);
    p->ClosePopup();
    // Input and the background go at once, before the hide animation. The popup itself stays
    // tracked until that has ended.
    EXPECT_FALSE(p->scaleParent->blocksRaycasts);
    EXPECT_FLOAT_EQ(p->bgCanvas->alpha, 0.f);
    EXPECT_TRUE(fw.dm->hasPopup());  // counted through the hide animation
    fw.StepSeconds(0.3f);
    EXPECT_FALSE(fw.dm->hasPopup());
    EXPECT_EQ(fw.hub, (std::vector<std::string>{"created GameSettingPopup", "showed GameSettingPopup",
                                                "closed GameSettingPopup", "destroyed GameSettingPopup"}));
}

TEST(Popup, TheShowAnimationFadesAndScalesTheContent) {
    PopupWorld fw;
    KivPopupBase* p = fw.Open("P");
    fw.Step(1);
    // The background is at full strength from the first frame. Only the content fades and grows.
    EXPECT_FLOAT_EQ(p->bgCanvas->alpha, 1.f);
    EXPECT_LT(p->scaleParent->alpha, 0.5f);
    EXPECT_LT(p->scaleParent->node()->localScale.x, 0.5f);
    fw.StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(p->scaleParent->alpha, 1.f);
    EXPECT_FLOAT_EQ(p->scaleParent->node()->localScale.x, 1.f);
}

TEST(Popup, AnimTimeIsTheLongestEnabledAnimation) {
    struct Case {
        const char* fields;
        // The longer of the two enabled times counts and a disabled one is ignored: with alpha
        // off, its 0.5 loses to the scale's 0.2. Nothing enabled gives 0, and no fields at all
        // give the default of 0.2.
        float animTime;
    } cases[] = {
        {R"("useAlpha": true, "alphaTime": 0.5, "useScale": true, "scaleTime": 0.2)", 0.5f},
        {R"("useAlpha": true, "alphaTime": 0.2, "useScale": true, "scaleTime": 0.35)", 0.35f},
        {R"("useAlpha": false, "alphaTime": 0.5, "useScale": true, "scaleTime": 0.2)", 0.2f},
        {R"("useAlpha": false, "useScale": false)", 0.f},
        {"", 0.2f},
    };
    for (auto& c : cases) {
        PopupWorld fw;
        KivPopupBase* p = fw.Open("P", c.fields);
        EXPECT_FLOAT_EQ(p->animTime, c.animTime) << c.fields;
        fw.Step(1);
        // Stops about 0.05 s short of the end, where input must still be refused. The 0.1 s
        // further down then passes the end. A popup without animation takes input right after its
        // first frame.
        fw.StepSeconds(c.animTime - 0.05f);
        EXPECT_EQ(p->handleBackEvent, c.animTime == 0.f) << c.fields;  // not before animTime
        fw.StepSeconds(0.1f);
        EXPECT_TRUE(p->handleBackEvent) << c.fields;
    }
}

TEST(Popup, WithoutAnimationsItTakesInputAndIsDestroyedAtTheNextTweenUpdate) {
    PopupWorld fw;
    KivPopupBase* p = fw.Open("P", R"("useAlpha": false, "useScale": false)");
    fw.Step(1);  // Start, then the tween update of the same frame
    EXPECT_TRUE(p->handleBackEvent);
    p->ClosePopup();
    fw.Step(1);
    EXPECT_FALSE(fw.dm->hasPopup());
}

TEST(Popup, TheBackKeyIsConsumedByTheTopPopupInEveryState) {
    PopupWorld fw;
    CountingListener game;
    fw.back->AddListener(&game);  // the play screen registers first
    KivPopupBase* p = fw.Open("P");
    fw.Step(1);
    fw.BackKey();  // while animating in: consumed, nothing closes
    EXPECT_EQ(game.asked, 0);
    fw.StepSeconds(0.25f);
    EXPECT_TRUE(p->handleBackEvent);
    fw.BackKey();  // shown: closes
    EXPECT_EQ(fw.hub.back(), "closed P");
    fw.BackKey();  // hiding: consumed again, nothing happens
    EXPECT_EQ(game.asked, 0);
    // The key pressed while hiding must not announce a second close.
    EXPECT_EQ(std::count(fw.hub.begin(), fw.hub.end(), "closed P"), 1);
    fw.StepSeconds(0.3f);
    EXPECT_FALSE(fw.dm->hasPopup());
    fw.BackKey();  // no popup: the play screen gets it
    EXPECT_EQ(game.asked, 1);
    fw.back->RemoveListener(&game);
}

TEST(Popup, TheMostRecentlyStartedPopupIsAskedFirst) {
    PopupWorld fw;
    KivPopupBase* a = fw.Open("A");
    // One frame after each opening makes A start before B. The order of starting decides who is
    // asked first.
    fw.Step(1);
    KivPopupBase* b = fw.Open("B");
    fw.Step(1);
    fw.StepSeconds(0.3f);
    fw.BackKey();
    EXPECT_TRUE(a->handleBackEvent);
    // False because B is closing. A keeps its input, so the key went no further than B.
    EXPECT_FALSE(b->handleBackEvent);
}

TEST(BackEvents, ADuplicateListenerIsAskedTwiceOnlyWhenItsFirstAnswerWasFalse) {
    for (bool answer : {false, true}) {
        PopupWorld fw;
        CountingListener bottom, dup;
        bottom.answer = true;
        dup.answer = answer;
        fw.back->AddListener(&bottom);
        fw.back->AddListener(&dup);
        fw.back->AddListener(&dup);
        fw.back->ProcessBackEvent();
        // Listeners are asked from the newest to the oldest until one answers true. With false,
        // both entries of dup and then bottom are asked; with true, the first answer ends it.
        EXPECT_EQ(dup.asked, answer ? 1 : 2);
        EXPECT_EQ(bottom.asked, answer ? 0 : 1);
        fw.back->RemoveListener(&dup);  // first occurrence only
        EXPECT_EQ(fw.back->allBackEventListeners.size(), 2u);
        // The listeners are destroyed before the world, so the service must not be left holding
        // pointers to them.
        fw.back->allBackEventListeners.clear();
    }
}

TEST(DialogManager, SortOrdersStepByTwentyAndCountDownWhicheverCloses) {
    PopupWorld fw;
    const int D = PopupWorld::kDefaultOrder;
    EXPECT_EQ(fw.dm->DefaultSortOrder, D);
    KivPopupBase* first = fw.Open("First", R"("useAlpha": false, "useScale": false)");
    KivPopupBase* second = fw.Open("Second", R"("useAlpha": false, "useScale": false)");
    EXPECT_EQ(first->SortOrder, D + 20);
    EXPECT_EQ(second->SortOrder, D + 40);
    fw.Step(1);
    EXPECT_EQ(second->SelfCanvas->sortOrder, D + 40);  // applied at the popup's start
    EXPECT_TRUE(second->SelfCanvas->overrideSorting);
    first->ClosePopup();
    fw.Step(2);
    ASSERT_EQ(fw.dm->existPopupList.size(), 1u);
    EXPECT_EQ(second->SortOrder, D + 40);  // open popups keep their order
    KivPopupBase* third = fw.Open("Third");
    // The manager keeps a running value, not the highest order in use. Two openings bring it to D
    // + 40, one close to D + 20, and the third popup gets D + 40, the same as the second.
    EXPECT_EQ(third->SortOrder, D + 40);
    EXPECT_EQ(fw.dm->OpenPopupKeys(), (std::vector<std::string>{"Second", "Third"}));
    eng::Json dump = eng::Json::object();
    eng::DumpRegistry::WriteAll(dump);
    // The diagnostic dump lists the same open popups in the same order.
    EXPECT_EQ(dump["popups"], eng::Json::array({"Second", "Third"}));
}

TEST(DialogManager, EmptyPathsAndMissingTemplatesGiveUntrackedEmptyObjects) {
    PopupWorld fw;
    struct Case {
        const char* path;
        const char* name;
    } cases[] = {
        {"", "path is null"}, {"_Popup/NoSuchPopup", "prefab is null"}, {"../etc/passwd", "prefab is null"}};
    for (auto& c : cases) {
        // The raw call returns an empty root node named after the reason, while the typed calls
        // below return null for the same path. A path that climbs out of the folder counts as a
        // missing template.
        eng::Node* n = fw.dm->CreateNewDialog(c.path, false);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->name, c.name);
        EXPECT_EQ(n->parent(), nullptr);
        EXPECT_EQ(fw.dm->CreatePopup<KivPopupBase>(c.path), nullptr);
        EXPECT_EQ(KivConfirmPopup::ShowPop(c.path), nullptr);
    }
    EXPECT_FALSE(fw.dm->hasPopup());
    // Failed openings must not move the running order, or later popups would drift upwards.
    EXPECT_EQ(fw.dm->CurSortOrder, PopupWorld::kDefaultOrder);
}

TEST(DialogManager, AnObjectWithoutAPopupIsNotTracked) {
    PopupWorld fw;
    eng::Node* n = fw.Make(R"({"name": "Plain"})");
    fw.dm->AddToDialogList(n);
    EXPECT_FALSE(fw.dm->hasPopup());
    EXPECT_EQ(fw.dm->CurSortOrder, PopupWorld::kDefaultOrder);
}

TEST(DialogManager, ASecondManagerRemovesItselfAndTheFirstStays) {
    PopupWorld fw;
    fw.Make(
        R"({"name": "UI2", "components": [{"type": "KivDialogManager"}, {"type": "KivBackEventService"}]})");
    fw.Step(1);
    EXPECT_EQ(KivDialogManager::Instance, fw.dm);
    EXPECT_EQ(KivBackEventService::Instance, fw.back);
    EXPECT_EQ(fw.world().FindAll<KivDialogManager>().size(), 1u);
}

TEST(DialogManager, ForceCloseClosesEveryPopupThatAcceptsClosing) {
    PopupWorld fw;
    KivPopupBase* shown = fw.Open("Shown");
    fw.Step(1);
    fw.StepSeconds(0.3f);
    KivPopupBase* showing = fw.Open("Showing");
    fw.Step(1);
    // One popup is fully shown and the other is one frame into its animation. A forced close
    // follows the same rule as a normal one, so the second ignores it and finishes opening.
    KivEvents::popupForceCloseAc.Invoke();
    EXPECT_FALSE(shown->handleBackEvent);
    fw.StepSeconds(0.3f);
    EXPECT_EQ(fw.dm->OpenPopupKeys(), (std::vector<std::string>{"Showing"}));
    EXPECT_TRUE(showing->handleBackEvent);
}

// The confirm popup from its real template, opened and answered through the pointer.
class Confirm : public ::testing::Test {
protected:
    void SetUp() override {
        popup = KivConfirmPopup::ShowPop();
        ASSERT_NE(popup, nullptr);
        // Subscribed before the popup's first frame. Both events write to one list, so their order
        // is checked too: the bool result comes before the number.
        popup->resAc.Add(this, [this](bool r) { results.push_back(r ? "res true" : "res false"); });
        popup->ClickBtnAc.Add(this, [this](int r) { results.push_back("click " + std::to_string(r)); });
        fw.Step(1);
    }
    // Goes through the pointer, so a button that is covered or missing fails here.
    void Tap(const std::string& button) { ASSERT_TRUE(fw.ClickByName(button)) << button; }
    PopupWorld fw;
    KivConfirmPopup* popup = nullptr;
    std::vector<std::string> results;
};

TEST_F(Confirm, TheBackKeyWithoutAPressReportsFalseAndZeroWhenDestroyed) {
    fw.StepSeconds(0.3f);
    fw.BackKey();
    EXPECT_TRUE(results.empty());  // not before the hide animation ends
    fw.StepSeconds(0.3f);
    // Zero means that no button was pressed. It tells a dismissal from a real no, which gives -1,
    // although the bool is false in both cases.
    EXPECT_EQ(results, (std::vector<std::string>{"res false", "click 0"}));
    EXPECT_FALSE(fw.dm->hasPopup());
}

TEST_F(Confirm, YesReportsTrueAndOneAfterTheHideAnimation) {
    EXPECT_EQ(popup->popupKey, "KivConfirmPopup");
    EXPECT_EQ(popup->node()->parent(), fw.dm->uiParent);
    fw.StepSeconds(0.3f);
    Tap("YesBtn");
    // The answer is stored at the tap but reported only after the popup has gone.
    EXPECT_TRUE(popup->confirmed);
    EXPECT_TRUE(results.empty());
    fw.StepSeconds(0.3f);
    EXPECT_EQ(results, (std::vector<std::string>{"res true", "click 1"}));
}

TEST_F(Confirm, NoReportsFalseAndMinusOne) {
    fw.StepSeconds(0.3f);
    Tap("NoBtn");
    fw.StepSeconds(0.3f);
    EXPECT_EQ(results, (std::vector<std::string>{"res false", "click -1"}));
}

TEST_F(Confirm, ATapDuringTheShowAnimationDoesNotCloseAndTheLastAnswerCounts) {
    Tap("YesBtn");  // 2 frames in: still animating, so the popup stays
    fw.StepSeconds(0.5f);
    EXPECT_TRUE(fw.dm->hasPopup());
    // The early yes was stored but nothing was reported, because a report needs the popup to
    // close.
    EXPECT_TRUE(results.empty());
    Tap("NoBtn");  // a no after a yes is a no: the caller must not see "confirmed"
    fw.StepSeconds(0.3f);
    EXPECT_EQ(results, (std::vector<std::string>{"res false", "click -1"}));
}

}  // namespace
