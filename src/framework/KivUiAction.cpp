/*
 * Keeps one table from method names to functions and runs template-configured button actions
 * through it. Read fills a list of actions from a template's JSON, and Invoke later looks up each
 * action's name and calls the function on a node. Both consult the same table, so a custom method
 * must be registered before Read to avoid the warning, and before Invoke to have an effect.
 */
#include "framework/KivUiAction.h"

#include <map>

#include "framework/KivPopupBase.h"
#include "platform/core/Log.h"

namespace KivFramework {

namespace {
std::map<std::string, KivUiActions::Fn>& Table() {
    static std::map<std::string, KivUiActions::Fn> t = [] {
        std::map<std::string, KivUiActions::Fn> m;
        m["ClickChildBtn"] = [](eng::Node* t, const std::string& arg) {
            if (auto* p = t->GetComponentInParent<KivPopupBase>()) p->ClickChildBtn(arg);
        };
        m["ClosePopup"] = [](eng::Node* t, const std::string&) {
            if (auto* p = t->GetComponentInParent<KivPopupBase>()) p->ClosePopup();
        };
        m["ForceClosePopup"] = [](eng::Node* t, const std::string&) {
            if (auto* p = t->GetComponentInParent<KivPopupBase>()) p->ForceClosePopup();
        };
        m["SetActive"] = [](eng::Node* t, const std::string& arg) {
            t->SetActive(arg == "true" || arg == "1");
        };
        return m;
    }();
    return t;
}
}  // namespace

void KivUiActions::Register(const std::string& method, Fn fn) {
    // Registering a name again replaces its function, the four built-in ones included.
    Table()[method] = std::move(fn);
}

bool KivUiActions::Has(const std::string& method) {
    return Table().count(method) > 0;
}

void KivUiActions::Invoke(const KivUiAction& a, eng::Node* self, const std::string& defaultArg) {
    auto it = Table().find(a.method);
    // An unknown name does nothing here; Read has already logged it.
    if (it == Table().end()) return;
    eng::Node* t = a.target ? a.target : self;
    if (!t || t->IsDestroying()) return;
    // hasArg, not an empty test, picks the argument, so an explicit "" in the template reaches the
    // function instead of the default.
    it->second(t, a.hasArg ? a.arg : defaultArg);
}

void KivUiActions::Read(const eng::Json& j, const char* key, std::vector<KivUiAction>& out,
                        eng::TemplateContext& ctx) {
    auto it = j.find(key);
    // A missing key or a non-array leaves out as it was.
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    out.resize(it->size());  // sized first: references resolve into these slots later
    size_t i = 0;
    for (auto& e : *it) {
        KivUiAction& a = out[i++];
        // The malformed entry keeps its default slot, so later entries still match their array
        // positions.
        if (!e.is_object()) continue;
        if (auto m = e.find("method"); m != e.end() && m->is_string()) a.method = m->get<std::string>();
        if (auto g = e.find("arg"); g != e.end() && g->is_string()) {
            a.arg = g->get<std::string>();
            a.hasArg = true;
        }
        ctx.NodeRef(e, "target", a.target);
        if (!Has(a.method))
            eng::log::Warning("KivUiActions -> {} : unknown method \"{}\"", ctx.templatePath, a.method);
    }
}

}  // namespace KivFramework
