/*
 * Runs the life of a scene: it delivers component call-ins, steps the frame and destroys objects
 * at a point where no pass is walking them. A new component enters the lists the passes read, gets
 * Awake at once or at the end of a batch, and waits in pendingStart for the next Start phase.
 * BeginFrame drives input, fixed steps, Start and the update passes in turn; EndFrame then resumes
 * end-of-frame routines and flushes destruction. Destroy marks and queues, while FlushDestroyed
 * makes the farewell calls, clears the lists and then frees memory. The flags on each component
 * keep a call-in from being delivered twice when handlers change the scene.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <unordered_set>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Resources.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/system/System.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UI.h"

namespace eng {

namespace {

World* g_current = nullptr;

}  // namespace

struct World::Impl {
    // Services the world always makes.
    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Input> input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<RoutineRunner> routines;
    // Defaults for what WorldServices left null.
    std::unique_ptr<Prefs> ownPrefs;
    std::unique_ptr<System> ownSystem;
    std::unique_ptr<AudioDevice> ownAudio;
    // Complete once the constructor ends: resources and storage were given, and the other pointers
    // lead to the caller's object or to one of the defaults above.
    WorldServices services;

    // Per-frame call-in receivers (by CallIn bit index), creation order: every live component whose
    // class has that call-in.
    std::vector<Component*> receivers[detail::kCallInCount];
    // Live components by kind id (see ComponentsOf), made on the first ask of each kind; each list
    // stays where it is when later kinds are added (views of it are held).
    std::vector<std::unique_ptr<std::vector<Component*>>> kinds;
    // The ids whose slot in kinds holds a list. Kind ids are shared by all worlds, so kinds can
    // have null slots for classes this world was never asked about; loops go through madeKinds to
    // skip them.
    std::vector<int> madeKinds;

    std::vector<Component*> pendingStart;
    // Each entry has one side set and the other null: a node to destroy with its subtree, or a
    // single component.
    std::vector<std::pair<Node*, Component*>> destroyQueue;
    std::vector<std::function<void()>> teardown;
    // Game time not yet used up by fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0;
    int callDepth = 0;  // > 0 while component code may be on the stack
};

World::World(WorldServices services) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    // Where resources and saves live is the caller's to say (the app's folders, a test's temp ones).
    if (!services.resources || !services.storage)
        throw std::invalid_argument("World: the resources and the storage must be given");
    if (!services.prefs) {
        // The default prefs are built on the storage, so the null check above has to come first.
        m.ownPrefs = std::make_unique<Prefs>(services.storage);
        services.prefs = m.ownPrefs.get();
    }
    if (!services.system) {
        m.ownSystem = std::make_unique<System>();
        services.system = m.ownSystem.get();
    }
    if (!services.audio) {
        m.ownAudio = std::make_unique<NullAudioDevice>();
        services.audio = m.ownAudio.get();
    }
    m.services = services;
    // Set after the argument check, so a World refused for missing resources or storage leaves
    // current() on the earlier world.
    g_current = this;
    m.tweens = std::make_unique<Tweens>();
    m.physics = std::make_unique<Physics>(*this);
    m.input = std::make_unique<Input>();
    m.routines = std::make_unique<RoutineRunner>();
    m.routines->SetClock(&time_);
    m.events = std::make_unique<EventSystem>(*this);
}

World::~World() {
    Impl& m = *impl_;
    m.callDepth = 0;
    // Roots made by OnDestroy handlers are destroyed as well; a few rounds settle it.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        // Destroy only marks and queues, so roots_ does not change under this loop; the flush
        // after it removes the nodes.
        for (auto& r : roots_) Destroy(r.get());
        FlushDestroyed();
    }
    roots_.clear();
    m.tweens->KillAll();
    m.routines->StopEverything();
    // After the nodes are gone, so values that OnDisable or OnDestroy handlers stored are saved
    // too.
    if (m.services.prefs && m.services.prefs->dirty()) m.services.prefs->Flush();
    // Moved out first, so a hook that calls OnTeardown does not change the list being walked; a
    // hook added that late is not run. The hooks still see this world as current() unless a newer
    // one took over, and its services still exist.
    auto hooks = std::move(m.teardown);
    for (auto& fn : hooks) fn();
    // A world made later may have become the current one; it must stay so.
    if (g_current == this) g_current = nullptr;
    m.events.reset();
    m.routines.reset();
    m.tweens.reset();
}

World* World::current() {
    return g_current;
}

World& World::Get() {
    if (!g_current) {
        log::Error("World -> Get : no world exists");
        std::abort();
    }
    return *g_current;
}

Node* World::CreateNode(std::string name, Node* parent) {
    // A parent from another world is refused, but the caller still gets a node: it becomes a root
    // of this world.
    if (parent && parent->world_ != this) {
        log::Error("World -> CreateNode : parent \"{}\" is in another world", parent->path());
        parent = nullptr;
    }
    std::unique_ptr<Node> n(new Node(this));
    n->name = std::move(name);
    n->parent_ = parent;
    // A new node is active itself, so its cached state depends on the parent alone.
    n->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    Node* raw = n.get();
    (parent ? parent->children_ : roots_).push_back(std::move(n));
    return raw;
}

Node* World::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

Node* World::FindPath(std::string_view path) const {
    // For "Canvas/Panel/Button" the slash is at 6: the root is "Canvas" and Find gets
    // "Panel/Button". Without a slash, substr(0, npos) is the whole path and the root itself is
    // the answer. Where roots share a name, the first in roots_ is taken.
    size_t slash = path.find('/');
    Node* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

// ---- lifecycle ----

void World::Call(Component* c, void (Component::*fn)(), const char* what) {
    // Both catch clauses lead on to the decrement, so the depth stays balanced when a call-in
    // throws. While it is above zero, DestroyImmediate defers.
    ++impl_->callDepth;
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        log::Error("World -> {} of {} on \"{}\" threw: {}", what, c->typeName(), c->node_->path(), e.what());
    } catch (...) {
        log::Error("World -> {} of {} on \"{}\" threw", what, c->typeName(), c->node_->path());
    }
    --impl_->callDepth;
}

void World::Register(Component* c) {
    Impl& m = *impl_;
    // The lists are filled before Awake runs, so an Awake that searches the world already finds
    // its own component. class_ must be set by now, since the call-in bits are read from it.
    all_.push_back(c);
    for (int i = 0; i < detail::kCallInCount; ++i)
        if (c->class_->callIns & (1u << i)) m.receivers[i].push_back(c);
    // Only lists already made need the newcomer; KindList builds the others from all_ when first
    // asked.
    for (int kind : m.madeKinds)
        if (detail::IsKind(c, kind)) m.kinds[kind]->push_back(c);
    if (batchDepth_ > 0)
        pendingAwake_.push_back(c);
    else
        AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component* c) {
    if (c->destroying_ || c->awoken_) return;
    // Set before the call, so that an Awake which activates its own node can already receive
    // OnEnable through PropagateActive. The enabledCalled_ test below then prevents a second one.
    c->awoken_ = true;
    Call(c, &Component::Awake, "Awake");
    // Awake may have destroyed or disabled the component or deactivated its node, so the state is
    // read afresh here. On an inactive node Awake still runs, and OnEnable waits for activation.
    if (!c->destroying_ && !c->enabledCalled_ && c->enabled_ && c->node_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        Call(c, &Component::OnEnable, "OnEnable");
    }
    if (!c->destroying_ && c->enabledCalled_) QueueStart(c);
}

void World::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    impl_->pendingStart.push_back(c);
}

void World::BeginBatchCreate() {
    ++batchDepth_;
}

void World::EndBatchCreate() {
    // An End without a Begin is ignored, and with nested batches only the outermost End releases
    // the Awakes.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    // The list is taken out first because an Awake may open a batch of its own, which fills
    // pendingAwake_ again.
    auto list = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : list) AwakeAndEnable(c);
}

// Expects the cached activeInHierarchy of the subtree to be refreshed already. The components are
// collected before any call, since handlers may add children or components while this runs.
void World::PropagateActive(Node* root, bool nowActive) {
    std::vector<Component*> list;
    struct Walk {
        // The root's own flag is not tested: on deactivation it is already false, yet its subtree
        // must hear of it.
        static void Go(Node* n, bool isRoot, std::vector<Component*>& out) {
            if (!isRoot && !n->active_) return;  // below an inactive node nothing changes
            for (auto& c : n->components_) out.push_back(c.get());
            for (auto& ch : n->children_) Go(ch.get(), false, out);
        }
    };
    Walk::Go(root, true, list);
    for (Component* c : list) {
        // A component being destroyed gets its OnDisable from DoDestroy, and one still held in a
        // batch gets OnEnable from AwakeAndEnable.
        if (c->destroying_ || !c->awoken_) continue;
        // Read per component, because an earlier handler in this loop may have switched the node
        // back; the call is then skipped.
        const bool active = c->node_->activeInHierarchy();
        if (nowActive) {
            if (active && c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                Call(c, &Component::OnEnable, "OnEnable");
                QueueStart(c);
            }
        } else if (!active) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Call(c, &Component::OnDisable, "OnDisable");
            }
            // Outside the test above, so routines of a component that was itself disabled end as
            // well, and after OnDisable, so those it started end too.
            impl_->routines->StopAll(c);
        }
    }
}

void World::RunStarts() {
    auto list = std::move(impl_->pendingStart);
    impl_->pendingStart.clear();
    // All flags are cleared before the first Start, so a component skipped below can be queued
    // again by OnEnable. If that happens while it is still ahead in this list, started_ stops the
    // second Start.
    for (Component* c : list) c->startQueued_ = false;
    for (Component* c : list) {
        // Not active now: OnEnable queues it again when it becomes active.
        if (c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Call(c, &Component::Start, "Start");
    }
}

void World::RunPass(detail::CallIn bit, void (Component::*fn)(), const char* what) {
    Impl& m = *impl_;
    // The bit's position is the list's index, matching the loop in Register: kLateUpdate is 4, so
    // list 2.
    std::vector<Component*>& list = m.receivers[std::countr_zero(static_cast<unsigned>(bit))];
    // A snapshot: components made during the pass wait for the next one; destroyed ones stay
    // allocated until the end of the frame, so the pointers stay valid.
    // (The list only grows during a frame, so walking the first `n` entries by index is that snapshot.)
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // The flags are read at each turn, so a component disabled or destroyed earlier in the
        // pass is skipped. Fixed steps come before RunStarts, so a new component gets its first
        // FixedUpdate in a later frame than its Start.
        if (c->started_ && !c->destroying_ && c->isActiveAndEnabled()) Call(c, fn, what);
    }
}

const std::vector<Component*>& World::KindList(int kind) const {
    Impl& m = *impl_;
    // An id may lie several places past the end when other classes were asked about first; the
    // slots between stay null.
    if (static_cast<size_t>(kind) >= m.kinds.size()) m.kinds.resize(kind + 1);
    if (!m.kinds[kind]) {
        auto list = std::make_unique<std::vector<Component*>>();
        for (Component* c : all_)
            if (detail::IsKind(c, kind)) list->push_back(c);
        m.kinds[kind] = std::move(list);
        m.madeKinds.push_back(kind);
    }
    return *m.kinds[kind];
}

void World::BeginFrame(float dt) {
    Impl& m = *impl_;
    // A NaN, infinite or negative dt becomes zero: the frame still runs and is counted, but no
    // time passes.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    Time& t = time_;
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    ++t.frameCount;

    // Held for the whole frame because event handlers, routines and tweens can run game code
    // without going through Call; freeing nodes there would pull memory from under the passes.
    ++m.callDepth;
    m.input->BeginFrame();
    try {
        m.events->Process();
    } catch (const std::exception& e) {
        log::Error("World -> EventSystem threw: {}", e.what());
    }

    if (t.fixedDeltaTime > 0) {
        // With a step of 0.02 and an empty accumulator, a frame of 0.05 makes two steps and leaves
        // about 0.01 for the next frame.
        m.fixedAccumulator += t.deltaTime;
        int steps = 0;
        const float frameDelta = t.deltaTime;
        // The small tolerance lets a sum that rounding left just under a full step count as one;
        // the accumulator may then end slightly below zero.
        while (m.fixedAccumulator + 1e-7 >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
            m.fixedAccumulator -= t.fixedDeltaTime;
            t.fixedTime += t.fixedDeltaTime;
            t.deltaTime = t.fixedDeltaTime;
            RunPass(detail::kFixedUpdate, &Component::FixedUpdate, "FixedUpdate");
            m.routines->ResumeFixedStep();
            ++steps;
        }
        // With a step of 0.02 and a limit of 5, a frame of 0.25 uses 0.10 and leaves 0.15; fmod
        // keeps about 0.01, so seven whole steps are dropped and fixedTime does not advance for
        // them.
        if (steps == t.maxFixedStepsPerFrame && m.fixedAccumulator >= t.fixedDeltaTime)
            m.fixedAccumulator = std::fmod(m.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));
        // Update and what follows must read the frame's own delta again, not the fixed step.
        t.deltaTime = frameDelta;
    }

    RunStarts();
    RunPass(detail::kUpdate, &Component::Update, "Update");
    m.routines->ResumeUpdate();
    m.tweens->Update(t.deltaTime, t.unscaledDeltaTime);
    // After routines and tweens, so LateUpdate sees what they moved this frame.
    RunPass(detail::kLateUpdate, &Component::LateUpdate, "LateUpdate");
    m.services.audio->Update(t.deltaTime);
    --m.callDepth;
}

void World::EndFrame() {
    Impl& m = *impl_;
    ++m.callDepth;
    // Before the flush, so whatever these routines destroy goes in this same frame.
    m.routines->ResumeEndOfFrame();
    --m.callDepth;
    // Prefs changed by OnDisable or OnDestroy in the flush below are written at the end of the
    // next frame, or by the destructor.
    if (m.services.prefs->dirty()) m.services.prefs->Flush();
    FlushDestroyed();
}

void World::GuiPass() {
    ++impl_->callDepth;
    RunPass(detail::kOnGUI, &Component::OnGUI, "OnGUI");
    --impl_->callDepth;
}

void World::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // A copy, since a handler may create components and make all_ reallocate; those new ones are
    // not told of this change.
    std::vector<Component*> list = all_;
    ++impl_->callDepth;
    for (Component* c : list) {
        if (!c->awoken_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        try {
            // Called directly with its own catch, because Call takes only call-ins without
            // arguments.
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            log::Error("World -> OnApplicationPause of {} threw: {}", c->typeName(), e.what());
        }
    }
    --impl_->callDepth;
}

// ---- destruction ----

void World::MarkDestroying(Node* n) {
    n->destroying_ = true;
    impl_->tweens->OnNodeDestroyed(n);
    for (auto& c : n->components_) {
        c->destroying_ = true;
        impl_->routines->StopAll(c.get());
        impl_->tweens->OnComponentDestroyed(c.get());
    }
    for (auto& ch : n->children_) MarkDestroying(ch.get());
}

void World::Destroy(Node* node) {
    // A node under one already being destroyed is marked too, so it is not queued again. A child
    // destroyed before its parent does leave two entries, which FlushDestroyed sorts out.
    if (!node || node->destroying_) return;
    MarkDestroying(node);
    impl_->destroyQueue.emplace_back(node, nullptr);
}

void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    impl_->routines->StopAll(c);
    impl_->tweens->OnComponentDestroyed(c);
    impl_->destroyQueue.emplace_back(nullptr, c);
}

void World::DestroyImmediate(Node* node) {
    if (!node) return;
    if (impl_->callDepth > 0) {
        log::Warning("World -> DestroyImmediate : \"{}\" inside a call-in; destroyed at the end of the frame",
                     node->path());
        Destroy(node);
        return;
    }
    // If the node was already pending, this does nothing and the flush below still frees it.
    Destroy(node);
    FlushDestroyed();
}

void World::DoDestroy(Node* root) {
    // The subtree as it is now (children added since Destroy() go too), parent first.
    std::vector<Node*> nodes;
    struct Walk {
        static void Go(Node* n, std::vector<Node*>& out) {
            out.push_back(n);
            for (auto& ch : n->children_) Go(ch.get(), out);
        }
    };
    Walk::Go(root, nodes);
    std::vector<Component*> comps;
    for (Node* n : nodes) {
        n->destroying_ = true;
        for (auto& c : n->components_) {
            c->destroying_ = true;
            // Skips components already dealt with earlier in the flush, such as one destroyed on
            // its own before its node.
            if (!c->destroyed_) comps.push_back(c.get());
            impl_->tweens->OnComponentDestroyed(c.get());  // also those added since Destroy()
        }
    }
    for (Component* c : comps) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Call(c, &Component::OnDisable, "OnDisable");
        }
    }
    for (Component* c : comps) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        // A component still waiting in a batch never had Awake, so it gets no OnDestroy either.
        if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    }
    for (Node* n : nodes) {
        n->destroyed_ = true;
        // Told again after the call-ins, since OnDisable or OnDestroy may have started tweens on
        // these nodes.
        impl_->tweens->OnNodeDestroyed(n);
    }
}

void World::DoDestroy(Component* c) {
    // Its node may have been destroyed earlier in the same flush, which already made these calls.
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Call(c, &Component::OnDisable, "OnDisable");
    }
    c->destroyed_ = true;
    if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    impl_->tweens->OnComponentDestroyed(c);
}

void World::FlushDestroyed() {
    Impl& m = *impl_;
    if (m.destroyQueue.empty()) return;
    std::vector<std::pair<Node*, Component*>> done;
    ++m.callDepth;
    // OnDisable/OnDestroy may destroy more; those are handled in the same flush.
    while (!m.destroyQueue.empty()) {
        // Taken out before the loop because handlers append to destroyQueue; the outer loop picks
        // those up. Nothing is freed until the queue is empty, so the pointers in done stay valid.
        auto batch = std::move(m.destroyQueue);
        m.destroyQueue.clear();
        for (auto& item : batch) {
            if (item.first)
                DoDestroy(item.first);
            else
                DoDestroy(item.second);
            done.push_back(item);
        }
    }
    --m.callDepth;

    // Forget every destroyed component before any memory goes.
    auto gone = [](Component* c) { return c->destroyed_; };
    std::vector<Component*> dead;
    for (Component* c : all_)
        if (c->destroyed_) dead.push_back(c);
    std::erase_if(all_, gone);
    for (auto& list : m.receivers) std::erase_if(list, gone);
    for (int kind : m.madeKinds) std::erase_if(*m.kinds[kind], gone);
    std::erase_if(m.pendingStart, gone);
    std::erase_if(pendingAwake_, gone);
    // Ends routines that OnDisable or OnDestroy started, while the component still exists.
    for (Component* c : dead) m.routines->StopAll(c);

    // Components destroyed on their own; those on destroyed nodes go with the node.
    for (auto& [n, c] : done) {
        // Reading node_ is possible here because no node has been freed yet.
        if (n || c->node_->destroyed_) continue;
        auto& list = c->node_->components_;
        std::erase_if(list, [comp = c](auto& p) { return p.get() == comp; });
    }
    // Free each destroyed subtree once, from its topmost destroyed node (all found before any goes).
    std::vector<Node*> tops;
    for (auto& [n, c] : done) {
        if (!n) continue;
        bool covered = false;
        // If a child and then its parent were destroyed, both are in done: the child finds a
        // destroyed ancestor and is left out, and the parent alone goes into tops. Freeing the
        // child as well would touch memory already gone with the parent.
        for (Node* p = n->parent_; p; p = p->parent_)
            if (p->destroyed_) {
                covered = true;
                break;
            }
        if (!covered) tops.push_back(n);
    }
    for (Node* n : tops) {
        auto& s = n->siblings();
        // Removing the owning pointer frees the node together with its children and components.
        std::erase_if(s, [n](auto& p) { return p.get() == n; });
    }
}

// ---- services ----

Tweens& World::tweens() {
    return *impl_->tweens;
}
Physics& World::physics() {
    return *impl_->physics;
}
Input& World::input() {
    return *impl_->input;
}
EventSystem& World::events() {
    return *impl_->events;
}
RoutineRunner& World::routines() {
    return *impl_->routines;
}
Resources& World::resources() {
    // This and the other accessors into services need no null test, since the constructor checked
    // or filled each pointer.
    return *impl_->services.resources;
}
Storage& World::storage() {
    return *impl_->services.storage;
}
Prefs& World::prefs() {
    return *impl_->services.prefs;
}
System& World::system() {
    return *impl_->services.system;
}
AudioDevice& World::audio() {
    return *impl_->services.audio;
}

void World::OnTeardown(std::function<void()> fn) {
    // Hooks run in the order they were added.
    impl_->teardown.push_back(std::move(fn));
}

}  // namespace eng
