#pragma once
// Pinch gesture: while two fingers pinch (or the wheel turns on desktop), hands the frame's pinch
// factor to GameManager::ProcessPinchEvent once per frame.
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
};
