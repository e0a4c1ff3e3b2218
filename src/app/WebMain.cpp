// The browser's entry: the game session runs one frame per animation frame; the page reaches the
// automation script and the dump through the web backend's page hooks.
#ifdef __EMSCRIPTEN__
#include <fmt/format.h>

#include <string>

#include "app/App.h"
#include "app/Automation.h"
#include "platform/backends/web/WebLoop.h"

namespace app {

int RunWebApp(const std::vector<std::string>& args) {
    static Session session;  // lives for the whole page
    int code = session.Start(args);
    if (code >= 0) {
        eng::web::ReportStartFailure(code);
        return code;
    }
    // A script the page's own code set (never the address) runs from the very first frame, as a
    // script file given on the desktop's command line does.
    if (std::string text = eng::web::StartScript(); !text.empty()) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        if (!Automation::Parse(text, cmds, error)) {
            fmt::print(stderr, "{}\n", error);
            eng::web::ReportStartFailure(2);
            return 2;
        }
        session.RunScript(std::move(cmds));
    }
    eng::web::PageHooks hooks;
    hooks.frame = [] { return session.Frame(); };
    hooks.finish = [] { return session.Finish(); };
    hooks.runScript = [](const std::string& text) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        if (!Automation::Parse(text, cmds, error)) return error;
        session.RunScript(std::move(cmds));
        return std::string();
    };
    hooks.scriptState = [] { return session.scriptState(); };
    hooks.saveFailing = [](bool failing) { session.system().syncFailing = failing; };
    hooks.dump = [] { return Automation::Dump(*session.world()).dump(); };
    eng::web::RunInBrowser(std::move(hooks));
    return 0;
}

}  // namespace app
#endif
