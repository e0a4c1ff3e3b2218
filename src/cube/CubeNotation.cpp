#include "cube/CubeNotation.h"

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
                return fail(i, fmt::format("unknown move '{}' (a counter-clockwise turn is written with ')", ch));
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
    const int axis = AxisOf(normal);
    const float sign = axis >= 0 ? normal[axis] : 1.f;
    const float b = static_cast<float>(n - 1) * 0.5f;
    LayerTurn t;
    t.axis = m.quarters == 3 ? -normal : normal;
    for (int k = m.first; k <= m.last && k <= n; ++k)
        t.coordinates.push_back(sign * (b - static_cast<float>(k - 1)));
    std::vector<LayerTurn> out;
    out.push_back(t);
    if (m.quarters == 2) out.push_back(t);
    return out;
}

NotationMove FromLayerTurn(const eng::Vec3& axisDir, float coordinate, int sense, int n) {
    const int axis = AxisOf(axisDir);
    const float b = static_cast<float>(n - 1) * 0.5f;
    // The turn as an angle about the positive axis.
    const float angle = axisDir[axis] * static_cast<float>(sense);
    NotationMove m;
    if (n % 2 == 1 && std::fabs(coordinate) < 0.25f) {
        // The middle slice: M, E and S turn like L, D and F, whose normals are −x, −y and −z.
        static constexpr char kSlice[3] = {'M', 'E', 'S'};
        m.face = kSlice[axis];
        m.first = m.last = (n + 1) / 2;
        m.quarters = -angle > 0 ? 1 : 3;
        return m;
    }
    // The face on the side of the layer: +x R, −x L, +y U, −y D, +z B, −z F.
    const float side = coordinate > 0 ? 1.f : -1.f;
    static constexpr char kPositive[3] = {'R', 'U', 'B'};
    static constexpr char kNegative[3] = {'L', 'D', 'F'};
    m.face = side > 0 ? kPositive[axis] : kNegative[axis];
    m.first = m.last = static_cast<int>(std::lround(b - side * coordinate)) + 1;
    m.quarters = angle * side > 0 ? 1 : 3;
    return m;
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
