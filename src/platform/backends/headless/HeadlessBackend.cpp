// No window, no sound, a fixed 60 Hz clock: tests, CI and scripted runs.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/TextEngine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace eng {

namespace {

// Draws nothing, but counts what the GL renderer submits for the same draw list, so tests can watch
// batching: 3D batches per (mesh, texture, blending), UI batches of consecutive graphics that share a
// texture and a scissor box. Sprites that fit the GL renderer's atlas (and untextured graphics and
// text) share one texture, as they do there while a screen's images fit one atlas page.
class NullRenderer : public Renderer {
    struct Key {
        const void* mesh;
        const void* texture;
        bool blend;
        bool operator==(const Key&) const = default;
    };

public:
    void Render(World& world) override {
        stats_ = FrameStats{};
        list_.Build(world);
        seen_.clear();
        for (const MeshDrawItem& d : list_.meshes) {
            if (d.mesh->vertices.empty() || d.mesh->indices.empty()) continue;
            const Material* m = d.material;
            Key k{d.mesh, m ? m->mainTexture.get() : nullptr, m && m->color.a < 0.999f};
            if (std::find(seen_.begin(), seen_.end(), k) == seen_.end()) seen_.push_back(k);
            stats_.triangles += static_cast<int>(d.mesh->indices.size() / 3);
        }
        stats_.batches3d = static_cast<int>(seen_.size());
        struct UiKey {
            const void* texture;
            bool clipped;
            PixelBox box;
            bool operator==(const UiKey& o) const {
                return texture == o.texture && clipped == o.clipped &&
                       (!clipped || (box.x0 == o.box.x0 && box.y0 == o.box.y0 && box.x1 == o.box.x1 &&
                                     box.y1 == o.box.y1));
            }
        };
        bool first = true;
        UiKey last{};
        for (const UiDrawItem& item : list_.ui) {
            if (!UiItemShows(item)) continue;
            UiKey k{UiTexture(item.graphic), item.clipped, item.clipped ? ClipPixels(item.clip) : PixelBox{}};
            if (first || !(k == last)) ++stats_.batchesUi;
            first = false;
            last = k;
        }
        stats_.drawCalls = stats_.batches3d + stats_.batchesUi;
        ++frames_;
    }
    const FrameStats& stats() const override { return stats_; }
    bool Capture(const std::string& /*pngPath*/) override { return false; }
    long frames() const { return frames_; }

private:
    static constexpr int kAtlasSprite = 512;
    static inline const int kAtlasTag = 0;
    static constexpr const void* kAtlas = &kAtlasTag;
    static bool FitsAtlas(const Texture* t) {
        return t && t->width > 0 && t->height > 0 &&
               t->rgba.size() >= static_cast<size_t>(t->width) * t->height * 4 && !t->wrapRepeat &&
               t->filterLinear;
    }
    // Which texture the GL renderer binds for a graphic.
    static const void* UiTexture(const Graphic* g) {
        if (auto* im = g->As<Image>()) {
            const Texture* t = im->sprite ? im->sprite->texture.get() : nullptr;
            if (!t || t->rgba.empty()) return kAtlas;
            return FitsAtlas(t) && t->width <= 8 * kAtlasSprite && t->height <= 8 * kAtlasSprite
                       ? kAtlas
                       : static_cast<const void*>(t);
        }
        if (auto* raw = g->As<RawImage>()) {
            const Texture* t = raw->texture.get();
            const Rect& u = raw->uvRect;
            const bool inside = u.x >= 0 && u.y >= 0 && u.x + u.width <= 1 && u.y + u.height <= 1;
            if (!t || t->rgba.empty()) return nullptr;  // its own white texture
            return FitsAtlas(t) && inside && t->width <= 8 * kAtlasSprite && t->height <= 8 * kAtlasSprite
                       ? kAtlas
                       : static_cast<const void*>(t);
        }
        return kAtlas;  // text images
    }
    DrawList list_;
    std::vector<Key> seen_;  // 3D batches of this frame (kept: no allocation per frame)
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
    long framesDrawn() const override { return renderer_.frames(); }
    std::string PrefPath() override { return XdgDataPath("twisty"); }

private:
    NullRenderer renderer_;
    NullAudioDevice audio_;
    std::unique_ptr<sdl::TextEngine> text_;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace eng
