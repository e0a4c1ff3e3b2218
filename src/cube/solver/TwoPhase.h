#pragma once
// Solving a 3x3x3 in face turns by two phases: first into the group where U and D stay unflipped
// and untwisted with the middle-layer edges in the middle layer, then within that group by U, D and
// half turns of the sides. The tables (about 6 MB) are built at the first solve.
#include <cstdint>
#include <functional>
#include <vector>

#include "cube/solver/CubieCube.h"

namespace solver {

struct TwoPhaseOptions {
    // Stop once a solution this short is found after at least `minNodes` search nodes...
    int targetLength = 20;
    int64_t minNodes = 50000;
    // ... or once this many search nodes have been visited after the first solution.
    int64_t nodeBudget = 600000;
};

// The face moves (face·3 + quarters − 1) that solve `c`; `c` must be reachable.
std::vector<int> SolveTwoPhase(const CubieCube& c, const TwoPhaseOptions& options = {});

// Builds the tables now, reporting progress from 0 to 1 when given (each call steps one part; true
// once all are built). Solving builds them at once when they are missing.
bool BuildTwoPhaseTables(const std::function<void(float)>& progress = {});
bool TwoPhaseTablesReady();
// Builds the next part of the tables; returns the share built so far (1 when done).
float BuildTwoPhaseTablesStep();

}  // namespace solver

namespace solver {
// Throws the tables away (for measuring how long they take to build).
void DropTwoPhaseTables();
}  // namespace solver
