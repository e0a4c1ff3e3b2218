#pragma once
// The player's solve records, one entry per cube size and one for the strange cube, kept in the
// save store: how many solves, the best time and the fewest moves, and the last twelve times for
// the averages. A missing or unreadable entry reads as no record.
#include <optional>
#include <string>
#include <vector>

struct GameSolveRecord {
    int count = 0;
    int bestTime = -1;       // seconds; -1 before the first timed solve
    int bestMoves = -1;      // -1 before the first solve
    std::vector<int> times;  // the last kKeptTimes timed solves, oldest first

    static constexpr size_t kKeptTimes = 12;
    // Every number of a record (count, seconds, moves) is kept within 0 .. kMaxStored: Add saturates
    // there and FromJson reads a larger one as kMaxStored, so a record the game writes is always one
    // it reads back.
    static constexpr int kMaxStored = 1000000000;

    // The speed-cubing average of the last `k` times: the best and the worst dropped, the mean of
    // the rest. None with fewer than k times.
    std::optional<double> Average(size_t k) const;

    // Adds a solve (time -1 when the timer did not run); true when it set a new best time, or, for
    // an untimed solve, new fewest moves.
    bool Add(int seconds, int moves);

    std::string ToJson() const;
    static GameSolveRecord FromJson(const std::string& text);  // a fresh record when unreadable
};

namespace GameSolveRecords {

// The record's name for a size: "3" … "10", or "strange".
std::string SizeKey(int row, bool strange);
// The save-store key of a size's record.
std::string StoreKey(const std::string& sizeKey);

GameSolveRecord Load(const std::string& sizeKey);
void Store(const std::string& sizeKey, const GameSolveRecord& record);

// Seconds as the records show them: "0:42", "12:05", "1:02:03", with one decimal for averages.
std::string FormatSeconds(double seconds, bool decimal);

}  // namespace GameSolveRecords
