#pragma once
// CPU geometry of UI graphics in their rect's local space (canvas units): simple, nine-slice and
// filled images. The renderer transforms it to screen pixels and batches it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UI.h"

namespace eng::gl {

struct UiVert {
    Vec2 pos;
    Vec2 uv;
};

struct UiGeometry {
    std::vector<UiVert> verts;
    std::vector<uint32_t> indices;
    void Clear() { verts.clear(), indices.clear(); }
    // An axis-aligned quad from p0 (lower-left) to p1 with uvs uv0..uv1.
    void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1);
};

// The whole rect with the sprite's uv rect.
void BuildSimple(const Rect& r, const Rect& uv, UiGeometry& out);
// Nine-slice: border in texture pixels (left, bottom, right, top); unitsPerPixel converts it to
// canvas units. Borders larger than the rect shrink in proportion.
void BuildSliced(const Rect& r, const Rect& uv, Vec4 border, Vec2 textureSize, float unitsPerPixel,
                 UiGeometry& out);
// A filled image: horizontal from the left, vertical from the bottom, radial clockwise from the bottom.
void BuildFilled(const Rect& r, const Rect& uv, Image::FillMethod method, float amount, UiGeometry& out);
// The largest rect of the sprite's aspect inside r, placed by the pivot.
Rect FitAspect(const Rect& r, Vec2 spriteSize, Vec2 pivot);

}  // namespace eng::gl
