/*
 * Numbers each corner state with DBL held still as permutation rank times 729 plus twist, and
 * works on these numbers instead of cubes. BuildCorners2Table turns the nine moves into lookups on
 * the two halves, then spreads out breadth first from the solved state and stores distances.
 * SolveCorners2 and Corners2Distance build the table on first use, and a solve walks downhill
 * through it. They share one static Table, whose empty distance list means it is not built.
 */
#include "cube/solver/Corners2.h"

#include <array>

namespace solver {

namespace {

constexpr int kPerm7 = 5040, kTwist6 = 729;
constexpr int kMoves = 9;  // U, R, F: face moves 0..8

// The seven corners other than DBL (6) at their places 0..5 and 7, ranked as a permutation of 7.
int Perm7(const CubieCube& c) {
    std::array<int, 7> p{};
    const int places[7] = {0, 1, 2, 3, 4, 5, 7};
    for (int i = 0; i < 7; ++i) {
        const int v = c.cp[static_cast<size_t>(places[i])];
        p[static_cast<size_t>(i)] = v == 7 ? 6 : v;
    }
    // The rank is a mixed-radix number whose digit i counts the later, smaller entries and lies in
    // 0..6 − i. Swapping just the pieces at places 5 and 7 gives p = 0 1 2 3 4 6 5 and rank 1.
    int r = 0;
    for (size_t i = 0; i < 7; ++i) {
        int smaller = 0;
        for (size_t j = i + 1; j < 7; ++j)
            if (p[j] < p[i]) ++smaller;
        r = r * static_cast<int>(7 - i) + smaller;
    }
    return r;
}
void SetPerm7(CubieCube& c, int r) {
    // Digits come off last first, the reverse of how Perm7 put them on; digit d then picks the
    // d-th piece still unused, counting from 0.
    std::array<int, 7> digits{};
    for (size_t i = 7; i-- > 0;) {
        digits[i] = r % static_cast<int>(7 - i);
        r /= static_cast<int>(7 - i);
    }
    std::array<bool, 7> used{};
    const int places[7] = {0, 1, 2, 3, 4, 5, 7};
    for (size_t i = 0; i < 7; ++i) {
        int d = digits[i];
        for (int v = 0; v < 7; ++v) {
            if (used[static_cast<size_t>(v)]) continue;
            if (d-- == 0) {
                used[static_cast<size_t>(v)] = true;
                c.cp[static_cast<size_t>(places[i])] = static_cast<uint8_t>(v == 6 ? 7 : v);
                break;
            }
        }
    }
    c.cp[6] = 6;
}
int Twist6(const CubieCube& c) {
    int t = 0;
    for (size_t i = 0; i < 6; ++i) t = t * 3 + c.co[i];
    return t;
}
void SetTwist6(CubieCube& c, int t) {
    int sum = 0;
    for (size_t i = 6; i-- > 0;) {
        c.co[i] = static_cast<uint8_t>(t % 3);
        sum += c.co[i];
        t /= 3;
    }
    c.co[6] = 0;
    // Twists must sum to 0 mod 3, so the last one follows from the others: a sum of 4 gives 2.
    c.co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}

struct Table {
    std::vector<uint16_t> permMove, twistMove;
    std::vector<int8_t> distance;
};

Table& TheTable() {
    static Table t;
    return t;
}

int Index(const CubieCube& c) {
    return Perm7(c) * kTwist6 + Twist6(c);
}

}  // namespace

bool Corners2TableReady() {
    return !TheTable().distance.empty();
}

void BuildCorners2Table() {
    Table& t = TheTable();
    if (!t.distance.empty()) return;
    t.permMove.resize(kPerm7 * kMoves);
    t.twistMove.resize(kTwist6 * kMoves);
    for (int i = 0; i < kPerm7; ++i) {
        CubieCube c;
        SetPerm7(c, i);
        for (int m = 0; m < kMoves; ++m)
            t.permMove[static_cast<size_t>(i * kMoves + m)] =
                static_cast<uint16_t>(Perm7(c * CubieCube::Move(m)));
    }
    for (int i = 0; i < kTwist6; ++i) {
        CubieCube c;
        SetTwist6(c, i);
        for (int m = 0; m < kMoves; ++m)
            t.twistMove[static_cast<size_t>(i * kMoves + m)] =
                static_cast<uint16_t>(Twist6(c * CubieCube::Move(m)));
    }
    const size_t total = static_cast<size_t>(kPerm7) * kTwist6;
    std::vector<int8_t> d(total, -1);
    // The solved cube has rank 0 and twist 0, so it is state 0; −1 marks a state not reached yet.
    d[0] = 0;
    size_t done = 1;
    for (int depth = 0; done < total && depth < 20; ++depth) {
        // Once over a third of the states are reached, each unreached one looks for a neighbour at
        // the current depth instead of the frontier being expanded. Both ways find the same
        // states, because the inverse of each of the nine moves is also among them.
        const bool backward = done > total / 3;
        for (size_t i = 0; i < total; ++i) {
            if (backward ? d[i] >= 0 : d[i] != depth) continue;
            const size_t p = i / kTwist6, w = i % kTwist6;
            for (int m = 0; m < kMoves; ++m) {
                const size_t j =
                    static_cast<size_t>(t.permMove[p * kMoves + static_cast<size_t>(m)]) * kTwist6 +
                    t.twistMove[w * kMoves + static_cast<size_t>(m)];
                if (backward) {
                    if (d[j] == depth) {
                        d[i] = static_cast<int8_t>(depth + 1);
                        ++done;
                        break;
                    }
                } else if (d[j] < 0) {
                    d[j] = static_cast<int8_t>(depth + 1);
                    ++done;
                }
            }
        }
    }
    // Stored last, so a non-empty distance list stands for a finished table.
    t.distance = std::move(d);
}

int Corners2Distance(const CubieCube& c) {
    BuildCorners2Table();
    return TheTable().distance[static_cast<size_t>(Index(c))];
}

std::vector<int> SolveCorners2(const CubieCube& start) {
    BuildCorners2Table();
    const Table& t = TheTable();
    std::vector<int> out;
    int p = Perm7(start), w = Twist6(start);
    int d = t.distance[static_cast<size_t>(p * kTwist6 + w)];
    // A state at distance d has a neighbour at d − 1, so one of the nine moves matches on each
    // pass.
    while (d > 0) {
        for (int m = 0; m < kMoves; ++m) {
            const int np = t.permMove[static_cast<size_t>(p * kMoves + m)];
            const int nw = t.twistMove[static_cast<size_t>(w * kMoves + m)];
            if (t.distance[static_cast<size_t>(np * kTwist6 + nw)] == d - 1) {
                out.push_back(m);
                p = np, w = nw, --d;
                break;
            }
        }
    }
    return out;
}

}  // namespace solver

namespace solver {
void DropCorners2Table() {
    TheTable() = Table{};
}
}  // namespace solver
