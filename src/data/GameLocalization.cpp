/*
 * Chooses the game's language from the system's list, loads that language's dictionary and serves
 * texts from it by key. The first Get runs InitLanguage, which maps system codes to a value, turns
 * the value into a resource name and has LoadDictionary decode the file into mOldDictionary. All
 * of this is static state, so a teardown hook on the current world puts it back to its defaults
 * and the next world chooses afresh.
 */
#include "data/GameLocalization.h"

#include <algorithm>
#include <cctype>

#include <fmt/ranges.h>

#include "data/ComText.h"
#include "data/GameByteReader.h"
#include "data/KivPlayerPrefs.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/system/System.h"

bool GameLocalization::localizationHasBeenSet = false;
GameLocalization::Dictionary GameLocalization::mOldDictionary;
GameLanguage GameLocalization::gameLanguage = GameLanguage::English;

namespace {
bool gHooked = false;
}

void GameLocalization::EnsureTeardownHook() {
    // Without a world nothing is registered and gHooked stays false, so a later call can still
    // hook. The callback clears gHooked because the next world needs a hook of its own.
    if (gHooked || !eng::World::current()) return;
    gHooked = true;
    eng::World::current()->OnTeardown([] {
        localizationHasBeenSet = false;
        mOldDictionary.clear();
        gameLanguage = GameLanguage::English;
        gHooked = false;
    });
}

// Both Chinese scripts read the one Chinese file; a language without a file of its own reads English.
constexpr eng::EnumName<GameLanguage> kResourceNames[] = {
    {GameLanguage::ChineseSimplified, "language_zh_hans"},
    {GameLanguage::ChineseTraditional, "language_zh_hans"},
    {GameLanguage::Japanese, "language_ja"},
    {GameLanguage::Korean, "language_ko"},
    {GameLanguage::Russia, "language_ru"},
    {GameLanguage::French, "language_fr"},
    {GameLanguage::Italien, "language_it"},
    {GameLanguage::German, "language_de"},
    {GameLanguage::Spanish, "language_es"},
    {GameLanguage::Portuguese, "language_pt"},
};

const char* GameLocalization::ResourceName(GameLanguage lang) {
    // English has no entry in the table and gets its name from this default.
    return eng::NameOf(kResourceNames, lang, "language_en");
}

// Enumeration names are tried first, then codes in lower case with '_' read as '-'. So zh_TW
// becomes zh-tw, its primary part is zh, and -tw selects Traditional; pt-BR reduces to pt. An
// unknown code gives English, which PickLanguage has to tell apart from a real English code.
GameLanguage GameLocalization::FromSystemLanguage(const std::string& code) {
    if (auto byName = GameLanguageFromName(code)) return *byName;
    std::string c;
    for (char ch : code)
        c += ch == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string primary = c.substr(0, c.find('-'));
    if (primary == "zh" || c == "chinese" || c == "chinesesimplified") {
        // Traditional script or a region that writes it.
        for (const char* t : {"-hant", "-tw", "-hk", "-mo"})
            if (c.find(t) != std::string::npos) return GameLanguage::ChineseTraditional;
        return GameLanguage::ChineseSimplified;
    }
    struct Map {
        const char* code;
        GameLanguage lang;
    };
    static const Map kMap[] = {
        {"ja", GameLanguage::Japanese}, {"ko", GameLanguage::Korean},     {"ru", GameLanguage::Russia},
        {"fr", GameLanguage::French},   {"it", GameLanguage::Italien},    {"de", GameLanguage::German},
        {"es", GameLanguage::Spanish},  {"pt", GameLanguage::Portuguese}, {"en", GameLanguage::English}};
    for (const Map& m : kMap)
        if (primary == m.code) return m.lang;
    return GameLanguage::English;
}

GameLanguage GameLocalization::PickLanguage(const std::vector<std::string>& codes) {
    // The first code the game has a language for (English counts); English when none.
    for (const std::string& code : codes) {
        GameLanguage lang = FromSystemLanguage(code);
        // English may only mean that the code is unknown, so it counts just when the code starts
        // with en. With sv-SE, fr-FR the first is passed over and French is returned.
        if (lang != GameLanguage::English || code.substr(0, 2) == "en") return lang;
    }
    return GameLanguage::English;
}

void GameLocalization::InitLanguage() {
    if (localizationHasBeenSet) return;
    EnsureTeardownHook();
    gameLanguage = GameLanguage::English;
    std::vector<std::string> wanted = {"en"};
    if (eng::World* w = eng::World::current())
        wanted = w->system().languages.empty() ? std::vector<std::string>{w->system().language}
                                               : w->system().languages;
    gameLanguage = PickLanguage(wanted);
    eng::log::Info("InitLanguage {}", fmt::join(wanted, ":"));
    // Set before loading, so a missing resource is not looked for again on each Get; keys are then
    // shown as their own text.
    localizationHasBeenSet = true;
    std::string name = ResourceName(gameLanguage);
    setLanguage(name);
    LoadDictionary(name);
}

// Falls back on the English resource. When that is missing too, it returns false and
// mOldDictionary stays as it was.
bool GameLocalization::LoadDictionary(const std::string& pValue) {
    std::optional<std::string> text;
    auto* w = eng::World::current();
    if (w) text = w->resources().LoadText(kFolder + pValue);
    if (!text) {
        setLanguage("language_en");
        if (w) text = w->resources().LoadText(std::string(kFolder) + "language_en");
        if (!text) return false;
    }
    Set(pValue, *text);
    return true;
}

void GameLocalization::Set(const std::string& languageName, const std::string& bytes) {
    GameByteReader reader(bytes);
    Set(languageName, reader.ReadDictionary());
}

// Replaces the whole dictionary without setting localizationHasBeenSet. If that flag is still
// false, the next Get runs InitLanguage, which loads over what was set here.
void GameLocalization::Set(const std::string& languageName, Dictionary dictionary) {
    EnsureTeardownHook();
    setLanguage(languageName);
    mOldDictionary = std::move(dictionary);
}

// InitLanguage writes this stored name but does not read it: the choice comes from the system
// languages each time.
std::string GameLocalization::language() {
    return KivPlayerPrefs::GetString("Language", "language_en");
}
void GameLocalization::setLanguage(const std::string& name) {
    KivPlayerPrefs::SetString("Language", name);
}

std::string GameLocalization::Get(const std::string& key) {
    if (!localizationHasBeenSet) InitLanguage();
    auto it = mOldDictionary.find(key);
    // A lookup with find leaves the dictionary unchanged on a miss, and the returned key makes the
    // missing text visible on screen.
    return it != mOldDictionary.end() ? it->second : key;
}

std::string GameLocalization::GetFormat(const std::string& key, const std::vector<std::string>& args) {
    return ComText::Format(Get(key), args);
}
