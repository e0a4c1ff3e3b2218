#pragma once
// What a backend gives the app loop: frame pacing, input events, rendering, audio, text measure.
// `backends/sdl` and `backends/headless` implement it; app/ picks one once. `backends/gl` is the
// OpenGL renderer any backend with a GL context draws with.
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/system/Dump.h"
#include "platform/system/Environment.h"
#include "platform/system/System.h"
#include "platform/ui/UI.h"

namespace eng {

struct BackendConfig {
    int width = 540, height = 960;
    std::string title = "Twisty";
    std::string resourcesRoot;  // for fonts
    bool vsync = true;
    std::string quality = "auto";  // "auto", "low" or "high": what the renderer spends per pixel
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Init(const BackendConfig& cfg, System& sys) = 0;
    // Moves the platform's events into Input; false when the user closed the window.
    virtual bool PumpEvents(Input& input, System& sys, World& world) = 0;
    // Seconds for the next frame: a fixed 1/60 headless; measured (and paced to 60 fps) with a window.
    virtual float WaitNextFrame() = 0;
    // Renders the world (3D, UI, then the GUI pass) and presents it.
    virtual void Present(World& world) = 0;
    virtual Renderer* renderer() = 0;
    virtual AudioDevice* audio() = 0;
    virtual TextMeasurer* textMeasurer() { return nullptr; }
    virtual bool headless() const = 0;
    // True when nothing moved since the last frame, so the loop may sleep longer (battery).
    virtual void SetIdle(bool /*idle*/) {}
    // Minimised, hidden or sent to the background: the world is paused and nothing is drawn; the
    // loop calls WaitWhileSuspended (a sleep that wakes on the platform's events) instead of frames.
    virtual bool suspended() const { return false; }
    virtual void WaitWhileSuspended() {}
    // Frames drawn and presented so far. A window backend skips frames that would look like the one
    // on screen, so this stands still while nothing changes; headless counts every frame.
    virtual long framesDrawn() const = 0;
    // The per-user data folder for the game (created when missing); "" when there is none.
    // (XdgDataPath("twisty") on the desktop; SDL_GetPrefPath on phones.)
    virtual std::string PrefPath() { return ""; }
    // A file in the data folder was written or deleted (the web backend then syncs it to the browser's
    // database; on other platforms the file system already keeps it).
    virtual void DataChanged() {}
    // Why the game cannot go on (the data folder in use), already printed to stderr: a window backend
    // shows it in a message box too when stderr is no terminal (started from a menu), so the player
    // sees it.
    virtual void ShowFatal(const std::string& /*text*/) {}
    // Some resource files come only after the start (the web build fetches the art the first
    // screen does not need once it shows): the resources then keep placeholders for them
    // (Resources::SetFilesComing) and the backend calls Resources::FilesArrived when they are in.
    virtual bool filesComing() const { return false; }
};

// The automation dump's "render" member of a window backend: what the last frame cost (for scripted
// checks of the draw-call budget), the renderer's multisampling and quality, the drawable's size and
// the frames drawn. R is the GL renderer both window backends draw with.
template <class R>
Json RenderDump(const R& renderer, int drawW, int drawH, long framesDrawn) {
    const FrameStats& s = renderer.stats();
    return Json{{"drawCalls", s.drawCalls},
                {"triangles", s.triangles},
                {"batches3d", s.batches3d},
                {"batchesUi", s.batchesUi},
                {"msaa", renderer.msaaSamples()},
                {"screen", {drawW, drawH}},
                {"quality", renderer.quality().name()},
                {"renderScale", renderer.renderScale()},
                {"framesDrawn", framesDrawn}};
}

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();  // nullptr when built without SDL
std::unique_ptr<Backend> MakeWebBackend();  // the web build only

}  // namespace eng
