/*
 * Turns a rect and a matching texture rect into triangles for plain, nine-slice and partly filled
 * images. The builders append to the geometry they are given and do not clear it, so indices are
 * offset by the vertices already there and the caller clears between graphics. Slicing without a
 * border and a full fill both end in the plain quad, while a fill of zero adds nothing. FitAspect
 * emits no geometry; it shrinks a rect that can then be handed to a builder.
 */
#include "platform/backends/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng::gl {

void UiGeometry::Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
    auto base = static_cast<uint32_t>(verts.size());
    verts.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}});
    verts.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}});
    verts.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}});
    verts.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}});
    // The two triangles share the p0 to p1 diagonal. With 4 vertices already stored, base is 4 and
    // the indices are 4 5 6 and 4 6 7.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
}

void BuildSimple(const Rect& r, const Rect& uv, UiGeometry& out) {
    out.Quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height});
}

void BuildSliced(const Rect& r, const Rect& uv, Vec4 border, Vec2 texSize, float unitsPerPixel,
                 UiGeometry& out) {
    // The texture size is a divisor for the border uvs below, so an empty texture takes the plain
    // path too.
    if (texSize.x <= 0 || texSize.y <= 0 ||
        (border.x <= 0 && border.y <= 0 && border.z <= 0 && border.w <= 0)) {
        BuildSimple(r, uv, out);
        return;
    }
    // Position borders in canvas units, shrunk when the rect is smaller than both borders together.
    float l = border.x * unitsPerPixel, b = border.y * unitsPerPixel;
    float rr = border.z * unitsPerPixel, t = border.w * unitsPerPixel;
    // Both borders shrink by one factor and the middle column vanishes: 30 and 10 in a width of 20
    // give k = 0.5, so 15 and 5. The uvs keep the full border, so corners are squeezed, not
    // cropped.
    if (l + rr > r.width && l + rr > 0) {
        float k = r.width / (l + rr);
        l *= k, rr *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
    const float us[4] = {uv.x, uv.x + border.x / texSize.x, uv.x + uv.width - border.z / texSize.x,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border.y / texSize.y, uv.y + uv.height - border.w / texSize.y,
                         uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A missing border or a vanished middle gives a cell without area, which is skipped.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            out.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

void BuildFilled(const Rect& r, const Rect& uv, Image::FillMethod method, float amount, UiGeometry& out) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return;
    if (amount >= 1) {
        BuildSimple(r, uv, out);
        return;
    }
    if (method == Image::FillMethod::Horizontal) {
        out.Quad({r.x, r.y}, {r.x + r.width * amount, r.y + r.height}, {uv.x, uv.y},
                 {uv.x + uv.width * amount, uv.y + uv.height});
        return;
    }
    if (method == Image::FillMethod::Vertical) {
        out.Quad({r.x, r.y}, {r.x + r.width, r.y + r.height * amount}, {uv.x, uv.y},
                 {uv.x + uv.width, uv.y + uv.height * amount});
        return;
    }
    // Radial: a fan from the centre over the square's outline, which is straight between corners,
    // so the start, the corners passed and the end are all the points needed.
    constexpr float kPi = 3.14159265358979f;
    const float end = amount * 2 * kPi;
    auto point = [&](float theta) {
        Vec2 d(-std::sin(theta), -std::cos(theta));  // 0 = bottom, growing clockwise on screen
        // Dividing by the larger component moves the point from the circle to the square's
        // outline: at 45 degrees (-0.71, -0.71) becomes (-1, -1), the rect's lower-left corner.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        Vec2 f = d * 0.5f + 0.5f;  // 0..1 over the rect
        return UiVert{{r.x + r.width * f.x, r.y + r.height * f.y},
                      {uv.x + uv.width * f.x, uv.y + uv.height * f.y}};
    };
    auto base = static_cast<uint32_t>(out.verts.size());
    out.verts.push_back({r.center(), {uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f}});
    out.verts.push_back(point(0));
    for (int c = 0; c < 4; ++c) {
        // Corners lie at 45, 135, 225 and 315 degrees. An amount of 0.5 ends at 180, passes two of
        // them and yields three triangles.
        float corner = (2 * c + 1) * kPi / 4;
        if (corner >= end) break;
        out.verts.push_back(point(corner));
    }
    out.verts.push_back(point(end));
    for (auto k = base + 1; k + 1 < out.verts.size(); ++k) {
        out.indices.push_back(base);
        out.indices.push_back(k);
        out.indices.push_back(k + 1);
    }
}

Rect FitAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = spriteSize.x / spriteSize.y;
    Rect out = r;
    // The rect is too wide, so height is kept: 200x100 with aspect 1 becomes 100x100, and pivot
    // 0.5 moves it right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * pivot.y;
    }
    return out;
}

}  // namespace eng::gl
