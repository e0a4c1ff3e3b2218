#include "cube/CubeFacelets.h"

#include <algorithm>
#include <cmath>

#include "cube/CubeGeometry.h"

namespace cubegeo {

namespace {

// How a side's stickers are read: the axis and sense of its rows (top to bottom) and columns (left
// to right), as seen from outside.
struct SideLayout {
    int rowAxis;
    float rowSense;
    int colAxis;
    float colSense;
};
// U: rows from back (+z) to front, columns left to right. R: columns from front (−z) to back.
// F: columns left to right. D: rows from front to back. L: columns from back to front.
// B: columns from right to left. The four around read rows from top (+y) down.
constexpr SideLayout kLayouts[6] = {
    {2, -1.f, 0, 1.f}, {1, -1.f, 2, 1.f},  {1, -1.f, 0, 1.f},
    {2, 1.f, 0, 1.f},  {1, -1.f, 2, -1.f}, {1, -1.f, 0, -1.f},
};

int AxisIndex(float coordinate, float sense, int n) {
    const float b = static_cast<float>(n - 1) * 0.5f;
    return static_cast<int>(std::lround(sense * coordinate + b));
}

}  // namespace

int SideOf(const eng::Vec3& normal) {
    const eng::Vec3 r = RoundDirection(normal);
    for (int s = 0; s < 6; ++s)
        if (r == kSideNormals[s]) return s;
    return -1;
}

std::vector<int> FaceSlots(std::span<const CubiePose> cubies, int n) {
    const size_t side = static_cast<size_t>(n) * static_cast<size_t>(n);
    std::vector<int> slots(6 * side, -1);
    const float b = static_cast<float>(n - 1) * 0.5f;
    for (const CubiePose& c : cubies) {
        for (int k = 0; k < 6; ++k) {
            const int s = SideOf(c.rotation * kSlotNormals[k]);
            if (s < 0) continue;
            const eng::Vec3& nrm = kSideNormals[s];
            const int axis = AxisOf(nrm);
            // Only a face on the outside of the shell shows.
            if (std::fabs(c.position[axis] * nrm[axis] - b) > 0.25f) continue;
            const SideLayout& l = kLayouts[s];
            const int row = AxisIndex(c.position[l.rowAxis], l.rowSense, n);
            const int col = AxisIndex(c.position[l.colAxis], l.colSense, n);
            if (row < 0 || row >= n || col < 0 || col >= n) continue;
            slots[s * side + static_cast<size_t>(row * n + col)] = k;
        }
    }
    return slots;
}

std::string Facelets(std::span<const CubiePose> cubies, int n) {
    // Slot k sits, on the solved cube, on the side its own normal points to.
    std::array<char, 6> letter{};
    for (int k = 0; k < 6; ++k) letter[k] = kSideLetters[SideOf(kSlotNormals[k])];
    const std::vector<int> slots = FaceSlots(cubies, n);
    std::string out(slots.size(), '?');
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] >= 0) out[i] = letter[slots[i]];
    return out;
}

}  // namespace cubegeo
