#pragma once
// The game's entry: command line, backend, world, start scene and the frame loop.
#include <memory>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"

namespace app {

// Exit codes: 0 normal end, 1 the game could not start, 2 bad command line or script.
int RunApp(const std::vector<std::string>& args);
#ifdef __EMSCRIPTEN__
// Starts the session and hands its frames to the browser; returns at once.
int RunWebApp(const std::vector<std::string>& args);
#endif

// "Nothing moves": no input, no tween and no KeepAwake request for a moment. Routines are not
// counted: most of them only wait (for a popup to close); the ones that animate use tweens or
// KeepAwake, and the quiet period bridges the short waits between a scramble's turns.
struct IdleWatch {
    static constexpr double kQuietSeconds = 2.0;
    double lastActivity = 0;
    bool Still(eng::World& w, bool scripted);
};

// Installs the backend's text measurer for the run and takes it away again.
struct MeasurerScope {
    explicit MeasurerScope(eng::TextMeasurer* m) { eng::TextMeasurer::Install(m); }
    ~MeasurerScope() { eng::TextMeasurer::Install(nullptr); }
};

// One run of the game, a frame at a time: RunApp loops over Frame(); the browser calls it from its
// animation frames.
class Session {
public:
    Session();
    ~Session();
    // -1 when the game runs; otherwise the exit code to end with at once (help, bad arguments, ...).
    int Start(const std::vector<std::string>& args);
    // One frame; false when the run is over (quit, script end headless, frame limit, failure).
    bool Frame();
    // The end: --screenshot, stores flushed. Returns the exit code.
    int Finish();

    // Replaces the running script (the web page's automation hook). A line of it that fails stops
    // the script, not the game: scriptState() says why.
    void RunScript(std::vector<ScriptCommand> cmds);
    const std::string& scriptState() const { return scriptState_; }
    eng::World* world() { return world_.get(); }
    eng::Backend* backend() { return backend_.get(); }
    eng::System& system() { return sys_; }

private:
    // Prints why the start failed (and shows it where no terminal sees it); returns exit code 1.
    int Fatal(const std::string& why);
    Options o_;
    Automation script_;
    bool scripted_ = false;
    bool scriptFailureEndsRun_ = true;  // a --script file: exit code 2
    bool ScriptFailed();                // the failed line reported; whether the run goes on
    std::string scriptState_ = "idle";
    eng::System sys_;
    std::unique_ptr<eng::Backend> backend_;
    std::unique_ptr<eng::Resources> res_;
    std::unique_ptr<eng::Storage> storage_;
    std::unique_ptr<eng::Prefs> prefs_;
    std::unique_ptr<MeasurerScope> measurer_;
    std::unique_ptr<eng::World> world_;
    IdleWatch idle_;
    long frame_ = 0;
    int exitCode_ = 0;
};

// Every layer's components in the template factory; RunApp calls it
// before the first template is read.
void RegisterGameComponents();

}  // namespace app
