#pragma once
// What a frame draws, gathered from the scene once: the cameras, the light, every mesh renderer with
// its world matrix, and the UI graphics in drawing order. The GL renderer and the null renderer both
// draw from it; the UI list is the one hit tests walk (CollectUiDrawList), so what is drawn and what
// can be hit never differ.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Render.h"
#include "platform/ui/UI.h"

namespace eng {

struct MeshDrawItem {
    Mesh* mesh = nullptr;                // never null in a built list
    const Material* material = nullptr;  // may be null: white, default smoothness
    Mat4 world{1.f};
};

// The whole screen pixels a clip box covers (x0 <= x < x1, y0 <= y < y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
PixelBox ClipPixels(const Rect& clip);
inline bool Empty(const PixelBox& b) {
    return b.x1 <= b.x0 || b.y1 <= b.y0;
}
inline PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// The smallest box holding both; an empty box adds nothing.
inline PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// False for items that put no pixel on screen (transparent, clipped away, empty text); renderers
// skip them and count batches without them.
bool UiItemShows(const UiDrawItem& item);

struct DrawList {
    std::vector<Camera*> cameras;  // enabled cameras by depth (stable)
    const Light* light = nullptr;  // the first enabled light, if any
    std::vector<MeshDrawItem> meshes;
    std::vector<UiDrawItem> ui;

    void Clear();
    // Rebuilds the list from the world's current state (keeps the vectors' storage).
    void Build(const World& world);
    // Hashes of what shows on screen (transforms, colours, textures and their versions, texts,
    // screen size), in parts so a renderer can tell which items changed and redraw only where they
    // are: the view (screen size, cameras, light), one mesh item, one UI item. Equal hashes of all
    // parts mean the same picture, so the frame need not be drawn again.
    uint64_t ViewFingerprint(const System& sys) const;
    static uint64_t MeshItemFingerprint(const MeshDrawItem& item);
    static uint64_t UiItemFingerprint(const UiDrawItem& item);

private:
    UiDrawListBuilder uiBuilder_;
};

}  // namespace eng
