#pragma once
// Small pieces every part of the GL renderer uses: the GL loader, GPU handles (GpuHandle.h), and
// the one row flip between images (top row first) and GL (bottom row first).
#include "platform/backends/gl/GlHeaders.h"

#include <cstdint>
#include <unordered_map>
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
std::vector<uint8_t> HalveImage(const std::vector<uint8_t>& rgba, int& width, int& height,
                                bool premultiplied);

// The GPU caches' eviction: every 120 frames, the entries (each with a `lastUsed` frame) not used in
// the last `maxAge` frames go, `release` freeing each one's GL objects first.
template <class Key, class Entry, class Release>
void EvictUnused(std::unordered_map<Key, Entry>& cache, long frame, long maxAge, Release release) {
    if (frame % 120 != 0) return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsed <= maxAge) {
            ++it;
            continue;
        }
        release(it->second);
        it = cache.erase(it);
    }
}

}  // namespace eng::gl
