#pragma once
// The browser runs the game's frames itself (one per animation frame); the game hands it the calls
// below, and the page reaches the automation script and the dump through them (window.twisty).
#include <functional>
#include <string>

namespace eng::web {

struct PageHooks {
    std::function<bool()> frame;                               // one frame; false when the run is over
    std::function<int()> finish;                               // the end of the run; its exit code
    std::function<std::string(const std::string&)> runScript;  // "" or the script's first error
    std::function<std::string()> scriptState;
    std::function<void(bool)> saveFailing;  // the page's database sync failed (true) or saved (false)  //
                                            // "idle", "running", "finished" or "failed: ..."
    std::function<std::string()> dump;      // the dump as JSON text
};

// Starts handing frames to the browser and returns at once.
void RunInBrowser(PageHooks hooks);
// The script the page's own code gave before the game loaded (window.twistyStartScript), or "".
std::string StartScript();
// Runs `step` in a task of its own, after the browser has had its turn (a start in steps).
void RunNext(void (*step)());
// Tells the page that the game could not start (it shows a message).
void ReportStartFailure(int code);

}  // namespace eng::web
