/*
 * Solves a 3x3x3 in two phases, using small integer coordinates in place of whole cubes. Phase one
 * brings twist, flip and slice to 0, which leaves a cube that the ten phase-two moves can finish;
 * phase two brings the three permutation coordinates to 0. Move tables step a coordinate by one
 * lookup, and pruning tables give a lower bound on the moves left. Both live in one shared Tables
 * object that is built in six ordered steps and must be complete before a Search reads it. The
 * search keeps going after its first answer, looking for shorter ones until its limits are met.
 */
#include "cube/solver/TwoPhase.h"

#include <algorithm>
#include <array>
#include <memory>

namespace solver {

namespace {

// Sizes of the coordinates: 3^7 corner twists, 2^11 edge flips, 12 choose 4 slot sets, 8! and 4!
// orders. The last corner and last edge are left out because the others fix them.
constexpr int kTwist = 2187, kFlip = 2048, kSlice = 495;
constexpr int kPerm8 = 40320, kSlicePerm = 24;
// Phase-two moves: U U2 U' D D2 D' R2 L2 F2 B2, as face moves.
constexpr int kPhase2Moves[10] = {0, 1, 2, 9, 10, 11, 4, 13, 7, 16};

int Binomial(int n, int k) {
    if (k < 0 || k > n) return 0;
    int r = 1;
    // The division is exact at each step, since r is itself a binomial after it: for 4 over 2, r
    // goes 1, 4, then 4 * 3 / 2 = 6.
    for (int i = 0; i < k; ++i) r = r * (n - i) / (i + 1);
    return r;
}

template <size_t N>
int RankPerm(const uint8_t* p) {
    // Counts the smaller values to the right of each entry and reads the counts as digits of
    // shrinking base. The identity ranks 0; {1, 0, 2, 3} has digits 1, 0, 0, 0 and ranks 1 * 3 * 2
    // * 1 = 6.
    int r = 0;
    for (size_t i = 0; i < N; ++i) {
        int smaller = 0;
        for (size_t j = i + 1; j < N; ++j)
            if (p[j] < p[i]) ++smaller;
        r = r * static_cast<int>(N - i) + smaller;
    }
    return r;
}

template <size_t N>
void UnrankPerm(int r, uint8_t* p) {
    std::array<int, N> digits{};
    // The last digit has the smallest base, so digits come off from the back, undoing RankPerm.
    for (size_t i = N; i-- > 0;) {
        digits[i] = r % static_cast<int>(N - i);
        r /= static_cast<int>(N - i);
    }
    std::array<bool, N> used{};
    for (size_t i = 0; i < N; ++i) {
        int d = digits[i];
        for (size_t v = 0; v < N; ++v) {
            if (used[v]) continue;
            // The digit says how many unused values to pass over before taking one.
            if (d-- == 0) {
                p[i] = static_cast<uint8_t>(v);
                used[v] = true;
                break;
            }
        }
    }
}

// Reads seven twists as a base-three number, the first corner being the highest digit.
int Twist(const CubieCube& c) {
    int t = 0;
    for (size_t i = 0; i < 7; ++i) t = t * 3 + c.co[i];
    return t;
}
void SetTwist(CubieCube& c, int t) {
    int sum = 0;
    for (size_t i = 7; i-- > 0;) {
        c.co[i] = static_cast<uint8_t>(t % 3);
        sum += c.co[i];
        t /= 3;
    }
    // Restores the corner left out of the coordinate, so that all eight twists add up to a
    // multiple of three.
    c.co[7] = static_cast<uint8_t>((3 - sum % 3) % 3);
}
int Flip(const CubieCube& c) {
    int f = 0;
    for (size_t i = 0; i < 11; ++i) f = f * 2 + c.eo[i];
    return f;
}
void SetFlip(CubieCube& c, int f) {
    int sum = 0;
    for (size_t i = 11; i-- > 0;) {
        c.eo[i] = static_cast<uint8_t>(f & 1);
        sum += c.eo[i];
        f >>= 1;
    }
    // The number of flipped edges must be even, so the last edge flips when the other eleven hold
    // an odd number.
    c.eo[11] = static_cast<uint8_t>(sum & 1);
}
// Where the four middle-layer edges (8..11) are, as a combination index (0 when home).
int Slice(const CubieCube& c) {
    int a = 0, x = 0;
    // Only which slots hold these edges counts, not their order. Slots 8 to 11 add nothing; slots
    // 7, 9, 10 and 11 give Binomial(4, 4) = 1, and slots 0 to 3 give 8 + 36 + 120 + 330 = 494, the
    // highest index.
    for (int j = 11; j >= 0; --j) {
        if (c.ep[static_cast<size_t>(j)] >= 8) {
            a += Binomial(11 - j, x + 1);
            ++x;
        }
    }
    return a;
}
// Inverts Slice through a table filled on first use: bit j of a mask is set when slot j holds a
// middle-layer edge. Edges within each group are laid down in rising order, which Slice ignores.
void SetSlice(CubieCube& c, int index) {
    // Search the combination: few enough to try.
    static const std::array<uint16_t, kSlice> masks = [] {
        std::array<uint16_t, kSlice> out{};
        for (int m = 0; m < 4096; ++m) {
            if (__builtin_popcount(static_cast<unsigned>(m)) != 4) continue;
            CubieCube t;
            int other = 0, slice = 8;
            for (size_t j = 0; j < 12; ++j) t.ep[j] = static_cast<uint8_t>((m >> j) & 1 ? slice++ : other++);
            out[static_cast<size_t>(Slice(t))] = static_cast<uint16_t>(m);
        }
        return out;
    }();
    const int m = masks[static_cast<size_t>(index)];
    int other = 0, slice = 8;
    for (size_t j = 0; j < 12; ++j) c.ep[j] = static_cast<uint8_t>((m >> j) & 1 ? slice++ : other++);
}
int CornerPerm(const CubieCube& c) {
    return RankPerm<8>(c.cp.data());
}
// Identifies the state only while the first eight slots hold edges 0 to 7, as they do once phase
// one is done. SlicePerm relies on the same for slots 8 to 11.
int UdEdgePerm(const CubieCube& c) {
    return RankPerm<8>(c.ep.data());
}
int SlicePerm(const CubieCube& c) {
    std::array<uint8_t, 4> p{};
    for (size_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(c.ep[8 + i] - 8);
    return RankPerm<4>(p.data());
}

struct Tables {
    std::vector<uint16_t> twistMove, flipMove, sliceMove;       // [coord * 18 + move]
    std::vector<uint16_t> cornerMove, edgeMove, slicePermMove;  // [coord * 10 + phase-2 move]
    std::vector<int8_t> twistSlicePrune, flipSlicePrune;        // phase one
    std::vector<int8_t> cornerSlicePrune, edgeSlicePrune;       // phase two
    // Number of the next build step; at kSteps the tables count as ready.
    int step = 0;
};

Tables& TheTables() {
    static Tables t;
    return t;
}

// Sets each coordinate value on a solved cube, applies each move and reads the coordinate back.
// This works because the new value depends on the old one and the move alone. The largest value,
// 40319, still fits in 16 bits.
template <class SetFn, class GetFn>
std::vector<uint16_t> MoveTable(int size, const int* moves, int count, SetFn set, GetFn get) {
    std::vector<uint16_t> out(static_cast<size_t>(size * count));
    for (int i = 0; i < size; ++i) {
        CubieCube c;
        set(c, i);
        for (int k = 0; k < count; ++k)
            out[static_cast<size_t>(i * count + k)] =
                static_cast<uint16_t>(get(c * CubieCube::Move(moves[k])));
    }
    return out;
}

// Breadth-first distances over a product of two coordinates (a * sizeB + b).
std::vector<int8_t> PruneTable(const std::vector<uint16_t>& moveA, int sizeA,
                               const std::vector<uint16_t>& moveB, int sizeB, int moves) {
    const size_t total = static_cast<size_t>(sizeA) * static_cast<size_t>(sizeB);
    // -1 marks an entry not reached yet. Index 0 is the goal, as both coordinates are 0 there.
    std::vector<int8_t> d(total, -1);
    d[0] = 0;
    size_t done = 1;
    for (int depth = 0; done < total; ++depth) {
        // Forward while few are known, backward (look for a known neighbour) once most are.
        const bool backward = done > total / 2;
        for (size_t i = 0; i < total; ++i) {
            if (backward ? d[i] >= 0 : d[i] != depth) continue;
            const size_t a = i / static_cast<size_t>(sizeB), b = i % static_cast<size_t>(sizeB);
            for (int m = 0; m < moves; ++m) {
                const size_t j =
                    static_cast<size_t>(moveA[a * static_cast<size_t>(moves) + static_cast<size_t>(m)]) *
                        static_cast<size_t>(sizeB) +
                    moveB[b * static_cast<size_t>(moves) + static_cast<size_t>(m)];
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
        // Ends the loop even if some entries are never reached.
        if (depth > 30) break;
    }
    return d;
}

constexpr int kSteps = 6;

// The order matters: step 3 reads the move tables of step 0, step 4 those of steps 1 and 2, and
// step 5 those of step 2.
void BuildStep(Tables& t, int step) {
    static int all[18];
    for (int m = 0; m < 18; ++m) all[m] = m;
    switch (step) {
        case 0:
            t.twistMove = MoveTable(kTwist, all, 18, SetTwist, Twist);
            t.flipMove = MoveTable(kFlip, all, 18, SetFlip, Flip);
            t.sliceMove = MoveTable(kSlice, all, 18, SetSlice, Slice);
            break;
        case 1:
            t.cornerMove = MoveTable(
                kPerm8, kPhase2Moves, 10, [](CubieCube& c, int i) { UnrankPerm<8>(i, c.cp.data()); },
                CornerPerm);
            break;
        case 2:
            t.edgeMove = MoveTable(
                kPerm8, kPhase2Moves, 10, [](CubieCube& c, int i) { UnrankPerm<8>(i, c.ep.data()); },
                UdEdgePerm);
            t.slicePermMove = MoveTable(
                kSlicePerm, kPhase2Moves, 10,
                [](CubieCube& c, int i) {
                    std::array<uint8_t, 4> p{};
                    UnrankPerm<4>(i, p.data());
                    for (size_t k = 0; k < 4; ++k) c.ep[8 + k] = static_cast<uint8_t>(p[k] + 8);
                },
                SlicePerm);
            break;
        case 3:
            t.twistSlicePrune = PruneTable(t.twistMove, kTwist, t.sliceMove, kSlice, 18);
            t.flipSlicePrune = PruneTable(t.flipMove, kFlip, t.sliceMove, kSlice, 18);
            break;
        case 4:
            t.cornerSlicePrune = PruneTable(t.cornerMove, kPerm8, t.slicePermMove, kSlicePerm, 10);
            break;
        case 5:
            t.edgeSlicePrune = PruneTable(t.edgeMove, kPerm8, t.slicePermMove, kSlicePerm, 10);
            break;
        default:
            break;
    }
}

// A move may follow `prev` (a face 0..5, or -1): not the same face, and of two opposite faces
// only the first-numbered one first.
inline bool Allowed(int face, int prev) {
    return prev < 0 || (face != prev && face != prev - 3);
}

// One search for one cube. It holds the tables by reference, so they must stay in place while it
// runs; both phases share the move buffers, the best answer and the node count.
class Search {
public:
    Search(const Tables& t, const CubieCube& c, const TwoPhaseOptions& o) : t_(t), start_(c), options_(o) {}

    std::vector<int> run() {
        const int twist = Twist(start_), flip = Flip(start_), slice = Slice(start_);
        // Tries phase-one lengths in rising order. Longer first phases can leave a shorter second
        // one, so it goes on after an answer, but not once phase one alone is as long as the best
        // total.
        for (int depth1 = 0; depth1 <= 20 && depth1 < bestLength_; ++depth1) {
            if (phase1(twist, flip, slice, depth1, -1, 0)) break;
        }
        return best_;
    }

private:
    int h1(int twist, int flip, int slice) const {
        // Each table ignores one coordinate and so never overestimates; the larger of the two is
        // still a lower bound.
        return std::max(t_.twistSlicePrune[static_cast<size_t>(twist * kSlice + slice)],
                        t_.flipSlicePrune[static_cast<size_t>(flip * kSlice + slice)]);
    }

    bool stop() const {
        // No limit applies until there is an answer. After that, a short enough answer ends the
        // search once minNodes is passed, and any answer ends it once nodeBudget is passed.
        return !best_.empty() && ((bestLength_ <= options_.targetLength && nodes_ > options_.minNodes) ||
                                  nodes_ > options_.nodeBudget);
    }

    // True when the whole search should end.
    bool phase1(int twist, int flip, int slice, int togo, int prevFace, int depth) {
        ++nodes_;
        if (togo == 0) {
            if (twist != 0 || flip != 0 || slice != 0) return false;
            // A last move that keeps the group would have been found one move earlier.
            if (depth > 0 &&
                (prevFace == 0 || prevFace == 3 || moves1_[static_cast<size_t>(depth - 1)] % 3 == 1))
                return false;
            return startPhase2(depth);
        }
        for (int face = 0; face < 6; ++face) {
            if (!Allowed(face, prevFace)) continue;
            for (int q = 0; q < 3; ++q) {
                const int m = face * 3 + q;
                const int nt = t_.twistMove[static_cast<size_t>(twist * 18 + m)];
                const int nf = t_.flipMove[static_cast<size_t>(flip * 18 + m)];
                const int ns = t_.sliceMove[static_cast<size_t>(slice * 18 + m)];
                const int h = h1(nt, nf, ns);
                // After this move togo - 1 remain, so a child whose lower bound is higher cannot
                // reach the goal in time.
                if (h > togo - 1) continue;
                moves1_[static_cast<size_t>(depth)] = m;
                if (phase1(nt, nf, ns, togo - 1, face, depth + 1)) return true;
            }
        }
        return stop();
    }

    bool startPhase2(int depth1) {
        // The phase-one coordinates do not hold the permutations, so the moves are replayed on the
        // full cube to read them.
        CubieCube c = start_;
        for (int i = 0; i < depth1; ++i) c = c * CubieCube::Move(moves1_[static_cast<size_t>(i)]);
        const int corner = CornerPerm(c), edge = UdEdgePerm(c), sp = SlicePerm(c);
        // Allows only totals below the best: with a best of 24 and 12 moves in phase one, the
        // limit is 11. A negative limit skips the loop, as h is at least 0.
        const int limit = std::min(bestLength_ - 1 - depth1, 18);
        const int h = h2(corner, edge, sp);
        // Passing on the last face stops phase two from opening with another turn of it, which
        // would merge into one move.
        const int prev = depth1 > 0 ? moves1_[static_cast<size_t>(depth1 - 1)] / 3 : -1;
        for (int depth2 = h; depth2 <= limit; ++depth2) {
            if (phase2(corner, edge, sp, depth2, prev, 0)) {
                bestLength_ = depth1 + depth2;
                // Only the first depth1 and depth2 entries belong to this answer; the rest of the
                // buffers may be left from other branches.
                best_.assign(moves1_.begin(), moves1_.begin() + depth1);
                best_.insert(best_.end(), moves2_.begin(), moves2_.begin() + depth2);
                break;
            }
        }
        return stop();
    }

    int h2(int corner, int edge, int sp) const {
        return std::max(t_.cornerSlicePrune[static_cast<size_t>(corner * kSlicePerm + sp)],
                        t_.edgeSlicePrune[static_cast<size_t>(edge * kSlicePerm + sp)]);
    }

    // Depth-first search for exactly togo more moves. It adds to the node count but does not test
    // the limits; startPhase2 does that afterwards.
    bool phase2(int corner, int edge, int sp, int togo, int prevFace, int depth) {
        ++nodes_;
        if (togo == 0) return corner == 0 && edge == 0 && sp == 0;
        for (int k = 0; k < 10; ++k) {
            const int m = kPhase2Moves[k];
            if (!Allowed(m / 3, prevFace)) continue;
            // The phase-two tables are indexed by k, the place in kPhase2Moves, while m is the
            // face move that goes into the answer.
            const int nc = t_.cornerMove[static_cast<size_t>(corner * 10 + k)];
            const int ne = t_.edgeMove[static_cast<size_t>(edge * 10 + k)];
            const int ns = t_.slicePermMove[static_cast<size_t>(sp * 10 + k)];
            if (h2(nc, ne, ns) > togo - 1) continue;
            moves2_[static_cast<size_t>(depth)] = m;
            if (phase2(nc, ne, ns, togo - 1, m / 3, depth + 1)) return true;
        }
        return false;
    }

    const Tables& t_;
    CubieCube start_;
    TwoPhaseOptions options_;
    std::array<int, 32> moves1_{};
    std::array<int, 32> moves2_{};
    std::vector<int> best_;
    // Longer than any answer the search can form, so the first one found is accepted.
    int bestLength_ = 99;
    int64_t nodes_ = 0;
};

}  // namespace

// Does one step per call, so a caller can spread the work; once all six are done it just returns
// 1.
float BuildTwoPhaseTablesStep() {
    Tables& t = TheTables();
    if (t.step < kSteps) BuildStep(t, t.step++);
    return static_cast<float>(t.step) / kSteps;
}

bool TwoPhaseTablesReady() {
    return TheTables().step >= kSteps;
}

bool BuildTwoPhaseTables(const std::function<void(float)>& progress) {
    while (!TwoPhaseTablesReady()) {
        const float p = BuildTwoPhaseTablesStep();
        if (progress) progress(p);
    }
    return true;
}

// Builds any tables still lacking, so the first call can take much longer. The cube must be
// reachable, which Solve3 checks beforehand.
std::vector<int> SolveTwoPhase(const CubieCube& c, const TwoPhaseOptions& options) {
    BuildTwoPhaseTables();
    if (c == CubieCube{}) return {};
    Search s(TheTables(), c, options);
    return s.run();
}

}  // namespace solver

namespace solver {
void DropTwoPhaseTables() {
    // Empties the tables and sets step back to 0, so the next solve builds them again. It must not
    // run during a search, which reads them by reference.
    TheTables() = Tables{};
}
}  // namespace solver
