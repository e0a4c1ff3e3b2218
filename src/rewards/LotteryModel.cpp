/*
 * Keeps the lottery's persistent state in the preferences and holds its rules, apart from any
 * display. DailyReset starts a new day's counts and slot skins, GrantVideoDraw and UseDraw move
 * the draws in hand, and Pick turns a random number into a slot Id. Pick needs the progress from
 * before AdvanceProgress, since that call wraps a full count to zero.
 */
#include "rewards/LotteryModel.h"

#include <algorithm>
#include <vector>

#include "data/GameData.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

namespace LotteryModel {

namespace {
constexpr const char* kCountKey = "GameLotteryCount";
constexpr const char* kDailyRvKey = "GameLotteryDailyRVCount";
constexpr const char* kTimeKey = "GameLotteryTimeDate";
constexpr const char* kProgressKey = "LotteryProgressCount";
constexpr const char* kOnceKey = "AlreadyLotteryOnce";

eng::Prefs& Prefs() {
    return eng::World::Get().prefs();
}
}  // namespace

int GameLotteryCount() {
    // The default of 1 gives a new install a draw in hand.
    return Prefs().GetInt(kCountKey, 1);
}
void SetGameLotteryCount(int v) {
    Prefs().SetInt(kCountKey, std::clamp(v, 0, GameLotteryMaxCount));
}
int GameLotteryDailyRVCount() {
    return Prefs().GetInt(kDailyRvKey, GameLotteryRVCount);
}
void SetGameLotteryDailyRVCount(int v) {
    Prefs().SetInt(kDailyRvKey, std::clamp(v, 0, GameLotteryRVCount));
}
ComDateTime::DateTime GameLotteryTimeDate() {
    auto t = ComDateTime::Parse(Prefs().GetString(kTimeKey, ""));
    // Text that doesn't parse counts as the earliest date, so DailyReset treats the stored day as
    // past.
    return t ? *t : ComDateTime::MinValue();
}
void SetGameLotteryTimeDate(const ComDateTime::DateTime& t) {
    Prefs().SetString(kTimeKey, ComDateTime::ToText(t));
}
int CurProgress() {
    return Prefs().GetInt(kProgressKey, 0);
}
void SetCurProgress(int v) {
    Prefs().SetInt(kProgressKey, v);
}
bool AlreadyLotteryOnce() {
    // Only the key's presence counts, not its value.
    return Prefs().HasKey(kOnceKey);
}
void MarkLotteryOnce() {
    Prefs().SetInt(kOnceKey, 1);
}

// The grand prize is the slot with the lowest weight, zero included: of 50, 5 and 0 it is the
// last. Returns null for an empty table; otherwise the pointer refers into the table and lasts no
// longer than it.
const LotteryGLDData* GrandPrize(const Table& table) {
    const LotteryGLDData* best = nullptr;
    for (const auto& [id, d] : table)
        if (!best || d.Probability < best->Probability) best = &d;  // strict: ties keep table order
    return best;
}

// Summed in 64 bits and capped at the largest int; negative weights count as zero, as in Pick.
int TotalWeight(const Table& table) {
    long long total = 0;
    for (const auto& [id, d] : table) total += std::max(d.Probability, 0);
    return static_cast<int>(std::min<long long>(total, 0x7fffffff));
}

// Expects r from 0 to TotalWeight - 1 and returns the first slot whose running sum exceeds it.
// With weights 10, 30, 60, r = 10 fails 10 < 10 but passes 10 < 40, so the second slot wins. Full
// progress ignores r; an r past the total falls back to Id 1.
int Pick(const Table& table, int progress, int r) {
    if (progress >= ProgressMaxCount)
        if (const LotteryGLDData* g = GrandPrize(table)) return g->Id;
    long long sum = 0;
    for (const auto& [id, d] : table) {
        sum += std::max(d.Probability, 0);
        if (r < sum) return d.Id;
    }
    return 1;
}

// Returns true only when a new day began. The comparison is by seconds, so today must be the day's
// date without a time, or each later call would reset again.
bool DailyReset(const Table& table, const ComDateTime::DateTime& today,
                const std::function<int(int)>& randomIndex) {
    if (GameLotteryTimeDate().epochSeconds >= today.epochSeconds) return false;
    SetGameLotteryTimeDate(today);
    SetGameLotteryDailyRVCount(GameLotteryRVCount);
    // Before the first draw ever the free draw stays in hand until it is used.
    if (AlreadyLotteryOnce()) SetGameLotteryCount(0);

    std::vector<int> all;
    auto& data = GameData::Instance();
    if (data.AllSkinDic)
        for (const auto& [uid, skin] : *data.AllSkinDic)
            if (skin.order >= 2) all.push_back(skin.order);
    std::vector<int> candidates = all;
    for (const auto& [id, slot] : table) {
        // With fewer skins than slots the draw starts over on the full list, so skins repeat only
        // once every one is on the wheel; with none at all the slot shows the default skin.
        if (candidates.empty()) candidates = all;
        if (candidates.empty()) {
            slot.SetSkinIndex(1);
            continue;
        }
        const int i = std::clamp(randomIndex(static_cast<int>(candidates.size())), 0,
                                 static_cast<int>(candidates.size()) - 1);
        // The table is passed as const, yet this call still changes the slot's skin.
        slot.SetSkinIndex(candidates[static_cast<size_t>(i)]);
        candidates.erase(candidates.begin() + i);
    }
    return true;
}

void UseDraw() {
    MarkLotteryOnce();
    SetGameLotteryCount(GameData::CounterAdd(GameLotteryCount(), -1));
}

// Returns true when the full count wraps. With a maximum of 6, going from 5 to 6 returns false and
// the next call goes from 6 to 0 and returns true.
bool AdvanceProgress() {
    const int p = CurProgress();
    if (p < ProgressMaxCount) {
        SetCurProgress(p + 1);
        return false;
    }
    SetCurProgress(0);
    return true;
}

void GrantVideoDraw() {
    // Fills the draws to the maximum instead of adding one, so draws already in hand don't stack
    // on top.
    SetGameLotteryCount(GameLotteryMaxCount);
    SetGameLotteryDailyRVCount(GameData::CounterAdd(GameLotteryDailyRVCount(), -1));
}

}  // namespace LotteryModel
