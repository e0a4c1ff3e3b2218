// Ray casts against boxes, the built-in meshes and the camera's screen math.
#include <gtest/gtest.h>

#include <limits>

#include "support/TestWorld.h"

namespace {
using namespace eng;

void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class PhysicsTest : public testsupport::WorldTest {
protected:
    Node* Box(const char* name, Vec3 pos, int layer = 0, Vec3 size = Vec3(1)) {
        Node* n = world().CreateNode(name);
        n->localPosition = pos;
        n->layer = layer;
        n->AddComponent<BoxCollider>()->size = size;
        return n;
    }
};

TEST_F(PhysicsTest, NearestHitWithMaskAndDistance) {
    Box("Near", {0, 0, 0}, 0);
    Box("Far", {0, 0, 5}, 3);
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    struct Case {
        float maxDistance;
        int mask;
        const char* expect;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {100, Physics::kAllLayers, "Near", 9.5f},
        {100, 1 << 3, "Far", 14.5f},
        {9.4f, Physics::kAllLayers, nullptr, 0},
        {14.6f, 1 << 3, "Far", 14.5f},
        {100, 1 << 7, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto hit = world().physics().Raycast(ray, c.maxDistance, c.mask);
        if (!c.expect) {
            EXPECT_FALSE(hit.has_value()) << c.maxDistance << " " << c.mask;
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->node->name, c.expect);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        ExpectVecNear(hit->normal, {0, 0, -1});
        ExpectVecNear(hit->point, ray.GetPoint(c.distance));
    }
}

TEST_F(PhysicsTest, RotatedScaledBoxGivesTheWorldNormalOfTheFace) {
    Node* parent = world().CreateNode("P");
    parent->localScale = {2, 1, 1};
    Node* b = Box("B", {0, 0, 0});
    b->SetParent(parent, false);
    b->SetLocalEulerAngles({0, 0, 45});  // a diamond in the xy plane, stretched along x
    // The diamond's upper-left edge runs from (-sqrt2, 0) to (0, sqrt2 / 2): y = (x + sqrt2) / 2.
    auto hit = world().physics().Raycast({{-10, 0.2f, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 0.4f - std::sqrt(2.f), 1e-4f);
    EXPECT_NEAR(hit->distance, 10.4f - std::sqrt(2.f), 1e-4f);
    ExpectVecNear(hit->normal, glm::normalize(Vec3(-1, 2, 0)));  // perpendicular to the edge (2, 1)
}

TEST_F(PhysicsTest, InactiveDisabledAndInsideAreIgnored) {
    Node* a = Box("A", {0, 0, 0});
    Node* b = Box("B", {0, 0, 3});
    Node* c = Box("C", {0, 0, 6});
    a->SetActive(false);
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    auto hit = world().physics().Raycast({{0, 0, -5}, {0, 0, 2}});  // direction need not be unit
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, c);
    EXPECT_NEAR(hit->distance, 10.5f, 1e-4f);
    EXPECT_FALSE(world().physics().Raycast({{0, 0, 6}, {0, 0, 1}}).has_value());  // starts inside C
    EXPECT_FALSE(world().physics().Raycast({{0, 0, -5}, {0, 0, 0}}).has_value());
}

// Every triangle's right-handed normal agrees with its vertex normals; normals are unit length.
void CheckMesh(const Mesh& m, Vec3 halfExtent) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-9f) continue;
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.f) << m.name << " triangle " << i / 3;
    }
    for (const Vertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << m.name;
        EXPECT_GE(v.uv.x, -1e-5f);
        EXPECT_LE(v.uv.x, 1 + 1e-5f);
        EXPECT_GE(v.uv.y, -1e-5f);
        EXPECT_LE(v.uv.y, 1 + 1e-5f);
    }
    ExpectVecNear(m.boundsMax, halfExtent);
    ExpectVecNear(m.boundsMin, -halfExtent);
}

TEST(Mesh, BuiltinsWindOutwardWithUnitNormals) {
    auto quad = Mesh::Quad(2, 1);
    CheckMesh(*quad, {1, 0.5f, 0});
    for (auto& v : quad->vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    CheckMesh(*Mesh::Box({1, 2, 3}), {0.5f, 1, 1.5f});
    auto rounded = Mesh::RoundedBox(Vec3(1), 0.12f, 4);
    CheckMesh(*rounded, Vec3(0.5f));
    for (auto& v : rounded->vertices) EXPECT_GT(glm::dot(v.normal, v.position), 0.f);  // outward
    CheckMesh(*Mesh::RoundedBox({1, 1, 0.2f}, 5.f, 3), {0.5f, 0.5f, 0.1f});            // radius clamped
    CheckMesh(*Mesh::RoundedBox(Vec3(1), 0.f, 4), Vec3(0.5f));
    // Segments from a template are capped: any count builds the mesh of 64 (it asked for gigabytes).
    EXPECT_EQ(Mesh::RoundedBox(Vec3(1), 0.2f, std::numeric_limits<int>::max())->vertices.size(),
              Mesh::RoundedBox(Vec3(1), 0.2f, 64)->vertices.size());
}

TEST(Mesh, RoundedBoxIsSmoothAcrossFaceSeams) {
    auto m = Mesh::RoundedBox(Vec3(1), 0.2f, 6);
    // Vertices at the same place carry the same normal (no hard edges).
    for (size_t i = 0; i < m->vertices.size(); i += 7)
        for (size_t j = 0; j < m->vertices.size(); ++j)
            if (glm::length(m->vertices[i].position - m->vertices[j].position) < 1e-6f)
                ExpectVecNear(m->vertices[i].normal, m->vertices[j].normal, 1e-4f);
}

TEST_F(PhysicsTest, MaterialIsAPrivateCopyOnRequest) {
    auto shared = std::make_shared<Material>();
    shared->color = Color::FromHex(0xff0000ff);
    auto* a = world().CreateNode("A")->AddComponent<MeshRenderer>();
    auto* b = world().CreateNode("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    Material* own = a->material();
    own->color = Color::FromHex(0x00ff00ff);
    EXPECT_EQ(a->material(), own);  // the same copy from now on
    EXPECT_EQ(shared->color, Color::FromHex(0xff0000ff));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_NE(a->sharedMaterial(), shared);
    auto* empty = world().CreateNode("E")->AddComponent<MeshRenderer>();
    EXPECT_NE(empty->material(), nullptr);
}

TEST_F(PhysicsTest, CameraScreenMathRoundTripsAndKeepsRightOnTheRight) {
    system().screenWidth = 540;
    system().screenHeight = 960;
    Node* cn = world().CreateNode("Cam");
    cn->tag = "MainCamera";
    cn->localPosition = {0, 0, -10};
    auto* cam = cn->AddComponent<Camera>();
    world().CreateNode("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_NEAR(cam->aspect(), 540.f / 960.f, 1e-6f);

    Ray centre = cam->ScreenPointToRay({270, 480});
    ExpectVecNear(centre.direction, {0, 0, 1});
    const Vec2 points[] = {{0, 0}, {540, 960}, {100, 700}, {270, 480}};
    for (Vec2 p : points) {
        Ray r = cam->ScreenPointToRay(p);
        EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
        Vec3 s = cam->WorldToScreenPoint(r.GetPoint(7.f));
        EXPECT_NEAR(s.x, p.x, 1e-2f);
        EXPECT_NEAR(s.y, p.y, 1e-2f);
    }
    // The top edge of the view is fieldOfView / 2 above the axis.
    Ray top = cam->ScreenPointToRay({270, 960});
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.f, 1e-3f);
    // +x of the world is to the right, +y up, and z is the distance in front.
    Vec3 s = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(s.x, 270.f);
    EXPECT_GT(s.y, 480.f);
    EXPECT_NEAR(s.z, 10.f, 1e-4f);
    // A quad in front of the camera has its front (normal -z) towards the camera.
    EXPECT_LT(glm::dot(Vec3(0, 0, -1), centre.direction), 0.f);
}

}  // namespace
