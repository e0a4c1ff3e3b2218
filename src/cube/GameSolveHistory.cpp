/*
 * Keeps a list of solves for each cube size as JSON in the player preferences, oldest first and
 * cut to the newest kKept. Append and Remove each load the whole list, change it and write it
 * back. Remove also corrects the size's record, a separate store, through WithoutSolve.
 * centiseconds holds either a time or one of the special values kDnf and kUntimed, so code that
 * compares times has to sort these out first.
 */
#include "cube/GameSolveHistory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "data/KivPlayerPrefs.h"

namespace GameSolveHistory {

namespace {

// Tells which solves take part in averages: real times and DNFs, but neither untimed nor assisted
// ones.
bool Timed(const GameSolveEntry& e) {
    return !e.assisted && (e.centiseconds >= 0 || e.centiseconds == GameSolveRecord::kDnf);
}

// A CSV field: quoted when it holds a comma, a quote or a line break. A leading = + - @ would make
// a spreadsheet read it as a formula, so such a field gets a leading apostrophe.
std::string CsvField(const std::string& v) {
    std::string s = v;
    // The apostrophe is added before the quoting test, so it ends up inside the quotes. The field
    // =1,2 becomes "'=1,2", and a quote within a quoted field is doubled: a"b becomes "a""b".
    if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@')) s = "'" + s;
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string StoreKey(const std::string& sizeKey) {
    return "SolveHistory_" + sizeKey;
}

std::string ToJson(const std::vector<GameSolveEntry>& entries) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const auto& e : entries) {
        nlohmann::ordered_json j;
        j["date"] = e.date;
        j["cs"] = e.centiseconds;
        j["moves"] = e.moves;
        j["scramble"] = e.scramble;
        j["assisted"] = e.assisted;
        a.push_back(std::move(j));
    }
    return a.dump();
}

std::vector<GameSolveEntry> FromJson(const std::string& text) {
    std::vector<GameSolveEntry> out;
    // With exceptions turned off, unreadable text gives a discarded value, which is not an array,
    // and the result is an empty list.
    const auto a = nlohmann::json::parse(text, nullptr, false);
    if (!a.is_array()) return out;
    for (const auto& j : a) {
        if (!j.is_object()) continue;
        auto str = [&](const char* k) -> const std::string* {
            auto it = j.find(k);
            return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
        };
        auto integer = [&](const char* k, long long lo, long long hi, long long& v) {
            auto it = j.find(k);
            // Numbers with a fraction part and numbers kept as strings are refused. The upper
            // limit of 1000000000 used below also makes the later casts fit a 32-bit int.
            if (it == j.end() || !it->is_number_integer()) return false;
            v = it->get<long long>();
            return v >= lo && v <= hi;
        };
        long long cs = 0, moves = 0;
        const std::string* date = str("date");
        const std::string* scramble = str("scramble");
        // One broken entry is dropped without losing the others. "assisted" is not required: when
        // it is missing or not a boolean, it counts as false.
        if (!date || !scramble || !integer("cs", GameSolveRecord::kDnf, 1000000000, cs) ||
            !integer("moves", 0, 1000000000, moves))
            continue;
        GameSolveEntry e;
        e.date = *date;
        e.centiseconds = static_cast<int>(cs);
        e.moves = static_cast<int>(moves);
        e.scramble = *scramble;
        auto assisted = j.find("assisted");
        e.assisted = assisted != j.end() && assisted->is_boolean() && assisted->get<bool>();
        out.push_back(std::move(e));
    }
    if (out.size() > kKept) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(kKept));
    return out;
}

std::vector<GameSolveEntry> Load(const std::string& sizeKey) {
    return FromJson(KivPlayerPrefs::GetString(StoreKey(sizeKey), ""));
}

void Store(const std::string& sizeKey, const std::vector<GameSolveEntry>& entries) {
    KivPlayerPrefs::SetString(StoreKey(sizeKey), ToJson(entries));
}

void Append(const std::string& sizeKey, const GameSolveEntry& entry) {
    auto list = Load(sizeKey);
    list.push_back(entry);
    // The surplus is cut from the front, where the oldest solves are, so the new entry at the back
    // stays.
    if (list.size() > kKept) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kKept));
    Store(sizeKey, list);
}

// entries must be the list after the removal; otherwise the removed solve could be found again as
// the next best.
GameSolveRecord WithoutSolve(GameSolveRecord r, const std::vector<GameSolveEntry>& entries,
                             const GameSolveEntry& removed) {
    r.count = std::max(r.count - 1, 0);
    if (removed.assisted) return r;  // it set no best and kept no time
    // The kept times: from the list when it holds enough, else the removed time taken out.
    std::vector<int> timed;
    for (const auto& e : entries)
        if (Timed(e)) timed.push_back(e.centiseconds);
    // With enough timed solves left, the newest kKeptTimes refill the window, which brings back an
    // older time that had dropped out of it.
    if (timed.size() >= GameSolveRecord::kKeptTimes) {
        r.times.assign(timed.end() - GameSolveRecord::kKeptTimes, timed.end());
    } else if (Timed(removed)) {
        // Searches from the newest end, and next(it).base() turns the reverse iterator into a
        // forward one on the same element. Removing 900 from {900, 850, 900} erases the last entry
        // and leaves {900, 850}.
        auto it = std::find(r.times.rbegin(), r.times.rend(), removed.centiseconds);
        if (it != r.times.rend()) r.times.erase(std::next(it).base());
    }
    // The best and the fewest moves: the removed solve may have held them; the rest of the list and
    // the kept times give the next best.
    if (removed.centiseconds >= 0 && removed.centiseconds == r.bestCs) {
        int best = -1;
        for (int t : timed)
            if (t >= 0 && (best < 0 || t < best)) best = t;
        for (int t : r.times)
            if (t >= 0 && (best < 0 || t < best)) best = t;
        r.bestCs = best;
    }
    // Untimed solves count for the fewest moves, while DNFs and assisted ones do not. Only the
    // list is searched, as the kept times carry no move counts.
    if (removed.centiseconds != GameSolveRecord::kDnf && removed.moves == r.bestMoves) {
        int fewest = -1;
        for (const auto& e : entries)
            if (!e.assisted && e.centiseconds != GameSolveRecord::kDnf && (fewest < 0 || e.moves < fewest))
                fewest = e.moves;
        r.bestMoves = fewest;
    }
    return r;
}

bool Remove(const std::string& sizeKey, size_t index) {
    auto list = Load(sizeKey);
    // An index past the end changes nothing in either store.
    if (index >= list.size()) return false;
    // A copy, since the erase below would leave a reference pointing at another entry or past the
    // end.
    const GameSolveEntry removed = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    const GameSolveRecord r = WithoutSolve(GameSolveRecords::Load(sizeKey), list, removed);
    Store(sizeKey, list);
    GameSolveRecords::Store(sizeKey, r);
    return true;
}

std::vector<double> RunningAverage(const std::vector<GameSolveEntry>& entries, size_t k) {
    std::vector<double> out;
    GameSolveRecord window;
    for (const auto& e : entries) {
        // An assisted or untimed solve leaves the window alone, so its place repeats the previous
        // average. Each entry yields one value, NaN where no average exists, which keeps the
        // result in step with entries.
        if (Timed(e)) window.Add(e.centiseconds, e.moves);
        const auto avg = window.Average(k);
        out.push_back(avg ? *avg : std::numeric_limits<double>::quiet_NaN());
    }
    return out;
}

std::string ToCsv(const std::string& sizeKey, const std::vector<GameSolveEntry>& entries) {
    std::string out = "date,size,time,centiseconds,moves,scramble,assisted\r\n";
    for (const auto& e : entries) {
        const std::string time =
            e.centiseconds == GameSolveRecord::kUntimed ? "" : GameSolveRecords::FormatCs(e.centiseconds);
        // Special values leave this column empty, so it holds only real times, while a DNF still
        // appears in the time column through FormatCs.
        const std::string cs = e.centiseconds >= 0 ? std::to_string(e.centiseconds) : "";
        out += fmt::format("{},{},{},{},{},{},{}\r\n", CsvField(e.date), CsvField(sizeKey), CsvField(time),
                           cs, e.moves, CsvField(e.scramble), e.assisted ? "yes" : "no");
    }
    return out;
}

}  // namespace GameSolveHistory
