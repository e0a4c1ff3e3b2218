#include "app/App.h"

#include <fmt/format.h>
#include <filesystem>
#include <system_error>

#include "data/KivPlayerPrefs.h"
#include "framework/GamePolicyPopup.h"
#include "rewards/RewardComponents.h"

#ifndef TWISTY_VERSION
#define TWISTY_VERSION "0.0.0"
#endif

namespace app {

bool IdleWatch::Still(eng::World& w, bool scripted) {
    const eng::Input& in = w.input();
    double now = w.time().unscaledTime;
    bool active = scripted || in.hasQueued() || !in.pointerEvents().empty() || in.wheelDelta() != 0 ||
                  in.touchCount() > 0 || in.GetMouseButton(0) || in.GetMouseButton(1) ||
                  w.tweens().running() > 0 || w.keptAwake();
    for (int k = 0; k < static_cast<int>(eng::Key::Count) && !active; ++k)
        active = in.GetKey(static_cast<eng::Key>(k));
    if (active) lastActivity = now;
    return now - lastActivity >= kQuietSeconds;
}

namespace fs = std::filesystem;

namespace {

// A frame's game time under a fixed clock (the headless backend's step too).
constexpr float kFixedFrameSeconds = 1.f / 60.f;

// Resources sit beside the binary (build/resources next to build/twisty), or where the install put
// them relative to it (TWISTY_INSTALLED_RESOURCES: ../share/games/twisty/resources from PREFIX/games);
// the web build packs them at /resources.
fs::path ResourcesDir() {
#ifdef __EMSCRIPTEN__
    return "/resources";
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec) / "resources";
    fs::path beside = exe.parent_path() / "resources";
#ifdef TWISTY_INSTALLED_RESOURCES
    fs::path installed = (exe.parent_path() / TWISTY_INSTALLED_RESOURCES).lexically_normal();
    if (!fs::is_directory(beside, ec) && fs::is_directory(installed, ec)) return installed;
#endif
    return beside;
#endif
}

}  // namespace

void RegisterGameComponents() {
    RegisterRewardComponents();  // and the layers below it
}

Session::Session() = default;

Session::~Session() {
    // The world goes before the stores and the backend it uses.
    world_.reset();
    measurer_.reset();
}

int Session::Start(const std::vector<std::string>& args) {
    const int code = StartBackend(args);
    return code >= 0 ? code : StartWorld();
}

int Session::StartBackend(const std::vector<std::string>& args) {
    std::string error;
    if (!ParseCommandLine(args, o_, error)) {
        fmt::print(stderr, "{}", CommandLineError(error));
        return 2;
    }
    if (o_.help) {
        fmt::print("{}", Usage());
        return 0;
    }
    if (o_.version) {
        fmt::print("{}", VersionText(TWISTY_VERSION));
        return 0;
    }
    RegisterGameComponents();

    // The whole script is checked before the game starts.
    scripted_ = !o_.script.empty();
    if (scripted_ && !script_.Load(o_.script, error)) {
        fmt::print(stderr, "{}\n", error);
        return 2;
    }

    sys_.debug = o_.debug;
    sys_.version = TWISTY_VERSION;
    // --seed repeats a run; without it every start draws a stream of its own.
    sys_.Seed(o_.seed ? *o_.seed : eng::System::FreshSeed());
    if (o_.clock) sys_.FixClock(*o_.clock);

#ifdef __EMSCRIPTEN__
    backend_ = o_.headless ? eng::MakeHeadlessBackend() : eng::MakeWebBackend();
#else
    backend_ = o_.headless ? eng::MakeHeadlessBackend() : eng::MakeSdlBackend();
#endif
    if (!backend_) {
        fmt::print(stderr, "twisty: this build has no window backend; run with --headless\n");
        return 1;
    }
    eng::BackendConfig cfg;
    cfg.width = o_.width;
    cfg.height = o_.height;
    cfg.quality = o_.quality;
    fs::path resources = ResourcesDir();
    cfg.resourcesRoot = resources.string();
    if (!backend_->Init(cfg, sys_)) {
        fmt::print(stderr, "twisty: cannot open the window (no display?); --headless runs without one\n");
        return 1;
    }
    if (!o_.lang.empty()) {
        sys_.language = o_.lang;
        sys_.languages = {o_.lang};
    }
    return -1;
}

int Session::StartWorld() {
    std::string dataDir = o_.dataDir;
    if (dataDir.empty()) dataDir = backend_->PrefPath();
    if (dataDir.empty()) dataDir = eng::XdgDataPath("twisty");
    if (dataDir.empty()) {
        return Fatal("no data folder (set HOME or pass --data-dir)");
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        return Fatal(
            fmt::format("cannot use data folder '{}': {}", dataDir, ec ? ec.message() : "not a folder"));
    }

    res_ = std::make_unique<eng::Resources>(ResourcesDir());
    res_->SetFilesComing(backend_->filesComing());
    storage_ = std::make_unique<eng::Storage>(dataDir);
    // One copy of the game per data folder: each writes its whole state, so a second one would
    // silently undo the first one's progress.
    std::string why;
    switch (storage_->ClaimFolder(&why)) {
        case eng::Storage::Claim::Held:
            break;
        case eng::Storage::Claim::InUse:
            return Fatal(
                fmt::format("the data folder '{}' is in use by another copy of the game that is still "
                            "running; close that one first (or give this one another --data-dir)",
                            dataDir));
        case eng::Storage::Claim::Failed:
#ifdef __EMSCRIPTEN__
            // The browser's folder is the page's own: there is no other process to keep out.
            eng::log::Warning("App -> cannot lock the data folder {} ({}); going on without the lock",
                              dataDir, why);
            break;
#else
            // Without the lock a second copy could run beside this one and undo its progress.
            fmt::print(stderr,
                       "twisty: the data folder '{}' cannot be locked ({}: {}), so another copy of the game "
                       "could be using it; fix or remove '{}' (or give this one another --data-dir)\n",
                       dataDir, eng::Storage::kLockFile, why,
                       (fs::path(dataDir) / eng::Storage::kLockFile).string());
            return 1;
#endif
    }
    eng::Backend* backend = backend_.get();
    storage_->onChange = [backend] { backend->DataChanged(); };
    prefs_ = std::make_unique<eng::Prefs>(storage_.get());
    measurer_ = std::make_unique<MeasurerScope>(backend_->textMeasurer());

    eng::WorldServices services;
    services.resources = res_.get();
    services.storage = storage_.get();
    services.prefs = prefs_.get();
    services.system = &sys_;
    services.audio = backend_->audio();
    world_ = std::make_unique<eng::World>(services);
    if (o_.policyAgreed) KivPlayerPrefs::SetInt(KivFramework::GamePolicyPopup::kAgreedKey, 1);

    if (!eng::InstantiateTemplate(*world_, o_.scene, nullptr)) {
        return Fatal(fmt::format("cannot load the scene '{}'", o_.scene));
    }

    script_.headless = backend_->headless();
    script_.capture = [backend](const std::string& png) {
        eng::Renderer* r = backend->renderer();
        return r && r->Capture(png);
    };
    return -1;
}

int Session::Fatal(const std::string& why) {
    fmt::print(stderr, "twisty: {}\n", why);
    if (backend_) backend_->ShowFatal(why);
    return 1;
}

void Session::RunScript(std::vector<ScriptCommand> cmds) {
    script_.Restart(std::move(cmds));
    scripted_ = true;
    scriptFailureEndsRun_ = false;  // the page's script: its caller hears of a failure, the game goes on
    scriptState_ = "running";
}

bool Session::ScriptFailed() {
    fmt::print(stderr, "{}\n", script_.error());
    scriptState_ = "failed: " + script_.error();
    if (!scriptFailureEndsRun_) {
        scripted_ = false;
        return true;
    }
    exitCode_ = 2;
    return false;
}

bool Session::Frame() {
    eng::World& world = *world_;
    if (backend_->suspended()) {
        // Minimised or hidden: no frames and no drawing until the window is back.
        backend_->WaitWhileSuspended();
        return backend_->PumpEvents(world.input(), sys_, world) && !sys_.quitRequested();
    }
    if (scripted_) {
        Automation::Status st = script_.BeforeFrame(world);
        if (st == Automation::Status::Failed) return ScriptFailed();
        if (st == Automation::Status::Quit) return false;
        if (st == Automation::Status::Finished) {
            scriptState_ = "finished";
            // A finished script ends a headless run; a window stays open for a person.
            if (backend_->headless()) return false;
        }
    }
    if (!backend_->PumpEvents(world.input(), sys_, world)) return false;
    // In the background, or when nothing has moved for a while, the loop drops to a few
    // frames a second (and wakes at once on input) so a still screen costs almost no CPU.
    backend_->SetIdle(world.applicationPaused() || idle_.Still(world, scripted_ && !script_.finished()));
    float dt = backend_->WaitNextFrame();  // paces the window's frames in any case
    if (sys_.clockFixed()) {
        // A repeatable run: the same steps, whatever the machine's speed.
        dt = kFixedFrameSeconds;
        sys_.TickFixedClock(dt);
    }
    world.BeginFrame(dt);
    backend_->Present(world);
    world.EndFrame();
    ++frame_;
    if (scripted_ && script_.AfterFrame(world) == Automation::Status::Failed) return ScriptFailed();
    if (sys_.quitRequested()) return false;
    if (o_.frames > 0 && frame_ >= o_.frames) return false;
    return true;
}

int Session::Finish() {
    if (!o_.screenshot.empty()) {
        eng::Renderer* r = backend_->renderer();
        if (r && r->Capture(o_.screenshot)) {
            // written
        } else if (backend_->headless()) {
            fmt::print(stderr, "twisty: --screenshot skipped: no renderer to capture (headless)\n");
        } else {
            fmt::print(stderr, "twisty: cannot write the screenshot '{}'\n", o_.screenshot);
            if (exitCode_ == 0) exitCode_ = 1;
        }
    }
    prefs_->Flush();
    backend_->DataChanged();
    return exitCode_;
}

int RunApp(const std::vector<std::string>& args) {
    Session s;
    int code = s.Start(args);
    if (code >= 0) return code;
    while (s.Frame()) {
    }
    return s.Finish();
}

}  // namespace app
