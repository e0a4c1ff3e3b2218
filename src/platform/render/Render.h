#pragma once
// Rendering data: textures, sprites, materials, meshes, mesh renderers, camera, light.
// The backend's Renderer draws a World from these; game code never talks to the GPU.
//
// Conventions: a triangle's front is the side its right-handed normal (b - a) x (c - a) points to,
// and the built-in meshes wind so that this is the outward normal. The camera looks along its node's
// +z with +x to the right and +y up (a left-handed view), so front faces come out clockwise on the
// screen: the renderer culls counter-clockwise ones (glFrontFace(GL_CW)). Texture v = 0 is the
// bottom row of the image.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace eng {

// Pixels live on the CPU side (RGBA8, top row first); the renderer uploads them when `version` changes.
struct Texture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    unsigned version = 1;  // bump after changing rgba
    uint64_t gpu = 0;      // backend handle, owned by the renderer (64 bits on every target)
    bool filterLinear = true;
    bool wrapRepeat = false;
};
using TexturePtr = std::shared_ptr<Texture>;

// A region of a texture, with a nine-slice border in pixels (left, bottom, right, top).
struct Sprite {
    std::string name;
    TexturePtr texture;
    Rect uv{0, 0, 1, 1};  // in texture fractions
    Vec4 border{0.f};
    float pixelsPerUnit = 100.f;
    Vec2 size() const {
        return texture ? Vec2(uv.width * texture->width, uv.height * texture->height) : Vec2(0);
    }
};
using SpritePtr = std::shared_ptr<Sprite>;

struct Material {
    std::string name;
    TexturePtr mainTexture;
    Color color;
    float smoothness = 0.5f;  // specular strength of the lit shader
    bool unlit = false;
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};
using MaterialPtr = std::shared_ptr<Material>;

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    unsigned version = 1;
    uint64_t gpu = 0;
    // The box around the vertices: the renderer redraws only the pixels of meshes that moved by it,
    // so after changing vertices call RecalculateBounds (and bump version). A mesh whose bounds were
    // never made (all zero with vertices) makes its changes redraw the whole frame.
    Vec3 boundsMin{0.f}, boundsMax{0.f};
    void RecalculateBounds();

    // Built-in shapes, centred on the origin.
    // In the xy plane, front and normal towards -z (so a quad at z = -0.5 of a unit cube faces out
    // of its -z side, towards a camera in front of it); uv (0, 0) at (-w/2, -h/2), u along +x.
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    // 24 vertices, flat normals, uv 0..1 on each face.
    static std::shared_ptr<Mesh> Box(Vec3 size = Vec3(1));
    // A box with rounded edges and corners (radius in the same units, clamped to half the smallest
    // side; `segments` per quarter round, 2 to 64: a template cannot ask for a mesh that fills the
    // memory), smooth normals, uv 0..1 on each face.
    static std::shared_ptr<Mesh> RoundedBox(Vec3 size, float radius, int segments);
};
using MeshPtr = std::shared_ptr<Mesh>;

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    // Assigning shares a material; material() gives this renderer a private copy first (an empty
    // material when none was set), and returns that same copy afterwards.
    void SetSharedMaterial(MaterialPtr m) {
        material_ = std::move(m);
        privateCopy_ = false;
    }
    const MaterialPtr& sharedMaterial() const { return material_; }
    Material* material();
    ENG_COMPONENT(MeshRenderer)
    void ReadTemplate(const Json& j, TemplateContext& ctx);

private:
    MaterialPtr material_;
    bool privateCopy_ = false;
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.1f, farClip = 100.f;
    Color clearColor = Color::FromHex(0xdfe9f5ff);
    bool clearSolid = true;
    int depth = 0;  // cameras draw in depth order
    // Off-centre view: the point straight ahead shows this far from the screen's centre, in
    // normalised units (1 = half the screen), so a scene can be centred in part of the screen.
    Vec2 lensShift{0.f};
    // Screen coordinates: pixels of the window (System screen size), origin bottom-left, y up.
    // The ray starts on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;  // z = distance along the view
    Mat4 viewMatrix() const;        // world -> camera space (x right, y up, z forward), scale ignored
    Mat4 projectionMatrix() const;  // left-handed perspective, clip z from -1 (near) to 1 (far)
    float aspect() const;
    static Camera* main();  // the first enabled camera tagged "MainCamera", else the first camera
    ENG_COMPONENT(Camera, fieldOfView, nearClip, farClip, clearColor, clearSolid, depth)
    void ReadTemplate(const Json& j, TemplateContext& ctx);
};

class Light : public Component {
public:
    Color color;
    float intensity = 1.f;
    Color ambient = Color::FromHex(0x7f8a99ff);
    // Shines along the node's forward (+z) direction.
    ENG_COMPONENT(Light, color, intensity, ambient)
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int batches3d = 0;
    int batchesUi = 0;
};

// Implemented by each backend.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
    virtual const FrameStats& stats() const = 0;
    // PNG of what was last rendered; false when there is nothing to capture.
    virtual bool Capture(const std::string& pngPath) = 0;
};

}  // namespace eng
