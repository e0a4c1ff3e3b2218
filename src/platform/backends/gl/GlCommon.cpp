/*
 * Works on pixel buffers in memory without calling GL: one function reverses the row order, the
 * other box-filters an RGBA image to half its size. Each returns a new buffer, and HalveImage can
 * be called in a loop because it writes the new size back.
 */
#include "platform/backends/gl/GlCommon.h"

#include <algorithm>
#include <cstring>

namespace eng::gl {

std::vector<uint8_t> FlipRows(const uint8_t* pixels, int rowBytes, int height) {
    const size_t row = static_cast<size_t>(rowBytes);
    std::vector<uint8_t> out(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) std::memcpy(&out[(height - 1 - y) * row], &pixels[y * row], row);
    return out;
}

std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& rgba, int& width, int& height,
                                bool premultiplied) {
    // A 5x3 image becomes 2x1, its last column and row unread. A side of 1 stays 1, and the clamps
    // below then read the same pixel twice.
    const int w = width, h = height, nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            const int xs[2] = {std::min(2 * x, w - 1), std::min(2 * x + 1, w - 1)};
            const int ys[2] = {std::min(2 * y, h - 1), std::min(2 * y + 1, h - 1)};
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint8_t* s = &rgba[(static_cast<size_t>(ys[k / 2]) * w + xs[k % 2]) * 4];
                const float a = premultiplied ? s[3] / 255.f : 1.f;
                acc[0] += s[0] * a, acc[1] += s[1] * a, acc[2] += s[2] * a, acc[3] += s[3] / 255.f;
            }
            uint8_t* d = &out[(static_cast<size_t>(y) * nw + x) * 4];
            // One opaque white pixel among three clear ones gives colour 255 / 1 = 255 and alpha
            // 64, not a grey edge.
            if (premultiplied) {
                for (int c = 0; c < 3; ++c)
                    d[c] = acc[3] > 0 ? static_cast<uint8_t>(std::min(255.f, acc[c] / acc[3] + 0.5f)) : 0;
            } else {
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(acc[c] / 4 + 0.5f);
            }
            d[3] = static_cast<uint8_t>(acc[3] / 4 * 255 + 0.5f);
        }
    width = nw, height = nh;
    return out;
}

}  // namespace eng::gl
