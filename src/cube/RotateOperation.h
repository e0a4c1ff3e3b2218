#pragma once
// One quarter turn: the very cubies that moved and the signed principal direction they turned about.
#include <vector>

#include "platform/core/Math.h"

namespace eng {
class Node;
}

struct RotateOperation {
    // The layer, in allCubes order when the turn was made.
    std::vector<eng::Node*> cubeGroup;
    // Always one of GameManager::wordAxis, in cubesParent's axes.
    eng::Vec3 rotateAxis{0.f, 1.f, 0.f};
};
