#pragma once
// What the renderer needs from a text engine: a laid-out string as an RGBA image. The SDL backend
// gives it SDL_ttf's; another backend brings its own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng::gl {

struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first, straight alpha
};

struct TextLayoutParams {
    int pixelSize = 32;
    bool bold = false;
    float lineSpacing = 1.f;
    float wrapWidth = 0;  // pixels; 0 = no wrapping
    float alignX = 0.5f;  // 0 left, 0.5 centre, 1 right (lines inside the block)
    Color fill{1, 1, 1, 1};
    Color outline{0, 0, 0, 0};  // alpha 0: none
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual bool ready() const = 0;
    // Lines are split at '\n' only; the caller has wrapped them already.
    virtual TextImage Render(const std::string& utf8, const TextLayoutParams& p) = 0;
};

}  // namespace eng::gl
