#pragma once
// How much the renderer spends per pixel. Software rasterisers run the fragment shader on the CPU:
// there anisotropic filtering (which can stall such a driver for good), 4x multisampling and the
// per-pixel lighting cost more than the whole rest of the game, so they get the light profile.
#include <string>

namespace eng::gl {

enum class QualityMode { Auto, Low, High };

struct QualityProfile {
    bool low = false;         // the light profile
    int msaaSamples = 4;      // frame target samples (0: none)
    float maxAnisotropy = 8;  // 0: anisotropic filtering off
    bool vertexLighting = false;  // lighting per vertex instead of per pixel
    bool blendMipmaps = true;     // trilinear filtering; else the nearest mipmap level only
    const char* name() const { return low ? "low" : "high"; }
};

// "auto", "low" or "high"; false for anything else.
bool ParseQualityMode(const std::string& s, QualityMode& out);
// True for the renderer names of software rasterisers (llvmpipe, softpipe, SwiftShader, ...).
bool IsSoftwareRenderer(const std::string& glRendererName);
// The profile for a mode and the GL_RENDERER string (Auto: low on software rasterisers, else high).
QualityProfile ChooseQuality(QualityMode mode, const std::string& glRendererName);

}  // namespace eng::gl
