#include "app/App.h"

#include <fmt/format.h>
#include <filesystem>
#include <system_error>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/demo/DemoCube.h"
#include "data/KivPlayerPrefs.h"
#include "framework/GamePolicyPopup.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"
#include "rewards/RewardComponents.h"

#ifndef TWISTY_VERSION
#define TWISTY_VERSION "0.0.0"
#endif

namespace app {

namespace {
// "Nothing moves": no input, no tween and no KeepAwake request for a moment. Routines are not
// counted: most of them only wait (for a popup to close); the ones that animate use tweens or
// KeepAwake, and the quiet period bridges the short waits between a scramble's turns.
struct IdleWatch {
    static constexpr double kQuietSeconds = 2.0;
    double lastActivity = 0;
    bool Still(eng::World& w, bool scripted) {
        const eng::Input& in = w.input();
        double now = w.time().unscaledTime;
        bool active = scripted || in.hasQueued() || !in.pointerEvents().empty() || in.wheelDelta() != 0 || in.touchCount() > 0 ||
                      in.GetMouseButton(0) || in.GetMouseButton(1) || w.tweens().running() > 0 || w.keptAwake();
        for (int k = 0; k < static_cast<int>(eng::Key::Count) && !active; ++k)
            active = in.GetKey(static_cast<eng::Key>(k));
        if (active) lastActivity = now;
        return now - lastActivity >= kQuietSeconds;
    }
};
}  // namespace


namespace fs = std::filesystem;

namespace {

// Resources sit beside the binary (build/resources next to build/twisty).
fs::path ResourcesDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "resources";
    return fs::current_path(ec) / "resources";
}

// Installs the backend's text measurer for the run and takes it away again.
struct MeasurerScope {
    explicit MeasurerScope(eng::TextMeasurer* m) { eng::TextMeasurer::Install(m); }
    ~MeasurerScope() { eng::TextMeasurer::Install(nullptr); }
};

}  // namespace

void RegisterGameComponents() {
    RegisterRewardComponents();  // and the layers below it
    demo::RegisterDemoComponents();
}

int RunApp(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    if (!ParseCommandLine(args, o, error)) {
        fmt::print(stderr, "twisty: {}\n{}", error, Usage());
        return 2;
    }
    if (o.help) {
        fmt::print("{}", Usage());
        return 0;
    }
    if (o.version) {
        fmt::print("twisty {}\n", TWISTY_VERSION);
        return 0;
    }

    RegisterGameComponents();

    // The whole script is checked before the game starts.
    Automation script;
    bool scripted = !o.script.empty();
    if (scripted && !script.Load(o.script, error)) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }

    eng::System sys;
    sys.debug = o.debug;
    sys.version = TWISTY_VERSION;
    if (o.seed) sys.Seed(*o.seed);

    std::unique_ptr<eng::Backend> backend = o.headless ? eng::MakeHeadlessBackend() : eng::MakeSdlBackend();
    if (!backend) {
        fmt::print(stderr, "twisty: this build has no window backend; run with --headless\n");
        return 1;
    }
    eng::BackendConfig cfg;
    cfg.width = o.width;
    cfg.height = o.height;
    cfg.quality = o.quality;
    fs::path resources = ResourcesDir();
    cfg.resourcesRoot = resources.string();
    if (!backend->Init(cfg, sys)) {
        fmt::print(stderr, "twisty: cannot open the window (no display?); --headless runs without one\n");
        return 1;
    }
    if (!o.lang.empty()) sys.language = o.lang;

    std::string dataDir = o.dataDir;
    if (dataDir.empty()) dataDir = backend->PrefPath();
    if (dataDir.empty()) dataDir = eng::XdgDataPath("twisty");
    if (dataDir.empty()) {
        fmt::print(stderr, "twisty: no data folder (set HOME or pass --data-dir)\n");
        return 1;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        fmt::print(stderr, "twisty: cannot use data folder '{}': {}\n", dataDir,
                   ec ? ec.message() : "not a folder");
        return 1;
    }

    eng::Resources res(resources);
    eng::Storage storage(dataDir);
    // One copy of the game per data folder: each writes its whole state, so a second one would
    // silently undo the first one's progress.
    std::string why;
    switch (storage.ClaimFolder(&why)) {
        case eng::Storage::Claim::Held:
            break;
        case eng::Storage::Claim::InUse:
            fmt::print(stderr,
                       "twisty: the data folder '{}' is in use by another copy of the game that is still "
                       "running; close that one first (or give this one another --data-dir)\n",
                       dataDir);
            return 1;
        case eng::Storage::Claim::Failed:
            eng::log::Warning("App -> cannot lock the data folder {} ({}); going on without the lock", dataDir,
                              why);
            break;
    }
    eng::Prefs prefs(&storage);
    MeasurerScope measurer(backend->textMeasurer());

    int exitCode = 0;
    {
        eng::WorldServices services;
        services.resources = &res;
        services.storage = &storage;
        services.prefs = &prefs;
        services.system = &sys;
        services.audio = backend->audio();
        eng::World world(services);
        if (o.policyAgreed) KivPlayerPrefs::SetInt(KivFramework::GamePolicyPopup::kAgreedKey, 1);

        if (!eng::InstantiateTemplate(world, o.scene, nullptr)) {
            fmt::print(stderr, "twisty: cannot load the scene '{}'\n", o.scene);
            return 1;
        }

        script.headless = backend->headless();
        script.capture = [&](const std::string& png) {
            eng::Renderer* r = backend->renderer();
            return r && r->Capture(png);
        };

        IdleWatch idle;
        long frame = 0;
        while (true) {
            if (backend->suspended()) {
                // Minimised or hidden: no frames and no drawing until the window is back.
                backend->WaitWhileSuspended();
                if (!backend->PumpEvents(world.input(), sys, world)) break;
                if (sys.quitRequested()) break;
                continue;
            }
            if (scripted) {
                Automation::Status st = script.BeforeFrame(world);
                if (st == Automation::Status::Failed) {
                    fmt::print(stderr, "{}\n", script.error());
                    exitCode = 2;
                    break;
                }
                if (st == Automation::Status::Quit) break;
                // A finished script ends a headless run; a window stays open for a person.
                if (st == Automation::Status::Finished && backend->headless()) break;
            }
            if (!backend->PumpEvents(world.input(), sys, world)) break;
            // In the background, or when nothing has moved for a while, the loop drops to a few
            // frames a second (and wakes at once on input) so a still screen costs almost no CPU.
            backend->SetIdle(world.applicationPaused() || idle.Still(world, scripted));
            float dt = backend->WaitNextFrame();
            world.BeginFrame(dt);
            backend->Present(world);
            world.EndFrame();
            ++frame;
            if (scripted && script.AfterFrame(world) == Automation::Status::Failed) {
                fmt::print(stderr, "{}\n", script.error());
                exitCode = 2;
                break;
            }
            if (sys.quitRequested()) break;
            if (o.frames > 0 && frame >= o.frames) break;
        }

        if (!o.screenshot.empty()) {
            eng::Renderer* r = backend->renderer();
            if (r && r->Capture(o.screenshot)) {
                // written
            } else if (backend->headless()) {
                fmt::print(stderr, "twisty: --screenshot skipped: no renderer to capture (headless)\n");
            } else {
                fmt::print(stderr, "twisty: cannot write the screenshot '{}'\n", o.screenshot);
                if (exitCode == 0) exitCode = 1;
            }
        }
        prefs.Flush();
    }
    return exitCode;
}

}  // namespace app
