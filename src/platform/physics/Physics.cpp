#include "platform/physics/Physics.h"

#include <cmath>
#include <limits>

namespace eng {
namespace {

bool Finite(const Mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) const {
    const float len = glm::length(ray.direction);
    if (!(len > 0.f) || !(maxDistance >= 0.f)) return std::nullopt;
    const Vec3 dir = ray.direction / len;

    std::optional<RaycastHit> best;
    for (BoxCollider* box : world_.FindAll<BoxCollider>()) {
        Node* n = box->node();
        if (n->layer < 0 || n->layer > 31 || !(layerMask & (1 << n->layer))) continue;
        const Mat4 toWorld = n->worldMatrix();
        const Mat4 toLocal = glm::inverse(toWorld);
        if (!Finite(toLocal)) continue;  // a zero scale flattens the box away
        // In the box's space the ray keeps its parameter: t is still the world distance.
        const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.f));
        const Vec3 d = Vec3(toLocal * Vec4(dir, 0.f));
        const Vec3 half = glm::abs(box->size) * 0.5f;
        const Vec3 lo = box->center - half, hi = box->center + half;

        float tEnter = -std::numeric_limits<float>::infinity();
        float tExit = std::numeric_limits<float>::infinity();
        int axis = -1;
        float sign = 0;
        bool miss = false;
        for (int i = 0; i < 3 && !miss; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (o[i] < lo[i] || o[i] > hi[i]) miss = true;
                continue;
            }
            float t0 = (lo[i] - o[i]) / d[i];
            float t1 = (hi[i] - o[i]) / d[i];
            float s = -1.f;  // entering through the low face: its normal points down the axis
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.f;
            }
            if (t0 > tEnter) {
                tEnter = t0;
                axis = i;
                sign = s;
            }
            tExit = std::min(tExit, t1);
            if (tEnter > tExit) miss = true;
        }
        // Rays that start inside a box do not hit it (as the game's swipes expect).
        if (miss || axis < 0 || tEnter < 0.f || tEnter > maxDistance) continue;
        if (best && tEnter >= best->distance) continue;

        Vec3 nLocal(0.f);
        nLocal[axis] = sign;
        // Normals go through the inverse transpose so that scaled boxes keep them perpendicular.
        Vec3 nWorld = glm::transpose(glm::mat3(toLocal)) * nLocal;
        const float nl = glm::length(nWorld);
        nWorld = nl > 0.f ? nWorld / nl : nLocal;

        RaycastHit hit;
        hit.node = n;
        hit.collider = box;
        hit.distance = tEnter;
        hit.point = ray.origin + dir * tEnter;
        hit.normal = nWorld;
        best = hit;
    }
    return best;
}

}  // namespace eng
