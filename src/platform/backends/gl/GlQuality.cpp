#include "platform/backends/gl/GlQuality.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace eng::gl {

bool ParseQualityMode(const std::string& s, QualityMode& out) {
    if (s == "auto")
        out = QualityMode::Auto;
    else if (s == "low")
        out = QualityMode::Low;
    else if (s == "high")
        out = QualityMode::High;
    else
        return false;
    return true;
}

bool IsSoftwareRenderer(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* soft :
         {"llvmpipe", "softpipe", "swiftshader", "software rasterizer", "swrast", "lavapipe"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

QualityProfile ChooseQuality(QualityMode mode, const std::string& glRendererName) {
    const bool low =
        mode == QualityMode::Low || (mode == QualityMode::Auto && IsSoftwareRenderer(glRendererName));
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

float MinRenderScale(float pixelRatio) {
    if (!(pixelRatio > 1.5f)) return 1.f;
    return std::clamp(1.5f / pixelRatio, 0.5f, 1.f);
}

bool QualityGovernor::Frame(float seconds, QualityProfile& p) {
    const int n = std::clamp(window_, 1, static_cast<int>(std::size(times_)));
    times_[count_++] = seconds;
    if (count_ < n) return false;
    count_ = 0;
    std::nth_element(times_, times_ + n / 2, times_ + n);
    const float median = times_[n / 2];
    if (!(median > budget_) || atFloor(p)) return false;
    if (p.msaaSamples > 0) {
        reason_ = fmt::format("frames take {:.0f} ms: multisampling {}x off", median * 1000, p.msaaSamples);
        p.msaaSamples = 0;
    } else {
        // Quarter steps keep the scaled picture on a grid that lines up with the full one.
        const float next = std::max(minScale_, std::floor((p.renderScale - 0.25f) * 4.f + 0.5f) / 4.f);
        reason_ = fmt::format("frames take {:.0f} ms: 3D resolution {:.0f}% -> {:.0f}%", median * 1000,
                              p.renderScale * 100, next * 100);
        p.renderScale = next;
    }
    ++steps_;
    return true;
}

}  // namespace eng::gl
