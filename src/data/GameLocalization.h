#pragma once
// All user-facing text, by key, in the language chosen once per process from the system language
// (the engine's System::language, which the command line's --lang overrides).
#include <string>
#include <unordered_map>
#include <vector>

#include "data/GameLanguage.h"

class GameLocalization {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    static bool localizationHasBeenSet;
    static Dictionary mOldDictionary;
    static GameLanguage gameLanguage;

    // The text of `key` in the current language, or the key itself when it has none. The first
    // call chooses and loads the language.
    static std::string Get(const std::string& key);
    // Get(key) used as a format: "{0}", "{1}" replaced by the arguments (never fails on odd text).
    static std::string GetFormat(const std::string& key, const std::vector<std::string>& args);
    static void InitLanguage();

    // The file-store string "Language" (default "language_en").
    static std::string language();
    static void setLanguage(const std::string& name);
    static void Set(const std::string& languageName, const std::string& bytes);
    static void Set(const std::string& languageName, Dictionary dictionary);

    // System language code ("en", "zh-CN", "zh_TW", "zh-Hant", "pt-BR", "Japanese", ...) -> value.
    static GameLanguage FromSystemLanguage(const std::string& code);
    // The first of the player's languages (best first) that the game has; English when none.
    static GameLanguage PickLanguage(const std::vector<std::string>& codes);
    // The language resource name of a value ("language_en", "language_zh_hans", ...).
    static const char* ResourceName(GameLanguage lang);
    // Folder of the language resources below resources/.
    static constexpr const char* kFolder = "Language/";

private:
    static bool LoadDictionary(const std::string& pValue);
    static void EnsureTeardownHook();
};
