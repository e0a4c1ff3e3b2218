#pragma once
// Keeps a full-screen panel inside the device's safe area (notches, rounded corners, system bars):
// its anchors follow System::safeArea as fractions of the screen.
#include "platform/ui/UI.h"

class GameSafeAreaPanel : public eng::Component {
public:
    ENG_COMPONENT(GameSafeAreaPanel)
    void Apply();

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    eng::Rect last_{0, 0, 0, 0};
    int lastW_ = 0, lastH_ = 0;
};

// Widens the camera's vertical field of view on screens narrower than the design aspect, so the
// cube keeps its width between the button columns on tall phones.
class GameCameraFit : public eng::Component {
public:
    float baseFieldOfView = 40.f;  // at the design aspect and wider
    eng::Vec2 designSize{768.f, 1366.f};
    ENG_COMPONENT(GameCameraFit, baseFieldOfView, designSize)
    static float FieldOfViewFor(float baseFov, float designAspect, float screenAspect);

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};
