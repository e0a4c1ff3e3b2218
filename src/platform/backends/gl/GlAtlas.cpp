/*
 * Packs images into shared texture pages and gives back where each one lies in uv space.
 * SpriteSlot chooses a reduced size and looks in its map; on a miss it shrinks the pixels and
 * calls Put, which tries the newest page and then opens another, while Place does the packing and
 * upload. An entry holds good while its gen equals gen_, so a caller that keeps one must compare
 * them and put the image in again after a reset.
 */
#include "platform/backends/gl/GlAtlas.h"

#include <algorithm>
#include <cstring>

namespace eng::gl {

GlAtlas::~GlAtlas() {
    for (auto& p : pages_) glDeleteTextures(1, &p.tex);
}

void GlAtlas::ResetIfFull() {
    // The limit is soft: a frame may open a fourth page, and the clearing waits for the next call
    // so that entries already handed out stay valid. The GL textures are kept and refilled.
    if (pagesUsed_ <= kMaxPages) return;
    ++gen_;
    pagesUsed_ = 0;
    spriteSlots_.clear();
}

GlAtlas::Page& GlAtlas::NewPage() {
    if (pagesUsed_ == static_cast<int>(pages_.size())) {
        Page p;
        glGenTextures(1, &p.tex);
        glBindTexture(GL_TEXTURE_2D, p.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPage, kPage, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(p);
    }
    Page& p = pages_[pagesUsed_++];
    p.shelfY = p.shelfH = p.cursorX = 0;
    // A white block first, for images without a sprite.
    std::vector<uint8_t> w(8 * 8 * 4, 255);
    AtlasEntry e;
    Place(p, w.data(), 8, 8, e);
    p.white = e;
    p.white.off += p.white.scale * 0.5f;  // sample its middle only
    // With a zero scale any uv lands on pixel position (6, 6), the centre of the block stored at 2
    // to 10.
    p.white.scale = Vec2(0.f);
    return p;
}

bool GlAtlas::Place(Page& p, const uint8_t* rgbaTop, int w, int h, AtlasEntry& out) {
    const int W = w + 2 * kPad, H = h + 2 * kPad;
    // A 100x50 image takes 104x54 with padding; at cursorX 950 it would end at 1054, past 1024, so
    // a new shelf starts below the tallest image of this one.
    if (p.cursorX + W > kPage) {
        p.shelfY += p.shelfH;
        p.cursorX = p.shelfH = 0;
    }
    if (p.shelfY + H > kPage) return false;
    const int x0 = p.cursorX, y0 = p.shelfY;
    p.cursorX += W;
    p.shelfH = std::max(p.shelfH, H);
    // GL's rows, with the edge pixels repeated into the padding so filtering never reaches a neighbour.
    const std::vector<uint8_t> rows = FlipRows(rgbaTop, w * 4, h);
    std::vector<uint8_t> buf(static_cast<size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y) {
        const int sy = std::clamp(y - kPad, 0, h - 1);
        for (int x = 0; x < W; ++x) {
            const int sx = std::clamp(x - kPad, 0, w - 1);
            std::memcpy(&buf[(static_cast<size_t>(y) * W + x) * 4],
                        &rows[(static_cast<size_t>(sy) * w + sx) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, p.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    out.gen = gen_;
    out.tex = p.tex;
    out.off = Vec2(x0 + kPad, y0 + kPad) / static_cast<float>(kPage);
    out.scale = Vec2(w, h) / static_cast<float>(kPage);
    return true;
}

bool GlAtlas::Put(const uint8_t* rgbaTop, int w, int h, AtlasEntry& out) {
    // At most 512x256, so a fresh page has room for it beside the white block and the second Place
    // below succeeds.
    if (w <= 0 || h <= 0 || w > kPage / 2 || h > kPage / 4) return false;
    if (pagesUsed_ > 0 && Place(pages_[pagesUsed_ - 1], rgbaTop, w, h, out)) return true;
    return Place(NewPage(), rgbaTop, w, h, out);
}

const AtlasEntry& GlAtlas::White() {
    if (pagesUsed_ == 0) NewPage();
    return pages_[pagesUsed_ - 1].white;
}

const AtlasEntry* GlAtlas::SpriteSlot(GlGpuCache& cache, Texture* t, float texelsPerPixel) {
    if (!GlGpuCache::Usable(t) || t->wrapRepeat || !t->filterLinear) return nullptr;
    // Drawn smaller than its pixels: a box-filtered copy of the right size stands in for mipmaps.
    int level = 0;
    // At 4 texels per pixel a 256x256 sprite goes 4, 2, 1 and stops at level 2, a 64x64 copy.
    while (level < 3 && texelsPerPixel >= 1.5f && (t->width >> (level + 1)) >= 4 &&
           (t->height >> (level + 1)) >= 4) {
        texelsPerPixel *= 0.5f;
        ++level;
    }
    const int w = t->width >> level, h = t->height >> level;
    if (w > kMaxSprite || h > kMaxSprite) return nullptr;
    // Id in the top 32 bits, 28 bits of version, then 4 bits of level: changed pixels get a new
    // slot, and the old one stays until the reset.
    const uint64_t key =
        (static_cast<uint64_t>(cache.TextureId(t)) << 32) | ((t->version & 0xFFFFFFF) << 4) | level;
    AtlasEntry& e = spriteSlots_[key];
    // A slot just made by the lookup has gen 0 and gen_ starts at 1, so it does not pass for a
    // filled one.
    if (e.gen == gen_) return &e;
    std::vector<uint8_t> px = t->rgba;
    int cw = t->width, ch = t->height;
    // Averaged in premultiplied alpha so transparent texels do not darken the edges.
    for (int l = 0; l < level; ++l) px = HalveImage(px, cw, ch, true);
    if (!Put(px.data(), cw, ch, e)) {
        spriteSlots_.erase(key);
        return nullptr;
    }
    return &e;
}

}  // namespace eng::gl
