#pragma once
// GPU copies of meshes and textures, made on first use, uploaded again when their version changes,
// and dropped when nothing drew them for a while (a texture or mesh still alive uploads on next use).
#include <unordered_map>

#include "platform/backends/gl/GlCommon.h"
#include "platform/render/Render.h"

namespace eng::gl {

struct MeshGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t hash = 0;
    long lastUsed = 0;
};

class GlGpuCache {
public:
    GlGpuCache();
    ~GlGpuCache();
    GlGpuCache(const GlGpuCache&) = delete;
    GlGpuCache& operator=(const GlGpuCache&) = delete;

    void Init(float maxAnisotropy, bool blendMipmaps);
    void BeginFrame() { ++frame_; }
    long frame() const { return frame_; }
    // Drops what was not used lately (every 120 frames).
    void Evict();

    // Meshes with equal contents share one buffer, so separately built cubies still batch. The VAO
    // reads per-instance attributes 3..11 from `instanceVbo` (their offsets are set per draw).
    const MeshGpu* MeshFor(Mesh& m, GLuint instanceVbo);
    static bool Usable(const Texture* t);
    // The cache's id for a texture (stable while the texture lives), for keys of other caches.
    uint32_t TextureId(Texture* t);
    // The GL texture for t (the 1x1 white one when t is null or has no pixels).
    GLuint TextureFor(Texture* t);
    GLuint white() const { return white_; }

private:
    struct TexGpu {
        GLuint tex = 0;
        unsigned version = 0;
        long lastUsed = 0;
    };
    bool Owns(uint64_t h, unsigned version) const {
        return h && HandleEpoch(h) == epoch_ && HandleVersion(h) == (version & 0xFFFFFF);
    }
    uint32_t epoch_ = 0;
    long frame_ = 0;
    float maxAniso_ = 0;
    bool blendMipmaps_ = true;
    GLuint white_ = 0;
    uint32_t nextMeshId_ = 1, nextTexId_ = 1;
    std::unordered_map<uint32_t, MeshGpu> meshes_;
    std::unordered_map<uint64_t, uint32_t> meshByHash_;
    std::unordered_map<uint32_t, TexGpu> textures_;
};

}  // namespace eng::gl
