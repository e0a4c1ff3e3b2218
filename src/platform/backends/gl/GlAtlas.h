#pragma once
// The UI atlas: small sprites and text images share a few big pages, so a screen of buttons, icons and
// labels draws in a handful of calls. Pages fill on a shelf packer and are all cleared at the start of
// a frame once there are too many; what is still shown goes back in on use.
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlGpuCache.h"

namespace eng::gl {

struct AtlasEntry {
    uint32_t gen = 0;
    GLuint tex = 0;
    Vec2 off{0.f}, scale{1.f};  // atlas uv = off + uv * scale
};

class GlAtlas {
public:
    // 1024-pixel pages (4 MiB each; a phone screen's images and texts fit one or two) keep the memory low.
    static constexpr int kPage = 1024, kPad = 2, kMaxPages = 3, kMaxSprite = 512;

    ~GlAtlas();
    void ResetIfFull();  // at the start of a frame
    uint32_t generation() const { return gen_; }
    // Puts an image (top row first) in; false when it is too big for a page.
    bool Put(const uint8_t* rgbaTop, int w, int h, AtlasEntry& out);
    // An entry that samples plain white, for graphics without a texture.
    const AtlasEntry& White();
    // A sprite's texture in the atlas at a level of detail for `texelsPerPixel`; nullptr when it
    // cannot go in (repeating, unfiltered, too big): then the texture is drawn on its own.
    const AtlasEntry* SpriteSlot(GlGpuCache& cache, Texture* t, float texelsPerPixel);
    int pagesUsed() const { return pagesUsed_; }

private:
    struct Page {
        GLuint tex = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        AtlasEntry white;
    };
    Page& NewPage();
    bool Place(Page& p, const uint8_t* rgbaTop, int w, int h, AtlasEntry& out);
    std::vector<Page> pages_;
    int pagesUsed_ = 0;
    uint32_t gen_ = 1;
    std::unordered_map<uint64_t, AtlasEntry> spriteSlots_;
};

}  // namespace eng::gl
