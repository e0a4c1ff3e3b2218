#pragma once
// Every key the game saves, with the store it lives in (a key never moves between stores), its type
// and its default. Keys with {0} / {1} are patterns. The file store is KivPlayerPrefs
// ("PlayerDatas.data"); the engine store is eng::Prefs. A file-store read falls back on an engine
// value of the same key once (migration from earlier builds).
#include <string_view>

namespace GameSaveKeys {

enum class Store { File, Engine };
enum class Type { Int, Float, String };

struct Key {
    const char* name;
    Store store;
    Type type;
    const char* defaultValue;  // as text; "" for none
};

inline constexpr Key kAll[] = {
    {"GameSessionNum", Store::File, Type::Int, "0"},
    {"GameTotalTime", Store::File, Type::Int, "0"},
    {"InstallTimeKey", Store::File, Type::String, ""},
    {"GameVersionCode", Store::File, Type::String, "0.0.1"},
    {"EnableShake", Store::File, Type::Int, "1"},
    {"EnableBgMusic", Store::File, Type::Int, "1"},
    {"EnableMainMusic", Store::File, Type::Int, "1"},
    {"PlayerLevel", Store::File, Type::Int, "1"},
    {"CurFtueStep", Store::File, Type::Int, "0"},
    {"ComWatchedRvCount", Store::File, Type::Int, "0"},
    {"GameDebugTimeOffset", Store::File, Type::Int, "0"},
    {"Language", Store::File, Type::String, "language_en"},
    {"ComCurrencyAm_{0}_{1}", Store::File, Type::Float, "0"},
    {"ComPowerNumKey_{0}", Store::File, Type::Int, "4"},     // 10 for DriveOil
    {"ComPowerUnlockKey_{0}", Store::File, Type::Int, "4"},  // 10 for DriveOil
    {"ComPowerDateKey_{0}", Store::File, Type::String, ""},  // the current time when absent
    {"firtFlowFinished", Store::File, Type::Int, "0"},
    {"GamePolicyAgreed", Store::File, Type::Int, "0"},
    {"CurLogInDay", Store::Engine, Type::Int, "0"},
    {"DailyRewardTime", Store::Engine, Type::String, ""},    // empty reads as yesterday's midnight
    {"DailySkinsSaveKey", Store::Engine, Type::String, ""},  // JSON array of skin numbers
    {"SaveSkinIndex", Store::Engine, Type::Int, "0"},
    {"OnlineRewardSkin", Store::Engine, Type::Int, "0"},
    {"SkinSaveKey_{0}", Store::Engine, Type::Int, "0"},  // 0..5
    {"curSkinSaveKey", Store::Engine, Type::Int, "1"},   // read clamped to 1..9999999
    {"rotateByCamera", Store::Engine, Type::Int, "-1"},
    {"NewRotateTip", Store::Engine, Type::Int, "0"},
    {"solveSpeed", Store::Engine, Type::Int, "1"},           // the solve's speed: 0..3 (1, 2, 5, 15 turns/s)
    {"competitionScramble", Store::Engine, Type::Int, "0"},  // 1: random-state scrambles (2x2x2, 3x3x3)
    {"GameLotteryTimeDate", Store::Engine, Type::String, "0001-01-01 00:00:00"},
    {"GameLotteryDailyRVCount", Store::Engine, Type::Int, "8"},
    {"GameLotteryCount", Store::Engine, Type::Int, "1"},
    {"AlreadyLotteryOnce", Store::Engine, Type::Int, ""},  // only its presence counts
    {"LotterySkinIndex_{0}", Store::Engine, Type::Int, "1"},
    {"LotteryProgressCount", Store::Engine, Type::Int, "0"},
    {"TimerMode", Store::File, Type::Int, "0"},             // 0 classic, 1 speed-cubing, 2 with inspection
    {"SolveHistory_{0}", Store::File, Type::String, "[]"},  // JSON list of size {0}'s last 100 solves
    {"SavedPuzzle", Store::File, Type::String, ""},         // JSON: the puzzle in progress
    {"LastRow", Store::File, Type::Int, "3"},               // the size last played
};

// The entry of a key or pattern name, or nullptr.
constexpr const Key* Find(std::string_view name) {
    for (const Key& k : kAll)
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace GameSaveKeys
