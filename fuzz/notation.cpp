// The cube notation over any bytes, for every size: whatever is read turns into layer turns inside
// the cube, prints as notation that reads back as the same moves, and undoes itself; whatever is
// refused is explained in one line that quotes whole characters (valid UTF-8 in, valid UTF-8 out).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cube/CubeNotation.h"

namespace {

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

bool Same(const cubegeo::NotationMove& a, const cubegeo::NotationMove& b) {
    return a.face == b.face && a.first == b.first && a.last == b.last && a.quarters == b.quarters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int n = 2 + data[0] % 9;  // sizes 2..10
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const cubegeo::NotationResult r = cubegeo::ParseNotation(text, n);
    if (!r.ok()) {
        if (!r.moves.empty()) std::abort();
        for (unsigned char c : r.error)
            if (c < 0x20 || c == 0x7F) std::abort();
        if (ValidUtf8(text) && !ValidUtf8(r.error)) std::abort();
        return 0;
    }
    const float edge = static_cast<float>(n - 1) * 0.5f + 1e-4f;
    for (const auto& m : r.moves) {
        if (m.first < 1 || m.last < m.first || m.last > n) std::abort();
        if (m.quarters < 1 || m.quarters > 3) std::abort();
        const auto turns = cubegeo::ToLayerTurns(m, n);
        if (turns.size() != (m.quarters == 2 ? 2u : 1u)) std::abort();
        for (const auto& t : turns) {
            if (t.coordinates.size() != static_cast<size_t>(m.last - m.first + 1)) std::abort();
            const float len = std::fabs(t.axis.x) + std::fabs(t.axis.y) + std::fabs(t.axis.z);
            if (std::fabs(len - 1.f) > 1e-4f) std::abort();  // a principal direction
            for (float c : t.coordinates)
                if (!(std::fabs(c) <= edge)) std::abort();
        }
    }
    // Printed and read again: the same moves.
    const std::string printed = cubegeo::ToString(r.moves, n);
    const cubegeo::NotationResult again = cubegeo::ParseNotation(printed, n);
    if (!again.ok() || again.moves.size() != r.moves.size()) std::abort();
    for (size_t i = 0; i < r.moves.size(); ++i)
        if (!Same(r.moves[i], again.moves[i])) std::abort();
    // The inverse of the inverse is the sequence itself.
    const auto back = cubegeo::Inverse(cubegeo::Inverse(r.moves));
    for (size_t i = 0; i < r.moves.size(); ++i)
        if (!Same(r.moves[i], back[i])) std::abort();
    return 0;
}
