#pragma once
// A small software painter for the generated art: a float RGBA canvas (premultiplied), shapes given
// as signed distance functions in pixels (anti-aliased by their distance), soft shadows by blur,
// deterministic noise, and PNG in and out. Everything is deterministic so builds are reproducible.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace art {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// Straight (not premultiplied) colour from 0xRRGGBB and an alpha.
vec4 Hex(uint32_t rgb, float a = 1.f);
vec3 Hex3(uint32_t rgb);
vec3 Mix(vec3 a, vec3 b, float t);
vec3 HsvToRgb(float h, float s, float v);   // h in turns (0..1)
float Smooth(float e0, float e1, float x);  // smoothstep
float Clamp01(float x);

// Distance from p to shapes, negative inside; all in pixels.
namespace sdf {
float Circle(vec2 p, vec2 c, float r);
float Box(vec2 p, vec2 c, vec2 half, float radius);      // rounded rectangle
float Segment(vec2 p, vec2 a, vec2 b);                   // unsigned distance to the segment
float Arc(vec2 p, vec2 c, float r, float a0, float a1);  // unsigned; angles in radians, a0 < a1, CCW
float Polygon(vec2 p, const std::vector<vec2>& pts);
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float b) {
    return a > -b ? a : -b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
inline float Stroke(float d, float width) {
    return (d < 0 ? -d : d) - width * 0.5f;
}
}  // namespace sdf

// Value noise and fractal sums, seeded; results in 0..1.
float Hash(int x, int y, uint32_t seed);
float Noise(vec2 p, uint32_t seed);
float Fbm(vec2 p, uint32_t seed, int octaves = 5, float gain = 0.5f);
// Cellular noise: distance to the nearest and second nearest feature point (cell size 1).
vec2 Cells(vec2 p, uint32_t seed);

// Deterministic generator for placing things.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    float Uniform(float lo = 0.f, float hi = 1.f);

private:
    uint64_t s_;
};

using Sdf = std::function<float(vec2)>;
using Paint = std::function<vec4(vec2)>;  // straight colour at a point

class Canvas {
public:
    Canvas(int w, int h);
    int w() const { return w_; }
    int h() const { return h_; }
    vec4& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const vec4& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    // Bilinear sample of the premultiplied colour at a pixel-space point (clamped at edges).
    vec4 Sample(vec2 p) const;

    void Clear(vec4 straight);
    // Paints where the shape's distance is below zero, coverage from the distance (1 px ramp).
    void Fill(const Sdf& shape, const Paint& paint);
    void Fill(const Sdf& shape, vec4 straight);
    // Paints every pixel with paint (its alpha used as is).
    void Shade(const Paint& paint);
    // Composites src over this canvas at an offset.
    void Over(const Canvas& src, int dx = 0, int dy = 0, float opacity = 1.f);
    // Draws src mapped by an affine map from this canvas's pixels to src's pixels, clipped by shape.
    void DrawMapped(const Canvas& src, const glm::mat3& toSrc, const Sdf& clip, float opacity = 1.f);
    // A soft shadow of a shape: its coverage blurred, tinted and offset, painted under what is drawn next.
    void Shadow(const Sdf& shape, vec4 straight, float blur, vec2 offset);
    // Gaussian-like blur of the whole canvas (three box passes).
    void Blur(float radius);
    // Multiplies the colour (not alpha) of each pixel by a factor from paint's rgb.
    void Multiply(const Paint& factor);

    bool SavePng(const std::string& path) const;
    static bool LoadPng(const std::string& path, Canvas& out);

private:
    int w_, h_;
    std::vector<vec4> px_;  // premultiplied, row 0 at the top
    void BoxBlurH(int r);
    void BoxBlurV(int r);
};

// Writes a JSON sidecar {"border": [l, b, r, t]} for a nine-slice sprite.
bool WriteSpriteBorder(const std::string& pngPath, int l, int b, int r, int t);
bool MakeDirs(const std::string& dir);

}  // namespace art
