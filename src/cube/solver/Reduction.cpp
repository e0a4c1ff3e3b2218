/*
 * Solves an N cube by putting centres and wings right with three-cycles that disturb nothing else,
 * and the corners and middle edges with a 3x3x3 solver. BuildGeometry sorts the stickers into
 * orbits of 24, finds one pure three-cycle for each and catalogues the setup turns that carry it
 * to other slots. SolveBig mends the wing parity, relabels the colours, checks the pieces, then
 * solves centres, the 3x3x3 part and wings in that order. The geometry is cached per size, while
 * the cube and the list of turns advance together through the steps.
 */
#include "cube/solver/Reduction.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "cube/solver/CubieCube.h"
#include "cube/solver/Orientation.h"
#include "cube/solver/TwoPhase.h"

namespace solver {

namespace {

constexpr int kOrbit = 24;
// 24³ = 13 824 ordered triples of slots, few enough for a triple index to fit the int16_t of
// Orbit::parent.
constexpr int kTriples = kOrbit * kOrbit * kOrbit;
using Slots = std::array<uint8_t, kOrbit>;

// These have to agree with the tables in FaceletCube.cpp, because the side numbers come from
// FaceletGeometry.
constexpr int kNormalAxis[6] = {1, 0, 2, 1, 0, 2};
constexpr int kNormalSign[6] = {1, 1, -1, -1, -1, 1};

std::array<int, 3> Normal(int side) {
    std::array<int, 3> v{};
    v[static_cast<size_t>(kNormalAxis[side])] = kNormalSign[side];
    return v;
}

// One orbit of 24 pieces that only three-cycles are used on: centre stickers of one kind, or the
// edge pieces ("wings") of one pair of places along the edges.
struct Orbit {
    bool wing = false;
    std::vector<int> places;                // a sticker of each place (a wing's first sticker)
    std::vector<int> second;                // a wing's second sticker
    std::map<int, int> slotOf;              // sticker -> slot
    std::vector<Turn> cycle;                // a pure three-cycle of this orbit
    std::array<int, 3> cycled{};            // its slots: the piece at [0] goes to [1], [1] to [2], [2] to [0]
    std::vector<Turn> setupTurns;           // turns that move this orbit
    std::vector<Slots> setupMaps;           // where each carries every slot
    std::vector<int16_t> parent;            // per triple: the triple it was reached from, -1 for none
    std::vector<int8_t> parentMove, depth;  // the setup turn that reached it and the setup's length

    // The pair is ordered: (U, R) and (R, U) are the two different wings of one edge. Two letters
    // that share no edge, such as U and D, give −1.
    int homeOfWing(char a, char b, const std::map<std::pair<int, int>, int>& labels) const {
        const auto it = labels.find({SideIndex(a), SideIndex(b)});
        return it == labels.end() ? -1 : it->second;
    }
    std::map<std::pair<int, int>, int> labels;  // a wing's two sides when home -> slot
};

struct BigGeometry {
    int n = 0;
    std::vector<Orbit> centres;
    std::vector<Orbit> wings;
    // Entry w belongs to wings[w], so both lists have to keep the same order.
    std::vector<int> wingLayer;  // the slice whose quarter turn changes a wing orbit's parity
};

Slots MapOf(const FaceletGeometry& g, const Orbit& o, const Turn& t) {
    Slots m{};
    for (int i = 0; i < kOrbit; ++i) m[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // Follow every sticker for `quarters` quarter turns.
    std::vector<int> dest(static_cast<size_t>(g.count()));
    for (int i = 0; i < g.count(); ++i) dest[static_cast<size_t>(i)] = i;
    // Stickers outside the layer keep themselves as destination, so following one that the turn
    // does not touch leaves it in place.
    for (const auto& [from, to] : g.quarterTurn(t.axis, t.layer)) dest[static_cast<size_t>(from)] = to;
    for (int i = 0; i < kOrbit; ++i) {
        int f = o.places[static_cast<size_t>(i)];
        for (int q = 0; q < t.quarters; ++q) f = dest[static_cast<size_t>(f)];
        // The lookup holds because an orbit is closed under the layer turns, and for wings because
        // a turn carries first stickers to first stickers.
        m[static_cast<size_t>(i)] = static_cast<uint8_t>(o.slotOf.at(f));
    }
    return m;
}

// The slots a pure three-cycle moves, or false when `turns` are not one on this orbit alone.
bool PureCycle(const FaceletGeometry& g, const std::vector<Turn>& turns, const Orbit& o, int stickersPerPiece,
               std::array<int, 3>& cycled) {
    std::vector<int> cube(static_cast<size_t>(g.count()));
    // Starting from the identity, cube[i] ends as the number of the sticker that came to place i,
    // so cube[i] != i means that the place changed.
    for (int i = 0; i < g.count(); ++i) cube[static_cast<size_t>(i)] = i;
    for (const Turn& t : turns) g.apply(cube, t);
    std::vector<int> moved;
    for (int i = 0; i < g.count(); ++i)
        if (cube[static_cast<size_t>(i)] != i) moved.push_back(i);
    // Exactly three pieces may move on the whole cube: 3 stickers for a centre cycle, 6 for a wing
    // cycle.
    if (static_cast<int>(moved.size()) != 3 * stickersPerPiece) return false;
    std::vector<int> slots;
    for (int f : moved) {
        const auto it = o.slotOf.find(f);
        if (it == o.slotOf.end()) {
            // A wing's second sticker moves with its first and would count the piece twice. Any
            // other sticker outside the orbit means the turns disturb something else.
            if (o.wing && std::find(o.second.begin(), o.second.end(), f) != o.second.end()) continue;
            return false;
        }
        slots.push_back(it->second);
    }
    if (slots.size() != 3) return false;
    // The piece at slot p went where the sticker that came from p now is.
    auto destOf = [&](int slot) {
        const int f = o.places[static_cast<size_t>(slot)];
        for (int i = 0; i < g.count(); ++i)
            if (cube[static_cast<size_t>(i)] == f) return o.slotOf.at(i);
        return -1;
    };
    cycled[0] = slots[0];
    cycled[1] = destOf(cycled[0]);
    cycled[2] = destOf(cycled[1]);
    // Going on from the third slot must lead back to the first, which makes the three slots one
    // closed cycle.
    return cycled[1] >= 0 && cycled[2] >= 0 && destOf(cycled[2]) == cycled[0];
}

int TripleIndex(int a, int b, int c) {
    // The slots are the digits of a base 24 number: (1, 2, 3) becomes (1 · 24 + 2) · 24 + 3 = 627.
    return (a * kOrbit + b) * kOrbit + c;
}

void BuildCatalogue(const FaceletGeometry& g, Orbit& o) {
    const int n = g.size();
    for (int axis = 0; axis < 3; ++axis)
        for (int layer = 0; layer < n; ++layer)
            for (int q = 1; q <= 3; ++q) {
                const Turn t{axis, layer, q};
                const Slots m = MapOf(g, o, t);
                bool identity = true;
                for (int i = 0; i < kOrbit; ++i) identity &= m[static_cast<size_t>(i)] == i;
                // A turn that leaves this orbit alone cannot lead to a new triple, so it is no use
                // as a setup.
                if (identity) continue;
                o.setupTurns.push_back(t);
                o.setupMaps.push_back(m);
            }
    o.parent.assign(kTriples, -1);
    o.parentMove.assign(kTriples, -1);
    o.depth.assign(kTriples, -1);
    // The search starts at the slots the bare cycle moves, which need no setup, so o.cycled must
    // be set before this runs.
    const int start = TripleIndex(o.cycled[0], o.cycled[1], o.cycled[2]);
    o.depth[static_cast<size_t>(start)] = 0;
    std::vector<int> queue{start};
    // The queue is read in order of depth, so a triple is first reached by a shortest setup and
    // later arrivals are skipped.
    for (size_t qi = 0; qi < queue.size(); ++qi) {
        const int t = queue[qi];
        const int a = t / (kOrbit * kOrbit), b = (t / kOrbit) % kOrbit, c = t % kOrbit;
        // Setups stop at six turns; triples further away keep depth −1 and SolveOrbit passes over
        // them.
        if (o.depth[static_cast<size_t>(t)] >= 6) continue;
        for (size_t k = 0; k < o.setupMaps.size(); ++k) {
            const Slots& m = o.setupMaps[k];
            // The turn carries all three slots at once, and their order, which is the direction of
            // the cycle, is kept.
            const int u =
                TripleIndex(m[static_cast<size_t>(a)], m[static_cast<size_t>(b)], m[static_cast<size_t>(c)]);
            if (o.depth[static_cast<size_t>(u)] >= 0) continue;
            o.depth[static_cast<size_t>(u)] = static_cast<int8_t>(o.depth[static_cast<size_t>(t)] + 1);
            o.parent[static_cast<size_t>(u)] = static_cast<int16_t>(t);
            // An orbit lies in at most six layers per axis, which makes at most 3 · 6 · 3 = 54
            // setup turns, so the number fits an int8_t.
            o.parentMove[static_cast<size_t>(u)] = static_cast<int8_t>(k);
            queue.push_back(u);
        }
    }
}

// The turns of the three-cycle of triple t: the setup undone, the cycle, the setup.
std::vector<Turn> CycleTurns(const Orbit& o, int t) {
    std::vector<Turn> setup;
    // Following the parents from t back to the start yields the last setup turn first, hence the
    // reversal below.
    for (int u = t; o.parent[static_cast<size_t>(u)] >= 0; u = o.parent[static_cast<size_t>(u)])
        setup.push_back(o.setupTurns[static_cast<size_t>(o.parentMove[static_cast<size_t>(u)])]);
    std::reverse(setup.begin(), setup.end());
    // The setup carries the cycle's own slots to those of t. Undoing it first brings the pieces of
    // t to where the cycle works, and repeating it afterwards puts everything else back.
    std::vector<Turn> out = Inverse(setup);
    out.insert(out.end(), o.cycle.begin(), o.cycle.end());
    out.insert(out.end(), setup.begin(), setup.end());
    return out;
}

// Works in stages that depend on each other: group stickers by cubie, pick one first sticker per
// piece, collect the orbits, find a pure cycle for each, then build the catalogues from those
// cycles.
std::unique_ptr<BigGeometry> BuildGeometry(int n) {
    auto big = std::make_unique<BigGeometry>();
    big->n = n;
    const FaceletGeometry& g = FaceletGeometry::Of(n);
    // Stickers by cubie.
    std::map<std::array<int, 3>, std::vector<int>> cubies;
    for (int f = 0; f < g.count(); ++f) cubies[g.position(f)].push_back(f);
    // Orbits: the connected parts of the turns' sticker moves.
    std::vector<int> comp(static_cast<size_t>(g.count()), -1);
    std::vector<std::vector<int>> next(static_cast<size_t>(g.count()));
    for (int axis = 0; axis < 3; ++axis)
        for (int layer = 0; layer < n; ++layer)
            for (const auto& [from, to] : g.quarterTurn(axis, layer)) {
                // Linked both ways, so a walk from one sticker of an orbit finds all of it.
                next[static_cast<size_t>(from)].push_back(to);
                next[static_cast<size_t>(to)].push_back(from);
            }
    std::vector<bool> isFirst(static_cast<size_t>(g.count()), false);
    std::vector<int> secondOf(static_cast<size_t>(g.count()), -1);
    for (const auto& [pos, stickers] : cubies) {
        // A cubie with one sticker is a centre piece. Corners, with three, get no first sticker
        // and so stay out of the orbits.
        if (stickers.size() == 1) isFirst[static_cast<size_t>(stickers[0])] = true;
        if (stickers.size() != 2) continue;
        // Middle edges of odd sizes belong to the 3x3x3 part.
        bool middle = false;
        // A coordinate of 0 occurs just on odd sizes, at the cubie halfway along an edge.
        for (int a = 0; a < 3; ++a) middle |= pos[static_cast<size_t>(a)] == 0;
        if (middle) continue;
        int f1 = stickers[0], f2 = stickers[1];
        const auto n1 = Normal(g.side(f1)), n2 = Normal(g.side(f2));
        const std::array<int, 3> e = {n1[1] * n2[2] - n1[2] * n2[1], n1[2] * n2[0] - n1[0] * n2[2],
                                      n1[0] * n2[1] - n1[1] * n2[0]};
        // The sign of this triple product picks the first sticker. Rotations preserve it, so turns
        // carry first stickers to first stickers. On N = 4, the wing between U and R at z = 1
        // gives −1 and keeps U first; the one at z = −1 gives 1 and puts R first.
        const int t = e[0] * pos[0] + e[1] * pos[1] + e[2] * pos[2];
        if (t > 0) std::swap(f1, f2);
        isFirst[static_cast<size_t>(f1)] = true;
        secondOf[static_cast<size_t>(f1)] = f2;
    }
    const int mid = n % 2 ? n * n / 2 : -1;  // a side's middle sticker on odd sizes
    for (int f = 0; f < g.count(); ++f) {
        if (!isFirst[static_cast<size_t>(f)] || comp[static_cast<size_t>(f)] >= 0) continue;
        // The middle sticker of a side is no part of a 24-piece orbit; on odd sizes it tells how
        // the cube stands.
        if (mid >= 0 && f % (n * n) == mid) continue;
        Orbit o;
        o.wing = secondOf[static_cast<size_t>(f)] >= 0;
        std::vector<int> stack{f};
        comp[static_cast<size_t>(f)] = 1;
        while (!stack.empty()) {
            const int x = stack.back();
            stack.pop_back();
            if (isFirst[static_cast<size_t>(x)]) o.places.push_back(x);
            for (int y : next[static_cast<size_t>(x)])
                if (comp[static_cast<size_t>(y)] < 0 && isFirst[static_cast<size_t>(y)]) {
                    comp[static_cast<size_t>(y)] = 1;
                    stack.push_back(y);
                }
        }
        // Slots are numbered in sticker order, independent of the order in which the walk met
        // them.
        std::sort(o.places.begin(), o.places.end());
        for (size_t i = 0; i < o.places.size(); ++i) {
            o.slotOf[o.places[i]] = static_cast<int>(i);
            if (o.wing) {
                o.second.push_back(secondOf[static_cast<size_t>(o.places[i])]);
                o.labels[{g.side(o.places[i]), g.side(o.second.back())}] = static_cast<int>(i);
            }
        }
        (o.wing ? big->wings : big->centres).push_back(std::move(o));
    }
    // A pure three-cycle for each orbit.
    auto conj = [](const std::vector<Turn>& x, const std::vector<Turn>& y) {
        // X Y X': the effect of Y, moved to the places that X' carries it to.
        std::vector<Turn> out = x;
        out.insert(out.end(), y.begin(), y.end());
        const auto xi = Inverse(x);
        out.insert(out.end(), xi.begin(), xi.end());
        return out;
    };
    auto commutator = [](const std::vector<Turn>& a, const std::vector<Turn>& b) {
        // A B A' B'. When the two parts have just one piece's place in common, this cycles three
        // pieces and restores the rest, which is what PureCycle tests.
        std::vector<Turn> out = a;
        out.insert(out.end(), b.begin(), b.end());
        const auto ai = Inverse(a), bi = Inverse(b);
        out.insert(out.end(), ai.begin(), ai.end());
        out.insert(out.end(), bi.begin(), bi.end());
        return out;
    };
    for (Orbit& o : big->centres) {
        // Tries an inner slice against another slice wrapped in a turn of the R side, quarter
        // turns in both directions, and keeps the first combination that is pure for this orbit.
        for (int i = 1; i < n - 1 && o.cycle.empty(); ++i)
            for (int j = 1; j < n - 1 && o.cycle.empty(); ++j)
                for (int q = 1; q <= 3 && o.cycle.empty(); q += 2)
                    for (int s = 1; s <= 3 && o.cycle.empty(); s += 2) {
                        const auto c =
                            commutator({Turn{0, i, q}}, conj({FaceTurn(0, s, n)}, {Turn{0, j, q}}));
                        if (PureCycle(g, c, o, 1, o.cycled)) o.cycle = c;
                    }
    }
    for (Orbit& o : big->wings) {
        for (int k = 1; k < n - 1 && o.cycle.empty(); ++k)
            for (int q = 1; q <= 3 && o.cycle.empty(); q += 2)
                for (int x = 0; x < 18 && o.cycle.empty(); ++x)
                    for (int y = 0; y < 18 && o.cycle.empty(); ++y) {
                        // Turns of the same face commute, so the conjugate would shrink to the
                        // second turn alone.
                        if (x / 3 == y / 3) continue;
                        // x and y number face turns as face · 3 + quarters − 1, so x = 5 is R
                        // three times.
                        const auto c = commutator({Turn{0, k, q}}, conj({FaceTurn(x / 3, x % 3 + 1, n)},
                                                                        {FaceTurn(y / 3, y % 3 + 1, n)}));
                        if (PureCycle(g, c, o, 2, o.cycled)) {
                            o.cycle = c;
                            // The commutator can move wings of this orbit only if slice k itself
                            // does. A quarter turn of that slice carries four of them round, which
                            // is an odd permutation.
                            big->wingLayer.push_back(k);
                        }
                    }
    }
    // The catalogues start from o.cycled, so they come after both searches.
    for (Orbit& o : big->centres) BuildCatalogue(g, o);
    for (Orbit& o : big->wings) BuildCatalogue(g, o);
    return big;
}

const BigGeometry& GeometryOf(int n) {
    static std::map<int, std::unique_ptr<BigGeometry>> cache;
    auto& b = cache[n];
    // The searches and catalogues are costly, so they run once per size; the entry then stays in
    // the cache and the reference remains valid.
    if (!b) b = BuildGeometry(n);
    return *b;
}

Solution Refuse(SolveStatus s, std::string why) {
    Solution out;
    out.status = s;
    out.message = std::move(why);
    return out;
}

// The wing pieces of an orbit as the slots they belong in; empty when two are the same or one is
// no piece.
std::vector<int> WingHomes(const Orbit& o, const std::string& cube) {
    std::vector<int> home(kOrbit);
    unsigned seen = 0;
    for (int i = 0; i < kOrbit; ++i) {
        const int h = o.homeOfWing(cube[static_cast<size_t>(o.places[static_cast<size_t>(i)])],
                                   cube[static_cast<size_t>(o.second[static_cast<size_t>(i)])], o.labels);
        // A negative home is ruled out before the shift. The 24 slots each have a bit in `seen`,
        // so a list that gets through is a true permutation, as Parity needs.
        if (h < 0 || (seen & (1u << h))) return {};
        seen |= 1u << h;
        home[static_cast<size_t>(i)] = h;
    }
    return home;
}

int Parity(const std::vector<int>& perm) {
    int p = 0;
    std::vector<bool> done(perm.size(), false);
    for (size_t i = 0; i < perm.size(); ++i) {
        if (done[i]) continue;
        int len = 0;
        for (size_t j = i; !done[j]; j = static_cast<size_t>(perm[j])) done[j] = true, ++len;
        // A cycle of len pieces amounts to len − 1 swaps, which has the same last bit as len + 1:
        // a four-cycle gives 5 & 1 = 1 and flips the parity.
        p ^= (len + 1) & 1;
    }
    return p;
}

// Three-cycles until every place of the orbit is right: `right(slot, pieceFrom)` says whether the
// piece now at slot `pieceFrom` belongs at `slot`.
template <class Right>
bool SolveOrbit(const FaceletGeometry& g, const Orbit& o, std::string& cube, std::vector<Turn>& out,
                Right right) {
    // Each round puts at least one more piece right on balance, so the 24 slots are done well
    // within this limit.
    for (int round = 0; round < 64; ++round) {
        // Worked out once per round, so the search over triples reads a table instead of calling
        // `right` again for each one.
        std::array<std::array<bool, kOrbit>, kOrbit> fits{};  // [slot][from]
        for (int i = 0; i < kOrbit; ++i)
            for (int j = 0; j < kOrbit; ++j)
                fits[static_cast<size_t>(i)][static_cast<size_t>(j)] = right(cube, i, j);
        auto fit = [&](int slot, int from) {
            return fits[static_cast<size_t>(slot)][static_cast<size_t>(from)];
        };
        std::array<bool, kOrbit> ok{};
        int wrong = 0;
        for (int i = 0; i < kOrbit; ++i) {
            ok[static_cast<size_t>(i)] = fit(i, i);
            wrong += !ok[static_cast<size_t>(i)];
        }
        if (wrong == 0) return true;
        int best = -1, bestGain = 0, bestDepth = 99;
        for (int a = 0; a < kOrbit; ++a) {
            if (ok[static_cast<size_t>(a)]) continue;  // only cycles that move a wrong piece
            for (int b = 0; b < kOrbit; ++b) {
                if (b == a) continue;
                const bool gb = fit(b, a);  // the piece at a goes to b
                for (int c = 0; c < kOrbit; ++c) {
                    if (c == a || c == b) continue;
                    const int t = TripleIndex(a, b, c);
                    const int d = o.depth[static_cast<size_t>(t)];
                    if (d < 0) continue;
                    // The gain is how many more slots are right afterwards: three possible
                    // arrivals, less the pieces at b and c if they were right already. The piece
                    // at a is known to be wrong, so it costs nothing.
                    const int gain =
                        gb + fit(c, b) + fit(a, c) - ok[static_cast<size_t>(b)] - ok[static_cast<size_t>(c)];
                    // Among equal gains the shorter setup wins. Cycles that gain nothing are not
                    // taken, so the count of wrong slots falls every round.
                    if (gain > bestGain || (gain == bestGain && gain > 0 && d < bestDepth)) {
                        best = t, bestGain = gain, bestDepth = d;
                    }
                }
            }
        }
        if (best < 0) return false;
        const auto turns = CycleTurns(o, best);
        // The cube must follow the turns at once, because the next round reads the pieces from it.
        g.apply(cube, turns);
        out.insert(out.end(), turns.begin(), turns.end());
    }
    return false;
}

bool SidesUniform(const std::string& cube, int n) {
    const size_t side = static_cast<size_t>(n) * static_cast<size_t>(n);
    // Each side is compared with its own first sticker and not with a fixed letter, since a solved
    // cube may stand in any orientation.
    for (size_t s = 0; s < 6; ++s)
        for (size_t i = 0; i < side; ++i)
            if (cube[s * side + i] != cube[s * side]) return false;
    return true;
}

}  // namespace

Solution SolveBig(std::string cube, int n) {
    const FaceletGeometry& g = FaceletGeometry::Of(n);
    const BigGeometry& big = GeometryOf(n);
    // The working copy gets relabelled and turned, so the input is kept for the check at the end.
    const std::string original = cube;
    std::vector<Turn> turns;

    // The edge pieces: each orbit must hold every piece once; an odd one takes a slice turn.
    for (size_t w = 0; w < big.wings.size(); ++w) {
        const auto homes = WingHomes(big.wings[w], cube);
        if (homes.empty()) return Refuse(SolveStatus::Unreachable, "an edge piece is missing or shown twice");
        // Three-cycles are even and could never mend an odd orbit, whereas a quarter turn of its
        // slice is odd for it. The slice also moves centres, so this comes before they are solved.
        // Later face turns move each orbit's wings in two four-cycles and keep the parity even.
        if (Parity(homes)) {
            const Turn t{0, big.wingLayer[w], 1};
            g.apply(cube, t);
            turns.push_back(t);
        }
    }
    // Where the cube stands: odd sizes by their middle centres, even ones where most centres fit.
    ColourMap standing{};
    if (n % 2) {
        for (int s = 0; s < 6; ++s) {
            // On N = 5 the middle sticker of side s is at s · 25 + 12.
            const int c = SideIndex(cube[static_cast<size_t>(s * n * n + n * n / 2)]);
            standing[static_cast<size_t>(c)] = s;
        }
        // Six centres that repeat a colour or form a mirror image match none of the orientations.
        if (!IsOrientation(standing))
            return Refuse(SolveStatus::Unreachable, "the middle centres are not a cube's");
    } else {
        // Starting at −1 makes sure that some map is chosen; among equal fits the first stays.
        int bestFit = -1;
        for (const ColourMap& m : Orientations()) {
            int fit = 0;
            for (const Orbit& o : big.centres)
                for (int f : o.places)
                    fit += m[static_cast<size_t>(SideIndex(cube[static_cast<size_t>(f)]))] == g.side(f);
            if (fit > bestFit) bestFit = fit, standing = m;
        }
    }
    // From here on a letter names the side its sticker belongs on. The turns do not depend on
    // letters, so they hold for the original colours as well.
    Relabel(cube, standing);
    for (const Orbit& o : big.centres) {
        std::array<int, 6> count{};
        for (int f : o.places) ++count[static_cast<size_t>(SideIndex(cube[static_cast<size_t>(f)]))];
        // An orbit has four slots on each of the six sides, so each colour must appear four times
        // in it.
        for (int c : count)
            if (c != 4) return Refuse(SolveStatus::Unreachable, "the centres do not make up a cube");
    }
    // The corners (and the middle edges) as a 3x3x3.
    auto at = [&](int place3) {
        // The helper cube's centres count as home, since the relabelling has made each colour the
        // number of its side.
        if (place3 % 9 == 4) return place3 / 9;
        return SideIndex(cube[static_cast<size_t>(PlaceOnN(place3, n))]);
    };
    auto small = CubieFromStickers(at, n % 2 == 1);
    if (!small)
        return Refuse(SolveStatus::Unreachable, "a corner or a middle edge is missing or shown twice");
    // Even sizes have no middle edges whose parity could match that of the corners, so two edges
    // of the helper cube are swapped to make an odd corner state solvable.
    if (n % 2 == 0 && small->cornerParity()) std::swap(small->ep[0], small->ep[1]);
    if (!small->reachable())
        return Refuse(SolveStatus::Unreachable, "the corners or middle edges are twisted or swapped");

    // Centres, orbit by orbit.
    for (const Orbit& o : big.centres) {
        const bool done = SolveOrbit(g, o, cube, turns, [&](const std::string& c, int slot, int from) {
            // Pieces of one colour are interchangeable, so a centre fits any of the four slots on
            // its side.
            return SideIndex(c[static_cast<size_t>(o.places[static_cast<size_t>(from)])]) ==
                   g.side(o.places[static_cast<size_t>(slot)]);
        });
        if (!done) return Refuse(SolveStatus::Unreachable, "the centres could not be solved");
    }
    // The 3x3x3 part by face turns, which keep every centre in its side.
    for (int m : SolveTwoPhase(*small)) {
        // Move 7 is face 7 / 3 = 2 with 7 % 3 + 1 = 2 quarters, which is F2.
        const Turn t = FaceTurn(m / 3, m % 3 + 1, n);
        g.apply(cube, t);
        turns.push_back(t);
    }
    // The edge pieces, orbit by orbit.
    for (const Orbit& o : big.wings) {
        const bool done = SolveOrbit(g, o, cube, turns, [&](const std::string& c, int slot, int from) {
            // Wings come last because the face turns above move them; their own cycles then leave
            // the centres and the 3x3x3 part alone. Unlike a centre, each wing has just one home
            // slot.
            return o.homeOfWing(c[static_cast<size_t>(o.places[static_cast<size_t>(from)])],
                                c[static_cast<size_t>(o.second[static_cast<size_t>(from)])],
                                o.labels) == slot;
        });
        if (!done) return Refuse(SolveStatus::Unreachable, "the edge pieces could not be solved");
    }
    Solution out;
    // Where one cycle ends and the next begins, setup turns often cancel or merge.
    out.turns = Simplify(turns);
    std::string check = original;
    // The shortened turns are replayed on the untouched input, so Solved is reported only for a
    // sequence that makes all six sides uniform.
    g.apply(check, out.turns);
    if (!SidesUniform(check, n)) return Refuse(SolveStatus::Unreachable, "no solution was found");
    out.status = SolveStatus::Solved;
    return out;
}

}  // namespace solver
