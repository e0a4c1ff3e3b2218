#pragma once
// The puzzle itself, free of any scene: which cubie sits where on the lattice and how it is turned.
// The play screen's nodes are only a view of a CubeState (GameManager sets every cubie's transform
// from it); turns, the history, "solved", the facelets and notation all work on it.
//
// Lattice positions are kept doubled, so that they are whole numbers for every size: a cubie of an
// N cube sits at 2·(a + i) with a = 0.5 − N/2, that is at −(N−1), −(N−3), …, N−1 along each axis.
// An orientation is one of the 24 rotations that are whole quarter turns (index 0 is none).
// The axes are the cube parent's: +x right, +y up, −z front.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace cubegeo {

// One turn of a range of layers: +90° × `quarters` about the positive `axis` (0 x, 1 y, 2 z) of every
// cubie whose layer along that axis is first..last (0 is the layer at the negative end).
struct LayerTurn {
    int axis = 1;
    int first = 0;
    int last = 0;
    int quarters = 1;  // 1, 2 or 3

    // The turn that undoes this one.
    LayerTurn Inverse() const { return {axis, first, last, 4 - quarters}; }
    bool operator==(const LayerTurn&) const = default;

    // A turn about a signed principal direction (one of kDirections) by `sense` (+1 or −1) quarter
    // turns, of layers first..last: how swipes and the scramble name a turn.
    static LayerTurn About(const eng::Vec3& direction, int first, int last, int sense);
    // The signed angle of the turn in degrees about the positive axis (90, 180 or −90).
    float Degrees() const { return quarters == 3 ? -90.f : 90.f * static_cast<float>(quarters); }
    eng::Vec3 AxisVector() const;
    // The signed principal direction a quarter turn turns +90° about (−axis for quarters 3).
    eng::Vec3 Direction() const { return quarters == 3 ? -AxisVector() : AxisVector(); }
};

// The 24 quarter-turn rotations: their matrices, products and quaternions.
namespace orient {
using Matrix = std::array<std::array<int, 3>, 3>;  // [row][column]: v' = M v
const Matrix& Of(int index);
int Compose(int outer, int inner);  // the index of Of(outer) · Of(inner)
int Turn(int axis, int quarters);   // the rotation of a quarter-turn count about a positive axis
eng::Quat Quaternion(int index);    // the same rotation as the scene's quaternion
}  // namespace orient

struct Cubie {
    std::array<int8_t, 3> pos{};   // the doubled lattice position now
    std::array<int8_t, 3> home{};  // the doubled lattice position on the solved cube
    uint8_t rot = 0;               // orientation index (orient::Of)

    bool operator==(const Cubie&) const = default;
};

class CubeState {
public:
    CubeState() = default;
    // The solved cube of size n (clamped to 2..10), in the order the play screen builds its cubies:
    // for i, j, k from 0 to n−1 the shell cubie at x = a + k, y = a + i, z = a + j.
    static CubeState Solved(int n, bool strange = false);

    int size() const { return m_N; }
    bool strange() const { return m_Strange; }
    const std::vector<Cubie>& cubies() const { return m_Cubies; }

    // The layer (0..N−1) a cubie is in along an axis, now.
    int LayerOf(size_t cubie, int axis) const { return (m_Cubies[cubie].pos[axis] + m_N - 1) / 2; }
    // The cubie's place and rotation in the cube parent's space, as the scene shows them.
    eng::Vec3 Position(size_t cubie) const;
    eng::Quat Rotation(size_t cubie) const { return orient::Quaternion(m_Cubies[cubie].rot); }
    // The cubie's home column along x (the strange cube's widths: 0 narrow, 2 wide).
    int Column(size_t cubie) const { return (m_Cubies[cubie].home[0] + m_N - 1) / 2; }

    // Applies a turn; a turn naming layers outside the cube is clamped to it, a bad axis ignored.
    void Apply(const LayerTurn& turn);
    void Apply(std::span<const LayerTurn> turns) {
        for (const LayerTurn& t : turns) Apply(t);
    }

    // Every side shows one colour, however the whole cube is turned and the centres twisted.
    bool ColoursSolved() const;
    // The strange cube's shape is whole: along every axis the cubies of each layer share their
    // extent and neighbouring layers meet. Always true for a cube that is not strange.
    bool ShapeWhole() const;
    // Solved as the player sees it: the shape whole and one colour a side.
    bool IsSolved() const { return ShapeWhole() && ColoursSolved(); }

    // The face slot (0..5) on each sticker place, side after side in U R F D L B order, each side row
    // by row as seen from outside (U with B on top, D with F on top, the four around with U on top).
    std::vector<int> FaceSlots() const;
    // The facelet text: 6·N² letters, each the side whose colour the place shows.
    std::string Facelets() const;

    // A compact text form: "3:" (or "3s:" for the strange cube) and, for every cubie in order, its
    // three layer indices (x y z) as digits and its orientation as a letter a..x.
    std::string Serialize() const;
    // Reads Serialize's text back; nothing when the text is not a cube every cubie of which lies on
    // its own place of the shell with its stickers outwards (`error` says why).
    static std::optional<CubeState> Parse(std::string_view text, std::string* error = nullptr);

    bool operator==(const CubeState&) const = default;

private:
    int m_N = 0;
    bool m_Strange = false;
    std::vector<Cubie> m_Cubies;
};

// The scramble's draws as a turn: a quarter turn by `sense` about kDirections[direction] of the
// layer the drawn cubie is in now.
LayerTurn ScrambleTurn(const CubeState& s, int direction, size_t cubie, int sense);

// How many shell cubies an n cube has: n³ − (n − 2)³ (8 for n = 2).
int ShellCount(int n);

}  // namespace cubegeo
