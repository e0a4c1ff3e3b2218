// The browser backend: a WebGL2 canvas through the shared GL renderer, touch / mouse / wheel / keys
// from the page's events, the phone's back gesture as the back key (a history entry that popstate
// pops), Web Audio through OpenAL, the data folder in the browser's database (IDBFS, synced by the
// page's script after every change), and pause while the page is hidden.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/backends/Backend.h"
#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GlQuality.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/TextEngine.h"
#include "platform/backends/web/WebAudio.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/system/Dump.h"

// The page's side of the backend (pre.js sets up what these read).
// JavaScript inside: the C++ layout rules would break it.
// clang-format off
EM_JS(void, web_safe_area, (double* out), {
    var s = Module.twistySafeArea ? Module.twistySafeArea() : [ 0, 0, 0, 0 ];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = s[i] || 0;
});
EM_JS(void, web_canvas_origin, (double* out), {
    var c = document.getElementById("canvas");
    var r = c ? c.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
});
EM_JS(int, web_take_backs, (), {
    var n = Module.twistyBacks | 0;
    Module.twistyBacks = 0;
    return n;
});
EM_JS(void, web_language, (char* buf, int size), {
    stringToUTF8((navigator.language || "en").toLowerCase(), buf, size);
});
EM_JS(int, web_hidden, (), { return document.hidden ? 1 : 0; });
// The later package (pre.js): 1 while it is still to come, 2 once its files are in the file system.
// Tests ask for the next partial redraws to be checked against whole ones (Module.twistyRedrawChecks).
EM_JS(int, web_take_redraw_check, (), {
    var n = Module.twistyRedrawChecks | 0;
    if (n > 0) Module.twistyRedrawChecks = n - 1;
    return n > 0 ? 1 : 0;
});
EM_JS(int, web_later_state, (), { return Module.twistyLater ? (Module.twistyLater.ready ? 2 : 1) : 0; });
// The GPU's own name: GL_RENDERER says only "WebKit WebGL" in most browsers.
EM_JS(void, web_unmasked_renderer, (char* buf, int size), {
    var gl = GL.currentContext ? GL.currentContext.GLctx : null;
    var ext = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
    var name = ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : "";
    stringToUTF8(String(name || ""), buf, size);
});
// Sound stops while the page is hidden: every audio context is suspended, and those that were
// playing are resumed when it shows again (pre.js keeps the list).
EM_JS(void, web_hold_audio, (int hold), {
    if (Module.twistyHoldAudio) Module.twistyHoldAudio(!!hold);
});
// clang-format on

namespace eng {

namespace {

constexpr const char* kCanvas = "#canvas";

bool MapKey(const EmscriptenKeyboardEvent& e, Key& out) {
    static const struct {
        const char* code;
        Key key;
    } byCode[] = {{"Escape", Key::Back},
                  {"BrowserBack", Key::Back},
                  {"Space", Key::Space},
                  {"Enter", Key::Enter},
                  {"NumpadEnter", Key::Enter},
                  {"ArrowLeft", Key::Left},
                  {"ArrowRight", Key::Right},
                  {"ArrowUp", Key::Up},
                  {"ArrowDown", Key::Down},
                  {"Tab", Key::Tab},
                  {"F1", Key::F1},
                  {"F2", Key::F2},
                  {"F12", Key::F12},
                  {"NumpadAdd", Key::Plus},
                  {"NumpadSubtract", Key::Minus}};
    for (const auto& m : byCode)
        if (std::strcmp(e.code, m.code) == 0) return out = m.key, true;
    // Letters, digits and +/- by the character they type, so other keyboard layouts work too.
    std::string k = e.key;
    if (k.size() != 1) return false;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(k[0])));
    switch (c) {
        case 'z':
            return out = Key::Z, true;
        case 'y':
            return out = Key::Y, true;
        case 'r':
            return out = Key::R, true;
        case 's':
            return out = Key::S, true;
        case 'n':
            return out = Key::N, true;
        case '+':
        case '=':
            return out = Key::Plus, true;
        case '-':
            return out = Key::Minus, true;
        default:
            break;
    }
    if (c >= '0' && c <= '9') return out = static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0')), true;
    return false;
}

// The browser's language ("zh-CN", "pt-BR") as the game's codes: Chinese by script, others by language.
std::string BrowserLanguage() {
    char buf[64] = {};
    web_language(buf, sizeof buf);
    std::string lang = buf;
    std::string base = lang.substr(0, lang.find('-'));
    if (base == "zh") {
        bool traditional = lang.find("tw") != std::string::npos || lang.find("hk") != std::string::npos ||
                           lang.find("mo") != std::string::npos || lang.find("hant") != std::string::npos;
        return traditional ? "zh-tw" : "zh-cn";
    }
    return base.empty() ? "en" : base;
}

class WebBackend : public Backend {
public:
    ~WebBackend() override;
    bool Init(const BackendConfig& cfg, System& sys) override;
    bool PumpEvents(Input& input, System& sys, World& world) override;
    float WaitNextFrame() override;
    void Present(World& world) override;
    Renderer* renderer() override { return renderer_.get(); }
    AudioDevice* audio() override { return audio_.get(); }
    TextMeasurer* textMeasurer() override { return measurer_.get(); }
    bool headless() const override { return false; }
    long framesDrawn() const override { return frames_; }
    std::string PrefPath() override { return "/data"; }
    void DataChanged() override {
        EM_ASM({
            if (Module.twistySync) Module.twistySync();
        });
    }
    bool filesComing() const override { return web_later_state() == 1; }

private:
    struct Pending {
        enum class Kind { Pointer, Hover, Wheel, Key, Back } kind;
        RawPointerEvent::Type type = RawPointerEvent::Type::Down;
        int id = 0;
        Vec2 pos{0.f};
        float wheel = 0;
        Key key = Key::Back;
        bool down = false;
    };

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* e, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* e, void* self);

    void UpdateScreen();
    Vec2 ToScreen(double cssX, double cssY) const {
        return {float(cssX * dpr_), float(drawH_ - cssY * dpr_)};
    }
    int FingerId(int browserId, bool create);
    void SetHidden(bool hidden);
    // A drawn frame's time for the quality governor; steps the renderer's profile down when asked.
    void GovernQuality();

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<sdl::TextEngine> text_;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer_;
    std::unique_ptr<AudioDevice> audio_;
    System* sys_ = nullptr;
    World* world_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<int> fingers_;  // index = our touch id; -1 marks a free slot
    bool mouseDown_[2] = {false, false};
    bool hidden_ = false, pausedByUs_ = false, resized_ = true, resizedSinceDraw_ = true;
    double dpr_ = 1, last_ = 0;
    int drawW_ = 0, drawH_ = 0;
    int dumpId_ = -1;
    long frames_ = 0;
    // The quality step-down: frames drawn one after another (by Present's count) and their times.
    std::unique_ptr<gl::QualityGovernor> governor_;
    std::string gpu_;  // the unmasked renderer name, or GL_RENDERER
    std::vector<std::string> stepDowns_;
    long presents_ = 0, lastDrawnPresent_ = -10;
    double lastDrawAt_ = 0;
    // Partial redraws compared with a whole redraw of the same frame (asked for by tests).
    struct RedrawCheck {
        int checked = 0;
        long differ = 0;  // pixels that differed, over all checks
        long area = 0;    // the pixels the checked partial redraws drew
    } redrawCheck_;
    bool checkPending_ = false;
    void CheckRedraw(World& world);
};

WebBackend::~WebBackend() {
    DumpRegistry::Release(dumpId_);
    if (sys_ && sys_->renderer == renderer_.get()) sys_->renderer = nullptr;
    if (measurer_ && &TextMeasurer::Get() == measurer_.get()) TextMeasurer::Install(nullptr);
    renderer_.reset();
    measurer_.reset();
    text_.reset();
    audio_.reset();
    if (gl_) emscripten_webgl_destroy_context(gl_);
}

bool WebBackend::Init(const BackendConfig& cfg, System& sys) {
    sys_ = &sys;
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    attr.alpha = false;
    attr.depth = true;
    attr.stencil = true;
    attr.antialias = false;  // the renderer multisamples in its own frame target
    attr.premultipliedAlpha = false;
    // The canvas keeps its pixels between frames, so a partial redraw draws into it directly.
    attr.preserveDrawingBuffer = true;
    attr.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    gl_ = emscripten_webgl_create_context(kCanvas, &attr);
    if (gl_ <= 0) {
        EM_ASM({ Module.twistyNoWebGL = true; });
        log::Error("WebBackend -> no WebGL2 context");
        return false;
    }
    emscripten_webgl_make_context_current(gl_);
    log::Info("WebBackend -> {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    text_ = std::make_unique<sdl::TextEngine>();
    if (text_->Init(cfg.resourcesRoot)) {
        measurer_ = std::make_unique<sdl::SdlTextMeasurer>(*text_);
        TextMeasurer::Install(measurer_.get());
    } else {
        log::Error("WebBackend -> no fonts under {}/Fonts; text will not be drawn", cfg.resourcesRoot);
    }
    UpdateScreen();
    gl::QualityMode mode = gl::QualityMode::Auto;
    if (!gl::ParseQualityMode(cfg.quality, mode))
        log::Warning("WebBackend -> unknown quality '{}'; using auto", cfg.quality);
    char unmasked[256] = {};
    web_unmasked_renderer(unmasked, sizeof unmasked);
    gpu_ = unmasked[0] ? unmasked : reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const gl::QualityProfile quality = gl::ChooseQuality(mode, gpu_);
    log::Info("WebBackend -> GPU \"{}\": quality {} ({}), multisampling {}x", gpu_, quality.name(),
              cfg.quality, quality.msaaSamples);
    // Frames that miss a 60 Hz display (over 1/45 s, with room for jitter) step the profile down, to
    // a 3D resolution that keeps 1.5 device pixels per layout pixel; a quality asked for by name
    // stays as it is.
    if (mode == gl::QualityMode::Auto)
        governor_ =
            std::make_unique<gl::QualityGovernor>(1.f / 45.f, gl::MinRenderScale(static_cast<float>(dpr_)));
    sys.lowDetail = quality.low;
    renderer_ = std::make_unique<gl::GlRenderer>();
    if (!renderer_->Init(true, text_->ready() ? text_.get() : nullptr, quality)) {
        log::Error("WebBackend -> renderer init failed");
        return false;
    }
    renderer_->SetWindowKeepsPixels(true);
    auto dev = std::make_unique<web::WebAudioDevice>();
    if (dev->Open()) {
        audio_ = std::move(dev);
    } else {
        audio_ = std::make_unique<NullAudioDevice>();
    }

    emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, true, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnResize);
    emscripten_set_orientationchange_callback(this, true,
                                              [](int, const EmscriptenOrientationChangeEvent*, void* s) {
                                                  static_cast<WebBackend*>(s)->resized_ = true;
                                                  return EM_FALSE;
                                              });

    sys.renderer = renderer_.get();
    sys.openUrlHandler = [](const std::string& url) {
        // Only web addresses leave the game, into a new tab without a way back to this page.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        return true;
    };
    sys.downloadHandler = [](const std::string& name, const std::string& text) {
        // A text file the browser saves: a blob behind a link clicked once, then let go.
        // clang-format off
        EM_ASM({
            const blob = new Blob([UTF8ToString($1)], {type: "text/csv;charset=utf-8"});
            const a = document.createElement("a");
            a.href = URL.createObjectURL(blob);
            a.download = UTF8ToString($0);
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        }, name.c_str(), text.c_str());
        // clang-format on
        return true;
    };
    sys.language = BrowserLanguage();
    hidden_ = web_hidden() != 0;
    dumpId_ = DumpRegistry::Add("render", [this](Json& out) {
        out = RenderDump(*renderer_, drawW_, drawH_, frames_);
        out["gpu"] = gpu_;
        out["stepDowns"] = stepDowns_;
        out["redrawCheck"] = Json{
            {"checked", redrawCheck_.checked}, {"differ", redrawCheck_.differ}, {"area", redrawCheck_.area}};
    });
    last_ = emscripten_get_now();
    return true;
}

void WebBackend::UpdateScreen() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    dpr_ = std::max(1.0, emscripten_get_device_pixel_ratio());
    drawW_ = std::max(1, static_cast<int>(cssW * dpr_ + 0.5));
    drawH_ = std::max(1, static_cast<int>(cssH * dpr_ + 0.5));
    emscripten_set_canvas_element_size(kCanvas, drawW_, drawH_);
    if (sys_) {
        sys_->screenWidth = drawW_;
        sys_->screenHeight = drawH_;
        // The page measures env(safe-area-inset-*) in CSS pixels: left, top, right, bottom.
        double inset[4] = {0, 0, 0, 0};
        web_safe_area(inset);
        float l = float(inset[0] * dpr_), t = float(inset[1] * dpr_), r = float(inset[2] * dpr_),
              b = float(inset[3] * dpr_);
        sys_->safeArea = Rect{l, b, std::max(1.f, drawW_ - l - r), std::max(1.f, drawH_ - t - b)};
    }
    resized_ = false;
    resizedSinceDraw_ = true;
}

int WebBackend::FingerId(int browserId, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == browserId) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] < 0) return fingers_[i] = browserId, static_cast<int>(i);
    fingers_.push_back(browserId);
    return static_cast<int>(fingers_.size() - 1);
}

EM_BOOL WebBackend::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Pending p{Pending::Kind::Pointer};
        p.type = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? RawPointerEvent::Type::Down
                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? RawPointerEvent::Type::Move
                                                      : RawPointerEvent::Type::Up;
        int id = b->FingerId(static_cast<int>(t.identifier), type == EMSCRIPTEN_EVENT_TOUCHSTART);
        if (id < 0) continue;
        p.id = id;
        p.pos = b->ToScreen(t.targetX, t.targetY);
        b->pending_.push_back(p);
        if (p.type == RawPointerEvent::Type::Up) b->fingers_[id] = -1;
    }
    return EM_TRUE;  // no page scroll, zoom or emulated mouse events
}

EM_BOOL WebBackend::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* b = static_cast<WebBackend*>(self);
    double x = e->targetX, y = e->targetY;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE || type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // Document events: positions relative to the canvas from the client coordinates.
        double rect[2] = {0, 0};
        web_canvas_origin(rect);
        x = e->clientX - rect[0], y = e->clientY - rect[1];
    }
    Vec2 pos = b->ToScreen(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        bool any = false;
        for (int k = 0; k < 2; ++k)
            if (b->mouseDown_[k]) {
                Pending p{Pending::Kind::Pointer, RawPointerEvent::Type::Move, k == 0 ? -1 : -2, pos};
                b->pending_.push_back(p), any = true;
            }
        if (!any) b->pending_.push_back(Pending{Pending::Kind::Hover, RawPointerEvent::Type::Move, 0, pos});
        return any ? EM_TRUE : EM_FALSE;
    }
    if (e->button != 0 && e->button != 2) return EM_FALSE;
    int k = e->button == 0 ? 0 : 1;
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (!down && !b->mouseDown_[k]) return EM_FALSE;  // a release of a press elsewhere on the page
    b->mouseDown_[k] = down;
    b->pending_.push_back(Pending{Pending::Kind::Pointer,
                                  down ? RawPointerEvent::Type::Down : RawPointerEvent::Type::Up,
                                  k == 0 ? -1 : -2, pos});
    return EM_TRUE;
}

EM_BOOL WebBackend::OnWheel(int, const EmscriptenWheelEvent* e, void* self) {
    // Browsers report pixels (or lines, or pages); one desktop wheel notch is about 100 pixels.
    double dy = e->deltaY;
    if (e->deltaMode == DOM_DELTA_LINE) dy *= 33;
    if (e->deltaMode == DOM_DELTA_PAGE) dy *= 400;
    Pending p{Pending::Kind::Wheel};
    p.wheel = static_cast<float>(-dy / 100.0);
    if (p.wheel != 0) static_cast<WebBackend*>(self)->pending_.push_back(p);
    return EM_TRUE;
}

EM_BOOL WebBackend::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    if (e->repeat) return EM_FALSE;
    Key k;
    if (!MapKey(*e, k)) return EM_FALSE;
    Pending p{Pending::Kind::Key};
    p.key = k;
    p.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    static_cast<WebBackend*>(self)->pending_.push_back(p);
    return k == Key::Tab || k == Key::Space || k == Key::Up || k == Key::Down ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebBackend*>(self)->SetHidden(e->hidden);
    return EM_FALSE;
}

EM_BOOL WebBackend::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebBackend*>(self)->resized_ = true;
    return EM_FALSE;
}

// The pause reaches the game at once (no animation frames come while the page is hidden), so the
// time away is measured from the moment the player left.
void WebBackend::SetHidden(bool hidden) {
    if (hidden != hidden_) web_hold_audio(hidden ? 1 : 0);
    hidden_ = hidden;
    if (!world_) return;
    if (hidden && !world_->applicationPaused()) {
        world_->SetApplicationPaused(true);
        pausedByUs_ = true;
    } else if (!hidden && pausedByUs_) {
        world_->SetApplicationPaused(false);
        pausedByUs_ = false;
        last_ = emscripten_get_now();  // the time away is no frame time
    }
}

bool WebBackend::PumpEvents(Input& input, System&, World& world) {
    world_ = &world;
    if (world.resources().filesComing() && web_later_state() == 2) world.resources().FilesArrived();
    if (hidden_ && !world.applicationPaused()) SetHidden(true);
    if (resized_) UpdateScreen();
    // The page counts back gestures (history popstate, see pre.js) for us to take.
    if (web_take_backs() > 0) pending_.push_back(Pending{Pending::Kind::Back});
    for (const Pending& p : pending_) {
        switch (p.kind) {
            case Pending::Kind::Pointer:
                input.PushPointer(p.type, p.id, p.pos);
                break;
            case Pending::Kind::Hover:
                input.PushMouseMove(p.pos);
                break;
            case Pending::Kind::Wheel:
                input.PushWheel(p.wheel);
                break;
            case Pending::Kind::Key:
                input.PushKey(p.key, p.down);
                break;
            case Pending::Kind::Back:
                input.PushKey(Key::Back, true);
                break;
        }
    }
    bool backDown = std::any_of(pending_.begin(), pending_.end(),
                                [](const Pending& p) { return p.kind == Pending::Kind::Back; });
    pending_.clear();
    // The back gesture's release comes a frame later, as a key's would.
    if (backDown)
        pending_.push_back(
            Pending{Pending::Kind::Key, RawPointerEvent::Type::Up, 0, Vec2(0.f), 0, Key::Back, false});
    return true;
}

float WebBackend::WaitNextFrame() {
    // The browser paces the frames (requestAnimationFrame); this only measures them.
    double now = emscripten_get_now();
    float dt = static_cast<float>((now - last_) / 1000.0);
    last_ = now;
    return std::clamp(dt, 1e-4f, 0.3f);
}

void WebBackend::Present(World& world) {
    if (!renderer_) return;
    // A hidden page draws nothing; a frame that looks like the last one is not drawn again either
    // (the canvas keeps showing it).
    ++presents_;
    bool changed = renderer_->Prepare(world) || resizedSinceDraw_;
    world.GuiPass();
    if (hidden_ || !changed) return;
    GovernQuality();
    // Under a still camera only what changed is drawn again, into the canvas itself (it keeps its
    // pixels) or, multisampled, into the frame target that is then copied to it.
    renderer_->Draw(!resizedSinceDraw_, true, 0);
    resizedSinceDraw_ = false;
    CheckRedraw(world);
    renderer_->Finish();
    if (++frames_ == 1)
        EM_ASM({
            if (Module.onTwistyFirstFrame) Module.onTwistyFirstFrame();
            if (Module.twistyLoadLater) Module.twistyLoadLater();
        });
}

void WebBackend::CheckRedraw(World& world) {
    checkPending_ = checkPending_ || web_take_redraw_check();
    const PixelBox r = renderer_->redrawn();  // a copy: the whole redraw below replaces it
    const bool partial = !Empty(r) && (r.x0 > 0 || r.y0 > 0 || r.x1 < drawW_ || r.y1 < drawH_);
    std::vector<uint8_t> part, whole;
    if (!checkPending_ || !partial || !renderer_->ReadFrame(part)) return;
    checkPending_ = false;
    renderer_->Prepare(world);
    renderer_->Draw(false, false, 0);
    if (!renderer_->ReadFrame(whole) || whole.size() != part.size()) return;
    long differ = 0;
    for (size_t i = 0; i < part.size(); i += 4)
        differ += part[i] != whole[i] || part[i + 1] != whole[i + 1] || part[i + 2] != whole[i + 2];
    ++redrawCheck_.checked;
    redrawCheck_.differ += differ;
    redrawCheck_.area += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

void WebBackend::GovernQuality() {
    const double now = emscripten_get_now();
    const bool running = lastDrawnPresent_ == presents_ - 1;
    lastDrawnPresent_ = presents_;
    const double since = now - lastDrawAt_;
    lastDrawAt_ = now;
    if (!governor_) return;
    // Only the gap between frames drawn one after another is a frame time; a picture that stood
    // still for a while (a pause between turns is no such thing) starts a new window.
    if (!running) {
        if (since > 1000) governor_->Break();
        return;
    }
    // Tests ask for a tighter budget (Module.twistyFrameBudgetMs) so that a step down does not hang
    // on how fast the machine happens to draw.
    const double budgetMs = EM_ASM_DOUBLE({ return Module.twistyFrameBudgetMs || 0; });
    if (budgetMs > 0) governor_->SetBudget(static_cast<float>(budgetMs / 1000.0));
    gl::QualityProfile q = renderer_->quality();
    if (!governor_->Frame(static_cast<float>(since / 1000.0), q)) return;
    renderer_->SetQuality(q);
    stepDowns_.push_back(governor_->reason());
    log::Info("WebBackend -> quality steps down: {}", governor_->reason());
}

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() {
    return std::make_unique<WebBackend>();
}

}  // namespace eng
