// The tip message (width limits, icon, life) and the on-screen log (21 messages, switch, hide).
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GlobalSettingData.h"
#include "data/KivPlayerPrefs.h"

#include <filesystem>
#include "framework/KivOnGUIDebug.h"
#include "framework/KivSaveNotice.h"
#include "framework/KivTipMessage.h"
#include "support/GameWorld.h"

using namespace KivFramework;

namespace {

// Tips go under the dialog manager's parent, which PopupWorld supplies. Show puts each one at a
// height of 300, and the width helpers read the laid-out background, so a test must set any field
// that affects layout before it calls ShowMessage.
class Tip : public ::testing::Test {
protected:
    KivTipMessage* Show(const std::string& text, const std::string& type = "") {
        KivTipMessage* t = KivTipMessage::Show(text, type, 300.f);
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(t, nullptr);
        return t;
    }
    float Width(KivTipMessage* t) { return t->BgRectTrans->size().x; }
    float SpriteWidth(KivTipMessage* t) {
        auto* img = t->BgRectTrans->GetComponent<eng::Image>();
        // Without an image, sprite or texture the width is 0, which leaves the text width to
        // decide in the formula below.
        return img && img->sprite && img->sprite->texture ? float(img->sprite->texture->width) : 0.f;
    }
    testsupport::PopupWorld fw;
};

TEST_F(Tip, TheBackgroundIsTextPlusPaddingBetweenTheSpriteWidthAndTenThousand) {
    struct Case {
        std::string text;
        const char* what;
    } cases[] = {
        {"Hi", "short: the sprite's width"}, {"Reward soon!", "middle"}, {std::string(2000, 'W'), "huge"}};
    for (auto& c : cases) {
        // An empty tip comes first because the line limit is a field of the instance. It is
        // changed there, and ShowMessage then lays out the real text under the new limit.
        KivTipMessage* t = Show("");
        t->maxLineWidth = 0.f;  // one line, whatever its length
        t->ShowMessage(c.text, "", 300.f);
        // 135 is the padding. A text 300 wide gives 435 if the sprite is narrower than that, and
        // one 9900 wide gives 10035, which is cut to 10000.
        float want = std::min(std::max(SpriteWidth(t), t->TipText->PreferredSize().x + 135.f), 10000.f);
        EXPECT_FLOAT_EQ(Width(t), want) << c.what;
        EXPECT_FLOAT_EQ(t->BgRectTrans->size().y, 96.f) << c.what;  // keeps its height
    }
    KivTipMessage* t = Show("");
    t->maxLineWidth = 0.f;
    t->ShowMessage(std::string(2000, 'W'), "", 300.f);
    // The loop works out its expected value with a formula. This fixed number shows that the long
    // text really does reach the upper limit.
    EXPECT_FLOAT_EQ(Width(t), 10000.f);
    // A background sprite wider than a short text plus padding sets the width.
    t->BgRectTrans->GetComponent<eng::Image>()->sprite = fw.world().resources().LoadSprite("UI/popup_frame");
    t->ShowMessage("Hi", "", 300.f);
    // Makes sure the new sprite really is the wider of the two; otherwise the next check would not
    // be testing the lower limit.
    EXPECT_GT(SpriteWidth(t), t->TipText->PreferredSize().x + 135.f);
    EXPECT_FLOAT_EQ(Width(t), SpriteWidth(t));
}

TEST_F(Tip, TheShippedTipWrapsALongTextToStayOnTheScreen) {
    KivTipMessage* t = Show("The video isn't ready yet. Please try again in a moment.");
    EXPECT_FLOAT_EQ(t->maxLineWidth, 700.f);
    EXPECT_FLOAT_EQ(Width(t), 700.f);
    // At the limit of 700 the text breaks into lines, and the background grows past the 96 of a
    // single line to hold them.
    EXPECT_GT(t->BgRectTrans->size().y, 96.f);
    EXPECT_TRUE(t->TipText->wrap);
    KivTipMessage* shortTip = Show("Reward soon!");
    EXPECT_LT(Width(shortTip), 700.f);
    EXPECT_FLOAT_EQ(shortTip->BgRectTrans->size().y, 96.f);
}

TEST_F(Tip, ItSitsUnderTheDialogManagersParentRisesFadesAndGoesAfterOneAndAHalfSeconds) {
    KivTipMessage* t = Show("txt");
    eng::Node* root = t->node();
    EXPECT_EQ(root->parent(), fw.dm->uiParent);
    eng::Node* bg = t->BgCanvas->node();
    EXPECT_FLOAT_EQ(bg->localPosition.y, 300.f);
    fw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(t->BgCanvas->alpha, 1.f);  // the fade waits 0.375 s
    fw.StepSeconds(1.1f);
    EXPECT_GT(bg->localPosition.y, 390.f);
    // The fade runs from 0.375 s to 1.5 s, so at 1.4 s it has done (1.4 - 0.375) / 1.125 = 0.91 of
    // its time, which leaves an alpha of about 0.25.
    EXPECT_LT(t->BgCanvas->alpha, 0.3f);  // ease-in-cubic: 1 - 0.91^3 at 1.4 s
    // Brings the total to 1.6 s, just past the tip's life.
    fw.StepSeconds(0.2f);
    EXPECT_EQ(fw.world().FindFirst<KivTipMessage>(true), nullptr);
}

TEST_F(Tip, CurrencyTypesShowTheIconOthersHideItAndCentreTheText) {
    GameData::AssetDic.clear();  // the game registers no asset: "Gold" keeps the template's sprite
    KivTipMessage* gold = Show("+5", "Gold");
    EXPECT_TRUE(gold->IconImage->node()->activeSelf());
    ASSERT_TRUE(gold->IconImage->sprite);
    // The text moves aside by half the icon's width to make room for it; without an icon it goes
    // back to 0.
    EXPECT_FLOAT_EQ(gold->TipText->node()->localPosition.x, gold->IconImage->sprite->texture->width / 2.f);
    // No type, an unknown type and a known one in the wrong case: the match is case-sensitive.
    for (const char* type : {"", "Coins", "gold"}) {
        KivTipMessage* plain = Show("+5", type);
        EXPECT_FALSE(plain->IconImage->node()->activeSelf()) << type;
        EXPECT_FLOAT_EQ(plain->TipText->node()->localPosition.x, 0.f) << type;
    }
    // A registered asset replaces the template's sprite. The table is shared by the whole program,
    // so it is cleared again at the end for the tests that follow.
    GameData::AssetDic["Gem"] = ComAsset{"Gem", "UI/star"};
    KivTipMessage* gem = Show("+1", "Gem");
    EXPECT_EQ(gem->IconImage->sprite->name.find("star") != std::string::npos, true);
    GameData::AssetDic.clear();
}

TEST(TipMissing, WithoutATemplateNoTipIsShown) {
    testsupport::PopupWorld fw(testsupport::TestWorld::OwnResources());
    // Show returns null when the template cannot be loaded, so a caller that uses the result has
    // to check it.
    EXPECT_EQ(KivTipMessage::Show("x", "", 300.f), nullptr);
}

class OnScreenLog : public ::testing::Test {
protected:
    // The switch sits in shared settings, so it is set before each test; one of the tests below
    // turns it off.
    void SetUp() override { GlobalSettingData::Instance()->EnableGUIDebug = true; }
    testsupport::TestWorld fw;
};

TEST_F(OnScreenLog, TwentyTwoMessagesLeaveTheLastTwentyOne) {
    for (int i = 1; i <= 22; ++i) KivOnGUIDebug::Log("message " + std::to_string(i));
    ASSERT_NE(KivOnGUIDebug::Instance, nullptr);
    // A reference to the live list, so the check after the next Log sees the new entry. It is good
    // while this Instance exists.
    auto& list = KivOnGUIDebug::Instance->MessageList;
    ASSERT_EQ(list.size(), 21u);
    // 22 messages for 21 places: the oldest is dropped from the front.
    EXPECT_EQ(list.front(), "message 2");
    EXPECT_EQ(list.back(), "message 22");
    EXPECT_EQ(KivOnGUIDebug::Instance->node()->name, "KivOnGUIDebug");
    KivOnGUIDebug::Log(42);
    EXPECT_EQ(list.back(), "42");
    fw.world().GuiPass();  // headless: no GUI context, nothing is drawn and nothing fails
}

TEST_F(OnScreenLog, SwitchedOffMessagesGoToTheEngineLog) {
    GlobalSettingData::Instance()->EnableGUIDebug = false;
    KivOnGUIDebug::Log("rewarded video closed");
    // With the switch off, logging must not even create the on-screen object.
    EXPECT_EQ(KivOnGUIDebug::Instance, nullptr);
    EXPECT_EQ(fw.logs.Errors("rewarded video closed"), 1);
}

TEST_F(OnScreenLog, HideLogEndsItAndTheNextLogStartsEmpty) {
    KivOnGUIDebug::Log("a");
    KivOnGUIDebug::HideLog();
    // HideLog clears Instance at once, without waiting for a frame, so the Log that follows builds
    // a new object instead of writing to the one that is going away.
    EXPECT_EQ(KivOnGUIDebug::Instance, nullptr);
    KivOnGUIDebug::Log("b");
    fw.Step(1);
    ASSERT_NE(KivOnGUIDebug::Instance, nullptr);
    EXPECT_EQ(KivOnGUIDebug::Instance->MessageList, (std::deque<std::string>{"b"}));
    // The frame above has let the old object go, so just the new one is left.
    EXPECT_EQ(fw.world().FindAll<KivOnGUIDebug>(true).size(), 1u);
    KivOnGUIDebug::HideLog();
    KivOnGUIDebug::HideLog();  // twice is harmless
}

}  // namespace

namespace {

// A save that cannot be written: a tip at the first failure, not again for a minute while it lasts,
// and again at the next failure after a success. The text is the language's own.
TEST(SaveNotice, TellsThePlayerWhenSavingFailsAtMostOnceAMinute) {
    testsupport::PopupWorld fw;
    fw.Make(R"({"name": "Notice", "components": [{"type": "KivSaveNotice"}]})");
    auto tips = [&] { return fw.world().FindAll<KivTipMessage>().size(); };
    fw.Step(2);
    EXPECT_EQ(tips(), 0u);
    // Failing all along (a save that succeeds clears the flag: each frame fails again here).
    auto failFor = [&](float seconds, bool stopAtTip) {
        // Counts 60 frames to the second, so 30 seconds is 1800 steps. With stopAtTip it returns
        // at the first frame that shows a tip.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            fw.world().system().saveFailing = true;
            fw.Step(1);
            if (stopAtTip && tips() > 0) return true;
        }
        return false;
    };
    EXPECT_TRUE(failFor(0.1f, true));
    ASSERT_EQ(tips(), 1u);
    EXPECT_EQ(fw.world().FindFirst<KivTipMessage>()->TipText->text, GameLocalization::Get("txt_save_failed"));
    // The check above would also hold if both sides were the bare key, so this one makes sure that
    // a real text exists.
    EXPECT_NE(GameLocalization::Get("txt_save_failed"), "txt_save_failed");
    // Does not stop at a tip, because the first one is still on the screen and would end the run
    // at once.
    failFor(30.f, false);
    EXPECT_EQ(tips(), 0u) << "shown once, gone by itself";
    // Together with the 30 seconds before, this comes to about 59 seconds since the first tip,
    // just inside the minute. The 5 seconds that follow cross it.
    EXPECT_FALSE(failFor(29.f, true)) << "not again within the minute";
    const bool again = failFor(5.f, true);
    EXPECT_TRUE(again) << "a minute later, still failing";
    // Long enough for the second tip to disappear, so that the count at the end sees the third one
    // alone.
    fw.StepSeconds(3.f);
    // One frame without a failure ends the wait. The next failure is shown at once, although the
    // last tip was just seconds ago.
    fw.world().system().saveFailing = false;
    fw.Step(1);
    fw.world().system().saveFailing = true;
    fw.Step(1);
    EXPECT_EQ(tips(), 1u) << "a new failure after a success";
    // The first failure, the one a minute later and the one after the success.
    EXPECT_EQ(fw.world().FindFirst<KivSaveNotice>()->shown(), 3);
}

// The file store tells the game when the save file cannot be written, and when it can again.
TEST(SaveNotice, TheFileStoreReportsAFailedWrite) {
    testsupport::TestWorld w;
    KivPlayerPrefs::SetInt("A", 1);
    EXPECT_FALSE(w.world().system().saveFailing);
    // The file has to go first, since a folder cannot be created under a name that a file holds.
    // The folder gets a child so that it is not empty and a plain remove cannot clear it away.
    std::filesystem::remove(w.dataDir() / KivPlayerPrefs::_DatasSaveFile);
    std::filesystem::create_directories(w.dataDir() / KivPlayerPrefs::_DatasSaveFile /
                                        "x");  // a folder in its place
    KivPlayerPrefs::SetInt("A", 2);
    // No frame is stepped in this test: SetInt writes the file itself and sets or clears the flag
    // before it returns.
    EXPECT_TRUE(w.world().system().saveFailing);
    // The whole tree has to be removed, because the folder is not empty.
    std::filesystem::remove_all(w.dataDir() / KivPlayerPrefs::_DatasSaveFile);
    KivPlayerPrefs::SetInt("A", 3);
    EXPECT_FALSE(w.world().system().saveFailing);
}

}  // namespace
