#pragma once
// The 2x2x2 solved in the fewest face turns: a table of the distance of every state (3 674 160 with
// the down-back-left corner held still, 3.7 MB) built at the first solve, then one step down it at
// a time by U, R and F turns.
#include <vector>

#include "cube/solver/CubieCube.h"

namespace solver {

// The face moves (U R F only) that solve the corners of `c`, which must have DBL home and untwisted
// and a twist sum of 0.
std::vector<int> SolveCorners2(const CubieCube& c);
bool Corners2TableReady();
void BuildCorners2Table();
// The distance of a state from solved (for tests).
int Corners2Distance(const CubieCube& c);

}  // namespace solver

namespace solver {
// Throws the table away (for measuring how long it takes to build).
void DropCorners2Table();
}  // namespace solver
