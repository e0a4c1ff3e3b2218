/*
 * Builds the preference names for currency and energy values, reads and writes those values
 * through KivPlayerPrefs, and shortens large numbers for labels. Energy has two linked values, the
 * amount and its unlocked capacity, and the amount is clamped to the capacity on both read and
 * write. Number formatting runs from GetStringStr, which picks the style by size, to
 * GetEnStringStr, which cuts the digits and adds a unit from the current language's table.
 */
#include "data/KivKeys.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/ComText.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/KivPlayerPrefs.h"

namespace {
// K, M and B come first, then C to Z without the K and M already used, then A, then AA to AZ: 3 +
// 22 + 1 + 26 = 52.
std::vector<std::string> MakeEnUnits() {
    std::vector<std::string> u = {"K", "M", "B"};
    for (char c = 'C'; c <= 'Z'; ++c)
        if (c != 'K' && c != 'M') u.emplace_back(1, c);
    u.emplace_back("A");
    for (char c = 'A'; c <= 'Z'; ++c) u.push_back(std::string("A") + c);
    return u;
}

// Has to name the same languages that get a Chinese table in NumUnit, because those units step by
// four digits and the English ones by three.
bool ChineseUnits() {
    return GameLocalization::gameLanguage == GameLanguage::ChineseSimplified ||
           GameLocalization::gameLanguage == GameLanguage::ChineseTraditional;
}

// Rounded to a whole number, half away from zero, as plain digits.
std::string F0(double v) {
    double r = std::round(v);
    if (r == 0) return "0";  // no "-0"
    return fmt::format("{:.0f}", r);
}

// A comma goes in wherever the digits still to come are a multiple of three: in "9999" that is at
// i = 1, giving "9,999".
std::string N0(double v) {
    std::string s = F0(v);
    bool neg = !s.empty() && s[0] == '-';
    std::string digits = neg ? s.substr(1) : s;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return neg ? "-" + out : out;
}
}  // namespace

// The tables are filled during static initialization, so static initializers in other source files
// can't rely on them.
const std::vector<std::string> KivKeys::EnNumArray = MakeEnUnits();
const std::vector<std::string> KivKeys::CnNumArray = {"万", "亿", "沟", "涧"};
const std::vector<std::string> KivKeys::CHTNumArray = {"萬", "億", "溝", "澗"};

const std::vector<std::string>& KivKeys::NumUnit() {
    switch (GameLocalization::gameLanguage) {
        case GameLanguage::ChineseTraditional:
            return CHTNumArray;
        case GameLanguage::ChineseSimplified:
            return CnNumArray;
        default:
            return EnNumArray;
    }
}

// The resulting text is the name the balance is saved under, so a changed format would no longer
// find existing balances.
std::string KivKeys::GetCurrencyKey(const std::string& pName, int pPostFix) {
    return fmt::format("ComCurrencyAm_{}_{}", pName, pPostFix);
}
std::string KivKeys::GetAllEarnCurrencyKey(const std::string& pCurrencyName, int pPostFix) {
    return fmt::format("AllEarn_{}_{}", pCurrencyName, pPostFix);
}
std::string KivKeys::GetAllCostCurrencyKey(const std::string& pCurrencyName, int pPostFix) {
    return fmt::format("AllCost_{}_{}", pCurrencyName, pPostFix);
}

float KivKeys::GetCurrency(const std::string& pName, int pPostFix) {
    return KivPlayerPrefs::GetFloat(GetCurrencyKey(pName, pPostFix), 0);
}

void KivKeys::SetCurrency(const std::string& pName, float pAmount, int pPostFix) {
    // The store keeps it in the balance's range (0 .. 2^31; NaN stores as 0): GameSaveRanges.h.
    KivPlayerPrefs::SetFloat(GetCurrencyKey(pName, pPostFix), pAmount);
}

// For DriveOilKey minimum and maximum are both 10, so its capacity is fixed; other keys go from 4
// to 7.
int KivKeys::PowerMinUnlocked(const std::string& pKey) {
    return pKey == DriveOilKey ? 10 : 4;
}
int KivKeys::PowerMaxUnlocked(const std::string& pKey) {
    return pKey == DriveOilKey ? 10 : 7;
}

// With nothing stored, the amount starts at the minimum capacity. The inner max keeps the upper
// bound from falling below 0, which std::clamp does not allow.
int KivKeys::GetPower(const std::string& pKey) {
    // Never more than the capacity, as SetPower stores it.
    return std::clamp(KivPlayerPrefs::GetInt(fmt::format("ComPowerNumKey_{}", pKey), PowerMinUnlocked(pKey)),
                      0, std::max(0, GetPowerCurUnlock(pKey)));
}
// Raise the capacity first when both grow: storing 6 while the capacity is 4 keeps 4.
void KivKeys::SetPower(const std::string& pKey, int pValue) {
    KivPlayerPrefs::SetInt(fmt::format("ComPowerNumKey_{}", pKey),
                           std::clamp(pValue, 0, std::max(0, GetPowerCurUnlock(pKey))));
}
int KivKeys::GetPowerCurUnlock(const std::string& pKey) {
    return KivPlayerPrefs::GetInt(fmt::format("ComPowerUnlockKey_{}", pKey), PowerMinUnlocked(pKey));
}
void KivKeys::SetPowerCurUnlock(const std::string& pKey, int pValue) {
    KivPlayerPrefs::SetInt(fmt::format("ComPowerUnlockKey_{}", pKey),
                           std::clamp(pValue, PowerMinUnlocked(pKey), PowerMaxUnlocked(pKey)));
}

// The first read stores the current time, so later calls measure from that moment instead of a
// moving one.
ComDateTime::DateTime KivKeys::GetPowerDateTime(const std::string& pKey) {
    std::string key = fmt::format("ComPowerDateKey_{}", pKey);
    std::string text = KivPlayerPrefs::GetString(key, "");
    if (text.empty()) {
        auto now = GameData::NowTime();
        KivPlayerPrefs::SetString(key, ComDateTime::ToText(now));
        return now;
    }
    if (auto t = ComDateTime::Parse(text)) return *t;
    return ComDateTime::MinValue();
}

void KivKeys::SetPowerDateTime(const std::string& pKey, const ComDateTime::DateTime& pTime) {
    KivPlayerPrefs::SetString(fmt::format("ComPowerDateKey_{}", pKey), ComDateTime::ToText(pTime));
}

// NaN and infinities leave early because they have no digits to cut. Negative numbers of any size
// fall under the first limit and come out as plain digits.
std::string KivKeys::GetStringStr(float pNum) {
    double v = pNum;
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v < 1000) return F0(v);
    if (v < 10000) return N0(v);
    std::string s = GetEnStringStr(F0(v), ChineseUnits() ? 4 : 3, 2, 5);
    // Only a full ".00" is dropped: 20000 gives "20K", but 12500 stays "12.50K".
    return ComText::ReplaceAll(s, ".00", "");
}

// `s` must be bare digits, as its length decides the unit. For "12345" with 3, 2, 5: b = 4 / 3 = 1
// picks K, c = 2 digits stand before the point, keep = 4, so "12.34K". Digits are cut, not
// rounded.
std::string KivKeys::GetEnStringStr(const std::string& s, int pFirst, int pLast, int pMax) {
    const int n = static_cast<int>(s.size());
    if (pFirst <= 0 || n == 0) return s;
    const int b = (n - 1) / pFirst;
    if (b < 1) return s;
    int c = n % pFirst;
    // A full leading group leaves remainder 0: "123456" in threes has three digits before the
    // point, not none.
    if (c == 0) c = pFirst;
    // pMax can take decimals away: "12345678" in fours has c = 4 and would keep 6, but 5 gives
    // "1234.5" and the unit.
    const int keep = std::max(0, std::min({c + pLast, n, pMax}));
    std::string cut = s.substr(0, static_cast<size_t>(keep));
    const auto& units = NumUnit();
    // Beyond the end of the table the last unit is used; with four units in steps of four this
    // begins at 21 digits.
    const std::string& unit =
        b > static_cast<int>(units.size()) ? units.back() : units[static_cast<size_t>(b - 1)];
    if (c >= static_cast<int>(cut.size())) return cut + unit;
    return cut.substr(0, static_cast<size_t>(c)) + "." + cut.substr(static_cast<size_t>(c)) + unit;
}
