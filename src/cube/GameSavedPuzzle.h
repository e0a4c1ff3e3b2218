#pragma once
// The puzzle in progress as the save store keeps it ("SavedPuzzle"), so that the next start can go
// on where the player left off: the cube (size, strange, its state), the turn history with its
// position, the timer, the scramble it came from and whether a solve would count.
#include <optional>
#include <string>
#include <vector>

#include "cube/CubeState.h"

struct GameSavedPuzzle {
    int size = 3;
    bool strange = false;
    int skin = 1;
    cubegeo::CubeState state;
    std::vector<cubegeo::LayerTurn> turns;  // the history, oldest first; every turn a quarter (1 or 3)
    int index = 0;                          // the last applied entry (−1: all undone; 0 when empty)
    std::string timer;                      // GameSolveTimer::ToJson
    std::string scramble;                   // in notation
    bool armed = false;                     // a scramble came before: a solve counts
    int moves = 0;                          // the player's turns since the scramble
    bool assisted = false;
    int centiseconds = 0;  // the timer's time, for the size popup
    std::string date;      // when it was saved, local "yyyy-MM-dd HH:mm:ss"

    static constexpr const char* kKey = "SavedPuzzle";

    std::string ToJson() const;
    // Nothing when the text is not a whole, consistent puzzle (a state that does not read, a size
    // that differs from it, a turn outside the cube, an index outside the history).
    static std::optional<GameSavedPuzzle> FromJson(const std::string& text);
};
