/*
 * Turns JSON node trees into live nodes with components. Instantiate runs Build, which makes a
 * node, applies its fields, adds its components through the factory and recurses into the
 * children; a "template" entry goes back through InstantiateTemplate into a nested Instantiate.
 * References to nodes are only queued while building and are resolved once that template's tree
 * stands, before the batch ends. Nested calls share the outermost call's budget, while each has
 * its own context and so its own root for reference paths.
 */
#include "platform/templates/Templates.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace eng {

// ---- factory ----

ComponentFactory& ComponentFactory::Get() {
    // Built on first use, so registration does not depend on the order in which static objects are
    // set up.
    static ComponentFactory f;
    return f;
}

void ComponentFactory::Register(const std::string& type, Create create, Read read) {
    // Registering a type again replaces its earlier entry.
    entries_[type] = Entry{std::move(create), std::move(read)};
}

bool ComponentFactory::Has(const std::string& type) const {
    return entries_.count(type) > 0;
}

std::unique_ptr<Component> ComponentFactory::Make(const std::string& type) const {
    auto it = entries_.find(type);
    // Null for an unknown type, and also for one registered without a create function.
    return it == entries_.end() || !it->second.create ? nullptr : it->second.create();
}

void ComponentFactory::ReadFields(const std::string& type, Component& c, const Json& j,
                                  TemplateContext& ctx) const {
    // Does nothing for an unknown type or one without a reader; callers report unknown types when
    // Make gives null.
    auto it = entries_.find(type);
    if (it != entries_.end() && it->second.read) it->second.read(c, j, ctx);
}

// ---- fields ----

bool TemplateContext::ReadValue(const Json& v, bool& out) {
    // The readers share one contract: on a value of the wrong kind they return false and leave out
    // as it was, so a default set beforehand survives. They log nothing themselves; Field reports
    // the key.
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool TemplateContext::ReadValue(const Json& v, int& out) {
    if (v.is_number_integer()) {
        out = v.get<int>();
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A float counts as an int only when it has no fraction: 3.0 reads as 3, while 3.5 is
        // refused rather than cut.
        if (d != static_cast<double>(static_cast<int>(d))) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}
bool TemplateContext::ReadValue(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}
bool TemplateContext::ReadValue(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

namespace {
template <int N, class V>
bool ReadVec(const Json& v, V& out) {
    // The length must match exactly and every element is checked before the first write, so a bad
    // array never leaves out half changed.
    if (!v.is_array() || v.size() != N) return false;
    for (auto& x : v)
        if (!x.is_number()) return false;
    for (int i = 0; i < N; ++i) out[i] = v[i].get<float>();
    return true;
}
}  // namespace

bool TemplateContext::ReadValue(const Json& v, Vec2& out) {
    return ReadVec<2>(v, out);
}
bool TemplateContext::ReadValue(const Json& v, Vec3& out) {
    return ReadVec<3>(v, out);
}
bool TemplateContext::ReadValue(const Json& v, Vec4& out) {
    return ReadVec<4>(v, out);
}

bool TemplateContext::ReadValue(const Json& v, Color& out) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& x : v)
            if (!x.is_number()) return false;
        // Three numbers make an opaque colour, since alpha falls back to 1.
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.f};
        return true;
    }
    return v.is_string() && Color::FromHexText(v.get<std::string>(), out);
}

bool TemplateContext::ReadValue(const Json& v, Quat& out) {
    Vec4 q;
    // A zero quaternion has no direction and normalizing it would divide by zero, so it is
    // refused. JSON order is x, y, z, w but the Quat constructor takes w first. [0, 0, 0, 2]
    // becomes the identity.
    if (!ReadVec<4>(v, q) || glm::length(q) <= 0) return false;
    out = glm::normalize(Quat(q.w, q.x, q.y, q.z));
    return true;
}

namespace {
// Every element read as a T; out is left as it was when one of them is not a T.
template <class T>
bool ReadList(const Json& v, std::vector<T>& out) {
    // Stricter than the Read overload that takes a key, which drops bad entries and keeps the
    // rest: read as floats, [1, "a", 3] is refused whole here.
    if (!v.is_array()) return false;
    std::vector<T> r;
    for (auto& x : v) {
        T e{};
        if (!TemplateContext::ReadValue(x, e)) return false;
        r.push_back(std::move(e));
    }
    out = std::move(r);
    return true;
}
}  // namespace

bool TemplateContext::ReadValue(const Json& v, std::vector<std::string>& out) {
    return ReadList(v, out);
}
bool TemplateContext::ReadValue(const Json& v, std::vector<float>& out) {
    return ReadList(v, out);
}
bool TemplateContext::ReadValue(const Json& v, std::vector<int>& out) {
    return ReadList(v, out);
}

bool TemplateContext::ReadValue(const Json& v, Ease& out) {
    if (v.is_string()) {
        out = EaseFromName(v.get<std::string>());
        return true;
    }
    if (!v.is_number_integer()) return false;
    out = static_cast<Ease>(v.get<int>());
    return true;
}

namespace {
// A resource field: a path, loaded through the world's resources; "" keeps what is there.
template <class P, class Load>
bool ReadResource(const Json& v, P& out, Load load) {
    if (!v.is_string()) return false;
    std::string path = v.get<std::string>();
    // Whatever load returns is stored and the value counts as read, so a failed load is not
    // reported as a bad field.
    if (!path.empty()) out = load(path);
    return true;
}
}  // namespace

bool TemplateContext::ReadValue(const Json& v, SpritePtr& out) {
    return ReadResource(v, out, [this](const std::string& p) { return world_.resources().LoadSprite(p); });
}
bool TemplateContext::ReadValue(const Json& v, TexturePtr& out) {
    return ReadResource(v, out, [this](const std::string& p) { return world_.resources().LoadTexture(p); });
}
bool TemplateContext::ReadValue(const Json& v, AudioClipPtr& out) {
    return ReadResource(v, out, [this](const std::string& p) { return world_.resources().LoadAudioClip(p); });
}
bool TemplateContext::ReadValue(const Json& v, MaterialPtr& out) {
    return ReadResource(v, out, [this](const std::string& p) { return world_.resources().LoadMaterial(p); });
}

void TemplateContext::BadField(const char* key) {
    log::Warning("Templates -> \"{}\": bad value for \"{}\"", templatePath, key);
}

bool TemplateContext::RefPath(const Json& j, const char* key, std::string& path) {
    auto it = j.find(key);
    // An absent or null reference is a normal way to leave the field alone and is not logged; any
    // other shape is reported.
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_object() || !it->contains("ref") || !(*it)["ref"].is_string()) {
        BadField(key);
        return false;
    }
    path = (*it)["ref"].get<std::string>();
    return true;
}

Node* TemplateContext::ResolvePath(const std::string& path) {
    if (!root) return nullptr;
    std::string_view p = path;
    while (p.rfind("./", 0) == 0) p.remove_prefix(2);
    // Leading "./" parts are gone by now, however many there were, so "././Icon" looks up "Icon"
    // and "./" means the root.
    if (p.empty() || p == ".") return root;
    Node* n = root->Find(p);
    if (!n) log::Warning("Templates -> \"{}\": no node \"{}\" below \"{}\"", templatePath, path, root->name);
    return n;
}

void TemplateContext::NodeRef(const Json& j, const char* key, Node*& out) {
    std::string path;
    if (!RefPath(j, key, path)) return;
    // The queued step keeps the address of the field, not its value, so the object that holds it
    // must stay in place until ResolveAll. A path that finds no node sets the field to null.
    Node** target = &out;
    pending.push_back([this, path, target] { *target = ResolvePath(path); });
}

const Json* TemplateContext::ArrayField(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return nullptr;
    if (it->is_array()) return &*it;
    BadField(key);
    return nullptr;
}

void TemplateContext::NodeRefList(const Json& j, const char* key, std::vector<Node*>& out) {
    const Json* list = ArrayField(j, key);
    if (!list) return;
    std::vector<std::string> paths;
    for (auto& e : *list) {
        if (!e.is_object() || !e.contains("ref") || !e["ref"].is_string()) {
            // One malformed entry gives up the whole field before anything is queued, so out keeps
            // its contents. A well-formed path without a node is dropped later, when the list is
            // resolved, and the nodes after it move up.
            BadField(key);
            return;
        }
        paths.push_back(e["ref"].get<std::string>());
    }
    auto* target = &out;
    pending.push_back([this, paths, target] {
        target->clear();
        for (auto& p : paths)
            if (Node* n = ResolvePath(p)) target->push_back(n);
    });
}

void TemplateContext::ResolveAll() {
    // The steps are taken out of pending before they run, so one that queues another would not
    // disturb this loop. A second call finds nothing to do.
    auto list = std::move(pending);
    pending.clear();
    for (auto& fn : list) fn();
}

// ---- instantiation ----

namespace {

constexpr size_t kMaxNesting = 16;
std::vector<std::string> g_instantiating;  // template paths on the stack (guards against cycles)

// Keeps a path on the stack for exactly one scope, so it comes off on early returns and exceptions
// too, and the same template can then be used again beside the first.
struct StackEntry {
    explicit StackEntry(const std::string& p) { g_instantiating.push_back(p); }
    ~StackEntry() { g_instantiating.pop_back(); }
};

// What one instantiation (with the templates it nests) may build: far above any screen of the game,
// low enough that a runaway or hostile file fails at once instead of exhausting the stack or memory.
struct Budget {
    int depth = 0;         // node levels on the stack
    size_t nodes = 0;      // nodes made so far
    std::string exceeded;  // the reason, once over: every level then stops
};
Budget* g_budget = nullptr;  // the outermost Instantiate's

void ApplyNodeFields(Node* n, const Json& j, TemplateContext& ctx) {
    // Absent keys leave the node as it is, which lets an entry that nests a template override just
    // the fields it names.
    ctx.Field(j, "name", n->name);
    ctx.Field(j, "tag", n->tag);
    ctx.Field(j, "layer", n->layer);
    ctx.Field(j, "pos", n->localPosition);
    if (j.contains("euler")) {
        Vec3 e(0.f);
        ctx.Field(j, "euler", e);
        n->SetLocalEulerAngles(e);
    }
    // Read after "euler", so "rot" wins when both are given.
    ctx.Field(j, "rot", n->localRotation);
    ctx.Field(j, "scale", n->localScale);
}

Component* FindByType(Node* n, const std::string& type) {
    for (auto& c : n->components())
        if (type == c->typeName()) return c.get();
    return nullptr;
}

void ReadComponent(const std::string& type, Component& c, const Json& j, TemplateContext& ctx) {
    // The catch is per component: a reader that throws loses the rest of its own fields, while the
    // node and its other components are still built.
    try {
        bool enabled = true;
        ctx.Field(j, "enabled", enabled);
        if (!enabled) c.SetEnabled(false);
        ComponentFactory::Get().ReadFields(type, c, j, ctx);
    } catch (const std::exception& e) {
        log::Error("Templates -> \"{}\": fields of {} on \"{}\": {}", ctx.templatePath, type,
                   c.node()->path(), e.what());
    }
}

// Counts a level for as long as its Build runs, through every return. An entry that nests a
// template takes one level and the nested root another: below a root at level 1, the entry is
// level 2 and the nested root level 3.
struct DepthGuard {
    explicit DepthGuard(Budget& b) : b_(b) { ++b_.depth; }
    ~DepthGuard() { --b_.depth; }
    Budget& b_;
};

Node* Build(World& w, const Json& j, Node* parent, TemplateContext& ctx) {
    Budget& budget = *g_budget;
    // Once a limit is passed, each Build still to come returns here, and the outermost Instantiate
    // logs the reason and destroys the tree.
    if (!budget.exceeded.empty()) return nullptr;
    if (!j.is_object()) {
        log::Error("Templates -> \"{}\": a node must be a JSON object", ctx.templatePath);
        return nullptr;
    }
    DepthGuard depth(budget);
    if (budget.depth > kMaxTemplateDepth) {
        budget.exceeded = fmt::format("children nest more than {} levels deep (in \"{}\")", kMaxTemplateDepth,
                                      ctx.templatePath);
        return nullptr;
    }
    const bool nested = j.contains("template");  // its root node is counted by the nested Build
    // The count goes up before the test, so node 100000 is still made and the next one is refused.
    if (!nested && ++budget.nodes > kMaxTemplateNodes) {
        budget.exceeded = fmt::format("more than {} nodes (in \"{}\")", kMaxTemplateNodes, ctx.templatePath);
        return nullptr;
    }
    Node* n = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            log::Error("Templates -> \"{}\": \"template\" must be a resource path", ctx.templatePath);
            return nullptr;
        }
        // The nested call resolves its own references before it returns, so they are relative to
        // the nested root. If it gives null, this entry is skipped with its overrides and
        // children, and its siblings are still built.
        n = InstantiateTemplate(w, t->get<std::string>(), parent);
        if (!n) return nullptr;
    } else {
        n = w.CreateNode("Node", parent);
    }
    // The first node built becomes the root for reference paths, and the one to destroy on
    // failure. It is set before any field is read, so an error further down can still find it.
    if (!ctx.root) ctx.root = n;
    ApplyNodeFields(n, j, ctx);

    auto& factory = ComponentFactory::Get();
    if (auto r = j.find("rect"); r != j.end()) {
        // A nested template may have brought a RectTransform already; its values are then
        // overridden in place instead of adding a second one.
        Component* rt = FindByType(n, "RectTransform");
        if (!rt && factory.Has("RectTransform")) rt = n->AddComponent(factory.Make("RectTransform"));
        if (rt)
            ReadComponent("RectTransform", *rt, *r, ctx);
        else
            log::Warning("Templates -> \"{}\": no RectTransform component is registered", ctx.templatePath);
    }
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array())
            log::Error("Templates -> \"{}\": \"components\" must be an array", ctx.templatePath);
        // By reference: a conditional with a temporary here would copy the whole list every level.
        static const Json kNone = Json::array();
        const Json& list = cs->is_array() ? *cs : kNone;
        for (const Json& cj : list) {
            std::string type;
            if (!cj.is_object() || !cj.contains("type") || !TemplateContext::ReadValue(cj["type"], type)) {
                log::Error("Templates -> \"{}\": a component needs a \"type\"", ctx.templatePath);
                continue;
            }
            // A new component is made for each entry, even when a nested template brought one of
            // the same type. An unknown type costs only that entry.
            std::unique_ptr<Component> c = factory.Make(type);
            if (!c) {
                log::Warning("Templates -> \"{}\": unknown component type \"{}\" on \"{}\"", ctx.templatePath,
                             type, n->path());
                continue;
            }
            // The node takes ownership before the fields are read, because ReadComponent needs the
            // component's node for its error message and queued references need its final address.
            Component* raw = n->AddComponent(std::move(c));
            ReadComponent(type, *raw, cj, ctx);
        }
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array())
            log::Error("Templates -> \"{}\": \"children\" must be an array", ctx.templatePath);
        if (ch->is_array())
            for (const Json& cj : *ch) {
                // Leaves at once when a child ran over the budget, instead of calling Build for
                // each remaining sibling just to be turned away.
                if (!g_budget->exceeded.empty()) break;
                Build(w, cj, n, ctx);
            }
    }
    // Last, so that nothing in the tree is enabled before it is complete.
    if (j.contains("active")) {
        // Starts from the node's present state, so a value that is not a boolean changes nothing.
        bool active = n->activeSelf();
        ctx.Field(j, "active", active);
        n->SetActive(active);
    }
    return n;
}

}  // namespace

Node* Instantiate(World& w, const Json& tree, Node* parent, const std::string& sourceName) {
    RegisterEngineComponents();
    // The outermost call owns the budget; templates nested in it share it.
    Budget own;
    // A null g_budget means no instantiation is under way. Nested calls leave the pointer alone
    // and do not judge the budget; they return and let the outermost call clean up.
    const bool outermost = g_budget == nullptr;
    if (outermost) g_budget = &own;
    // Awake calls wait for the end of the batch, so ResolveAll must run before EndBatchCreate for
    // components to wake with their references set.
    w.BeginBatchCreate();
    TemplateContext ctx(w);
    ctx.templatePath = sourceName.empty() ? "(inline)" : sourceName;
    Node* root = nullptr;
    try {
        root = Build(w, tree, parent, ctx);
        // After an overrun the tree is about to be destroyed, so its references are not looked up,
        // which also spares a run of warnings about missing nodes.
        if (root && g_budget->exceeded.empty()) ctx.ResolveAll();
    } catch (const std::exception& e) {
        // Catching here lets the call reach the budget reset and EndBatchCreate below. In a nested
        // call only that template is lost: the outer Build gets null and goes on.
        log::Error("Templates -> \"{}\": {}", ctx.templatePath, e.what());
        if (ctx.root) w.Destroy(ctx.root);
        root = nullptr;
    }
    // The pointer must be cleared before own goes out of scope, or the next call would take itself
    // for a nested one and use a dead budget.
    if (outermost) {
        g_budget = nullptr;
        if (!own.exceeded.empty()) {
            log::Error("Templates -> \"{}\": not instantiated: {}", ctx.templatePath, own.exceeded);
            if (ctx.root) w.Destroy(ctx.root);
            root = nullptr;
        }
    }
    w.EndBatchCreate();
    return root;
}

const Json* LoadTemplateJson(World& w, const std::string& path) {
    auto j = w.resources().LoadJson(path);
    return j ? j.get() : nullptr;  // the resources cache keeps it alive
}

bool TemplateExists(World& w, const std::string& path) {
    return w.resources().Locate(path, {".json"}).has_value();
}

Node* InstantiateTemplate(World& w, const std::string& path, Node* parent) {
    // If A nests B and B nests A, the second request for A finds it on the stack and gives null,
    // so B is built without that child. Chains that never repeat a path stop at 16 templates.
    if (std::find(g_instantiating.begin(), g_instantiating.end(), path) != g_instantiating.end() ||
        g_instantiating.size() >= kMaxNesting) {
        log::Error("Templates -> \"{}\" nests itself (or nests too deep); not instantiated", path);
        return nullptr;
    }
    const Json* j = LoadTemplateJson(w, path);
    if (!j) return nullptr;
    // Pushed only once the JSON is loaded, and held while Instantiate runs, so nested requests see
    // this path.
    StackEntry guard(path);
    return Instantiate(w, *j, parent, path);
}

}  // namespace eng
