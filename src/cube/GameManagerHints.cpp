// The solver's part of GameManager: the competition scramble's turns.
#include <random>

#include "cube/GameManager.h"
#include "cube/GameSolverAssist.h"
#include "cube/solver/Solver.h"

std::vector<cubegeo::LayerTurn> GameManager::CompetitionScramble() {
    std::vector<cubegeo::LayerTurn> out;
    const GameSolverAssist* assist = GameSolverAssist::Instance;
    if (!assist || !assist->competitionScramble() || m_Strange || curRow > 3) return out;
    // Drawn from the game's generator, so a seeded run scrambles the same way every time.
    auto& sys = world().system();
    std::mt19937_64 rng(static_cast<uint64_t>(sys.RandomRange(0, 1 << 30)) << 20 ^
                        static_cast<uint64_t>(sys.RandomRange(0, 1 << 20)));
    const auto parsed = cubegeo::ParseNotation(solver::RandomStateScramble(curRow, rng), curRow);
    for (const cubegeo::LayerTurn& t : cubegeo::ToLayerTurns(parsed.moves, curRow)) {
        cubegeo::LayerTurn q = t;
        if (q.quarters == 2) {
            q.quarters = 1;
            out.push_back(q);
        }
        out.push_back(q);
    }
    return out;
}
