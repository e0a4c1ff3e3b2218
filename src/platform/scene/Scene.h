#pragma once
// The scene: nodes own their children and components; a World owns the root nodes and runs frames.
//
// Component moments, in the order the World calls them:
//   Awake      once, when the component is created (for a template: after the whole tree is built)
//   OnEnable   after Awake and whenever it becomes enabled in an active node
//   Start      once, before its first Update; every Awake of a frame's creations precedes any Start
//   FixedUpdate at each fixed step; Update every frame; LateUpdate after all Updates
//   OnGUI      on the GUI pass (backends that draw a GUI)
//   OnApplicationPause(bool) when the application is paused or resumed
//   OnDisable  when disabled or its node deactivated; OnDestroy once, when destroyed
// Destroy() takes effect at the end of the frame; until then the object is still valid and reports
// IsDestroying(), but gets no more call-ins: its routines end and the tweens of a destroyed node stop
// at once. At the end of the frame every component of the subtree gets OnDisable (if enabled), then
// every one gets OnDestroy, parent before children and in component order, then the memory goes.
// Routines of a component also end when its node is deactivated (not when only the component is
// disabled). An exception thrown by a call-in is logged and the frame goes on.
//
// Components created during a frame get Start at the next Start phase (the next frame's when created
// after it); those created in a template get Awake only once the whole tree exists.
//
// The per-frame passes (FixedUpdate, Update, LateUpdate, OnGUI) walk only the components whose class
// has that call-in, in creation order: a class declared with ENG_COMPONENT says which ones it has
// (its own or inherited); any other class is taken to have them all. Lists by class (GetComponent,
// FindAll, World::ComponentsOf) answer from what is known of each concrete class, without a
// dynamic_cast per component once a class was asked about.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/ComponentDecl.h"

namespace eng {

class World;
class Node;
class Routine;
class Component;

namespace detail {
// What the engine knows of one concrete component class (shared by every world of the run).
// A per-frame call-in, as a bit.
enum CallIn : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
constexpr int kCallInCount = 4;
constexpr uint8_t kAllCallIns = 15;

struct ComponentClass {
    uint8_t callIns = kAllCallIns;  // the per-frame call-ins (CallIn bits) the class has
    std::vector<int8_t> kinds;      // by kind id: 1 a kind of it, 0 not, -1 not asked yet
};

// A "kind" is a class asked about (GetComponent<T>, FindAll<T>): each gets an id on its first ask.
using KindTest = bool (*)(const Component*);
int NewKind(KindTest test);
template <class T>
int KindOf() {
    static const int id = NewKind([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    return id;
}
bool IsKind(const Component* c, int kind);
bool LearnKind(const Component* c, int kind);  // the first ask for a class: dynamic_cast once

// A component known to be a T (static_cast where T is a component class, else a cross-cast).
template <class T>
T* KnownAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* node() const { return node_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;
    // dynamic_cast<T*>(this), answered from what is known of its class after the first ask.
    template <class T>
    T* As() {
        return detail::IsKind(this, detail::KindOf<T>()) ? detail::KnownAs<T>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    // Routines (coroutines) owned by this component. See platform/routine/Routine.h.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // The type name the template factory knows this component by ("" if not registered); set by
    // ENG_COMPONENT (platform/scene/ComponentDecl.h).
    virtual const char* typeName() const { return ""; }
    // An id no other object of this run ever gets (see Handle).
    uint64_t instanceId() const { return instanceId_; }

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    // The per-frame call-ins of the object's class (ENG_COMPONENT answers for its own class).
    virtual uint8_t callInsOfClass() const { return detail::kAllCallIns; }

    friend class Node;
    friend class World;
    friend bool detail::IsKind(const Component* c, int kind);
    friend bool detail::LearnKind(const Component* c, int kind);
    Node* node_ = nullptr;
    detail::ComponentClass* class_ = nullptr;  // set when added to a node
    uint64_t instanceId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet balanced by OnDisable
    bool destroying_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
};

class Node {
public:
    ~Node();
    // An id no other object of this run ever gets (see Handle).
    uint64_t instanceId() const { return instanceId_; }
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // ray-cast masks select layers: bit (1 << layer)

    // Local transform, relative to the parent.
    Vec3 localPosition{0.f};
    Quat localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale{1.f};

    World& world() const { return *world_; }
    Node* parent() const { return parent_; }
    // Re-parent; with worldPositionStays the world transform is kept (local values recomputed).
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a path of child names "A/B/C". nullptr when absent.
    Node* Find(std::string_view path) const;
    // First descendant (depth first, self excluded) with this name.
    Node* FindDeep(std::string_view name) const;
    // Path from the root, "Root/A/B" (for logs and dumps).
    std::string path() const;
    bool IsChildOf(const Node* ancestor) const;  // true for self too

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool IsDestroying() const { return destroying_; }

    // Euler angles in degrees (see QuatFromEuler).
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // World transform.
    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;  // localToWorld
    // The world matrix worked out at most once per `stamp` (from NewTransformStamp()) for this node
    // and each of its ancestors: a renderer gathering every node's matrix in one go, while nothing
    // moves, shares the parents' work. Equal to worldMatrix() up to float rounding.
    const Mat4& worldMatrixOnce(uint64_t stamp) const;
    static uint64_t NewTransformStamp();
    Mat4 worldToLocalMatrix() const;
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Directions use rotation only, not scale.
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 right() const { return TransformDirection({1, 0, 0}); }
    Vec3 up() const { return TransformDirection({0, 1, 0}); }
    Vec3 forward() const { return TransformDirection({0, 0, 1}); }
    // Rotate about an axis in local (self) or world space, by degrees.
    void Rotate(const Vec3& axis, float degrees, bool worldSpace = false);

    // Components. AddComponent calls Awake (and OnEnable when active) at once, unless the node is
    // being built from a template, where they come after the whole tree exists.
    template <class T, class... A>
    T* AddComponent(A&&... args);
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    explicit Node(World* w);
    void CollectActiveChange(bool wasActive);
    // Recomputes the cached activeInHierarchy of this node and its subtree (after SetActive or a
    // re-parent); every per-frame pass asks it of every component.
    void RefreshActiveInHierarchy();
    std::vector<std::unique_ptr<Node>>& siblings() const;

    World* world_;
    uint64_t instanceId_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool destroyed_ = false;  // OnDestroy delivered; freed at the end of the flush
    mutable uint64_t worldStamp_ = 0;
    mutable Mat4 worldOnce_{1.f};
};

inline bool detail::IsKind(const Component* c, int kind) {
    const ComponentClass* cls = c->class_;
    if (cls && static_cast<size_t>(kind) < cls->kinds.size() && cls->kinds[kind] >= 0)
        return cls->kinds[kind] != 0;
    return LearnKind(c, kind);
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ && node_->activeInHierarchy_;
}

// Clocks of one World. Game time is scaled and advances only with frames.
struct Time {
    double time = 0;          // game seconds since the world began
    double unscaledTime = 0;  // real seconds fed to Step, unscaled
    float deltaTime = 0;      // game seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // the fixed (physics) step; deltaTime reads it during fixed steps
    double fixedTime = 0;
    long frameCount = 0;
    int maxFixedStepsPerFrame = 5;  // beyond this a slow frame drops fixed time instead of piling up
};

class Tweens;
class Physics;
class Input;
class EventSystem;
class Resources;
class Storage;
class Prefs;
class System;
class AudioDevice;
class Renderer;
class RoutineRunner;

// Engine services one World is built with. The resources and the storage must be given (the app's
// folders, or a test's: tests/support); missing prefs keep values in memory, a missing system is a
// default one and missing audio is silent.
struct WorldServices {
    Resources* resources = nullptr;
    Storage* storage = nullptr;
    Prefs* prefs = nullptr;
    System* system = nullptr;
    AudioDevice* audio = nullptr;
};

class World {
public:
    explicit World(WorldServices services);  // throws std::invalid_argument without resources or storage
    ~World();  // destroys every node (OnDisable/OnDestroy), runs teardown hooks, clears current()
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in (the last one made). Engine statics go through it.
    static World* current();
    static World& Get();  // current(), which must exist

    // A new root node (parent nullptr) or a child of parent.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    Node* FindRoot(std::string_view name) const;
    // Finds a node by a path from a root, "Canvas/Panel/Button".
    Node* FindPath(std::string_view path) const;

    // Deferred destruction (end of frame). Destroying a node destroys its subtree.
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Immediate destruction, for teardown and tests (it also flushes other pending destroys). Asked for
    // inside a call-in it is logged and deferred like Destroy, since callers up the stack hold pointers.
    void DestroyImmediate(Node* node);

    // One frame of `dt` game seconds (before timeScale): input, fixed steps, Start, Update,
    // routines, tweens, LateUpdate. EndFrame() runs end-of-frame routines and destruction; the
    // backend renders between the two. Frame() does both.
    void BeginFrame(float dt);
    void EndFrame();
    void Frame(float dt) {
        BeginFrame(dt);
        EndFrame();
    }
    void GuiPass();  // OnGUI of every active component (called by backends that draw a GUI)
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Tweens& tweens();
    Physics& physics();
    Input& input();
    EventSystem& events();
    RoutineRunner& routines();
    Resources& resources();
    Storage& storage();
    Prefs& prefs();
    System& system();
    AudioDevice& audio();

    // Hooks run once when the world is torn down (after its nodes are destroyed): statics reset.
    void OnTeardown(std::function<void()> fn);

    // Something animates this frame outside tweens (an easing camera, a spinner): the app loop keeps
    // its full frame rate. Without input, tweens or such requests it may drop to a few frames a second.
    void KeepAwake() { awakeFrame_ = time_.frameCount; }
    bool keptAwake() const { return awakeFrame_ == time_.frameCount; }

    // All live components, in creation order (for the renderer, physics and tests).
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    const std::vector<Component*>& allComponents() const { return all_; }
    // Every live component that is a T, in creation order, kept up to date as components come and go
    // (inactive and disabled ones, and those being destroyed, included: callers choose). The list is
    // made on the first ask; the view stays valid for the world's life, but a loop over it must not
    // add components of the kind (or index it up to a size taken first, as the frame's passes do).
    template <class T>
    class Kind;
    template <class T>
    Kind<T> ComponentsOf() const {
        return Kind<T>(KindList(detail::KindOf<T>()));
    }

    // Template instantiation uses this to hold back Awake until the whole tree is built.
    void BeginBatchCreate();
    void EndBatchCreate();

private:
    friend class Node;
    friend class Component;
    void Register(Component* c);
    void AwakeAndEnable(Component* c);
    void DoDestroy(Node* n);
    void DoDestroy(Component* c);
    void FlushDestroyed();
    void RunStarts();
    void QueueStart(Component* c);
    void PropagateActive(Node* n, bool nowActive);
    void MarkDestroying(Node* n);
    void RunPass(detail::CallIn bit, void (Component::*fn)(), const char* what);
    const std::vector<Component*>& KindList(int kind) const;
    void Call(Component* c, void (Component::*fn)(), const char* what);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> all_;
    std::vector<Component*> pendingAwake_;
    int batchDepth_ = 0;
    Time time_;
    bool paused_ = false;
    long awakeFrame_ = -1;
};

// A weak reference to a node or component that knows whether its object still lives: every object
// gets an id that is never given again, so a new object at a freed one's address is not taken for it.
// get() is null once the object's memory is gone; an object marked for destruction still resolves
// until the end of the frame (check IsDestroying() where that matters). Main thread only.
namespace detail {
bool ObjectLive(uint64_t id, const void* object);
}

template <class T>
class Handle {
    using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, Node>;

public:
    Handle() = default;
    Handle(T* object) : object_(object), id_(object ? static_cast<Base*>(object)->instanceId() : 0) {}
    T* get() const { return id_ && detail::ObjectLive(id_, object_) ? static_cast<T*>(object_) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    uint64_t id() const { return id_; }
    void reset() { *this = Handle(); }

private:
    Base* object_ = nullptr;
    uint64_t id_ = 0;
};

// ---- template implementations ----

template <class T>
class World::Kind {
public:
    explicit Kind(const std::vector<Component*>& list) : list_(&list) {}
    struct iterator {
        std::vector<Component*>::const_iterator it;
        T* operator*() const { return detail::KnownAs<T>(*it); }
        iterator& operator++() {
            ++it;
            return *this;
        }
        bool operator==(const iterator& o) const { return it == o.it; }
    };
    iterator begin() const { return {list_->begin()}; }
    iterator end() const { return {list_->end()}; }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    T* operator[](size_t i) const { return detail::KnownAs<T>((*list_)[i]); }

private:
    const std::vector<Component*>* list_;
};

template <class T, class... A>
T* Node::AddComponent(A&&... args) {
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<A>(args)...))));
}

template <class T>
T* Node::GetComponent() const {
    const int kind = detail::KindOf<T>();
    for (auto& c : components_)
        if (!c->destroying_ && detail::IsKind(c.get(), kind)) return detail::KnownAs<T>(c.get());
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Go(const Node* n, bool inc, std::vector<T*>& out) {
            if (!inc && !n->activeSelf()) return;
            for (auto& c : n->components())
                if (auto* t = c->template As<T>(); t && !c->IsDestroying()) out.push_back(t);
            for (auto& ch : n->children()) Go(ch.get(), inc, out);
        }
    };
    if (!includeInactive && !activeInHierarchy()) return out;
    Walk::Go(this, includeInactive, out);
    return out;
}

template <class T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent())
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : KindList(detail::KindOf<T>()))
        if (!c->IsDestroying() && (includeInactive || c->isActiveAndEnabled()))
            out.push_back(detail::KnownAs<T>(c));
    return out;
}

template <class T>
T* World::FindFirst(bool includeInactive) const {
    for (Component* c : KindList(detail::KindOf<T>()))
        if (!c->IsDestroying() && (includeInactive || c->isActiveAndEnabled())) return detail::KnownAs<T>(c);
    return nullptr;
}

}  // namespace eng
