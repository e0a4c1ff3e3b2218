#pragma once
// Every size's list of solves, newest last, kept in the save store beside the records: when, the
// time in hundredths (GameSolveRecord::kUntimed / kDnf), the moves, the scramble in notation and
// whether hints or the solver helped. The last kKept solves of a size are kept. Deleting a solve
// takes it out of the size's record too.
#include <string>
#include <vector>

#include "cube/GameSolveRecords.h"

struct GameSolveEntry {
    std::string date;  // local "yyyy-MM-dd HH:mm:ss"
    int centiseconds = GameSolveRecord::kUntimed;
    int moves = 0;
    std::string scramble;
    bool assisted = false;

    bool operator==(const GameSolveEntry&) const = default;
};

namespace GameSolveHistory {

inline constexpr size_t kKept = 100;

std::string StoreKey(const std::string& sizeKey);  // "SolveHistory_3"
std::vector<GameSolveEntry> Load(const std::string& sizeKey);
void Store(const std::string& sizeKey, const std::vector<GameSolveEntry>& entries);
void Append(const std::string& sizeKey, const GameSolveEntry& entry);

std::string ToJson(const std::vector<GameSolveEntry>& entries);
// Entries that do not read are skipped one by one; an unreadable text is an empty list.
std::vector<GameSolveEntry> FromJson(const std::string& text);

// Removes entry `index` of the size's list and takes it out of the size's record (its count, the
// kept times, the best time and the fewest moves). False when there is no such entry.
bool Remove(const std::string& sizeKey, size_t index);
// The record after removing `removed` from `entries` (the list after the removal).
GameSolveRecord WithoutSolve(GameSolveRecord record, const std::vector<GameSolveEntry>& entries,
                             const GameSolveEntry& removed);

// The averages of 5 and 12 (hundredths) after each solve, over the timed unassisted solves up to
// it; NaN where there are too few yet (the chart's two lines).
std::vector<double> RunningAverage(const std::vector<GameSolveEntry>& entries, size_t k);

// "date,size,time,centiseconds,moves,scramble,assisted" with one line a solve, oldest first.
std::string ToCsv(const std::string& sizeKey, const std::vector<GameSolveEntry>& entries);

}  // namespace GameSolveHistory
