/*
 * Models an N cube as numbered stickers with integer positions and works out by rotation where
 * each layer turn carries them. The constructor computes the positions first and then, from them,
 * one list of (from, to) pairs per layer; applying a turn just replays that list once per quarter.
 * Of keeps one geometry per size. The free functions work on turn lists alone: they invert them,
 * merge them and write them as notation.
 */
#include "cube/solver/FaceletCube.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "cube/CubeNotation.h"

namespace solver {

namespace {

// Outward normals of U R F D L B and how each side is read: the axis and sense of its rows (top to
// bottom) and columns (left to right) as seen from outside.
constexpr int kNormalAxis[6] = {1, 0, 2, 1, 0, 2};
constexpr int kNormalSign[6] = {1, 1, -1, -1, -1, 1};
// A sense of 1 means the index grows along the positive axis. The rows of U have axis 2 and sense
// −1, so row 0 lies at +z, next to B.
struct Layout {
    int rowAxis, rowSense, colAxis, colSense;
};
constexpr Layout kLayouts[6] = {
    {2, -1, 0, 1}, {1, -1, 2, 1}, {1, -1, 0, 1}, {2, 1, 0, 1}, {1, -1, 2, -1}, {1, -1, 0, -1},
};

int SideOfNormal(int axis, int sign) {
    for (int s = 0; s < 6; ++s)
        if (kNormalAxis[s] == axis && kNormalSign[s] == sign) return s;
    return -1;
}

// +90° about a positive axis (x: y→z, y: z→x, z: x→y).
std::array<int, 3> Rotate(const std::array<int, 3>& p, int axis) {
    switch (axis) {
        case 0:
            return {p[0], -p[2], p[1]};
        case 1:
            return {p[2], p[1], -p[0]};
        default:
            return {-p[1], p[0], p[2]};
    }
}

}  // namespace

int SideIndex(char c) {
    for (int s = 0; s < 6; ++s)
        if (kSides[s] == c) return s;
    return -1;
}

Turn FaceTurn(int face, int quarters, int n) {
    Turn t;
    t.axis = kNormalAxis[face];
    t.layer = kNormalSign[face] > 0 ? n - 1 : 0;
    // Seen from L, D or F, clockwise is −90° about the positive axis, so the count is reversed: F
    // once becomes 3 quarters of layer 0 about z.
    t.quarters = kNormalSign[face] > 0 ? quarters : (4 - quarters) % 4;
    return t;
}

FaceletGeometry::FaceletGeometry(int n) : n_(n) {
    pos_.resize(static_cast<size_t>(count()));
    for (int f = 0; f < count(); ++f) {
        const int s = side(f);
        std::array<int, 3> p{};
        // The position belongs to the cubie, so the stickers of an edge or a corner share it and
        // only the side tells them apart.
        p[kNormalAxis[s]] = kNormalSign[s] * (n - 1);
        const Layout& l = kLayouts[s];
        // Doubled coordinates stay whole and centred on 0 for even sizes too: rows 0 to 3 on N = 4
        // give −3, −1, 1, 3 before the sense is applied.
        p[l.rowAxis] = l.rowSense * (2 * row(f) - (n - 1));
        p[l.colAxis] = l.colSense * (2 * col(f) - (n - 1));
        pos_[static_cast<size_t>(f)] = p;
    }
    moves_.resize(static_cast<size_t>(3 * n));
    for (int axis = 0; axis < 3; ++axis) {
        for (int layer = 0; layer < n; ++layer) {
            auto& pairs = moves_[static_cast<size_t>(axis * n + layer)];
            const int c = 2 * layer - (n - 1);
            for (int f = 0; f < count(); ++f) {
                const auto& p = pos_[static_cast<size_t>(f)];
                if (p[axis] != c) continue;
                // The outward normal is turned along with the position, because the position alone
                // does not say which sticker of an edge or corner cubie is meant.
                std::array<int, 3> normal{};
                normal[kNormalAxis[side(f)]] = kNormalSign[side(f)];
                const auto q = Rotate(p, axis);
                const auto m = Rotate(normal, axis);
                int ns = -1;
                for (int a = 0; a < 3; ++a)
                    if (m[a] != 0) ns = SideOfNormal(a, m[a]);
                pairs.emplace_back(f, indexOf(q, ns));
            }
        }
    }
}

int FaceletGeometry::indexOf(const std::array<int, 3>& p, int s) const {
    // Refuses a side the cubie does not touch. The rest undoes the constructor's formula: on N = 4
    // a coordinate of −1, with sense 1, gives (−1 + 3) / 2 = 1.
    if (s < 0 || p[kNormalAxis[s]] != kNormalSign[s] * (n_ - 1)) return -1;
    const Layout& l = kLayouts[s];
    const int r = (l.rowSense * p[l.rowAxis] + (n_ - 1)) / 2;
    const int c = (l.colSense * p[l.colAxis] + (n_ - 1)) / 2;
    if (r < 0 || r >= n_ || c < 0 || c >= n_) return -1;
    return s * n_ * n_ + r * n_ + c;
}

void FaceletGeometry::apply(std::string& cube, const Turn& t) const {
    const auto& pairs = quarterTurn(t.axis, t.layer);
    for (int q = 0; q < t.quarters; ++q) {
        // Most places are both a source and a target, so the old state is read from a copy;
        // otherwise a sticker could be carried on twice.
        const std::string before = cube;
        for (const auto& [from, to] : pairs)
            cube[static_cast<size_t>(to)] = before[static_cast<size_t>(from)];
    }
}

void FaceletGeometry::apply(std::string& cube, const std::vector<Turn>& turns) const {
    for (const Turn& t : turns) apply(cube, t);
}

void FaceletGeometry::apply(std::vector<int>& cube, const Turn& t) const {
    const auto& pairs = quarterTurn(t.axis, t.layer);
    for (int q = 0; q < t.quarters; ++q) {
        const std::vector<int> before = cube;
        for (const auto& [from, to] : pairs)
            cube[static_cast<size_t>(to)] = before[static_cast<size_t>(from)];
    }
}

std::string FaceletGeometry::solved() const {
    std::string s;
    for (int side = 0; side < 6; ++side) s.append(static_cast<size_t>(n_ * n_), kSides[side]);
    return s;
}

const FaceletGeometry& FaceletGeometry::Of(int n) {
    static std::map<int, std::unique_ptr<FaceletGeometry>> cache;
    auto& g = cache[n];
    if (!g) g = std::make_unique<FaceletGeometry>(n);
    // Entries are not removed, so the reference stays valid while other sizes are added.
    return *g;
}

std::vector<Turn> Inverse(const std::vector<Turn>& turns) {
    std::vector<Turn> out(turns.rbegin(), turns.rend());
    for (Turn& t : out) t.quarters = (4 - t.quarters) % 4;
    return out;
}

std::vector<Turn> Simplify(const std::vector<Turn>& turns) {
    std::vector<Turn> out;
    for (const Turn& t : turns) {
        if (t.quarters % 4 == 0) continue;
        // Look back through turns about the same axis (they commute) for the same layer.
        bool merged = false;
        for (size_t i = out.size(); i-- > 0;) {
            // Turns about different axes do not commute, so nothing beyond this one may be merged.
            if (out[i].axis != t.axis) break;
            if (out[i].layer == t.layer) {
                out[i].quarters = (out[i].quarters + t.quarters) % 4;
                // Removing a cancelled turn exposes the one before it: in R U U' R' the U goes
                // first, then R' meets R and nothing is left.
                if (out[i].quarters == 0) out.erase(out.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
        if (!merged) out.push_back(t);
    }
    return out;
}

std::string ToNotation(const Turn& t, int n) {
    cubegeo::NotationMove m;
    // The layer is named from its nearer outer face, and the middle one of odd sizes from R, U or
    // B. On N = 5, layer 1 about x has c = −2 and becomes the second layer from L.
    const int c = 2 * t.layer - (n - 1);
    static constexpr char kPositive[3] = {'R', 'U', 'B'};
    static constexpr char kNegative[3] = {'L', 'D', 'F'};
    if (c >= 0) {
        m.face = kPositive[t.axis];
        m.first = m.last = n - t.layer;
        m.quarters = t.quarters;
    } else {
        m.face = kNegative[t.axis];
        m.first = m.last = t.layer + 1;
        // From the opposite face the same turn runs the other way round.
        m.quarters = (4 - t.quarters) % 4;
    }
    return cubegeo::ToString(m, n);
}

std::string ToNotation(const std::vector<Turn>& turns, int n) {
    std::string out;
    for (const Turn& t : turns) {
        if (!out.empty()) out += ' ';
        out += ToNotation(t, n);
    }
    return out;
}

}  // namespace solver
