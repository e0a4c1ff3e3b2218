#pragma once
// The frame target: a multisampled (or plain) colour + depth target the frame is drawn into, and the
// resolved copy that is shown on the window and read back for captures; and, when the 3D pass is
// drawn at a lower resolution, its own smaller target (a colour texture stretched over the frame).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/gl/GlCommon.h"

namespace eng::gl {

class GlTargets {
public:
    ~GlTargets() {
        Destroy();
        ReleaseScene();
    }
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
    // The last drawn frame's pixels (RGBA, bottom row first); false when there is none.
    bool ReadBack(std::vector<uint8_t>& rgba);

    // The 3D pass's target at sw x sh (colour texture with linear filtering, depth); false when it
    // cannot be made. ReleaseScene frees it (the 3D pass at full resolution again).
    bool EnsureScene(int sw, int sh);
    void ReleaseScene();
    void BindScene();
    GLuint sceneTexture() const { return sceneColor_; }
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    // The scene target holds the last 3D pass (false again once it is made anew).
    bool sceneDrawn() const { return sceneDrawn_; }
    void MarkSceneDrawn() { sceneDrawn_ = true; }

private:
    void Destroy();
    void Resolve();
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, requested_ = -1;
    bool resolved_ = false, rendered_ = false;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    bool sceneDrawn_ = false;
};

}  // namespace eng::gl
