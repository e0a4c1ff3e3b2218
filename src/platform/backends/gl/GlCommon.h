#pragma once
// Small pieces every part of the GL renderer uses: the GL loader, GPU handles (GpuHandle.h), and
// the one row flip between images (top row first) and GL (bottom row first).
#include "platform/backends/gl/GlHeaders.h"

#include <cstdint>
#include <vector>

#include "platform/backends/gl/GpuHandle.h"

namespace eng::gl {

// Rows of `height` rows of `rowBytes` each, in the opposite order: images keep the top row first,
// GL the bottom row first, so every upload and read-back goes through this.
std::vector<uint8_t> FlipRows(const uint8_t* pixels, int rowBytes, int height);

// An RGBA image at half the size (each side halved, at least 1), each pixel the average of the
// 2x2 pixels under it. `premultiplied` weighs colour by alpha, so transparent pixels do not darken
// the edges of a sprite; without it the channels are averaged alone, as GL's own mipmaps are.
// The size is updated in place.
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& rgba, int& width, int& height, bool premultiplied);

}  // namespace eng::gl
