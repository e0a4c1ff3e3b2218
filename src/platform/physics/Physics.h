#pragma once
// Box colliders and ray casts.
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace eng {

// An axis-aligned box in its node's local space (so it follows the node's rotation and scale).
class BoxCollider : public Component {
public:
    Vec3 center{0.f};
    Vec3 size{1.f};
    ENG_COMPONENT(BoxCollider, center, size)
};

struct RaycastHit {
    Node* node = nullptr;
    BoxCollider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};  // world space, unit length, the face of the box that was hit
    float distance = 0;
};

class Physics {
public:
    static constexpr int kAllLayers = ~0;
    explicit Physics(World& w) : world_(w) {}
    // Nearest hit of enabled colliders in active nodes whose layer is in layerMask, within maxDistance.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e30f,
                                      int layerMask = kAllLayers) const;

private:
    World& world_;
};

}  // namespace eng
