// Rect layout: every UI node's local space has its pivot at the origin, in canvas units; a root
// canvas maps its space onto the whole screen with the canvas scaler's factor.
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/system/System.h"
#include "platform/ui/UI.h"

namespace eng {

namespace {

// What a node without a RectTransform behaves as: stretched over its parent.
struct RectParams {
    Vec2 anchorMin{0.f}, anchorMax{1.f}, pivot{0.5f}, sizeDelta{0.f};
};

RectParams ParamsOf(const Node* n) {
    RectParams p;
    if (auto* rt = n->GetComponent<RectTransform>()) {
        p.anchorMin = rt->anchorMin;
        p.anchorMax = rt->anchorMax;
        p.pivot = rt->pivot;
        p.sizeDelta = rt->sizeDelta;
    }
    return p;
}

Canvas* RootCanvasOf(const Node* n) {
    auto* c = n->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vec2 ScreenSize(const Node* n) {
    const System& s = n->world().system();
    return {static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

// Takes the smaller ratio so the whole design area fits: a 1600x1080 screen with a 1280x720 design
// gives min(1.25, 1.5) = 1.25, leaving the canvas 1280x864 units. The result must stay above zero,
// since Canvas::size divides by it.
float ScaleFor(const Canvas* c) {
    Vec2 screen = ScreenSize(c->node());
    if (c->designSize.x <= 0 || c->designSize.y <= 0) return 1.f;
    float s = std::min(screen.x / c->designSize.x, screen.y / c->designSize.y);
    return s > 0 ? s : 1.f;
}

// The rect's size given the parent's rect.
Vec2 SizeIn(const RectParams& p, const Rect& parent) {
    // Equal anchors make sizeDelta the size itself; with anchors 0 to 1 in a parent 400 wide, a
    // sizeDelta of -20 gives 380.
    return (p.anchorMax - p.anchorMin) * Vec2(parent.width, parent.height) + p.sizeDelta;
}

Rect ParentRectOf(const Node* n) {
    if (const Node* parent = n->parent()) return UiLocalRect(parent);
    Vec2 screen = ScreenSize(n);  // a rect outside any canvas sits in screen pixels
    return {0, 0, screen.x, screen.y};
}

Mat4 ParentToScreen(const Node* n) {
    if (const Node* parent = n->parent()) return UiLocalToScreen(parent);
    return Mat4(1.f);
}

}  // namespace

// Nothing is cached: a call walks up through ParentRectOf to a root canvas or the top node, so
// anchor changes show at once. A root canvas ignores its own anchors and sizeDelta. A 200x100 rect
// with pivot (0.5, 0) starts at x -100, y 0.
Rect UiLocalRect(const Node* n) {
    RectParams p = ParamsOf(n);
    Vec2 size;
    if (Canvas* c = RootCanvasOf(n))
        size = c->size();
    else
        size = SizeIn(p, ParentRectOf(n));
    return {-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y};
}

Mat4 UiLocalToScreen(const Node* n) {
    RectParams p = ParamsOf(n);
    if (Canvas* c = RootCanvasOf(n)) {
        float s = ScaleFor(c);
        Vec2 screen = ScreenSize(n);
        // The root's own position, rotation and scale are not used. With its pivot at pivot *
        // screen, the rect's minimum corner lands on screen (0, 0).
        return glm::scale(glm::translate(Mat4(1.f), Vec3(p.pivot * screen, 0.f)), Vec3(s, s, 1.f));
    }
    Rect pr = ParentRectOf(n);
    Vec2 pmin(pr.x, pr.y), psize(pr.width, pr.height);
    Vec2 boxMin = pmin + p.anchorMin * psize, boxMax = pmin + p.anchorMax * psize;
    // localPosition counts from the pivot's place in the anchor box: with both x anchors at 1 in a
    // parent spanning -200 to 200, x = -10 puts the pivot at 190.
    Vec2 pivotPoint = boxMin + p.pivot * (boxMax - boxMin) + Vec2(n->localPosition);
    Mat4 m = glm::translate(ParentToScreen(n), Vec3(pivotPoint, 0.f));
    m = m * glm::mat4_cast(n->localRotation);
    return glm::scale(m, n->localScale);
}

bool UiScreenToLocal(const Node* n, Vec2 screen, Vec2& local) {
    Mat4 m = UiLocalToScreen(n);
    // Only the xy part matters for a flat UI; a zero scale makes it singular.
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // On failure local is left untouched, so callers must check the result before reading it.
    if (std::abs(det) < 1e-12f) return false;
    Vec2 d = screen - Vec2(m[3]);
    local = {(d.x * m[1][1] - d.y * m[1][0]) / det, (d.y * m[0][0] - d.x * m[0][1]) / det};
    return true;
}

Rect BoundsThrough(const Mat4& m, const Rect& r) {
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    for (Vec2 c : corners) {
        Vec2 p = Vec2(m * Vec4(c, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Stretch zeroes the local x and y too, so a node moved before it had a RectTransform goes back to
// its anchor point.
RectTransform* EnsureRect(Node* n) {
    if (auto* rt = n->GetComponent<RectTransform>()) return rt;
    auto* rt = n->AddComponent<RectTransform>();
    rt->Stretch();
    return rt;
}

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(node()->localPosition);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    node()->localPosition.x = p.x;
    node()->localPosition.y = p.y;
}

Vec2 RectTransform::size() const {
    Rect r = UiLocalRect(node());
    return {r.width, r.height};
}

// SizeIn solved for sizeDelta: asking for 300 in a parent 400 wide with anchors 0 to 1 stores
// -100. Set the anchors first, as changing them later changes the size. A root canvas keeps its
// screen-derived size regardless.
void RectTransform::SetSize(Vec2 s) {
    Rect pr = ParentRectOf(node());
    sizeDelta = s - (anchorMax - anchorMin) * Vec2(pr.width, pr.height);
}

Rect RectTransform::localRect() const {
    return UiLocalRect(node());
}

Rect RectTransform::parentRect() const {
    return ParentRectOf(node());
}

Mat4 RectTransform::localToScreen() const {
    return UiLocalToScreen(node());
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    Rect r = localRect();
    Mat4 m = localToScreen();
    const Vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = Vec2(m * Vec4(local[i], 0.f, 1.f));
}

Rect RectTransform::screenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
    return Vec2(localToScreen() * Vec4(local, 0.f, 1.f));
}

bool RectTransform::ScreenToLocalPoint(Vec2 screen, Vec2& local) const {
    return UiScreenToLocal(node(), screen, local);
}

// Testing in local space keeps to the true outline of a rotated rect, where screenRect would take
// in too much; a rect scaled to zero contains no point.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocalPoint(screen, local) && localRect().Contains(local);
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0.f);
    anchorMax = Vec2(1.f);
    sizeDelta = Vec2(0.f);
    SetAnchoredPosition(Vec2(0.f));
}

Canvas* RectTransform::canvas() const {
    return node()->GetComponentInParent<Canvas>();
}

// How far the rect's minimum corner lies from that of its anchor box, before rotation and scale.
Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta * pivot;
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta * (Vec2(1.f) - pivot);
}

// Moves the minimum corner and holds the maximum one: with pivot 0.5, sizeDelta 100 and position
// 0, setting -30 gives sizeDelta 80 and position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + offset * (Vec2(1.f) - pivot));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + offset * pivot);
}

// ---- Canvas ----

float Canvas::scaleFactor() const {
    for (const Node* n = node(); n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->isRootCanvas()) return ScaleFor(c);
    return 1.f;
}

// Even a nested canvas reports the full screen in canvas units, not its own rect.
Vec2 Canvas::size() const {
    return ScreenSize(node()) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    return !node()->parent() || !node()->parent()->GetComponentInParent<Canvas>();
}

int Canvas::effectiveSortOrder() const {
    if (overrideSorting || isRootCanvas()) return sortOrder;
    // Not being a root means there is a parent with a canvas at or above it, so neither pointer
    // here can be null.
    return node()->parent()->GetComponentInParent<Canvas>()->effectiveSortOrder();
}

// ---- CanvasGroup ----

namespace {
// Visits the enabled groups from the node up, stopping after one that ignores its parents.
template <class F>
void ForGroups(const Node* n, F&& f) {
    for (; n; n = n->parent()) {
        bool stop = false;
        for (auto& c : n->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the loop, so other groups on the same node still count.
        if (stop) return;
    }
}
}  // namespace

// Factors multiply up the tree: 0.5 inside 0.5 gives 0.25, and no groups at all gives 1.
float CanvasGroup::EffectiveAlpha(const Node* n) {
    float a = 1.f;
    ForGroups(n, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const Node* n) {
    bool b = true;
    ForGroups(n, [&](const CanvasGroup& g) { b = b && g.blocksRaycasts; });
    return b;
}

}  // namespace eng
