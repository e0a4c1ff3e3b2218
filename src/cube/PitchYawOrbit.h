#pragma once
// Orbit camera rig: eases its node's local rotation towards (target pitch, target yaw, 0). A child
// camera placed on the rig's -z axis, looking at the origin, then circles the cube's centre.
#include "platform/Engine.h"

class PitchYawOrbit : public eng::Component {
public:
    float targetYaw = 45.f;    // degrees
    float targetPitch = 30.f;  // degrees
    // When set, the target pitch is held between minPitch and maxPitch.
    bool clampPitch = true;
    float minPitch = -80.f;
    float maxPitch = 80.f;
    // Degrees per pixel of pointer movement.
    float yawSensitivity = 0.3f;
    float pitchSensitivity = 0.3f;
    // How quickly the rig follows its targets (1/s); 0 follows at once.
    float damping = 12.f;

    // Adds delta.x * yawSensitivity to the target yaw and subtracts delta.y * pitchSensitivity from
    // the target pitch (pixel delta, y up).
    void Rotate(eng::Vec2 delta);
    void SetClampPitch(bool on);
    // Puts the rig on its targets at once.
    void SnapToTarget();
    eng::Quat targetRotation() const;

    ENG_COMPONENT(PitchYawOrbit, targetYaw, targetPitch, clampPitch, minPitch, maxPitch, yawSensitivity,
                  pitchSensitivity, damping)

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ClampTarget();
};
