#include "platform/backends/web/WebLoop.h"

#include <emscripten.h>

#include <cstdlib>

// JavaScript inside: the C++ layout rules would break it.
// clang-format off
EM_JS(char*, web_start_script, (), {
    var t = window.twistyStartScript;
    if (typeof t !== "string" || !t) return 0;
    var n = lengthBytesUTF8(t) + 1;
    var p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});
// clang-format on

namespace eng::web {

namespace {
PageHooks g_hooks;   // for the whole page's life
std::string g_text;  // the last answer handed to the page

void Frame() {
    if (g_hooks.frame()) return;
    emscripten_cancel_main_loop();
    int code = g_hooks.finish();
    // Quitting (the back key on the bare screen) leaves the page, as it closes the app on a phone.
    EM_ASM(
        {
            if (Module.twistyQuit) Module.twistyQuit($0);
        },
        code);
}
}  // namespace

void RunInBrowser(PageHooks hooks) {
    g_hooks = std::move(hooks);
    emscripten_set_main_loop(Frame, 0, false);
}

std::string StartScript() {
    char* text = web_start_script();
    if (!text) return "";
    std::string s = text;
    std::free(text);
    return s;
}

void RunNext(void (*step)()) {
    emscripten_async_call([](void* f) { reinterpret_cast<void (*)()>(f)(); }, reinterpret_cast<void*>(step),
                          0);
}

void ReportStartFailure(int code) {
    EM_ASM(
        {
            if (Module.twistyFailed) Module.twistyFailed($0);
        },
        code);
}

}  // namespace eng::web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* twisty_run_script(const char* text) {
    using eng::web::g_hooks;
    eng::web::g_text = g_hooks.runScript ? g_hooks.runScript(text ? text : "") : "the game is not running";
    return eng::web::g_text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* twisty_script_state() {
    eng::web::g_text = eng::web::g_hooks.scriptState ? eng::web::g_hooks.scriptState() : "idle";
    return eng::web::g_text.c_str();
}

EMSCRIPTEN_KEEPALIVE void twisty_save_failing(int failing) {
    if (eng::web::g_hooks.saveFailing) eng::web::g_hooks.saveFailing(failing != 0);
}

EMSCRIPTEN_KEEPALIVE const char* twisty_dump() {
    eng::web::g_text = eng::web::g_hooks.dump ? eng::web::g_hooks.dump() : "{}";
    return eng::web::g_text.c_str();
}

}  // extern "C"
