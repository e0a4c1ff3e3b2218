#pragma once
// The lottery's rules without any screen: the saved counters, the daily reset of the slot skins,
// the weighted pick with its guaranteed grand prize, and the progress toward it. GameLotteryControl
// and GameLotteryPopup both read and write the counters through here.
#include <functional>
#include <string>

#include "data/ComDateTime.h"
#include "data/ComOrderedMap.h"
#include "data/LotteryGLDData.h"

namespace LotteryModel {

using Table = ComOrderedMap<int, LotteryGLDData>;

constexpr int GameLotteryMaxCount = 1;  // draws held at once
constexpr int GameLotteryRVCount = 8;   // video draws a day
constexpr int ProgressMaxCount = 6;     // the draw after this many is the grand prize

// Counters in the engine store; writes are clamped to their ranges.
int GameLotteryCount();
void SetGameLotteryCount(int v);
int GameLotteryDailyRVCount();
void SetGameLotteryDailyRVCount(int v);
// The day of the last reset; the earliest date-time when absent or unreadable.
ComDateTime::DateTime GameLotteryTimeDate();
void SetGameLotteryTimeDate(const ComDateTime::DateTime& t);
int CurProgress();
void SetCurProgress(int v);
bool AlreadyLotteryOnce();
void MarkLotteryOnce();

// The slot of lowest weight, the first such in table order; nullptr for an empty table.
const LotteryGLDData* GrandPrize(const Table& table);
// The pick for a uniform r in [0, total weight): the grand prize once the progress is full, else
// the first slot whose running weight exceeds r (1 when none does).
int Pick(const Table& table, int progress, int r);
int TotalWeight(const Table& table);

// The reset at the controller's start. `randomIndex(n)` gives a uniform index below n. Returns
// true when it was a new day (counters refreshed, new skins on the slots).
bool DailyReset(const Table& table, const ComDateTime::DateTime& today,
                const std::function<int(int)>& randomIndex);

// The start of a draw: the marker set and one draw in hand used.
void UseDraw();
// The progress after a draw's pick: one step on, or back to 0 after a full cycle (then true).
bool AdvanceProgress();
// A watched video: one draw in hand, one video draw of the day used.
void GrantVideoDraw();

}  // namespace LotteryModel
