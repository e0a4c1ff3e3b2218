#include "platform/backends/gl/GlRenderer.h"

#include "platform/backends/gl/GlAtlas.h"
#include "platform/backends/gl/GlGpuCache.h"
#include "platform/backends/gl/GlMeshPass.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/backends/gl/GlTargets.h"
#include "platform/backends/gl/GlUiPass.h"
#include "platform/system/System.h"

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

bool GlRenderer::Prepare(World& world) {
    sys_ = &world.system();
    list_.Build(world);
    fingerprint_ = list_.Fingerprint(*sys_);
    return !drawnOnce_ || fingerprint_ != drawnFingerprint_;
}

void GlRenderer::Draw() {
    Parts& p = *parts_;
    stats_ = FrameStats{};
    if (!sys_) return;
    p.cache.BeginFrame();
    p.targets.Ensure(sys_->screenWidth, sys_->screenHeight, quality_.msaaSamples);
    if (!p.targets.ok()) return;
    p.targets.Bind();
    glDisable(GL_SCISSOR_TEST);
    p.atlas.ResetIfFull();
    p.meshes.Draw(list_, p.shaders.mesh(), stats_);
    p.ui.Draw(list_.ui, p.shaders.ui(), p.targets.width(), p.targets.height(), stats_);
    p.targets.MarkDrawn();
    p.ui.Evict();
    p.cache.Evict();
    drawnFingerprint_ = fingerprint_;
    drawnOnce_ = true;
}

void GlRenderer::Finish(unsigned windowFramebuffer) {
    parts_->targets.Present(windowFramebuffer);
}

bool GlRenderer::Capture(const std::string& pngPath) {
    return parts_->targets.Capture(pngPath);
}

}  // namespace eng::gl
