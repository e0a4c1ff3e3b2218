#pragma once
// The solver of every size: from the cube's stickers (the dump's facelets: 6·N² letters in
// U R F D L B order) to the turns that solve it, in the game's notation and the cube's own axes.
//   2x2x2: the fewest face turns (at most 11).
//   3x3x3 and the strange cube: two-phase search (about 20 face turns).
//   4x4x4 to 10x10x10: reduction: centres and edge pieces by pure three-cycles, the corners (and on
//   odd sizes the middle edges) as a 3x3x3, the even sizes' parities by one slice turn first.
// A state no turns can reach is refused, never searched.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cube/solver/FaceletCube.h"

namespace solver {

enum class SolveStatus {
    Solved,       // `turns` solve the cube (none when it is solved already)
    Unreachable,  // the stickers are a cube no turns can reach
    BadInput,     // not a cube of that size's stickers at all
};

struct Solution {
    SolveStatus status = SolveStatus::BadInput;
    std::vector<Turn> turns;
    std::string message;  // why a state was refused
    bool ok() const { return status == SolveStatus::Solved; }
    // The turns in the game's notation, separated by spaces.
    std::string notation(int n) const { return ToNotation(turns, n); }
};

// `strange`: the strange cube (a 3x3x3 whose state is solved as one).
Solution Solve(std::string_view facelets, int n, bool strange = false);

// A scramble that leaves the cube in a uniformly random state (2x2x2 and 3x3x3), in notation.
std::string RandomStateScramble(int n, std::mt19937_64& rng);

// Whether the solver's tables are built (the 2x2x2's and the 3x3x3's: the big cubes use the latter).
bool TablesReady(int n);
// Builds a part of the tables for size `n`; returns the share built (1 when ready).
float BuildTablesStep(int n);

}  // namespace solver
