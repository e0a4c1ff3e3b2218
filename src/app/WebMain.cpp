// The browser's entry: the game session runs one frame per animation frame; the page reaches the
// automation script and the dump through the exported functions below.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "app/App.h"
#include "app/Automation.h"

// A script the page's own code set before the game loaded (window.twistyStartScript); it runs from the
// very first frame, as a script file given on the desktop's command line does. Never from the address.
EM_JS(char*, web_start_script, (), {
    var t = window.twistyStartScript;
    if (typeof t !== "string" || !t) return 0;
    var n = lengthBytesUTF8(t) + 1;
    var p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});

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
    if (char* text = web_start_script()) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        bool ok = Automation::Parse(text, cmds, error);
        std::free(text);
        if (!ok) {
            fmt::print(stderr, "{}\n", error);
            EM_ASM({ if (Module.twistyFailed) Module.twistyFailed(2); });
            return 2;
        }
        session.RunScript(std::move(cmds));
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
