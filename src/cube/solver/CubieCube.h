#pragma once
// The 3x3x3 (and the 2x2x2's corners) as cubies: corner and edge permutation and orientation, with
// the 18 face turns U R F D L B (clockwise, half, counter-clockwise; move m = face·3 + quarters − 1).
// Corners URF UFL ULB UBR DFR DLF DBL DRB, edges UR UF UL UB DR DF DL DB FR FL BL BR.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solver {

struct CubieCube {
    std::array<uint8_t, 8> cp{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<uint8_t, 8> co{};
    std::array<uint8_t, 12> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<uint8_t, 12> eo{};

    bool operator==(const CubieCube&) const = default;
    // This cube followed by `b`.
    CubieCube operator*(const CubieCube& b) const;
    CubieCube inverse() const;

    int cornerParity() const;
    int edgeParity() const;
    // A state the face turns reach: twists sum to 0 mod 3, flips to 0 mod 2, equal parities.
    bool reachable() const;
    bool cornersReachable() const;  // the twist alone (the 2x2x2)

    static const CubieCube& Move(int m);
};

// The 3x3x3 sticker places of each corner (U or D sticker first, then clockwise) and each edge.
extern const int kCornerFacelet[8][3];
extern const int kEdgeFacelet[12][2];

// Reads the corners (and with `edges`, the edges) from 3x3x3-style stickers: `at(i)` gives the side
// index (0..5) at 3x3x3 place i. Empty when a piece shows colours no piece has, or twice the same.
template <class At>
std::optional<CubieCube> CubieFromStickers(At at, bool edges);

// The 54 letters of a cube.
std::string ToFacelets(const CubieCube& c);

}  // namespace solver

#include "cube/solver/CubieCube.inl"
