#pragma once
// The game's languages: ten languages in eleven values (Traditional Chinese reads the Simplified
// texts but has its own number units).
#include <optional>
#include <string_view>

enum class GameLanguage {
    English = 0,
    ChineseSimplified = 1,
    ChineseTraditional = 2,
    Japanese = 3,
    Korean = 4,
    Russia = 5,
    French = 6,
    Italien = 7,
    German = 8,
    Spanish = 9,
    Portuguese = 10,
};

inline constexpr int kGameLanguageCount = 11;

// "English", "ChineseSimplified", ... (names used in screenshot file names and settings).
const char* GameLanguageName(GameLanguage lang);
// The value named by `name` (exact enumeration name, case-insensitive), if any.
std::optional<GameLanguage> GameLanguageFromName(std::string_view name);
