/*
 * Paints on a float canvas that stores premultiplied colour: a paint gives straight colour, Blend
 * premultiplies it as it composites, and SavePng divides the alpha out again. Shapes are distance
 * functions evaluated at pixel centres, so a distance turns directly into edge coverage. Over,
 * DrawMapped and Blur combine stored pixels as they are, which is right only while they stay
 * premultiplied. The noise functions depend on nothing but their arguments, while Rng also depends
 * on how often it has been called.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace art {

// The lightest search the encoder offers: files a few percent larger, written faster. Set once,
// before any thread writes.
static const bool kPngLevelSet = (stbi_write_png_compression_level = 5, true);

vec4 Hex(uint32_t rgb, float a) {
    return vec4(Hex3(rgb), a);
}

vec3 Hex3(uint32_t rgb) {
    return vec3(((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f);
}

vec3 Mix(vec3 a, vec3 b, float t) {
    return a + (b - a) * t;
}

vec3 HsvToRgb(float h, float s, float v) {
    // Keeps the fractional part, so hues of -0.25 and 1.75 both become 0.75.
    h = h - std::floor(h);
    // Each channel is a triangle wave of the hue, a third of a turn apart. At h = 0, k is (3, 1,
    // 1), which clamps to (1, 0, 0), pure red; s then fades from white and v scales.
    vec3 k = glm::abs(glm::fract(vec3(h) + vec3(1.f, 2.f / 3.f, 1.f / 3.f)) * 6.f - 3.f);
    return v * Mix(vec3(1.f), glm::clamp(k - 1.f, 0.f, 1.f), s);
}

float Clamp01(float x) {
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

namespace sdf {

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}

float Box(vec2 p, vec2 c, vec2 half, float radius) {
    // q measures p against the box shrunk by radius. Past a corner both parts are positive and
    // their length rounds it; inside, the larger part is the distance to the nearest side: half
    // (10, 10), radius 0 and an offset of (7, 0) give -3.
    vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    // The clamp makes points beyond an end measure to that end. The floor under the divisor lets a
    // segment of zero length act as a point.
    float h = Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f));
    return glm::length(pa - ba * h);
}

float Arc(vec2 p, vec2 c, float r, float a0, float a1) {
    vec2 d = p - c;
    // Angles grow counter-clockwise on screen (image y points down).
    float a = std::atan2(-d.y, d.x);
    // Brings a into one turn starting at a0, so a single comparison with a1 works even across the
    // atan2 seam. For an arc from 3 to 4, an angle of -3 becomes 3.283 and lies on it.
    const float tau = 6.2831853f;
    while (a < a0) a += tau;
    while (a >= a0 + tau) a -= tau;
    if (a <= a1) return std::abs(glm::length(d) - r);
    vec2 e0 = c + r * vec2(std::cos(a0), -std::sin(a0));
    vec2 e1 = c + r * vec2(std::cos(a1), -std::sin(a1));
    return std::min(glm::length(p - e0), glm::length(p - e1));
}

float Polygon(vec2 p, const std::vector<vec2>& v) {
    size_t n = v.size();
    // Needs at least one vertex. d stays a squared distance until the return, which saves a root
    // per edge.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    // j trails i and starts at the last vertex, so the closing edge is covered too.
    for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
        vec2 e = v[j] - v[i];
        vec2 w = p - v[i];
        vec2 b = w - e * Clamp01(glm::dot(w, e) / glm::dot(e, e));
        d = std::min(d, glm::dot(b, b));
        // Flips the sign for each edge that crosses the horizontal line through p on one side of
        // it; an odd count means inside, for either winding. Pairing >= with < counts a vertex
        // shared by two edges once.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace sdf

float Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the result stays below 1.
    return (h & 0xffffff) / 16777216.f;
}

float Noise(vec2 p, uint32_t seed) {
    // Floor rather than a plain cast keeps the fraction right below zero: -0.25 gives cell -1 and
    // fraction 0.75.
    int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
    float fx = p.x - ix, fy = p.y - iy;
    // These weights are flat at both ends, so no crease shows where lattice cells meet.
    float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}

float Fbm(vec2 p, uint32_t seed, int octaves, float gain) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // The seed step gives each octave its own lattice. The rotation below also scales by 2, so
        // each octave is twice as fine as the last.
        sum += amp * Noise(p, seed + i * 101);
        norm += amp;
        // Rotate each octave a little so the lattice does not show.
        p = vec2(p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f) + vec2(5.3f, 1.7f);
        amp *= gain;
    }
    // Dividing by the summed weights keeps the range at 0..1 for other octave counts and gains; it
    // needs at least one octave.
    return sum / norm;
}

vec2 Cells(vec2 p, uint32_t seed) {
    int ix = static_cast<int>(std::floor(p.x)), iy = static_cast<int>(std::floor(p.y));
    // Larger than any distance within the 3x3 cells searched, so both are replaced.
    float f1 = 9, f2 = 9;
    for (int y = iy - 1; y <= iy + 1; ++y)
        for (int x = ix - 1; x <= ix + 1; ++x) {
            vec2 fp(x + 0.1f + 0.8f * Hash(x, y, seed), y + 0.1f + 0.8f * Hash(x, y, seed + 7));
            float d = glm::length(p - fp);
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    return vec2(f1, f2);
}

uint32_t Rng::Next() {
    // A zero state would stay zero for ever; the constructor's + 1 keeps seed 0 away from it.
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
}

float Rng::Uniform(float lo, float hi) {
    return lo + (hi - lo) * ((Next() >> 8) / 16777216.f);
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, vec4(0.f)) {}

vec4 Canvas::Sample(vec2 p) const {
    // Pixel centres sit at halves, so (0.5, 0.5) returns pixel (0, 0) unblended. Clamping before
    // the casts keeps them equal to a floor and inside the canvas.
    float x = std::clamp(p.x - 0.5f, 0.f, w_ - 1.f), y = std::clamp(p.y - 0.5f, 0.f, h_ - 1.f);
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
    float fx = x - x0, fy = y - y0;
    vec4 a = glm::mix(At(x0, y0), At(x1, y0), fx);
    vec4 b = glm::mix(At(x0, y1), At(x1, y1), fx);
    return glm::mix(a, b, fy);
}

void Canvas::Clear(vec4 c) {
    std::fill(px_.begin(), px_.end(), vec4(vec3(c) * c.a, c.a));
}

static inline void Blend(vec4& dst, vec4 straight, float cov) {
    float a = straight.a * cov;
    if (a <= 0) return;
    dst = vec4(vec3(straight) * a, a) + dst * (1 - a);
}

void Canvas::Fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            vec2 p(x + 0.5f, y + 0.5f);
            // An edge through the pixel centre gives half coverage; half a pixel inwards gives
            // full, half a pixel outwards none.
            float cov = Clamp01(0.5f - shape(p));
            if (cov > 0) Blend(At(x, y), paint(p), cov);
        }
}

void Canvas::Fill(const Sdf& shape, vec4 c) {
    Fill(shape, [c](vec2) { return c; });
}

void Canvas::Shade(const Paint& paint) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) Blend(At(x, y), paint(vec2(x + 0.5f, y + 0.5f)), 1.f);
}

void Canvas::Over(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            // Scaling all four channels is how a premultiplied colour fades.
            vec4 s = src.At(x, y) * opacity;
            vec4& d = At(tx, ty);
            d = s + d * (1 - s.a);
        }
    }
}

void Canvas::DrawMapped(const Canvas& src, const glm::mat3& toSrc, const Sdf& clip, float opacity) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            vec2 p(x + 0.5f, y + 0.5f);
            float cov = Clamp01(0.5f - clip(p));
            if (cov <= 0) continue;
            // Maps from target to source, so each target pixel is computed once and no holes
            // appear. The third component is dropped, hence affine maps only.
            vec3 q = toSrc * vec3(p, 1.f);
            vec4 s = src.Sample(vec2(q)) * (cov * opacity);
            vec4& d = At(x, y);
            d = s + d * (1 - s.a);
        }
}

void Canvas::Shadow(const Sdf& shape, vec4 c, float blur, vec2 offset) {
    // A separate layer, so the blur does not touch what is already painted here.
    Canvas tmp(w_, h_);
    tmp.Fill([&](vec2 p) { return shape(p - offset); }, c);
    tmp.Blur(blur);
    Over(tmp);
}

void Canvas::BoxBlurH(int r) {
    // Results wait in a buffer because the running sum still has to subtract original pixels it
    // has passed.
    std::vector<vec4> row(w_);
    for (int y = 0; y < h_; ++y) {
        vec4 acc(0.f);
        for (int x = -r; x <= r; ++x) acc += At(std::clamp(x, 0, w_ - 1), y);
        for (int x = 0; x < w_; ++x) {
            row[x] = acc / float(2 * r + 1);
            // Slides the window by one pixel, so the cost per pixel does not grow with r. Edge
            // pixels repeat beyond the border.
            acc += At(std::min(x + r + 1, w_ - 1), y) - At(std::max(x - r, 0), y);
        }
        for (int x = 0; x < w_; ++x) At(x, y) = row[x];
    }
}

void Canvas::BoxBlurV(int r) {
    std::vector<vec4> col(h_);
    for (int x = 0; x < w_; ++x) {
        vec4 acc(0.f);
        for (int y = -r; y <= r; ++y) acc += At(x, std::clamp(y, 0, h_ - 1));
        for (int y = 0; y < h_; ++y) {
            col[y] = acc / float(2 * r + 1);
            acc += At(x, std::min(y + r + 1, h_ - 1)) - At(x, std::max(y - r, 0));
        }
        for (int y = 0; y < h_; ++y) At(x, y) = col[y];
    }
}

void Canvas::Blur(float radius) {
    // A radius of 10 gives r = 6, a window of 13 pixels. The minimum of 1 means even radius 0
    // softens a little.
    int r = std::max(1, static_cast<int>(std::lround(radius * 0.58f)));
    for (int i = 0; i < 3; ++i) {
        BoxBlurH(r);
        BoxBlurV(r);
    }
}

void Canvas::Multiply(const Paint& factor) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            vec4& d = At(x, y);
            vec3 f = vec3(factor(vec2(x + 0.5f, y + 0.5f)));
            // Premultiplied colour may not exceed its alpha: 0.4 at alpha 0.5, doubled, stops at
            // 0.5.
            d = vec4(glm::min(vec3(d) * f, vec3(d.a)), d.a);
        }
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<unsigned char> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        vec4 c = px_[i];
        float a = Clamp01(c.a);
        vec3 rgb = a > 0 ? vec3(c) / a : vec3(0.f);
        out[i * 4 + 0] = static_cast<unsigned char>(std::lround(Clamp01(rgb.r) * 255));
        out[i * 4 + 1] = static_cast<unsigned char>(std::lround(Clamp01(rgb.g) * 255));
        out[i * 4 + 2] = static_cast<unsigned char>(std::lround(Clamp01(rgb.b) * 255));
        out[i * 4 + 3] = static_cast<unsigned char>(std::lround(a * 255));
    }
    if (!stbi_write_png(path.c_str(), w_, h_, 4, out.data(), w_ * 4)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool Canvas::LoadPng(const std::string& path, Canvas& out) {
    int w, h, n;
    // Asks for four channels whatever the file has, so the loop can rely on RGBA. On failure out
    // is left as it was.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    out = Canvas(w, h);
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        float a = data[i * 4 + 3] / 255.f;
        out.px_[i] = vec4(vec3(data[i * 4] / 255.f, data[i * 4 + 1] / 255.f, data[i * 4 + 2] / 255.f) * a, a);
    }
    stbi_image_free(data);
    return true;
}

bool WriteSpriteBorder(const std::string& pngPath, int l, int b, int r, int t) {
    // Cuts four characters, so the path must end in an extension like .png: pill.png becomes
    // pill.sprite.json.
    std::string path = pngPath.substr(0, pngPath.size() - 4) + ".sprite.json";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "{\"border\": [%d, %d, %d, %d]}\n", l, b, r, t);
    return std::fclose(f) == 0;
}

bool MakeDirs(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists is no error, so repeated runs succeed.
    return !ec;
}

}  // namespace art
