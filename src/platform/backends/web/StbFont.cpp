// The browser's font rasteriser for the text engine: stb_truetype over the same font files as the
// desktop (subset at build time). Outlines and synthetic bold grow the coverage mask.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/TextEngine.h"

namespace eng::sdl::font {

struct Face {
    stbtt_fontinfo info{};
    float scale = 1;
    int px = 0, outline = 0, ascent = 0, lineSkip = 0;
    bool bold = false;
};

namespace {
const char* g_error = "";

// Decodes one code point (malformed bytes were replaced by the text engine already).
uint32_t Next(const std::string& s, size_t& i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (i + len > s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// Grows a mask by r pixels in every direction (a disc), for outlines.
// Calls put(x, y, dx, dy) for each pixel (x, y) of a w x h picture placed at (ox, oy) that falls
// inside a W x H one, (dx, dy) being where it falls.
template <class Put>
void ForEachInside(int w, int h, int ox, int oy, int W, int H, Put put) {
    for (int y = 0; y < h; ++y) {
        int dy = oy + y;
        if (dy < 0 || dy >= H) continue;
        for (int x = 0; x < w; ++x) {
            int dx = ox + x;
            if (dx < 0 || dx >= W) continue;
            put(x, y, dx, dy);
        }
    }
}

void Dilate(std::vector<uint8_t>& m, int W, int H, int r) {
    std::vector<uint8_t> out(m.size(), 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t best = 0;
            for (int dy = -r; dy <= r; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= H) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    int xx = x + dx;
                    if (xx < 0 || xx >= W || dx * dx + dy * dy > r * r + r) continue;
                    best = std::max(best, m[yy * W + xx]);
                }
            }
            out[y * W + x] = best;
        }
    m.swap(out);
}
}  // namespace

bool Startup() {
    return true;
}

void Shutdown() {}

const char* Error() {
    return g_error;
}

FacePtr Open(std::string_view bytes, int px, int outline, bool synthBold) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int offset = stbtt_GetFontOffsetForIndex(data, 0);
    FacePtr f(new Face);
    if (offset < 0 || !stbtt_InitFont(&f->info, data, offset)) {
        g_error = "not a TrueType font";
        return nullptr;
    }
    // Pixel size as the em height, as the desktop's rasteriser takes it.
    f->scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(px));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &asc, &desc, &gap);
    f->px = px;
    f->outline = outline;
    f->bold = synthBold;
    f->ascent = static_cast<int>(std::ceil(asc * f->scale)) + outline;
    f->lineSkip = static_cast<int>(std::lround((asc - desc + gap) * f->scale)) + 2 * outline;
    return f;
}

void Closer::operator()(Face* f) const {
    std::default_delete<Face>()(f);
}

bool HasGlyph(Face* f, uint32_t cp) {
    return stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp)) != 0;
}

int Width(Face* f, const std::string& utf8) {
    float w = 0;
    int prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        int g = stbtt_FindGlyphIndex(&f->info, static_cast<int>(Next(utf8, i)));
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f->info, g, &adv, &lsb);
        if (prev) w += stbtt_GetGlyphKernAdvance(&f->info, prev, g) * f->scale;
        w += adv * f->scale;
        prev = g;
    }
    int boldExtra = f->bold ? std::max(1, f->px / 24) : 0;
    return static_cast<int>(std::ceil(w)) + 2 * f->outline + boldExtra;
}

int LineSkip(Face* f) {
    return f->lineSkip;
}

int Ascent(Face* f) {
    return f->ascent;
}

void Draw(Face* f, const std::string& utf8, int x0, int y0, std::vector<uint8_t>& mask, int W, int H) {
    // Glyphs into a local mask of the text's own box, grown afterwards for outline and bold.
    const int o = f->outline, bold = f->bold ? std::max(1, f->px / 24) : 0;
    const int w = Width(f, utf8) + 2, h = f->lineSkip + 2;
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> local(static_cast<size_t>(w) * h, 0);
    float pen = static_cast<float>(o);
    int prev = 0;
    const int baseline = f->ascent;
    for (size_t i = 0; i < utf8.size();) {
        int g = stbtt_FindGlyphIndex(&f->info, static_cast<int>(Next(utf8, i)));
        if (prev) pen += stbtt_GetGlyphKernAdvance(&f->info, prev, g) * f->scale;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f->info, g, &adv, &lsb);
        int gw = 0, gh = 0, gx = 0, gy = 0;
        float sub = pen - std::floor(pen);
        unsigned char* bm =
            stbtt_GetGlyphBitmapSubpixel(&f->info, f->scale, f->scale, sub, 0.f, g, &gw, &gh, &gx, &gy);
        if (bm) {
            int ox = static_cast<int>(std::floor(pen)) + gx, oy = baseline + gy;
            ForEachInside(gw, gh, ox, oy, w, h, [&](int x, int y, int dx, int dy) {
                uint8_t v = bm[y * gw + x];
                for (int b = 0; b <= bold && dx + b < w; ++b) {
                    uint8_t& d = local[dy * w + dx + b];
                    d = std::max(d, v);
                }
            });
            stbtt_FreeBitmap(bm, nullptr);
        }
        pen += adv * f->scale;
        prev = g;
    }
    if (o > 0) Dilate(local, w, h, o);
    ForEachInside(w, h, x0, y0, W, H, [&](int x, int y, int dx, int dy) {
        uint8_t& d = mask[dy * W + dx];
        d = std::max(d, local[y * w + x]);
    });
}

}  // namespace eng::sdl::font
