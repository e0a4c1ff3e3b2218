/*
 * Turns each frame's input into at most one pinch factor for the game manager. Two fingers go
 * first and cancel a running wheel step, which otherwise repeats its factor until its time is up.
 */
#include "cube/PinchZoomGesture.h"

#include "cube/GameManager.h"

#include <algorithm>

void PinchZoomGesture::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    auto& input = world().input();
    const double now = world().time().time;
    const float factor = input.pinchFactor();
    if (factor > 0.f && input.touchCount() >= 2) {
        m_WheelUntil = -1;
        if (!gm->scaleParent) return;
        const float zoom = gm->scaleParent->localScale.x;
        if (!m_Pinching) m_Pinching = true, m_StartZoom = zoom, m_Spread = 1.f;
        m_Spread *= factor;
        const float target = std::clamp(m_StartZoom * m_Spread, gm->minScaleFactor, gm->maxScaleFactor);
        const float rate = world().time().deltaTime * gm->pinchScaleSpeed;
        // With zoom 1, target 1.2 and rate 0.05 the factor is 1 + 0.2 / 0.05 = 5; a zero rate
        // gives 1 instead of a division by zero.
        gm->ProcessPinchEvent(rate > 0.f ? 1.f + (target - zoom) / rate : 1.f);
        return;
    }
    m_Pinching = false;
    // A wheel step lasts one frame only; spread it over a short pinch so one notch zooms visibly.
    if (factor > 0.f && factor != 1.f) {
        m_WheelFactor = factor;
        m_WheelUntil = now + wheelPinchSeconds;
    }
    if (now <= m_WheelUntil) gm->ProcessPinchEvent(m_WheelFactor);
}
