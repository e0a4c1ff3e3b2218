/*
 * Does the arithmetic of cubies and turns them back into stickers. Products, inverses and the
 * reachability checks all index by place: cp and ep name the piece sitting there, co and eo its
 * twist or flip. The 18 moves are read off the sticker model in FaceletGeometry, so both views of
 * the cube agree on what a turn does.
 */
#include "cube/solver/CubieCube.h"

#include "cube/solver/FaceletCube.h"

namespace solver {

// Places 0..53: U 0..8, R 9..17, F 18..26, D 27..35, L 36..44, B 45..53.
const int kCornerFacelet[8][3] = {
    {8, 9, 20}, {6, 18, 38}, {0, 36, 47}, {2, 45, 11}, {29, 26, 15}, {27, 44, 24}, {33, 53, 42}, {35, 17, 51},
};
// The first sticker is the reference for the flip: the U or D one, or the F or B one on the four
// edges that have neither.
const int kEdgeFacelet[12][2] = {
    {5, 10},  {7, 19},  {3, 37},  {1, 46},  {32, 16}, {28, 25},
    {30, 43}, {34, 52}, {23, 12}, {21, 41}, {50, 39}, {48, 14},
};

CubieCube CubieCube::operator*(const CubieCube& b) const {
    CubieCube r;
    for (size_t i = 0; i < 8; ++i) {
        // Place i receives the piece this cube has at b.cp[i]; it keeps its own twist and gains
        // the one b adds.
        r.cp[i] = cp[b.cp[i]];
        r.co[i] = static_cast<uint8_t>((co[b.cp[i]] + b.co[i]) % 3);
    }
    for (size_t i = 0; i < 12; ++i) {
        r.ep[i] = ep[b.ep[i]];
        r.eo[i] = static_cast<uint8_t>((eo[b.ep[i]] + b.eo[i]) % 2);
    }
    return r;
}

CubieCube CubieCube::inverse() const {
    CubieCube r;
    for (size_t i = 0; i < 8; ++i) r.cp[cp[i]] = static_cast<uint8_t>(i);
    // Reads r.cp, so the permutation has to be inverted before the twists.
    for (size_t i = 0; i < 8; ++i) r.co[i] = static_cast<uint8_t>((3 - co[r.cp[i]]) % 3);
    for (size_t i = 0; i < 12; ++i) r.ep[ep[i]] = static_cast<uint8_t>(i);
    for (size_t i = 0; i < 12; ++i) r.eo[i] = eo[r.ep[i]];
    return r;
}

namespace {
template <size_t N>
int Parity(const std::array<uint8_t, N>& p) {
    // Swapping two entries changes the count of out-of-order pairs by an odd number, so its last
    // bit is the parity.
    int s = 0;
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (p[i] > p[j]) ++s;
    return s & 1;
}
}  // namespace

int CubieCube::cornerParity() const {
    return Parity(cp);
}
int CubieCube::edgeParity() const {
    return Parity(ep);
}

bool CubieCube::cornersReachable() const {
    int t = 0;
    for (auto v : co) t += v;
    return t % 3 == 0;
}

bool CubieCube::reachable() const {
    int f = 0;
    for (auto v : eo) f += v;
    // A quarter face turn is a four-cycle of corners and another of edges, so both parities flip
    // together and stay equal.
    return cornersReachable() && f % 2 == 0 && cornerParity() == edgeParity();
}

const CubieCube& CubieCube::Move(int m) {
    static const std::array<CubieCube, 18> moves = [] {
        std::array<CubieCube, 18> out;
        const FaceletGeometry& g = FaceletGeometry::Of(3);
        for (int face = 0; face < 6; ++face) {
            for (int q = 1; q <= 3; ++q) {
                std::string s = g.solved();
                g.apply(s, FaceTurn(face, q, 3));
                // R2 is face 1 with q = 2 and lands at 1 · 3 + 2 − 1 = 4.
                out[static_cast<size_t>(face * 3 + q - 1)] =
                    *CubieFromStickers([&](int i) { return SideIndex(s[static_cast<size_t>(i)]); }, true);
            }
        }
        return out;
    }();
    return moves[static_cast<size_t>(m)];
}

std::string ToFacelets(const CubieCube& c) {
    std::string s = FaceletGeometry::Of(3).solved();
    for (int i = 0; i < 8; ++i) {
        const int j = c.cp[static_cast<size_t>(i)], ori = c.co[static_cast<size_t>(i)];
        // Sticker k of piece j shows at entry (k + ori) % 3 of its place: URF at home with twist 1
        // has its U letter on facelet 9, a place of R.
        for (int k = 0; k < 3; ++k)
            s[static_cast<size_t>(kCornerFacelet[i][(k + ori) % 3])] = kSides[kCornerFacelet[j][k] / 9];
    }
    for (int i = 0; i < 12; ++i) {
        const int j = c.ep[static_cast<size_t>(i)], ori = c.eo[static_cast<size_t>(i)];
        for (int k = 0; k < 2; ++k)
            s[static_cast<size_t>(kEdgeFacelet[i][(k + ori) % 2])] = kSides[kEdgeFacelet[j][k] / 9];
    }
    return s;
}

}  // namespace solver
