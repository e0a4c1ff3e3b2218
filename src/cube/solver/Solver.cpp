/*
 * Turns a sticker string into solving turns and makes random scrambles. Solve checks size, length,
 * letters and colour counts, then hands the string to Solve2, Solve3 or SolveBig. The two small
 * solvers first rename the colours to fit how the cube is held, then build a cubie cube and test
 * that turns can reach it before any search starts. RandomStateScramble goes the other way: it
 * deals out a reachable state, solves it and returns the inverse. Move numbers from the searches
 * become turns through FromMoves.
 */
#include "cube/solver/Solver.h"

#include <algorithm>
#include <array>

#include "cube/solver/Corners2.h"
#include "cube/solver/CubieCube.h"
#include "cube/solver/Orientation.h"
#include "cube/solver/Reduction.h"
#include "cube/solver/TwoPhase.h"

namespace solver {

namespace {

Solution Refuse(SolveStatus s, std::string why) {
    Solution out;
    out.status = s;
    out.message = std::move(why);
    return out;
}

// A move number is the face times three plus a turn of 0 to 2: move 7 gives face 2 and 7 % 3 + 1 =
// 2, a half turn.
Solution FromMoves(const std::vector<int>& moves, int n) {
    Solution out;
    out.status = SolveStatus::Solved;
    for (int m : moves) out.turns.push_back(FaceTurn(m / 3, m % 3 + 1, n));
    return out;
}

Solution Solve2(std::string cube) {
    // Relative to the corner at down-back-left: its colours say where every colour belongs.
    const int d = SideIndex(cube[static_cast<size_t>(PlaceOnN(kCornerFacelet[6][0], 2))]);
    const int b = SideIndex(cube[static_cast<size_t>(PlaceOnN(kCornerFacelet[6][1], 2))]);
    const int l = SideIndex(cube[static_cast<size_t>(PlaceOnN(kCornerFacelet[6][2], 2))]);
    // Stays null when no orientation sends the three colours to sides 3, 5 and 4, as when two of
    // them are equal.
    const ColourMap* standing = nullptr;
    for (const ColourMap& m : Orientations())
        if (m[static_cast<size_t>(d)] == 3 && m[static_cast<size_t>(b)] == 5 &&
            m[static_cast<size_t>(l)] == 4)
            standing = &m;
    if (!standing) return Refuse(SolveStatus::Unreachable, "a corner shows colours no corner has");
    Relabel(cube, *standing);
    const auto c =
        CubieFromStickers([&](int i) { return SideIndex(cube[static_cast<size_t>(PlaceOnN(i, 2))]); }, false);
    if (!c) return Refuse(SolveStatus::Unreachable, "a corner is missing or shown twice");
    if (!c->cornersReachable()) return Refuse(SolveStatus::Unreachable, "a corner is twisted");
    return FromMoves(SolveCorners2(*c), 2);
}

Solution Solve3(std::string cube) {
    // Maps each centre's colour to the side it sits on. A colour on two centres overwrites its own
    // entry and leaves another at 0, so the map is checked before Relabel uses it.
    ColourMap standing{};
    for (int s = 0; s < 6; ++s)
        standing[static_cast<size_t>(SideIndex(cube[static_cast<size_t>(s * 9 + 4)]))] = s;
    if (!IsOrientation(standing)) return Refuse(SolveStatus::Unreachable, "the centres are not a cube's");
    Relabel(cube, standing);
    const auto c = CubieFromStickers([&](int i) { return SideIndex(cube[static_cast<size_t>(i)]); }, true);
    if (!c) return Refuse(SolveStatus::Unreachable, "a piece is missing or shown twice");
    // The search's node budget counts only once a solution has been found, so a state that has
    // none must be refused here.
    if (!c->reachable()) return Refuse(SolveStatus::Unreachable, "a piece is twisted, flipped or swapped");
    return FromMoves(SolveTwoPhase(*c), 3);
}

}  // namespace

Solution Solve(std::string_view facelets, int n, bool strange) {
    if (n < 2 || n > 10 || (strange && n != 3))
        return Refuse(SolveStatus::BadInput, "sizes 2 to 10 only; the strange cube is a 3x3x3");
    const size_t side = static_cast<size_t>(n) * static_cast<size_t>(n);
    if (facelets.size() != 6 * side) return Refuse(SolveStatus::BadInput, "wrong number of stickers");
    std::array<size_t, 6> count{};
    for (char c : facelets) {
        // Refusing other letters here keeps the index into count in range and lets the later steps
        // use SideIndex without a check.
        const int s = SideIndex(c);
        if (s < 0) return Refuse(SolveStatus::BadInput, "stickers are the letters U R F D L B");
        ++count[static_cast<size_t>(s)];
    }
    for (size_t c : count)
        if (c != side)
            return Refuse(SolveStatus::Unreachable,
                          "each colour must show on as many stickers as a side has");
    std::string cube(facelets);
    if (n == 2) return Solve2(std::move(cube));
    if (n == 3) return Solve3(std::move(cube));
    return SolveBig(std::move(cube), n);
}

std::string RandomStateScramble(int n, std::mt19937_64& rng) {
    auto below = [&](int k) { return static_cast<int>(rng() % static_cast<uint64_t>(k)); };
    for (;;) {
        CubieCube c;
        if (n == 2) {
            // DBL stays; the rest is the whole cube turned so that it does.
            std::array<uint8_t, 7> rest{0, 1, 2, 3, 4, 5, 7};
            // Fisher-Yates shuffle: each slot from the last down swaps with one at or before it.
            for (size_t i = rest.size(); i > 1; --i)
                std::swap(rest[i - 1], rest[static_cast<size_t>(below(static_cast<int>(i)))]);
            const int places[7] = {0, 1, 2, 3, 4, 5, 7};
            int sum = 0;
            for (size_t i = 0; i < 7; ++i) {
                c.cp[static_cast<size_t>(places[i])] = rest[i];
                if (places[i] == 7) continue;
                c.co[static_cast<size_t>(places[i])] = static_cast<uint8_t>(below(3));
                sum += c.co[static_cast<size_t>(places[i])];
            }
            // Corner twists must add up to a multiple of three. A sum of 7 leaves 1, so the last
            // corner gets 2; the outer % 3 turns a 3 into 0.
            c.co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
            const auto moves = SolveCorners2(c);
            if (moves.size() < 4) continue;
            // The moves lead from the dealt state to solved, so their inverse leads from solved to
            // that state.
            return ToNotation(Inverse(FromMoves(moves, 2).turns), 2);
        }
        for (size_t i = 8; i > 1; --i)
            std::swap(c.cp[i - 1], c.cp[static_cast<size_t>(below(static_cast<int>(i)))]);
        for (size_t i = 12; i > 1; --i)
            std::swap(c.ep[i - 1], c.ep[static_cast<size_t>(below(static_cast<int>(i)))]);
        // Turns keep corner and edge parity equal, so when the two shuffles disagree one edge swap
        // brings them together.
        if (c.cornerParity() != c.edgeParity()) std::swap(c.ep[0], c.ep[1]);
        int twist = 0, flip = 0;
        for (size_t i = 0; i < 7; ++i) twist += c.co[i] = static_cast<uint8_t>(below(3));
        for (size_t i = 0; i < 11; ++i) flip += c.eo[i] = static_cast<uint8_t>(below(2));
        c.co[7] = static_cast<uint8_t>((3 - twist % 3) % 3);
        c.eo[11] = static_cast<uint8_t>(flip % 2);
        const auto moves = SolveTwoPhase(c);
        // States solved in under four moves are dealt again, as too short for a scramble.
        if (moves.size() < 4) continue;
        return ToNotation(Inverse(FromMoves(moves, 3).turns), 3);
    }
}

bool TablesReady(int n) {
    return n == 2 ? Corners2TableReady() : TwoPhaseTablesReady();
}

// The 2x2x2 table is built whole in one call; the other sizes need repeated calls until 1 comes
// back.
float BuildTablesStep(int n) {
    if (n == 2) {
        BuildCorners2Table();
        return 1.f;
    }
    return BuildTwoPhaseTablesStep();
}

}  // namespace solver
