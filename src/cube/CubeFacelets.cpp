#include "cube/CubeFacelets.h"

#include <algorithm>
#include <cmath>
#include <map>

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

bool ColoursSolved(std::span<const CubiePose> cubies, int n) {
    const float b = static_cast<float>(n - 1) * 0.5f;
    std::array<int, 6> sideSlot;
    sideSlot.fill(-1);
    for (const CubiePose& c : cubies) {
        // Only the sides the cubie lies on show its faces: for each, the slot whose own normal the
        // rotation carries onto that side's normal (the inverse rotation of the side's normal).
        const glm::mat3 inv = glm::transpose(glm::mat3_cast(c.rotation));
        for (int axis = 0; axis < 3; ++axis) {
            const float p = c.position[axis];
            if (std::fabs(std::fabs(p) - b) > 0.25f) continue;
            const int s = p > 0 ? (axis == 0 ? 1 : axis == 1 ? 0 : 5) : (axis == 0 ? 4 : axis == 1 ? 3 : 2);
            const eng::Vec3 local = RoundDirection(inv * kSideNormals[s]);
            int slot = -1;
            for (int k = 0; k < 6; ++k)
                if (kSlotNormals[k] == local) slot = k;
            if (slot < 0) return false;  // not on the lattice: mid-turn
            if (sideSlot[s] < 0)
                sideSlot[s] = slot;
            else if (sideSlot[s] != slot)
                return false;
        }
    }
    return true;
}

bool StrangeShapeWhole(std::span<const CubiePose> cubies, int n) {
    // A cubie's box in its own axes: the left column is 0.5 wide, the right one 1.5 (see SetIndex).
    auto extentX = [](int column) -> std::pair<float, float> {
        if (column == 0) return {0.f, 0.5f};
        if (column == 2) return {-0.5f, 1.f};
        return {-0.5f, 0.5f};
    };
    for (int axis = 0; axis < 3; ++axis) {
        std::map<long, std::pair<float, float>> layers;  // layer index -> shared extent
        for (const CubiePose& c : cubies) {
            const auto [x0, x1] = extentX(c.column);
            // The box's extent along `axis` in the cube's axes.
            const eng::Vec3 ex = c.rotation * eng::Vec3(1, 0, 0);
            const eng::Vec3 ey = c.rotation * eng::Vec3(0, 1, 0);
            const eng::Vec3 ez = c.rotation * eng::Vec3(0, 0, 1);
            float lo = c.position[axis], hi = c.position[axis];
            auto add = [&](const eng::Vec3& e, float a0, float a1) {
                lo += std::min(e[axis] * a0, e[axis] * a1);
                hi += std::max(e[axis] * a0, e[axis] * a1);
            };
            add(ex, x0, x1);
            add(ey, -0.5f, 0.5f);
            add(ez, -0.5f, 0.5f);
            const long layer = std::lround(c.position[axis] + static_cast<float>(n - 1) * 0.5f);
            auto [it, fresh] = layers.try_emplace(layer, lo, hi);
            if (!fresh &&
                (std::fabs(it->second.first - lo) > 1e-3f || std::fabs(it->second.second - hi) > 1e-3f))
                return false;
        }
        const std::pair<float, float>* prev = nullptr;
        for (const auto& [index, extent] : layers) {
            if (prev && std::fabs(prev->second - extent.first) > 1e-3f) return false;
            prev = &extent;
        }
    }
    return true;
}

}  // namespace cubegeo
