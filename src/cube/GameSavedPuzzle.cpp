/*
 * Turns a saved puzzle into JSON text and back. Reading is all or nothing: the fields it reads
 * must be present, of the right type and in range, and must agree with one another, or no puzzle
 * is returned. The size is read first because the state and the turns are checked against it.
 */
#include "cube/GameSavedPuzzle.h"

#include <nlohmann/json.hpp>

std::string GameSavedPuzzle::ToJson() const {
    nlohmann::ordered_json j;
    j["v"] = 1;
    j["size"] = size;
    j["strange"] = strange;
    j["skin"] = skin;
    j["state"] = state.Serialize();
    nlohmann::ordered_json t = nlohmann::ordered_json::array();
    // FromJson reads these four numbers by position, so their order is part of the format.
    for (const auto& turn : turns) t.push_back({turn.axis, turn.first, turn.last, turn.quarters});
    j["turns"] = std::move(t);
    j["index"] = index;
    j["timer"] = timer;
    j["scramble"] = scramble;
    j["armed"] = armed;
    j["moves"] = moves;
    j["assisted"] = assisted;
    j["centiseconds"] = centiseconds;
    j["date"] = date;
    return j.dump();
}

std::optional<GameSavedPuzzle> GameSavedPuzzle::FromJson(const std::string& text) {
    // With exceptions turned off, broken text gives a discarded value, which is no object and so
    // fails the next test.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto integer = [&](const char* k, int lo, int hi, int& out) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number_integer()) return false;
        // Read wide and checked before narrowing; otherwise 4294967299 could be cut down to 3 and
        // pass as a size.
        const long long v = it->get<long long>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    };
    auto boolean = [&](const char* k, bool& out) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    auto string = [&](const char* k, std::string& out) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    GameSavedPuzzle p;
    std::string state;
    if (!integer("size", 2, 10, p.size) || !boolean("strange", p.strange) ||
        !integer("skin", 1, 9999999, p.skin) || !string("state", state) ||
        !integer("index", -1, 1 << 24, p.index) || !string("timer", p.timer) ||
        !string("scramble", p.scramble) || !boolean("armed", p.armed) ||
        !integer("moves", 0, 1000000000, p.moves) || !boolean("assisted", p.assisted) ||
        !integer("centiseconds", -2, 1000000000, p.centiseconds) || !string("date", p.date))
        return std::nullopt;
    if (p.strange && p.size != 3) return std::nullopt;
    auto parsed = cubegeo::CubeState::Parse(state);
    // The state text carries its own size and strange flag, which must match the separate fields.
    if (!parsed || parsed->size() != p.size || parsed->strange() != p.strange) return std::nullopt;
    p.state = std::move(*parsed);
    auto turns = j.find("turns");
    if (turns == j.end() || !turns->is_array()) return std::nullopt;
    for (const auto& t : *turns) {
        if (!t.is_array() || t.size() != 4) return std::nullopt;
        int v[4];
        for (int i = 0; i < 4; ++i) {
            if (!t[i].is_number_integer()) return std::nullopt;
            v[i] = t[i].get<int>();
        }
        cubegeo::LayerTurn turn{v[0], v[1], v[2], v[3]};
        // Together these tests keep both layers between 0 and size - 1, so 0 to 2 on a cube of
        // size 3. Quarters must be 1 or 3; a 2 is refused.
        if (turn.axis < 0 || turn.axis > 2 || turn.first < 0 || turn.last >= p.size ||
            turn.first > turn.last || (turn.quarters != 1 && turn.quarters != 3))
            return std::nullopt;
        p.turns.push_back(turn);
    }
    const int count = static_cast<int>(p.turns.size());
    // With no turns the index must be 0. With 4 turns it may run from -1, the lower limit set
    // above, to 3, the last turn.
    if (count == 0 ? p.index != 0 : p.index >= count) return std::nullopt;
    return p;
}
