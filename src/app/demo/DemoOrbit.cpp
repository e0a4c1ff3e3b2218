/*
 * Turns pointer drags, pinches and idle time into yaw, pitch and distance, which Apply then writes
 * to the rig's rotation and the camera's offset. Start picks the camera and stamps lastTouch_; in
 * Update a followed drag or a zoom renews that stamp, and the idle spin waits on it.
 */
#include "app/demo/DemoOrbit.h"

#include <algorithm>
#include <cmath>

namespace demo {

using namespace eng;

void DemoOrbit::Start() {
    if (!cameraNode)
        for (auto& ch : node()->children())
            if (ch->GetComponent<Camera>()) {
                cameraNode = ch.get();
                break;
            }
    lastTouch_ = world().time().time;  // a short look at the start pose before the spin begins
    Apply();
}

void DemoOrbit::Update() {
    Input& in = world().input();
    const double now = world().time().time;
    for (const RawPointerEvent& e : in.pointerEvents()) {
        if (e.type == RawPointerEvent::Type::Down && !dragging_ && e.id != -2) {
            dragging_ = true;
            dragId_ = e.id;
            last_ = e.position;
            lastTouch_ = now;
        } else if (dragging_ && e.id == dragId_) {
            // While two fingers are down the turn pauses, but last_ keeps following, so lifting
            // one causes no jump.
            if (in.touchCount() < 2) {
                Vec2 d = e.position - last_;
                yaw += d.x * dragSpeed;
                pitch = std::clamp(pitch - d.y * dragSpeed, -80.f, 80.f);
            }
            last_ = e.position;
            lastTouch_ = now;
            if (e.type == RawPointerEvent::Type::Up) dragging_ = false;
        }
    }
    // A factor of 2 halves the distance, 10 to 5; f > 0 guards the division.
    if (float f = in.pinchFactor(); f > 0 && f != 1.f) {
        distance = std::clamp(distance / f, minDistance, maxDistance);
        lastTouch_ = now;
    }
    if (!dragging_ && now - lastTouch_ > idleDelay) yaw += idleSpeed * world().time().deltaTime;
    // Keeps yaw small so the float doesn't lose precision over a long spin.
    yaw = std::fmod(yaw, 360.f);
    Apply();
}

void DemoOrbit::Apply() {
    node()->localRotation = QuatFromEuler({pitch, yaw, 0});
    if (cameraNode) {
        cameraNode->localPosition = Vec3(0, 0, -distance);
        cameraNode->localRotation = Quat(1, 0, 0, 0);
    }
}

void DemoOrbit::ReadTemplate(const Json& j, TemplateContext& ctx) {
    ctx.Field(j, "camera", cameraNode);
}

}  // namespace demo
