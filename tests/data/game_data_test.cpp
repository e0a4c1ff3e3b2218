// The game-data facade: first access, clamped properties and counts, the clock with its offset,
// stored date-times, currency and energy keys, the compact number format.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "data/ComDateTime.h"
#include "data/ComText.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GameSaveKeys.h"
#include "data/GlobalSettingData.h"
#include "data/KivKeys.h"
#include "data/KivPlayerPrefs.h"
#include "support/TestWorld.h"

using testsupport::LogCapture;
using testsupport::TestWorld;

namespace {

// Follows the session counter through one run and into the next: the first Instance() makes it 1,
// an explicit InitGame() makes it 2, and the first access after the restart makes it 3.
TEST(GameDataTest, FirstAccessCountsTheSessionAndStoresTheInstallTime) {
    TestWorld w(TestWorld::OwnResources());
    auto before = ComDateTime::LocalNow();
    GameData::Instance();
    EXPECT_EQ(GameData::SessionNum(), 1);
    auto installed = ComDateTime::Parse(KivPlayerPrefs::GetString("InstallTimeKey"));
    ASSERT_TRUE(installed.has_value());
    // Compared with "not earlier than" because the clock may tick between taking `before` and the
    // first access.
    EXPECT_GE(installed->epochSeconds, before.epochSeconds);
    EXPECT_EQ(GameData::InstallTime().epochSeconds, installed->epochSeconds);
    GameData::Instance();  // a later access in the same run changes nothing
    EXPECT_EQ(GameData::SessionNum(), 1);
    GameData::Instance().InitGame();
    EXPECT_EQ(GameData::SessionNum(), 2);
    // The text is kept as stored, so that the comparison after the restart would show even a
    // rewrite that parses to a different second.
    std::string stored = KivPlayerPrefs::GetString("InstallTimeKey");
    w.Restart();
    GameData::Instance();
    EXPECT_EQ(GameData::SessionNum(), 3);
    EXPECT_EQ(KivPlayerPrefs::GetString("InstallTimeKey"), stored);  // written once
}

// Counters stop at the top of their range: a start with the session counter near the int limit
// (an old or edited save) neither wraps nor overflows.
TEST(GameDataTest, CountersStopAtTheEndOfTheirRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The two starts cover reaching the top and already standing on it.
    for (int stored : {kMax - 1, kMax}) {
        TestWorld w(TestWorld::OwnResources());
        // Written before the first access, so that the session count starts from this value.
        KivPlayerPrefs::SetInt("GameSessionNum", stored);
        // This line counts twice, once for the first access of the run and once for InitGame().
        // From kMax - 1 the first count reaches kMax and the second has to stay there; from kMax
        // neither may move it.
        GameData::Instance().InitGame();
        EXPECT_EQ(GameData::SessionNum(), kMax) << stored;
    }
    // The same rule at the low end: one below the smallest int stays the smallest int.
    EXPECT_EQ(GameData::CounterAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
}

TEST(GameDataTest, DefaultsAndClampedWrites) {
    TestWorld w(TestWorld::OwnResources());
    EXPECT_EQ(GameData::VersionCode(), "0.0.1");
    EXPECT_TRUE(GameData::EnableShake());
    EXPECT_TRUE(GameData::EnableBgMusic());
    EXPECT_TRUE(GameData::EnableEffectMusic());
    EXPECT_EQ(GameData::PlayerLevel(), 1);
    GameData::SetEnableEffectMusic(false);
    // The effects switch is kept under the key "EnableMainMusic". The default of 9 tells a stored
    // 0 from a key that was never written.
    EXPECT_EQ(KivPlayerPrefs::GetInt("EnableMainMusic", 9), 0);
    EXPECT_FALSE(GameData::EnableEffectMusic());
    struct Case {
        int set, stored;
    } levels[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {40, 40}};
    // Reads the stored key and not PlayerLevel(), so it proves that the clamp happens on writing:
    // 0 and -5 are saved as 1, while 2 and 40 are saved unchanged.
    for (auto c : levels) {
        GameData::SetPlayerLevel(c.set);
        EXPECT_EQ(KivPlayerPrefs::GetInt("PlayerLevel"), c.stored) << c.set;
    }
    GameData::SetCurLogInDay(3);
    EXPECT_EQ(w.prefs().GetInt("CurLogInDay"), 3);  // the engine store
    EXPECT_FALSE(KivPlayerPrefs::HasKey("CurLogInDay"));
}

// Checks the code against the key table. Each case performs one write and then looks for the key
// in both stores; it must be in the one the table names and absent from the other. A new stored
// property needs a row here and the same store in the table.
TEST(GameDataTest, EachPropertyWritesItsKeyInTheStoreOfTheKeyTable) {
    struct Case {
        const char* tableKey;
        // The table key with its placeholders filled in: "ComCurrencyAm_{0}_{1}" with "Gold" and 1
        // gives "ComCurrencyAm_Gold_1".
        std::string storedKey;
        // Does whatever makes the key appear. For the energy date a read is enough, since
        // GetPowerDateTime stores the current time when the key is absent.
        std::function<void()> write;
    } cases[] = {
        {"GameSessionNum", "GameSessionNum", [] { GameData::SetSessionNum(4); }},
        {"GameTotalTime", "GameTotalTime", [] { GameData::SetTotalTime(4); }},
        {"GameVersionCode", "GameVersionCode", [] { GameData::SetVersionCode("1.2"); }},
        {"EnableShake", "EnableShake", [] { GameData::SetEnableShake(false); }},
        {"EnableBgMusic", "EnableBgMusic", [] { GameData::SetEnableBgMusic(false); }},
        {"EnableMainMusic", "EnableMainMusic", [] { GameData::SetEnableEffectMusic(false); }},
        {"PlayerLevel", "PlayerLevel", [] { GameData::SetPlayerLevel(3); }},
        {"CurFtueStep", "CurFtueStep", [] { GameData::SetCurFtueStep(2); }},
        {"ComWatchedRvCount", "ComWatchedRvCount", [] { GameData::SetWatchedRvCount(2); }},
        {"GameDebugTimeOffset", "GameDebugTimeOffset", [] { GameData::SetTimeOffset(60); }},
        {"Language", "Language", [] { GameLocalization::setLanguage("language_ja"); }},
        {"ComCurrencyAm_{0}_{1}", "ComCurrencyAm_Gold_1", [] { KivKeys::SetCurrency("Gold", 5, 1); }},
        {"ComPowerNumKey_{0}", "ComPowerNumKey_Energy", [] { KivKeys::SetPower("Energy", 1); }},
        {"ComPowerUnlockKey_{0}", "ComPowerUnlockKey_Energy",
         [] { KivKeys::SetPowerCurUnlock("Energy", 5); }},
        {"ComPowerDateKey_{0}", "ComPowerDateKey_Energy", [] { KivKeys::GetPowerDateTime("Energy"); }},
        {"CurLogInDay", "CurLogInDay", [] { GameData::SetCurLogInDay(2); }},
        {"SkinSaveKey_{0}", "SkinSaveKey_7", [] { GameData::Instance().AddSkinCount(7, 1); }},
        {"LotterySkinIndex_{0}", "LotterySkinIndex_3",
         [] {
             LotteryGLDData d;
             // The id fills the placeholder, so 3 leads to "LotterySkinIndex_3"; the index 9 is
             // only a value to store.
             d.Id = 3;
             d.SetSkinIndex(9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tableKey);
        // A fresh world for each case, so that a key left by an earlier write cannot satisfy a
        // later check.
        TestWorld w(TestWorld::OwnResources());
        const GameSaveKeys::Key* key = GameSaveKeys::Find(c.tableKey);
        // Asserted because key is dereferenced below; a name missing from the table ends the test
        // here.
        ASSERT_NE(key, nullptr);
        c.write();
        bool inFile = KivPlayerPrefs::HasKey(c.storedKey);
        bool inEngine = w.prefs().HasKey(c.storedKey);
        // Comparing both flags with the table catches a key written to the wrong store, to both or
        // to neither.
        EXPECT_EQ(inFile, key->store == GameSaveKeys::Store::File);
        EXPECT_EQ(inEngine, key->store == GameSaveKeys::Store::Engine);
    }
}

TEST(GameDataTest, SkinCountsStayWithinZeroToFive) {
    TestWorld w(TestWorld::OwnResources());
    auto& gd = GameData::Instance();
    // Five adds reach the limit and the sixth has to leave the count at 5.
    for (int i = 0; i < 6; ++i) gd.AddSkinCount(3, 1);
    EXPECT_EQ(gd.GetSkinCount(3), 5);
    // 5 - 9 would be -4, which is held at 0.
    gd.AddSkinCount(3, -9);
    EXPECT_EQ(gd.GetSkinCount(3), 0);
    // The default of -1 shows that a zero count is stored as 0 and the key is not just missing.
    EXPECT_EQ(w.prefs().GetInt("SkinSaveKey_3", -1), 0);
    // Out-of-range stored values read clamped, the next add included (one rule for every reader).
    w.prefs().SetInt("SkinSaveKey_4", 9);
    EXPECT_EQ(gd.GetSkinCount(4), 5);
    // The stored 9 counts as 5 before the add, so 5 - 5 gives 0. Adding to the raw value would
    // give 4, which is in range and would go unnoticed by a clamp on the result alone.
    gd.AddSkinCount(4, -5);
    EXPECT_EQ(gd.GetSkinCount(4), 0);
    w.prefs().SetInt("SkinSaveKey_5", -3);
    EXPECT_EQ(gd.GetSkinCount(5), 0);
    // The largest int is the worst case for the add: it has to be brought down to 5 first, as
    // adding 1 to it directly would overflow.
    w.prefs().SetInt("SkinSaveKey_6", std::numeric_limits<int>::max());
    gd.AddSkinCount(6, 1);  // no wrap-around
    EXPECT_EQ(gd.GetSkinCount(6), 5);
}

TEST(GameDataTest, TempUnlockedList) {
    TestWorld w(TestWorld::OwnResources());
    auto& gd = GameData::Instance();
    gd.AddTempUnlocked("a");
    gd.AddTempUnlocked("a");
    gd.AddTempUnlocked("b");
    // The second "a" is ignored and the order of adding is kept.
    EXPECT_EQ(gd.tempUnlockedList, (std::vector<std::string>{"a", "b"}));
    gd.RemoveTempUnlocked("a");
    EXPECT_FALSE(gd.IsTempUnlocked("a"));
    gd.ClearTempUnlockedData();
    // "b" was still in the list after the removal of "a", so the clear has something to remove.
    EXPECT_TRUE(gd.tempUnlockedList.empty());
}

TEST(GameDataTest, NowTimeAddsTheDebugOffset) {
    TestWorld w(TestWorld::OwnResources());
    GameData::SetTimeOffset(3600);
    // The reading is bracketed by two plain clock readings, so the check holds even if a second
    // passes between the calls: the result lies from a + 3600 to b + 3600.
    auto a = ComDateTime::LocalNow();
    auto now = GameData::NowTime();
    auto b = ComDateTime::LocalNow();
    EXPECT_GE(now.epochSeconds, a.epochSeconds + 3600);
    EXPECT_LE(now.epochSeconds, b.epochSeconds + 3600);
    // Today() is midnight of the day NowTime() falls on, offset included: with the clock at 23:30
    // the 3600 seconds already make it the next day.
    auto today = GameData::Today();
    EXPECT_EQ(today.hour + today.minute + today.second, 0);
    EXPECT_EQ(today.day, now.day);
    w.system().AdvanceClock(86400);  // the engine's clock moves both
    EXPECT_GE(GameData::NowTime().epochSeconds, now.epochSeconds + 86400);
}

TEST(DateTimeText, RoundTripsToTheSecondAndRejectsOtherTexts) {
    // The samples take in a leap day, the last second of a day, both ends of the supported range
    // and a date before 1970.
    const ComDateTime::DateTime samples[] = {
        ComDateTime::Make(2024, 2, 29, 23, 59, 59), ComDateTime::Make(1999, 12, 31, 0, 0, 0),
        ComDateTime::MinValue(), ComDateTime::MaxValue(), ComDateTime::Make(1969, 7, 20, 20, 17, 40)};
    for (const auto& t : samples) {
        auto back = ComDateTime::Parse(ComDateTime::ToText(t));
        ASSERT_TRUE(back.has_value()) << ComDateTime::ToText(t);
        EXPECT_EQ(back->epochSeconds, t.epochSeconds);
        // The texts are compared as well as the seconds, so the calendar fields that Parse fills
        // in have to agree with them too.
        EXPECT_EQ(ComDateTime::ToText(*back), ComDateTime::ToText(t));
    }
    EXPECT_EQ(ComDateTime::ToText(ComDateTime::MinValue()), "0001-01-01 00:00:00");
    EXPECT_EQ(ComDateTime::Make(2024, 6, 9).dayOfWeek, 0);  // a Sunday
    // Parse takes one exact pattern and refuses impossible dates instead of rolling them over:
    // February 30 does not become March 1, and hour 24 does not become the next midnight. Another
    // separator, a leading space or a letter among the digits is refused as well.
    for (const char* bad : {"", "2024-02-30 00:00:00", "2023-02-29 10:00:00", "2024-13-01 00:00:00",
                            "2024-01-01 24:00:00", "2024-01-01T00:00:00", "1/2/2024 3:04:05 PM",
                            "2024-01-01 00:00:0x", "0000-01-01 00:00:00", " 2024-01-01 00:00:00"})
        EXPECT_FALSE(ComDateTime::Parse(bad).has_value()) << bad;
}

TEST(KivKeysTest, CurrencyAndEnergyKeys) {
    TestWorld w(TestWorld::OwnResources());
    // The outer key wraps the inner one: "AllEarn_Gold_1" and the second 1 fill the two places of
    // "ComCurrencyAm_{0}_{1}", which is why the number appears twice.
    EXPECT_EQ(KivKeys::GetCurrencyKey(KivKeys::GetAllEarnCurrencyKey("Gold", 1), 1),
              "ComCurrencyAm_AllEarn_Gold_1_1");
    KivKeys::SetCurrency("Gold", -5, 1);
    // Read from the store with a default of 9, so the 0 is known to have been written.
    EXPECT_EQ(KivPlayerPrefs::GetFloat("ComCurrencyAm_Gold_1", 9), 0.f);
    KivKeys::SetCurrency("Gold", std::numeric_limits<float>::infinity(), 1);
    EXPECT_EQ(KivKeys::GetCurrency("Gold", 1), 2147483648.f) << "the balance's range, as the bar saves it";
    // NaN fails every ordered comparison, so a clamp made only of "less than" and "greater than"
    // tests can let it through; it has to end as 0.
    KivKeys::SetCurrency("Gem", std::numeric_limits<float>::quiet_NaN(), 2);
    EXPECT_EQ(KivKeys::GetCurrency("Gem", 2), 0.f);
    // 12.5 has an exact float value, so the comparison can ask for equality.
    KivKeys::SetCurrency("Gold", 12.5f, 1);
    EXPECT_EQ(KivKeys::GetCurrency("Gold", 1), 12.5f);

    // Nothing is stored yet, so these are the starting amounts, which differ by kind.
    EXPECT_EQ(KivKeys::GetPower("Energy"), 4);
    EXPECT_EQ(KivKeys::GetPower("DriveOil"), 10);
    // The Energy capacity is held from 4 to 7: 99 comes back as 7, and the 1 set below comes back
    // as 4.
    KivKeys::SetPowerCurUnlock("Energy", 99);
    EXPECT_EQ(KivKeys::GetPowerCurUnlock("Energy"), 7);
    KivKeys::SetPowerCurUnlock("Energy", 1);
    EXPECT_EQ(KivKeys::GetPowerCurUnlock("Energy"), 4);
    // Depends on the steps above, which left the capacity at 4; that is what the 6 is cut down to.
    KivKeys::SetPower("Energy", 6);
    EXPECT_EQ(KivKeys::GetPower("Energy"), 4);  // capped by the capacity
    KivKeys::SetPower("Energy", -1);
    EXPECT_EQ(KivKeys::GetPower("Energy"), 0);
}

TEST(KivKeysTest, PowerDateTime) {
    TestWorld w(TestWorld::OwnResources());
    auto first = KivKeys::GetPowerDateTime("Energy");  // absent: now, and stored
    // The returned time and the stored text have to name the same second, so that a second read
    // gives the same answer as the first.
    EXPECT_EQ(KivPlayerPrefs::GetString("ComPowerDateKey_Energy"), ComDateTime::ToText(first));
    auto t = ComDateTime::Make(2030, 5, 6, 7, 8, 9);
    KivKeys::SetPowerDateTime("Energy", t);
    EXPECT_EQ(KivKeys::GetPowerDateTime("Energy").epochSeconds, t.epochSeconds);
    KivPlayerPrefs::SetString("ComPowerDateKey_Energy", "5/6/2030 7:08:09 AM");  // another pattern
    // An unreadable date is not treated like an absent one: it reads as the earliest date and not
    // as the current time.
    EXPECT_EQ(KivKeys::GetPowerDateTime("Energy").epochSeconds, ComDateTime::MinValue().epochSeconds);
}

TEST(KivKeysTest, CompactNumberFormat) {
    // Values under 1000, negatives included, print as rounded whole numbers; from 1000 digits are
    // grouped; from 10000 a unit is used. With a unit, decimals are cut and not rounded: 999999
    // gives 999.99K, not 1000K. Whole results drop them, as in 10K. Chinese units step by 10000
    // and keep only one decimal from 1000 up: 12345678 gives 1234.5万. As a float, 1e12 lies just
    // below a trillion, hence 999.99B.
    struct Case {
        float v;
        const char* en;
        const char* cn;
    } cases[] = {
        {0, "0", "0"},
        {999.4f, "999", "999"},
        {999.6f, "1000", "1000"},
        {-12345, "-12345", "-12345"},
        {1234, "1,234", "1,234"},
        {9999, "9,999", "9,999"},
        {10000, "10K", "1万"},
        {12345, "12.34K", "1.23万"},
        {15500, "15.50K", "1.55万"},
        {999999, "999.99K", "99.99万"},
        {1000000, "1M", "100万"},
        {1234567, "1.23M", "123.45万"},
        {12345678, "12.34M", "1234.5万"},
        {123456792, "123.45M", "1.23亿"},
        {1e12f, "999.99B", "9999.9亿"},
        {std::numeric_limits<float>::max(), "340.28L", "340.28涧"},
    };
    for (const char* lang : {"en", "zh-cn", "zh-tw"}) {
        TestWorld w(TWISTY_RESOURCES_DIR, lang);
        GameLocalization::Get("txt_com_free");  // the number format follows the chosen language
        for (const auto& c : cases) {
            std::string expected = std::string(lang) == "en" ? c.en : c.cn;
            if (std::string(lang) == "zh-tw") {
                // The table holds the simplified characters only. The traditional text has the
                // same digits, so just the unit characters are swapped.
                expected = ComText::ReplaceAll(expected, "万", "萬");
                expected = ComText::ReplaceAll(expected, "亿", "億");
                expected = ComText::ReplaceAll(expected, "涧", "澗");
            }
            EXPECT_EQ(KivKeys::GetStringStr(c.v), expected) << lang << " " << c.v;
        }
    }
}

TEST(KivKeysTest, UnitTables) {
    // 26 single letters and then 26 pairs from AA to AZ, 52 in all.
    ASSERT_EQ(KivKeys::EnNumArray.size(), 52u);
    EXPECT_EQ(KivKeys::EnNumArray[3], "C");
    EXPECT_EQ(KivKeys::EnNumArray[9], "I");
    // Each entry stands for a further factor of 1000, so index i means 10 to the power 3 * (i +
    // 1). Index 11 is 10 to the 36th, which is how the largest float, about 3.4028e38, prints as
    // 340.28L.
    EXPECT_EQ(KivKeys::EnNumArray[11], "L");  // C..Z without K and M
    // A comes after Z among the single letters, so the pairs start at index 26.
    EXPECT_EQ(KivKeys::EnNumArray[25], "A");
    EXPECT_EQ(KivKeys::EnNumArray[26], "AA");
    EXPECT_EQ(KivKeys::EnNumArray[51], "AZ");
}

TEST(GlobalSettings, ShippedAssetAndDefaults) {
    {
        // The inner block ends this world before the one with an empty folder is made.
        TestWorld w(TWISTY_RESOURCES_DIR);
        LogCapture log;
        const GlobalSettingData* s = GlobalSettingData::Instance();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->isDebugMode);
        EXPECT_EQ(s->CurLanguage, GameLanguage::ChineseSimplified);
        EXPECT_EQ(GlobalSettingData::Instance(), s);  // loaded once
        // Counted after two calls to Instance(), so a second load would show here. The trailing
        // space belongs to the message, as the match is exact.
        EXPECT_EQ(log.CountExact("GlobalSettingData -> InitForRunning "), 1);
    }
    TestWorld w(TestWorld::OwnResources());
    EXPECT_EQ(GlobalSettingData::Instance(), nullptr);  // missing: looked for again next time
    // Current() can be used without a null check: with no asset it gives the default settings,
    // while Instance() gives null.
    EXPECT_FALSE(GlobalSettingData::Current().EnableGUIDebug);
    // The file arrives in the middle of the run and has to be found without a restart. It sets
    // only some fields, so the others show their defaults.
    w.AddResource("GlobalSettingData.json",
                  R"({"EnableGUIDebug": true, "CurLanguage": 2, "isDebugMode": "yes"})");
    const GlobalSettingData* s = GlobalSettingData::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->EnableGUIDebug);
    EXPECT_EQ(s->CurLanguage, GameLanguage::ChineseTraditional);
    EXPECT_FALSE(s->isDebugMode);  // wrong type: the default
    EXPECT_FALSE(s->EnableAnalysisLog);
    EXPECT_EQ(s->CommitId, "");
}

TEST(GlobalSettings, CommandLineDebugTurnsDebugModeOn) {
    TestWorld w(TWISTY_RESOURCES_DIR);
    // Set before the first Instance(), because the settings are loaded once. The shipped asset has
    // debug mode off, as the test above checks, so the true below can only come from this flag.
    w.system().debug = true;
    ASSERT_NE(GlobalSettingData::Instance(), nullptr);
    EXPECT_TRUE(GlobalSettingData::Instance()->isDebugMode);
}

}  // namespace
