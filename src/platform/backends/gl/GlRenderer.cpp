#include "platform/backends/gl/GlRenderer.h"

#include "platform/backends/gl/GlAtlas.h"
#include "platform/backends/gl/GlGpuCache.h"
#include "platform/backends/gl/GlMeshPass.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/backends/gl/GlTargets.h"
#include "platform/backends/gl/GlUiPass.h"
#include "platform/system/System.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
    p.cache.Init(quality.maxAnisotropy, quality.blendMipmaps);
    p.meshes.Init();
    p.ui.Init(text);
    return true;
}

int GlRenderer::msaaSamples() const {
    return parts_->targets.samples();
}

void GlRenderer::SetQuality(const QualityProfile& quality) {
    quality_.msaaSamples = quality.msaaSamples;
    quality_.renderScale = std::clamp(quality.renderScale, 0.25f, 1.f);
}

float GlRenderer::SceneScale() const {
    return quality_.msaaSamples > 0 || parts_->targets.samples() > 0 ? 1.f : quality_.renderScale;
}

long GlRenderer::instanceUploads() const {
    return parts_->meshes.instanceUploads();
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
    // Each item's hash, and the whole of them folded in: the view's, the meshes', then the UI's.
    auto fold = [](uint64_t h, uint64_t part) { return (h ^ part) * 1099511628211ull; };
    view_ = list_.ViewFingerprint(*sys_);
    scene_ = view_;
    meshItems_.resize(list_.meshes.size());
    for (size_t i = 0; i < meshItems_.size(); ++i)
        scene_ = fold(scene_, meshItems_[i] = DrawList::MeshItemFingerprint(list_.meshes[i]));
    items_.resize(list_.ui.size());
    fingerprint_ = scene_;
    for (size_t i = 0; i < items_.size(); ++i)
        fingerprint_ = fold(fingerprint_, items_[i] = DrawList::UiItemFingerprint(list_.ui[i]));
    return !drawnOnce_ || fingerprint_ != drawnFingerprint_;
}

void GlRenderer::Draw(bool partial, bool direct, unsigned windowFramebuffer) {
    Parts& p = *parts_;
    stats_ = FrameStats{};
    if (!sys_) return;
    p.cache.BeginFrame();
    // A window that keeps its pixels is the frame target itself when nothing is multisampled.
    const bool inWindow = windowKeeps_ && quality_.msaaSamples == 0;
    int w = std::max(1, sys_->screenWidth), h = std::max(1, sys_->screenHeight);
    if (inWindow) {
        p.targets.Release();
    } else {
        p.targets.Ensure(w, h, quality_.msaaSamples);
        if (!p.targets.ok()) return;
        w = p.targets.width(), h = p.targets.height();
    }
    frameW_ = w, frameH_ = h;
    p.atlas.ResetIfFull();
    p.ui.Build(list_.ui);
    // A partial draw keeps the target's pixels, so it needs the same target and view. Multisampled
    // targets redraw changed meshes whole: scissored redraws of them did not match a whole frame
    // pixel for pixel under the software rasteriser, and the GPUs that draw them are fast anyway.
    const float scale = SceneScale();
    if (scale >= 1.f) p.targets.ReleaseScene();
    const bool sameView =
        drawnOnce_ && view_ == drawnView_ && w == drawnW_ && h == drawnH_ && scale == drawnScale_;
    const bool holds = inWindow ? windowHolds_ : targetHolds_ && p.targets.drawn();
    partial = partial && sameView && holds && (scene_ == drawnScene_ || p.targets.samples() == 0) &&
              (scale >= 1.f || p.targets.sceneDrawn());
    // A moving view (the camera orbiting) redraws every pixel anyway: without multisampling there
    // is nothing to resolve, so it goes straight to the window and the copy from the target is
    // saved. Under a still view the frame goes into the target, which later frames that change
    // only some meshes or UI items draw over.
    direct_ = inWindow || (direct && !partial && p.targets.samples() == 0 && !sameView);
    window_ = windowFramebuffer;
    redrawn_ = PixelBox{0, 0, w, h};
    if (partial) {
        PixelBox changed = ChangedPixels(drawnItems_, drawnBoxes_, items_, p.ui.boxes());
        if (scene_ != drawnScene_) changed = Union(changed, ChangedMeshPixels(w, h));
        redrawn_ = Intersect(redrawn_, changed);
    }
    if (!Empty(redrawn_)) DrawPasses(partial ? redrawn_ : PixelBox{});
    p.ui.Evict();
    p.cache.Evict();
    // What the meshes were drawn as: only the changed ones are written again (a turn moves a layer).
    const bool sameMeshes =
        drawnMeshes_.size() == list_.meshes.size() && drawnMeshItems_.size() == meshItems_.size();
    if (!sameMeshes) drawnMeshes_.resize(list_.meshes.size());
    for (size_t i = 0; i < drawnMeshes_.size(); ++i)
        if (!sameMeshes || meshItems_[i] != drawnMeshItems_[i])
            drawnMeshes_[i] = DrawnMesh::Of(list_.meshes[i]);
    drawnMeshItems_ = meshItems_;
    drawnFingerprint_ = fingerprint_;
    drawnScene_ = scene_;
    drawnView_ = view_;
    drawnItems_ = items_;
    drawnBoxes_ = p.ui.boxes();
    drawnW_ = w, drawnH_ = h;
    drawnScale_ = scale;
    drawnOnce_ = true;
}

GlRenderer::DrawnMesh GlRenderer::DrawnMesh::Of(const MeshDrawItem& item) {
    const Mesh& m = *item.mesh;
    return {item.world, m.boundsMin, m.boundsMax, m.vertices.empty() || m.boundsMin != m.boundsMax};
}

PixelBox GlRenderer::ChangedMeshPixels(int w, int h) const {
    const PixelBox screen{0, 0, w, h};
    if (meshItems_.size() != drawnMeshItems_.size() || drawnMeshes_.size() != meshItems_.size())
        return screen;
    // The view is the one last drawn, so its cameras place old and new positions alike.
    Mat4 viewProj[4];
    const size_t cams = list_.cameras.size();
    if (cams > std::size(viewProj)) return screen;
    for (size_t c = 0; c < cams; ++c)
        viewProj[c] = list_.cameras[c]->projectionMatrix() * list_.cameras[c]->viewMatrix();
    bool whole = false;
    // The pixels a box of a mesh covers, with two to spare for filtering and multisampling.
    auto pixelsOf = [&](const DrawnMesh& d) {
        PixelBox b;
        if (!d.bounded) whole = true;
        for (size_t c = 0; c < cams && !whole; ++c) {
            const Mat4 m = viewProj[c] * d.world;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (int k = 0; k < 8; ++k) {
                const Vec4 p =
                    m * Vec4(k & 1 ? d.hi.x : d.lo.x, k & 2 ? d.hi.y : d.lo.y, k & 4 ? d.hi.z : d.lo.z, 1.f);
                if (!(p.w > 1e-4f)) {  // at or behind the eye: its projection is unbounded
                    whole = true;
                    break;
                }
                const float x = std::clamp((p.x / p.w * 0.5f + 0.5f) * static_cast<float>(w), -4.f, w + 4.f);
                const float y = std::clamp((p.y / p.w * 0.5f + 0.5f) * static_cast<float>(h), -4.f, h + 4.f);
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
            if (whole) break;
            const PixelBox px{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                              static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
            b = Union(b, Intersect(px, screen));
        }
        return b;
    };
    PixelBox d;
    for (size_t i = 0; i < meshItems_.size() && !whole; ++i) {
        if (meshItems_[i] == drawnMeshItems_[i]) continue;
        d = Union(d, Union(pixelsOf(drawnMeshes_[i]), pixelsOf(DrawnMesh::Of(list_.meshes[i]))));
    }
    return whole ? screen : d;
}

namespace {
void ScissorTo(const PixelBox& only) {
    if (Empty(only)) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(only.x0, only.y0, only.x1 - only.x0, only.y1 - only.y0);
}
}  // namespace

bool GlRenderer::DrawScaledScene(const PixelBox& only) {
    Parts& p = *parts_;
    const float s = SceneScale();
    const int w = frameW_, h = frameH_;
    const int sw = std::max(1, static_cast<int>(std::lround(w * s))),
              sh = std::max(1, static_cast<int>(std::lround(h * s)));
    if (!p.targets.EnsureScene(sw, sh)) return false;
    // The scene's pixels under `only`, with two to spare for the stretch's filtering.
    PixelBox sceneBox;
    if (!Empty(only)) {
        const float fx = static_cast<float>(sw) / w, fy = static_cast<float>(sh) / h;
        sceneBox = Intersect(PixelBox{static_cast<int>(std::floor(only.x0 * fx)) - 2,
                                      static_cast<int>(std::floor(only.y0 * fy)) - 2,
                                      static_cast<int>(std::ceil(only.x1 * fx)) + 2,
                                      static_cast<int>(std::ceil(only.y1 * fy)) + 2},
                             PixelBox{0, 0, sw, sh});
    }
    p.targets.BindScene();
    ScissorTo(sceneBox);
    p.meshes.Draw(list_, p.shaders.mesh(), stats_);
    p.targets.MarkSceneDrawn();
    BindTarget();
    ScissorTo(only);
    const StretchProgram& st = p.shaders.stretch();
    glUseProgram(st.id);
    glUniform2f(st.uScreen, static_cast<float>(w), static_cast<float>(h));
    glUniform1i(st.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, p.targets.sceneTexture());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(st.vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    stats_.drawCalls++;
    return true;
}

void GlRenderer::DrawPasses(const PixelBox& only) {
    Parts& p = *parts_;
    if (SceneScale() >= 1.f || !DrawScaledScene(only)) {
        BindTarget();
        ScissorTo(only);
        p.meshes.Draw(list_, p.shaders.mesh(), stats_);
    }
    p.ui.Submit(p.shaders.ui(), frameW_, frameH_, only, stats_);
    glDisable(GL_SCISSOR_TEST);
    if (direct_) {
        targetHolds_ = false;
        windowHolds_ = windowKeeps_;
    } else {
        p.targets.MarkDrawn();
        targetHolds_ = true;
        windowHolds_ = false;  // until Finish copies the frame there
    }
}

void GlRenderer::BindTarget() {
    if (direct_) {
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        glViewport(0, 0, frameW_, frameH_);
    } else {
        parts_->targets.Bind();
    }
}

void GlRenderer::Finish() {
    if (!direct_) windowHolds_ = windowKeeps_;  // the copy below puts the frame there
    if (direct_) {
        glBindFramebuffer(GL_FRAMEBUFFER, window_);
        return;
    }
    parts_->targets.Present(window_);
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba) {
    if (windowHolds_ && !targetHolds_) return GlTargets::ReadFramebuffer(window_, drawnW_, drawnH_, rgba);
    return targetHolds_ && parts_->targets.ReadBack(rgba);
}

void GlRenderer::SetWindowKeepsPixels(bool keeps) {
    windowKeeps_ = keeps;
    windowHolds_ = false;
}

bool GlRenderer::Capture(const std::string& pngPath) {
    // The window is the frame target: it is read as it is.
    if (windowKeeps_ && windowHolds_ && !targetHolds_) {
        std::vector<uint8_t> px;
        return GlTargets::ReadFramebuffer(window_, drawnW_, drawnH_, px) &&
               GlTargets::WritePng(px, drawnW_, drawnH_, pngPath);
    }
    // A frame drawn straight to the window is drawn again into the target to be read back; it is
    // the same picture, since nothing was drawn over it (the caller draws to the window directly only
    // without a GUI overlay).
    if (drawnOnce_ && (!targetHolds_ || !parts_->targets.drawn()) && parts_->targets.ok()) {
        const bool wasDirect = direct_;
        direct_ = false;
        const FrameStats kept = stats_;
        DrawPasses(PixelBox{});
        stats_ = kept;
        direct_ = wasDirect;
    }
    return parts_->targets.Capture(pngPath);
}

}  // namespace eng::gl
