/*
 * Checks how start-up arguments become Options and how bad ones are refused. The parser takes the
 * arguments as a list without the program's name, fills the Options it is given and, on failure,
 * returns false with a message in err. The good cases pin the stored values and the defaults, and
 * a table of bad ones pins a fragment of each message. The last test ties the shipped platform
 * configuration to the build's version.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

#include <fstream>
#include <sstream>

#include "services/PlatformConfig.h"

namespace app {
namespace {

// Values may follow as the next argument or after an equals sign; --scene uses the second form
// here.
TEST(CommandLineTest, GoodLines) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--data-dir",
                                  "/tmp/d",
                                  "--lang",
                                  "ZH-CN",
                                  "--size",
                                  "720x1280",
                                  "--seed",
                                  "42",
                                  "--debug",
                                  "--headless",
                                  "--script",
                                  "s.txt",
                                  "--frames",
                                  "30",
                                  "--screenshot",
                                  "out.png",
                                  "--scene=Scenes/Game",
                                  "--quality",
                                  "low",
                                  "--clock",
                                  "2026-01-05T10:00:00"},
                                 o, err))
        << err;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    // The language code is stored in lower case whatever the case typed.
    EXPECT_EQ(o.lang, "zh-cn");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.debug && o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.scene, "Scenes/Game");
    EXPECT_EQ(o.quality, "low");
    // The digits are turned into seconds since 1970 with no time zone applied, so the result is
    // the same on every machine: 20458 days * 86400 + 36000 = 1767607200.
    EXPECT_EQ(o.clock, 1767607200);  // 2026-01-05 10:00:00 as a local reading
    Options spaced;
    // A space may stand in for the T, and 29 February is accepted because 2024 is a leap year.
    ASSERT_TRUE(ParseCommandLine({"--clock=2024-02-29 23:59:59"}, spaced, err)) << err;
    EXPECT_EQ(spaced.clock, 1709251199);
    Options d;
    ASSERT_TRUE(ParseCommandLine({}, d, err));
    EXPECT_EQ(d.scene, "Scenes/Start");
    EXPECT_EQ(d.frames, 0);
    // Seed and clock stay unset instead of 0, so "not given" can be told from a number the player
    // typed.
    EXPECT_FALSE(d.seed.has_value());
    EXPECT_EQ(d.quality, "auto");
    EXPECT_FALSE(d.clock.has_value());
}

TEST(CommandLineTest, BadLinesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Several rows are well formed but still refused: a 10x10 size, 29 February in a year that is
    // not a leap year, hour 24, and years just outside the range. An empty value counts as a
    // missing one.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--size", "720"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "720x1280x3"}, "--size"},
        {{"--seed", "-1"}, "--seed"},
        {{"--lang", "../../etc"}, "--lang"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--debug=yes"}, "takes no value"},
        {{"--quality", "ultra"}, "--quality: expected auto, low or high"},
        {{"--clock"}, "--clock needs a value"},
        {{"--clock", "tomorrow"}, "--clock: expected a date-time YYYY-MM-DDTHH:MM:SS"},
        {{"--clock", "2026-01-05"}, "got '2026-01-05'"},
        {{"--clock", "2023-02-29T10:00:00"}, "--clock"},
        {{"--clock", "2026-01-05T24:00:00"}, "--clock"},
        {{"--clock", "2026-01-05T10:00:00Z"}, "--clock"},
        {{"--clock", "1969-12-31T23:59:59"}, "years 1970 to 9998"},
        {{"--clock", "9999-12-31T23:59:59"}, "--clock"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so nothing set by an earlier line can carry over.
        Options o;
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

// One version: what --version prints, the version line and the build details all read the build's
// version, and the platform configuration shipped with the build says the same.
TEST(CommandLine, ThePlatformConfigurationCarriesTheBuildsVersion) {
    // Read from the source tree by absolute macro path, so the working directory does not matter.
    std::ifstream in(std::string(TWISTY_SOURCE_DIR) + "/resources/AppPlatformConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    auto cfg = KivFramework::PlatformConfig::Parse(text.str());
    // Stops here if the file does not parse, since the next line dereferences the result.
    ASSERT_TRUE(cfg.has_value());
    EXPECT_EQ(cfg->VersionStr, TWISTY_VERSION);
}

}  // namespace
}  // namespace app
