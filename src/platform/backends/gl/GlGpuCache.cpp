/*
 * Keeps GL buffers and textures for the CPU-side meshes and textures, found through a handle
 * stored in the object's own gpu field. A lookup first tries that handle, then uploads if it is
 * stale; meshes also go through a content hash, so equal ones end up on the same buffers. Lookups
 * stamp entries with the current frame, which Evict compares with its age limit. The calls that
 * create, upload or delete need the GL context current, the destructor included.
 */
#include "platform/backends/gl/GlGpuCache.h"

#include <algorithm>
#include <cstddef>

namespace eng::gl {

namespace {

// Gives each cache its own number, so a handle left in a mesh or texture by an earlier cache is
// not taken for one of this cache's ids.
uint32_t g_epochs = 0;

// Passing an earlier result as h continues the hash over a second block.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void DeleteMesh(MeshGpu& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

}  // namespace

GlGpuCache::GlGpuCache() : epoch_(++g_epochs) {}

GlGpuCache::~GlGpuCache() {
    for (auto& [id, m] : meshes_) DeleteMesh(m);
    for (auto& [id, t] : textures_)
        if (t.tex) glDeleteTextures(1, &t.tex);
    if (white_) glDeleteTextures(1, &white_);
}

void GlGpuCache::Init(float maxAnisotropy, bool blendMipmaps) {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    blendMipmaps_ = blendMipmaps;
    maxAniso_ = 0;
    // Without the extension maxAniso_ stays 0, which TextureFor reads as off; with it, the request
    // is capped at the driver's limit.
    if (maxAnisotropy > 1 && gl::HasExtension("GL_EXT_texture_filter_anisotropic")) {
        float driverMax = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &driverMax);
        maxAniso_ = std::min(maxAnisotropy, driverMax);
    }
}

const MeshGpu* GlGpuCache::MeshFor(Mesh& m, GLuint instanceVbo) {
    if (m.vertices.empty() || m.indices.empty()) return nullptr;
    // The usual path: a handle of this cache with the current version needs no hashing. It can
    // still miss when the entry was evicted.
    if (Owns(m.gpu, m.version)) {
        if (auto it = meshes_.find(HandleId(m.gpu)); it != meshes_.end()) {
            it->second.lastUsed = frame_;
            return &it->second;
        }
    }
    uint64_t h = Fnv(m.vertices.data(), m.vertices.size() * sizeof(Vertex));
    h = Fnv(m.indices.data(), m.indices.size() * sizeof(uint32_t), h);
    // Mixing in the vertex count tells apart the same bytes split differently between vertices and
    // indices.
    h ^= m.vertices.size() * 0x9e3779b97f4a7c15ull;
    if (auto it = meshByHash_.find(h); it != meshByHash_.end()) {
        if (auto mt = meshes_.find(it->second); mt != meshes_.end()) {
            m.gpu = PackHandle(epoch_, it->second, m.version);
            mt->second.lastUsed = frame_;
            return &mt->second;
        }
    }
    // A changed mesh gets new buffers rather than overwriting its old ones, which other meshes may
    // share; the old ones wait for Evict.
    MeshGpu g;
    g.hash = h;
    g.lastUsed = frame_;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, m.vertices.size() * sizeof(Vertex), m.vertices.data(), GL_STATIC_DRAW);
    // The VAO records this binding, so it must be made while the VAO is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, m.indices.size() * sizeof(uint32_t), m.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Divisor 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers must be set before drawing, as GlMeshPass does for each batch.
    for (int a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    uint32_t nid = nextMeshId_++;
    meshes_[nid] = g;
    meshByHash_[h] = nid;
    m.gpu = PackHandle(epoch_, nid, m.version);
    // References into an unordered_map survive later insertions, so the pointer holds until Evict
    // removes the entry.
    return &meshes_[nid];
}

bool GlGpuCache::Usable(const Texture* t) {
    return t && t->width > 0 && t->height > 0 &&
           t->rgba.size() >= static_cast<size_t>(t->width) * t->height * 4;
}

uint32_t GlGpuCache::TextureId(Texture* t) {
    // The version is left out of this test: the id must outlast changes to the pixels, and TexGpu
    // tracks the uploaded version itself.
    if (t->gpu && HandleEpoch(t->gpu) == epoch_) {
        if (auto it = textures_.find(HandleId(t->gpu)); it != textures_.end()) {
            it->second.lastUsed = frame_;
            return it->first;
        }
    }
    // No GL texture is made yet, so a sprite that is drawn just from the atlas costs an id and no
    // texture memory here.
    uint32_t id = nextTexId_++;
    TexGpu g;
    g.lastUsed = frame_;
    textures_.emplace(id, g);
    t->gpu = PackHandle(epoch_, id, 0);
    return id;
}

GLuint GlGpuCache::TextureFor(Texture* t) {
    if (!Usable(t)) return white_;
    TexGpu& g = textures_[TextureId(t)];
    // The wrap and filter settings are applied with the upload, so changing them takes effect when
    // the version changes too.
    if (g.tex && g.version == t->version) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    // Rows go up bottom-first so that uv (0, 0) is the lower-left pixel, as sprites expect.
    std::vector<uint8_t> level = FlipRows(t->rgba.data(), t->width * 4, t->height);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = t->width, h = t->height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    GLint wrap = t->wrapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t->filterLinear) {
        // Mipmaps are made here rather than by glGenerateMipmap: a software driver compiles a
        // blit shader for that on first use, which cost more than a tenth of a second at start.
        for (int l = 1; w > 1 || h > 1; ++l) {
            // An 8x4 image gives 4x2, 2x1 and 1x1. The chain must reach 1x1, or GL treats the
            // texture as incomplete under a mipmap filter.
            level = HalveImage(level, w, h, false);
            glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        blendMipmaps_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (maxAniso_ > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAniso_);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    g.version = t->version;
    return g.tex;
}

void GlGpuCache::Evict() {
    // 1800 frames are 30 seconds at 60 fps. Called each frame, this removes an entry at an age of
    // 1801 to 1920 frames, since the check runs at multiples of 120. An evicted texture gets a new
    // id on its next use.
    EvictUnused(textures_, frame_, 1800, [](TexGpu& t) {
        if (t.tex) glDeleteTextures(1, &t.tex);
    });
    EvictUnused(meshes_, frame_, 1800, [this](MeshGpu& m) {
        meshByHash_.erase(m.hash);
        DeleteMesh(m);
    });
}

}  // namespace eng::gl
