// A scroll view without elasticity: the content never leaves its bounds; a drag moves it with the
// pointer, a release keeps the last velocity and decelerates it.
#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace eng {

Node* ScrollRect::viewNode() const {
    return viewport ? viewport : node();
}

RectTransform* ScrollRect::contentRect() const {
    return content ? EnsureRect(content) : nullptr;
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* crt = contentRect();
    if (!crt) return false;
    Node* vn = viewNode();
    view = UiLocalRect(vn);
    Mat4 toView = glm::inverse(UiLocalToScreen(vn)) * UiLocalToScreen(content);
    contentBounds = BoundsThrough(toView, UiLocalRect(content));
    return std::isfinite(contentBounds.x) && std::isfinite(contentBounds.y + contentBounds.height);
}

void ScrollRect::MoveContentBy(Vec2 viewDelta) {
    RectTransform* crt = contentRect();
    if (!crt || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    // The delta in the content's parent space, which is where its anchored position lives.
    Mat4 viewToScreen = UiLocalToScreen(viewNode());
    Mat4 parentToScreen = content->parent() ? UiLocalToScreen(content->parent()) : Mat4(1.f);
    Vec4 d = glm::inverse(parentToScreen) * (viewToScreen * Vec4(viewDelta, 0.f, 0.f));
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    crt->SetAnchoredPosition(crt->anchoredPosition() + Vec2(d));
}

Vec2 ScrollRect::Clamp() {
    Rect view, c;
    if (!Bounds(view, c)) return Vec2(0.f);
    Vec2 fix(0.f);
    // Content smaller than the view sticks to the top (vertical) and the left (horizontal).
    if (horizontal) {
        if (c.width <= view.width)
            fix.x = view.x - c.x;
        else if (c.x > view.x)
            fix.x = view.x - c.x;
        else if (c.x + c.width < view.x + view.width)
            fix.x = view.x + view.width - (c.x + c.width);
    }
    if (vertical) {
        float cTop = c.y + c.height, vTop = view.y + view.height;
        if (c.height <= view.height)
            fix.y = vTop - cTop;
        else if (cTop < vTop)
            fix.y = vTop - cTop;
        else if (c.y > view.y)
            fix.y = view.y - c.y;
    }
    if (std::abs(fix.x) < 1e-4f) fix.x = 0;
    if (std::abs(fix.y) < 1e-4f) fix.y = 0;
    MoveContentBy(fix);
    return fix;
}

float ScrollRect::NormalizedPosition(int axis, float whenFits) const {
    Rect view, c;
    if (!Bounds(view, c)) return whenFits;
    const float viewAt = view.min()[axis], viewSize = view.size()[axis];
    const float at = c.min()[axis], size = c.size()[axis];
    if (size <= viewSize) return whenFits;
    return std::clamp((viewAt - at) / (size - viewSize), 0.f, 1.f);
}

void ScrollRect::SetNormalizedPosition(int axis, float v, bool fitsAtHighEnd) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    const float viewAt = view.min()[axis], viewSize = view.size()[axis];
    const float at = c.min()[axis], size = c.size()[axis];
    float want = viewAt - std::clamp(v, 0.f, 1.f) * std::max(0.f, size - viewSize);  // the content's low end
    if (size <= viewSize) want = fitsAtHighEnd ? viewAt + viewSize - size : viewAt;
    Vec2 move(0.f);
    move[axis] = want - at;
    MoveContentBy(move);
}

// Content shorter than the view stays at its top; narrower, at its left.
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1, 1.f);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition(1, v, true);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0, 0.f);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition(0, v, false);
}

void ScrollRect::StopMovement() {
    velocity_ = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // From the press, so the content follows the finger exactly, threshold included.
    if (!content || !UiScreenToLocal(viewNode(), e.pressPosition, dragStartPointer_)) return;
    dragging_ = true;
    velocity_ = Vec2(0.f);
    dragStartContent_ = contentRect()->anchoredPosition();
    hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 p;
    if (!UiScreenToLocal(viewNode(), e.position, p)) return;
    Vec2 d = p - dragStartPointer_;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Move from the start position so rounding does not accumulate, then keep it in bounds.
    RectTransform* crt = contentRect();
    crt->SetAnchoredPosition(dragStartContent_);
    MoveContentBy(d);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vec2 d = e.scrollDelta;
    // A wheel turned away from the user shows what is above: the content moves down.
    Vec2 move(0.f);
    if (vertical) move.y = -d.y * scrollSensitivity;
    if (horizontal) move.x = (vertical ? d.x : (d.x != 0 ? d.x : d.y)) * scrollSensitivity;
    velocity_ = Vec2(0.f);
    MoveContentBy(move);
    Clamp();
}

void ScrollRect::LateUpdate() {
    RectTransform* crt = contentRect();
    if (!crt) return;
    float dt = world().time().unscaledDeltaTime;
    Vec2 pos = crt->anchoredPosition();
    if (dragging_) {
        // Velocity in viewport units per second, from the content's motion this frame.
        if (hasPrev_ && dt > 0) {
            Mat4 parentToScreen = content->parent() ? UiLocalToScreen(content->parent()) : Mat4(1.f);
            Mat4 toView = glm::inverse(UiLocalToScreen(viewNode())) * parentToScreen;
            Vec2 d = Vec2(toView * Vec4(pos - prevContent_, 0.f, 0.f));
            Vec2 v = d / dt;
            velocity_ = glm::mix(velocity_, v, 0.5f);
        }
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        velocity_ *= std::pow(decelerationRate, dt);
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        if (glm::length(velocity_) < 1.f) velocity_ = Vec2(0.f);
        MoveContentBy(velocity_ * dt);
    } else if (!inertia) {
        velocity_ = Vec2(0.f);
    }
    Vec2 fix = Clamp();
    if (!dragging_) {
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
    }
    prevContent_ = crt->anchoredPosition();
    hasPrev_ = true;
}

}  // namespace eng
