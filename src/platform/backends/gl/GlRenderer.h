#pragma once
// The OpenGL (3.3 core / ES 3.0) renderer, shared by every backend with a GL context: each frame it
// builds the draw list from the scene, draws the 3D pass (lit, instanced batches), then the UI pass
// (batched quads, scissor masks, text images in the atlas) into an offscreen multisampled target that
// is resolved for capture and shown on the window. Under a still view only the pixels of what
// changed (a turning layer, a ticking label) are drawn again into that target; without
// multisampling, frames of a moving view (the camera orbiting) go straight into the window instead.
// Its parts: GlShaders, GlGpuCache, GlAtlas, GlMeshPass, GlUiPass and GlTargets.
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/gl/GlQuality.h"
#include "platform/backends/gl/TextRaster.h"
#include "platform/render/DrawList.h"

namespace eng::gl {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // es: the context is OpenGL ES 3.0 (else desktop 3.3 core). text may be null (no text drawn).
    bool Init(bool es, TextRasterizer* text, const QualityProfile& quality);
    // Builds and draws the frame.
    void Render(World& world) override;
    // The same in two steps, so a backend can skip drawing and presenting a frame that looks like the
    // last one drawn: Prepare builds the draw list and says whether the picture changed since the
    // last Draw; Draw draws it. With `partial`, when the view (screen, cameras, light) is the one
    // last drawn and only some meshes or UI items changed (a layer turning, a countdown ticking),
    // only the pixels those items cover (before and after) are drawn again; the rest of the frame
    // target is kept (changed meshes only without multisampling). The caller allows it only when nothing else
    // (a GUI overlay) was drawn into the target since. With `direct`, a whole frame of a moving view may be
    // drawn straight into the window's framebuffer (no multisampling to resolve): the caller allows it when
    // nothing is drawn into the target after it (no GUI overlay).
    bool Prepare(World& world);
    void Draw(bool partial = false, bool direct = false, unsigned windowFramebuffer = 0);
    // The pixels the last Draw drew: the whole frame, or the changed region of a partial draw
    // (empty when no visible pixel changed).
    const PixelBox& redrawn() const { return redrawn_; }
    const FrameStats& stats() const override { return stats_; }
    bool Capture(const std::string& pngPath) override;
    // The frame target's pixels (RGBA, bottom row first) after a Draw into it; false when the last
    // frame went straight to the window or none was drawn.
    bool ReadFrame(std::vector<uint8_t>& rgba);

    // For the backend: the GUI pass draws into the framebuffer of the frame between Draw and Finish.
    void BindTarget();
    void AddDrawCalls(int n) { stats_.drawCalls += n; }
    // Resolves the frame (kept for Capture) and copies it to the window's framebuffer, unless it was
    // drawn there directly.
    void Finish();
    // The last Draw went straight to the window.
    bool drewDirect() const { return direct_; }
    int msaaSamples() const;
    const QualityProfile& quality() const { return quality_; }
    // A new multisampling or 3D resolution scale (a step down of the quality profile): the next
    // frame is drawn whole with it. The rest of the profile stays as Init made it.
    void SetQuality(const QualityProfile& quality);
    // The window keeps its pixels from frame to frame (a browser canvas that preserves its drawing
    // buffer): without multisampling it is then the frame target itself, so partial redraws go
    // straight into it and no copy of the whole frame is made (a tenth of a second under a
    // software rasteriser at a phone's size).
    void SetWindowKeepsPixels(bool keeps);
    // The 3D pass's scale the last frame was drawn with (1 at full resolution).
    float renderScale() const { return drawnScale_; }
    const DrawList& drawList() const { return list_; }
    // How often the instance buffer was written (it is not when nothing moved).
    long instanceUploads() const;

    struct Parts;

private:
    // Draws the 3D and UI passes into the frame's framebuffer: the whole frame, or only a box of it.
    void DrawPasses(const PixelBox& only);
    // The 3D pass at the profile's scale into its own target, stretched over the frame's pixels in
    // `only` (all when empty); false when that target cannot be had (then it is drawn directly).
    bool DrawScaledScene(const PixelBox& only);
    // The scale the 3D pass is drawn at now: the profile's, 1 with multisampling.
    float SceneScale() const;
    // The pixels where the meshes differ from the last drawn frame under the same view: each changed
    // item's box where it was and where it is now (the whole screen when the list itself changed).
    PixelBox ChangedMeshPixels(int w, int h) const;
    // A mesh as it was drawn: enough to find its pixels later without its Mesh (which may be gone).
    struct DrawnMesh {
        Mat4 world{1.f};
        Vec3 lo{0.f}, hi{0.f};
        bool bounded = false;  // the mesh had bounds (else its box is the whole screen)
        static DrawnMesh Of(const MeshDrawItem& item);
    };
    std::unique_ptr<Parts> parts_;
    DrawList list_;
    FrameStats stats_;
    QualityProfile quality_;
    const System* sys_ = nullptr;
    uint64_t fingerprint_ = 0, drawnFingerprint_ = 0;
    uint64_t scene_ = 0, drawnScene_ = 0;               // the fingerprint of everything but the UI
    uint64_t view_ = 0, drawnView_ = 0;                 // of the screen size, cameras and light
    std::vector<uint64_t> meshItems_, drawnMeshItems_;  // per mesh item
    std::vector<DrawnMesh> drawnMeshes_;
    std::vector<uint64_t> items_, drawnItems_;  // per UI item
    std::vector<PixelBox> drawnBoxes_;          // the pixels each drawn UI item covered
    PixelBox redrawn_;
    int drawnW_ = 0, drawnH_ = 0;
    bool drawnOnce_ = false;
    bool direct_ = false;          // the last frame went straight to the window
    bool targetHolds_ = false;     // the frame target holds the last drawn frame
    float drawnScale_ = 1;         // the 3D pass's scale in the last drawn frame
    bool windowKeeps_ = false;     // SetWindowKeepsPixels
    int frameW_ = 0, frameH_ = 0;  // the size of the frame being drawn
    bool windowHolds_ = false;     // the window holds the last drawn frame
    unsigned window_ = 0;          // the window's framebuffer
};

}  // namespace eng::gl
