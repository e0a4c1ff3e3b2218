// No window, no sound, a fixed 60 Hz clock: tests, CI and scripted runs.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/TextEngine.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// Draws nothing, but counts what a real renderer would submit so tests can watch batching.
class NullRenderer : public Renderer {
public:
    void Render(World& world) override {
        stats_ = FrameStats{};
        struct Key {
            const void* texture;
            Color color;
            bool operator==(const Key&) const = default;
        };
        std::vector<Key> seen;
        for (MeshRenderer* mr : world.FindAll<MeshRenderer>()) {
            if (!mr->mesh) continue;
            const MaterialPtr& m = mr->sharedMaterial();
            Key k{m ? m->mainTexture.get() : nullptr, m ? m->color : Color{}};
            if (std::find(seen.begin(), seen.end(), k) == seen.end()) seen.push_back(k);
            stats_.triangles += static_cast<int>(mr->mesh->indices.size() / 3);
        }
        stats_.batches3d = static_cast<int>(seen.size());
        // UI: consecutive graphics with the same texture share a batch; masks break batches.
        const void* lastTex = nullptr;
        bool first = true;
        bool lastClip = false;
        for (const UiDrawItem& item : CollectUiDrawList(world)) {
            const void* tex = nullptr;
            if (auto* im = dynamic_cast<Image*>(item.graphic))
                tex = im->sprite ? im->sprite->texture.get() : nullptr;
            else if (auto* raw = dynamic_cast<RawImage*>(item.graphic))
                tex = raw->texture.get();
            else
                tex = item.graphic;  // each text has its own texture
            if (first || tex != lastTex || item.clipped || lastClip) ++stats_.batchesUi;
            first = false;
            lastTex = tex;
            lastClip = item.clipped;
        }
        stats_.drawCalls = stats_.batches3d + stats_.batchesUi;
        ++frames_;
    }
    const FrameStats& stats() const override { return stats_; }
    bool Capture(const std::string& /*pngPath*/) override { return false; }
    long frames() const { return frames_; }

private:
    FrameStats stats_;
    long frames_ = 0;
};

class HeadlessBackend : public Backend {
public:
    bool Init(const BackendConfig& cfg, System& sys) override {
        sys.screenWidth = cfg.width;
        sys.screenHeight = cfg.height;
        sys.safeArea = {0, 0, static_cast<float>(cfg.width), static_cast<float>(cfg.height)};
        sys.renderer = &renderer_;
        // The window's fonts and metrics, so scripted runs lay text out as the window draws it.
        if (!cfg.resourcesRoot.empty()) {
            text_ = std::make_unique<sdl::TextEngine>();
            if (text_->Init(cfg.resourcesRoot))
                measurer_ = std::make_unique<sdl::SdlTextMeasurer>(*text_);
            else
                log::Warning("HeadlessBackend -> no fonts under {}/Fonts; text sizes are estimates",
                             cfg.resourcesRoot);
        }
        return true;
    }
    TextMeasurer* textMeasurer() override { return measurer_.get(); }
    bool PumpEvents(Input& /*input*/, System& /*sys*/, World& /*world*/) override { return true; }
    float WaitNextFrame() override { return 1.f / 60.f; }
    void Present(World& world) override { renderer_.Render(world); }
    Renderer* renderer() override { return &renderer_; }
    AudioDevice* audio() override { return &audio_; }
    bool headless() const override { return true; }
    std::string PrefPath() override { return XdgDataPath("twisty"); }

private:
    NullRenderer renderer_;
    NullAudioDevice audio_;
    std::unique_ptr<sdl::TextEngine> text_;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer_;
};

}  // namespace

std::string XdgDataPath(const std::string& app) {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The XDG rules want an absolute path; a relative one is ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return "";
    std::filesystem::path dir = base / app;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::Warning("Backend -> cannot create {}: {}", dir.string(), ec.message());
    return dir.string();
}

std::unique_ptr<Backend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace eng
