#pragma once
// The OpenGL renderer: cameras over the mesh renderers (lit, instanced batches), then the UI canvases
// (batched quads, scissor masks, cached text images), into an offscreen multisampled target that is
// resolved for capture and shown on the window.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Render.h"
#include "platform/ui/UI.h"

namespace eng::sdl {

class TextEngine;

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // es: the context is OpenGL ES 3.0 (else desktop 3.3 core). text may be null (no text drawn).
    bool Init(bool es, TextEngine* text, int msaaSamples = 4);
    void Render(World& world) override;
    const FrameStats& stats() const override { return stats_; }
    bool Capture(const std::string& pngPath) override;

    // For the backend: the GUI pass draws into the current target between Render and Finish.
    void BindTarget();
    void AddDrawCalls(int n) { stats_.drawCalls += n; }
    // Resolves the frame (kept for Capture) and copies it to the window's framebuffer.
    void Finish(int windowFramebuffer = 0);
    int msaaSamples() const { return samples_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    int samples_ = 0;
};

}  // namespace eng::sdl
