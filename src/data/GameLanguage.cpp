/*
 * Converts between language values and their names; both directions use kNames, whose order must
 * match the enumeration because the value is the index.
 */
#include "data/GameLanguage.h"

#include <cctype>

namespace {
constexpr const char* kNames[kGameLanguageCount] = {
    "English", "ChineseSimplified", "ChineseTraditional", "Japanese", "Korean", "Russia", "French", "Italien",
    "German",  "Spanish",           "Portuguese",
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const char* GameLanguageName(GameLanguage lang) {
    int i = static_cast<int>(lang);
    // A number outside the enumeration reads as English instead of indexing past the table.
    return (i >= 0 && i < kGameLanguageCount) ? kNames[i] : kNames[0];
}

std::optional<GameLanguage> GameLanguageFromName(std::string_view name) {
    for (int i = 0; i < kGameLanguageCount; ++i)
        if (EqualsNoCase(name, kNames[i])) return static_cast<GameLanguage>(i);
    return std::nullopt;
}
