#include "cube/GameSolveRecords.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "data/KivPlayerPrefs.h"

std::optional<double> GameSolveRecord::Average(size_t k) const {
    if (k < 3 || times.size() < k) return std::nullopt;
    std::vector<int> last(times.end() - static_cast<std::ptrdiff_t>(k), times.end());
    std::sort(last.begin(), last.end());
    const double sum = std::accumulate(last.begin() + 1, last.end() - 1, 0.0);
    return sum / static_cast<double>(k - 2);
}

bool GameSolveRecord::Add(int seconds, int moves) {
    count = std::min(count, kMaxStored - 1) + 1;
    seconds = std::min(seconds, kMaxStored);
    moves = std::clamp(moves, 0, kMaxStored);
    bool best = false;
    if (seconds >= 0) {
        best = bestTime < 0 || seconds < bestTime;
        if (best) bestTime = seconds;
        times.push_back(seconds);
        if (times.size() > kKeptTimes) times.erase(times.begin(), times.end() - kKeptTimes);
    }
    const bool hadMoves = bestMoves >= 0;
    const bool fewer = !hadMoves || moves < bestMoves;
    if (fewer) bestMoves = moves;
    // Without a time only beating an earlier fewest-moves record is news.
    return seconds >= 0 ? best : fewer && hadMoves;
}

std::string GameSolveRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["count"] = count;
    j["bestTime"] = bestTime;
    j["bestMoves"] = bestMoves;
    j["times"] = times;
    return j.dump();
}

GameSolveRecord GameSolveRecord::FromJson(const std::string& text) {
    GameSolveRecord r;
    if (text.empty()) return r;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return r;
    auto readInt = [&](const char* key, int fallback, int low) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return fallback;
        const auto v = it->get<long long>();
        return v < low ? fallback : static_cast<int>(std::min<long long>(v, kMaxStored));
    };
    r.count = readInt("count", 0, 0);
    r.bestTime = readInt("bestTime", -1, 0);
    r.bestMoves = readInt("bestMoves", -1, 0);
    if (auto it = j.find("times"); it != j.end() && it->is_array()) {
        for (const auto& t : *it)
            if (t.is_number_integer() && t.get<long long>() >= 0)
                r.times.push_back(static_cast<int>(std::min<long long>(t.get<long long>(), kMaxStored)));
        if (r.times.size() > kKeptTimes) r.times.erase(r.times.begin(), r.times.end() - kKeptTimes);
    }
    return r;
}

namespace GameSolveRecords {

std::string SizeKey(int row, bool strange) {
    return strange ? "strange" : std::to_string(row);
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

std::string FormatSeconds(double seconds, bool decimal) {
    const double s = std::max(seconds, 0.0);
    // Tenths rounded first, so 59.96 reads 1:00.0 and not 0:60.0.
    const long tenths = std::lround(s * 10.0);
    const long whole = decimal ? tenths / 10 : std::lround(s);
    const long h = whole / 3600, m = whole / 60 % 60, sec = whole % 60;
    std::string out = h > 0 ? fmt::format("{}:{:02}:{:02}", h, m, sec) : fmt::format("{}:{:02}", m, sec);
    if (decimal) out += fmt::format(".{}", tenths % 10);
    return out;
}

}  // namespace GameSolveRecords
