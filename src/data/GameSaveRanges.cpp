/*
 * Brings stored numbers into the range of their key. ClampInt and ClampFloat look up the key's
 * entry with RangeOf and either clamp to it or, for a flag, use its fallback. InstallEngineRule
 * hands both to the engine's store, and the constant at the end runs it during static
 * initialization.
 */
#include "data/GameSaveRanges.h"

#include <algorithm>
#include <cmath>

#include "platform/storage/Storage.h"

namespace GameSaveKeys {

namespace {

// "ComPowerNumKey_{0}" matches "ComPowerNumKey_" followed by anything.
bool Matches(std::string_view pattern, std::string_view key) {
    const size_t brace = pattern.find('{');
    if (brace == std::string_view::npos) return pattern == key;
    // At least one character must follow the prefix, and the pattern's text after the first brace
    // is not compared.
    return key.size() > brace && key.substr(0, brace) == pattern.substr(0, brace);
}

}  // namespace

// Exact names go first because they override patterns: ComPowerNumKey_DriveOil allows 10, while
// ComPowerNumKey_{0} stops at 7.
const Range* RangeOf(std::string_view key) {
    for (const Range& r : kRanges)
        if (key == r.name) return &r;
    for (const Range& r : kRanges)
        if (Matches(r.name, key)) return &r;
    return nullptr;
}

int ClampInt(std::string_view key, long long value) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    long long v = std::clamp(value, lo, hi);
    if (const Range* r = RangeOf(key)) {
        const auto a = static_cast<long long>(r->min), b = static_cast<long long>(r->max);
        // SkinSaveKey_2 with 9 gives 5, the nearer end; the flag EnableShake with 7 gives its
        // fallback 1.
        v = r->flag && (v < a || v > b) ? static_cast<long long>(r->fallback) : std::clamp(v, a, b);
    }
    return static_cast<int>(v);
}

float ClampFloat(std::string_view key, double value) {
    constexpr double big = std::numeric_limits<float>::max();
    const Range* r = RangeOf(key);
    if (!r) {
        // Only what a float cannot hold is brought in (the cast would be undefined).
        return std::isfinite(value) ? static_cast<float>(std::clamp(value, -big, big))
                                    : static_cast<float>(value);
    }
    // Tested before the comparisons below, which are false for NaN and would let it through.
    if (std::isnan(value)) return static_cast<float>(r->fallback);
    if (r->flag && (value < r->min || value > r->max)) return static_cast<float>(r->fallback);
    return static_cast<float>(std::clamp(value, r->min, r->max));
}

void InstallEngineRule() {
    // The static's initializer runs once, so further calls do nothing.
    static const bool once = [] {
        eng::Prefs::SetValueRule({[](const std::string& key, long long v) { return ClampInt(key, v); },
                                  [](const std::string& key, double v) { return ClampFloat(key, v); }});
        return true;
    }();
    (void)once;
}

// Every game binary links this file through KivPlayerPrefs; the rule is in place before main().
const bool kEngineRuleInstalled = (InstallEngineRule(), true);

}  // namespace GameSaveKeys
