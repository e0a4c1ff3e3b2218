// The browser's entry: the game session runs one frame per animation frame; the page reaches the
// automation script and the dump through the exported functions below.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "app/App.h"
#include "app/Automation.h"

namespace app {

namespace {
Session* g_session = nullptr;  // lives for the whole page

void Frame() {
    if (g_session->Frame()) return;
    emscripten_cancel_main_loop();
    int code = g_session->Finish();
    // Quitting (the back key on the bare screen) leaves the page, as it closes the app on a phone.
    EM_ASM({ if (Module.twistyQuit) Module.twistyQuit($0); }, code);
}
}  // namespace

int RunWebApp(const std::vector<std::string>& args) {
    static Session session;
    g_session = &session;
    int code = session.Start(args);
    if (code >= 0) {
        EM_ASM({ if (Module.twistyFailed) Module.twistyFailed($0); }, code);
        return code;
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}

}  // namespace app

extern "C" {

// Starts a script (the automation commands, one a line) on the running game; "" or the parse error.
EMSCRIPTEN_KEEPALIVE const char* twisty_run_script(const char* text) {
    static std::string error;
    error.clear();
    std::vector<app::ScriptCommand> cmds;
    if (!app::g_session || !app::g_session->world()) return (error = "the game is not running").c_str();
    if (!app::Automation::Parse(text ? text : "", cmds, error)) return error.c_str();
    app::g_session->RunScript(std::move(cmds));
    return "";
}

// "idle", "running", "finished" or "failed: REASON".
EMSCRIPTEN_KEEPALIVE const char* twisty_script_state() {
    return app::g_session ? app::g_session->scriptState().c_str() : "idle";
}

// The game's state as the script's dump command writes it, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* twisty_dump() {
    static std::string out;
    out = app::g_session && app::g_session->world() ? app::Automation::Dump(*app::g_session->world()).dump() : "{}";
    return out.c_str();
}

}  // extern "C"
#endif
