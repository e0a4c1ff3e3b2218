#pragma once
// The GPU handle kept in a Texture or Mesh: which renderer made it (its epoch), its entry, and the
// version uploaded. Always 64 bits wide, so the same packing holds on 32-bit phones.
#include <cstdint>

namespace eng::gl {

constexpr uint64_t PackHandle(uint32_t epoch, uint32_t id, unsigned version) {
    return (static_cast<uint64_t>(epoch & 0xFFF) << 52) | (static_cast<uint64_t>(id & 0xFFFFFFF) << 24) |
           (version & 0xFFFFFF);
}
constexpr uint32_t HandleEpoch(uint64_t h) {
    return static_cast<uint32_t>(h >> 52) & 0xFFF;
}
constexpr uint32_t HandleId(uint64_t h) {
    return static_cast<uint32_t>(h >> 24) & 0xFFFFFFF;
}
constexpr uint32_t HandleVersion(uint64_t h) {
    return static_cast<uint32_t>(h) & 0xFFFFFF;
}

}  // namespace eng::gl
