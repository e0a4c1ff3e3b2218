#include "cube/PitchYawOrbit.h"

#include <algorithm>
#include <cmath>

eng::Quat PitchYawOrbit::targetRotation() const {
    return eng::QuatFromEuler({targetPitch, targetYaw, 0.f});
}

void PitchYawOrbit::ClampTarget() {
    if (clampPitch) targetPitch = std::clamp(targetPitch, minPitch, maxPitch);
}

void PitchYawOrbit::Rotate(eng::Vec2 delta) {
    targetYaw += delta.x * yawSensitivity;
    targetPitch -= delta.y * pitchSensitivity;
    ClampTarget();
}

void PitchYawOrbit::SetClampPitch(bool on) {
    clampPitch = on;
    ClampTarget();
}

void PitchYawOrbit::SnapToTarget() {
    ClampTarget();
    node()->localRotation = targetRotation();
}

void PitchYawOrbit::Start() {
    SnapToTarget();
}

void PitchYawOrbit::LateUpdate() {
    ClampTarget();
    const eng::Quat target = targetRotation();
    const float dt = world().time().deltaTime;
    // Easing on the rotation itself takes the short way round, however far the angles have wound.
    const float t = damping <= 0.f ? 1.f : 1.f - std::exp(-damping * dt);
    const eng::Quat now = node()->localRotation;
    // Close enough: land exactly on the target. Easing on would wobble the last bits of the
    // rotation from frame to frame, and every wobble redrew the whole still screen.
    if (std::abs(glm::dot(now, target)) >= 0.999999f) {
        node()->localRotation = target;
        return;
    }
    node()->localRotation = glm::normalize(glm::slerp(now, target, t));
    // Still easing towards the target: a visible movement, keep the frame rate up.
    world().KeepAwake();
}
