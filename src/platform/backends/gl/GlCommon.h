#pragma once
// Small pieces every part of the GL renderer uses: the GL loader, GPU handles kept in textures and
// meshes, and the one row flip between images (top row first) and GL (bottom row first).
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace eng::gl {

// A GPU handle kept in a Texture or Mesh: which renderer made it, its entry, and the version uploaded.
// The renderer part keeps a handle from an earlier renderer (tests, benchmarks) from matching an entry.
inline uintptr_t PackHandle(uint32_t epoch, uint32_t id, unsigned version) {
    return (static_cast<uintptr_t>(epoch & 0xFFF) << 52) | (static_cast<uintptr_t>(id & 0xFFFFFFF) << 24) |
           (version & 0xFFFFFF);
}
inline uint32_t HandleEpoch(uintptr_t h) {
    return static_cast<uint32_t>(h >> 52) & 0xFFF;
}
inline uint32_t HandleId(uintptr_t h) {
    return static_cast<uint32_t>(h >> 24) & 0xFFFFFFF;
}
inline uint32_t HandleVersion(uintptr_t h) {
    return static_cast<uint32_t>(h) & 0xFFFFFF;
}

// Rows of `height` rows of `rowBytes` each, in the opposite order: images keep the top row first,
// GL the bottom row first, so every upload and read-back goes through this.
std::vector<uint8_t> FlipRows(const uint8_t* pixels, int rowBytes, int height);

}  // namespace eng::gl
