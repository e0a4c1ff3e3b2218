// Every number the game stores, in both stores, seeded with values no build writes (the int limits,
// -1, each range's ends and one past them, ±1e308, "NaN" and a value of the wrong type), then the
// game started on it: the play screen with the lucky spin's currency bars, and the framework's bar
// scene. No text may show a number outside its range, a negative number, NaN or infinity, and the
// game must come to rest (no tween, no frame kept awake). Run under UBSan by `make asan` too.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

#include "data/GameData.h"
#include "data/GameSaveKeys.h"
#include "data/GameSaveRanges.h"
#include "data/KivKeys.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivCurrencyBarControl.h"
#include "framework/KivPowerBarControl.h"
#include "support/PlayWorld.h"

namespace {

using GameSaveKeys::Range;
using Json = nlohmann::json;

// The stored keys a range row stands for (patterns filled with the names the game uses).
std::vector<std::string> KeysOf(const Range& r) {
    const std::string name = r.name;
    auto fill = [&](std::initializer_list<std::string> parts) {
        std::vector<std::string> out;
        const std::string prefix = name.substr(0, name.find('{'));
        for (const auto& p : parts) out.push_back(prefix + p);
        return out;
    };
    if (name == "ComCurrencyAm_{0}_{1}")
        return fill({"Gold_1", "Gem_1", "AllEarn_Gold_1_1", "AllEarn_Gem_1_1", "AllCost_Gold_1_1"});
    if (name == "ComPowerNumKey_{0}" || name == "ComPowerUnlockKey_{0}") return fill({"Power", "Energy"});
    if (name == "SkinSaveKey_{0}") return fill({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    if (name == "LotterySkinIndex_{0}") return fill({"0", "1", "2", "3", "4", "5", "6", "7"});
    return {name};
}

const GameSaveKeys::Key& TableEntry(const std::string& key) {
    for (const GameSaveKeys::Key& k : GameSaveKeys::kAll) {
        const std::string_view n = k.name;
        const size_t brace = n.find('{');
        if (n == key || (brace != std::string_view::npos && key.compare(0, brace, n.substr(0, brace)) == 0))
            return k;
    }
    ADD_FAILURE() << key << " is not in the key table";
    return GameSaveKeys::kAll[0];
}

struct Seed {
    const char* what;
    std::function<Json(const Range&)> value;
};

const Seed kSeeds[] = {
    {"INT_MIN", [](const Range&) { return Json(std::numeric_limits<int>::min()); }},
    {"-1", [](const Range&) { return Json(-1); }},
    {"min-1", [](const Range& r) { return Json(static_cast<long long>(r.min) - 1); }},
    {"min", [](const Range& r) { return Json(static_cast<long long>(r.min)); }},
    {"max", [](const Range& r) { return Json(static_cast<long long>(r.max)); }},
    {"max+1", [](const Range& r) { return Json(static_cast<long long>(r.max) + 1); }},
    {"INT_MAX", [](const Range&) { return Json(std::numeric_limits<int>::max()); }},
    {"1e308", [](const Range&) { return Json(1e308); }},
    {"-1e308", [](const Range&) { return Json(-1e308); }},
    {"NaN text", [](const Range&) { return Json("NaN"); }},
    {"wrong type", [](const Range&) { return Json::array({5}); }},
};

class StoredRanges : public testsupport::PlayWorld, public ::testing::WithParamInterface<size_t> {
protected:
    // Both stores' files written as another build (or a hand) could have left them.
    void SeedStores(const Seed& seed) {
        Json ints = Json::object(), floats = Json::object(), engine = Json::object();
        for (const Range& r : GameSaveKeys::kRanges) {
            for (const std::string& key : KeysOf(r)) {
                const GameSaveKeys::Key& k = TableEntry(key);
                const Json v = seed.value(r);
                if (k.store == GameSaveKeys::Store::Engine)
                    engine[key] = v;
                else if (k.type == GameSaveKeys::Type::Float)
                    floats[key] = v;
                else
                    ints[key] = v;
            }
        }
        engine["DailyRewardTime"] = "9999-01-01 00:00:00";  // the daily popup out of the way
        const std::string plain =
            Json({{"AllIntDatas", ints}, {"AllFloatDatas", floats}, {"AllStringDatas", Json::object()}})
                .dump();
        testsupport::WriteFile(dataDir() / KivPlayerPrefs::_DatasSaveFile, KivPlayerPrefs::Encrypt(plain));
        testsupport::WriteFile(dataDir() / "prefs.json", engine.dump());
        prefs().Reload();
    }

    // Every visible text: no NaN or infinity, no negative number, nothing beyond the largest count.
    void CheckTexts(const std::string& where) {
        static const std::regex number(R"((-?)(\d[\d,]*))");
        for (const eng::TextReport& t : eng::VisibleTexts(world())) {
            const std::string& s = t.text->text;
            SCOPED_TRACE(where + ": " + t.path + " \"" + s + "\"");
            for (const char* bad : {"NaN", "nan", "inf", "Inf"}) EXPECT_EQ(s.find(bad), std::string::npos);
            for (auto it = std::sregex_iterator(s.begin(), s.end(), number); it != std::sregex_iterator();
                 ++it) {
                std::string digits = (*it)[2].str();
                digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
                EXPECT_TRUE((*it)[1].str().empty()) << "a negative number";
                EXPECT_LE(digits.size(), 10u);
                if (digits.size() <= 10) {
                    EXPECT_LE(std::stoll(digits), 2147483648LL);
                }
            }
        }
        for (auto& [name, bar] : KivFramework::KivCurrencyBarControl::ExistCurrencyBar) {
            EXPECT_TRUE(bar->node()->activeInHierarchy()) << name;
            SCOPED_TRACE(where + ": currency bar " + name);
            const double saved = KivKeys::GetCurrency(bar->CurrencyName, 1);
            EXPECT_GE(saved, 0);
            EXPECT_LE(saved, GameSaveKeys::kMaxBalance);
            EXPECT_EQ(bar->m_CurValue, bar->m_ToValue) << "the count has landed";
            EXPECT_LE(bar->m_ToValue, GameSaveKeys::kMaxBalance);
        }
        for (auto& [name, bar] : KivFramework::KivPowerBarControl::ExistBar) {
            SCOPED_TRACE(where + ": energy bar " + name);
            const int n = KivKeys::GetPower(bar->PowerName), cap = KivKeys::GetPowerCurUnlock(bar->PowerName);
            EXPECT_GE(n, 0);
            EXPECT_LE(n, cap);
            EXPECT_GE(cap, KivKeys::PowerMinUnlocked(bar->PowerName));
            EXPECT_LE(cap, KivKeys::PowerMaxUnlocked(bar->PowerName));
            if (bar->ValueText) {
                EXPECT_EQ(bar->ValueText->text, fmt::format("{}/{}", n, bar->MaxShown()));
            }
        }
    }

    // Comes to rest: within a few seconds, a whole second with no tween and no frame kept awake.
    void CheckGoesIdle(const std::string& where) {
        int quiet = 0;
        for (int frame = 0; frame < 60 * 10 && quiet < 60; ++frame) {
            Step();
            quiet = world().tweens().running() > 0 || world().keptAwake() ? 0 : quiet + 1;
        }
        EXPECT_EQ(quiet, 60) << where << ": still moving after 10 s";
    }
};

TEST_P(StoredRanges, PlayScreenAndLuckySpinShowOnlyNumbersInRangeAndComeToRest) {
    const Seed& seed = kSeeds[GetParam()];
    SCOPED_TRACE(seed.what);
    SeedStores(seed);
    BootStart();
    CloseStartPopups();
    CheckGoesIdle("play screen");
    CheckTexts("play screen");
    // A wheel with a Gold and a Gem prize shows both currency bars.
    auto& data = GameData::Instance();
    if (!data.AllLotteryDic) data.InitLotteryGld();
    for (int slot : {0, 1}) {
        LotteryGLDData d = *data.AllLotteryDic->Find(slot);
        d.Type = slot == 0 ? ReWardType::Coin : ReWardType::Gem;
        d.count = 7;
        data.AllLotteryDic->Set(slot, d);
    }
    KivFramework::KivEvents::uiButtonClickEvent.Invoke("LotteryBtn");
    StepSeconds(0.5f);
    ASSERT_FALSE(KivFramework::KivCurrencyBarControl::ExistCurrencyBar.empty());
    // A prize on top of whatever is stored lands, is saved in range, and the count settles.
    KivFramework::KivCurrencyBarControl::AddCurrency("Gem", 7, true, 0.2f);
    KivFramework::KivCurrencyBarControl::AddCurrency("Gold", -3, true, 0.f);
    CheckGoesIdle("lucky spin");
    CheckTexts("lucky spin");
}

TEST_P(StoredRanges, FrameworkBarsShowOnlyNumbersInRangeAndComeToRest) {
    const Seed& seed = kSeeds[GetParam()];
    SCOPED_TRACE(seed.what);
    SeedStores(seed);
    ASSERT_NE(eng::InstantiateTemplate(world(), "Scenes/FrameworkDemo", nullptr), nullptr);
    Step(2);
    // A spend and an add of any size saturate instead of overflowing.
    KivFramework::KivPowerBarControl::Add("Power", std::numeric_limits<int>::min());
    KivFramework::KivPowerBarControl::Add("Power", std::numeric_limits<int>::max());
    KivFramework::KivPowerBarControl::Add("Power", -1);
    KivFramework::KivCurrencyBarControl::AddCurrency("Gold", std::numeric_limits<float>::max(), true, 0.f);
    // The slot being refilled animates until the bar is full: an hour on the clock fills it.
    StepSeconds(0.5f);
    system().AdvanceClock(3600);
    CheckGoesIdle("framework bars");
    CheckTexts("framework bars");
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoredRanges, ::testing::Range<size_t>(0, std::size(kSeeds)),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             std::string n = kSeeds[i.param].what;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The rule itself: one per key, shared by both stores' readers and writers.
TEST(StoredRangesRule, ReadersAndWritersOfBothStoresKeepEveryKeyInItsRange) {
    testsupport::TestWorld w;
    for (const Range& r : GameSaveKeys::kRanges) {
        for (const std::string& key : KeysOf(r)) {
            SCOPED_TRACE(key);
            const GameSaveKeys::Key& k = TableEntry(key);
            for (long long v : {static_cast<long long>(std::numeric_limits<int>::min()), -1LL,
                                static_cast<long long>(r.max) + 1,
                                static_cast<long long>(std::numeric_limits<int>::max())}) {
                const int in = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
                if (k.store == GameSaveKeys::Store::Engine) {
                    w.prefs().SetInt(key, in);
                    const int got = w.prefs().GetInt(key, 0);
                    EXPECT_GE(got, r.min);
                    EXPECT_LE(got, r.max);
                } else if (k.type == GameSaveKeys::Type::Float) {
                    KivPlayerPrefs::SetFloat(key, static_cast<float>(v));
                    const float got = KivPlayerPrefs::GetFloat(key);
                    EXPECT_GE(got, r.min);
                    EXPECT_LE(got, r.max);
                } else {
                    KivPlayerPrefs::SetInt(key, in);
                    const int got = KivPlayerPrefs::GetInt(key);
                    EXPECT_GE(got, r.min);
                    EXPECT_LE(got, r.max);
                }
            }
        }
    }
    // Counters saturate at the top instead of wrapping.
    KivPlayerPrefs::SetInt("GameSessionNum", std::numeric_limits<int>::max());
    GameData::Instance();
    EXPECT_EQ(KivPlayerPrefs::GetInt("GameSessionNum"), std::numeric_limits<int>::max());
}

}  // namespace
