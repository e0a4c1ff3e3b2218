// The version view and the debug buttons: the quick-tap thresholds, the build details, the crash
// countdown and the save reset.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/GlobalSettingData.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivMainController.h"
#include "framework/KivVersionView.h"
#include "services/KivEvents.h"
#include "support/TestWorld.h"

namespace {

using namespace KivFramework;

// Each run needs tapCount + 1 quick gaps after its first tap. With tapCount 7 and taps half a
// second apart, the tap at index 8 closes the eighth gap and triggers. Index 9 triggers as well,
// so a trigger does not restart the count.
TEST(QuickTaps, TriggerPastTheCountOfTapsWithinTheWindow) {
    struct Case {
        const char* what;
        int tapCount;
        float window;
        std::vector<float> times;
        std::vector<int> triggers;  // indices of the taps that trigger
    };
    // The third case uses quarter seconds, which a float holds exactly, so .75 - .25 equals the
    // 0.5 window with no rounding. That gap restarts the run at index 2, and two more quick taps
    // trigger at index 4.
    const std::vector<Case> cases = {
        {"version: the ninth quick tap", 7, 0.6f, {0, .5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f}, {8, 9}},
        {"crash: the eighth quick tap", 6, 0.8f, {0, .7f, 1.4f, 2.1f, 2.8f, 3.5f, 4.2f, 4.9f}, {7}},
        {"a tap exactly one window later starts over", 1, 0.5f, {0, .25f, .75f, 1, 1.25f}, {4}},
        {"a long pause restarts the count", 2, 0.6f, {0, .1f, .2f, 1, 1.1f, 1.2f, 1.3f}, {6}},
    };
    for (const auto& c : cases) {
        // A new counter for each case, so no count or time carries over from the one before.
        KivQuickTaps t{0, 0, c.tapCount, c.window};
        std::vector<int> got;
        for (size_t i = 0; i < c.times.size(); ++i)
            if (t.Tap(c.times[i])) got.push_back(static_cast<int>(i));
        EXPECT_EQ(got, c.triggers) << c.what;
    }
}

// The debug flag lives in the shared settings instance and outlasts a test, so each test sets it
// itself before it builds the row.
class DebugButtons : public ::testing::Test {
protected:
    // Returns void because ASSERT_NE needs that. A failed assertion leaves only this helper, and
    // the calling test goes on.
    void SetDebug(bool on) {
        auto* s = GlobalSettingData::Instance();
        ASSERT_NE(s, nullptr);
        s->isDebugMode = on;
    }
    // One canvas with the three special buttons and a plain one beside them. VersionText points at
    // the Details child, so the version line and the details are two separate texts. Callers step
    // a frame after this before they check what the views did.
    eng::Node* Row() {
        return fw.Make(R"({"name": "Row", "components": [{"type": "Canvas"}], "children": [
            {"name": "Version", "components": [{"type": "Text", "text": "Version 1"},
                {"type": "KivVersionView", "buttonName": "VersionBtn", "VersionText": {"ref": "Version/Details"}}],
             "children": [{"name": "Details", "components": [{"type": "Text", "text": "x"}]}]},
            {"name": "Crash", "components": [{"type": "Text"}, {"type": "KivCrashButton", "buttonName": "CrashBtn"}]},
            {"name": "Reset", "components": [{"type": "KivResetButton", "buttonName": "ResetBtn"}]},
            {"name": "Other", "components": [{"type": "KivCommButtonView", "buttonName": "OtherBtn"}]}]})");
    }
    // The result of Find is dereferenced unchecked, so the name must be a node that Row builds.
    template <class T>
    T* Get(eng::Node* row, const char* name) {
        return row->Find(name)->GetComponent<T>();
    }
    // Eight frames are long enough for the next click to count and far shorter than the 0.6 s and
    // 0.8 s windows in the table above, so taps made here form one quick run.
    void Taps(KivCommButtonView* b, int n) {
        for (int i = 0; i < n; ++i) {
            b->OnButtonClick();
            fw.Step(8);  // 0.13 s apart, past the click cooldown
        }
    }
    testsupport::TestWorld fw;
};

TEST_F(DebugButtons, NoDebugButtonOutsideDebugMode) {
    SetDebug(false);
    eng::Node* row = Row();
    // The buttons are checked after their first frame, not straight after the build.
    fw.Step(1);
    EXPECT_FALSE(row->Find("Crash")->activeSelf());
    EXPECT_FALSE(row->Find("Reset")->activeSelf());
    EXPECT_TRUE(row->Find("Version")->activeSelf());
}

TEST_F(DebugButtons, VersionViewShowsTheBuildDetailsOnTheNinthQuickTap) {
    // Debug mode is off on purpose: the details must be reachable without it.
    SetDebug(false);
    // The configuration is static and optional. It is filled before the taps, because a trigger
    // without it writes nothing, as the end of this test shows.
    KivMainController::PlatformConfig.emplace();
    KivMainController::PlatformConfig->VersionCode = 7;
    KivMainController::PlatformConfig->Publisher = "Twisty";
    KivMainController::PlatformConfig->Chanel = "desktop";
    GlobalSettingData::Instance()->CommitId = "abc123";
    fw.system().version = "0.1.0";
    eng::Node* row = Row();
    fw.Step(1);
    auto* details = row->Find("Version/Details")->GetComponent<eng::Text>();
    EXPECT_EQ(details->text, "") << "emptied at the first frame";
    EXPECT_EQ(row->Find("Version")->GetComponent<eng::Text>()->text, "Version 1") << "the line itself stays";
    // Eight taps make only seven gaps, one short of a trigger.
    Taps(Get<KivVersionView>(row, "Version"), 8);
    EXPECT_EQ(details->text, "");
    Taps(Get<KivVersionView>(row, "Version"), 1);
    // The parts are the system version, VersionCode, Publisher and Chanel, then the commit on its
    // own line. The space before the line break belongs to the expected text.
    EXPECT_EQ(details->text, "v0.1.0 build7 Twisty desktop \nabc123");
    EXPECT_EQ(fw.logs.Errors("KivVersionView 7"), 1);

    // Without a platform configuration a trigger leaves the text as it is.
    KivMainController::PlatformConfig.reset();
    details->text = "kept";
    // One tap is enough here: the run from above is still going, and each further quick tap
    // triggers again.
    Taps(Get<KivVersionView>(row, "Version"), 1);
    EXPECT_EQ(details->text, "kept");
}

TEST_F(DebugButtons, CrashButtonCountsDownFromFiveAndFreezesInput) {
    SetDebug(true);
    fw.system().isEditor = true;  // the countdown runs, the process stays
    eng::Node* row = Row();
    fw.Step(1);
    auto* crash = Get<KivCrashButton>(row, "Crash");
    ASSERT_TRUE(row->Find("Crash")->activeSelf());
    // Seven taps make six gaps. The eighth tap, made below, is the one that starts the countdown.
    Taps(crash, 7);
    EXPECT_FALSE(crash->counting());
    EXPECT_TRUE(fw.world().events().enabled);
    // Clicked directly, not through Taps, so that only one frame passes and the first sample taken
    // is still the 5.
    crash->OnButtonClick();
    fw.Step(1);
    ASSERT_TRUE(crash->counting());
    // The whole event system is switched off, so no other button can be pressed during the
    // countdown.
    EXPECT_FALSE(fw.world().events().enabled);
    auto* text = row->Find("Crash")->GetComponent<eng::Text>();
    std::vector<std::string> shown;
    // Each sample is taken before its second passes: 5 is read first and 1 fifth. The sixth step
    // carries the routine past its end, which the last check relies on.
    for (int s = 0; s < 6; ++s) {
        shown.push_back(text->text);
        fw.StepSeconds(1.f);
    }
    ASSERT_GE(shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(shown[i].find(std::to_string(5 - i)), std::string::npos) << shown[i];
        EXPECT_EQ(shown[i].find("txt_"), std::string::npos) << shown[i];
    }
    EXPECT_FALSE(crash->counting()) << "in the editor the routine just ends";
}

TEST_F(DebugButtons, ResetWipesTheSavesAndKillsEveryButton) {
    SetDebug(true);
    // Two separate stores get a key each, so the test can tell that both are emptied.
    KivPlayerPrefs::SetInt("SomeProgress", 5);
    fw.world().prefs().SetInt("EngineKey", 3);
    // The first four have the endings that are wiped, directly in the data folder. The others must
    // survive: one lies in a subfolder, two have other endings.
    for (const char* f : {"a.png", "b.rec", "c.gif", "d.set", "sub/e.png", "analytics.jsonl", "notes.txt"})
        testsupport::WriteFile(fw.dataDir() / f, "x");
    eng::Node* row = Row();
    fw.Step(1);
    int others = 0;
    Get<KivCommButtonView>(row, "Other")->OnClickAc.Add(this, [&] { ++others; });
    Get<KivResetButton>(row, "Reset")->OnButtonClick();
    fw.Step(1);

    EXPECT_FALSE(KivPlayerPrefs::HasKey("SomeProgress"));
    EXPECT_FALSE(fw.world().prefs().HasKey("EngineKey")) << "the engine's store goes with it";
    namespace fs = std::filesystem;
    for (const char* gone : {"a.png", "b.rec", "c.gif", "d.set"})
        EXPECT_FALSE(fs::exists(fw.dataDir() / gone)) << gone;
    for (const char* kept : {"sub/e.png", "analytics.jsonl", "notes.txt"})
        EXPECT_TRUE(fs::exists(fw.dataDir() / kept)) << kept;
    EXPECT_TRUE(fs::exists(fw.dataDir() / KivPlayerPrefs::_DatasSaveFile)) << "the empty save is written";

    EXPECT_FALSE(KivEvents::enableUiTouch);
    // The click is made by a direct call that bypasses the event system, so the button itself must
    // refuse it.
    Get<KivCommButtonView>(row, "Other")->OnButtonClick();
    EXPECT_EQ(others, 0);
    // A key written after the reset works as a probe: had the second click on Reset run, the key
    // would be gone.
    KivPlayerPrefs::SetInt("After", 1);
    Get<KivResetButton>(row, "Reset")->OnButtonClick();  // itself too
    EXPECT_TRUE(KivPlayerPrefs::HasKey("After"));
}

}  // namespace
