/*
 * Turns finished solves into a size's stored statistics and back. Add folds one solve into a
 * GameSolveRecord, Average reads a trimmed mean from its kept times, and ToJson and FromJson carry
 * it through the text that Load and Store exchange with the player prefs. Nothing is cached here,
 * so a caller loads a record, changes it and stores it again.
 */
#include "cube/GameSolveRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <nlohmann/json.hpp>
#include "cube/GameManager.h"
#include "cube/GameSolveTimer.h"
#include "data/KivPlayerPrefs.h"

namespace {

// A DNF sorts after every time.
long long SortKey(int cs) {
    // kDnf is -2, so without this mapping a DNF would sort as the best time.
    return cs == GameSolveRecord::kDnf ? std::numeric_limits<long long>::max() : cs;
}

}  // namespace

std::optional<double> GameSolveRecord::Average(size_t k) const {
    // With k below 3, dropping the best and the worst would leave nothing to divide by.
    if (k < 3 || times.size() < k) return std::nullopt;
    std::vector<int> last(times.end() - static_cast<std::ptrdiff_t>(k), times.end());
    std::sort(last.begin(), last.end(), [](int a, int b) { return SortKey(a) < SortKey(b); });
    double sum = 0;
    // Of 1200, 1000, 1500, 1100 and 1300 this skips 1000 and 1500, giving 3600 / 3 = 1200. One DNF
    // sorts last and is skipped; a second one falls inside the range.
    for (auto it = last.begin() + 1; it != last.end() - 1; ++it) {
        if (*it == kDnf) return std::numeric_limits<double>::infinity();
        sum += *it;
    }
    return sum / static_cast<double>(k - 2);
}

bool GameSolveRecord::Add(int cs, int moves, bool assisted) {
    // Capped before the increment, so a full count stays at kMaxStored and can't overflow.
    count = std::min(count, kMaxStored - 1) + 1;
    if (assisted) return false;
    cs = std::min(cs, kMaxStored);
    moves = std::clamp(moves, 0, kMaxStored);
    const bool dnf = cs == kDnf;
    bool best = false;
    // An untimed solve (-1) passes neither test, so it leaves times and bestCs alone and can only
    // change the fewest moves.
    if (cs >= 0 || dnf) {
        if (!dnf) {
            best = bestCs < 0 || cs < bestCs;
            if (best) bestCs = cs;
        }
        times.push_back(cs);
        if (times.size() > kKeptTimes) times.erase(times.begin(), times.end() - kKeptTimes);
    }
    if (dnf) return false;  // a DNF sets no fewest moves either
    // Taken before bestMoves is overwritten: the first untimed solve sets it but still returns
    // false.
    const bool hadMoves = bestMoves >= 0;
    const bool fewer = !hadMoves || moves < bestMoves;
    if (fewer) bestMoves = moves;
    // Without a time only beating an earlier fewest-moves record is news.
    return cs >= 0 ? best : fewer && hadMoves;
}

std::string GameSolveRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["count"] = count;
    // Whole seconds too, as builds before hundredths read them.
    j["bestTime"] = bestCs >= 0 ? bestCs / 100 : -1;
    j["bestMoves"] = bestMoves;
    // DNFs are left out here and 4207 is written as 42; timesCs below keeps both exactly.
    std::vector<int> seconds;
    for (int t : times)
        if (t >= 0) seconds.push_back(t / 100);
    j["times"] = seconds;
    j["bestCs"] = bestCs;
    j["timesCs"] = times;
    return j.dump();
}

GameSolveRecord GameSolveRecord::FromJson(const std::string& text) {
    GameSolveRecord r;
    if (text.empty()) return r;
    // The false argument turns exceptions off, so broken text comes back as a discarded value and
    // gives a fresh record.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return r;
    auto readInt = [&](const char* key, int fallback, int low) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return fallback;
        const auto v = it->get<long long>();
        return v < low ? fallback : static_cast<int>(std::min<long long>(v, kMaxStored));
    };
    auto readTimes = [&](const char* key, int scale, bool dnfAllowed) {
        std::vector<int> out;
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) return out;
        for (const auto& t : *it) {
            if (!t.is_number_integer()) continue;
            const long long v = t.get<long long>();
            if (dnfAllowed && v == kDnf)
                out.push_back(kDnf);
            else if (v >= 0)
                out.push_back(static_cast<int>(std::min<long long>(v * scale, kMaxStored)));
        }
        if (out.size() > kKeptTimes) out.erase(out.begin(), out.end() - kKeptTimes);
        return out;
    };
    r.count = readInt("count", 0, 0);
    r.bestMoves = readInt("bestMoves", -1, 0);
    // The presence of timesCs picks the format, so the whole-second fields written beside it are
    // ignored.
    if (j.contains("timesCs")) {
        r.bestCs = readInt("bestCs", -1, 0);
        r.times = readTimes("timesCs", 1, true);
    } else {
        // An older build's record, in whole seconds.
        const int best = readInt("bestTime", -1, 0);
        r.bestCs = best >= 0 ? static_cast<int>(std::min<long long>(best * 100LL, kMaxStored)) : -1;
        r.times = readTimes("times", 100, false);
    }
    return r;
}

namespace GameSolveRecords {

std::string SizeKey(int row, bool strange) {
    return strange ? "strange" : std::to_string(row);
}

std::vector<std::string> AllSizeKeys() {
    std::vector<std::string> keys;
    for (int r = GameManager::minRow; r <= GameManager::maxRow; ++r) keys.push_back(SizeKey(r, false));
    keys.push_back(SizeKey(3, true));
    return keys;
}

std::string StoreKey(const std::string& sizeKey) {
    return "SolveRecord_" + sizeKey;
}

GameSolveRecord Load(const std::string& sizeKey) {
    return GameSolveRecord::FromJson(KivPlayerPrefs::GetString(StoreKey(sizeKey), ""));
}

void Store(const std::string& sizeKey, const GameSolveRecord& record) {
    KivPlayerPrefs::SetString(StoreKey(sizeKey), record.ToJson());
}

std::string FormatCs(double cs) {
    // An average can be infinity, which has to be caught before lround turns the value into a
    // whole number.
    if (std::isinf(cs) || cs == GameSolveRecord::kDnf) return "DNF";
    if (cs < 0) return "-";
    return GameSolveTimer::FormatCs(static_cast<int>(std::lround(cs)));
}

}  // namespace GameSolveRecords
