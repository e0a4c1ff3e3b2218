// The desktop (and phone) backend: an SDL window with an OpenGL context, SDL_mixer audio, SDL_ttf
// text and the immediate-mode GUI pass; its input comes in through SdlEvents.cpp.
#include "platform/backends/sdl/SdlBackend.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/backends/Backend.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/TextEngine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/system/Dump.h"
#include "platform/system/Environment.h"

namespace eng {

namespace sdl {

namespace {

// The desktop entry's name without ".desktop" (packaging/), also the window's class.
constexpr const char* kDesktopId = "org.twistygame.twisty";

// The player's languages, best first: the environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// gettext reads them), then the system's as SDL knows them (phones).
std::vector<std::string> SystemLanguages() {
    std::vector<std::string> langs = EnvironmentLanguages([](const char* name) { return SDL_getenv(name); });
    SDL_Locale* locales = SDL_GetPreferredLocales();
    for (SDL_Locale* l = locales; l && l->language; ++l) {
        std::string code =
            LocaleToLanguage(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        if (!code.empty() && std::find(langs.begin(), langs.end(), code) == langs.end())
            langs.push_back(code);
    }
    SDL_free(locales);
    return langs;
}

// What the GUI font holds before any text asks for more: Latin, Cyrillic, general punctuation.
const ImWchar kGuiBaseRanges[] = {0x0020, 0x00FF, 0x0400, 0x04FF, 0x2000, 0x206F, 0};

// Whether the glyphs asked for go beyond the base ranges (so the CJK font must be merged in).
bool BeyondBaseRanges(const ImFontGlyphRangesBuilder& glyphs) {
    for (int word = 0; word < glyphs.UsedChars.Size; ++word) {
        for (ImU32 bits = glyphs.UsedChars[word]; bits != 0; bits &= bits - 1) {
            const unsigned cp = static_cast<unsigned>(word) * 32 + static_cast<unsigned>(__builtin_ctz(bits));
            bool base = false;
            for (const ImWchar* r = kGuiBaseRanges; r[0] && !base; r += 2) base = cp >= r[0] && cp <= r[1];
            if (!base) return true;
        }
    }
    return false;
}

}  // namespace

SdlBackend::~SdlBackend() {
    DumpRegistry::Release(dumpId_);
    if (sys_ && sys_->renderer == renderer_.get()) sys_->renderer = nullptr;
    if (measurer_ && &TextMeasurer::Get() == measurer_.get()) TextMeasurer::Install(nullptr);
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    renderer_.reset();  // needs the GL context
    measurer_.reset();
    text_.reset();
    audio_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlInited_) SDL_Quit();
}

bool SdlBackend::Init(const BackendConfig& cfg, System& sys) {
    sys_ = &sys;
    // The window's class (X11) and app id (Wayland) name the desktop entry, so a dock shows the
    // entry's icon and keeps one entry for the launcher and the window.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse stays a mouse
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // touches also arrive as mouse events; we drop those
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log::Error("SdlBackend -> SDL_Init failed: {}", SDL_GetError());
        return false;
    }
    sdlInited_ = true;
    // The sound device can take a while to open (a sound server waking up): it opens on its own
    // thread while the window, the GL context, the fonts and the shaders are made.
    auto audioDev = std::make_unique<sdl::SdlAudioDevice>();
    std::future<bool> audioOpened =
        std::async(std::launch::async, [dev = audioDev.get()] { return dev->Open(); });

    // Desktop GL 3.3 core first, GL ES 3.0 (phones, some embedded drivers) second. Multisampling is
    // done in our own frame target, so the window needs neither samples nor depth.
    struct Attempt {
        int profile, major, minor;
        bool es;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};
    bool es = false;
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ =
            SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cfg.width,
                             cfg.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) gl_ = SDL_GL_CreateContext(window_);
        if (gl_) {
            es = a.es;
            break;
        }
        log::Warning("SdlBackend -> no {} {}.{} context: {}", a.es ? "GL ES" : "GL", a.major, a.minor,
                     SDL_GetError());
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!gl_) {
        log::Error("SdlBackend -> cannot create an OpenGL context");
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    std::string root = cfg.resourcesRoot;
    if (root.empty()) {
        char* base = SDL_GetBasePath();
        root = std::string(base ? base : "./") + "resources";
        SDL_free(base);
    }
    SetIcon(root);  // before the window shows, so a dock never shows it without
    vsync_ = cfg.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (cfg.vsync && !vsync_) log::Info("SdlBackend -> no vsync; pacing frames to 60 per second");
    log::Info("SdlBackend -> {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    text_ = std::make_unique<sdl::TextEngine>();
    if (text_->Init(root)) {
        measurer_ = std::make_unique<sdl::SdlTextMeasurer>(*text_);
        TextMeasurer::Install(measurer_.get());
    } else {
        log::Error("SdlBackend -> no fonts under {}/Fonts; text will not be drawn", root);
    }

    gl::QualityMode mode = gl::QualityMode::Auto;
    if (!gl::ParseQualityMode(cfg.quality, mode))
        log::Warning("SdlBackend -> unknown quality '{}'; using auto", cfg.quality);
    const std::string glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const gl::QualityProfile quality = gl::ChooseQuality(mode, glName);
    log::Info(
        "SdlBackend -> quality {} ({}{}): {}x multisampling, anisotropic filtering {}, {} lighting, {} "
        "mipmaps",
        quality.name(), cfg.quality,
        mode == gl::QualityMode::Auto && quality.low ? ", software renderer" : "", quality.msaaSamples,
        quality.maxAnisotropy > 1 ? "on" : "off", quality.vertexLighting ? "per-vertex" : "per-pixel",
        quality.blendMipmaps ? "blended" : "nearest");
    sys.lowDetail = quality.low;
    renderer_ = std::make_unique<gl::GlRenderer>();
    if (!renderer_->Init(es, text_->ready() ? text_.get() : nullptr, quality)) {
        log::Error("SdlBackend -> renderer init failed");
        return false;
    }

    if (!audioOpened.get()) {
        log::Warning("SdlBackend -> audio unavailable; continuing silent");
        audio_ = std::make_unique<NullAudioDevice>();
    } else {
        audio_ = std::move(audioDev);
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file next to the game
    io.LogFilename = nullptr;
    guiLatin_ = root + "/Fonts/latin.ttf";
    guiCjk_ = root + "/Fonts/cjk.ttf";
    // The GUI font covers Latin and Cyrillic from the start; the on-screen log asks for the rest of
    // what it shows (RequestGuiGlyphs) and the atlas is rebuilt with it. Rasterising thousands of
    // Chinese glyphs up front cost tens of milliseconds and megabytes that a player never sees.
    guiGlyphs_.AddRanges(kGuiBaseRanges);
    BuildGuiFont();
    ImGui::StyleColorsDark();
    imgui_ = ImGui_ImplSDL2_InitForOpenGL(window_, gl_) &&
             ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core");
    if (!imgui_) {
        log::Warning("SdlBackend -> GUI pass unavailable");
        ImGui::DestroyContext();
    }

    sys.renderer = renderer_.get();
    sys.openUrlHandler = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    sys.languages = SystemLanguages();
    sys.language = sys.languages.empty() ? "en" : sys.languages.front();
    UpdateScreen(sys);
    dumpId_ = DumpRegistry::Add(
        "render", [this](Json& out) { out = RenderDump(*renderer_, drawW_, drawH_, framesDrawn_); });
    SDL_ShowWindow(window_);
    last_ = Clock::now();
    return true;
}

void SdlBackend::SetIcon(const std::string& resourcesRoot) {
    std::ifstream in(resourcesRoot + "/UI/app_icon.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    TexturePtr icon = Resources::DecodePng(bytes.str(), "UI/app_icon");
    if (!icon) {
        log::Warning("SdlBackend -> no window icon ({}/UI/app_icon.png)", resourcesRoot);
        return;
    }
    // Window managers show 16 to 128 pixels; a box filter takes the art's 512 down to at most 128.
    int step = std::max(1, icon->width / 128);
    int w = icon->width / step, h = icon->height / step;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < step; ++dy)
                    for (int dx = 0; dx < step; ++dx)
                        sum += icon->rgba[(static_cast<size_t>(y * step + dy) * icon->width + x * step + dx) *
                                              4 +
                                          c];
                px[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / (step * step));
            }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // copies the pixels
    SDL_FreeSurface(surface);
}

void SdlBackend::ShowFatal(const std::string& text) {
    if (isatty(STDERR_FILENO)) return;  // the terminal has it already
    if (window_) SDL_HideWindow(window_);
    // The X11 box does not wrap: lines of at most 60 characters keep it narrower than a screen.
    std::string wrapped, line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > 60) {
            wrapped += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    wrapped += line;
    if (!wrapped.empty())
        wrapped[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(wrapped[0])));
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Twisty", wrapped.c_str(), nullptr);
}

std::string SdlBackend::PrefPath() {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL takes $XDG_DATA_HOME as it is; the XDG rules ignore a relative one.
    return XdgDataPath("twisty");
#else
    char* p = SDL_GetPrefPath("", "twisty");
    std::string s = p ? p : "";
    SDL_free(p);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
#endif
}

void SdlBackend::UpdateScreen(System& sys) {
    SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
    SDL_GetWindowSize(window_, &winW_, &winH_);
    sys.screenWidth = drawW_;
    sys.screenHeight = drawH_;
    sys.safeArea = Rect{0, 0, static_cast<float>(drawW_), static_cast<float>(drawH_)};
}

float SdlBackend::WaitNextFrame() {
    constexpr auto kFrame = std::chrono::microseconds(16667);
    if (idle_) {
        // Nothing moves: wake for the next event or after a quarter second, whichever is first.
        auto until = last_ + std::chrono::milliseconds(250);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
    } else if (!vsync_ || !swapped_) {
        // Without a swap nothing blocks on the display: keep to 60 frames a second ourselves.
        std::this_thread::sleep_until(last_ + kFrame);
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A swap that never blocks means the driver ignores the swap interval: pace ourselves.
    if (vsync_ && !idle_ && swapped_) {
        fastFrames_ = dt < 0.004f ? fastFrames_ + 1 : 0;
        if (fastFrames_ > 30) {
            vsync_ = false;
            log::Info("SdlBackend -> vsync does not block; pacing frames to 60 per second");
        }
    }
    return std::clamp(dt, 1e-4f, 0.3f);
}

namespace {

// A hash of the GUI pass's output, so an unchanged debug window does not force a redraw.
uint64_t GuiFingerprint(const ImDrawData* dd) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    if (!dd) return h;
    for (int i = 0; i < dd->CmdListsCount; ++i) {
        const ImDrawList* l = dd->CmdLists[i];
        add(l->VtxBuffer.Data, static_cast<size_t>(l->VtxBuffer.Size) * sizeof(ImDrawVert));
        add(l->IdxBuffer.Data, static_cast<size_t>(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& c : l->CmdBuffer) {
            add(&c.ClipRect, sizeof c.ClipRect);
            add(&c.ElemCount, sizeof c.ElemCount);
        }
    }
    return h;
}

}  // namespace

// Latin and Cyrillic from DejaVu, CJK merged in, both for every code point asked for (a glyph one
// font lacks comes from the other).
void SdlBackend::BuildGuiFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    guiRanges_.clear();
    guiGlyphs_.BuildRanges(&guiRanges_);
    if (std::filesystem::exists(guiLatin_)) {
        io.Fonts->AddFontFromFileTTF(guiLatin_.c_str(), 15.f, nullptr, guiRanges_.Data);
        if (BeyondBaseRanges(guiGlyphs_) && std::filesystem::exists(guiCjk_)) {
            ImFontConfig merge;
            merge.MergeMode = true;
            io.Fonts->AddFontFromFileTTF(guiCjk_.c_str(), 15.f, &merge, guiRanges_.Data);
        }
    }
    io.Fonts->Build();
}

void SdlBackend::LoadRequestedGlyphs() {
    std::vector<std::string> texts = TakeGuiGlyphRequests();
    if (texts.empty()) return;
    const ImVector<ImU32> before = guiGlyphs_.UsedChars;
    for (const std::string& t : texts) guiGlyphs_.AddText(t.c_str(), t.c_str() + t.size());
    const ImVector<ImU32>& now = guiGlyphs_.UsedChars;
    if (now.Size == before.Size && std::equal(now.begin(), now.end(), before.begin())) return;
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    BuildGuiFont();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

void SdlBackend::Present(World& world) {
    if (!renderer_) return;
    // The scene and the GUI pass are gathered every frame; the frame is drawn and swapped only when
    // the picture would differ from the one on screen (or the window needs it again).
    bool changed = renderer_->Prepare(world) || mustRedraw_;
    ImDrawData* dd = nullptr;
    if (imgui_) {
        ImGui_ImplOpenGL3_NewFrame();  // makes the font texture the first time
        ImGui_ImplSDL2_NewFrame();
        LoadRequestedGlyphs();  // before the frame locks the font atlas
        ImGui::NewFrame();
        world.GuiPass();
        ImGui::Render();
        dd = ImGui::GetDrawData();
        const uint64_t gui = GuiFingerprint(dd);
        changed = changed || gui != guiFingerprint_;
        guiFingerprint_ = gui;
    } else {
        world.GuiPass();
    }
    swapped_ = changed;
    if (!changed) return;
    // Only the changed part of the frame is drawn again (a turning layer, a ticking countdown)
    // unless the GUI overlay is or was on it: that is drawn over the whole target and would blend
    // twice.
    const bool gui = dd && dd->CmdListsCount > 0;
    // An orbiting frame without the overlay goes straight to the window.
    renderer_->Draw(!mustRedraw_ && !gui && !guiDrawn_, !gui, 0);
    guiDrawn_ = gui;
    mustRedraw_ = false;
    if (gui) {
        renderer_->BindTarget();
        ImGui_ImplOpenGL3_RenderDrawData(dd);
        int cmds = 0;
        for (int i = 0; i < dd->CmdListsCount; ++i) cmds += dd->CmdLists[i]->CmdBuffer.Size;
        renderer_->AddDrawCalls(cmds);
    }
    renderer_->Finish();
    SDL_GL_SwapWindow(window_);
    ++framesDrawn_;
}

}  // namespace sdl

std::unique_ptr<Backend> MakeSdlBackend() {
    return std::make_unique<sdl::SdlBackend>();
}

}  // namespace eng