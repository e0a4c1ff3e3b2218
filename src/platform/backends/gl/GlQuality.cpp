#include "platform/backends/gl/GlQuality.h"

#include <algorithm>
#include <cctype>

namespace eng::gl {

bool ParseQualityMode(const std::string& s, QualityMode& out) {
    if (s == "auto") out = QualityMode::Auto;
    else if (s == "low") out = QualityMode::Low;
    else if (s == "high") out = QualityMode::High;
    else return false;
    return true;
}

bool IsSoftwareRenderer(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "lavapipe"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

QualityProfile ChooseQuality(QualityMode mode, const std::string& glRendererName) {
    const bool low = mode == QualityMode::Low || (mode == QualityMode::Auto && IsSoftwareRenderer(glRendererName));
    QualityProfile p;
    if (low) {
        p.low = true;
        // Multisampling doubles the rasteriser's work on every pixel (about half the frame); sticker
        // edges are smoothed by their textures' own dark rims, so only the outline goes without.
        p.msaaSamples = 0;
        p.maxAnisotropy = 0;
        p.vertexLighting = true;
        // One mipmap level per lookup: half the texel fetches of the backdrop and the stickers.
        p.blendMipmaps = false;
    }
    return p;
}

}  // namespace eng::gl
