/*
 * Builds a block of rounded cubies with coloured stickers out of generated meshes and textures.
 * Awake runs Build under the component's own node and then, if asked, lays a shadow quad beneath
 * it. Each Build makes one set of meshes and materials that its cubies share, while the sticker
 * and shadow textures are shared between builds through weak caches.
 */
#include "app/demo/DemoCube.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "app/demo/DemoOrbit.h"

namespace demo {

using namespace eng;

namespace {

// Opposite faces carry the classic opposite colours: white/yellow, red/orange, blue/green.
struct FaceDef {
    Vec3 dir;
    uint32_t color;
};
const FaceDef kFaces[6] = {
    {{0, 1, 0}, 0xf4f6faff},   // up: white
    {{0, -1, 0}, 0xffd23fff},  // down: yellow
    {{-1, 0, 0}, 0xff8a1fff},  // left: orange
    {{1, 0, 0}, 0xe8394bff},   // right: red
    {{0, 0, -1}, 0x2f80f7ff},  // front: blue
    {{0, 0, 1}, 0x22b573ff},   // back: green
};
const Color kBody = Color::FromHex(0x1b1e25ff);

struct Shared {
    MeshPtr body, face;
    MaterialPtr bodyMat;
    // Runs parallel to kFaces, so one index f picks both a sticker's direction and its colour.
    MaterialPtr faceMat[6];
};

Shared MakeShared() {
    Shared s;
    s.body = Mesh::RoundedBox(Vec3(0.97f), 0.12f, 3);
    s.face = Mesh::Quad(0.9f, 0.9f);
    s.bodyMat = std::make_shared<Material>();
    s.bodyMat->name = "DemoBody";
    s.bodyMat->color = kBody;
    s.bodyMat->smoothness = 0.55f;
    TexturePtr tex = DemoCube::FaceTexture();
    for (int f = 0; f < 6; ++f) {
        s.faceMat[f] = std::make_shared<Material>();
        s.faceMat[f]->name = "DemoFace" + std::to_string(f);
        s.faceMat[f]->mainTexture = tex;
        s.faceMat[f]->color = Color::FromHex(kFaces[f].color);
        s.faceMat[f]->smoothness = 0.7f;
    }
    return s;
}

// Smoothstep: 0 up to e0, 1 from e1, easing in and out between them; e0 and e1 must differ. A
// quarter of the way gives 0.0625 * 2.5 = 0.156.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

TexturePtr DemoCube::FaceTexture() {
    // The weak pointer lets the texture go with its last user; the next call then draws it again.
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    auto t = std::make_shared<Texture>();
    t->name = "DemoFace";
    const int n = 128;
    t->width = t->height = n;
    t->rgba.resize(n * n * 4);
    // The quad is a little smaller than the body's face; the sticker covers most of it, with the
    // body colour around it so the edge blends into the cubie.
    const float half = 0.445f, radius = 0.13f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Vec2 p((x + 0.5f) / n - 0.5f, 0.5f - (y + 0.5f) / n);
            Vec2 q = glm::abs(p) - Vec2(half - radius);
            // Signed distance to the rounded square's edge, negative inside. At p = (0.445, 0), q
            // is (0.13, -0.315), so d = 0.13 + 0 - 0.13 = 0.
            float d = glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
            // d * n is the distance in pixels, which makes the edge a blend one pixel wide, half
            // covered at d = 0.
            float cover = std::clamp(0.5f - d * n, 0.f, 1.f);
            // A soft sheen towards the top and a slightly darker rim give the sticker some depth.
            float shade = 0.9f + 0.1f * Smooth(-0.45f, 0.45f, p.y);
            shade *= 1.f - 0.08f * Smooth(-0.05f, 0.f, d);
            Vec3 body(kBody.r, kBody.g, kBody.b);
            Vec3 c = glm::mix(body, Vec3(shade), cover);
            uint8_t* px = &t->rgba[(y * n + x) * 4];
            px[0] = static_cast<uint8_t>(c.x * 255 + 0.5f);
            px[1] = static_cast<uint8_t>(c.y * 255 + 0.5f);
            px[2] = static_cast<uint8_t>(c.z * 255 + 0.5f);
            px[3] = 255;
        }
    cached = t;
    return t;
}

int DemoCube::Build(Node* parent, int n, float spacing, bool hideInnerFaces) {
    n = std::clamp(n, 1, 20);
    Shared s = MakeShared();
    World& w = parent->world();
    // Centres the block on the parent: for n = 3, c is 1 and the cubies sit at -1, 0 and 1; for n
    // = 4 they run from -1.5 to 1.5, before spacing.
    const float c = (n - 1) * 0.5f;
    int made = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                // Only the shell is built: 26 cubies for n = 3, and 8000 - 5832 = 2168 for n = 20.
                bool surface = x == 0 || y == 0 || z == 0 || x == n - 1 || y == n - 1 || z == n - 1;
                if (!surface) continue;
                Node* cubie = w.CreateNode(fmt::format("Cubie_{}_{}_{}", x, y, z), parent);
                cubie->localPosition = Vec3(x - c, y - c, z - c) * spacing;
                Node* body = w.CreateNode("Body", cubie);
                auto* br = body->AddComponent<MeshRenderer>();
                br->mesh = s.body;
                br->SetSharedMaterial(s.bodyMat);
                const int idx[3] = {x, y, z};
                for (int f = 0; f < 6; ++f) {
                    const Vec3 d = kFaces[f].dir;
                    Node* face = w.CreateNode(fmt::format("Face{}", f), cubie);
                    // The body's half width is 0.485, so the sticker floats 0.002 above it and the
                    // two surfaces don't fight for depth.
                    face->localPosition = d * 0.487f;
                    face->localRotation = glm::rotation(Vec3(0, 0, -1), d);
                    auto* fr = face->AddComponent<MeshRenderer>();
                    fr->mesh = s.face;
                    fr->SetSharedMaterial(s.faceMat[f]);
                    int axis = d.x != 0 ? 0 : d.y != 0 ? 1 : 2;
                    float sign = d[axis];
                    // Index 0 is the outer layer for a negative direction, n - 1 for a positive
                    // one; with n = 1 both hold and all six stickers show.
                    bool outer = sign > 0 ? idx[axis] == n - 1 : idx[axis] == 0;
                    if (hideInnerFaces && !outer) face->SetActive(false);
                }
                ++made;
            }
    return made;
}

TexturePtr DemoCube::ShadowTexture() {
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    auto t = std::make_shared<Texture>();
    t->name = "DemoShadow";
    const int n = 128;
    t->width = t->height = n;
    t->rgba.resize(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // A soft rounded-square blob: dense under the cube, fading out well before the edge.
            Vec2 p = (Vec2(x + 0.5f, y + 0.5f) / float(n) - 0.5f) * 2.f;
            Vec2 q = glm::abs(p) - Vec2(0.25f);
            float d = glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f);
            // Full inside the inner square and gone at d = 0.7, which along an axis is 0.95 from
            // the centre, short of the texture's edge at 1.
            float a = 1.f - Smooth(0.f, 0.7f, d);
            uint8_t* px = &t->rgba[(y * n + x) * 4];
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(a * a * 255 + 0.5f);
        }
    cached = t;
    return t;
}

void DemoCube::Awake() {
    Build(node(), size, spacing, hideInnerFaces);
    if (!shadow) return;
    Node* s = world().CreateNode("Shadow", node());
    // Half the block plus a gap of 0.45: size 3 at spacing 1 puts the shadow 1.95 below the
    // centre.
    s->localPosition = Vec3(0, -(size * spacing * 0.5f + 0.45f), 0);
    s->localRotation = glm::rotation(Vec3(0, 0, -1), Vec3(0, 1, 0));
    auto* r = s->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Quad(size * spacing * 1.9f, size * spacing * 1.9f);
    auto m = std::make_shared<Material>();
    m->name = "DemoShadow";
    m->mainTexture = ShadowTexture();
    m->color = Color{0.16f, 0.2f, 0.3f, 0.42f};
    m->unlit = true;
    r->SetSharedMaterial(m);
}

void RegisterDemoComponents() {
    RegisterComponents<DemoCube, DemoOrbit>();
}

}  // namespace demo
