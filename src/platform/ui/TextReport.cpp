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
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a, under.b + (top.b - under.b) * a, 1};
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
        // A nine-sliced button's inside is its centre's colour.
        if (img->type == Image::Type::Sliced) f = Vec2(0.5f);
        if (img->type == Image::Type::Filled) {
            float along = img->fillMethod == Image::FillMethod::Vertical ? f.y : f.x;
            if (img->fillMethod != Image::FillMethod::Radial360 && along > img->fillAmount) return {0, 0, 0, 0};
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
    const Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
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
                if (auto* sr = q->GetComponent<ScrollRect>(); sr && (sr->viewport == p || q == p)) return true;
            return false;
        }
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
    constexpr float kTol = 0.5f;  // pixels: rounding, not overflow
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
        const Rect blockLocal{r.x + (r.width - bs.x) * kAx[ai], r.y + (r.height - bs.y) * kAy[ai], bs.x, bs.y};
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

        // What is drawn behind the centre, bottom to top, from the last opaque layer up.
        const Vec2 centre = rep.block.center();
        Color bg{0, 0, 0, 0};
        float covered = 0;
        for (size_t k = 0; k < i; ++k) {
            Color c = ColourAt(items[k], centre);
            if (c.a <= 0.001f) continue;
            if (c.a >= 0.999f) {
                bg = c, covered = 1;
            } else {
                bg = Over(bg, c, c.a);
                covered = covered + (1 - covered) * c.a;
            }
        }
        rep.hasBackground = covered >= 0.99f;
        if (rep.hasBackground) {
            bg.a = 1;
            rep.background = bg;
            Color fill = Over(bg, t->color, item.alpha);
            rep.contrast = ContrastRatio(fill, bg);
            if (t->outlineColor.a > 0)
                rep.contrast = std::max(rep.contrast, ContrastRatio(Over(bg, t->outlineColor, t->outlineColor.a * item.alpha), bg));
        }
        out.push_back(std::move(rep));
    }
    return out;
}

}  // namespace eng
