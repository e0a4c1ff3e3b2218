/*
 * Collects what a frame has to draw from the World into flat lists, and hashes views and items so
 * that two states can be compared cheaply. Build refills the lists from active objects that are
 * not being destroyed; ViewFingerprint then reads the cameras and light it left, so it has to
 * follow Build. The lists hold plain pointers and keep nothing alive, so they must not outlast the
 * objects they name.
 */
#include "platform/render/DrawList.h"

#include <cmath>
#include <string>
#include <type_traits>

#include "platform/system/System.h"

namespace eng {

PixelBox ClipPixels(const Rect& r) {
    // Rounds outward so that a partly covered pixel stays inside: x 10.4 with width 5.2 gives 10
    // to 16.
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.x + r.width)), static_cast<int>(std::ceil(r.y + r.height))};
}

bool UiItemShows(const UiDrawItem& item) {
    if (item.alpha <= 0.001f) return false;
    if (item.clipped && Empty(ClipPixels(item.clip))) return false;
    if (auto* t = item.graphic->As<Text>(); t && t->text.empty()) return false;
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
    const uint64_t stamp = Node::NewTransformStamp();  // each parent's matrix once for all its children
    for (MeshRenderer* r : world.ComponentsOf<MeshRenderer>()) {
        if (!r->mesh || r->IsDestroying() || !r->isActiveAndEnabled()) continue;
        meshes.push_back({r->mesh.get(), r->sharedMaterial().get(), r->node()->worldMatrixOnce(stamp)});
    }
    for (Camera* cam : world.ComponentsOf<Camera>())
        if (!cam->IsDestroying() && cam->isActiveAndEnabled()) cameras.push_back(cam);
    // The first usable light wins and the others are ignored; with none, light stays null from
    // Clear.
    for (Light* l : world.ComponentsOf<Light>())
        if (!l->IsDestroying() && l->isActiveAndEnabled()) {
            light = l;
            break;
        }
    // Few cameras: an insertion sort keeps equal depths in creation order and allocates nothing.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
    uiBuilder_.Build(world, ui);
}

namespace {

// A running hash over raw bytes. The order of the Add calls is part of the result, and since
// addresses go in too, values can be compared only within one run of the program.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        // Keeps out types that own storage elsewhere, whose own bytes would not show a change of
        // content.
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
        // The address tells textures apart; the version lets a change show while the address stays
        // the same. A null texture adds just its null address.
        Add(static_cast<const void*>(t));
        if (t) Add(t->version);
    }
};

}  // namespace

uint64_t DrawList::ViewFingerprint(const System& sys) const {
    Hasher h;
    h.Add(sys.screenWidth);
    h.Add(sys.screenHeight);
    for (const Camera* c : cameras) {
        h.Add(static_cast<const void*>(c));
        h.Add(c->node()->worldMatrix());
        h.Add(Vec4(c->fieldOfView, c->nearClip, c->farClip, static_cast<float>(c->depth)));
        h.Add(Vec4(c->lensShift, 0.f, 0.f));
        h.Add(c->clearColor);
        h.Add(c->clearSolid);
    }
    if (light) {
        // Only the direction counts: moving the light without turning it leaves the fingerprint as
        // it was.
        h.Add(light->node()->forward());
        h.Add(light->color);
        h.Add(light->intensity);
        h.Add(light->ambient);
    }
    return h.h;
}

uint64_t DrawList::MeshItemFingerprint(const MeshDrawItem& d) {
    Hasher h;
    h.Add(static_cast<const void*>(d.mesh));
    // Build lists no renderer without a mesh, so there is no null check here; the material may be
    // null and is tested below.
    h.Add(d.mesh->version);
    h.Add(d.world);
    if (const Material* m = d.material) {
        h.Add(m->color);
        h.Add(m->smoothness);
        h.Add(m->unlit);
        h.AddTexture(m->mainTexture.get());
    }
    return h.h;
}

uint64_t DrawList::UiItemFingerprint(const UiDrawItem& it) {
    Hasher h;
    const Graphic* g = it.graphic;
    h.Add(static_cast<const void*>(g));
    h.Add(it.alpha);
    h.Add(it.clipped);
    // The rectangle counts only when clipping is on, so a leftover value in an unclipped item
    // changes nothing.
    if (it.clipped) h.Add(it.clip);
    h.Add(g->color);
    const RectTransform* rt = g->rect();
    h.Add(rt ? rt->localRect() : UiLocalRect(g->node()));
    h.Add(rt ? rt->localToScreen() : UiLocalToScreen(g->node()));
    if (auto* im = g->As<Image>()) {
        h.Add(static_cast<const void*>(im->sprite.get()));
        // The sprite's fields are hashed besides its address, so editing a sprite in place shows
        // up as well.
        if (im->sprite) {
            h.AddTexture(im->sprite->texture.get());
            h.Add(im->sprite->uv);
            h.Add(im->sprite->border);
        }
        h.Add(im->type);
        h.Add(im->fillMethod);
        h.Add(im->fillAmount);
        h.Add(im->preserveAspect);
    } else if (auto* raw = g->As<RawImage>()) {
        h.AddTexture(raw->texture.get());
        h.Add(raw->uvRect);
    } else if (auto* t = g->As<Text>()) {
        // A new property that affects how text is drawn must be added here, or changing it would
        // leave the fingerprint equal.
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
