#include "cube/CubeNotation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>
#include "cube/CubeGeometry.h"
#include "platform/core/Utf8.h"

namespace cubegeo {

namespace {

bool IsFace(char c) {
    return std::string_view("UDLRFB").find(c) != std::string_view::npos;
}
bool IsSlice(char c) {
    return c == 'M' || c == 'E' || c == 'S';
}
bool IsRotation(char c) {
    return c == 'x' || c == 'y' || c == 'z';
}

// The whole character that starts at byte `at`, as it is to be quoted: a malformed byte as \xNN,
// so a message never holds half a character.
std::string CharacterAt(std::string_view text, size_t at) {
    const std::string s(text);
    size_t next = at;
    const uint32_t cp = eng::NextCodePoint(s, next);
    if ((cp == 0xFFFD && s.compare(at, 3, "\xEF\xBF\xBD") != 0) || cp < 0x20 || cp == 0x7F)
        return fmt::format("\\x{:02X}", static_cast<unsigned char>(text[at]));
    if (cp >= 0x80 && cp < 0xA0) return fmt::format("\\u{:04X}", cp);  // a C1 control, shown not sent
    return s.substr(at, next - at);
}

// The column of byte `at` as a reader counts it: in characters, from 1.
size_t ColumnOf(std::string_view text, size_t at) {
    const std::string s(text.substr(0, at));
    size_t i = 0, column = 1;
    while (i < s.size()) {
        eng::NextCodePoint(s, i);
        ++column;
    }
    return column;
}

// Characters pasted from typeset text in place of the apostrophe of a counter-clockwise turn.
bool LooksLikePrime(std::string_view ch) {
    return ch == "\u2019" || ch == "\u2018" || ch == "\u2032" || ch == "\u00B4" || ch == "`";
}

// The outward normal of the face a move turns like (clockwise = +90° about it in this engine).
eng::Vec3 TurnNormal(char face, const NotationFrame& f) {
    switch (face) {
        case 'U':
        case 'y':
            return f.up;
        case 'D':
        case 'E':
            return -f.up;
        case 'R':
        case 'x':
            return f.right;
        case 'L':
        case 'M':
            return -f.right;
        case 'F':
        case 'S':
        case 'z':
            return f.front;
        default:  // B
            return -f.front;
    }
}

}  // namespace

NotationResult ParseNotation(std::string_view text, int n) {
    NotationResult r;
    size_t i = 0;
    auto fail = [&](size_t at, const std::string& why) {
        r.moves.clear();
        r.error = fmt::format("column {}: {}", ColumnOf(text, at), why);
        return r;
    };
    while (i < text.size()) {
        const char c0 = text[i];
        if (c0 == ' ' || c0 == '\t' || c0 == ',') {
            ++i;
            continue;
        }
        const size_t start = i;
        int number = 0;
        bool hasNumber = false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            number = std::min(number * 10 + (text[i] - '0'), 1000);
            hasNumber = true;
            ++i;
        }
        if (i >= text.size()) return fail(start, fmt::format("'{}' names no face", text.substr(start)));
        const char c = text[i];
        NotationMove m;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (IsFace(c) || (IsFace(upper) && c != upper)) {
            m.face = upper;
            bool wide = c != upper;  // r = Rw
            ++i;
            if (!wide && i < text.size() && text[i] == 'w') {
                wide = true;
                ++i;
            }
            if (hasNumber && number < 1) return fail(start, "layer numbers start at 1");
            if (hasNumber && number > n)
                return fail(start, fmt::format("layer {} is beyond a {}x{}x{} cube", number, n, n, n));
            if (wide) {
                m.first = 1;
                m.last = hasNumber ? number : 2;
                if (m.last > n)
                    return fail(start, fmt::format("a wide turn needs at least {} layers", m.last));
            } else {
                m.first = m.last = hasNumber ? number : 1;
            }
        } else if (IsSlice(c) || IsRotation(c)) {
            if (hasNumber) return fail(start, fmt::format("{} takes no layer number", c));
            ++i;
            m.face = c;
            if (IsSlice(c)) {
                if (n % 2 == 0)
                    return fail(start, fmt::format("{} needs an odd size, the cube is {}x{}x{}", c, n, n, n));
                m.first = m.last = (n + 1) / 2;
            } else {
                m.first = 1;
                m.last = n;
            }
        } else {
            const std::string ch = CharacterAt(text, i);
            if (LooksLikePrime(ch))
                return fail(
                    i, fmt::format("unknown move '{}' (a counter-clockwise turn is written with ')", ch));
            return fail(i, fmt::format("unknown move '{}'", ch));
        }
        // Suffix: ' or 2, or both in either order.
        bool prime = false, twice = false;
        while (i < text.size() && (text[i] == '\'' || text[i] == '2')) {
            bool& flag = text[i] == '\'' ? prime : twice;
            if (flag) return fail(i, fmt::format("'{}' given twice", text[i]));
            flag = true;
            ++i;
        }
        m.quarters = twice ? 2 : (prime ? 3 : 1);
        r.moves.push_back(m);
    }
    return r;
}

std::vector<LayerTurn> ToLayerTurns(const NotationMove& m, int n, const NotationFrame& frame) {
    const eng::Vec3 normal = RoundDirection(TurnNormal(m.face, frame));
    const int axis = std::max(AxisOf(normal), 0);
    const bool positive = normal[axis] >= 0.f;
    const int first = std::clamp(m.first, 1, n), last = std::clamp(m.last, 1, n);
    // Layers counted from the face, as layer indices along the positive axis.
    const int lo = positive ? n - last : first - 1;
    const int hi = positive ? n - first : last - 1;
    // Clockwise seen from outside the face is +90 degrees about its outward normal.
    const LayerTurn t = LayerTurn::About(normal, lo, hi, m.quarters == 3 ? -1 : 1);
    std::vector<LayerTurn> out{t};
    if (m.quarters == 2) out.push_back(t);
    return out;
}

std::vector<LayerTurn> ToLayerTurns(const std::vector<NotationMove>& moves, int n,
                                    const NotationFrame& frame) {
    std::vector<LayerTurn> out;
    for (const NotationMove& m : moves)
        for (const LayerTurn& t : ToLayerTurns(m, n, frame)) out.push_back(t);
    return out;
}

NotationMove FromLayerTurn(const LayerTurn& t, int n) {
    const int axis = std::clamp(t.axis, 0, 2);
    const int lo = std::clamp(t.first, 0, n - 1), hi = std::clamp(t.last, lo, n - 1);
    // The sense about the positive axis: +1 for +90 degrees, -1 for -90, 2 for a half turn.
    const int q = ((t.quarters % 4) + 4) % 4;
    auto quarters = [q](int outward) { return q == 2 ? 2 : (q == 1) == (outward > 0) ? 1 : 3; };
    static constexpr char kPositive[3] = {'R', 'U', 'B'};
    static constexpr char kNegative[3] = {'L', 'D', 'F'};
    static constexpr char kRotation[3] = {'x', 'y', 'z'};
    static constexpr char kSlice[3] = {'M', 'E', 'S'};
    NotationMove m;
    if (lo == 0 && hi == n - 1) {
        // x and z turn like R and B's opposite F: x about +x, y about +y, z about -z (like F).
        m.face = kRotation[axis];
        m.first = 1;
        m.last = n;
        m.quarters = quarters(axis == 2 ? -1 : 1);
        return m;
    }
    if (lo == hi && n % 2 == 1 && lo == (n - 1) / 2) {
        // The middle slice: M, E and S turn like L, D and F, whose normals are -x, -y and -z.
        m.face = kSlice[axis];
        m.first = m.last = (n + 1) / 2;
        m.quarters = quarters(-1);
        return m;
    }
    // The side nearer the range: a wide turn reaches a face, a single layer counts from the nearer one.
    const bool positive = hi == n - 1 || (lo != 0 && lo + hi > n - 1);
    m.face = positive ? kPositive[axis] : kNegative[axis];
    const int from = positive ? n - hi : lo + 1;  // layer numbers counted from that face
    const int to = positive ? n - lo : hi + 1;
    const bool wide = lo != hi && (hi == n - 1 || lo == 0);
    m.first = wide ? 1 : from;
    m.last = wide ? to : from;
    m.quarters = quarters(positive ? 1 : -1);
    return m;
}

std::vector<NotationMove> ToMoves(const LayerTurn& t, int n) {
    const int lo = std::clamp(t.first, 0, n - 1), hi = std::clamp(t.last, lo, n - 1);
    if (lo == hi || lo == 0 || hi == n - 1) return {FromLayerTurn(t, n)};
    std::vector<NotationMove> out;
    for (int l = lo; l <= hi; ++l) out.push_back(FromLayerTurn({t.axis, l, l, t.quarters}, n));
    return out;
}

std::string ToNotation(std::span<const LayerTurn> turns, int n) {
    std::vector<NotationMove> moves;
    for (const LayerTurn& t : turns)
        for (const NotationMove& m : ToMoves(t, n)) moves.push_back(m);
    return ToString(moves, n);
}

std::string ToString(const NotationMove& m, int n) {
    std::string s;
    if (IsFace(m.face)) {
        if (m.first == 1 && m.last == 1) {
            s = m.face;
        } else if (m.first == 1) {
            s = (m.last == 2 ? "" : std::to_string(m.last)) + m.face + "w";
        } else {
            s = std::to_string(m.first) + m.face;
        }
    } else {
        s = m.face;
    }
    (void)n;
    if (m.quarters == 2) s += '2';
    if (m.quarters == 3) s += '\'';
    return s;
}

std::string ToString(const std::vector<NotationMove>& moves, int n) {
    std::string out;
    for (const auto& m : moves) {
        if (!out.empty()) out += ' ';
        out += ToString(m, n);
    }
    return out;
}

std::vector<NotationMove> Inverse(const std::vector<NotationMove>& moves) {
    std::vector<NotationMove> out(moves.rbegin(), moves.rend());
    for (auto& m : out) m.quarters = 4 - m.quarters;  // 1 and 3 swap, 2 stays
    return out;
}

}  // namespace cubegeo
