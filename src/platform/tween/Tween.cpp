/*
 * Runs timed changes of node transforms, canvas-group alpha and bare numbers, plus delayed calls,
 * all stored as one kind of entry in a shared list. The starting methods fill an entry and hand
 * back a handle that finds it again by id, so a handle can outlast its tween. Update passes each
 * live entry through the delay, the capture of start values, the eased step and the finish.
 * Callbacks may add or kill tweens in the middle of such a pass, so killed entries are only
 * marked, and they are removed once no pass is running.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace eng {

float Evaluate(Ease ease, float t) {
    // The clamps give exact ends, so the sine and back formulas below cannot leave a rounding
    // error at 0 or 1.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float s = 1.70158f;
    constexpr float pi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5: both formulas give 0.5 there. At t = 0.75 the second
            // gives -1 + 2.5 * 0.75 = 0.875.
            return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            // OutBack mirrors this and reaches about 1.088, so users of the result must accept
            // fractions outside [0, 1].
            return t * t * ((s + 1.f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case Ease::InOutBack: {
            constexpr float s2 = s * 1.525f;
            float u = 2.f * t;
            // u runs from 0 to 2, each half covering one unit. The first half is an InBack curve
            // and the second an OutBack curve, both scaled to half height.
            if (u < 1.f) return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
            u -= 2.f;
            return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
        }
        case Ease::InSine:
            return 1.f - std::cos(t * pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * pi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(pi * t) - 1.f);
    }
    return t;
}

Ease EaseFromName(const std::string& name) {
    std::string k;
    // Separators are dropped and letters lowered, so "ease-out-quad" becomes "easeoutquad", then
    // "outquad" once the prefix is cut. The cast to unsigned char is needed because tolower is
    // undefined for negative char values.
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ')
            k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // rfind with position 0 can match only at the very start, so "ease" further inside a name is
    // left alone.
    if (k.rfind("ease", 0) == 0) k = k.substr(4);
    static const std::unordered_map<std::string, Ease> names = {
        {"linear", Ease::Linear},         {"inquad", Ease::InQuad},   {"outquad", Ease::OutQuad},
        {"inoutquad", Ease::InOutQuad},   {"incubic", Ease::InCubic}, {"outcubic", Ease::OutCubic},
        {"inoutcubic", Ease::InOutCubic}, {"inback", Ease::InBack},   {"outback", Ease::OutBack},
        {"inoutback", Ease::InOutBack},   {"insine", Ease::InSine},   {"outsine", Ease::OutSine},
        {"inoutsine", Ease::InOutSine},
    };
    auto it = names.find(k);
    return it == names.end() ? Ease::Linear : it->second;
}

namespace {
// Selects what Begin captures and what Apply writes; a new kind needs a case in both.
enum class Kind {
    RotateAxis,
    LocalRotate,
    Rotate,
    LocalMove,
    Move,
    LocalMoveX,
    LocalMoveY,
    Scale,
    Fade,
    Value,
    Call
};
}

struct Tweens::Impl {
    // One tween or delayed call. Entries are held by unique_ptr so that their addresses stay fixed
    // when the list grows; byId and the running loops rely on that.
    struct Entry {
        unsigned id = 0;
        Kind kind = Kind::Value;
        Node* target = nullptr;                     // the node it moves (the group's node for fades)
        Node* owner = nullptr;                      // Value / DelayedCall: killed with this node
        const Component* ownerComponent = nullptr;  // killed with this component
        CanvasGroup* group = nullptr;
        float duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::Linear;
        bool unscaled = false, started = false, dead = false;
        Vec3 axis{0, 0, 1};
        float degrees = 0;
        // Start and goal. The start is filled by Begin; the goal comes from the caller, except
        // that RotateAxis works out q1 in Begin. The single-axis moves use just one component of
        // v1.
        Vec3 v0{0.f}, v1{0.f};
        Quat q0{1, 0, 0, 0}, q1{1, 0, 0, 0};
        float f0 = 0, f1 = 0;
        std::function<void(float)> onStep;
        std::function<void()> onUpdate, onComplete;
    };
    // Also used for Value and Call, with a null target. A negative duration becomes 0, which means
    // finishing as soon as the delay is over.
    static std::unique_ptr<Entry> NodeEntry(Kind k, Node* n, float duration) {
        auto e = std::make_unique<Entry>();
        e->kind = k;
        e->target = n;
        e->duration = std::max(0.f, duration);
        return e;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<unsigned, Entry*> byId;
    unsigned nextId = 1;
    // Number of passes now running over entries, nested ones included. While it is above 0 nothing
    // may be erased, or an outer loop would lose its place and its entry.
    int busy = 0;

    // A dead entry can stay in the map until the next Compact, so it is treated as missing here.
    // Setters called on a handle after its tween ended therefore change nothing.
    Entry* Find(unsigned id) {
        auto it = byId.find(id);
        return it == byId.end() || it->second->dead ? nullptr : it->second;
    }

    // Captures the start state. It must run before Apply, since the step values are blended from
    // it and RotateAxis has no goal until q1 is set here.
    void Begin(Entry& e) {
        e.started = true;
        Node* n = e.target;
        switch (e.kind) {
            case Kind::RotateAxis:
                e.q0 = n->localRotation;
                // Multiplying on the right turns about the node's own axis instead of the
                // parent's.
                e.q1 = e.q0 * AngleAxis(e.degrees, e.axis);
                break;
            case Kind::LocalRotate:
                e.q0 = n->localRotation;
                break;
            case Kind::Rotate:
                e.q0 = n->rotation();
                break;
            case Kind::LocalMove:
            case Kind::LocalMoveX:
            case Kind::LocalMoveY:
                e.v0 = n->localPosition;
                break;
            case Kind::Move:
                e.v0 = n->position();
                break;
            case Kind::Scale:
                e.v0 = n->localScale;
                break;
            case Kind::Fade:
                e.f0 = e.group->alpha;
                break;
            case Kind::Value:
            case Kind::Call:
                break;
        }
    }

    // k: the eased fraction; at the end exactly the end value is set.
    void Apply(Entry& e, float k, bool end) {
        Node* n = e.target;
        switch (e.kind) {
            case Kind::RotateAxis:
                // The angle is scaled instead of using slerp, which takes the shorter arc: a 270
                // degree turn would go 90 degrees the other way.
                n->localRotation = end ? e.q1 : glm::normalize(e.q0 * AngleAxis(e.degrees * k, e.axis));
                break;
            case Kind::LocalRotate:
                n->localRotation = end ? e.q1 : glm::normalize(glm::slerp(e.q0, e.q1, k));
                break;
            case Kind::Rotate:
                n->SetRotation(end ? e.q1 : glm::normalize(glm::slerp(e.q0, e.q1, k)));
                break;
            case Kind::LocalMove:
                n->localPosition = end ? e.v1 : glm::mix(e.v0, e.v1, k);
                break;
            case Kind::LocalMoveX:
                // Writes one coordinate only, so an X and a Y tween can run on the same node
                // together.
                n->localPosition.x = end ? e.v1.x : e.v0.x + (e.v1.x - e.v0.x) * k;
                break;
            case Kind::LocalMoveY:
                n->localPosition.y = end ? e.v1.y : e.v0.y + (e.v1.y - e.v0.y) * k;
                break;
            case Kind::Move:
                n->SetPosition(end ? e.v1 : glm::mix(e.v0, e.v1, k));
                break;
            case Kind::Scale:
                n->localScale = end ? e.v1 : glm::mix(e.v0, e.v1, k);
                break;
            case Kind::Fade:
                e.group->alpha = end ? e.f1 : e.f0 + (e.f1 - e.f0) * k;
                break;
            case Kind::Value:
                if (e.onStep) e.onStep(end ? e.f1 : e.f0 + (e.f1 - e.f0) * k);
                break;
            case Kind::Call:
                break;
        }
    }

    // Jumps to the end: end value, step callback, then completion (unless killed meanwhile).
    void Finish(Entry& e) {
        // A tween killed with complete during its delay has no start state yet.
        if (!e.started) Begin(e);
        Apply(e, 1.f, true);
        if (e.onUpdate && !e.dead) e.onUpdate();
        // The step or update callback may have killed this tween, and then completion must not
        // run.
        if (e.dead) return;
        // Marked before the callback, so that a kill made inside onComplete skips this entry
        // instead of finishing it twice.
        e.dead = true;
        if (e.onComplete) e.onComplete();
    }

    void Advance(Entry& e, float dt) {
        if (!e.started) {
            // With a delay of 0.05 left and dt = 0.08, delay becomes -0.03 and the tween begins
            // with 0.03 seconds already elapsed.
            e.delay -= dt;
            if (e.delay > 0) return;
            dt = -e.delay;  // the rest of this frame counts for the tween
            e.delay = 0;
            Begin(e);
        }
        e.elapsed += dt;
        // The zero-duration test also protects the division below. The small tolerance lets a sum
        // of float steps that lands just short of the duration finish now instead of a frame
        // later.
        if (e.duration <= 0 || e.elapsed >= e.duration - 1e-6f) {
            Finish(e);
            return;
        }
        Apply(e, Evaluate(e.ease, e.elapsed / e.duration), false);
        // Checked again because onStep, called by Apply, may have killed the tween.
        if (e.onUpdate && !e.dead) e.onUpdate();
    }

    // A tween of node n (none, and a warning naming `what`, without one); `set` writes its goal.
    template <class Set>
    Tween AddNode(Tweens* self, Kind k, const char* what, Node* n, float duration, Set set) {
        if (!n) {
            log::Warning("Tweens -> {} : no target", what);
            return {};
        }
        auto e = NodeEntry(k, n, duration);
        set(*e);
        return Add(self, std::move(e));
    }

    Tween Add(Tweens* self, std::unique_ptr<Entry> e) {
        e->id = nextId++;
        // Id 0 belongs to empty handles, so it is skipped when the counter wraps.
        if (nextId == 0) nextId = 1;
        unsigned id = e->id;
        // The raw pointer stays valid after the move below, as only ownership changes hands.
        byId[id] = e.get();
        entries.push_back(std::move(e));
        return Tween(self, id);
    }

    template <class Pred>
    int KillWhere(Pred pred, bool complete) {
        ++busy;
        int n = 0;
        // The size is read anew each turn, so entries added by a completion callback are tested
        // too.
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry* e = entries[i].get();
            if (e->dead || !pred(*e)) continue;
            ++n;
            if (complete)
                Finish(*e);
            else
                e->dead = true;
        }
        --busy;
        Compact();
        return n;
    }

    void Compact() {
        if (busy > 0) return;
        // The ids must leave the map first, while the entries they point to still exist.
        for (auto& e : entries)
            if (e->dead) byId.erase(e->id);
        std::erase_if(entries, [](auto& e) { return e->dead; });
    }
};

// ---- Tween handle ----

Tween& Tween::SetDelay(float seconds) {
    // Replaces the delay instead of adding to it, and has no effect once the start values are
    // taken.
    if (auto* e = owner_ ? owner_->impl_->Find(id_) : nullptr; e && !e->started)
        e->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    // Changing the ease in mid-run keeps the elapsed time, so the value can jump at the next step.
    if (auto* e = owner_ ? owner_->impl_->Find(id_) : nullptr) e->ease = ease;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* e = owner_ ? owner_->impl_->Find(id_) : nullptr) e->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    // Replaces any earlier callback. On a DelayedCall that is the function to be called itself.
    if (auto* e = owner_ ? owner_->impl_->Find(id_) : nullptr) e->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::SetOwner(Component* owner) {
    if (auto* e = owner_ ? owner_->impl_->Find(id_) : nullptr) e->ownerComponent = owner;
    return *this;
}
Tween& Tween::SetUnscaled(bool on) {
    if (auto* e = owner_ ? owner_->impl_->Find(id_) : nullptr) e->unscaled = on;
    return *this;
}
void Tween::Kill(bool complete) {
    if (!owner_) return;
    owner_->impl_->KillWhere([id = id_](auto& e) { return e.id == id; }, complete);
}
// True during the delay as well, and already false inside the tween's own OnComplete.
bool Tween::active() const {
    return owner_ && owner_->impl_->Find(id_);
}

// ---- Tweens ----

Tweens::Tweens() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Tweens::~Tweens() = default;

Tween Tweens::LocalRotateAxis(Node* n, Vec3 axis, float degrees, float duration) {
    return impl_->AddNode(this, Kind::RotateAxis, "LocalRotateAxis", n, duration, [&](Impl::Entry& e) {
        e.axis = axis;
        e.degrees = degrees;
    });
}
Tween Tweens::LocalRotate(Node* n, Quat to, float duration) {
    return impl_->AddNode(this, Kind::LocalRotate, "LocalRotate", n, duration,
                          [&](Impl::Entry& e) { e.q1 = to; });
}
Tween Tweens::Rotate(Node* n, Quat toWorld, float duration) {
    return impl_->AddNode(this, Kind::Rotate, "Rotate", n, duration, [&](Impl::Entry& e) { e.q1 = toWorld; });
}
Tween Tweens::LocalMove(Node* n, Vec3 to, float duration) {
    return impl_->AddNode(this, Kind::LocalMove, "LocalMove", n, duration,
                          [&](Impl::Entry& e) { e.v1 = to; });
}
Tween Tweens::Move(Node* n, Vec3 toWorld, float duration) {
    return impl_->AddNode(this, Kind::Move, "Move", n, duration, [&](Impl::Entry& e) { e.v1 = toWorld; });
}
Tween Tweens::LocalMoveX(Node* n, float x, float duration) {
    return impl_->AddNode(this, Kind::LocalMoveX, "LocalMoveX", n, duration,
                          [&](Impl::Entry& e) { e.v1.x = x; });
}
Tween Tweens::LocalMoveY(Node* n, float y, float duration) {
    return impl_->AddNode(this, Kind::LocalMoveY, "LocalMoveY", n, duration,
                          [&](Impl::Entry& e) { e.v1.y = y; });
}
Tween Tweens::Scale(Node* n, Vec3 to, float duration) {
    return impl_->AddNode(this, Kind::Scale, "Scale", n, duration, [&](Impl::Entry& e) { e.v1 = to; });
}
Tween Tweens::Fade(CanvasGroup* g, float alpha, float duration) {
    // A null group is passed on as a null node, so AddNode refuses it. Storing both node and group
    // lets a kill by either one find the fade.
    return impl_->AddNode(this, Kind::Fade, "Fade", g ? g->node() : nullptr, duration, [&](Impl::Entry& e) {
        e.group = g;
        e.f1 = alpha;
    });
}
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onStep, Node* owner) {
    // There is no target to read from, so the start value is fixed now instead of after the delay.
    auto e = Impl::NodeEntry(Kind::Value, nullptr, duration);
    e->owner = owner;
    e->f0 = from;
    e->f1 = to;
    e->onStep = std::move(onStep);
    return impl_->Add(this, std::move(e));
}
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, Node* owner) {
    // With duration 0 the entry finishes in the update where its delay runs out, and fn runs as
    // its completion. Killing it with complete therefore calls fn at once.
    auto e = Impl::NodeEntry(Kind::Call, nullptr, 0);
    e->owner = owner;
    e->delay = std::max(0.f, delay);
    e->onComplete = std::move(fn);
    return impl_->Add(this, std::move(e));
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onStep,
                    Component* owner) {
    // The cast picks the Node overload; a plain nullptr would fit both pointer types and be
    // ambiguous.
    return Value(from, to, duration, std::move(onStep), static_cast<Node*>(nullptr)).SetOwner(owner);
}
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, Component* owner) {
    return DelayedCall(delay, std::move(fn), static_cast<Node*>(nullptr)).SetOwner(owner);
}

int Tweens::Kill(Node* n, bool complete) {
    // Node tweens have no owner and the other kinds have no target, so a null n would match every
    // entry.
    if (!n) return 0;
    return impl_->KillWhere([n](auto& e) { return e.target == n || e.owner == n; }, complete);
}
int Tweens::Kill(CanvasGroup* g, bool complete) {
    // Only fades have a group; null would match all the other tweens.
    if (!g) return 0;
    return impl_->KillWhere([g](auto& e) { return e.group == g; }, complete);
}
int Tweens::KillAll() {
    return impl_->KillWhere([](auto&) { return true; }, false);
}
int Tweens::running() const {
    // Dead entries may still be listed during a pass, so the list's size would be too high.
    return static_cast<int>(
        std::count_if(impl_->entries.begin(), impl_->entries.end(), [](auto& e) { return !e->dead; }));
}

void Tweens::Update(float dt, float unscaledDt) {
    Impl& m = *impl_;
    ++m.busy;
    // The count stays valid through the loop because nothing is erased while busy is above 0.
    const size_t n = m.entries.size();  // tweens made by callbacks start next update
    for (size_t i = 0; i < n; ++i) {
        Impl::Entry* e = m.entries[i].get();
        // An earlier callback in this same pass may have killed it.
        if (e->dead) continue;
        m.Advance(*e, e->unscaled ? unscaledDt : dt);
    }
    --m.busy;
    m.Compact();
}

void Tweens::OnNodeDestroyed(const Node* n) {
    impl_->KillWhere([n](auto& e) { return e.target == n || e.owner == n; }, false);
}

void Tweens::OnComponentDestroyed(const Component* c) {
    impl_->KillWhere(
        [c](auto& e) {
            // The group is converted to its Component base so that both pointers compare as the
            // same type. This stops fades of the group even when no owner was set.
            return e.ownerComponent == c || (e.group && static_cast<const Component*>(e.group) == c);
        },
        false);
}

}  // namespace eng
