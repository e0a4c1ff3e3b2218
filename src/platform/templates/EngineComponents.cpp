// Template readers of the engine's own components.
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

void ReadMeshRenderer(MeshRenderer& r, const Json& j, TemplateContext& ctx) {
    std::string mesh;
    ctx.Field(j, "mesh", mesh);
    if (mesh == "quad") {
        float w = 1, h = 1;
        ctx.Field(j, "width", w);
        ctx.Field(j, "height", h);
        r.mesh = SharedMesh(ctx.world(), fmt::format("quad:{}:{}", w, h), [&] { return Mesh::Quad(w, h); });
    } else if (mesh == "box") {
        Vec3 size(1.f);
        ctx.Field(j, "size", size);
        r.mesh = SharedMesh(ctx.world(), fmt::format("box:{}:{}:{}", size.x, size.y, size.z),
                            [&] { return Mesh::Box(size); });
    } else if (mesh == "roundedBox") {
        Vec3 size(1.f);
        float radius = 0.1f;
        int segments = 4;
        ctx.Field(j, "size", size);
        ctx.Field(j, "radius", radius);
        ctx.Field(j, "segments", segments);
        // The light profile: a chamfer-like round (about a third of the triangles) looks the same at
        // phone size and costs the rasteriser far less.
        if (ctx.world().system().lowDetail) segments = std::min(segments, 2);
        r.mesh = SharedMesh(ctx.world(),
                            fmt::format("rbox:{}:{}:{}:{}:{}", size.x, size.y, size.z, radius, segments),
                            [&] { return Mesh::RoundedBox(size, radius, segments); });
    } else if (!mesh.empty()) {
        log::Warning("Templates -> \"{}\": unknown mesh \"{}\"", ctx.templatePath, mesh);
    }
    std::string material;
    ctx.Field(j, "material", material);
    if (!material.empty()) r.SetSharedMaterial(ctx.world().resources().LoadMaterial(material));
    if (j.contains("color")) {
        Color c;
        ctx.Field(j, "color", c);
        r.material()->color = c;  // a tint of its own
    }
}

void ReadAudioSource(AudioSource& a, const Json& j, TemplateContext& ctx) {
    std::string clip;
    ctx.Field(j, "clip", clip);
    if (!clip.empty()) a.clip = ctx.world().resources().LoadAudioClip(clip);
    ctx.Field(j, "volume", a.volume);
    ctx.Field(j, "loop", a.loop);
    ctx.Field(j, "mute", a.mute);
    ctx.Field(j, "playOnAwake", a.playOnAwake);
}

}  // namespace

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<BoxCollider>("BoxCollider", [](BoxCollider& b, const Json& j, TemplateContext& ctx) {
        ctx.Field(j, "center", b.center);
        ctx.Field(j, "size", b.size);
    });
    RegisterComponent<MeshRenderer>("MeshRenderer", ReadMeshRenderer);
    RegisterComponent<Camera>("Camera", [](Camera& c, const Json& j, TemplateContext& ctx) {
        ctx.Field(j, "fieldOfView", c.fieldOfView);
        ctx.Field(j, "near", c.nearClip);
        ctx.Field(j, "far", c.farClip);
        ctx.Field(j, "nearClip", c.nearClip);
        ctx.Field(j, "farClip", c.farClip);
        ctx.Field(j, "clearColor", c.clearColor);
        ctx.Field(j, "clearSolid", c.clearSolid);
        ctx.Field(j, "depth", c.depth);
    });
    RegisterComponent<Light>("Light", [](Light& l, const Json& j, TemplateContext& ctx) {
        ctx.Field(j, "color", l.color);
        ctx.Field(j, "intensity", l.intensity);
        ctx.Field(j, "ambient", l.ambient);
    });
    RegisterComponent<AudioSource>("AudioSource", ReadAudioSource);
    RegisterComponent<AudioListener>("AudioListener", nullptr);
}

namespace {
const bool kRegistered = (RegisterEngineComponents(), true);
}

}  // namespace eng
