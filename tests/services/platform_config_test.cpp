// The platform configuration file: parsing with defaults, names, and the signing secrets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/PlatformConfig.h"

using namespace KivFramework;

namespace {

// Feeds JSON text to PlatformConfig::Parse and checks the config that comes back, from an empty
// object up to the desktop file under resources. Text that is no JSON object gives a result that
// tests false, while a single bad member costs only itself: it keeps its default and its path goes
// into the optional problems list. Going the other way, ToJson masks the signing passwords unless
// its flag is set, and its full output can be parsed again.
TEST(PlatformConfig, AbsentMembersKeepTheirDefaults) {
    auto c = PlatformConfig::Parse("{}");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Device, DeviceType::iOS);
    EXPECT_EQ(c->VersionStr, "0.0.1");
    EXPECT_EQ(c->VersionCode, 1);
    EXPECT_EQ(c->targetSdk, 28);
    EXPECT_FALSE(c->WithArmv7);
    EXPECT_TRUE(c->WithArmv64);
    EXPECT_TRUE(c->SdkConfigDic.empty());
    EXPECT_TRUE(c->FileHandlers.empty());
    // An empty handler object still makes an entry, filled with the handler's own defaults.
    auto h = PlatformConfig::Parse(R"({"FileHandlers": [{}]})");
    ASSERT_EQ(h->FileHandlers.size(), 1u);
    EXPECT_TRUE(h->FileHandlers[0].IsDirectory);
    EXPECT_EQ(h->FileHandlers[0].Prefab, "");
}

TEST(PlatformConfig, NotAnObjectGivesNone) {
    // The array, the number and null are valid JSON, so being parseable is not enough; the third
    // text breaks off after its colon.
    for (const char* text : {"", "[1, 2]", "{\"Device\": ", "42", "null"})
        EXPECT_FALSE(PlatformConfig::Parse(text)) << text;
}

TEST(PlatformConfig, WrongTypesKeepDefaultsAndAreNamed) {
    std::vector<std::string> problems;
    // The quoted "7" is not converted to a number, so VersionCode stays 1.
    auto c = PlatformConfig::Parse(
        R"({"VersionCode": "7", "Publisher": 3, "SdkConfigDic": {"20": {"Type": 20, "Enable": "yes"}}, "FileHandlers": 5})",
        &problems);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->VersionCode, 1);
    EXPECT_EQ(c->Publisher, "");
    ASSERT_EQ(c->SdkConfigDic.size(), 1u);
    // One bad member does not drop its entry: Type 20 is kept while Enable falls back to false.
    EXPECT_EQ(c->SdkConfigDic[0].second.Type, SDK_Type::Sdk20);
    EXPECT_FALSE(c->SdkConfigDic[0].second.Enable);
    // The names come in the order Parse checks the members, not that of the text, where
    // VersionCode stands before Publisher. Nested members are named by path, with the entry's key
    // in the middle.
    EXPECT_EQ(problems, (std::vector<std::string>{"Publisher", "VersionCode", "SdkConfigDic.20.Enable",
                                                  "FileHandlers"}));
}

TEST(PlatformConfig, SdkEntriesKeepTheFilesOrder) {
    // These keys are sorted neither as numbers (0, 20, 110) nor as strings (0, 110, 20), so a
    // sorting container would fail here.
    auto c = PlatformConfig::Parse(
        R"({"SdkConfigDic": {"110": {"Type": 110}, "0": {"Type": 0}, "20": {"Type": 20}}})");
    ASSERT_EQ(c->SdkConfigDic.size(), 3u);
    EXPECT_EQ(c->SdkConfigDic[0].first, "110");
    EXPECT_EQ(c->SdkConfigDic[1].first, "0");
    EXPECT_EQ(c->SdkConfigDic[2].first, "20");
}

TEST(PlatformConfig, Names) {
    struct Case {
        int type;
        const char* prefab;
    } cases[] = {{0, "Sdk0_Prefab"},
                 {10, "Sdk10_Prefab"},
                 {20, "Sdk20_Prefab"},
                 {100, "Sdk100_Prefab"},
                 {110, "Sdk110_Prefab"},
                 {200, "Sdk200_Prefab"},
                 {5, ""},
                 {-1, ""}};
    // Values without a prefab, 5 and -1, give an empty prefab name, yet GetKey still returns their
    // decimal text.
    for (auto& c : cases) {
        EXPECT_EQ(ExtensionMethods::GetPrefab(static_cast<SDK_Type>(c.type)), c.prefab) << c.type;
        EXPECT_EQ(ExtensionMethods::GetKey(static_cast<SDK_Type>(c.type)), std::to_string(c.type));
    }
    auto c = PlatformConfig::Parse(R"({"Device": 10, "Publisher": "pub", "Chanel": "store"})");
    EXPECT_EQ(c->GetFileName(), "Android_pub_store");
}

TEST(PlatformConfig, SigningPasswordsAreNeverWrittenOutUnlessAsked) {
    auto c = PlatformConfig::Parse(
        R"({"keystorePass": "k-s3cret", "keyaliasPass": "a-s3cret", "keystoreName": "x.keystore"})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->keystorePass.reveal(), "k-s3cret");
    std::string shown = c->ToJson().dump();
    // Both passwords contain "s3cret", so one search covers the two.
    EXPECT_EQ(shown.find("s3cret"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"keystorePass\":\"***\""), std::string::npos);
    EXPECT_NE(shown.find("x.keystore"), std::string::npos);
    std::string full = c->ToJson(true).dump();
    EXPECT_NE(full.find("k-s3cret"), std::string::npos);
    // The round trip of the file format keeps every field.
    auto again = PlatformConfig::Parse(full);
    EXPECT_EQ(again->ToJson(true), c->ToJson(true));
}

TEST(PlatformConfig, TheShippedDesktopFileParsesWithoutProblems) {
    std::ifstream f(std::string(TWISTY_SOURCE_DIR) + "/resources/AppPlatformConfig.json");
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<std::string> problems;
    // A file that cannot be opened leaves the text empty, which Parse rejects, so the assert below
    // catches that too.
    auto c = PlatformConfig::Parse(ss.str(), &problems);
    ASSERT_TRUE(c);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(c->Device, DeviceType::PC_Mac);
    EXPECT_TRUE(c->keystorePass.empty());  // build secrets are not committed
    EXPECT_TRUE(c->keyaliasPass.empty());
}

}  // namespace
