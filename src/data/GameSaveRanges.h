#pragma once
// The range of every number the game stores, beside the key table (GameSaveKeys.h): one rule per key,
// applied where a value is read and where it is written, in both stores, so a save edited by hand,
// written by an older build or cut by a bad disk can never show a number outside its range, and
// nothing the game writes is refused by its own reader. Counters saturate at their ends.
//
// A value outside its range reads and stores as the nearer end (a flag's: as its default).
// A key's entry is found by its exact name first, then by its pattern ("ComPowerNumKey_{0}" matches
// every "ComPowerNumKey_..."). A key without an entry (strings, keys of no range) passes unchanged.
#include <limits>
#include <string_view>

namespace GameSaveKeys {

struct Range {
    const char* name;  // a key, or a pattern of the key table
    double min;
    double max;
    double fallback;  // what a value in no range (NaN) reads as: the key's default
    // A switch read by equality ("== 1"): a value outside reads as the fallback rather than the
    // nearer end, so an odd stored value never flips it.
    bool flag = false;
};

inline constexpr double kIntMax = std::numeric_limits<int>::max();
// A balance as the currency bar saves it: 0 .. the largest int, compared as a single-precision float.
inline constexpr double kMaxBalance = 2147483648.0;
// Skin numbers are table rows; the skin in use reads clamped to this.
inline constexpr double kMaxSkinNumber = 9999999;
// The debug time offset: ten years either way.
inline constexpr double kMaxTimeOffset = 3650.0 * 86400.0;

inline constexpr Range kRanges[] = {
    {"GameSessionNum", 0, kIntMax, 0},
    {"GameTotalTime", 0, kIntMax, 0},
    {"EnableShake", 0, 1, 1, true},
    {"EnableBgMusic", 0, 1, 1, true},
    {"EnableMainMusic", 0, 1, 1, true},
    {"PlayerLevel", 1, kIntMax, 1},
    {"CurFtueStep", 0, kIntMax, 0},
    {"ComWatchedRvCount", 0, kIntMax, 0},
    {"GameDebugTimeOffset", -kMaxTimeOffset, kMaxTimeOffset, 0},
    {"ComCurrencyAm_{0}_{1}", 0, kMaxBalance, 0},
    {"ComPowerNumKey_DriveOil", 0, 10, 10},
    {"ComPowerNumKey_{0}", 0, 7, 4},  // and at most the capacity (KivKeys)
    {"ComPowerUnlockKey_DriveOil", 10, 10, 10},
    {"ComPowerUnlockKey_{0}", 4, 7, 4},
    {"firtFlowFinished", 0, kIntMax, 0},
    {"GamePolicyAgreed", 0, 1, 0, true},
    {"CurLogInDay", 0, kIntMax, 0},
    {"SaveSkinIndex", 0, kMaxSkinNumber, 0},
    {"OnlineRewardSkin", 0, kMaxSkinNumber, 0},
    {"SkinSaveKey_{0}", 0, 5, 0},
    {"curSkinSaveKey", 1, kMaxSkinNumber, 1},
    {"rotateByCamera", -1, 0, -1, true},
    {"NewRotateTip", 0, 1, 0},
    {"solveSpeed", 0, 3, 1},
    {"competitionScramble", 0, 1, 0, true},
    {"GameLotteryDailyRVCount", 0, 8, 8},
    {"GameLotteryCount", 0, 1, 1},
    {"AlreadyLotteryOnce", 0, 1, 1, true},
    {"LotterySkinIndex_{0}", 1, kMaxSkinNumber, 1},
    {"LotteryProgressCount", 0, 6, 0},
};

// The entry that rules a stored key, or nullptr.
const Range* RangeOf(std::string_view key);

// A value brought into its key's range (saturating); unchanged for a key without one.
int ClampInt(std::string_view key, long long value);
// The same for floats; NaN reads as the key's fallback, and every result fits a float (a key
// without a range keeps NaN and the infinities).
float ClampFloat(std::string_view key, double value);

// Installs the rule in the engine's preference store (done once, before any value is read).
void InstallEngineRule();

}  // namespace GameSaveKeys
