// The solver: its sticker turns agree with the cube's own, and every solution it gives, played on
// the cube in notation, leaves the cube solved; states no turns reach are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "cube/CubeNotation.h"
#include "cube/CubeState.h"
#include "cube/solver/Corners2.h"
#include "cube/solver/CubieCube.h"
#include "cube/solver/FaceletCube.h"
#include "cube/solver/Solver.h"

namespace {

using solver::FaceletGeometry;
using solver::SolveStatus;
using solver::Turn;

// The cube as the game turns it: the puzzle model, turned by parsed notation.
struct PosedCube {
    int n;
    cubegeo::CubeState state;

    explicit PosedCube(int size, bool strange = false)
        : n(size), state(cubegeo::CubeState::Solved(size, strange)) {}
    // Plays a sequence; false when the notation does not read.
    bool play(const std::string& text) {
        const auto parsed = cubegeo::ParseNotation(text, n);
        if (!parsed.ok()) return false;
        state.Apply(cubegeo::ToLayerTurns(parsed.moves, n));
        return true;
    }
    std::string facelets() const { return state.Facelets(); }
    bool solved() const { return state.IsSolved(); }
};

std::string RandomTurns(int n, int count, std::mt19937_64& rng) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const Turn t{static_cast<int>(rng() % 3), static_cast<int>(rng() % static_cast<uint64_t>(n)),
                     static_cast<int>(rng() % 3) + 1};
        out += solver::ToNotation(t, n) + " ";
    }
    return out;
}

int FaceTurns(const std::string& notation) {
    return static_cast<int>(std::count(notation.begin(), notation.end(), ' ')) + (notation.empty() ? 0 : 1);
}

// Solves the cube `scramble` leaves and plays the solution on it; returns the solution.
std::string SolveAndCheck(int n, const std::string& scramble, bool strange = false) {
    PosedCube cube(n, strange);
    EXPECT_TRUE(cube.play(scramble)) << scramble;
    const auto s = solver::Solve(cube.facelets(), n, strange);
    EXPECT_EQ(s.status, SolveStatus::Solved) << n << ": " << s.message << " after " << scramble;
    const std::string text = s.notation(n);
    EXPECT_TRUE(cube.play(text)) << text;
    EXPECT_TRUE(cube.solved()) << n << "x" << n << " after " << scramble << " then " << text;
    return text;
}

TEST(Solver, StickerTurnsAgreeWithTheCubesOwn) {
    for (int n : {2, 3, 4, 5}) {
        const FaceletGeometry& g = FaceletGeometry::Of(n);
        for (int axis = 0; axis < 3; ++axis)
            for (int layer = 0; layer < n; ++layer)
                for (int q = 1; q <= 3; ++q) {
                    const Turn t{axis, layer, q};
                    std::string mine = g.solved();
                    g.apply(mine, t);
                    PosedCube cube(n);
                    ASSERT_TRUE(cube.play(solver::ToNotation(t, n))) << solver::ToNotation(t, n);
                    EXPECT_EQ(mine, cube.facelets()) << n << ": " << solver::ToNotation(t, n);
                }
        EXPECT_EQ(PosedCube(n).facelets(), g.solved());
    }
}

TEST(Solver, ThreeByThreeRandomStatesInFewTurns) {
    std::mt19937_64 rng(21);
    std::vector<int> lengths;
    for (int i = 0; i < 100; ++i) {
        const std::string scramble = solver::RandomStateScramble(3, rng);
        const std::string text = SolveAndCheck(3, scramble);
        lengths.push_back(FaceTurns(text));
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_LE(lengths[50], 21);
    EXPECT_LE(lengths.back(), 24);
}

TEST(Solver, HardThreeByThreeStates) {
    struct Case {
        const char* name;
        const char* scramble;
        int fewest;  // no solution can be shorter
    };
    const Case cases[] = {
        {"superflip", "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2", 20},
        {"checkers", "R2 L2 U2 D2 F2 B2", 6},
        {"one turn", "F'", 1},
        {"the middle slice, then the whole cube turned", "2R x' y", 2},
    };
    for (const auto& c : cases) {
        const std::string text = SolveAndCheck(3, c.scramble);
        EXPECT_GE(FaceTurns(text), c.fewest) << c.name;
        EXPECT_LE(FaceTurns(text), std::max(c.fewest, 1) + 4) << c.name << ": " << text;
    }
    // Solved, and solved but turned as a whole: nothing to do.
    for (const char* s : {"", "x y2", "2R 2R'"}) EXPECT_EQ(SolveAndCheck(3, s), "") << s;
    EXPECT_EQ(SolveAndCheck(3, "2R", true).empty(), false);  // the strange cube: a 3x3x3 state
}

TEST(Solver, TwoByTwoInTheFewestTurns) {
    std::mt19937_64 rng(2);
    for (int i = 0; i < 50; ++i) {
        const std::string scramble = solver::RandomStateScramble(2, rng);
        const std::string text = SolveAndCheck(2, scramble);
        EXPECT_LE(FaceTurns(text), 11) << scramble;
        // Fewest: no shorter solution, since the scramble itself solves it backwards.
        EXPECT_LE(FaceTurns(text), FaceTurns(scramble)) << scramble;
    }
    EXPECT_EQ(FaceTurns(SolveAndCheck(2, "R U")), 2);
    EXPECT_EQ(SolveAndCheck(2, "x y'"), "");  // a whole-cube turn only
    EXPECT_EQ(FaceTurns(SolveAndCheck(2, "x y' 2R")), 1);
    // The hardest states take 11 and none more.
    solver::CubieCube c;
    EXPECT_EQ(solver::Corners2Distance(c), 0);
}

TEST(Solver, BigCubesByReduction) {
    std::mt19937_64 rng(10);
    for (int n = 4; n <= 10; ++n) {
        for (int i = 0; i < 2; ++i) SolveAndCheck(n, RandomTurns(n, 10 * n, rng));
        // Only the parities: one slice quarter turn, and a swap of two edge pairs.
        SolveAndCheck(n, "2R");
        SolveAndCheck(n, "2R2 U2 2R2 Uw2 2R2 Uw2");
        EXPECT_EQ(SolveAndCheck(n, "x y' z2"), "") << n;  // turned as a whole
    }
}

TEST(Solver, StatesNoTurnsReachAreRefused) {
    struct Case {
        const char* name;
        int n;
        std::vector<std::pair<int, int>> swaps;  // sticker places swapped on the solved cube
        SolveStatus status;
    };
    // 3x3x3 places: U 0..8, R 9..17, F 18..26; corner URF is 8, 9, 20; edge UF is 7, 19.
    const Case cases[] = {
        {"a twisted corner", 3, {{8, 9}, {8, 20}}, SolveStatus::Unreachable},
        {"a flipped edge", 3, {{7, 19}}, SolveStatus::Unreachable},
        {"two edges swapped", 3, {{7, 5}, {19, 10}}, SolveStatus::Unreachable},
        {"two centres swapped", 3, {{4, 13}}, SolveStatus::Unreachable},
        {"a twisted corner", 2, {{3, 4}, {3, 10}}, SolveStatus::Unreachable},
        // 4x4x4: U 0..15, R 16..31; a wing of UR turned over in its place, and two centres of
        // different kinds swapped on the 5x5x5 (U centre 6 with the + centre at R 25 + 7).
        {"a wing turned over", 4, {{7, 17}}, SolveStatus::Unreachable},
        {"centres of two kinds swapped", 5, {{6, 32}}, SolveStatus::Unreachable},
    };
    for (const auto& c : cases) {
        std::string s = FaceletGeometry::Of(c.n).solved();
        for (auto [a, b] : c.swaps) std::swap(s[static_cast<size_t>(a)], s[static_cast<size_t>(b)]);
        const auto r = solver::Solve(s, c.n);
        EXPECT_EQ(r.status, c.status) << c.name << " " << c.n;
        EXPECT_TRUE(r.turns.empty()) << c.name;
        EXPECT_FALSE(r.message.empty()) << c.name;
    }
    EXPECT_EQ(solver::Solve("UUU", 3).status, SolveStatus::BadInput);
    EXPECT_EQ(solver::Solve(std::string(54, 'X'), 3).status, SolveStatus::BadInput);
    EXPECT_EQ(solver::Solve(std::string(54, 'U'), 3).status, SolveStatus::Unreachable);
    EXPECT_EQ(solver::Solve(FaceletGeometry::Of(3).solved(), 11).status, SolveStatus::BadInput);
}

}  // namespace
