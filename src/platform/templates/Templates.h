#pragma once
// Templates: JSON node trees with components by type name (format in resources/README.md).
//
//   {"name": "Popup", "tag": "Untagged", "layer": 5, "active": true,
//    "pos": [0, 0, 0], "euler": [0, 0, 0], "scale": [1, 1, 1],
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "size": [0, 0]},
//    "components": [{"type": "Image", "sprite": "UI/panel", "color": "#ffffffff"},
//                   {"type": "KivCommButtonView", "buttonName": "CloseBtn", "target": {"ref": "Icon"}}],
//    "children": [ ... ],
//    "template": "_Popup/Other"   (instead of the above: instantiate another template here)
//   }
//
// Components declare their template name and fields beside the class (ENG_COMPONENT, see
// platform/scene/ComponentDecl.h) and each layer registers them in one explicit call at start
// (eng::RegisterComponents<A, B, ...>() inside RegisterCubeComponents() and the like). A field that
// refers to another node gives {"ref": "relative/path"} from the template root ("." is the root).
// A node's "rect" entry is read by the component registered as "RectTransform". A nested "template"
// entry may also override name, tag, layer, active, pos, euler/rot, scale and rect, and add
// components and children. Every Awake of the tree comes after the whole tree (nested templates
// included) is built and its references are resolved. Format: resources/README.md.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/render/Render.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace eng {

using Json = nlohmann::ordered_json;

class TemplateContext;

class ComponentFactory {
public:
    using Create = std::function<std::unique_ptr<Component>()>;
    using Read = std::function<void(Component&, const Json&, TemplateContext&)>;
    static ComponentFactory& Get();
    void Register(const std::string& type, Create create, Read read);
    bool Has(const std::string& type) const;
    std::unique_ptr<Component> Make(const std::string& type) const;
    void ReadFields(const std::string& type, Component& c, const Json& j, TemplateContext& ctx) const;

private:
    struct Entry {
        Create create;
        Read read;
    };
    std::map<std::string, Entry> entries_;
};

// A hand-written reader, for a component declared outside the game's layers (a test's probe):
// RegisterComponent<T>("T", [](T& c, const Json& j, TemplateContext& ctx) { ctx.Field(j, "speed", c.speed);
// });
template <class T>
void RegisterComponent(const std::string& type, std::function<void(T&, const Json&, TemplateContext&)> read) {
    ComponentFactory::Get().Register(
        type, [] { return std::unique_ptr<Component>(new T()); },
        [read](Component& c, const Json& j, TemplateContext& ctx) {
            if (read) read(static_cast<T&>(c), j, ctx);
        });
}

// Reads every field a component declares with ENG_COMPONENT, then its own ReadTemplate if it has one.
template <class T>
void ReadDeclaredFields(T& c, const Json& j, TemplateContext& ctx);

// Registers components declared with ENG_COMPONENT under their class names.
template <class... T>
void RegisterComponents() {
    (ComponentFactory::Get().Register(
         T::kTypeName, [] { return std::unique_ptr<Component>(new T()); },
         [](Component& c, const Json& j, TemplateContext& ctx) {
             ReadDeclaredFields(static_cast<T&>(c), j, ctx);
         }),
     ...);
}

// Reads fields and collects node references that are resolved after the whole tree is built.
class TemplateContext {
public:
    explicit TemplateContext(World& w) : world_(w) {}
    World& world() { return world_; }
    Node* root = nullptr;
    std::string templatePath;

    // Reads j[key] into out when present; leaves out unchanged when absent and logs a bad type.
    // By the type of out: bool, int, float, string, Vec2/3/4 from arrays, Color from "#rrggbbaa" or
    // [r, g, b, a], Quat, enums by number (an Ease also by its name, "ease-out-back"); Node* and
    // component pointers as {"ref": "path"}; sprites, textures, clips and materials by resource path;
    // lists of any of these (a bad entry is logged and skipped; component lists keep a null in the
    // slot of a missing node). A type of the game reads through a free ReadTemplateValue(const Json&,
    // T&) found beside it.
    template <class T>
    void Field(const Json& j, const char* key, T& out);
    // {"ref": "path"} -> the node at that path below the root, set once the tree exists.
    void NodeRef(const Json& j, const char* key, Node*& out);
    // {"ref": "path"} -> the component T on that node.
    template <class T>
    void ComponentRef(const Json& j, const char* key, T*& out);
    // Lists: [{"ref": "a"}, {"ref": "b"}] -> the nodes in order (missing ones logged and skipped).
    void NodeRefList(const Json& j, const char* key, std::vector<Node*>& out);
    // Lists of components: the component T on each node; a missing one stays null so that slot k
    // stays slot k.
    template <class T>
    void ComponentRefList(const Json& j, const char* key, std::vector<T*>& out);
    void ResolveAll();  // called by Instantiate
    // The node at a template-relative path ("." or "" is the root); logs a warning when absent.
    Node* ResolvePath(const std::string& path);
    // The "ref" path of j[key], or false when j[key] is not {"ref": "..."}.
    bool RefPath(const Json& j, const char* key, std::string& path);

    std::vector<std::function<void()>> pending;
    static bool ReadValue(const Json& v, bool& out);
    static bool ReadValue(const Json& v, int& out);
    static bool ReadValue(const Json& v, float& out);
    static bool ReadValue(const Json& v, std::string& out);
    static bool ReadValue(const Json& v, Vec2& out);
    static bool ReadValue(const Json& v, Vec3& out);
    static bool ReadValue(const Json& v, Vec4& out);
    static bool ReadValue(const Json& v, Color& out);
    static bool ReadValue(const Json& v, Quat& out);  // [x, y, z, w]
    static bool ReadValue(const Json& v, std::vector<std::string>& out);
    static bool ReadValue(const Json& v, std::vector<float>& out);
    static bool ReadValue(const Json& v, std::vector<int>& out);
    static bool ReadValue(const Json& v, Ease& out);  // a Penner name or a number
    template <class E>
    requires std::is_enum_v<E>
    static bool ReadValue(const Json& v, E& out) {
        if (!v.is_number_integer()) return false;
        out = static_cast<E>(v.get<int>());
        return true;
    }
    // Resources by path, loaded through the world's resources ("" leaves out unchanged).
    bool ReadValue(const Json& v, SpritePtr& out);
    bool ReadValue(const Json& v, TexturePtr& out);
    bool ReadValue(const Json& v, AudioClipPtr& out);
    bool ReadValue(const Json& v, MaterialPtr& out);
    // One value of any field type: the game's own ReadTemplateValue when there is one, else the
    // readers above.
    template <class T>
    bool Read(const Json& v, T& out);
    // A list of any field type; a bad entry is logged and skipped.
    template <class T>
    bool Read(const Json& v, std::vector<T>& out, const char* key);

    void BadField(const char* key);
    // The array under key; null when it is absent, or not an array (then a bad field).
    const Json* ArrayField(const Json& j, const char* key);

private:
    World& world_;
};

template <class T>
bool TemplateContext::Read(const Json& v, T& out) {
    if constexpr (requires { ReadTemplateValue(v, out); })
        return ReadTemplateValue(v, out);
    else
        return ReadValue(v, out);
}

template <class T>
bool TemplateContext::Read(const Json& v, std::vector<T>& out, const char* key) {
    if (!v.is_array()) return false;
    std::vector<T> r;
    bool bad = false;
    for (auto& x : v) {
        T value{};
        if (Read(x, value))
            r.push_back(std::move(value));
        else
            bad = true;
    }
    if (bad) BadField(key);
    out = std::move(r);
    return true;
}

namespace detail {
template <class T>
constexpr bool kIsComponentPtr =
    std::is_pointer_v<T>&& std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>;
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
constexpr bool kIsComponentList = false;
template <class T>
constexpr bool kIsComponentList<std::vector<T>> = kIsComponentPtr<T>;
}  // namespace detail

template <class T>
void TemplateContext::Field(const Json& j, const char* key, T& out) {
    if constexpr (std::is_same_v<T, Node*>) {
        NodeRef(j, key, out);
    } else if constexpr (detail::kIsComponentPtr<T>) {
        ComponentRef(j, key, out);
    } else if constexpr (std::is_same_v<T, std::vector<Node*>>) {
        NodeRefList(j, key, out);
    } else if constexpr (detail::kIsComponentList<T>) {
        ComponentRefList(j, key, out);
    } else if constexpr (detail::IsVector<T>::value) {
        auto it = j.find(key);
        if (it != j.end() && !Read(*it, out, key)) BadField(key);
    } else {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!Read(*it, out)) BadField(key);
    }
}

template <class T>
void TemplateContext::ComponentRefList(const Json& j, const char* key, std::vector<T*>& out) {
    const Json* list = ArrayField(j, key);
    if (!list) return;
    std::vector<std::string> paths;
    for (const auto& e : *list) {
        auto r = e.is_object() ? e.find("ref") : e.end();
        paths.push_back(e.is_object() && r != e.end() && r->is_string() ? r->get<std::string>() : "");
    }
    out.assign(paths.size(), nullptr);
    auto* target = &out;
    pending.push_back([this, paths, target] {
        for (size_t i = 0; i < paths.size(); ++i) {
            Node* n = paths[i].empty() ? nullptr : ResolvePath(paths[i]);
            (*target)[i] = n ? n->GetComponent<T>() : nullptr;
        }
    });
}

// The fields a plain struct declares with ENG_FIELDS, read from the same JSON object (a helper of
// a component's ReadTemplate).
template <class T>
void ReadFieldsOf(T& value, const Json& j, TemplateContext& ctx) {
    value.VisitFields([&](const char* key, auto& field) { ctx.Field(j, key, field); });
}

template <class T>
void ReadDeclaredFields(T& c, const Json& j, TemplateContext& ctx) {
    ReadFieldsOf(c, j, ctx);
    if constexpr (requires { c.ReadTemplate(j, ctx); }) c.ReadTemplate(j, ctx);
}

template <class T>
void TemplateContext::ComponentRef(const Json& j, const char* key, T*& out) {
    std::string path;
    if (!RefPath(j, key, path)) return;
    T** target = &out;
    pending.push_back([this, path, target] {
        Node* n = ResolvePath(path);
        *target = n ? n->GetComponent<T>() : nullptr;
    });
}

// Limits of one instantiation, nested templates included: levels of children and nodes made. Over
// either, nothing is instantiated and the error names the template.
constexpr int kMaxTemplateDepth = 256;
constexpr size_t kMaxTemplateNodes = 100000;

// Builds a node tree from JSON (a loaded template or inline). Returns nullptr and logs on error.
// sourceName names the template in logs.
Node* Instantiate(World& w, const Json& tree, Node* parent, const std::string& sourceName = "");
// Loads "path" (a .json under resources) and instantiates it; nullptr when missing.
Node* InstantiateTemplate(World& w, const std::string& path, Node* parent);
// The parsed JSON of a template, cached; nullptr when missing or invalid.
const Json* LoadTemplateJson(World& w, const std::string& path);
// True when a template file is there, without a word in the log either way (for optional ones).
bool TemplateExists(World& w, const std::string& path);

// Registers the engine's components (BoxCollider, MeshRenderer, Camera, Light, AudioSource,
// AudioListener and the UI's). Instantiating a template makes sure of it; calling it again does
// nothing.
void RegisterEngineComponents();

}  // namespace eng
