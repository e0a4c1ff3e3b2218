/*
 * Reduces float directions and rotations to the cube's lattice, so that later comparisons can be
 * exact. The functions hold no state.
 */
#include "cube/CubeGeometry.h"

#include <cmath>
#include <limits>

namespace cubegeo {

int AxisOf(const eng::Vec3& dir) {
    // The cast truncates, so 0.99 counts as 0; round the direction first.
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<int>(dir[i])) == 1) return i;
    return -1;
}

int ChooseDirection(const eng::Vec3& v) {
    int best = 0;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < 6; ++i) {
        const float score = glm::dot(v, kDirections[i]);
        // The >= lets later ties win: a zero vector gives 5.
        if (score >= bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

eng::Quat SnapQuarterTurns(const eng::Quat& q) {
    glm::mat3 m = glm::mat3_cast(q);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const float v = std::round(m[c][r]);
            // An entry of 0.08 snaps to 0; one of 0.3 leaves the whole rotation unsnapped.
            if (std::fabs(m[c][r] - v) > 0.1f) return glm::normalize(q);  // not a lattice rotation
            m[c][r] = v;
        }
    }
    return glm::normalize(glm::quat_cast(m));
}

eng::Vec3 RoundDirection(const eng::Vec3& v) {
    return eng::Vec3(std::round(v.x), std::round(v.y), std::round(v.z));
}

}  // namespace cubegeo
