#pragma once
// How much the renderer spends per pixel. Software rasterisers run the fragment shader on the CPU:
// there anisotropic filtering (which can stall such a driver for good), 4x multisampling and the
// per-pixel lighting cost more than the whole rest of the game, so they get the light profile.
// When frames still run over budget the profile steps down by itself (QualityGovernor).
#include <string>

namespace eng::gl {

enum class QualityMode { Auto, Low, High };

struct QualityProfile {
    bool low = false;             // the light profile
    int msaaSamples = 4;          // frame target samples (0: none)
    float maxAnisotropy = 8;      // 0: anisotropic filtering off
    bool vertexLighting = false;  // lighting per vertex instead of per pixel
    bool blendMipmaps = true;     // trilinear filtering; else the nearest mipmap level only
    // The 3D pass's share of the frame's resolution on each axis (the UI and its text are always
    // drawn at full resolution); 1 draws every pixel. Only without multisampling.
    float renderScale = 1;
    const char* name() const { return low ? "low" : "high"; }
};

// "auto", "low" or "high"; false for anything else.
bool ParseQualityMode(const std::string& s, QualityMode& out);
// True for the renderer names of software rasterisers (llvmpipe, softpipe, SwiftShader, ...).
bool IsSoftwareRenderer(const std::string& glRendererName);
// The profile for a mode and the GL_RENDERER string (Auto: low on software rasterisers, else high).
// A browser masks GL_RENDERER ("WebKit WebGL"): give the unmasked name when it has one.
QualityProfile ChooseQuality(QualityMode mode, const std::string& glRendererName);

// The lowest 3D resolution scale for a screen of `pixelRatio` device pixels per layout pixel: the
// 3D picture keeps at least 1.5 device pixels per layout pixel (sticker edges stay sharp at a
// phone's size) and never less than half the resolution; 1 on a screen of ratio 1.5 or less.
float MinRenderScale(float pixelRatio);

// Watches the time between frames drawn one after another (an animation) and steps the profile
// down when they run over budget: multisampling off first, then the 3D resolution in quarter steps
// down to its floor. It decides on the median of a window of frames, so one slow frame (a texture
// upload, a garbage collection) changes nothing; after a step it waits for a new window.
class QualityGovernor {
public:
    QualityGovernor(float budgetSeconds, float minScale, int window = 24)
        : budget_(budgetSeconds), minScale_(minScale), window_(window) {}
    // One drawn frame, `seconds` after the frame drawn before it. True when `p` was stepped down
    // (`reason()` then says what changed).
    bool Frame(float seconds, QualityProfile& p);
    // The picture stood still for a while (or the page was hidden): the running window restarts,
    // since what it holds belongs to another animation.
    void Break() { count_ = 0; }
    void SetBudget(float seconds) { budget_ = seconds; }
    const std::string& reason() const { return reason_; }
    int steps() const { return steps_; }
    bool atFloor(const QualityProfile& p) const { return p.msaaSamples == 0 && p.renderScale <= minScale_; }

private:
    float budget_, minScale_;
    int window_;
    float times_[64] = {};
    int count_ = 0, steps_ = 0;
    std::string reason_;
};

}  // namespace eng::gl
