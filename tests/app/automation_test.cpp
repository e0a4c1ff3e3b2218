// The automation script: checked up front, then run frame by frame against a world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "platform/system/Dump.h"
#include "support/UiFixture.h"

namespace app {
namespace {

using namespace eng;
using Kind = ScriptCommand::Kind;

// A script is refused as a whole: one bad line fails the parse, is named by its number, and leaves
// no commands, not even those from the good lines before it.
TEST(ScriptParseTest, BadLinesNameTheLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The reason is only a fragment of the expected message. The range rows turn on float limits:
    // 1e39 is above the largest float, about 3.4e38, and 1e-50 becomes 0 as a float, so it fails
    // the "> 0" check although the text is positive.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "expected frames N"},
        {"frames -1", "whole number"},
        {"frames 2.5", "whole number"},
        {"frames 3 4", "expected frames N"},
        {"wait -0.5", "seconds >= 0"},
        {"wait soon", "seconds >= 0"},
        {"click", "expected click BUTTON_NAME"},
        {"tap 10", "expected tap X Y"},
        {"tap 10 nan", "a number"},
        {"drag 1 2 3", "expected drag"},
        {"drag 1 2 3 4 0.2 9", "expected drag"},
        {"pinch 0", "a number > 0"},
        {"pinch -2 1", "a number > 0"},
        {"wheel", "expected wheel DY"},
        {"key", "expected key NAME"},
        {"key teleport", "unknown key 'teleport'"},
        {"pause now", "expected pause"},
        {"advance-clock 1e999", "a number"},
        {"screenshot", "expected screenshot FILE"},
        {"dump a b", "expected dump FILE"},
        {"quit please", "expected quit"},
        {"popup", "expected popup TEMPLATE_PATH"},
        {"popup ../../etc/passwd", "expected popup TEMPLATE_PATH"},
        {"popup /abs/Popup", "expected popup TEMPLATE_PATH"},
        // Ranges are checked in the float the command runs with.
        {"wait 1e39", "seconds >= 0"},
        {"advance-clock -1e39", "a number"},
        {"tap 1e39 0", "a number"},
        {"drag 0 0 5 5 1e39", "seconds >= 0"},
        {"pinch 1e-50", "a number > 0"},
        {"pinch 2 1e39", "seconds >= 0"},
        {"wheel -4e38", "a number"},
        {"ads video 1e39", "expected seconds >= 0"},
        {"screenshot \"a b.png", "no closing '\"'"},
        {"screenshot \"a\"b.png", "followed by a space"},
        {"screenshot a b.png", "expected screenshot FILE"},
    };
    for (const Case& c : cases) {
        // Two good lines and a comment first, so the bad one is line 4.
        std::string text = std::string("frames 1\n# a comment\nwait 0.5  # trailing\n") + c.line + "\nquit\n";
        std::vector<ScriptCommand> cmds;
        std::string err;
        EXPECT_FALSE(Automation::Parse(text, cmds, err)) << c.line;
        EXPECT_EQ(err.rfind("script:4: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.line << " -> " << err;
        EXPECT_TRUE(cmds.empty());
    }
}

// Covers what the parser tolerates: leading spaces, blank lines, a carriage return before the
// newline, and a drag without its duration.
TEST(ScriptParseTest, GoodScriptWithDefaults) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(
        Automation::Parse("  frames 3\n\ndrag 1 2 3 4\npinch 1.5 0.5\nclick Size Btn\nkey Back\r\n"
                          "advance-clock -3600\nquit\n",
                          cmds, err))
        << err;
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].kind, Kind::Frames);
    EXPECT_EQ(cmds[1].line, 3);
    // The script gives four numbers; the fifth is the default duration of 0.2 s.
    EXPECT_EQ(cmds[1].numbers, (std::vector<float>{1, 2, 3, 4, 0.2f}));
    EXPECT_EQ(cmds[2].numbers, (std::vector<float>{1.5f, 0.5f}));
    // An unquoted button name runs to the end of the line, spaces included. A file name with
    // spaces needs quotes instead.
    EXPECT_EQ(cmds[3].text, "Size Btn");
    EXPECT_EQ(cmds[4].key, Key::Back);
    // The clock can be moved backwards, unlike wait, which refuses negative values.
    EXPECT_EQ(cmds[5].numbers[0], -3600.f);
}

// The byte order mark before the first word must be dropped, or the first command would be
// unknown. Inside quotes a # is part of the word; after the closing quote it starts a comment.
TEST(ScriptParseTest, QuotedWordsByteOrderMarkAndEscapedEcho) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(
        Automation::Parse("\xEF\xBB\xBF"
                          "screenshot \"my shots/a b.png\"  # spaces in a path\n"
                          "dump \"odd \\\"name\\\" #1\\\\.json\"\n"
                          "click \"Size Btn\"\n",
                          cmds, err))
        << err;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, Kind::Screenshot);
    EXPECT_EQ(cmds[0].text, "my shots/a b.png");
    EXPECT_EQ(cmds[1].text, "odd \"name\" #1\\.json");
    EXPECT_EQ(cmds[2].text, "Size Btn");

    // A bad line is shown with its control characters escaped, never sent raw to the terminal.
    EXPECT_FALSE(
        Automation::Parse("frames 1\n\x1b[2J\x1b]0;owned\x07 3\nkey \xC2\x9B"
                          "31m\n",
                          cmds, err));
    // The command word ends at the first space, so the 3 is not echoed. Parsing stops here, and
    // the bad key on the next line is not reported.
    EXPECT_EQ(err, "script:2: unknown command '\\x1b[2J\\x1b]0;owned\\x07'");
    EXPECT_FALSE(
        Automation::Parse("key \xC2\x9B"
                          "31m\x7f\n",
                          cmds, err));
    EXPECT_EQ(err, "script:1: unknown key '\\u009b31m\\x7f'");
    EXPECT_EQ(EscapeControls("Zoë 魔方\ttab"), "Zoë 魔方\\ttab");  // other text stays as it is
}

TEST(ScriptParseTest, AFolderOrAMissingFileIsNoScript) {
    Automation a;
    std::string err;
    EXPECT_FALSE(a.Load(std::filesystem::temp_directory_path().string(), err));
    EXPECT_NE(err.find("is a folder, not a script file"), std::string::npos) << err;
    EXPECT_FALSE(a.Load("/no/such/script.txt", err));
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
}

// A surface that records drags.
class Surface : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // pressAt is where the pointer went down, not where it was when the drag was recognised, so it
    // can be compared with the script's start point.
    int begins = 0, drags = 0, ends = 0;
    Vec2 pressAt{0.f}, endAt{0.f};
    void OnBeginDrag(PointerEventData& e) override {
        ++begins;
        pressAt = e.pressPosition;
    }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData& e) override {
        ++ends;
        endAt = e.position;
    }
};
// Keeps the extremes of the pinch factor over all frames it sees, since a test looks only after
// the script has ended.
class PinchWatch : public Component {
public:
    // Starting values outside the expected range, so the first real factor replaces both.
    float maxFactor = 0, minFactor = 100;
    void Update() override {
        float f = world().input().pinchFactor();
        // Zero means no pinch in this frame; counting it would pull minFactor to 0.
        if (f > 0) {
            maxFactor = std::max(maxFactor, f);
            minFactor = std::min(minFactor, f);
        }
    }
};

// The screen canvas with a stretched surface that records drags and a button that counts clicks.
class ScriptRunTest : public uitest::UiTest {
protected:
    // Both components belong to nodes of the fixture's world; the fixture only points at them.
    uitest::ClickOnly* button = nullptr;
    Surface* surface = nullptr;
    testsupport::TempDir dir;

    // The surface covers the whole canvas and is created first. The button, as the later sibling,
    // lies over it and takes the pointer where the two overlap, which the tap on the button relies
    // on.
    void SetUp() override {
        UiTest::SetUp();
        Node* s = world().CreateNode("Surface", canvasNode);
        s->AddComponent<RectTransform>()->Stretch();
        s->AddComponent<Image>();
        surface = s->AddComponent<Surface>();
        // A button in the top-left quarter: centre at window pixel (192, 341) from the top left.
        Node* b = world().CreateNode("PlayButton", canvasNode);
        auto* rt = b->AddComponent<RectTransform>();
        // Equal anchors pin the button to one point, so sizeDelta is its size. Three quarters up a
        // 1366-pixel window leaves 1366 * 0.25 = 341.5 pixels above the centre.
        rt->anchorMin = rt->anchorMax = {0.25f, 0.75f};
        rt->sizeDelta = {120, 80};
        b->AddComponent<Image>();
        button = b->AddComponent<uitest::ClickOnly>();
        // The script's click finds the button by this name, not by the node's name PlayButton.
        button->name = "Play";
    }

    // Runs a script to its end like the app loop does; returns the last status.
    Automation::Status Run(const std::string& text, Automation& a, int maxFrames = 2000) {
        std::vector<ScriptCommand> cmds;
        std::string err;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(Automation::Parse(text, cmds, err)) << err;
        a.SetCommands(std::move(cmds));
        for (int i = 0; i < maxFrames; ++i) {
            // Called ahead of the world's frame, so a script that has ended or failed here stops
            // the loop without running another frame.
            Automation::Status st = a.BeforeFrame(world());
            if (st != Automation::Status::Running) return st;
            world().Frame(1.f / 60.f);
            // Only a failure is returned from here; any other ending is picked up by BeforeFrame
            // on the next pass.
            st = a.AfterFrame(world());
            if (st == Automation::Status::Failed) return st;
        }
        // The script outlasted maxFrames. Returning Running makes the caller's comparison fail
        // instead of letting a stuck script hang the test.
        return Automation::Status::Running;
    }
};

TEST_F(ScriptRunTest, ClickTapAndDragReachTheUi) {
    Automation a;
    EXPECT_EQ(Run("click Play\ntap 192 341\ntap 600 1200\ndrag 100 1000 100 700 0.25\n", a),
              Automation::Status::Finished);
    EXPECT_EQ(button->clicks, 2);  // the click and the tap on it; the other tap misses it
    EXPECT_EQ(surface->begins, 1);
    EXPECT_EQ(surface->drags, 15);  // 0.25 s at 60 Hz
    EXPECT_EQ(surface->ends, 1);
    // Window pixels from the top left become engine pixels from the bottom left.
    EXPECT_EQ(surface->pressAt, Vec2(100, 366));
    // The window is 1366 pixels high, so the press is at 1366 - 1000 = 366 and the release at 1366
    // - 700 = 666.
    EXPECT_EQ(surface->endAt, Vec2(100, 666));
}

TEST_F(ScriptRunTest, RuntimeFailureNamesTheLine) {
    Automation a;
    EXPECT_EQ(Run("frames 2\nclick Missing\nquit\n", a), Automation::Status::Failed);
    EXPECT_EQ(a.error(), "script:2: click: no visible button named 'Missing'");
    // Two frames from the first command and none after it: the failed click stops the run before a
    // third frame.
    EXPECT_EQ(world().time().frameCount, 2);
    Automation q;
    // quit has its own status, distinct from Finished, and ends the run although a command follows
    // it.
    EXPECT_EQ(Run("quit\nframes 5\n", q), Automation::Status::Quit);
}

TEST_F(ScriptRunTest, WaitFramesKeysPauseAndClock) {
    Automation a;
    EXPECT_EQ(Run("frames 3\nwait 0.5\n", a), Automation::Status::Finished);
    // 3 frames, then 0.5 s at 60 Hz, which is 30 more.
    EXPECT_EQ(world().time().frameCount, 33);
    bool backSeen = false;
    // A key counts as down only in the frame it is pressed, so a component has to look for it
    // while the script runs; checking afterwards would be too late.
    struct BackWatch : Component {
        bool* seen;
        void Update() override {
            if (world().input().GetKeyDown(Key::Back)) *seen = true;
        }
    };
    world().CreateNode("Watch")->AddComponent<BackWatch>()->seen = &backSeen;
    double before = world().system().clockOffset();
    Automation b;
    EXPECT_EQ(Run("key back\npause\nadvance-clock 86400\n", b), Automation::Status::Finished);
    EXPECT_TRUE(backSeen);
    EXPECT_TRUE(world().applicationPaused());
    // Compared as a difference, so the test does not depend on the offset the world started with.
    // 86400 s is one day.
    EXPECT_EQ(world().system().clockOffset() - before, 86400);
    // Pause is state of the world, not of the script: it outlasts the script that set it, and a
    // new one can lift it.
    Automation c;
    Run("resume\n", c);
    EXPECT_FALSE(world().applicationPaused());
}

TEST_F(ScriptRunTest, PinchSpreadsTwoFingersAboutTheCentre) {
    auto* watch = world().CreateNode("Pinch")->AddComponent<PinchWatch>();
    Automation a;
    Run("pinch 2 0.2\n", a);
    EXPECT_GT(watch->maxFactor, 1.01f);
    // While the fingers spread, the factor must not drop below 1 in any frame, or the zoom would
    // jerk back.
    EXPECT_GE(watch->minFactor, 1.f);
    // A fresh watch, because the first one already holds the extremes of the spreading pinch.
    auto* watch2 = world().CreateNode("Pinch2")->AddComponent<PinchWatch>();
    Automation b;
    Run("pinch 0.5\n", b);
    EXPECT_LT(watch2->minFactor, 0.99f);
    Step();  // the fingers' end was seen last frame; now they are gone
    EXPECT_EQ(world().input().touchCount(), 0);
}

TEST_F(ScriptRunTest, DumpWritesFrameTimeAndRegisteredMembers) {
    // The registry is shared beyond this test, so the ids are kept to remove both entries again.
    // Each callback fills in the value stored under its name.
    int id = DumpRegistry::Add("curRow", [](Json& j) { j = 3; });
    int popups = DumpRegistry::Add("popups", [](Json& j) { j = Json::array({"GameSettingPopup"}); });
    std::string file = (dir.path() / "state.json").string();
    Automation a;
    EXPECT_EQ(Run("frames 4\ndump " + file + "\n", a), Automation::Status::Finished);
    std::ifstream f(file);
    Json j = Json::parse(f);
    EXPECT_EQ(j["frame"], 4);
    // Four frames of 1/60 s, about 0.0667 s.
    EXPECT_NEAR(j["time"].get<double>(), 4.0 / 60, 1e-6);
    EXPECT_EQ(j["curRow"], 3);
    EXPECT_EQ(j["popups"][0], "GameSettingPopup");
    // A scene without a cube or a dialog manager still has every member scripts read.
    DumpRegistry::Remove(id);
    DumpRegistry::Remove(popups);
    Automation b;
    Run("dump " + file + "\n", b);
    std::ifstream g(file);
    Json bare = Json::parse(g);
    // Lists fall back to an empty array and single values to null, so a reader can loop over the
    // lists without a check.
    EXPECT_EQ(bare["popups"], Json::array());
    EXPECT_EQ(bare["cubies"], Json::array());
    for (const char* k : {"curRow", "historyCount", "userOpeIndex", "canRotateCubes", "timeText",
                          "recordTime", "curSkinIndex", "Inited", "zoom", "yaw", "pitch"}) {
        // Must come before the null check: indexing a non-const Json with a missing key inserts a
        // null, so is_null alone would pass for a member that was never written.
        ASSERT_TRUE(bare.contains(k)) << k;
        EXPECT_TRUE(bare[k].is_null()) << k;
    }
    // An unwritable target fails the run on that line.
    Automation c;
    // The parser accepts the path; the missing folder shows only when the command runs.
    EXPECT_EQ(Run("frames 1\ndump " + (dir.path() / "no" / "such" / "x.json").string() + "\n", c),
              Automation::Status::Failed);
    EXPECT_EQ(c.error().rfind("script:2: dump: cannot write", 0), 0u) << c.error();
    // A device that takes nothing: opening works, the write does not.
    Automation d;
    EXPECT_EQ(Run("dump /dev/full\n", d), Automation::Status::Failed);
    // The system's own error text closes the message, which tells a full device from a bad path.
    EXPECT_EQ(d.error(), "script:1: dump: cannot write '/dev/full': No space left on device");
}

// A capture that returns false means no picture was made. Headless that is expected and the script
// carries on; with a window it fails the run on the screenshot's line.
TEST_F(ScriptRunTest, HeadlessScreenshotIsANoticeAndGoesOn) {
    Automation a;
    a.headless = true;
    a.capture = [](const std::string&) { return false; };
    EXPECT_EQ(Run("screenshot x.png\nframes 1\n", a), Automation::Status::Finished);
    Automation b;
    b.headless = false;
    std::string shot;
    // Records the name to show that the capture was really asked for before the run failed.
    b.capture = [&](const std::string& f) {
        shot = f;
        return false;
    };
    EXPECT_EQ(Run("frames 1\nscreenshot y.png\n", b), Automation::Status::Failed);
    EXPECT_EQ(shot, "y.png");
    EXPECT_EQ(b.error().rfind("script:2: screenshot", 0), 0u);
}

}  // namespace
}  // namespace app
