#pragma once
// The turn maths of the cube, free of any scene: the six principal directions and which of them a
// swipe turns about. Which cubies a layer holds is the model's (CubeState::LayerOf).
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

// A rotation within float error of a whole number of quarter turns, made exact; any other
// rotation is only normalised.
eng::Quat SnapQuarterTurns(const eng::Quat& q);

// A direction turned by a rotation that is a whole number of quarter turns, rounded to a lattice axis.
eng::Vec3 RoundDirection(const eng::Vec3& v);

}  // namespace cubegeo
