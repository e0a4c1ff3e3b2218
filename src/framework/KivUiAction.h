#pragma once
// The configurable action list of a button: calls bound in a template, such as a popup's
// ClickChildBtn with the button's name.
//
//   "targetEvent": [{"method": "ClickChildBtn"},                       (the button's own popup, its name)
//                   {"target": {"ref": "."}, "method": "ClosePopup"},
//                   {"target": {"ref": "Panel"}, "method": "SetActive", "arg": "false"}]
//
// Popup methods act on the first popup at the target or above it; the target defaults to the
// button's own object and the argument to the button's name.
#include <functional>
#include <string>
#include <vector>

#include "platform/templates/Templates.h"

namespace KivFramework {

struct KivUiAction {
    eng::Node* target = nullptr;
    std::string method;
    std::string arg;
    bool hasArg = false;
};

class KivUiActions {
public:
    using Fn = std::function<void(eng::Node* target, const std::string& arg)>;
    static void Register(const std::string& method, Fn fn);
    static bool Has(const std::string& method);
    // Runs one action; self is the button's object, defaultArg its name.
    static void Invoke(const KivUiAction& a, eng::Node* self, const std::string& defaultArg);
    // Reads a "targetEvent"-style array; unknown methods are logged with the template's name.
    static void Read(const eng::Json& j, const char* key, std::vector<KivUiAction>& out,
                     eng::TemplateContext& ctx);
};

}  // namespace KivFramework
