#pragma once
// The turn maths of the cube, free of any scene: the six principal directions, which of them a
// swipe turns about, which cubies a layer holds, and putting a cubie back onto the lattice.
// Positions are in cubie units inside the cube parent (spacing 1, centred on the origin).
#include <array>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace cubegeo {

// Up, down, right, left, forward, back: the order decides ties (ChooseDirection) and the scramble's draw.
inline const std::array<eng::Vec3, 6> kDirections = {
    eng::Vec3(0, 1, 0),  eng::Vec3(0, -1, 0), eng::Vec3(1, 0, 0),
    eng::Vec3(-1, 0, 0), eng::Vec3(0, 0, 1),  eng::Vec3(0, 0, -1),
};

// The axis (0 x, 1 y, 2 z) of a principal direction: the first component whose magnitude, cut to
// an integer, is 1; -1 when there is none.
int AxisOf(const eng::Vec3& dir);

// The index into kDirections with the largest dot product with v; on equal scores the later one.
int ChooseDirection(const eng::Vec3& v);

// Indices of the positions whose coordinate along dir's axis is within tolerance of ref's, in order.
std::vector<size_t> LayerOf(std::span<const eng::Vec3> positions, const eng::Vec3& dir, const eng::Vec3& ref,
                            float tolerance);

// The lattice offset of an N cube: positions run over a, a + 1, ..., a + N - 1.
inline float LatticeOffset(int n) {
    return -static_cast<float>(n) * 0.5f + 0.5f;
}

// The nearest lattice place of an N cube.
eng::Vec3 SnapPosition(const eng::Vec3& p, int n);

// A rotation within float error of a whole number of quarter turns, made exact; any other
// rotation is only normalised.
eng::Quat SnapQuarterTurns(const eng::Quat& q);

// A direction turned by a rotation that is a whole number of quarter turns, rounded to a lattice axis.
eng::Vec3 RoundDirection(const eng::Vec3& v);

}  // namespace cubegeo
