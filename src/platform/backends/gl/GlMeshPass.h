#pragma once
// The 3D pass: the frame's mesh renderers in instanced batches, one per (mesh contents, texture,
// blending); colour, smoothness and lighting mode travel per instance, so a whole cube of one skin is a
// handful of draws. All instances live in one buffer that is written only when something changed.
#include <vector>

#include "platform/backends/gl/GlGpuCache.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/render/DrawList.h"

namespace eng::gl {

class GlMeshPass {
public:
    explicit GlMeshPass(GlGpuCache& cache) : cache_(cache) {}
    ~GlMeshPass();
    void Init();
    // Clears the target (by the first camera, or the default sky colour without one) and draws.
    void Draw(const DrawList& list, const MeshProgram& prog, FrameStats& stats);
    long instanceUploads() const { return uploads_; }

private:
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float params[2];
    };
    static_assert(sizeof(Instance) == 31 * sizeof(float));
    struct Batch {
        const MeshGpu* mesh;
        GLuint tex;
        bool blend;
        size_t first = 0, count = 0;
    };
    void BuildBatches(const DrawList& list);

    GlGpuCache& cache_;
    GLuint vbo_ = 0;
    size_t vboBytes_ = 0;
    long uploads_ = 0;
    std::vector<Batch> batches_;
    std::vector<size_t> batchOf_;  // per draw item
    std::vector<Instance> instances_, uploaded_;
};

}  // namespace eng::gl
