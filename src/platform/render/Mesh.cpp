#include <algorithm>
#include <cmath>

#include "platform/render/Render.h"

namespace eng {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0.f);
        return;
    }
    boundsMin = boundsMax = vertices[0].position;
    for (auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

namespace {

// One face as a grid: corner + u * su + v * sv for the given coordinates along u and v (0..1 along
// the face), wound so that its front is `front`. `shape` maps a flat point to its final place/normal.
template <class Shape>
void AddGrid(Mesh& m, Vec3 origin, Vec3 uAxis, Vec3 vAxis, Vec3 front, const std::vector<float>& us,
             const std::vector<float>& vs, Shape shape) {
    const bool flip = glm::dot(glm::cross(uAxis, vAxis), front) < 0;
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const uint32_t cols = static_cast<uint32_t>(us.size());
    for (float v : vs)
        for (float u : us) {
            Vertex vx;
            vx.position = origin + uAxis * u + vAxis * v;
            vx.uv = {u, v};
            shape(vx);
            m.vertices.push_back(vx);
        }
    for (uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (uint32_t i = 0; i + 1 < cols; ++i) {
            uint32_t a = base + j * cols + i, b = a + 1, c = a + cols + 1, d = a + cols;
            if (flip)
                m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
            else
                m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        }
}

struct FaceFrame {
    Vec3 normal, u, v;
};
// The six faces of a box; u is "right" and v "up" for a camera looking at the face from outside,
// so textures read unmirrored.
const FaceFrame kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // -z (front, towards a camera on -z)
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // +z
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // +x
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // -x
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // +y
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // -y
};

}  // namespace

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const float w = width * 0.5f, h = height * 0.5f;
    const Vec3 n(0, 0, -1);
    m->vertices = {
        {{-w, -h, 0}, n, {0, 0}}, {{w, -h, 0}, n, {1, 0}}, {{w, h, 0}, n, {1, 1}}, {{-w, h, 0}, n, {0, 1}}};
    m->indices = {0, 2, 1, 0, 3, 2};
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const Vec3 h = size * 0.5f;
    for (const FaceFrame& f : kFaces) {
        const Vec3 su = f.u * glm::dot(glm::abs(f.u), size), sv = f.v * glm::dot(glm::abs(f.v), size);
        const Vec3 origin = f.normal * glm::dot(glm::abs(f.normal), h) - su * 0.5f - sv * 0.5f;
        AddGrid(*m, origin, su, sv, f.normal, {0.f, 1.f}, {0.f, 1.f},
                [&](Vertex& v) { v.normal = f.normal; });
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::RoundedBox(Vec3 size, float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "RoundedBox";
    size = glm::abs(size);
    const Vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    const Vec3 inner = h - Vec3(r);
    // Each face carries half of every quarter round next to it; steps are spaced by equal angles.
    const int steps = std::max(1, (std::clamp(segments, 2, 64) + 1) / 2);
    for (const FaceFrame& f : kFaces) {
        const float lenU = glm::dot(glm::abs(f.u), size), lenV = glm::dot(glm::abs(f.v), size);
        // Offsets along one side: the rounded band, the flat middle, the other band (0..1 of the side).
        auto coords = [&](float len) {
            std::vector<float> c;
            if (len <= 0) return std::vector<float>{0.f, 1.f};
            const float half = len * 0.5f, in = half - r;
            auto push = [&](float off) { c.push_back((off + half) / len); };
            if (r <= 0) {
                push(-half);
                push(half);
                return c;
            }
            for (int k = steps; k >= 0; --k) push(-in - r * std::tan(0.78539816f * k / steps));
            for (int k = in > 0 ? 0 : 1; k <= steps; ++k) push(in + r * std::tan(0.78539816f * k / steps));
            return c;
        };
        const Vec3 su = f.u * lenU, sv = f.v * lenV;
        const Vec3 origin = f.normal * glm::dot(glm::abs(f.normal), h) - su * 0.5f - sv * 0.5f;
        AddGrid(*m, origin, su, sv, f.normal, coords(lenU), coords(lenV), [&](Vertex& v) {
            // Pull the flat point onto the rounded surface: nearest point of the inner box + radius.
            const Vec3 c = glm::clamp(v.position, -inner, inner);
            const Vec3 d = v.position - c;
            const float dl = glm::length(d);
            v.normal = dl > 1e-6f ? d / dl : f.normal;
            v.position = r > 0 ? c + v.normal * r : v.position;
        });
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace eng
