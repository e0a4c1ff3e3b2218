/*
 * Gives each renderer a material of its own on demand, builds the camera's matrices, and converts
 * between screen pixels and world space. ScreenPointToRay undoes by hand the field of view, aspect
 * and lens shift that projectionMatrix applies, so a change to one needs the matching change in
 * the other.
 */
#include <cmath>

#include "platform/render/Render.h"
#include "platform/system/System.h"

namespace eng {

Material* MeshRenderer::material() {
    if (!privateCopy_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        privateCopy_ = true;
    }
    return material_.get();
}

float Camera::aspect() const {
    const System& s = world().system();
    return s.screenHeight > 0 && s.screenWidth > 0 ? static_cast<float>(s.screenWidth) / s.screenHeight : 1.f;
}

Mat4 Camera::viewMatrix() const {
    const Node* n = node();
    return glm::mat4_cast(glm::inverse(n->rotation())) * glm::translate(Mat4(1.f), -n->position());
}

Mat4 Camera::projectionMatrix() const {
    Mat4 p = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClip, farClip);
    // A shift of 0.5 moves the point straight ahead to 0.5 * 0.5 + 0.5 = 0.75 of the screen width.
    p[2][0] = lensShift.x;  // x_ndc += shift (w is the view depth)
    p[2][1] = lensShift.y;
    return p;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const System& s = world().system();
    const float w = std::max(1, s.screenWidth), h = std::max(1, s.screenHeight);
    const float nx = 2.f * screen.x / w - 1.f - lensShift.x, ny = 2.f * screen.y / h - 1.f - lensShift.y;
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local(nx * t * aspect(), ny * t, 1.f);  // camera space, z forward
    const Quat r = node()->rotation();
    Ray ray;
    // `local` has z = 1, so scaling it by nearClip lands exactly on the near plane; a normalised
    // vector would fall short of it away from the centre.
    ray.origin = node()->position() + r * (local * nearClip);
    ray.direction = glm::normalize(r * local);
    return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    const System& s = world().system();
    const Vec4 view = viewMatrix() * Vec4(p, 1.f);
    const Vec4 clip = projectionMatrix() * view;
    // Only a w near zero is replaced. A point behind the camera keeps its negative w and comes out
    // mirrored, so check z > 0 before using x and y.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w * 0.5f + 0.5f) * s.screenWidth, (clip.y / w * 0.5f + 0.5f) * s.screenHeight, view.z};
}

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : w->ComponentsOf<Camera>()) {
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (c->node()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace eng
