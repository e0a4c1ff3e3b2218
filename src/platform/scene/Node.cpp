/*
 * Keeps the node tree, the transforms and active states along it, and the link from components to
 * nodes and the world. Each node is owned by a list, its parent's children or the world's roots,
 * and siblings() picks that list from parent_. World transforms are derived by walking up the
 * parents, or through a cache valid for one stamp. Changes of active state first update the flags
 * of the whole subtree and only then go to the world. Components and nodes enter a table of live
 * ids when built and leave it when destroyed, so a stored id and address can be checked without
 * touching the object.
 */
#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"

namespace eng {

// ---- Component ----

namespace {
// Live objects by id. Ids count up for the whole run, so one is never reused.
std::unordered_map<uint64_t, const void*>& LiveObjects() {
    static std::unordered_map<uint64_t, const void*> live;
    return live;
}
uint64_t g_nextId = 0;

// Classes asked about, by kind id, and the concrete component classes met so far.
std::vector<detail::KindTest>& Kinds() {
    static std::vector<detail::KindTest> kinds;
    return kinds;
}
// The call-ins are stored only when a class is first met; later values are ignored. Each record
// has its own allocation, so the pointer AddComponent keeps in class_ stays valid as the map
// grows.
detail::ComponentClass& ClassOf(const Component& c, uint8_t callIns) {
    static std::unordered_map<std::type_index, std::unique_ptr<detail::ComponentClass>> classes;
    auto& slot = classes[std::type_index(typeid(c))];
    if (!slot) {
        slot = std::make_unique<detail::ComponentClass>();
        slot->callIns = callIns;
    }
    return *slot;
}
uint64_t Enlist(const void* object) {
    // Counting up first makes the first id 1, so 0 is never given out.
    const uint64_t id = ++g_nextId;
    LiveObjects().emplace(id, object);
    return id;
}
}  // namespace

// The id is the test's index in Kinds(), so entries there must not be removed or reordered.
int detail::NewKind(KindTest test) {
    Kinds().push_back(test);
    return static_cast<int>(Kinds().size()) - 1;
}

bool detail::LearnKind(const Component* c, int kind) {
    const bool is = Kinds()[kind](c);
    if (detail::ComponentClass* cls = c->class_) {  // null until the component is on a node
        // The slots hold -1 for not asked, 0 for no and 1 for yes. If kind 5 is asked of a class
        // with 3 slots while 6 kinds exist, the table grows to 6 and slots 3 and 4 stay -1. The
        // answer is kept for the class, so a test must depend on the class alone.
        if (static_cast<size_t>(kind) >= cls->kinds.size()) cls->kinds.resize(Kinds().size(), -1);
        cls->kinds[kind] = is ? 1 : 0;
    }
    return is;
}

// An address alone may be used again by a newer object, so the id must match as well. The pointer
// is only compared, never followed.
bool detail::ObjectLive(uint64_t id, const void* object) {
    auto& live = LiveObjects();
    auto it = live.find(id);
    return it != live.end() && it->second == object;
}

Component::Component() : instanceId_(Enlist(this)) {}

Component::~Component() {
    LiveObjects().erase(instanceId_);
}

Node::Node(World* w) : world_(w), instanceId_(Enlist(this)) {}

Node::~Node() {
    LiveObjects().erase(instanceId_);
}

World& Component::world() const {
    return node_->world();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before awaking or during destruction only the flag changes and no callback runs.
    if (!awoken_ || destroying_) return;
    World& w = world();
    if (on && !enabledCalled_ && node_->activeInHierarchy()) {
        // Set before the call, so a SetEnabled(false) made inside OnEnable finds it true and calls
        // OnDisable. The flag keeps the two callbacks in pairs.
        enabledCalled_ = true;
        w.Call(this, &Component::OnEnable, "OnEnable");
        w.QueueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        w.Call(this, &Component::OnDisable, "OnDisable");
    }
}

void Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return;
    if (destroying_ || !node_ || !node_->activeInHierarchy()) {
        // The routine would end at once anyway; say so, since it is usually a mistake.
        log::Warning("Component -> StartRoutine : {} on \"{}\" is {}, routine not started", typeName(),
                     node_ ? node_->path() : std::string("?"), destroying_ ? "being destroyed" : "inactive");
        // The refused routine has not run a line; its frame is destroyed with the parameter.
        return;
    }
    world().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() {
    world().routines().StopAll(this);
}

// ---- Node ----

std::vector<std::unique_ptr<Node>>& Node::siblings() const {
    return parent_ ? parent_->children_ : world_->roots_;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the node itself, so this also refuses making a node its own parent.
    if (newParent && newParent->IsChildOf(this)) {
        log::Error("Node -> SetParent : \"{}\" cannot go under its own descendant \"{}\"", path(),
                   newParent->path());
        return;
    }
    if (newParent && newParent->world_ != world_) {
        log::Error("Node -> SetParent : \"{}\" and \"{}\" are in different worlds", path(),
                   newParent->path());
        return;
    }
    // Only a re-parent that keeps the world transform needs it (it costs a walk up the chain).
    const Mat4 worldM = worldPositionStays ? worldMatrix() : Mat4(1.f);
    const Quat worldR = worldPositionStays ? rotation() : Quat(1, 0, 0, 0);
    const bool wasActive = activeInHierarchy();

    // Must be fetched while parent_ is still the old parent, because siblings() reads it; after
    // the assignment the same call gives the new list.
    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing a slot that still held the node would destroy it.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    siblings().push_back(std::move(self));
    RefreshActiveInHierarchy();

    if (worldPositionStays) {
        // With the parent at x = 10 and scale 2, unrotated, a node at world x = 14 gets local x =
        // (14 - 10) / 2 = 2, and a world scale of 1 becomes 0.5.
        const Mat4 local = (newParent ? newParent->worldToLocalMatrix() : Mat4(1.f)) * worldM;
        localPosition = Vec3(local[3]);
        const Quat pr = newParent ? newParent->rotation() : Quat(1, 0, 0, 0);
        localRotation = glm::normalize(glm::inverse(pr) * worldR);
        // Scale along the new local axes; exact for uniformly scaled parents, the best per-axis fit
        // otherwise.
        const glm::mat3 r = glm::mat3_cast(localRotation);
        for (int i = 0; i < 3; ++i) localScale[i] = glm::dot(r[i], Vec3(local[i]));
    }
    // Comes last, so whatever reacts to the change sees the new parent and the final transform.
    CollectActiveChange(wasActive);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int Node::GetSiblingIndex() const {
    auto& s = siblings();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the place after the move: in A B C D, moving A to 2 removes it and inserts it into
// B C D, giving B C A D. Values outside the list go to the nearest end.
void Node::SetSiblingIndex(int index) {
    auto& s = siblings();
    int cur = GetSiblingIndex();
    int last = static_cast<int>(s.size()) - 1;
    index = std::clamp(index, 0, last);
    if (cur < 0 || cur == index) return;
    std::unique_ptr<Node> self = std::move(s[cur]);
    s.erase(s.begin() + cur);
    s.insert(s.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblings().size()) - 1);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Each part takes the first child of that name and does not go back: if two children are called A
// and only the second has B, "A/B" gives null. A trailing slash is ignored, while a doubled one
// looks for a child with an empty name.
Node* Node::Find(std::string_view p) const {
    if (p.empty()) return nullptr;
    const Node* cur = this;
    while (!p.empty()) {
        size_t slash = p.find('/');
        std::string_view part = p.substr(0, slash);
        p = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
        const Node* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Searches depth first, so a match deep under the first child wins over a direct second child of
// that name.
Node* Node::FindDeep(std::string_view n) const {
    for (auto& ch : children_) {
        if (ch->name == n) return ch.get();
        if (Node* d = ch->FindDeep(n)) return d;
    }
    return nullptr;
}

std::string Node::path() const {
    std::string p = name;
    for (const Node* n = parent_; n; n = n->parent_) p.insert(0, n->name + "/");
    return p;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Relies on the parent's flag being up to date, so the walk goes from the top down. A child whose
// own active_ is off stays inactive, and its subtree is not visited.
void Node::RefreshActiveInHierarchy() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = now;
    for (auto& ch : children_) ch->RefreshActiveInHierarchy();
}

void Node::SetActive(bool on) {
    if (active_ == on) return;
    const bool was = activeInHierarchy();
    active_ = on;
    RefreshActiveInHierarchy();
    CollectActiveChange(was);
}

// Switching on a node under an inactive parent changes active_ but not the effective state, so the
// world is not told.
void Node::CollectActiveChange(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now != wasActive) world_->PropagateActive(this, now);
}

Vec3 Node::localEulerAngles() const {
    return EulerFromQuat(localRotation);
}
void Node::SetLocalEulerAngles(const Vec3& d) {
    localRotation = QuatFromEuler(d);
}

Mat4 Node::localMatrix() const {
    // translate * rotate * scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    return Mat4(Vec4(r[0] * localScale.x, 0.f), Vec4(r[1] * localScale.y, 0.f),
                Vec4(r[2] * localScale.z, 0.f), Vec4(localPosition, 1.f));
}

namespace {
// a * b for two transforms of the form translate * rotate * scale (last row 0 0 0 1): the terms the
// full product adds as zeros are left out; the rest is summed in the same order, so the result is
// the full product's.
Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
    Mat4 m;
    for (int c = 0; c < 3; ++c) m[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
    m[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
    return m;
}
}  // namespace

// Nodes asked with the same stamp share their ancestors' matrices, each computed once. A transform
// changed after that is not seen until a new stamp is used.
const Mat4& Node::worldMatrixOnce(uint64_t stamp) const {
    if (worldStamp_ != stamp) {
        worldOnce_ = parent_ ? AffineProduct(parent_->worldMatrixOnce(stamp), localMatrix()) : localMatrix();
        worldStamp_ = stamp;
    }
    return worldOnce_;
}

uint64_t Node::NewTransformStamp() {
    static uint64_t last = 0;
    return ++last;
}

// Computed afresh on each call, so it reflects the current transforms at a cost that grows with
// depth.
Mat4 Node::worldMatrix() const {
    Mat4 m = localMatrix();
    for (const Node* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Needs nonzero scales on the node and all its ancestors, since a flattened matrix has no inverse.
Mat4 Node::worldToLocalMatrix() const {
    return glm::inverse(worldMatrix());
}

Vec3 Node::position() const {
    return Vec3(worldMatrix()[3]);
}

void Node::SetPosition(const Vec3& w) {
    localPosition = parent_ ? parent_->InverseTransformPoint(w) : w;
}

// Multiplies rotations only, so scale and the shear that uneven parent scales cause do not enter.
Quat Node::rotation() const {
    Quat q = localRotation;
    for (const Node* p = parent_; p; p = p->parent_) q = p->localRotation * q;
    return q;
}

void Node::SetRotation(const Quat& w) {
    // Under a parent turned 30 degrees about an axis, a world turn of 90 about the same axis
    // leaves 60 as the local part.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * w) : w;
}

Vec3 Node::eulerAngles() const {
    return EulerFromQuat(rotation());
}
void Node::SetEulerAngles(const Vec3& d) {
    SetRotation(QuatFromEuler(d));
}

// Measures the matrix columns along the rotated axes; shear is lost. Unrotated, a parent scale of
// 2 and a local scale of 3 give 6.
Vec3 Node::lossyScale() const {
    const glm::mat3 m(worldMatrix());
    const glm::mat3 r = glm::mat3_cast(rotation());
    return {glm::dot(r[0], m[0]), glm::dot(r[1], m[1]), glm::dot(r[2], m[2])};
}

Vec3 Node::TransformPoint(const Vec3& l) const {
    return Vec3(worldMatrix() * Vec4(l, 1.f));
}
Vec3 Node::InverseTransformPoint(const Vec3& w) const {
    return Vec3(worldToLocalMatrix() * Vec4(w, 1.f));
}
// Uses the rotation alone, so position and scale have no effect and the length is kept.
Vec3 Node::TransformDirection(const Vec3& l) const {
    return rotation() * l;
}
Vec3 Node::InverseTransformDirection(const Vec3& w) const {
    return glm::inverse(rotation()) * w;
}

void Node::Rotate(const Vec3& axis, float degrees, bool worldSpace) {
    const Quat r = AngleAxis(degrees, axis);
    if (worldSpace) {
        const Quat pr = parent_ ? parent_->rotation() : Quat(1, 0, 0, 0);
        // The turn is carried into the parent's space, so that the world rotation becomes r times
        // the old one. In the other branch r is applied on the right and turns about the node's
        // own axes.
        localRotation = glm::normalize(glm::inverse(pr) * r * pr * localRotation);
    } else {
        localRotation = glm::normalize(localRotation * r);
    }
}

Component* Node::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // The node and class must be set before Register, because world() goes through node_. The
    // object is fully built here, so ClassOf sees its concrete type.
    raw->node_ = this;
    raw->class_ = &ClassOf(*raw, raw->callInsOfClass());
    components_.push_back(std::move(c));
    world_->Register(raw);
    return raw;
}

}  // namespace eng
