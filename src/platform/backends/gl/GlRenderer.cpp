#include "platform/backends/gl/GlRenderer.h"

#include "platform/backends/gl/GlAtlas.h"
#include "platform/backends/gl/GlGpuCache.h"
#include "platform/backends/gl/GlMeshPass.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/backends/gl/GlTargets.h"
#include "platform/backends/gl/GlUiPass.h"
#include "platform/system/System.h"

#include <algorithm>

namespace eng::gl {

// Declared in the order they must be torn down in reverse: passes before the caches they use.
struct GlRenderer::Parts {
    GlShaders shaders;
    GlGpuCache cache;
    GlAtlas atlas;
    GlTargets targets;
    GlMeshPass meshes{cache};
    GlUiPass ui{cache, atlas};
};

GlRenderer::GlRenderer() : parts_(std::make_unique<Parts>()) {}

// The GL context is still current here (the backend destroys it after the renderer).
GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(bool es, TextRasterizer* text, const QualityProfile& quality) {
    quality_ = quality;
    Parts& p = *parts_;
    if (!p.shaders.Init(es, quality.vertexLighting)) return false;
    p.cache.Init(quality.maxAnisotropy);
    p.meshes.Init();
    p.ui.Init(text);
    return true;
}

int GlRenderer::msaaSamples() const {
    return parts_->targets.samples();
}

long GlRenderer::instanceUploads() const {
    return parts_->meshes.instanceUploads();
}

void GlRenderer::BindTarget() {
    parts_->targets.Bind();
}

void GlRenderer::Render(World& world) {
    Prepare(world);
    Draw();
}

namespace {

// The pixels where the UI differs between two frames over the same 3D scene: wherever an item's
// contents or place changed, where it was and where it is now. Items are compared by position in
// drawing order, so one added or removed marks every later one (a safe overestimate).
PixelBox ChangedPixels(const std::vector<uint64_t>& oldItems, const std::vector<PixelBox>& oldBoxes,
                       const std::vector<uint64_t>& newItems, const std::vector<PixelBox>& newBoxes) {
    PixelBox d;
    const size_t n = std::max(oldItems.size(), newItems.size());
    for (size_t i = 0; i < n; ++i) {
        const bool inOld = i < oldItems.size(), inNew = i < newItems.size();
        const PixelBox& ob = inOld ? oldBoxes[i] : newBoxes[i];
        const PixelBox& nb = inNew ? newBoxes[i] : oldBoxes[i];
        const bool same = inOld && inNew && oldItems[i] == newItems[i] && ob.x0 == nb.x0 && ob.y0 == nb.y0 &&
                          ob.x1 == nb.x1 && ob.y1 == nb.y1;
        if (!same) d = Union(d, Union(ob, nb));
    }
    return d;
}

}  // namespace

bool GlRenderer::Prepare(World& world) {
    sys_ = &world.system();
    list_.Build(world);
    scene_ = list_.SceneFingerprint(*sys_);
    items_.resize(list_.ui.size());
    fingerprint_ = scene_;
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i] = DrawList::UiItemFingerprint(list_.ui[i]);
        fingerprint_ = (fingerprint_ ^ items_[i]) * 1099511628211ull;
    }
    return !drawnOnce_ || fingerprint_ != drawnFingerprint_;
}

void GlRenderer::Draw(bool partial) {
    Parts& p = *parts_;
    stats_ = FrameStats{};
    if (!sys_) return;
    p.cache.BeginFrame();
    p.targets.Ensure(sys_->screenWidth, sys_->screenHeight, quality_.msaaSamples);
    if (!p.targets.ok()) return;
    const int w = p.targets.width(), h = p.targets.height();
    p.atlas.ResetIfFull();
    p.ui.Build(list_.ui);
    // A partial draw keeps the target's pixels, so it needs the same target and 3D scene.
    partial = partial && drawnOnce_ && scene_ == drawnScene_ && w == drawnW_ && h == drawnH_ && p.targets.drawn();
    redrawn_ = PixelBox{0, 0, w, h};
    if (partial)
        redrawn_ = Intersect(redrawn_, ChangedPixels(drawnItems_, drawnBoxes_, items_, p.ui.boxes()));
    if (!Empty(redrawn_)) {
        p.targets.Bind();
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(redrawn_.x0, redrawn_.y0, redrawn_.x1 - redrawn_.x0, redrawn_.y1 - redrawn_.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        p.meshes.Draw(list_, p.shaders.mesh(), stats_);
        p.ui.Submit(p.shaders.ui(), w, h, partial ? redrawn_ : PixelBox{}, stats_);
        glDisable(GL_SCISSOR_TEST);
        p.targets.MarkDrawn();
    }
    p.ui.Evict();
    p.cache.Evict();
    drawnFingerprint_ = fingerprint_;
    drawnScene_ = scene_;
    drawnItems_ = items_;
    drawnBoxes_ = p.ui.boxes();
    drawnW_ = w, drawnH_ = h;
    drawnOnce_ = true;
}

void GlRenderer::Finish(unsigned windowFramebuffer) {
    parts_->targets.Present(windowFramebuffer);
}

bool GlRenderer::Capture(const std::string& pngPath) {
    return parts_->targets.Capture(pngPath);
}

}  // namespace eng::gl
