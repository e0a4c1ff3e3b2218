/*
 * Models the cube as a list of shell cubies, each with a home place, a current place and one of 24
 * rotations, all in exact integers. Solved builds the list, Apply moves and rotates the cubies of
 * the turned layers, and the queries derive colours, shape and stickers from the result without
 * changing it. Rotations are small indices into tables built on first use, so composing two is a
 * lookup. The order of the list never changes after Solved, and Serialize and Parse depend on that
 * order to tell which cubie an entry belongs to.
 */
#include "cube/CubeState.h"

#include "cube/CubeGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace cubegeo {

using Vec3i = std::array<int, 3>;

// ---------------------------------------------------------------------------------------------------
// The 24 rotations

namespace orient {
namespace {

// Lookup tables for the rotation group: the matrices, the product of each pair, the quarter turns
// about each axis, and the matching quaternions. The constructor must fill m completely first,
// because the later tables are found by searching it.
struct Tables {
    std::array<Matrix, 24> m{};
    std::array<std::array<uint8_t, 24>, 24> mul{};
    std::array<std::array<uint8_t, 4>, 3> turn{};
    std::array<eng::Quat, 24> quat{};

    // The product applies b first and then a, which gives Compose its outer and inner arguments.
    static Matrix Multiply(const Matrix& a, const Matrix& b) {
        Matrix r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
        return r;
    }
    int Find(const Matrix& x) const {
        for (int i = 0; i < 24; ++i)
            if (m[i] == x) return i;
        return -1;
    }

    Tables() {
        // Every signed permutation matrix with determinant +1; the identity first.
        int count = 0;
        // The order of these rows and of the sign bits fixes each rotation's index. Serialize
        // writes that index as a letter, so reordering them would change the meaning of text
        // already written.
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto& p : perms) {
            for (int signs = 0; signs < 8; ++signs) {
                Matrix x{};
                for (int r = 0; r < 3; ++r) x[r][p[r]] = (signs >> r) & 1 ? -1 : 1;
                const int det = x[0][0] * (x[1][1] * x[2][2] - x[1][2] * x[2][1]) -
                                x[0][1] * (x[1][0] * x[2][2] - x[1][2] * x[2][0]) +
                                x[0][2] * (x[1][0] * x[2][1] - x[1][1] * x[2][0]);
                // Six permutations with eight sign patterns give 48 matrices; half of them are
                // mirror images with determinant -1, so exactly 24 are kept and m is filled
                // without overrun.
                if (det == 1) m[count++] = x;
            }
        }
        for (int a = 0; a < 24; ++a)
            for (int b = 0; b < 24; ++b) mul[a][b] = static_cast<uint8_t>(Find(Multiply(m[a], m[b])));
        // +90° about +x: y to z; about +y: z to x; about +z: x to y (the engine's angle-axis sense).
        const Matrix quarter[3] = {
            {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
            {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
            {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        };
        // Entry q holds q quarter turns about the positive axis: 0 is the identity, 2 a half turn,
        // and 3 the same as -90 degrees.
        for (int axis = 0; axis < 3; ++axis) {
            Matrix acc = m[0];
            for (int q = 0; q < 4; ++q) {
                turn[axis][q] = static_cast<uint8_t>(Find(acc));
                acc = Multiply(quarter[axis], acc);
            }
        }
        // The quaternion exactly as the scene's snapped rotations are made: from the whole matrix.
        for (int i = 0; i < 24; ++i) {
            // glm indexes by column and then row, the reverse of Matrix, hence g[c][r]; swapping
            // them would give the inverse rotation.
            glm::mat3 g;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) g[c][r] = static_cast<float>(m[i][r][c]);
            quat[i] = glm::normalize(glm::quat_cast(g));
        }
    }
};

// Being a function-local static, the table is built at the first call, so other static
// initialisers can use it whatever order they run in.
const Tables& T() {
    static const Tables t;
    return t;
}

}  // namespace

const Matrix& Of(int index) {
    return T().m[static_cast<size_t>(index)];
}
int Compose(int outer, int inner) {
    return T().mul[static_cast<size_t>(outer)][static_cast<size_t>(inner)];
}
// The double modulo brings negative counts into 0..3: -1 becomes 3, and -6 becomes 2.
int Turn(int axis, int quarters) {
    return T().turn[static_cast<size_t>(axis)][static_cast<size_t>(((quarters % 4) + 4) % 4)];
}
eng::Quat Quaternion(int index) {
    return T().quat[static_cast<size_t>(index)];
}

}  // namespace orient

// ---------------------------------------------------------------------------------------------------
// Turns

LayerTurn LayerTurn::About(const eng::Vec3& direction, int first, int last, int sense) {
    // The direction must already be rounded to an axis, because the cast truncates: 0.99 becomes 0
    // and is not recognised. If no component matches, axis 0 stays.
    LayerTurn t;
    t.axis = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(direction[i])) == 1) {
            t.axis = i;
            break;
        }
    const float sign = direction[t.axis] >= 0.f ? 1.f : -1.f;
    t.first = std::min(first, last);
    t.last = std::max(first, last);
    // A turn is stored about the positive axis, so a negative direction flips the sense: +1 about
    // (0, -1, 0) becomes 3 quarters about +y.
    t.quarters = sign * static_cast<float>(sense) > 0.f ? 1 : 3;
    return t;
}

// Points along the positive axis whichever way the turn goes; the sense lives in quarters.
eng::Vec3 LayerTurn::AxisVector() const {
    eng::Vec3 v(0.f);
    v[std::clamp(axis, 0, 2)] = 1.f;
    return v;
}

namespace {

Vec3i Mul(const orient::Matrix& m, const Vec3i& v) {
    Vec3i r{};
    for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}
// Multiplies by the transpose, which for a rotation is its inverse: it takes a direction in the
// cube's axes back into the cubie's own axes.
Vec3i MulT(const orient::Matrix& m, const Vec3i& v) {
    Vec3i r{};
    for (int i = 0; i < 3; ++i) r[i] = m[0][i] * v[0] + m[1][i] * v[1] + m[2][i] * v[2];
    return r;
}
Vec3i ToInt(const std::array<int8_t, 3>& v) {
    return {v[0], v[1], v[2]};
}

// Outward normals of face slots 0..5 in the cubie's own axes (the cubie template's order), and of
// the sides U R F D L B in the cube's axes.
constexpr Vec3i kSlot[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
// This order is shared by kLetters, kLayouts and the numbers in SideAt, and it sets the order of
// the blocks in FaceSlots, so all of them must change together. Front is -z.
constexpr Vec3i kSide[6] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}};
constexpr char kLetters[6] = {'U', 'R', 'F', 'D', 'L', 'B'};

int SideIndex(const Vec3i& n) {
    for (int s = 0; s < 6; ++s)
        if (kSide[s] == n) return s;
    return -1;
}
int SlotIndex(const Vec3i& n) {
    for (int k = 0; k < 6; ++k)
        if (kSlot[k] == n) return k;
    return -1;
}
// The side a cubie on the outer layer of `axis` at the positive (or negative) end lies on.
int SideAt(int axis, bool positive) {
    // Indexed by axis and giving kSide numbers: +x, +y, +z are R, U, B and -x, -y, -z are L, D, F.
    static constexpr int kPos[3] = {1, 0, 5}, kNeg[3] = {4, 3, 2};
    return positive ? kPos[axis] : kNeg[axis];
}

// How a side's stickers are read: the axis and sense of its rows (top to bottom) and columns (left
// to right), as seen from outside.
struct SideLayout {
    int rowAxis, rowSense, colAxis, colSense;
};
// A sense of -1 puts the highest coordinate first. For U the rows run from the back (+z) to the
// front and the columns from -x to +x.
constexpr SideLayout kLayouts[6] = {
    {2, -1, 0, 1}, {1, -1, 2, 1}, {1, -1, 0, 1}, {2, 1, 0, 1}, {1, -1, 2, -1}, {1, -1, 0, -1},
};

}  // namespace

// Turns the single layer that holds the given cubie, across the given direction. A direction index
// outside 0..5 is clamped to the nearest end.
LayerTurn ScrambleTurn(const CubeState& s, int direction, size_t cubie, int sense) {
    const eng::Vec3& d = kDirections[static_cast<size_t>(std::clamp(direction, 0, 5))];
    const int layer = s.LayerOf(cubie, AxisOf(d));
    return LayerTurn::About(d, layer, layer, sense);
}

// The full cube less its hidden core: 27 - 1 = 26 for size 3, and 8 - 0 = 8 for size 2.
int ShellCount(int n) {
    const int inner = std::max(n - 2, 0);
    return n * n * n - inner * inner * inner;
}

// Sizes outside 2..10 are clamped, not refused. The loops run y, then z, then x, and this nesting
// is the cubie order that serialized text relies on.
CubeState CubeState::Solved(int n, bool strange) {
    CubeState s;
    s.m_N = std::clamp(n, 2, 10);
    s.m_Strange = strange;
    const int top = s.m_N - 1;
    s.m_Cubies.reserve(static_cast<size_t>(ShellCount(s.m_N)));
    for (int i = 0; i < s.m_N; ++i)
        for (int j = 0; j < s.m_N; ++j)
            for (int k = 0; k < s.m_N; ++k) {
                const bool inside = i > 0 && i < top && j > 0 && j < top && k > 0 && k < top;
                if (inside) continue;
                Cubie c;
                // Coordinates are doubled and centred so that even sizes stay whole numbers: size
                // 3 uses -2, 0, 2 and size 4 uses -3, -1, 1, 3. Neighbours are 2 apart, and size
                // 10 reaches 9, well inside int8_t.
                c.home = {static_cast<int8_t>(2 * k - top), static_cast<int8_t>(2 * i - top),
                          static_cast<int8_t>(2 * j - top)};
                c.pos = c.home;
                s.m_Cubies.push_back(c);
            }
    return s;
}

// Halving undoes the doubled coordinates, so neighbouring cubies are one unit apart and the cube
// is centred on the origin.
eng::Vec3 CubeState::Position(size_t cubie) const {
    const Cubie& c = m_Cubies[cubie];
    return {static_cast<float>(c.pos[0]) * 0.5f, static_cast<float>(c.pos[1]) * 0.5f,
            static_cast<float>(c.pos[2]) * 0.5f};
}

void CubeState::Apply(const LayerTurn& t) {
    if (t.axis < 0 || t.axis > 2 || m_N == 0) return;
    const int q = ((t.quarters % 4) + 4) % 4;
    if (q == 0) return;
    // The layer range is cut to the cube and converted to doubled coordinates; on size 3, layers
    // 1..2 become 0..2. A range wholly outside the cube, or with first above last, selects no
    // cubie.
    const int lo = 2 * std::max(t.first, 0) - (m_N - 1);
    const int hi = 2 * std::min(t.last, m_N - 1) - (m_N - 1);
    const int r = orient::Turn(t.axis, q);
    const orient::Matrix& m = orient::Of(r);
    for (Cubie& c : m_Cubies) {
        const int p = c.pos[t.axis];
        if (p < lo || p > hi) continue;
        const Vec3i np = Mul(m, ToInt(c.pos));
        c.pos = {static_cast<int8_t>(np[0]), static_cast<int8_t>(np[1]), static_cast<int8_t>(np[2])};
        // The turn is about the cube's axes, so it goes outside the rotation the cubie already
        // has. Swapped arguments would turn the cubie about its own axes instead.
        c.rot = static_cast<uint8_t>(orient::Compose(r, c.rot));
    }
}

// Each side must show the same slot on all of its cubies. Which slot that is does not matter, so a
// solved cube turned as a whole still passes, and so does a centre spun about its own normal.
bool CubeState::ColoursSolved() const {
    const int b = m_N - 1;
    std::array<int, 6> sideSlot;
    sideSlot.fill(-1);
    for (const Cubie& c : m_Cubies) {
        const orient::Matrix& m = orient::Of(c.rot);
        for (int axis = 0; axis < 3; ++axis) {
            const int p = c.pos[axis];
            if (p != b && p != -b) continue;
            const int s = SideAt(axis, p > 0);
            // The slot the rotation carries onto that side's normal.
            const int slot = SlotIndex(MulT(m, kSide[s]));
            if (sideSlot[s] < 0)
                sideSlot[s] = slot;
            else if (sideSlot[s] != slot)
                return false;
        }
    }
    return true;
}

// Tells whether the unequal boxes of a strange cube still fit into a plain block. On each axis,
// cubies of one layer must span the same extent, and neighbouring layers must meet without gap or
// overlap. After a quarter turn of the top layer of a solved cube, a right-column cubie spans
// -4..-1 in z, while unturned cubies of that layer span -3..-1, so the answer is false.
bool CubeState::ShapeWhole() const {
    if (!m_Strange) return true;
    // A cubie's box in its own axes, doubled: the left column is 0.5 wide (0..0.5 about its centre),
    // the right one 1.5 (−0.5..1), the rest 1.
    for (int axis = 0; axis < 3; ++axis) {
        std::map<int, std::pair<int, int>> layers;  // layer -> shared extent
        for (size_t i = 0; i < m_Cubies.size(); ++i) {
            const Cubie& c = m_Cubies[i];
            const int column = Column(i);
            const int x0 = column == 0 ? 0 : -1, x1 = column == 2 ? 2 : (column == 0 ? 1 : 1);
            const orient::Matrix& m = orient::Of(c.rot);
            int lo = c.pos[axis], hi = c.pos[axis];
            const std::pair<int, int> own[3] = {{x0, x1}, {-1, 1}, {-1, 1}};
            for (int e = 0; e < 3; ++e) {
                const int f = m[axis][e];
                // One entry in each matrix row is nonzero, so one own axis contributes here. An
                // entry of -1 mirrors the box and swaps its ends, hence the min and max.
                lo += std::min(f * own[e].first, f * own[e].second);
                hi += std::max(f * own[e].first, f * own[e].second);
            }
            auto [it, fresh] = layers.try_emplace(c.pos[axis], lo, hi);
            if (!fresh && it->second != std::pair<int, int>(lo, hi)) return false;
        }
        // The map iterates in rising layer order, so each layer's end can be compared with the
        // next one's start. Solved, the x extents are -2..-1, -1..1 and 1..4.
        const std::pair<int, int>* prev = nullptr;
        for (const auto& [index, extent] : layers) {
            if (prev && prev->second != extent.first) return false;
            prev = &extent;
        }
    }
    return true;
}

// Returns one slot number per visible sticker, side by side in kSide order and row by row within a
// side.
std::vector<int> CubeState::FaceSlots() const {
    const size_t side = static_cast<size_t>(m_N) * static_cast<size_t>(m_N);
    std::vector<int> slots(6 * side, -1);
    const int b = m_N - 1;
    for (const Cubie& c : m_Cubies) {
        const orient::Matrix& m = orient::Of(c.rot);
        for (int k = 0; k < 6; ++k) {
            const int s = SideIndex(Mul(m, kSlot[k]));
            const Vec3i& nrm = kSide[s];
            const int axis = nrm[0] != 0 ? 0 : nrm[1] != 0 ? 1 : 2;
            if (c.pos[axis] * nrm[axis] != b) continue;  // only a face on the outside shows
            const SideLayout& l = kLayouts[s];
            // Maps a doubled coordinate from -b..b to 0..n-1. On size 3, the front cubie at (-2,
            // 2, -2) gets row 0 and column 0, which is entry 2 * 9 + 0 = 18.
            const int row = (l.rowSense * c.pos[l.rowAxis] + b) / 2;
            const int col = (l.colSense * c.pos[l.colAxis] + b) / 2;
            slots[static_cast<size_t>(s) * side + static_cast<size_t>(row * m_N + col)] = k;
        }
    }
    return slots;
}

// Names each sticker after the side its slot faces on a solved cube, so slot 0, facing -z, reads F
// wherever it has moved.
std::string CubeState::Facelets() const {
    // Slot k sits, on the solved cube, on the side its own normal points to.
    std::array<char, 6> letter{};
    for (int k = 0; k < 6; ++k) letter[static_cast<size_t>(k)] = kLetters[SideIndex(kSlot[k])];
    const std::vector<int> slots = FaceSlots();
    std::string out(slots.size(), '?');
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] >= 0) out[i] = letter[static_cast<size_t>(slots[i])];
    return out;
}

// Writes the size, an s if strange, a colon, then four characters per cubie: its x, y and z layers
// and its rotation as a letter from a to x. Layers 0, 2, 1 with rotation 3 give "021d". One digit
// per layer is enough because sizes stop at 10.
std::string CubeState::Serialize() const {
    std::string out = fmt::format("{}{}:", m_N, m_Strange ? "s" : "");
    out.reserve(out.size() + 4 * m_Cubies.size());
    for (size_t i = 0; i < m_Cubies.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) out += static_cast<char>('0' + LayerOf(i, axis));
        out += static_cast<char>('a' + m_Cubies[i].rot);
    }
    return out;
}

// Returns a state only if the whole text passes; otherwise it returns nullopt and puts the reason
// in error, if given. On success error is left untouched.
std::optional<CubeState> CubeState::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<CubeState> {
        if (error) *error = why;
        return std::nullopt;
    };
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return fail("no size before ':'");
    std::string_view head = text.substr(0, colon);
    const bool strange = head.back() == 's';
    if (strange) head.remove_suffix(1);
    if (head.empty() || head.size() > 2 ||
        !std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fail(fmt::format("'{}' is no cube size", text.substr(0, colon)));
    // One or two digits are guaranteed here, so stoi can neither throw nor overflow.
    const int n = std::stoi(std::string(head));
    if (n < 2 || n > 10) return fail(fmt::format("size {} is not 2 to 10", n));
    if (strange && n != 3) return fail("only the 3x3x3 cube comes strange");
    // Supplies the homes in the order Serialize wrote them; the loop below then replaces each
    // place and rotation.
    CubeState s = Solved(n, strange);
    const std::string_view body = text.substr(colon + 1);
    // The exact length lets the loop take four characters per cubie without further bounds checks.
    if (body.size() != 4 * s.m_Cubies.size())
        return fail(fmt::format("{} characters for {} cubies, expected {}", body.size(), s.m_Cubies.size(),
                                4 * s.m_Cubies.size()));
    const int top = n - 1;
    std::vector<bool> taken(static_cast<size_t>(n * n * n), false);
    for (size_t i = 0; i < s.m_Cubies.size(); ++i) {
        Cubie& c = s.m_Cubies[i];
        const std::string_view e = body.substr(4 * i, 4);
        int index = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int l = e[static_cast<size_t>(axis)] - '0';
            if (l < 0 || l > top)
                return fail(fmt::format("cubie {}: layer '{}' is off the cube", i, e[axis]));
            c.pos[static_cast<size_t>(axis)] = static_cast<int8_t>(2 * l - top);
            // Reads the three layers as digits in base n, giving each place its own number: layers
            // 2, 0, 1 on size 3 give 19.
            index = index * n + l;
        }
        const int rot = e[3] - 'a';
        if (rot < 0 || rot >= 24) return fail(fmt::format("cubie {}: '{}' is no orientation", i, e[3]));
        c.rot = static_cast<uint8_t>(rot);
        if (taken[static_cast<size_t>(index)])
            return fail(fmt::format("cubie {}: its place is taken twice", i));
        taken[static_cast<size_t>(index)] = true;
        // Every sticker that faced out at home faces out here (so inner places and sideways turns fail).
        const orient::Matrix& m = orient::Of(c.rot);
        int outHome = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (c.home[axis] != top && c.home[axis] != -top) continue;
            ++outHome;
            Vec3i out{};
            out[axis] = c.home[axis] > 0 ? 1 : -1;
            const Vec3i now = Mul(m, out);
            const int a = now[0] != 0 ? 0 : now[1] != 0 ? 1 : 2;
            // The rotated normal must point outward from an outer layer: the product is top only
            // when the coordinate and the normal have the same sign and the cubie lies on that
            // side.
            if (c.pos[a] * now[a] != top)
                return fail(fmt::format("cubie {}: a sticker faces into the cube", i));
        }
        // The sticker test alone would let a centre, with one sticker, sit in an edge place with
        // that sticker facing out. Comparing the counts of outer sides, 1 against 2, rejects it.
        int outNow = 0;
        for (int axis = 0; axis < 3; ++axis) outNow += (c.pos[axis] == top || c.pos[axis] == -top) ? 1 : 0;
        if (outNow != outHome) return fail(fmt::format("cubie {}: not a place of its kind", i));
    }
    return s;
}

}  // namespace cubegeo
