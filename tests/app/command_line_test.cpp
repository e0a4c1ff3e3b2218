#include <gtest/gtest.h>

#include "app/CommandLine.h"

#include <fstream>
#include <sstream>

#include "services/PlatformConfig.h"

namespace app {
namespace {

TEST(CommandLineTest, GoodLines) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--data-dir", "/tmp/d", "--lang", "ZH-CN", "--size", "720x1280", "--seed",
                                  "42", "--debug", "--headless", "--script", "s.txt", "--frames", "30",
                                  "--screenshot", "out.png", "--scene=Scenes/Demo", "--quality", "low"},
                                 o, err))
        << err;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.lang, "zh-cn");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.debug && o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.scene, "Scenes/Demo");
    EXPECT_EQ(o.quality, "low");
    Options d;
    ASSERT_TRUE(ParseCommandLine({}, d, err));
    EXPECT_EQ(d.scene, "Scenes/Start");
    EXPECT_EQ(d.frames, 0);
    EXPECT_FALSE(d.seed.has_value());
    EXPECT_EQ(d.quality, "auto");
}

TEST(CommandLineTest, BadLinesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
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
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        EXPECT_FALSE(ParseCommandLine(c.args, o, err)) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

// One version: what --version prints, the version line and the build details all read the build's
// version, and the platform configuration shipped with the build says the same.
TEST(CommandLine, ThePlatformConfigurationCarriesTheBuildsVersion) {
    std::ifstream in(std::string(TWISTY_SOURCE_DIR) + "/resources/AppPlatformConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    auto cfg = KivFramework::PlatformConfig::Parse(text.str());
    ASSERT_TRUE(cfg.has_value());
    EXPECT_EQ(cfg->VersionStr, TWISTY_VERSION);
}

}  // namespace
}  // namespace app
