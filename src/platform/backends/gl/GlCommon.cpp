#include "platform/backends/gl/GlCommon.h"

#include <cstring>

namespace eng::gl {

std::vector<uint8_t> FlipRows(const uint8_t* pixels, int rowBytes, int height) {
    const size_t row = static_cast<size_t>(rowBytes);
    std::vector<uint8_t> out(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) std::memcpy(&out[(height - 1 - y) * row], &pixels[y * row], row);
    return out;
}

}  // namespace eng::gl
