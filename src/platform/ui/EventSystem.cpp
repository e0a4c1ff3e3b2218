// The UI's drawing order, hit tests, and the pointer state machine that turns raw pointer events
// into handler calls.
#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/system/System.h"
#include "platform/ui/UI.h"

namespace eng {

// ---- drawing order ----

namespace {

struct Walk {
    std::vector<UiDrawItem>* out;

    // The canvas groups of one node folded into the alpha from above.
    static float GroupAlpha(const Node* n, float groupAlpha) {
        for (auto& comp : n->components()) {
            auto* g = comp->As<CanvasGroup>();
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            groupAlpha = g->ignoreParentGroups ? g->alpha : groupAlpha * g->alpha;
        }
        return groupAlpha;
    }

    void Go(Node* n, Canvas* canvas, int order, float groupAlpha, bool clipped, Rect clip) {
        if (!n->activeSelf() || n->IsDestroying()) return;
        if (auto* c = n->GetComponent<Canvas>()) {
            if (!c->enabled()) return;  // a disabled canvas draws nothing below it
            canvas = c;
            order = c->effectiveSortOrder();
        }
        groupAlpha = GroupAlpha(n, groupAlpha);
        if (canvas) {
            for (auto& comp : n->components()) {
                auto* g = comp->As<Graphic>();
                if (!g || !g->enabled() || g->IsDestroying()) continue;
                UiDrawItem item;
                item.graphic = g;
                item.canvas = canvas;
                item.sortOrder = order;
                item.alpha = groupAlpha * g->color.a;
                item.clipped = clipped;
                item.clip = clip;
                out->push_back(item);
            }
            if (auto* m = n->GetComponent<RectMask>(); m && m->enabled()) {
                Rect r = EnsureRectless(n);
                if (clipped) {
                    float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
                    float x1 = std::min(clip.x + clip.width, r.x + r.width);
                    float y1 = std::min(clip.y + clip.height, r.y + r.height);
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                clipped = true;
                clip = r;
            }
        }
        for (size_t i = 0; i < n->children().size(); ++i)
            Go(n->children()[i].get(), canvas, order, groupAlpha, clipped, clip);
    }

    // The node's screen bounding box without adding a component to it.
    static Rect EnsureRectless(const Node* n) { return BoundsThrough(UiLocalToScreen(n), UiLocalRect(n)); }
};

bool ContainsOnNode(const Node* n, Vec2 screen) {
    Vec2 local;
    return UiScreenToLocal(n, screen, local) && UiLocalRect(n).Contains(local);
}

// Inside every enabled RectMask on the node's way up.
bool InsideMasks(const Node* n, Vec2 screen) {
    for (const Node* p = n; p; p = p->parent())
        if (auto* m = p->GetComponent<RectMask>(); m && m->enabled() && !ContainsOnNode(p, screen))
            return false;
    return true;
}

}  // namespace

std::vector<UiDrawItem> CollectUiDrawList(const World& w) {
    std::vector<UiDrawItem> items;
    UiDrawListBuilder().Build(w, items);
    return items;
}

void UiDrawListBuilder::Build(const World& w, std::vector<UiDrawItem>& items) {
    items.clear();
    // Graphics draw only below canvases, so a walk of the whole tree finds them all in the subtrees
    // of the outermost canvases that it reaches: those are found from the world's list of canvases
    // and walked in the order the whole walk would reach them, each with what the nodes above it
    // give (their canvas groups' alpha).
    tops_.clear();
    paths_.clear();
    for (Canvas* c : w.ComponentsOf<Canvas>()) {
        Node* n = c->node();
        if (c->IsDestroying() || n->GetComponent<Canvas>() != c) continue;  // a node's first canvas counts
        chain_.clear();
        bool reached = true;
        for (const Node* p = n; p && reached; p = p->parent()) {
            // Not reached when a node on the way is inactive or going; below another canvas it is
            // drawn from there (or, under a disabled one, not at all).
            reached = p->activeSelf() && !p->IsDestroying() && (p == n || !p->GetComponent<Canvas>());
            chain_.push_back(p);
        }
        if (!reached) continue;
        Top top{n, 1.f, paths_.size(), 0};
        for (size_t i = chain_.size(); i-- > 0;) {
            paths_.push_back(chain_[i]->GetSiblingIndex());
            if (i > 0) top.groupAlpha = Walk::GroupAlpha(chain_[i], top.groupAlpha);
        }
        top.pathEnd = paths_.size();
        tops_.push_back(top);
    }
    std::sort(tops_.begin(), tops_.end(), [this](const Top& a, const Top& b) {
        return std::lexicographical_compare(paths_.begin() + a.pathBegin, paths_.begin() + a.pathEnd,
                                            paths_.begin() + b.pathBegin, paths_.begin() + b.pathEnd);
    });
    Walk walk{&items};
    for (const Top& t : tops_) walk.Go(t.node, nullptr, 0, t.groupAlpha, false, Rect{});

    // Sort order ascending, depth-first order kept among equal ones: a stable counting sort over
    // the few sort orders in use (std::stable_sort would allocate every frame).
    auto byOrder = [](const UiDrawItem& a, const UiDrawItem& b) { return a.sortOrder < b.sortOrder; };
    if (std::is_sorted(items.begin(), items.end(), byOrder)) return;
    orders_.clear();
    for (const UiDrawItem& it : items) orders_.push_back(it.sortOrder);
    std::sort(orders_.begin(), orders_.end());
    orders_.erase(std::unique(orders_.begin(), orders_.end()), orders_.end());
    auto bucket = [this](int order) {
        return static_cast<size_t>(std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin());
    };
    counts_.assign(orders_.size() + 1, 0);
    for (const UiDrawItem& it : items) ++counts_[bucket(it.sortOrder) + 1];
    for (size_t i = 1; i < counts_.size(); ++i) counts_[i] += counts_[i - 1];
    sorted_.resize(items.size());
    for (const UiDrawItem& it : items) sorted_[counts_[bucket(it.sortOrder)]++] = it;
    items.swap(sorted_);
}

namespace {

template <class H>
Component* HandlerOn(const Node* n) {
    for (auto& c : n->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroying()) return c.get();
    return nullptr;
}

// The first handler of kind H on the node or its nearest ancestor.
template <class H>
Component* FindHandler(const Node* n) {
    for (; n; n = n->parent())
        if (Component* c = HandlerOn<H>(n)) return c;
    return nullptr;
}

}  // namespace

Vec2 ScreenCenter(const Node* n) {
    Rect r = UiLocalRect(n);
    return Vec2(UiLocalToScreen(n) * Vec4(r.center(), 0.f, 1.f));
}

// ---- hit tests ----

EventSystem::EventSystem(World& w) : world_(w) {}
EventSystem::~EventSystem() = default;

std::vector<Node*> EventSystem::HitTestAll(Vec2 screen) const {
    std::vector<Node*> hits;
    std::vector<UiDrawItem> items = CollectUiDrawList(world_);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        Node* n = g->node();
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!CanvasGroup::BlocksRaycasts(n)) continue;
        if (!ContainsOnNode(n, screen) || !InsideMasks(n, screen)) continue;
        if (std::find(hits.begin(), hits.end(), n) == hits.end()) hits.push_back(n);
    }
    return hits;
}

Node* EventSystem::HitTest(Vec2 screen) const {
    std::vector<Node*> all = HitTestAll(screen);
    return all.empty() ? nullptr : all.front();
}

// ---- pointers ----

struct EventSystem::PointerState {
    int id = 0;
    bool pressed = false;
    Vec2 position{0.f};
    Vec2 pressPosition{0.f};
    // Handlers are components; nodes may be destroyed between the press and the release, and a new
    // object may then sit at a freed one's address: the handles know the one that was pressed.
    Handle<Component> down;   // got OnPointerDown (and gets OnPointerUp)
    Handle<Component> click;  // the click handler above the pressed graphic
    Handle<Component> drag;   // the drag handler that may begin a drag
    bool dragging = false;
    Handle<Node> hit;
};

EventSystem::PointerState* EventSystem::Find(int id) {
    for (auto& p : pointers_)
        if (p->id == id) return p.get();
    pointers_.push_back(std::make_unique<PointerState>());
    pointers_.back()->id = id;
    return pointers_.back().get();
}

namespace {

// The handler if it still lives and takes events.
Component* Live(const Handle<Component>& h) {
    Component* c = h.get();
    return c && !c->IsDestroying() && c->isActiveAndEnabled() ? c : nullptr;
}

// The event of a pressed pointer (its state s) that moved by delta to p, over hit.
template <class PointerState>
PointerEventData PressedEvent(const PointerState& s, Vec2 p, Vec2 delta, Node* hit) {
    PointerEventData e;
    e.pointerId = s.id;
    e.position = p;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.dragging = s.dragging;
    e.hit = hit;
    Component* down = Live(s.down);
    Component* drag = Live(s.drag);
    e.pointerPress = down ? down->node() : nullptr;
    e.pointerDrag = drag ? drag->node() : nullptr;
    return e;
}

}  // namespace

void EventSystem::Down(int id, Vec2 p) {
    PointerState& s = *Find(id);
    s = PointerState{};
    s.id = id;
    s.pressed = true;
    s.position = s.pressPosition = p;
    Node* hit = HitTest(p);
    s.hit = hit;
    if (!hit) return;
    Component* down = FindHandler<IPointerDownHandler>(hit);
    s.down = down;
    s.click = FindHandler<IPointerClickHandler>(hit);
    Component* drag = FindHandler<IDragHandler>(hit);
    s.drag = drag ? drag : FindHandler<IBeginDragHandler>(hit);
    if (down) {
        PointerEventData e;
        e.pointerId = id;
        e.position = e.pressPosition = p;
        e.hit = hit;
        e.pointerPress = down->node();
        e.clickTime = world_.time().unscaledTime;
        dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(e);
    }
}

void EventSystem::Move(int id, Vec2 p) {
    PointerState& s = *Find(id);
    Vec2 delta = p - s.position;
    s.position = p;
    if (!s.pressed) return;
    auto event = [&] { return PressedEvent(s, p, delta, s.hit.get()); };
    if (!Live(s.drag)) {
        s.drag.reset();
        s.dragging = false;
        return;
    }
    if (!s.dragging) {
        if (glm::length(p - s.pressPosition) < dragThreshold) return;
        s.dragging = true;
        if (auto* h = dynamic_cast<IBeginDragHandler*>(Live(s.drag))) {
            PointerEventData e = event();
            h->OnBeginDrag(e);
        }
    }
    if (auto* h = dynamic_cast<IDragHandler*>(Live(s.drag))) {
        PointerEventData e = event();
        h->OnDrag(e);
    }
}

void EventSystem::Up(int id, Vec2 p) {
    PointerState& s = *Find(id);
    if (p != s.position) Move(id, p);
    if (!s.pressed) return;
    Vec2 delta = p - s.position;
    s.position = p;
    s.pressed = false;
    PointerEventData e = PressedEvent(s, p, delta, HitTest(p));
    e.clickTime = world_.time().unscaledTime;
    Component* down = Live(s.down);
    if (down)
        if (auto* h = dynamic_cast<IPointerUpHandler*>(down)) h->OnPointerUp(e);
    // A click needs the release over the same click handler and no drag in between.
    Component* click = Live(s.click);
    if (!s.dragging && click && e.hit && FindHandler<IPointerClickHandler>(e.hit) == click && Live(s.click))
        dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(e);
    if (s.dragging)
        if (auto* h = dynamic_cast<IEndDragHandler*>(Live(s.drag))) h->OnEndDrag(e);
    s.down.reset();
    s.click.reset();
    s.drag.reset();
    s.dragging = false;
    s.hit.reset();
}

void EventSystem::Wheel(Vec2 p, float dy) {
    Node* hit = HitTest(p);
    if (!hit) return;
    if (Component* c = FindHandler<IScrollHandler>(hit)) {
        PointerEventData e;
        e.pointerId = -1;
        e.position = p;
        e.scrollDelta = {0.f, dy};
        e.hit = hit;
        dynamic_cast<IScrollHandler*>(c)->OnScroll(e);
    }
}

void EventSystem::Process() {
    if (!enabled) {
        pointers_.clear();  // presses in flight are dropped, not completed later
        return;
    }
    const Input& in = world_.input();
    // Copy: handlers may push new input, which only takes effect next frame anyway.
    std::vector<RawPointerEvent> events = in.pointerEvents();
    for (const RawPointerEvent& ev : events) {
        switch (ev.type) {
            case RawPointerEvent::Type::Down:
                Down(ev.id, ev.position);
                break;
            case RawPointerEvent::Type::Move:
                Move(ev.id, ev.position);
                break;
            case RawPointerEvent::Type::Up:
                Up(ev.id, ev.position);
                break;
        }
        if (!enabled) break;  // a handler switched delivery off
    }
    if (enabled && in.wheelDelta() != 0) Wheel(in.mousePosition(), in.wheelDelta());
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    if (pointerId == -1 || pointerId == -2) {
        for (auto& p : pointers_)
            if (p->id == pointerId && p->pressed) return HitTest(p->position) != nullptr;
        return HitTest(world_.input().mousePosition()) != nullptr;
    }
    for (auto& p : pointers_)
        if (p->id == pointerId) return HitTest(p->position) != nullptr;
    return false;
}

}  // namespace eng
