#include "cube/PinchZoomGesture.h"

#include "cube/GameManager.h"

void PinchZoomGesture::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    auto& input = world().input();
    const double now = world().time().time;
    const float factor = input.pinchFactor();
    if (factor > 0.f && input.touchCount() >= 2) {
        m_WheelUntil = -1;
        gm->ProcessPinchEvent(factor);
        return;
    }
    // A wheel step lasts one frame only; spread it over a short pinch so one notch zooms visibly.
    if (factor > 0.f && factor != 1.f) {
        m_WheelFactor = factor;
        m_WheelUntil = now + wheelPinchSeconds;
    }
    if (now <= m_WheelUntil) gm->ProcessPinchEvent(m_WheelFactor);
}
