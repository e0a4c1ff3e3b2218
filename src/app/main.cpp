/*
 * Drops the program name and hands over to the browser or desktop entry.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef __EMSCRIPTEN__
    return app::RunWebApp(args);
#else
    return app::RunApp(args);
#endif
}
