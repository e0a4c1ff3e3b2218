#pragma once
// The player's solve records, one entry per cube size and one for the strange cube, kept in the
// save store: how many solves, the best time and the fewest moves, and the last twelve times for
// the averages. Times are hundredths of a second; a DNF is kept as GameSolveRecord::kDnf and counts
// as the worst time. Solves made with help (hints, the solver) count as solves but set no best and
// add no time. A missing or unreadable entry reads as no record; an entry of an older build, kept
// in whole seconds, reads as those seconds.
#include <optional>
#include <string>
#include <vector>

struct GameSolveRecord {
    int count = 0;
    int bestCs = -1;         // hundredths; -1 before the first timed solve
    int bestMoves = -1;      // -1 before the first solve
    std::vector<int> times;  // the last kKeptTimes timed solves in hundredths (kDnf for a DNF), oldest first

    static constexpr size_t kKeptTimes = 12;
    static constexpr int kDnf = -2;
    static constexpr int kUntimed = -1;
    // Every number of a record (count, seconds, moves) is kept within 0 .. kMaxStored: Add saturates
    // there and FromJson reads a larger one as kMaxStored, so a record the game writes is always one
    // it reads back.
    static constexpr int kMaxStored = 1000000000;

    // The speed-cubing average of the last `k` times: the best and the worst dropped, the mean of
    // the rest, in hundredths; a DNF counts as the worst, so two in the window make the average a
    // DNF (+infinity). None with fewer than k times.
    std::optional<double> Average(size_t k) const;

    // Adds a solve (kUntimed when the timer did not run, kDnf for a DNF); true when it set a new
    // best time, or, for an untimed solve, new fewest moves. An assisted solve only counts.
    bool Add(int centiseconds, int moves, bool assisted = false);

    std::string ToJson() const;
    static GameSolveRecord FromJson(const std::string& text);  // a fresh record when unreadable
};

namespace GameSolveRecords {

// The record's name for a size: "3" … "10", or "strange".
std::string SizeKey(int row, bool strange);
// Every record name, in the order the records list them.
std::vector<std::string> AllSizeKeys();
// The save-store key of a size's record.
std::string StoreKey(const std::string& sizeKey);

GameSolveRecord Load(const std::string& sizeKey);
void Store(const std::string& sizeKey, const GameSolveRecord& record);

// Hundredths as the records show them: "0:42.07", "12:05.00", "1:02:03.50"; "DNF"; "-" for none.
std::string FormatCs(double centiseconds);

}  // namespace GameSolveRecords
