#pragma once
// Pinch gesture: while two fingers pinch (or the wheel turns on desktop), hands a pinch factor to
// GameManager::ProcessPinchEvent once per frame. For two fingers the factor is measured so that the
// zoom follows their spread since the pinch began (the zoom at the start times the spread, within
// the zoom limits): the factor that takes the rate formula from the present zoom to that one.
#include "platform/Engine.h"

class PinchZoomGesture : public eng::Component {
public:
    // One wheel step is a short pinch: its factor is applied on each frame for this long.
    float wheelPinchSeconds = 0.08f;

    ENG_COMPONENT(PinchZoomGesture, wheelPinchSeconds)

protected:
    void Update() override;

private:
    float m_WheelFactor = 1.f;
    double m_WheelUntil = -1;
    bool m_Pinching = false;
    float m_StartZoom = 1.f;
    float m_Spread = 1.f;  // the fingers' distance over the one at the pinch's start
};
