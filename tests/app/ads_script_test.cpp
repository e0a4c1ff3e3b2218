// The script's `ads` command: its settings and the lines it refuses.
#include <gtest/gtest.h>

#include "app/Automation.h"

namespace {

// A setting's name lands in text and its value in numbers, with on and off stored as 1 and 0, so a
// switch is read the same way as a latency.
TEST(AdsScript, ParsesSettingsAndRefusesBadLines) {
    std::vector<app::ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(app::Automation::Parse("ads latency 0.5\nads fail-load on\nads splash off\n", cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].text, "latency");
    EXPECT_FLOAT_EQ(cmds[0].numbers[0], 0.5f);
    EXPECT_FLOAT_EQ(cmds[1].numbers[0], 1.f);
    EXPECT_FLOAT_EQ(cmds[2].numbers[0], 0.f);

    // Covers a missing setting, a missing value, a negative or non-numeric one, an unknown setting
    // and a surplus word.
    for (const char* bad : {"ads", "ads latency", "ads latency -1", "ads video soon", "ads fail-load maybe",
                            "ads volume 3", "ads splash on off"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(app::Automation::Parse(std::string("frames 1\n") + bad + "\n", cmds, error));
        EXPECT_EQ(error.rfind("script:2:", 0), 0u) << error;
    }
}

}  // namespace
