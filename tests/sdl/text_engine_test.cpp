// Text through the build's fonts: every script of the game finds a face that has its glyphs, lines
// wrap at spaces and between CJK characters, and the measurer scales with the size.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backends/sdl/TextEngine.h"

namespace {

using eng::sdl::TextEngine;
using eng::sdl::TextImage;
using eng::sdl::TextLayoutParams;

class TextEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(TWISTY_RESOURCES_DIR) + "/Fonts/latin.ttf"))
            GTEST_SKIP() << "no fonts in the build resources";
        ASSERT_TRUE(text.Init(TWISTY_RESOURCES_DIR));
    }
    TextImage Draw(const std::string& s) {
        TextLayoutParams p;
        p.pixelSize = 32;
        return text.Render(s, p);
    }
    TextEngine text;
};

TEST_F(TextEngineTest, EveryScriptHasRealGlyphs) {
    // A private-use character no face has draws the missing-glyph box; real text must not.
    const TextImage missing = Draw("\xEE\x80\x80");
    for (const char* s : {"A", "Ж", "魔", "ル", "큐", "ä"}) {
        TextImage img = Draw(s);
        ASSERT_GT(img.width, 0) << s;
        int ink = 0;
        for (size_t i = 3; i < img.rgba.size(); i += 4) ink += img.rgba[i] > 128;
        EXPECT_GT(ink, 10) << s;
        EXPECT_TRUE(img.width != missing.width || img.rgba != missing.rgba)
            << s << " drew the missing-glyph box";
    }
}

TEST_F(TextEngineTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    const int px = 32;
    const float helloWorld = text.MeasureLine("hello world", px, false).x;
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world again", helloWorld + 1, {"hello world", "again"}},
        {"hello world", 0, {"hello world"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"魔方魔方", text.MeasureLine("魔方", px, false).x + 1, {"魔方", "魔方"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(text.Wrap(c.text, px, false, c.width), c.lines) << c.text;
    // A word longer than the line breaks between its letters instead of overflowing.
    for (const std::string& line : text.Wrap("abcdefghijklmnop", px, false, 60))
        EXPECT_LE(text.MeasureLine(line, px, false).x, 60.f + 1) << line;
}

TEST_F(TextEngineTest, OutlineBakesBothColours) {
    TextLayoutParams p;
    p.pixelSize = 40;
    p.fill = {1, 1, 1, 1};
    p.outline = {0, 0, 0, 1};
    TextImage img = text.Render("O", p);
    bool dark = false, light = false;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        if (img.rgba[i + 3] < 250) continue;
        dark |= img.rgba[i] < 40;
        light |= img.rgba[i] > 215;
    }
    EXPECT_TRUE(dark && light);
}

TEST_F(TextEngineTest, MeasurerScalesWithSizeAndSurvivesBadUtf8) {
    eng::sdl::SdlTextMeasurer m(text);
    eng::Vec2 a = m.Measure("Twisty 魔方", 20, false), b = m.Measure("Twisty 魔方", 40, false);
    EXPECT_GT(a.x, 0);
    EXPECT_NEAR(b.x, 2 * a.x, 1e-3f);
    EXPECT_NEAR(b.y, 2 * a.y, 1e-3f);
    EXPECT_GT(m.Measure("bad \xC3 byte \xFF", 20, true).x, 0);
    EXPECT_GT(Draw("bad \xC3 byte \xFF").width, 0);
}

}  // namespace
