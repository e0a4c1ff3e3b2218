// The PNG decoder comes from the system's stb headers; its implementation is compiled here once.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace eng {

// Gives null for empty or unreadable data. stb takes the length as an int, so 0x7fffffff bytes is
// the largest size that survives the cast.
TexturePtr Resources::DecodePng(const std::string& bytes, const std::string& name) {
    int w = 0, h = 0, n = 0;
    if (bytes.empty() || bytes.size() > 0x7fffffff) return nullptr;
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        log::Error("Resources -> \"{}\" is not a readable PNG ({})", name, stbi_failure_reason());
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    // The 4 passed to the loader forces RGBA whatever n reports, so a 2 by 3 image gives 24 bytes.
    // The cast makes the product size_t, not int.
    t->rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return t;
}

}  // namespace eng
