/*
 * Fits panels, cameras and scrolled pages to the current screen. The per-frame components remember
 * the last size or target they handled and do nothing until it changes, so the costly part runs on
 * a change and not each frame. The camera adjuster first sets a view from the screen's shape
 * alone, then on a later call refines it from the rectangles its obstacle nodes really occupy. The
 * scroller separates choosing a target (GetTargetPos) from moving there (Update), with checkSpeed
 * as the switch between them.
 */
#include "framework/KivLayoutHelpers.h"

#include <algorithm>
#include <cmath>

#include "framework/ComFlyIconTool.h"
#include "framework/KivDialogManager.h"
#include "platform/system/System.h"

namespace KivFramework {

namespace {
bool SameRect(const eng::Rect& a, const eng::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

// ---- safe area ----

bool KivIphoneXAdaptor::MatchFitMode(FitMode mode) const {
    // Each bit of the mode must be set: a mask of 5 matches Left and Top, but not All.
    const int m = static_cast<int>(mode);
    return (_fitMode & m) == m;
}

eng::Rect KivIphoneXAdaptor::GetSafeArea() const {
    const auto& sys = world().system();
    const float w = static_cast<float>(sys.screenWidth), h = static_cast<float>(sys.screenHeight);
    if (!sys.isEditor && !sys.isAndroid()) {
        // A backend that does not know its safe area reports nothing: the whole screen.
        if (sys.safeArea.width <= 0 || sys.safeArea.height <= 0) return {0, 0, w, h};
        return sys.safeArea;
    }
    eng::Rect n{0, 0, 1, 1};
    if (w > h && w / h > SAFE_AREA_ASPECT) n = NSA_iPhoneX[1];
    if (!(w > h) && h / w > SAFE_AREA_ASPECT) n = NSA_iPhoneX[0];
    // Turns the fractions into pixels: an upright 1000x2000 screen has the ratio 2, so y is about
    // 96 and the height about 1808, at full width.
    return {n.x * w, n.y * h, n.width * w, n.height * h};
}

void KivIphoneXAdaptor::ApplySafeArea(const eng::Rect& r) {
    LastSafeArea = r;
    const auto& sys = world().system();
    const float w = static_cast<float>(sys.screenWidth), h = static_cast<float>(sys.screenHeight);
    if (!selfPanel || w <= 0 || h <= 0) return;
    // Starts from the anchors saved in Start, not the current ones, so an edge left out of
    // _fitMode keeps its designed place.
    eng::Vec2 mn = _originalAnchorMin, mx = _originalAnchorMax;
    if (MatchFitMode(FitMode::Left)) mn.x = r.x / w;
    if (MatchFitMode(FitMode::Right)) mx.x = (r.x + r.width) / w;
    if (MatchFitMode(FitMode::Top)) mx.y = (r.y + r.height) / h;
    if (MatchFitMode(FitMode::Bottom)) mn.y = r.y / h;
    selfPanel->anchorMin = mn;
    selfPanel->anchorMax = mx;
}

void KivIphoneXAdaptor::Start() {
    if (!selfPanel) selfPanel = eng::EnsureRect(node());
    // Must be read before the first ApplySafeArea, which overwrites both anchors.
    _originalAnchorMin = selfPanel->anchorMin;
    _originalAnchorMax = selfPanel->anchorMax;
    Update();
}

void KivIphoneXAdaptor::Update() {
    const auto& sys = world().system();
    const eng::Rect r = GetSafeArea();
    // The screen size counts too, since anchors are fractions: an unchanged rect on a resized
    // screen still needs new ones.
    if (SameRect(r, LastSafeArea) && sys.screenWidth == lastW_ && sys.screenHeight == lastH_) return;
    lastW_ = sys.screenWidth;
    lastH_ = sys.screenHeight;
    ApplySafeArea(r);
}

// ---- size follower ----

void ComRectTransAdjust::LateUpdate() {
    auto* own = GetComponent<eng::RectTransform>();
    if (!own) return;
    const eng::Vec2 size = own->size();
    // lastSize_ starts at -1, so the first real size gets through. FromRect is not watched here;
    // its size is read when the own rect changes.
    if (size == lastSize_) return;
    lastSize_ = size;
    OnRectTransformDimensionsChange();
}

void ComRectTransAdjust::OnRectTransformDimensionsChange() {
    if (!TartgetRect) return;
    eng::RectTransform* from = FromRect ? FromRect : GetComponent<eng::RectTransform>();
    if (!from) return;
    eng::Vec2 s = TartgetRect->size();
    const eng::Vec2 f = from->size();
    // The axis not chosen keeps the target's size: with Height, a source of 300x120, an offset of
    // (0, 20) and a target of 500x50, the result is 500x140.
    switch (AdjustType) {
        case AdjustAxis::All:
            s = f + SizeOffset;
            break;
        case AdjustAxis::Height:
            s.y = f.y + SizeOffset.y;
            break;
        case AdjustAxis::Width:
            s.x = f.x + SizeOffset.x;
            break;
        case AdjustAxis::None:
            break;
    }
    TartgetRect->SetSize(s);
}

// ---- canvas camera ----

void KivCanvasCameraHelper::Start() {
    auto* dm = KivDialogManager::Instance;
    auto* canvas = GetComponent<eng::Canvas>();
    if (!dm || !canvas) return;
    // The canvas's previous camera is switched off while the link to it still exists; the next
    // lines replace that link.
    if (canvas->worldCamera)
        if (auto* cam = canvas->worldCamera->GetComponent<eng::Camera>()) cam->SetEnabled(false);
    canvas->screenSpaceCamera = true;
    canvas->worldCamera = dm->UiCamera;
}

// ---- camera view ----

float KivCameraAdjuster::FieldOfViewFor(float recordFov, int width, int height) {
    if (width <= 0 || height <= 0) return recordFov;
    float x = static_cast<float>(ScreenHeight);
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    // The view grows only above the design's ratio of about 1.779. At 1080x2400 the ratio is
    // 2.222, x is about 1707 and a recorded 41 degrees becomes about 51.2; at 768x1366 or wider it
    // stays 41.
    if (aspect > static_cast<float>(ScreenHeight) / static_cast<float>(ScreenWidth))
        x = aspect * static_cast<float>(ScreenWidth);
    return recordFov * x / static_cast<float>(ScreenHeight);
}

eng::Rect KivCameraAdjuster::FreeRect(const std::vector<eng::Rect>& obstacles, const eng::Rect& screen) {
    float x0 = screen.x, x1 = screen.x + screen.width, y0 = screen.y, y1 = screen.y + screen.height;
    for (const eng::Rect& r : obstacles) {
        if (r.width <= 0 || r.height <= 0) continue;
        const eng::Vec2 c = r.center();
        const float fy = (c.y - screen.y) / std::max(1.f, screen.height);
        const float fx = (c.x - screen.x) / std::max(1.f, screen.width);
        // Height is tested first, so a rect in a corner counts as a top or bottom one. On a
        // 1000x2000 screen, a rect from y 1800 to 2000 has its centre at 0.95 and lowers the top
        // bound to 1800.
        if (fy > 0.8f)
            y1 = std::min(y1, r.y);
        else if (fy < 0.2f)
            y0 = std::max(y0, r.y + r.height);
        else if (fx > 0.5f)
            x1 = std::min(x1, r.x);
        else
            x0 = std::max(x0, r.x + r.width);
    }
    // Obstacles that meet or overlap leave a size of 0, not a negative one; Fit then keeps the
    // view it has.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void KivCameraAdjuster::Adapt() {
    const auto& sys = world().system();
    if (sys.screenWidth != CurWidth || sys.screenHeight != CurHeight) {
        if (!camera_) camera_ = GetComponent<eng::Camera>();
        // The size is not recorded yet, so the next call tries again.
        if (!camera_) return;
        CurWidth = sys.screenWidth;
        CurHeight = sys.screenHeight;
        camera_->fieldOfView = FieldOfViewFor(RecordFieldOfView, CurWidth, CurHeight);
        camera_->lensShift = eng::Vec2(0.f);
        FitBackdrop();
        // The 2 drops to 1 in this same call, so the fit runs on the next one.
        fitFrames_ = KeepClearOf.empty() || FitRadius <= 0 ? 0 : 2;
        if (fitFrames_ == 0) return;
    }
    if (fitFrames_ > 0 && --fitFrames_ == 0) {
        Fit();
        // Fit may have changed the field of view and the lens shift, and the backdrop's size and
        // place depend on both.
        FitBackdrop();
    }
}

void KivCameraAdjuster::FitBackdrop() {
    if (!Backdrop || !camera_ || BackdropSize.x <= 0 || BackdropSize.y <= 0) return;
    const float z = Backdrop->localPosition.z;
    // Half the view's extent at the backdrop's distance: 90 degrees at z = 10 gives a halfH of 10.
    const float halfH = z * std::tan(glm::radians(camera_->fieldOfView) * 0.5f),
                halfW = halfH * camera_->aspect();
    // A little over the view, and centred where the shifted lens looks.
    Backdrop->localPosition = {-camera_->lensShift.x * halfW, -camera_->lensShift.y * halfH, z};
    Backdrop->localScale = {2.04f * halfW / BackdropSize.x, 2.04f * halfH / BackdropSize.y, 1.f};
}

void KivCameraAdjuster::Fit() {
    const auto& sys = world().system();
    const float W = static_cast<float>(sys.screenWidth), H = static_cast<float>(sys.screenHeight);
    if (!camera_ || W <= 0 || H <= 0) return;
    std::vector<eng::Rect> obstacles;
    for (eng::Node* n : KeepClearOf) {
        // A hidden node takes no room, but showing it later does not start a new fit; only a size
        // change does.
        if (!n || !n->activeInHierarchy()) continue;
        const eng::Mat4 m = eng::UiLocalToScreen(n);
        const eng::Rect r = eng::UiLocalRect(n);
        eng::Vec2 lo(1e30f), hi(-1e30f);
        for (eng::Vec2 p : {eng::Vec2(r.x, r.y), eng::Vec2(r.x + r.width, r.y + r.height)}) {
            const eng::Vec2 q(m * eng::Vec4(p, 0.f, 1.f));
            // Taking the minimum and maximum keeps the size positive even if the transform swaps
            // the corners.
            lo = glm::min(lo, q), hi = glm::max(hi, q);
        }
        obstacles.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    const eng::Rect free = FreeRect(obstacles, {0, 0, W, H});
    const float room = std::min(free.width, free.height) * FitFill;
    // The pivot sits where the rig's forward axis meets it: the camera's distance to its parent.
    const float d = camera_->node()->parent() ? glm::length(camera_->node()->localPosition) : 0.f;
    // With the camera inside or on the sphere, the root below would have no usable value. The view
    // set by Adapt then stays, without a shift.
    if (room <= 1.f || d <= FitRadius) return;
    // A sphere of radius r at distance d shows as a circle of radius f r / sqrt(d^2 - r^2), f the
    // focal length in pixels.
    const float f = 0.5f * room * std::sqrt(d * d - FitRadius * FitRadius) / FitRadius;
    // With H = 2000, room = 1000, d = 5 and a radius of 3, f is 500 * 4 / 3, about 667, and the
    // view about 112.6 degrees.
    camera_->fieldOfView = glm::degrees(2.f * std::atan(0.5f * H / f));
    const eng::Vec2 c = free.center();
    // A shift of 1 is half a screen: a free centre at y = 1100 of 2000 gives 0.1.
    camera_->lensShift = {(c.x - 0.5f * W) / (0.5f * W), (c.y - 0.5f * H) / (0.5f * H)};
}

// ---- page scroller ----

bool KivScrollRectHelper::ChildInView(int index, eng::Vec2& out) const {
    if (!scroll_ || !content_ || index < 0 || index >= content_->node()->childCount()) return false;
    eng::Node* view = scroll_->viewport ? scroll_->viewport : scroll_->node();
    auto* vr = view->GetComponent<eng::RectTransform>();
    if (!vr) return false;
    const eng::Vec3 p = UiWorldPosition(content_->node()->GetChild(index));
    return vr->ScreenToLocalPoint({p.x, p.y}, out);
}

void KivScrollRectHelper::InitScroll(int index) {
    scroll_ = GetComponent<eng::ScrollRect>();
    content_ = scroll_ && scroll_->content ? scroll_->content->GetComponent<eng::RectTransform>() : nullptr;
    if (!content_) return;
    maxIndex = content_->node()->childCount() - 1;
    curIndex = index;
    GetTargetPos();
    content_->SetAnchoredPosition(curPos);
}

void KivScrollRectHelper::GetTargetPos() {
    eng::Vec2 at;
    // Moves the content by the child's offset: content at x = -100 with the child at 300 must go
    // to -400. If the child can't be placed, curPos keeps its old value, yet the callback still
    // runs.
    if (content_ && ChildInView(curIndex, at)) curPos = content_->anchoredPosition() - at;
    curItemChangeAc(curIndex);
}

void KivScrollRectHelper::MovePos(int step) {
    // Steps past either end stop at the first or last page; maxIndex is the count taken in
    // InitScroll.
    curIndex = std::clamp(curIndex + step, 0, std::max(maxIndex, 0));
    GetTargetPos();
    checkSpeed = true;
}

void KivScrollRectHelper::OnBeginDrag(eng::PointerEventData& e) {
    // Stops the snap, or Update would pull the content against the finger.
    checkSpeed = false;
    if (scroll_) scroll_->OnBeginDrag(e);
}

void KivScrollRectHelper::OnEndDrag(eng::PointerEventData& e) {
    if (!scroll_ || !content_) return;
    scroll_->OnEndDrag(e);
    // Inertia and leftover speed would move the content while Update is easing it to the page.
    scroll_->inertia = false;
    scroll_->SetVelocity({0.f, 0.f});
    checkSpeed = true;
    int nearest = -1;
    // Compared with squared distances, so a page counts as near within about 31.6 units.
    float best = 1000.f;
    for (int i = 0; i < content_->node()->childCount(); ++i) {
        eng::Vec2 at;
        if (!ChildInView(i, at)) continue;
        const float d = at.x * at.x + at.y * at.y;
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest >= 0) curIndex = nearest;
    GetTargetPos();  // with none near enough, back to the page it was on
}

void KivScrollRectHelper::Update() {
    if (!checkSpeed || !content_) return;
    const eng::Vec2 p = content_->anchoredPosition();
    const eng::Vec2 gap = curPos - p;
    if (gap.x * gap.x + gap.y * gap.y < 0.00005f) {
        content_->SetAnchoredPosition(curPos);
        checkSpeed = false;
        return;
    }
    // Covers a share of the remaining gap: 20% in a 0.02 s frame, and all of it from 0.1 s on, so
    // a slow frame can't overshoot.
    const float f = std::clamp(world().time().deltaTime * 10.f, 0.f, 1.f);
    content_->SetAnchoredPosition(p + gap * f);
    world().KeepAwake();
}

// ---- children ----

void KivExtensionTool::RemoveAllChildren(eng::Node* transform) {
    if (!transform) return;
    while (transform->childCount() > 0) {
        eng::Node* child = transform->GetChild(0);
        // The loop ends because detaching lowers childCount; Destroy alone would leave the child
        // in place for now.
        child->SetParent(nullptr, false);
        transform->world().Destroy(child);
    }
}

}  // namespace KivFramework
