#pragma once
// The frame target: a multisampled (or plain) colour + depth target the frame is drawn into, and the
// resolved copy that is shown on the window and read back for captures.
#include <string>

#include "platform/backends/gl/GlCommon.h"

namespace eng::gl {

class GlTargets {
public:
    ~GlTargets() { Destroy(); }
    // (Re)creates the targets when the size changed; falls back to no multisampling.
    void Ensure(int w, int h, int requestedSamples);
    bool ok() const { return drawFbo_ != 0; }
    void Bind();
    int samples() const { return samples_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void MarkDrawn() { rendered_ = true, resolved_ = false; }
    // Holds a drawn frame (false again once the targets are made anew).
    bool drawn() const { return rendered_; }
    // Resolves the frame and copies it to the window's framebuffer.
    void Present(GLuint windowFramebuffer);
    // PNG (RGB, top row first) of the last drawn frame; false when there is none or writing failed.
    bool Capture(const std::string& pngPath);

private:
    void Destroy();
    void Resolve();
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, requested_ = -1;
    bool resolved_ = false, rendered_ = false;
};

}  // namespace eng::gl
