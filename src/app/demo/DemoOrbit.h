#pragma once
// Orbits the demo's camera rig: drag to turn (mouse or one finger), wheel or pinch to zoom, and a
// slow idle spin when left alone.
#include "platform/Engine.h"

namespace demo {

class DemoOrbit : public eng::Component {
public:
    float yaw = 35.f, pitch = 28.f;  // degrees
    float distance = 10.f;
    float minDistance = 5.f, maxDistance = 40.f;
    float idleSpeed = 8.f;            // degrees per second of spin when idle
    float idleDelay = 2.f;            // seconds after the start or the last touch before it spins
    float dragSpeed = 0.25f;          // degrees per pixel
    eng::Node* cameraNode = nullptr;  // default: the first child with a Camera
    ENG_COMPONENT(DemoOrbit, yaw, pitch, distance, minDistance, maxDistance, idleSpeed, idleDelay, dragSpeed)
    void ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx);

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();
    int dragId_ = 0;  // pointer being followed; 0 = none (ids -1/-2 mouse, >= 0 touches + 1)
    bool dragging_ = false;
    eng::Vec2 last_{0.f};
    double lastTouch_ = -100;
};

}  // namespace demo
