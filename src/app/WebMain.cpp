// The browser's entry: the game session runs one frame per animation frame; the page reaches the
// automation script and the dump through the web backend's page hooks.
#ifdef __EMSCRIPTEN__
#include <fmt/format.h>

#include <string>

#include "app/App.h"
#include "app/Automation.h"
#include "platform/backends/web/WebLoop.h"

namespace app {

namespace {
Session session;  // lives for the whole page
void StartWorld();
}  // namespace

int RunWebApp(const std::vector<std::string>& args) {
    // The backend (WebGL, fonts, shaders, sound) in this task, the world in the next one, so that
    // neither holds the page for long.
    int code = session.StartBackend(args);
    if (code >= 0) {
        eng::web::ReportStartFailure(code);
        return code;
    }
    eng::web::RunNext(StartWorld);
    return 0;
}

namespace {
void StartWorld() {
    int code = session.StartWorld();
    if (code >= 0) {
        eng::web::ReportStartFailure(code);
        return;
    }
    // A script the page's own code set (never the address) runs from the very first frame, as a
    // script file given on the desktop's command line does.
    if (std::string text = eng::web::StartScript(); !text.empty()) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        if (!Automation::Parse(text, cmds, error)) {
            fmt::print(stderr, "{}\n", error);
            eng::web::ReportStartFailure(2);
            return;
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
}
}  // namespace

}  // namespace app
#endif
