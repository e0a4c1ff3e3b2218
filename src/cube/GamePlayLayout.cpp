/*
 * Fits the play screen to the device: one component turns the safe area into panel anchors, the
 * other widens the camera's view on narrow screens. Both read the system's current values at each
 * update, so a resize is followed without an event.
 */
#include "cube/GamePlayLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Render.h"

#include "platform/system/System.h"

void GameSafeAreaPanel::Apply() {
    const auto& sys = world().system();
    const eng::Rect area = sys.safeArea;
    if (sys.screenWidth <= 0 || sys.screenHeight <= 0) return;
    // The first call with a known screen gets past this test even if the area is empty, because
    // the stored sizes start at 0.
    if (area.x == last_.x && area.y == last_.y && area.width == last_.width && area.height == last_.height &&
        sys.screenWidth == lastW_ && sys.screenHeight == lastH_)
        return;
    last_ = area;
    lastW_ = sys.screenWidth;
    lastH_ = sys.screenHeight;
    auto* rt = eng::EnsureRect(node());
    const float w = static_cast<float>(sys.screenWidth), h = static_cast<float>(sys.screenHeight);
    // An empty or inverted area (a backend that does not know) means the whole screen.
    if (area.width <= 0 || area.height <= 0) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
    } else {
        // On a screen 2000 high, an area from y 100 with height 1800 gives anchors 0.05 and 0.95.
        rt->anchorMin = {std::clamp(area.x / w, 0.f, 1.f), std::clamp(area.y / h, 0.f, 1.f)};
        rt->anchorMax = {std::clamp((area.x + area.width) / w, 0.f, 1.f),
                         std::clamp((area.y + area.height) / h, 0.f, 1.f)};
    }
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

float GameCameraFit::FieldOfViewFor(float baseFov, float designAspect, float screenAspect) {
    if (screenAspect <= 0.f || designAspect <= 0.f || screenAspect >= designAspect) return baseFov;
    // Keeps tangent times aspect constant, and with it the visible width: 40 degrees at 768 x 1366
    // becomes about 49 at an aspect of 0.45.
    const float halfTan = std::tan(glm::radians(baseFov) * 0.5f) * designAspect / screenAspect;
    return std::min(glm::degrees(2.f * std::atan(halfTan)), 120.f);
}

void GameCameraFit::Apply() {
    auto* cam = GetComponent<eng::Camera>();
    const auto& sys = world().system();
    if (!cam || sys.screenHeight <= 0 || designSize.y <= 0.f) return;
    cam->fieldOfView =
        FieldOfViewFor(baseFieldOfView, designSize.x / designSize.y,
                       static_cast<float>(sys.screenWidth) / static_cast<float>(sys.screenHeight));
}
