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
    Rect r = UiLocalRect(content);
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    for (Vec2 c : corners) {
        Vec2 p = Vec2(toView * Vec4(c, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(hi.y)) return false;
    contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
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

float ScrollRect::verticalNormalizedPosition() const {
    Rect view, c;
    if (!Bounds(view, c) || c.height <= view.height) return 1.f;
    return std::clamp((view.y - c.y) / (c.height - view.height), 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    v = std::clamp(v, 0.f, 1.f);
    float extra = std::max(0.f, c.height - view.height);
    float wantY = view.y - v * extra;  // content bottom
    if (c.height <= view.height) wantY = view.y + view.height - c.height;
    MoveContentBy({0.f, wantY - c.y});
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view, c;
    if (!Bounds(view, c) || c.width <= view.width) return 0.f;
    return std::clamp((view.x - c.x) / (c.width - view.width), 0.f, 1.f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    v = std::clamp(v, 0.f, 1.f);
    float extra = std::max(0.f, c.width - view.width);
    float wantX = c.width <= view.width ? view.x : view.x - v * extra;
    MoveContentBy({wantX - c.x, 0.f});
}

void ScrollRect::StopMovement() {
    velocity_ = Vec2(0.f);
}

namespace {
bool ToViewLocal(Node* view, Vec2 screen, Vec2& out) {
    Mat4 m = UiLocalToScreen(view);
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (std::abs(det) < 1e-12f) return false;
    Vec2 d = screen - Vec2(m[3]);
    out = {(d.x * m[1][1] - d.y * m[1][0]) / det, (d.y * m[0][0] - d.x * m[0][1]) / det};
    return true;
}
}  // namespace

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // From the press, so the content follows the finger exactly, threshold included.
    if (!content || !ToViewLocal(viewNode(), e.pressPosition, dragStartPointer_)) return;
    dragging_ = true;
    velocity_ = Vec2(0.f);
    dragStartContent_ = contentRect()->anchoredPosition();
    hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    Vec2 p;
    if (!ToViewLocal(viewNode(), e.position, p)) return;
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
