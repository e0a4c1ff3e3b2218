// Where each visible text ends up on screen: its lines, its drawn size, whether it fits, and how well
// it stands off what is behind it. Used by the automation dump and the readability checks.
#include <algorithm>
#include <cmath>

#include "platform/system/System.h"
#include "platform/ui/UI.h"

namespace eng {

namespace {

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

Color Over(Color under, Color top, float a) {
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a,
            1};
}

// Where a point of a nine-sliced image's rect falls in its sprite (fractions), as the renderer
// slices it: borders at their size in canvas units, shrunk when the rect is smaller than both.
Vec2 SlicedFraction(const Sprite& s, const Rect& r, Vec2 local) {
    const float upp = s.pixelsPerUnit > 0 ? 100.f / s.pixelsPerUnit : 1.f;
    const Vec2 px = s.size();
    auto axis = [&](float p, float lo, float len, float b0, float b1, float texLen) {
        float d0 = b0 * upp, d1 = b1 * upp;
        if (d0 + d1 > len && d0 + d1 > 0) {
            const float k = len / (d0 + d1);
            d0 *= k, d1 *= k;
        }
        const float t = p - lo;
        if (texLen <= 0) return t / std::max(1e-4f, len);
        if (t < d0) return (t / std::max(1e-4f, d0)) * b0 / texLen;
        if (t > len - d1) return 1.f - ((len - t) / std::max(1e-4f, d1)) * b1 / texLen;
        const float mid = (t - d0) / std::max(1e-4f, len - d0 - d1);
        return (b0 + mid * (texLen - b0 - b1)) / texLen;
    };
    return {axis(local.x, r.x, r.width, s.border.x, s.border.z, px.x),
            axis(local.y, r.y, r.height, s.border.y, s.border.w, px.y)};
}

// The colour (straight alpha) a graphic draws at a screen point, or alpha 0 when it draws nothing there.
Color ColourAt(const UiDrawItem& item, Vec2 screen) {
    const Graphic* g = item.graphic;
    Vec2 local;
    Rect r = UiLocalRect(g->node());
    if (!UiScreenToLocal(g->node(), screen, local) || !r.Contains(local)) return {0, 0, 0, 0};
    if (item.clipped && !item.clip.Contains(screen)) return {0, 0, 0, 0};
    Vec2 f((local.x - r.x) / std::max(1e-4f, r.width), (local.y - r.y) / std::max(1e-4f, r.height));
    const Texture* tex = nullptr;
    Rect uv{0, 0, 1, 1};
    if (auto* img = dynamic_cast<const Image*>(g)) {
        if (img->sprite) tex = img->sprite->texture.get(), uv = img->sprite->uv;
        // A nine-sliced image: its corners and edges drawn at their own size, the middle stretched.
        if (img->type == Image::Type::Sliced && tex && tex->width > 0 && tex->height > 0)
            f = SlicedFraction(*img->sprite, r, local);
        if (img->type == Image::Type::Filled) {
            float along = img->fillMethod == Image::FillMethod::Vertical ? f.y : f.x;
            if (img->fillMethod != Image::FillMethod::Radial360 && along > img->fillAmount)
                return {0, 0, 0, 0};
            if (img->fillMethod == Image::FillMethod::Radial360) {
                // A fan from the centre: 0 at the bottom, growing clockwise on screen.
                float a = std::atan2(-(f.x - 0.5f), -(f.y - 0.5f));
                if (a < 0) a += 2 * 3.14159265f;
                if (a > img->fillAmount * 2 * 3.14159265f) return {0, 0, 0, 0};
            }
        }
    } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
        tex = raw->texture.get(), uv = raw->uvRect;
    } else {
        return {0, 0, 0, 0};  // texts are not backgrounds
    }
    Color c = g->color;
    c.a = item.alpha;
    if (tex && tex->width > 0 && tex->height > 0 &&
        tex->rgba.size() >= static_cast<size_t>(tex->width) * tex->height * 4) {
        float u = uv.x + f.x * uv.width, v = uv.y + f.y * uv.height;
        u -= std::floor(u), v -= std::floor(v);
        int x = std::clamp(static_cast<int>(u * tex->width), 0, tex->width - 1);
        int y = std::clamp(static_cast<int>((1 - v) * tex->height), 0, tex->height - 1);  // top row first
        const uint8_t* px = &tex->rgba[(static_cast<size_t>(y) * tex->width + x) * 4];
        c.r *= px[0] / 255.f, c.g *= px[1] / 255.f, c.b *= px[2] / 255.f, c.a *= px[3] / 255.f;
    }
    return c;
}

bool HasClickableAbove(const Node* n) {
    for (; n; n = n->parent())
        for (auto& c : n->components())
            if (dynamic_cast<const IClickable*>(c.get())) return true;
    return false;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Inside(Rect inner, Rect outer, float tol) {
    return inner.x >= outer.x - tol && inner.y >= outer.y - tol &&
           inner.x + inner.width <= outer.x + outer.width + tol &&
           inner.y + inner.height <= outer.y + outer.height + tol;
}

// Screen bounding box of a rect-local box.
Rect ToScreen(const Mat4& m, Rect r) {
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 c[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    for (Vec2 p : c) {
        Vec2 s = Vec2(m * Vec4(p, 0.f, 1.f));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The clip rect comes from a scroll view's viewport (content scrolled partly out of it).
bool ClippedByScroll(const Node* n) {
    for (const Node* p = n->parent(); p; p = p->parent()) {
        if (auto* m = p->GetComponent<RectMask>(); m && m->enabled()) {
            for (const Node* q = p; q; q = q->parent())
                if (auto* sr = q->GetComponent<ScrollRect>(); sr && (sr->viewport == p || q == p))
                    return true;
            return false;
        }
    }
    return false;
}

// The layer a node is drawn in: the popup it belongs to, else its canvas's root. Overlaps count
// inside one layer (a popup or a toast drawn over the screen is layering, not layout).
const Node* LayerOf(const Node* n) {
    const Node* top = n;
    for (const Node* p = n; p; p = p->parent()) {
        if (p->parent() && p->parent()->name == "PopupRoot") return p;
        top = p;
    }
    return top;
}

bool IsAncestorOrSelf(const Node* a, const Node* n) {
    for (; n; n = n->parent())
        if (n == a) return true;
    return false;
}

// The screen box a graphic covers (its rect, clipped by its mask).
Rect DrawnBox(const UiDrawItem& item) {
    const Node* n = item.graphic->node();
    Rect b = ToScreen(UiLocalToScreen(n), UiLocalRect(n));
    return item.clipped ? Intersect(b, item.clip) : b;
}

// The corner size a nine-sliced image draws with, in screen pixels (0 when it is not one).
float SlicedCorner(const UiDrawItem& item) {
    auto* img = dynamic_cast<const Image*>(item.graphic);
    if (!img || img->type != Image::Type::Sliced || !img->sprite || !img->sprite->texture) return 0;
    const Sprite& s = *img->sprite;
    const float unitsPerPixel = s.pixelsPerUnit > 0 ? 100.f / s.pixelsPerUnit : 1.f;
    const Rect r = UiLocalRect(img->node());
    float l = s.border.x * unitsPerPixel, rr = s.border.z * unitsPerPixel;
    if (l + rr > r.width && l + rr > 0) l *= r.width / (l + rr);
    const float xScale = glm::length(Vec2(UiLocalToScreen(img->node()) * Vec4(1, 0, 0, 0)));
    return l * xScale;
}

// Whether a graphic draws at least half opaque at any of the points (screen pixels) and, when it
// lies below the text (draw index `below`), is not hidden there by an opaque layer in between.
bool DrawsOnAny(const std::vector<UiDrawItem>& items, size_t k, size_t below,
                const std::vector<Vec2>& points) {
    for (Vec2 p : points) {
        if (ColourAt(items[k], p).a < 0.5f) continue;
        bool hidden = false;
        for (size_t m = k + 1; m < below && !hidden; ++m)
            hidden = !dynamic_cast<const Text*>(items[m].graphic) && ColourAt(items[m], p).a >= 0.99f;
        if (!hidden) return true;
    }
    return false;
}

}  // namespace

float ContrastRatio(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<TextReport> VisibleTexts(World& w) {
    std::vector<TextReport> out;
    const std::vector<UiDrawItem> items = CollectUiDrawList(w);
    const System& sys = w.system();
    const Rect screen{0, 0, static_cast<float>(sys.screenWidth), static_cast<float>(sys.screenHeight)};
    static const float kAx[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    static const float kAy[9] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0};
    constexpr float kTol = 0.5f;    // pixels: rounding, not overflow
    std::vector<size_t> drawIndex;  // each report's place in the draw list
    for (size_t i = 0; i < items.size(); ++i) {
        const UiDrawItem& item = items[i];
        auto* t = dynamic_cast<const Text*>(item.graphic);
        if (!t || item.alpha <= 0.01f) continue;
        if (t->text.find_first_not_of(" \t\r\n") == std::string::npos) continue;
        const Node* n = t->node();
        const Rect r = UiLocalRect(n);
        const Mat4 m = UiLocalToScreen(n);
        const float yScale = glm::length(Vec2(m * Vec4(0, 1, 0, 0)));
        if (yScale < 1e-4f) continue;

        TextReport rep;
        rep.text = t;
        rep.fontSize = t->EffectiveFontSize();
        rep.lines = t->Lines(rep.fontSize, r.width);
        const Vec2 bs = t->BlockSize(rep.lines, rep.fontSize);
        const int ai = std::clamp(static_cast<int>(t->alignment), 0, 8);
        const Rect blockLocal{r.x + (r.width - bs.x) * kAx[ai], r.y + (r.height - bs.y) * kAy[ai], bs.x,
                              bs.y};
        rep.rect = ToScreen(m, r);
        rep.block = ToScreen(m, blockLocal);
        Rect clip = item.clipped ? Intersect(screen, item.clip) : screen;
        Rect shown = Intersect(rep.block, clip);
        if (shown.width <= 0 || shown.height <= 0) continue;  // scrolled away or off screen

        rep.path = n->path();
        rep.pixelSize = rep.fontSize * yScale;
        const float tolLocal = kTol / yScale;
        rep.overflow = bs.x > r.width + tolLocal || bs.y > r.height + tolLocal;
        rep.cut = !Inside(rep.block, clip, kTol);
        rep.scrolled = rep.cut && item.clipped && Inside(rep.block, screen, kTol) && ClippedByScroll(n);
        rep.color = t->color;
        rep.color.a = item.alpha;
        rep.onButton = HasClickableAbove(n);
        rep.dimmed = item.alpha < 0.6f;  // drawn faded: a disabled control
        const Vec2 centre = rep.block.center();

        rep.bold = t->bold;
        // What is drawn behind, bottom to top from the last opaque layer up, at points along the
        // middle of each line: the worst of them counts.
        const int nLines = std::max<int>(1, static_cast<int>(rep.lines.size()));
        rep.contrast = 1e9f;
        for (int li = 0; li < nLines; ++li) {
            for (float fx : {0.2f, 0.5f, 0.8f}) {
                const Vec2 p(rep.block.x + rep.block.width * fx,
                             rep.block.y + rep.block.height * (1.f - (li + 0.5f) / nLines));
                Color bg{0, 0, 0, 0};
                float covered = 0;
                for (size_t k = 0; k < i; ++k) {
                    Color c = ColourAt(items[k], p);
                    if (c.a <= 0.001f) continue;
                    if (c.a >= 0.999f) {
                        bg = c, covered = 1;
                    } else {
                        bg = Over(bg, c, c.a);
                        covered = covered + (1 - covered) * c.a;
                    }
                }
                if (covered < 0.99f) continue;
                bg.a = 1;
                Color fill = Over(bg, t->color, item.alpha);
                float contrast = ContrastRatio(fill, bg);
                if (t->outlineColor.a > 0)
                    contrast = std::max(
                        contrast,
                        ContrastRatio(Over(bg, t->outlineColor, t->outlineColor.a * item.alpha), bg));
                if (contrast < rep.contrast)
                    rep.contrast = contrast, rep.background = bg, rep.hasBackground = true;
            }
        }
        if (!rep.hasBackground) rep.contrast = 0;
        // The rounded box it sits in: the top-most nine-sliced image behind its centre. The corners
        // of its lines (less the line gap), pushed out by a quarter of the font's size, must fall on
        // the box's drawn shape, so that no letter runs into a rounded corner or past an edge.
        for (size_t k = i; k-- > 0;) {
            if (ColourAt(items[k], centre).a <= 0.01f) continue;
            const float corner = SlicedCorner(items[k]);
            if (corner <= 0) continue;
            rep.hasContainer = true;
            rep.containerPath = items[k].graphic->node()->path();
            rep.container = DrawnBox(items[k]);
            rep.containerRadius = corner;
            const float pad = 0.25f * rep.pixelSize,
                        gap = std::min(rep.block.height * 0.1f, 0.15f * rep.pixelSize);
            const Rect b = rep.block;
            for (Vec2 p : {Vec2(b.x - pad, b.y + gap - pad), Vec2(b.x + b.width + pad, b.y + gap - pad),
                           Vec2(b.x - pad, b.y + b.height - gap + pad),
                           Vec2(b.x + b.width + pad, b.y + b.height - gap + pad)})
                if (ColourAt(items[k], p).a < 0.5f) rep.outsideContainer = true;
            break;
        }
        drawIndex.push_back(i);
        out.push_back(std::move(rep));
    }

    // The last full-screen layer of shade or backdrop: what is drawn below it is not in view.
    size_t modal = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k].alpha < 0.3f || dynamic_cast<const Text*>(items[k].graphic)) continue;
        if (Inside(screen, DrawnBox(items[k]), 1.f)) modal = k;
    }
    // Texts and images drawn across another text's lines (neither its own backdrop nor one it holds).
    for (size_t a = 0; a < out.size(); ++a) {
        TextReport& rep = out[a];
        const size_t ia = drawIndex[a];
        rep.underModal = ia < modal;
        if (rep.underModal) continue;
        const Node* tn = rep.text->node();
        // The lines' box, less the line gap above and below, so that stacked lines may touch.
        Rect lines = rep.block;
        const float inset = std::min(lines.height * 0.1f, 0.15f * rep.pixelSize);
        lines.y += inset, lines.height -= 2 * inset;
        // Points over the lines in the text's own (maybe turned) rect, on screen.
        std::vector<Vec2> points;
        {
            const Rect r = UiLocalRect(tn);
            const Vec2 bs = rep.text->BlockSize(rep.lines, rep.fontSize);
            const int ai = std::clamp(static_cast<int>(rep.text->alignment), 0, 8);
            const float by = r.y + (r.height - bs.y) * kAy[ai], bx = r.x + (r.width - bs.x) * kAx[ai];
            const float li = bs.y * 0.1f;
            const Mat4 m = UiLocalToScreen(tn);
            constexpr int kX = 12, kY = 4;
            for (int yi = 0; yi < kY; ++yi)
                for (int xi = 0; xi < kX; ++xi)
                    points.push_back(Vec2(m * Vec4(bx + bs.x * (xi + 0.5f) / kX,
                                                   by + li + (bs.y - 2 * li) * (yi + 0.5f) / kY, 0, 1)));
        }
        const Node* layer = LayerOf(tn);
        for (size_t b = 0; b < out.size(); ++b) {
            if (b == a || drawIndex[b] < modal || LayerOf(out[b].text->node()) != layer) continue;
            Rect other = out[b].block;
            const float oi = std::min(other.height * 0.1f, 0.15f * out[b].pixelSize);
            other.y += oi, other.height -= 2 * oi;
            Rect both = Intersect(lines, other);
            if (both.width >= 2.f && both.height >= 2.f) rep.overlaps.push_back(out[b].path);
        }
        for (size_t k = modal; k < items.size(); ++k) {
            if (k == ia || dynamic_cast<const Text*>(items[k].graphic) || items[k].alpha <= 0.05f) continue;
            const Node* in = items[k].graphic->node();
            if (IsAncestorOrSelf(in, tn) || LayerOf(in) != layer) continue;  // its own button or panel
            const Rect box = DrawnBox(items[k]);
            // Below the text only another button's image counts (a text running onto it), and not
            // a backdrop that the whole text sits on; above it, any image.
            if (k < ia && (Inside(lines, box, 1.f) || !HasClickableAbove(in))) continue;
            // A see-through shade laid over the whole text marks it inactive (a claimed day).
            if (k > ia && Inside(lines, box, 1.f)) {
                const float a = ColourAt(items[k], lines.center()).a;
                if (a > 0.05f && a < 0.9f) {
                    rep.dimmed = true;
                    continue;
                }
            }
            const Rect both = Intersect(lines, box);
            if (both.width < 1.f || both.height < 1.f) continue;
            if (DrawsOnAny(items, k, k < ia ? ia : k, points)) rep.overlaps.push_back(in->path());
        }
    }
    return out;
}

}  // namespace eng
