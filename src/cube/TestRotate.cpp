/*
 * Turns rotateTrans a little on each drag event, about the axis square to the pointer's last two
 * positions as seen from the node. The amount follows the frame time, not the length of the drag.
 */
#include "cube/TestRotate.h"

void TestRotate::Start() {
    if (!uiCam && node()->parent()) uiCam = node()->parent()->GetComponentInParent<eng::Camera>();
}

eng::Vec3 TestRotate::PointerWorld(eng::Vec2 screen) const {
    const eng::Camera* cam = uiCam ? uiCam : eng::Camera::main();
    if (!cam) return eng::Vec3(screen, 0.f);
    // The point under the pointer on the camera's near plane.
    return cam->ScreenPointToRay(screen).origin;
}

void TestRotate::OnBeginDrag(eng::PointerEventData& e) {
    startPos = PointerWorld(e.position);
}

void TestRotate::OnDrag(eng::PointerEventData& e) {
    const eng::Vec3 c = PointerWorld(e.position);
    if (rotateTrans) {
        const eng::Vec3 p = rotateTrans->position();
        const eng::Vec3 axis = glm::cross(startPos - p, c - p);
        // Parallel arms give a zero axis, which cannot be normalized.
        if (glm::length(axis) > 1e-9f)
            rotateTrans->Rotate(glm::normalize(axis), world().time().deltaTime * 100.f);
    }
    startPos = c;
}

void TestRotate::OnEndDrag(eng::PointerEventData&) {}
