/*
 * Draws the list's meshes with instancing, once per camera. BuildBatches groups them by GPU mesh,
 * texture and blending, orders the groups and writes the instances into one array where each batch
 * owns a contiguous range. Draw uploads that array when it differs from the last upload, then aims
 * the instance attributes at each batch's range. Init must run before the first Draw, because new
 * VAOs and the upload use its buffer.
 */
#include "platform/backends/gl/GlMeshPass.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

namespace eng::gl {

GlMeshPass::~GlMeshPass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void GlMeshPass::Init() {
    glGenBuffers(1, &vbo_);
}

void GlMeshPass::BuildBatches(const DrawList& list) {
    batches_.clear();
    // Maps each item to its batch; SIZE_MAX marks an item whose mesh has no vertices or indices,
    // which the later loops skip.
    batchOf_.assign(list.meshes.size(), SIZE_MAX);
    // Colour, smoothness and unlit are per-instance data and so stay out of the key: cubes in
    // different colours can share a draw call. The map just finds batches; their order is that of
    // first appearance, not of pointer values.
    std::map<std::tuple<const MeshGpu*, GLuint, bool>, size_t> index;
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshDrawItem& d = list.meshes[i];
        const MeshGpu* mg = cache_.MeshFor(*d.mesh, vbo_);
        if (!mg) continue;
        const Material* mat = d.material;
        Color c = mat ? mat->color : Color{};
        GLuint tex = cache_.TextureFor(mat ? mat->mainTexture.get() : nullptr);
        bool blend = c.a < 0.999f;
        auto [it, added] = index.emplace(std::make_tuple(mg, tex, blend), batches_.size());
        if (added) batches_.push_back({mg, tex, blend});
        batches_[it->second].count++;
        batchOf_[i] = it->second;
    }
    // Opaque before blended; opaque batches by their nearest instance, nearest first (stickers before
    // the bodies they lie on, the backdrop last): what they cover then fails the depth test unshaded.
    const Vec3 eye = list.cameras.empty() ? Vec3(0.f) : list.cameras.front()->node()->position();
    std::vector<float> nearest(batches_.size(), 1e30f);
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        if (batchOf_[i] == SIZE_MAX) continue;
        // Column 3 of the world matrix is the mesh's origin, so this measures to the origin and
        // not to the surface. Squared distances order the same way without a square root.
        const Vec3 d = Vec3(list.meshes[i].world[3]) - eye;
        nearest[batchOf_[i]] = std::min(nearest[batchOf_[i]], glm::dot(d, d));
    }
    std::vector<size_t> order(batches_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Batch &x = batches_[a], &y = batches_[b];
        if (x.blend != y.blend) return !x.blend;
        // Two blended batches compare equal, so the stable sort leaves them in list order.
        return !x.blend && nearest[a] < nearest[b];
    });
    std::vector<Batch> sorted;
    std::vector<size_t> rank(batches_.size());
    size_t first = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        Batch b = batches_[order[k]];
        // Counts of 3, 2 and 4 give starts 0, 3 and 5, and 9 instances in all.
        b.first = first;
        first += b.count;
        b.count = 0;  // refilled below
        // batchOf_ still holds positions from before the sort; rank turns them into the new ones.
        rank[order[k]] = k;
        sorted.push_back(b);
    }
    batches_.swap(sorted);
    instances_.resize(first);
    for (size_t i = 0; i < list.meshes.size(); ++i) {
        if (batchOf_[i] == SIZE_MAX) continue;
        Batch& b = batches_[rank[batchOf_[i]]];
        const MeshDrawItem& d = list.meshes[i];
        const Material* mat = d.material;
        // count serves as the write position within the batch's range and is back at its full
        // value after the loop.
        Instance& in = instances_[b.first + b.count++];
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
        const glm::mat3 nm = glm::inverseTranspose(glm::mat3(d.world));
        std::memcpy(in.model, glm::value_ptr(d.world), sizeof in.model);
        std::memcpy(in.normal, glm::value_ptr(nm), sizeof in.normal);
        const Color c = mat ? mat->color : Color{};
        in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
        in.params[0] = mat ? mat->smoothness : 0.5f;
        in.params[1] = mat && mat->unlit ? 1.f : 0.f;
    }
    // Opaque instances nearest the (first) camera first, so the ones behind fail the depth test
    // instead of being shaded and then painted over.
    if (list.cameras.empty()) return;
    auto dist = [&](const Instance& in) {
        const Vec3 d(in.model[12] - eye.x, in.model[13] - eye.y, in.model[14] - eye.z);
        return glm::dot(d, d);
    };
    for (const Batch& b : batches_) {
        // Blended instances keep list order, since the order in which they are painted changes the
        // result.
        if (b.blend) continue;
        auto first = instances_.begin() + static_cast<std::ptrdiff_t>(b.first);
        std::stable_sort(first, first + static_cast<std::ptrdiff_t>(b.count),
                         [&](const Instance& x, const Instance& y) { return dist(x) < dist(y); });
    }
}

void GlMeshPass::Draw(const DrawList& list, const MeshProgram& prog, FrameStats& stats) {
    BuildBatches(list);
    // Nothing moved: the buffer still holds these instances.
    const size_t bytes = instances_.size() * sizeof(Instance);
    // The size test comes first so that memcmp reads no further than both arrays reach.
    if (instances_.size() != uploaded_.size() || std::memcmp(instances_.data(), uploaded_.data(), bytes) != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        if (bytes > vboBytes_) {
            // Growing to at least double keeps reallocations rare: needing 12000 bytes with 10000
            // held allocates 20000. The new storage is empty, so the whole array is written below.
            vboBytes_ = std::max(bytes, vboBytes_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
        uploaded_ = instances_;
        ++uploads_;
    }

    Vec3 lightDir(0.3f, -0.8f, 0.5f);
    Color lightColor{1, 1, 1, 1}, ambient = Color::FromHex(0x7f8a99ff);
    if (const Light* l = list.light) {
        lightDir = l->node()->forward();
        lightColor = l->color;
        // Intensity is folded into the colour, so the shader gets a single light value.
        lightColor.r *= l->intensity, lightColor.g *= l->intensity, lightColor.b *= l->intensity;
        ambient = l->ambient;
    }
    lightDir = glm::normalize(lightDir);

    // Without a camera nothing is drawn, but colour and depth are still cleared so the previous
    // picture does not remain.
    if (list.cameras.empty()) {
        Color c = Color::FromHex(0xdfe9f5ff);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glUseProgram(prog.id);
    glUniform1i(prog.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(prog.uLightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(prog.uLightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(prog.uAmbient, ambient.r, ambient.g, ambient.b);
    for (Camera* cam : list.cameras) {
        if (cam->clearSolid) {
            glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // This camera paints over what is already there; clearing depth alone keeps earlier
            // depths from hiding its meshes.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        // Strictly nearer wins: a sticker drawn before the body it lies on keeps the pixels they tie on.
        glDepthFunc(GL_LESS);
        // Meshes wind their fronts clockwise as seen through our left-handed camera.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        Mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
        Vec3 cp = cam->node()->position();
        glUniformMatrix4fv(prog.uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3f(prog.uCamPos, cp.x, cp.y, cp.z);
        // The order was worked out from the first camera and is reused for the others, where the
        // depth test still settles which opaque surface shows.
        for (const Batch& b : batches_) {
            if (b.blend) {
                glEnable(GL_BLEND);
                // Alpha has its own factors so an opaque target stays opaque: 0.5 drawn over 1
                // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces are tested against depth but do not write it, so one drawn
                // later behind them still shows through.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            glBindVertexArray(b.mesh->vao);
            // glVertexAttribPointer captures the buffer bound at the time of the call, so this
            // must come before the attr calls.
            glBindBuffer(GL_ARRAY_BUFFER, vbo_);
            // The batch's start goes into the attribute pointers, because the plain instanced draw
            // call has no argument for a first instance.
            const size_t base = b.first * sizeof(Instance);
            auto attr = [&](int loc, int n, size_t floatOffset) {
                glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + floatOffset * sizeof(float)));
            };
            // Offsets count floats and must match Instance's layout: four matrix columns at 0 to
            // 15, three normal columns at 16 to 24, colour at 25, params at 29.
            for (int k = 0; k < 4; ++k) attr(3 + k, 4, k * 4);
            for (int k = 0; k < 3; ++k) attr(7 + k, 3, 16 + k * 3);
            attr(10, 4, 25);
            attr(11, 2, 29);
            glBindTexture(GL_TEXTURE_2D, b.tex);
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.count));
            stats.drawCalls++;
            stats.batches3d++;
            stats.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.count);
        }
        // glClear obeys the depth mask, so it must be on again before the next camera clears
        // depth.
        glDepthMask(GL_TRUE);
    }
    // Unbinding keeps later buffer and attribute calls from altering the last mesh's VAO; the
    // lines below switch off the state this pass turned on.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

}  // namespace eng::gl
