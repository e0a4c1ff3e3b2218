// Localization: the language mapping, fall-backs, the two UI components, and the shipped language
// files (same keys everywhere, every key the game asks for, no English left in other languages).
#include <gtest/gtest.h>

#include <set>

#include "data/GameActiveByLocalization.h"
#include "data/GameByteReader.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"
#include "data/KivPlayerPrefs.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"
#include "support/TestWorld.h"

using testsupport::LogCapture;
using testsupport::TestWorld;

namespace {

// The endings of the shipped file names, "language_" + code + ".txt". Both kinds of Chinese use
// zh_hans, so it appears once.
const char* kCodes[] = {"en", "zh_hans", "ja", "ko", "ru", "fr", "it", "de", "es", "pt"};

// Reads a file straight from the source tree and not through GameLocalization, so the tests have
// expected texts that do not depend on the lookup they check.
std::unordered_map<std::string, std::string> ShippedTexts(const std::string& code) {
    auto path =
        std::filesystem::path(TWISTY_SOURCE_DIR) / "resources/Language" / ("language_" + code + ".txt");
    GameByteReader r(testsupport::ReadFile(path));
    return r.ReadDictionary();
}

TEST(Localization, SystemLanguageMapping) {
    // Codes match whatever their region, separator or letter case: "ko-KR", "de_AT" and
    // "zh_Hans_SG" all find their language. Traditional Chinese keeps its own enum value but names
    // the simplified file. An unknown or empty code ends in English.
    struct Case {
        const char* system;
        GameLanguage lang;
        const char* resource;
    } cases[] = {
        {"en", GameLanguage::English, "language_en"},
        {"zh-cn", GameLanguage::ChineseSimplified, "language_zh_hans"},
        {"zh", GameLanguage::ChineseSimplified, "language_zh_hans"},
        {"zh_Hans_SG", GameLanguage::ChineseSimplified, "language_zh_hans"},
        {"zh-TW", GameLanguage::ChineseTraditional, "language_zh_hans"},
        {"zh-Hant", GameLanguage::ChineseTraditional, "language_zh_hans"},
        {"zh-hk", GameLanguage::ChineseTraditional, "language_zh_hans"},
        {"ja", GameLanguage::Japanese, "language_ja"},
        {"ko-KR", GameLanguage::Korean, "language_ko"},
        {"ru", GameLanguage::Russia, "language_ru"},
        {"fr-CA", GameLanguage::French, "language_fr"},
        {"it", GameLanguage::Italien, "language_it"},
        {"de_AT", GameLanguage::German, "language_de"},
        {"es-419", GameLanguage::Spanish, "language_es"},
        {"pt-BR", GameLanguage::Portuguese, "language_pt"},
        {"ChineseTraditional", GameLanguage::ChineseTraditional, "language_zh_hans"},
        {"nl", GameLanguage::English, "language_en"},
        {"", GameLanguage::English, "language_en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        TestWorld w(TWISTY_RESOURCES_DIR, c.system);
        LogCapture log;
        EXPECT_EQ(GameLocalization::gameLanguage, GameLanguage::English);  // until the first lookup
        std::string free = GameLocalization::Get("txt_com_free");
        EXPECT_EQ(GameLocalization::gameLanguage, c.lang);
        EXPECT_EQ(GameLocalization::language(), c.resource);
        // substr(9) cuts off "language_", so "language_ja" gives the code "ja" for the file to
        // compare with.
        EXPECT_EQ(free, ShippedTexts(std::string(c.resource).substr(9))["txt_com_free"]);
        // The language is worked out once, on the first lookup, and the message carries the
        // system's code as it was given.
        EXPECT_EQ(log.CountExact(std::string("InitLanguage ") + c.system), 1);
    }
}

// The player's languages, best first: the first the game has wins; English counts as one it has.
TEST(Localization, PicksTheFirstLanguageItHas) {
    struct Case {
        std::vector<std::string> codes;
        GameLanguage lang;
    } cases[] = {
        {{"nl", "pt-br", "ru"}, GameLanguage::Portuguese},
        {{"en-gb", "de"}, GameLanguage::English},
        {{"xx", "zh-tw"}, GameLanguage::ChineseTraditional},
        {{"nl", "sv"}, GameLanguage::English},
        {{}, GameLanguage::English},
    };
    for (const auto& c : cases) {
        // front() of an empty vector is undefined, and the last case has no codes.
        SCOPED_TRACE(c.codes.empty() ? "(none)" : c.codes.front());
        EXPECT_EQ(GameLocalization::PickLanguage(c.codes), c.lang);
    }
}

TEST(Localization, MissingKeyAndMissingFiles) {
    {
        // The folder holds only the English file added below, so the choice of French stands while
        // its texts cannot be loaded.
        TestWorld w(TestWorld::OwnResources(), "fr");
        w.AddResource("Language/language_en.txt", "hello = Hello\n");
        EXPECT_EQ(GameLocalization::Get("hello"), "Hello");  // French is missing: English texts
        EXPECT_EQ(GameLocalization::gameLanguage, GameLanguage::French);
        EXPECT_EQ(GameLocalization::language(), "language_fr");  // still names the requested file
        EXPECT_EQ(GameLocalization::Get("no_such_key"), "no_such_key");
    }
    TestWorld none(TestWorld::OwnResources(), "de");
    EXPECT_EQ(GameLocalization::Get("hello"), "hello");  // no file at all: keys as they are
}

TEST(Localization, LanguageIsChosenOncePerRun) {
    TestWorld w(TWISTY_RESOURCES_DIR, "ja");
    std::string ja = GameLocalization::Get("txt_com_free");
    // A change of the system language during a run must not reach the texts: the next lookup still
    // gives the Japanese one.
    w.system().language = "de";
    EXPECT_EQ(GameLocalization::Get("txt_com_free"), ja);
    w.UseLanguage("de");
    w.Restart();  // a new run follows the system language again
    EXPECT_EQ(GameLocalization::Get("txt_com_free"), ShippedTexts("de")["txt_com_free"]);
    // The saved name follows the new run's pick, so a choice from the earlier run must not win
    // over the system language.
    EXPECT_EQ(KivPlayerPrefs::GetString("Language"), "language_de");
}

TEST(Localization, FormatsNeverBreakOnOddTexts) {
    TestWorld w(TestWorld::OwnResources());
    GameLocalization::Set("language_en",
                          GameLocalization::Dictionary{{"day", "Day {0}"}, {"odd", "{0} of {1} {x} {9} {"}});
    // With the flag up, lookups use the table set above; the world's folder has no language file
    // to load.
    GameLocalization::localizationHasBeenSet = true;
    EXPECT_EQ(GameLocalization::GetFormat("day", {"3"}), "Day 3");
    // Only {0} and {1} have arguments. {x} is not a number, {9} is past the end of the list and
    // the last brace is never closed, so all three stay as they are.
    EXPECT_EQ(GameLocalization::GetFormat("odd", {"a", "b"}), "a of b {x} {9} {");
}

TEST(LocalizeView, TextGetsTheTextOfItsKey) {
    TestWorld w(TestWorld::OwnResources());
    GameLocalization::Set(
        "language_en",
        GameLocalization::Dictionary{
            {"txt_com_free", "Free"}, {"tip_a", "A"}, {"tip_b", "B"}, {"tip_c", "C"}, {"title", "Title"}});
    GameLocalization::localizationHasBeenSet = true;
    auto* n1 = w.world().CreateNode("Label");
    auto* t1 = n1->AddComponent<eng::Text>();
    // Set before the view is added, because on an active node the view localizes at once; the
    // check below runs without a step.
    t1->text = "txt_com_free";  // no key: the text is the key
    n1->AddComponent<GameUILocalizeView>();
    EXPECT_EQ(t1->text, "Free");

    // A view on a node that starts inactive localizes on its first enable.
    auto* n3 = w.world().CreateNode("Late");
    // Inactive while it is built, so that the key can be set after the view is added and still be
    // there for the first enable.
    n3->SetActive(false);
    auto* t3 = n3->AddComponent<eng::Text>();
    auto* v3 = n3->AddComponent<GameUILocalizeView>();
    v3->key = "title";
    n3->SetActive(true);
    EXPECT_EQ(t3->text, "Title");
    w.Step();
    t3->text = "changed";
    n3->SetActive(false);
    n3->SetActive(true);
    EXPECT_EQ(t3->text, "changed");  // later enables do not localize again

    std::set<std::string> seen;
    // Each view picks one of three endings. If the picks are even, the chance that 40 of them miss
    // one is about 3 * (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        auto* n = w.world().CreateNode("Tip");
        n->SetActive(false);
        auto* t = n->AddComponent<eng::Text>();
        auto* v = n->AddComponent<GameUILocalizeView>();
        v->key = "tip_";
        // The ending is appended to the key, so "tip_" may become "tip_b" and give the text "B".
        v->PosStrs = {"a", "b", "c"};
        n->SetActive(true);
        seen.insert(t->text);
        // Four characters of "tip_" and one of the ending.
        EXPECT_EQ(v->key.size(), 5u);  // the suffix stays on the key
    }
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST(LocalizeView, ImageGetsTheNamedSpriteAtItsNativeSize) {
    TestWorld w(TWISTY_RESOURCES_DIR);
    // For an image the text found under the key is the path of a sprite, not words to show.
    GameLocalization::Set("language_en", GameLocalization::Dictionary{{"icon_key", "Skins/skin_icon_001"}});
    GameLocalization::localizationHasBeenSet = true;
    auto* n = w.world().CreateNode("Icon");
    n->SetActive(false);
    auto* rect = n->AddComponent<eng::RectTransform>();
    auto* img = n->AddComponent<eng::Image>();
    auto* v = n->AddComponent<GameUILocalizeView>();
    v->key = "icon_key";
    n->SetActive(true);
    ASSERT_NE(img->sprite, nullptr);
    // The test gives the rect no size of its own, so a side above 100 has to come from the sprite.
    EXPECT_GT(rect->size().x, 100.f);  // the icons are 256 px
}

TEST(LocalizeView, TemplateFieldsAndActiveByLanguage) {
    TestWorld w(TestWorld::OwnResources(), "zh-tw");
    w.AddResource("Language/language_zh_hans.txt", "k = 文字\n");
    // The world runs in Traditional Chinese. LangList takes numbers and enum names side by side.
    // With ActiveByList true the node is on for the listed languages, with false it is off for
    // them. OnlyJa leaves the field out and is expected to behave as with true, so it goes off.
    eng::Json tree = eng::Json::parse(R"({"name": "Root", "children": [
        {"name": "Label", "components": [{"type": "Text"}, {"type": "GameUILocalizeView", "key": "k"}]},
        {"name": "OnlyCn", "components": [{"type": "GameActiveByLocalization", "ActiveByList": true,
                                            "LangList": [1, "ChineseTraditional"]}]},
        {"name": "NotCn", "components": [{"type": "GameActiveByLocalization", "ActiveByList": false,
                                           "LangList": ["ChineseSimplified", "ChineseTraditional"]}]},
        {"name": "OnlyJa", "components": [{"type": "GameActiveByLocalization", "LangList": [3]}]}]})");
    eng::Node* root = eng::Instantiate(w.world(), tree, nullptr, "test");
    ASSERT_NE(root, nullptr);
    w.Step();
    // The text comes from the simplified file, which Traditional Chinese shares.
    EXPECT_EQ(root->Find("Label")->GetComponent<eng::Text>()->text, "文字");
    EXPECT_TRUE(root->Find("OnlyCn")->activeSelf());
    EXPECT_FALSE(root->Find("NotCn")->activeSelf());
    EXPECT_FALSE(root->Find("OnlyJa")->activeSelf());
}

TEST(LanguageFiles, EveryLanguageHasEveryKeyTranslated) {
    auto en = ShippedTexts("en");
    // Guards the loops below: with a file that failed to read, the map would be empty and they
    // would pass without checking anything.
    ASSERT_GT(en.size(), 100u);
    // The keys the game looks up by name, and the four notification texts.
    for (const char* key :
         {"txt_daily_day", "txt_com_reward_soon", "RV_com_des", "RV_lottery_btn", "txt_rv_tip_not_playcount",
          "txt_rv_tip_not_ready", "txt_com_free", "txt_select_row_classic", "txt_notification_1",
          "txt_notification_2", "txt_notification_3", "txt_notification_4"})
        EXPECT_TRUE(en.count(key)) << key;
    // Words that really are the same in some languages.
    const std::set<std::string> sameOk = {"txt_com_ok",     "txt_main_menu",         "txt_com_no",
                                          "txt_confirm_no", "txt_setting_vibration", "txt_setting_version",
                                          "txt_main_skin",  "txt_records_title"};  // "Records" in French too
    // English goes through the loop too; for it only the comparison of the texts is skipped.
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        auto texts = ShippedTexts(code);
        // The same number of keys, together with every English key being found below, means the
        // two sets of keys are equal: an extra key in one language fails here.
        EXPECT_EQ(texts.size(), en.size());
        for (const auto& [key, value] : en) {
            auto it = texts.find(key);
            // Has to stop the test, since the iterator is dereferenced next.
            ASSERT_NE(it, texts.end()) << key;
            EXPECT_FALSE(it->second.empty()) << key;
            // The exception is by key and not by language, so a key on this list may stay in
            // English in any file.
            if (std::string(code) != "en" && !sameOk.count(key)) {
                EXPECT_NE(it->second, value) << key;
            }
            // Placeholders survive translation.
            for (const char* ph : {"{0}", "{1}"})
                EXPECT_EQ(value.find(ph) == std::string::npos, it->second.find(ph) == std::string::npos)
                    << key;
        }
    }
}

TEST(LanguageFiles, SkinNamesCoverTheSkinTable) {
    TestWorld w(TWISTY_RESOURCES_DIR);
    // Loads the tables, so that AllSkinDic can be dereferenced below.
    GameData::Instance().InitGLD();
    auto en = ShippedTexts("en");
    // Checking English is enough, because the test above requires each of its keys in the other
    // languages.
    for (const auto& [id, skin] : *GameData::Instance().AllSkinDic) EXPECT_TRUE(en.count(skin.nameKey)) << id;
}

}  // namespace
