/*
 * Owns the framebuffers a frame passes through on its way to the window or to a PNG. Ensure must
 * have succeeded before Bind; the caller draws and calls MarkDrawn, then Present resolves the
 * samples and copies the result to the window, while ReadBack and Capture read the same resolved
 * copy. The flags rendered_ and resolved_ tie these steps together: MarkDrawn makes the resolved
 * copy stale, and remaking the targets forgets the frame. The scene target has its own size and
 * lifetime, so replacing either one leaves the other alone.
 */
#include "platform/backends/gl/GlTargets.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

// The writer's functions stay private to this file, so no other user of the header can clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::gl {

// Ensure also uses this to drop a half-built target, so each name is tested and then zeroed, which
// makes a second call do nothing.
void GlTargets::Destroy() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    // Without multisampling both names refer to one framebuffer, which the line above has already
    // deleted.
    if (resolveFbo_ && resolveFbo_ != drawFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (drawColor_) glDeleteRenderbuffers(1, &drawColor_);
    if (drawDepth_) glDeleteRenderbuffers(1, &drawDepth_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    drawFbo_ = resolveFbo_ = drawColor_ = drawDepth_ = resolveColor_ = 0;
    width_ = height_ = 0;
    resolved_ = rendered_ = false;
}

void GlTargets::Ensure(int w, int h, int requestedSamples) {
    w = std::max(w, 1), h = std::max(h, 1);
    // requested_ holds what was asked for, not what was obtained: asking for 4 samples and getting
    // 0 still matches the next request for 4, so the fallback is not rebuilt on each call. Testing
    // drawFbo_ makes a failed creation be tried again.
    if (w == width_ && h == height_ && drawFbo_ && requestedSamples == requested_) return;
    Destroy();
    requested_ = requestedSamples;
    // With s = 0 the multisample calls allocate plain storage, so one path serves both cases.
    // Colour and depth must share a sample count or the framebuffer is incomplete.
    auto make = [&](int s) {
        glGenFramebuffers(1, &drawFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
        glGenRenderbuffers(1, &drawColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
        glGenRenderbuffers(1, &drawDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                  glGetError() == GL_NO_ERROR;
        // No partial names may remain: the second attempt starts from zero, and ok() must report
        // false if that fails too.
        if (!ok) Destroy();
        return ok;
    };
    samples_ = 0;
    if (requestedSamples > 1 && make(requestedSamples)) {
        samples_ = requestedSamples;
    } else if (!make(0)) {
        log::Error("GlRenderer -> cannot create the frame target {}x{}", w, h);
        return;
    }
    if (requestedSamples > 1 && samples_ == 0)
        log::Warning("GlRenderer -> multisampling unavailable, drawing without");
    // Set only after make has succeeded, because its Destroy on failure zeroes the size.
    width_ = w, height_ = h;
    if (samples_ == 0) {
        // Nothing to resolve: the draw target is shown and read back as it is.
        resolveFbo_ = drawFbo_;
        return;
    }
    // Only colour is resolved, so this framebuffer has no depth attachment.
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    width_ = w, height_ = h;
    requested_ = requestedSamples;
}

// A newly made target stays bound on return, while a matching one leaves the binding alone, so
// call BindScene before drawing in either case.
bool GlTargets::EnsureScene(int sw, int sh) {
    sw = std::max(sw, 1), sh = std::max(sh, 1);
    if (sceneFbo_ && sw == sceneW_ && sh == sceneH_) return true;
    ReleaseScene();
    glGenTextures(1, &sceneColor_);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sw, sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with the single level made here the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat, linear filtering at a border would blend in texels from the
    // opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, sw, sh);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || glGetError() != GL_NO_ERROR) {
        log::Warning("GlRenderer -> cannot create a {}x{} 3D target; drawing it at full resolution", sw, sh);
        // This also keeps the stored size at zero, so the next call tries again.
        ReleaseScene();
        return false;
    }
    sceneW_ = sw, sceneH_ = sh;
    return true;
}

void GlTargets::ReleaseScene() {
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteTextures(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    sceneW_ = sceneH_ = 0;
    sceneDrawn_ = false;
}

void GlTargets::BindScene() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneW_, sceneH_);
}

void GlTargets::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

// Leaves the read and draw bindings changed when it blits. A plain target is only marked as
// resolved, since both names are the same framebuffer.
void GlTargets::Resolve() {
    if (!drawFbo_ || !resolveFbo_) return;
    resolved_ = true;
    if (resolveFbo_ == drawFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisampled source needs equal rectangles on both sides, so the copy is one to one and
    // nothing is scaled.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Resolves on each call, whatever resolved_ says, and ends with the window's framebuffer bound for
// both reading and drawing.
void GlTargets::Present(GLuint windowFramebuffer) {
    if (!drawFbo_) return;
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

bool GlTargets::ReadFramebuffer(GLuint fbo, int w, int h, std::vector<uint8_t>& px) {
    if (w <= 0 || h <= 0) return false;
    px.resize(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // px is packed without gaps between rows, so GL must not pad them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return glGetError() == GL_NO_ERROR;
}

bool GlTargets::ReadBack(std::vector<uint8_t>& px) {
    if (!rendered_ || !resolveFbo_) return false;
    // Present may already have resolved this frame; the blit is repeated only after a newer
    // MarkDrawn.
    if (!resolved_) Resolve();
    return ReadFramebuffer(resolveFbo_, width_, height_, px);
}

bool GlTargets::Capture(const std::string& pngPath) {
    std::vector<uint8_t> px;
    return ReadBack(px) && WritePng(px, width_, height_, pngPath);
}

bool GlTargets::WritePng(const std::vector<uint8_t>& px, int w, int h, const std::string& pngPath) {
    // PNG rows go top first and opaque.
    const std::vector<uint8_t> rows = FlipRows(px.data(), w * 4, h);
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Drops alpha: pixel 1 takes bytes 4 to 6 of rows and fills bytes 3 to 5 of rgb.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = rows[i * 4 + k];
    // Encoded in memory and written with every step checked: a full disk or a device such as
    // /dev/full must fail the capture, not leave a cut file reported as written.
    std::string png;
    // The encoder may deliver the file in several pieces, so each one is appended to the string
    // passed as ctx.
    auto append = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 3, rgb.data(), w * 3)) {
        log::Error("GlRenderer -> cannot encode the screenshot {}", pngPath);
        return false;
    }
    std::string why;
    if (!WriteWholeFile(pngPath, png, why)) {
        log::Error("GlRenderer -> cannot write {}: {}", pngPath, why);
        return false;
    }
    return true;
}

}  // namespace eng::gl
