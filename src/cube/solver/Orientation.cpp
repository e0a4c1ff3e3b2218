/*
 * Builds the list of whole-cube orientations once from two generating turns, and checks or applies
 * such colour maps. A caller finds the map that fits how its cube stands, relabels the stickers
 * with it, and can then read each letter as the side it belongs on.
 */
#include "cube/solver/Orientation.h"

#include <algorithm>

#include "cube/solver/FaceletCube.h"

namespace solver {

const std::vector<ColourMap>& Orientations() {
    static const std::vector<ColourMap> all = [] {
        // The whole-cube turns about x and y, read off where the centres of a 3x3x3 go.
        const FaceletGeometry& g = FaceletGeometry::Of(3);
        std::array<ColourMap, 2> gens{};
        for (int axis = 0; axis < 2; ++axis) {
            std::string s = g.solved();
            for (int layer = 0; layer < 3; ++layer) g.apply(s, Turn{axis, layer, 1});
            for (int side = 0; side < 6; ++side)
                gens[static_cast<size_t>(axis)]
                    [static_cast<size_t>(SideIndex(s[static_cast<size_t>(side * 9 + 4)]))] = side;
        }
        // The list grows while it is read: each entry is followed by both generators, and since
        // only new maps are added the loop ends when the set is closed.
        std::vector<ColourMap> out{{0, 1, 2, 3, 4, 5}};
        for (size_t i = 0; i < out.size(); ++i) {
            for (const ColourMap& gen : gens) {
                ColourMap m{};
                for (size_t c = 0; c < 6; ++c) m[c] = gen[static_cast<size_t>(out[i][c])];
                if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
            }
        }
        return out;
    }();
    return all;
}

bool IsOrientation(const ColourMap& m) {
    const auto& all = Orientations();
    return std::find(all.begin(), all.end(), m) != all.end();
}

void Relabel(std::string& facelets, const ColourMap& m) {
    for (char& ch : facelets) {
        const int s = SideIndex(ch);
        if (s >= 0) ch = kSides[m[static_cast<size_t>(s)]];
    }
}

int PlaceOnN(int place3, int n) {
    const int side = place3 / 9, r = (place3 % 9) / 3, c = place3 % 3;
    // The middle line goes to (n − 1) / 2, the outer ones to 0 and n − 1. On N = 5, place 14 (R,
    // row 1, column 2) becomes 25 + 2 · 5 + 4 = 39.
    auto map = [n](int v) { return v == 0 ? 0 : v == 2 ? n - 1 : (n - 1) / 2; };
    return side * n * n + map(r) * n + map(c);
}

}  // namespace solver
