/*
 * Turns UI items into one vertex and index list per frame and draws it in as few calls as their
 * order allows. Build runs first: for each visible item EmitGraphic shapes geometry in geom_, and
 * Emit moves it to screen space, appends it and extends or opens a batch. Submit then uploads the
 * lists and draws the batches in order, so later items cover earlier ones. Text goes through
 * TextFor, which caches rendered images by their content and settings until Evict drops them. Init
 * must come before Submit, and a GL context must be current for both and for destruction.
 */
#include "platform/backends/gl/GlUiPass.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace eng::gl {

namespace {

// Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A buffer that grows when needed and is otherwise overwritten in place.
void Upload(GLenum target, size_t bytes, const void* data, size_t& capacity) {
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare: with 1000 bytes held, a need for 1200
        // allocates 2000. The old contents are lost, which is fine because the whole range in use
        // is written again below.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Only textures owned by a text entry are deleted here; entries placed in the atlas have tex 0, as
// their pixels live in a texture of the atlas.
GlUiPass::~GlUiPass() {
    for (auto& [k, t] : texts_)
        if (t.tex) glDeleteTextures(1, &t.tex);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlUiPass::Init(TextRasterizer* text) {
    text_ = text;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and, at each pointer call, the vertex
    // buffer bound at that moment, so both must be bound after it and before the attributes are
    // set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    // The offsets follow Vert: position at byte 0, uv at 8, colour at 16, 20 bytes in all.
    // Changing Vert means changing these too.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vert), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
}

// Consumes geom_, leaving it empty for the next shape. Positions are transformed here on the CPU,
// so items with different transforms can still share a draw call. uvOff and uvScale map the
// texture's own 0..1 range onto its place in the atlas.
void GlUiPass::Emit(GLuint tex, const Scissor& sc, const Mat4& toScreen, Color c, Vec2 uvOff, Vec2 uvScale) {
    if (geom_.indices.empty()) return;
    auto base = static_cast<uint32_t>(verts_.size());
    const uint8_t rgba[4] = {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
    for (const UiVert& v : geom_.verts) {
        Vec4 p = toScreen * Vec4(v.pos, 0, 1);
        Vec2 uv = uvOff + v.uv * uvScale;
        verts_.push_back({p.x, p.y, uv.x, uv.y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
    auto first = static_cast<uint32_t>(indices_.size());
    // geom_ counts its vertices from zero: with 4 vertices already stored, a quad's indices 0 to 3
    // become 4 to 7.
    for (uint32_t i : geom_.indices) indices_.push_back(base + i);
    auto count = static_cast<uint32_t>(geom_.indices.size());
    // Only the last batch may grow. Joining an earlier one would draw this item beneath whatever
    // was emitted in between.
    if (!batches_.empty() && batches_.back().tex == tex && batches_.back().scissor == sc)
        batches_.back().count += count;
    else
        batches_.push_back({tex, sc, first, count});
    geom_.Clear();
}

// Returns the cached image for this text, rendering it on first use, or null when there is nothing
// to draw. The pointer refers to an entry of texts_; it survives later insertions but not the
// entry's removal by Evict.
const GlUiPass::TextGpu* GlUiPass::TextFor(Text& t, Vec2 rectSize, float scale) {
    if (!text_ || !text_->ready() || t.text.empty() || scale <= 0) return nullptr;
    static const float kAlignX[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    const int ai = std::clamp(static_cast<int>(t.alignment), 0, 8);
    const bool outline = t.outlineColor.a > 0;
    // The width matters to the key only when wrapping or best fit is on, so resizing the rect of
    // other text reuses its image.
    const float wrapPx = t.wrap ? rectSize.x : 0;
    std::string key = fmt::format("{}\x1f{:.2f}|{:.3f}|{}|{:.1f}|{}|{:.2f}|{}|{:.1f}|{:.1f}", t.text,
                                  t.fontSize, scale, t.bold, wrapPx, ai, t.lineSpacing, t.bestFit,
                                  t.bestFit ? rectSize.x : 0.f, t.bestFit ? rectSize.y : 0.f);
    // Colours join the key only with an outline, where they are baked into the image. Plain text
    // is a white mask tinted when drawn, so changing its colour renders nothing anew.
    if (outline)
        key += fmt::format("|o{:.3f},{:.3f},{:.3f},{:.3f}|f{:.3f},{:.3f},{:.3f},{:.3f}", t.outlineColor.r,
                           t.outlineColor.g, t.outlineColor.b, t.outlineColor.a, t.color.r, t.color.g,
                           t.color.b, t.color.a);
    const long frame = cache_.frame();
    if (auto it = texts_.find(key); it != texts_.end()) {
        TextGpu& g = it->second;
        g.lastUsed = frame;
        // A slot from an older generation no longer holds this image, so the kept pixels are put
        // back without rendering the text again. If they do not fit, the text is skipped for this
        // draw.
        if (!g.tex && g.slot.gen != atlas_.generation() && !atlas_.Put(g.rgba.data(), g.w, g.h, g.slot))
            return nullptr;
        return &g;
    }
    // Lines and best-fit size come from the toolkit's own layout (over our measurer), so what is drawn
    // matches what layout code measured.
    const float size = t.EffectiveFontSize();
    std::string joined;
    const std::vector<std::string> lines = t.Lines(size, rectSize.x);
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    if (joined.empty()) return nullptr;
    TextLayoutParams p;
    p.bold = t.bold;
    p.lineSpacing = t.lineSpacing;
    p.alignX = kAlignX[ai];
    // Rendered at screen size: a font size of 14 at scale 1.5 gives 21 pixels.
    p.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    if (outline) {
        p.fill = t.color;
        p.outline = t.outlineColor;
    }
    TextImage img = text_->Render(joined, p);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    TextGpu g;
    g.w = img.width, g.h = img.height;
    // The margin in image pixels that EmitGraphic lets hang outside the rect. At 40 pixels an
    // outline adds round(2.8) = 3, making 4; without an outline it is 1.
    g.pad = 1 + (outline ? std::max(1, static_cast<int>(std::lround(p.pixelSize * 0.07f))) : 0);
    g.baked = outline;
    g.lastUsed = frame;
    if (atlas_.Put(img.rgba.data(), g.w, g.h, g.slot)) {
        // Only atlas entries keep their pixels, since a texture of their own is not affected when
        // the atlas is cleared.
        g.rgba = std::move(img.rgba);
        return &(texts_[key] = std::move(g));
    }
    // GL takes the first row as v = 0, the bottom of the quad, so the rows are reversed here; Put
    // above gets them unreversed.
    const std::vector<uint8_t> rows = FlipRows(img.rgba.data(), img.width * 4, img.height);
    glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.w, g.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &(texts_[key] = std::move(g));
}

// Shapes one graphic in local rect units, picks its texture and hands both to Emit. Nothing is
// emitted for a type not handled below or for text without an image.
void GlUiPass::EmitGraphic(const UiDrawItem& item, const Scissor& sc) {
    Graphic* g = item.graphic;
    RectTransform* rt = g->rect();
    Color c = g->color;
    c.a = g->color.a * CanvasGroup::EffectiveAlpha(g->node());
    const Rect r = rt ? rt->localRect() : UiLocalRect(g->node());
    const Mat4 toScreen = rt ? rt->localToScreen() : UiLocalToScreen(g->node());
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);

    // Screen pixels per rect unit, to pick how finely a sprite needs to be stored.
    const Vec4 ax = toScreen * Vec4(1, 0, 0, 0), ay = toScreen * Vec4(0, 1, 0, 0);
    const float pxX = std::max(1e-4f, glm::length(Vec2(ax))), pxY = std::max(1e-4f, glm::length(Vec2(ay)));
    // An unusable texture draws as a flat tint from the atlas's white entry. A usable one without
    // a slot is drawn from its own texture with its uv unchanged.
    auto emitTextured = [&](Texture* tx, float texelsPerPixel) {
        const AtlasEntry* slot =
            GlGpuCache::Usable(tx) ? atlas_.SpriteSlot(cache_, tx, texelsPerPixel) : &atlas_.White();
        if (slot)
            Emit(slot->tex, sc, toScreen, c, slot->off, slot->scale);
        else
            Emit(cache_.TextureFor(tx), sc, toScreen, c);
    };

    if (auto* img = dynamic_cast<Image*>(g)) {
        Sprite* s = img->sprite.get();
        Texture* tx = s ? s->texture.get() : nullptr;
        Rect uv = s ? s->uv : Rect{0, 0, 1, 1};
        Rect rr = r;
        // Sliced images keep the full rect, as their borders hold their size while the middle
        // stretches.
        if (s && img->preserveAspect && img->type != Image::Type::Sliced) rr = FitAspect(r, s->size(), pivot);
        switch (img->type) {
            case Image::Type::Sliced:
                // The factor is rect units per texel: 50 pixels per unit gives 2, so a 10 texel
                // border is 20 units wide.
                if (s && s->texture)
                    BuildSliced(rr, uv, s->border, Vec2(s->texture->width, s->texture->height),
                                s->pixelsPerUnit > 0 ? 100.f / s->pixelsPerUnit : 1.f, geom_);
                else
                    BuildSimple(rr, uv, geom_);
                break;
            case Image::Type::Filled:
                BuildFilled(rr, uv, img->fillMethod, img->fillAmount, geom_);
                break;
            default:
                BuildSimple(rr, uv, geom_);
                break;
        }
        float tpp = 1;
        // Relies on Usable rejecting a null texture, because s is dereferenced below.
        if (GlGpuCache::Usable(tx)) {
            if (img->type == Image::Type::Sliced) {
                float unitsPerTexel = s->pixelsPerUnit > 0 ? 100.f / s->pixelsPerUnit : 1.f;
                tpp = 1.f / (unitsPerTexel * std::min(pxX, pxY));
            } else {
                // The axis that is shrunk least decides, so neither loses detail: 256 x 256 texels
                // over 64 x 128 pixels give 4 and 2, and 2 is used.
                tpp = std::min(uv.width * tx->width / std::max(1e-4f, rr.width * pxX),
                               uv.height * tx->height / std::max(1e-4f, rr.height * pxY));
            }
        }
        emitTextured(tx, tpp);
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        BuildSimple(r, raw->uvRect, geom_);
        Texture* tx = raw->texture.get();
        const Rect& u = raw->uvRect;
        // A uv range beyond 0..1 would reach into neighbouring atlas entries, so such images are
        // drawn from their own texture.
        const bool inside = u.x >= 0 && u.y >= 0 && u.x + u.width <= 1 && u.y + u.height <= 1;
        if (GlGpuCache::Usable(tx) && inside) {
            emitTextured(tx, std::min(u.width * tx->width / std::max(1e-4f, r.width * pxX),
                                      u.height * tx->height / std::max(1e-4f, r.height * pxY)));
        } else {
            Emit(cache_.TextureFor(tx), sc, toScreen, c);
        }
    } else if (auto* t = dynamic_cast<Text*>(g)) {
        const float scale = item.canvas->scaleFactor();
        const TextGpu* tg = TextFor(*t, Vec2(r.width, r.height), scale);
        // TextFor also returns null for a scale of zero or less, which keeps the divisions by
        // scale below valid.
        if (!tg) return;
        static const float kAx[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
        // Alignment runs row by row from the top left, and y points up, so the first row has
        // factor 1: value 4 is the centre, 0.5 and 0.5.
        static const float kAy[9] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0};
        const int ai = std::clamp(static_cast<int>(t->alignment), 0, 8);
        const float qw = tg->w / scale, qh = tg->h / scale, pad = tg->pad / scale;
        // Pushes the margin past the aligned edge so the glyphs themselves line up with it. Left
        // gives -pad, right +pad and centre 0; a pad of 2 pixels at scale 2 shifts by 1 unit.
        float x = r.x + (r.width - qw) * kAx[ai] - pad * (1 - 2 * kAx[ai]);
        float y = r.y + (r.height - qh) * kAy[ai] - pad * (1 - 2 * kAy[ai]);
        // Snap to whole pixels when drawn unrotated at its own resolution, so glyphs stay crisp.
        Vec4 sx = toScreen * Vec4(1, 0, 0, 0), sy = toScreen * Vec4(0, 1, 0, 0);
        if (std::abs(sx.y) < 1e-4f && std::abs(sy.x) < 1e-4f && std::abs(sx.x - scale) < 1e-3f * scale &&
            std::abs(sy.y - scale) < 1e-3f * scale) {
            Vec4 p = toScreen * Vec4(x, y, 0, 1);
            // The correction is found in pixels and applied in units: at scale 2, a corner at 10.3
            // moves by -0.15 units to land on pixel 10.
            x += (std::round(p.x) - p.x) / scale;
            y += (std::round(p.y) - p.y) / scale;
        }
        geom_.Quad({x, y}, {x + qw, y + qh}, {0, 0}, {1, 1});
        // The text colour is already in the image, so only the group's alpha may still be applied;
        // tinting again would count the colour twice.
        if (tg->baked) c = Color{1, 1, 1, CanvasGroup::EffectiveAlpha(g->node())};
        if (tg->tex)
            Emit(tg->tex, sc, toScreen, c);
        else
            Emit(tg->slot.tex, sc, toScreen, c, tg->slot.off, tg->slot.scale);
    }
}

// Replaces the previous frame's lists. boxes_ keeps one entry per item, so skipped items hold a
// default box and the indices still match.
void GlUiPass::Build(const std::vector<UiDrawItem>& items) {
    verts_.clear();
    indices_.clear();
    batches_.clear();
    boxes_.assign(items.size(), PixelBox{});
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        if (!UiItemShows(item)) continue;
        Scissor sc;
        if (item.clipped) {
            const PixelBox b = ClipPixels(item.clip);
            sc = Scissor{true, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        }
        const size_t firstVert = verts_.size();
        EmitGraphic(item, sc);
        if (verts_.size() == firstVert) continue;
        // The quads' bounds with a pixel to spare for filtering, cut to the item's mask.
        float x0 = verts_[firstVert].x, y0 = verts_[firstVert].y, x1 = x0, y1 = y0;
        for (size_t v = firstVert; v < verts_.size(); ++v) {
            x0 = std::min(x0, verts_[v].x), x1 = std::max(x1, verts_[v].x);
            y0 = std::min(y0, verts_[v].y), y1 = std::max(y1, verts_[v].y);
        }
        // Rounds outwards before adding the spare pixel: a span from 10.2 to 20.6 becomes 9 to 22.
        PixelBox b{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                   static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
        if (sc.on) b = Intersect(b, PixelBox{sc.x, sc.y, sc.x + sc.w, sc.y + sc.h});
        boxes_[i] = b;
    }
}

// Uses the lists without changing them. An empty limit means no limit at all, not that nothing is
// drawn.
void GlUiPass::Submit(const UiProgram& prog, int width, int height, const PixelBox& limit,
                      FrameStats& stats) {
    if (batches_.empty()) return;
    const bool limited = !Empty(limit);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    Upload(GL_ARRAY_BUFFER, verts_.size() * sizeof(Vert), verts_.data(), vboBytes_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    Upload(GL_ELEMENT_ARRAY_BUFFER, indices_.size() * sizeof(uint32_t), indices_.data(), iboBytes_);
    glUseProgram(prog.id);
    glUniform2f(prog.uScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(prog.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque background stays opaque: half-transparent
    // over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Starts as "off" to match the disabled test on the next line; from then on GL is told only
    // about changes.
    Scissor current;
    glDisable(GL_SCISSOR_TEST);
    for (const Batch& b : batches_) {
        Scissor want = b.scissor;
        if (limited) {
            const PixelBox box =
                want.on ? Intersect(limit, PixelBox{want.x, want.y, want.x + want.w, want.y + want.h})
                        : limit;
            // A batch masked to x 150..200 has nothing inside a limit of 0..100, so it costs no
            // draw call and is not counted.
            if (Empty(box)) continue;
            want = Scissor{true, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        }
        if (!(want == current)) {
            current = want;
            if (current.on) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(current.x, current.y, current.w, current.h);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        glBindTexture(GL_TEXTURE_2D, b.tex);
        // The last argument is a byte offset into the bound index buffer: first = 6 starts at byte
        // 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * sizeof(uint32_t)));
        stats.drawCalls++;
        stats.batchesUi++;
        stats.triangles += static_cast<int>(b.count / 3);
    }
    // A scissor left on would also cut later clears and framebuffer copies. Depth testing and
    // culling stay off, so a 3D pass that needs them must enable them itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlUiPass::Evict() {
    // TextFor refreshes lastUsed on each use. The callback is needed because removing an entry
    // does not free its GL texture.
    EvictUnused(texts_, cache_.frame(), 120, [](TextGpu& t) {
        if (t.tex) glDeleteTextures(1, &t.tex);
    });
}

}  // namespace eng::gl
