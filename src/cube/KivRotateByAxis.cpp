/*
 * Turns the node in LateUpdate, either by a share of rotateSpeed for the frame's unscaled time or,
 * with a positive RatateDuration, by the whole rotateSpeed at each tick of game time.
 */
#include "cube/KivRotateByAxis.h"

void KivRotateByAxis::Turn(const eng::Vec3& eulerDegrees) {
    eng::Node* n = node();
    const eng::Quat q = eng::QuatFromEuler(eulerDegrees);
    if (AnimSpace == Space::Self)
        n->localRotation = glm::normalize(n->localRotation * q);
    else
        n->SetRotation(glm::normalize(q * n->rotation()));
}

void KivRotateByAxis::LateUpdate() {
    world().KeepAwake();
    const auto& t = world().time();
    if (RatateDuration > 0.f) {
        // With a duration of 0.5, a tick at 2.0 sets Timer to 2.5.
        if (t.time > Timer) {
            Timer = static_cast<float>(t.time) + RatateDuration;
            Turn(rotateAxis * rotateSpeed);
        }
        return;
    }
    // Unscaled, so it keeps spinning while the game's time is stopped.
    Turn(rotateAxis * (t.unscaledDeltaTime * rotateSpeed));
}
