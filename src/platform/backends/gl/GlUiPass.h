#pragma once
// The UI pass: turns the frame's UI draw list into screen-space quads (sprites and text images from
// the atlas where they fit), batches consecutive quads with the same texture and scissor, and draws
// them over the 3D picture.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlAtlas.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/backends/gl/TextRaster.h"
#include "platform/backends/gl/UiGeometry.h"
#include "platform/render/DrawList.h"

namespace eng::gl {

class GlUiPass {
public:
    GlUiPass(GlGpuCache& cache, GlAtlas& atlas) : cache_(cache), atlas_(atlas) {}
    ~GlUiPass();
    void Init(TextRasterizer* text);
    // Makes the quads of the frame's items and notes the pixels each one covers (boxes()).
    void Build(const std::vector<UiDrawItem>& items);
    // Draws what Build made over the 3D picture; a non-empty `limit` keeps every pixel outside it.
    void Submit(const UiProgram& prog, int width, int height, const PixelBox& limit, FrameStats& stats);
    // Per item of the last Build, in its order: the pixels its quads cover (empty if none).
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    // Drops text images not drawn lately (every 120 frames).
    void Evict();

private:
    struct Scissor {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Scissor& o) const {
            return on == o.on && (!on || (x == o.x && y == o.y && w == o.w && h == o.h));
        }
    };
    struct Vert {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    struct Batch {
        GLuint tex;
        Scissor scissor;
        uint32_t first, count;
    };
    struct TextGpu {
        GLuint tex = 0;             // own texture, for images too big for the atlas
        AtlasEntry slot;            // else its place in the atlas
        std::vector<uint8_t> rgba;  // kept to put it back after the atlas is cleared
        int w = 0, h = 0, pad = 0;
        bool baked = false;  // colours are in the image (outline); else it is a white mask
        long lastUsed = 0;
    };

    void EmitGraphic(const UiDrawItem& item, const Scissor& sc);
    void Emit(GLuint tex, const Scissor& sc, const Mat4& toScreen, Color c, Vec2 uvOff = Vec2(0.f),
              Vec2 uvScale = Vec2(1.f));
    const TextGpu* TextFor(Text& t, Vec2 rectSize, float scale);

    GlGpuCache& cache_;
    GlAtlas& atlas_;
    TextRasterizer* text_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vboBytes_ = 0, iboBytes_ = 0;
    std::unordered_map<std::string, TextGpu> texts_;
    std::vector<Vert> verts_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<PixelBox> boxes_;
    UiGeometry geom_;
};

}  // namespace eng::gl
