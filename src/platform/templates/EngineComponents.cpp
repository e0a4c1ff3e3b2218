// The engine's own components in the template factory, and their readers beyond the declared fields.
#include <algorithm>
#include <map>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/resources/Resources.h"
#include "platform/system/System.h"
#include "platform/templates/Templates.h"

namespace eng {
namespace {

// Built-in meshes are shared by everything that asks for the same shape, so the renderer can batch
// them; the cache belongs to one world at a time.
MeshPtr SharedMesh(World& w, const std::string& key, const std::function<MeshPtr()>& make) {
    static std::map<std::string, MeshPtr> cache;
    static World* owner = nullptr;
    if (owner != &w) {
        cache.clear();
        owner = &w;
        w.OnTeardown([] {
            cache.clear();
            owner = nullptr;
        });
    }
    auto& m = cache[key];
    if (!m) m = make();
    return m;
}

}  // namespace

void MeshRenderer::ReadTemplate(const Json& j, TemplateContext& ctx) {
    std::string kind;
    ctx.Field(j, "mesh", kind);
    if (kind == "quad") {
        float w = 1, h = 1;
        ctx.Field(j, "width", w);
        ctx.Field(j, "height", h);
        mesh = SharedMesh(ctx.world(), fmt::format("quad:{}:{}", w, h), [&] { return Mesh::Quad(w, h); });
    } else if (kind == "box") {
        Vec3 size(1.f);
        ctx.Field(j, "size", size);
        mesh = SharedMesh(ctx.world(), fmt::format("box:{}:{}:{}", size.x, size.y, size.z),
                          [&] { return Mesh::Box(size); });
    } else if (kind == "roundedBox") {
        Vec3 size(1.f);
        float radius = 0.1f;
        int segments = 4;
        ctx.Field(j, "size", size);
        ctx.Field(j, "radius", radius);
        ctx.Field(j, "segments", segments);
        // The light profile: a chamfer-like round (about a third of the triangles) looks the same at
        // phone size and costs the rasteriser far less.
        if (ctx.world().system().lowDetail) segments = std::min(segments, 2);
        mesh = SharedMesh(ctx.world(),
                          fmt::format("rbox:{}:{}:{}:{}:{}", size.x, size.y, size.z, radius, segments),
                          [&] { return Mesh::RoundedBox(size, radius, segments); });
    } else if (!kind.empty()) {
        log::Warning("Templates -> \"{}\": unknown mesh \"{}\"", ctx.templatePath, kind);
    }
    MaterialPtr shared;
    ctx.Field(j, "material", shared);
    if (shared) SetSharedMaterial(shared);
    if (j.contains("color")) {
        Color c;
        ctx.Field(j, "color", c);
        material()->color = c;  // a tint of its own
    }
}

// "near" and "far" are short names of nearClip and farClip, which win when both are given.
void Camera::ReadTemplate(const Json& j, TemplateContext& ctx) {
    if (!j.contains("nearClip")) ctx.Field(j, "near", nearClip);
    if (!j.contains("farClip")) ctx.Field(j, "far", farClip);
}

void RegisterUiComponents();  // platform/ui/UiTemplates.cpp

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponents<BoxCollider, MeshRenderer, Camera, Light, AudioSource, AudioListener>();
    RegisterUiComponents();
}

}  // namespace eng
