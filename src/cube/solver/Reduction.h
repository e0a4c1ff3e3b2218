#pragma once
// Solving the 4x4x4 to 10x10x10 by reduction (see Solver.h).
#include <string>

#include "cube/solver/Solver.h"

namespace solver {

Solution SolveBig(std::string facelets, int n);

}  // namespace solver
