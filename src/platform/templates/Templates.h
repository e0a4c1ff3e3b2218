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
// Components register in the factory with a creator and a reader of their fields. A field that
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
#include <vector>

#include "platform/scene/Scene.h"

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
    struct Entry { Create create; Read read; };
    std::map<std::string, Entry> entries_;
};

// Register<T>("T", [](T& c, const Json& j, TemplateContext& ctx) { ctx.Field(j, "speed", c.speed); });
template <class T>
void RegisterComponent(const std::string& type, std::function<void(T&, const Json&, TemplateContext&)> read) {
    ComponentFactory::Get().Register(
        type, [] { return std::unique_ptr<Component>(new T()); },
        [read](Component& c, const Json& j, TemplateContext& ctx) { if (read) read(static_cast<T&>(c), j, ctx); });
}

// Reads fields and collects node references that are resolved after the whole tree is built.
class TemplateContext {
public:
    explicit TemplateContext(World& w) : world_(w) {}
    World& world() { return world_; }
    Node* root = nullptr;
    std::string templatePath;

    // Reads j[key] into out when present (bool, int, float, string, Vec2/3/4 from arrays, Color from
    // "#rrggbbaa" or [r, g, b, a], enums via int). Leaves out unchanged when absent; logs a bad type.
    template <class T> void Field(const Json& j, const char* key, T& out);
    // {"ref": "path"} -> the node at that path below the root, set once the tree exists.
    void NodeRef(const Json& j, const char* key, Node*& out);
    // {"ref": "path"} -> the component T on that node.
    template <class T> void ComponentRef(const Json& j, const char* key, T*& out);
    // Lists: [{"ref": "a"}, {"ref": "b"}] -> the nodes in order (missing ones logged and skipped).
    void NodeRefList(const Json& j, const char* key, std::vector<Node*>& out);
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
    template <class E> requires std::is_enum_v<E> static bool ReadValue(const Json& v, E& out) {
        if (!v.is_number_integer()) return false;
        out = static_cast<E>(v.get<int>());
        return true;
    }

private:
    World& world_;
    void BadField(const char* key);
};

template <class T>
void TemplateContext::Field(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!ReadValue(*it, out)) BadField(key);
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

// Builds a node tree from JSON (a loaded template or inline). Returns nullptr and logs on error.
// sourceName names the template in logs.
Node* Instantiate(World& w, const Json& tree, Node* parent, const std::string& sourceName = "");
// Loads "path" (a .json under resources) and instantiates it; nullptr when missing.
Node* InstantiateTemplate(World& w, const std::string& path, Node* parent);
// The parsed JSON of a template, cached; nullptr when missing or invalid.
const Json* LoadTemplateJson(World& w, const std::string& path);
// True when a template file is there, without a word in the log either way (for optional ones).
bool TemplateExists(World& w, const std::string& path);

// Registers BoxCollider, MeshRenderer, Camera, Light, AudioSource and AudioListener. Runs by itself at
// start-up; calling it again does nothing.
void RegisterEngineComponents();

}  // namespace eng
