#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/system/System.h"

namespace eng {

PixelBox ClipPixels(const Rect& r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
}

bool UiItemShows(const UiDrawItem& item) {
    if (item.alpha <= 0.001f) return false;
    if (item.clipped && Empty(ClipPixels(item.clip))) return false;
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

namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Color& c) { Add(Vec4(c.r, c.g, c.b, c.a)); }
    void Add(const Rect& r) { Add(Vec4(r.x, r.y, r.width, r.height)); }
    void AddTexture(const Texture* t) {
        Add(static_cast<const void*>(t));
        if (t) Add(t->version);
    }
};

}  // namespace

uint64_t DrawList::Fingerprint(const System& sys) const {
    Hasher h;
    h.Add(SceneFingerprint(sys));
    for (const UiDrawItem& it : ui) h.Add(UiItemFingerprint(it));
    return h.h;
}

uint64_t DrawList::SceneFingerprint(const System& sys) const {
    Hasher h;
    h.Add(sys.screenWidth);
    h.Add(sys.screenHeight);
    for (const Camera* c : cameras) {
        h.Add(static_cast<const void*>(c));
        h.Add(c->node()->worldMatrix());
        h.Add(Vec4(c->fieldOfView, c->nearClip, c->farClip, static_cast<float>(c->depth)));
        h.Add(c->clearColor);
        h.Add(c->clearSolid);
    }
    if (light) {
        h.Add(light->node()->forward());
        h.Add(light->color);
        h.Add(light->intensity);
        h.Add(light->ambient);
    }
    for (const MeshDrawItem& d : meshes) {
        h.Add(static_cast<const void*>(d.mesh));
        h.Add(d.mesh->version);
        h.Add(d.world);
        if (const Material* m = d.material) {
            h.Add(m->color);
            h.Add(m->smoothness);
            h.Add(m->unlit);
            h.AddTexture(m->mainTexture.get());
        }
    }
    return h.h;
}

uint64_t DrawList::UiItemFingerprint(const UiDrawItem& it) {
    Hasher h;
    const Graphic* g = it.graphic;
    h.Add(static_cast<const void*>(g));
    h.Add(it.alpha);
    h.Add(it.clipped);
    if (it.clipped) h.Add(it.clip);
    h.Add(g->color);
    const RectTransform* rt = g->rect();
    h.Add(rt ? rt->localRect() : UiLocalRect(g->node()));
    h.Add(rt ? rt->localToScreen() : UiLocalToScreen(g->node()));
    if (auto* im = dynamic_cast<const Image*>(g)) {
        h.Add(static_cast<const void*>(im->sprite.get()));
        if (im->sprite) {
            h.AddTexture(im->sprite->texture.get());
            h.Add(im->sprite->uv);
            h.Add(im->sprite->border);
        }
        h.Add(im->type);
        h.Add(im->fillMethod);
        h.Add(im->fillAmount);
        h.Add(im->preserveAspect);
    } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
        h.AddTexture(raw->texture.get());
        h.Add(raw->uvRect);
    } else if (auto* t = dynamic_cast<const Text*>(g)) {
        h.Add(t->text);
        h.Add(Vec4(t->fontSize, t->minFontSize, t->lineSpacing, static_cast<float>(t->alignment)));
        h.Add(t->bold);
        h.Add(t->wrap);
        h.Add(t->bestFit);
        h.Add(t->outlineColor);
    }
    return h.h;
}

}  // namespace eng
