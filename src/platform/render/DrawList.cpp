#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

PixelBox ClipPixels(const Rect& r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
}

bool UiItemShows(const UiDrawItem& item) {
    if (item.alpha <= 0.001f) return false;
    if (item.clipped) {
        const PixelBox b = ClipPixels(item.clip);
        if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;
    }
    if (auto* t = dynamic_cast<const Text*>(item.graphic); t && t->text.empty()) return false;
    return true;
}

void DrawList::Clear() {
    cameras.clear();
    light = nullptr;
    meshes.clear();
    ui.clear();
}

void DrawList::Build(const World& world) {
    Clear();
    for (Component* c : world.allComponents()) {
        if (c->IsDestroying()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
            if (!r->mesh || !r->isActiveAndEnabled()) continue;
            meshes.push_back({r->mesh.get(), r->sharedMaterial().get(), r->node()->worldMatrix()});
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->isActiveAndEnabled()) cameras.push_back(cam);
        } else if (auto* l = dynamic_cast<Light*>(c)) {
            if (!light && l->isActiveAndEnabled()) light = l;
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    ui = CollectUiDrawList(world);
}

}  // namespace eng
