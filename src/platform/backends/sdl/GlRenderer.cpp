/*
 * Draws a World with OpenGL, first the 3D meshes and then the UI, into an offscreen target that
 * Finish copies to the window and Capture writes as a PNG. Init has to succeed, with a GL context
 * current, before Render is called. The 3D pass groups mesh renderers into instanced batches; the
 * UI pass walks the canvases, builds quads on the CPU and merges neighbours that share a texture
 * and a scissor box. Textures and meshes carry a handle to their GPU copy, and small sprites and
 * text images share atlas pages. Meshes, textures and texts are stamped with the frame that last
 * used them, and Render periodically drops the stale ones.
 */
#include "platform/backends/sdl/GlRenderer.h"

#include "platform/backends/gl/GlHeaders.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "platform/backends/sdl/TextEngine.h"
#include "platform/backends/sdl/UiGeometry.h"
#include "platform/core/Log.h"
#include "platform/system/System.h"

// The writer's functions stay private to this file, so no other user of the header can clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::sdl {

namespace {

// ---- shaders: the bodies compile both as GLSL 3.30 core and GLSL ES 3.00 ----

const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec3 iN0;
layout(location = 8) in vec3 iN1;
layout(location = 9) in vec3 iN2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec2 iParams;  // smoothness, unlit
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec2 vParams;
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

// Lighting is done in world space. Unlit instances leave early with texture times colour.
// Smoothness both strengthens and tightens the highlight: 0 gives no highlight or rim at all, and
// 0.5 gives an exponent of 44, halfway between 8 and 80.
const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vParams;
uniform sampler2D uTex;
uniform vec3 uLightDir;    // the direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * vColor;
    if (vParams.y > 0.5) { fragColor = base; return; }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamPos - vWorld);
    // Visible surfaces face the viewer; this keeps lighting right whatever the winding.
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = normalize(-uLightDir);
    float diff = max(dot(n, l), 0.0);
    // Soft sky/ground ambient so faces away from the light keep their shape.
    vec3 amb = uAmbient * (0.8 + 0.2 * n.y);
    float gloss = vParams.x;
    vec3 h = normalize(l + v);
    float shine = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, gloss)) * gloss * 0.45;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 rgb = base.rgb * (amb + uLightColor * diff * 0.75) + uLightColor * (shine + rim * gloss);
    fragColor = vec4(rgb, base.a);
}
)";

// Positions arrive in screen pixels and are mapped to clip space: on a screen 800 wide, x = 200
// becomes -0.5. Y is not flipped, so 0 is the bottom edge, the same origin glScissor uses.
const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplying by the vertex colour lets white texels take any tint, which is how untextured
// graphics and text without an outline get their colour.
const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Returns 0 after logging when the compile fails; Link tests for that value.
GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log::Error("GlRenderer -> shader compile failed: {}", buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The header goes in front of each body because GLSL wants the #version line first. Both stages
// are compiled before either result is tested, so errors in both get logged in one run.
GLuint Link(const std::string& header, const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs), f = Compile(GL_FRAGMENT_SHADER, header + fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader still attached to a program is only marked for deletion and goes away with the
    // program, so the linked program keeps working.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log::Error("GlRenderer -> shader link failed: {}", buf);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Mixes the bytes one at a time, so their order matters. Passing an earlier result as h continues
// the hash over a second block, as MeshFor does with vertices and then indices.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// A GPU handle kept in a Texture or Mesh: which renderer made it, its entry, and the version uploaded.
// The renderer part keeps a handle from an earlier renderer (tests, benchmarks) from matching an entry.
uint64_t PackHandle(uint32_t epoch, uint32_t id, unsigned version) {
    // From the top: 12 bits of epoch, 28 of id, 24 of version. Epoch 1, id 5, version 3 pack to
    // 0x0010000005000003. Wider values are cut, so a version must be masked in the same way before
    // it is compared with an unpacked one.
    return (static_cast<uint64_t>(epoch & 0xFFF) << 52) | (static_cast<uint64_t>(id & 0xFFFFFFF) << 24) |
           (version & 0xFFFFFF);
}
uint32_t HandleEpoch(uint64_t h) {
    return static_cast<uint32_t>(h >> 52) & 0xFFF;
}
uint32_t HandleId(uint64_t h) {
    return static_cast<uint32_t>(h >> 24) & 0xFFFFFFF;
}
uint32_t HandleVersion(uint64_t h) {
    return static_cast<uint32_t>(h) & 0xFFFFFF;
}
// Counts Init calls. The first renderer gets epoch 1, so a handle of 0 stands for no GPU copy.
uint32_t g_epochs = 0;

// One record per mesh renderer, read by vertex attributes 3 to 11. Counted in floats, the model
// matrix starts at 0, the normal matrix at 16, the colour at 25 and the parameters at 29.
struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float params[2];
};
// Draw3d computes attribute offsets by counting floats, so padding or a reordered field would feed
// the shader wrong values. 16 + 9 + 4 + 2 = 31.
static_assert(sizeof(Instance) == 31 * sizeof(float));

// Init describes this layout to GL with byte offsets 0, 8 and 16, so a change here needs the same
// change there.
struct UiVertex {
    float x, y, u, v;
    uint8_t rgba[4];
};

// The box is in pixels from the lower-left corner, as glScissor takes it. Two scissors that are
// off compare equal whatever their boxes hold, which lets unclipped graphics merge.
struct Scissor {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Scissor& o) const {
        return on == o.on && (!on || (x == o.x && y == o.y && w == o.w && h == o.h));
    }
};

// Clamps and then rounds to nearest, so 0.5 becomes 128. UI colours above 1 saturate here, while
// 3D instance colours stay floats.
uint8_t To8(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

struct GlRenderer::Impl {
    // A place on an atlas page, valid only while gen equals the renderer's atlasGen. A fresh entry
    // has gen 0 and atlasGen starts at 1, so it counts as not yet placed.
    struct AtlasEntry {
        uint32_t gen = 0;
        GLuint tex = 0;
        Vec2 off{0.f}, scale{1.f};  // atlas uv = off + uv * scale
    };
    bool es = false;
    TextEngine* text = nullptr;
    GLuint meshProg = 0, uiProg = 0;
    GLint uViewProj = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uCamPos = -1, uMeshTex = -1;
    GLint uScreen = -1, uUiTex = -1;
    GLuint white = 0;
    GLuint instanceVbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    // Stays 0 when the anisotropy extension is absent, and TextureFor then leaves that parameter
    // alone.
    float maxAniso = 0;

    // Offscreen targets: multisampled (or plain) draw target, and the resolved copy kept for capture.
    GLuint drawFbo = 0, drawColor = 0, drawDepth = 0;
    // Single-sampled, because glReadPixels cannot read a multisampled framebuffer.
    GLuint resolveFbo = 0, resolveColor = 0;
    int width = 0, height = 0;
    // samples is what the current target really got, with 0 for no multisampling; requestedSamples
    // is what Init was asked for.
    int requestedSamples = 4, samples = 0;
    // resolved says the resolve target holds the latest frame; rendered says a frame has been
    // drawn since the targets were created. Both go false when the targets are destroyed.
    bool resolved = false, rendered = false;

    long frame = 0;
    uint32_t epoch = 0;
    // True when the handle was made by this renderer for this version. The entry itself may have
    // been dropped since, so the id still has to be looked up.
    bool Owns(uint64_t h, unsigned version) const {
        return h && HandleEpoch(h) == epoch && HandleVersion(h) == (version & 0xFFFFFF);
    }

    struct MeshGpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t hash = 0;
        long lastUsed = 0;
    };
    // Ids count upwards and are not handed out again after an entry is dropped, so an old handle
    // fails its lookup instead of finding another mesh.
    uint32_t nextMeshId = 1;
    std::unordered_map<uint32_t, MeshGpu> meshes;
    // Content hash to mesh id. Render erases an entry here together with its mesh.
    std::unordered_map<uint64_t, uint32_t> meshByHash;

    // The uploaded version is kept here and not in the handle, which TextureId packs with version
    // 0. A changed texture therefore keeps its id and GL name and just gets new pixels.
    struct TexGpu {
        GLuint tex = 0;
        unsigned version = 0;
        long lastUsed = 0;
    };
    uint32_t nextTexId = 1;
    std::unordered_map<uint32_t, TexGpu> textures;

    struct TextGpu {
        GLuint tex = 0;             // own texture, for images too big for the atlas
        AtlasEntry slot;            // else its place in the atlas
        std::vector<uint8_t> rgba;  // kept to put it back after the atlas is cleared
        int w = 0, h = 0, pad = 0;
        bool baked = false;  // colours are in the image (outline); else it is a white mask
        long lastUsed = 0;
    };
    // The key spells out the settings that affect the image, as built in TextFor.
    std::unordered_map<std::string, TextGpu> texts;

    // Per-frame scratch.
    std::vector<Instance> instances;
    std::vector<UiVertex> uiVerts;
    std::vector<uint32_t> uiIndices;
    // A run of uiIndices drawn with one call; first and count are in indices, not bytes.
    struct UiBatch {
        GLuint tex;
        Scissor scissor;
        uint32_t first, count;
    };
    std::vector<UiBatch> uiBatches;
    // Holds one graphic at a time: a builder fills it, then Emit moves it into the frame's arrays
    // and clears it.
    UiGeometry geom;

    bool Init();
    void EnsureTargets(int w, int h);
    void DestroyTargets();
    const MeshGpu* MeshFor(Mesh& m);
    static bool Usable(const Texture* t);
    uint32_t TextureId(Texture* t);
    GLuint TextureFor(Texture* t);

    // Images stand side by side on shelves. cursorX is the next free column, shelfH the tallest
    // image on the current shelf, and shelfY that shelf's lower edge.
    struct AtlasPage {
        GLuint tex = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        AtlasEntry white;
    };
    // kMaxSprite applies to the size after SpriteSlot has halved it up to three times, so a larger
    // sprite can still enter the atlas when it is drawn small.
    static constexpr int kAtlas = 2048, kPad = 2, kMaxPages = 3, kMaxSprite = 512;
    std::vector<AtlasPage> pages;
    // Pages before this index are in use. A reset sets it to 0 but keeps the page textures for
    // reuse.
    int pagesUsed = 0;
    uint32_t atlasGen = 1;
    std::unordered_map<uint64_t, AtlasEntry> spriteSlots;
    void AtlasResetIfFull();
    AtlasPage& NewPage();
    bool Place(AtlasPage& p, const uint8_t* rgbaTop, int w, int h, AtlasEntry& out);
    bool AtlasPut(const uint8_t* rgbaTop, int w, int h, AtlasEntry& out);
    const AtlasEntry& AtlasWhite();
    const AtlasEntry* SpriteSlot(Texture* t, float texelsPerPixel);
    void Draw3d(World& world, FrameStats& stats);
    void DrawUi(World& world, FrameStats& stats);
    void Collect(Node* n, Canvas* canvas, Scissor sc, float screenH);
    void EmitGraphic(Graphic* g, Canvas* canvas, const Scissor& sc);
    void Emit(GLuint tex, const Scissor& sc, const Mat4& toScreen, Color c, Vec2 uvOff = Vec2(0.f),
              Vec2 uvScale = Vec2(1.f));
    const TextGpu* TextFor(Text& t, Vec2 rectSize, float scale);
    void Collect(World& world);
    void Resolve();
};

bool GlRenderer::Impl::Init() {
    // GLSL ES has no default float precision in fragment shaders, so the ES header must state one.
    std::string header = es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                            : "#version 330 core\n";
    meshProg = Link(header, kMeshVs, kMeshFs);
    uiProg = Link(header, kUiVs, kUiFs);
    if (!meshProg || !uiProg) return false;
    uViewProj = glGetUniformLocation(meshProg, "uViewProj");
    uLightDir = glGetUniformLocation(meshProg, "uLightDir");
    uLightColor = glGetUniformLocation(meshProg, "uLightColor");
    uAmbient = glGetUniformLocation(meshProg, "uAmbient");
    uCamPos = glGetUniformLocation(meshProg, "uCamPos");
    uMeshTex = glGetUniformLocation(meshProg, "uTex");
    uScreen = glGetUniformLocation(uiProg, "uScreen");
    uUiTex = glGetUniformLocation(uiProg, "uTex");

    const uint8_t px[4] = {255, 255, 255, 255};
    // One white pixel lets meshes without a texture go through the same shader. The filters are
    // set because GL's default minifying filter expects mipmaps, and without them the texture
    // would be incomplete.
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    // The vertex array remembers the attribute layout and the index buffer. DrawUi refills these
    // same buffers each frame, so the layout is described once, here.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);

    if (gl::HasExtension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
    return true;
}

// Works on a half-built set as well, since names that are 0 are skipped. Zeroing the size and
// names makes the next EnsureTargets build everything again.
void GlRenderer::Impl::DestroyTargets() {
    if (drawFbo) glDeleteFramebuffers(1, &drawFbo);
    if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
    if (drawColor) glDeleteRenderbuffers(1, &drawColor);
    if (drawDepth) glDeleteRenderbuffers(1, &drawDepth);
    if (resolveColor) glDeleteRenderbuffers(1, &resolveColor);
    drawFbo = resolveFbo = drawColor = drawDepth = resolveColor = 0;
    width = height = 0;
    resolved = rendered = false;
}

void GlRenderer::Impl::EnsureTargets(int w, int h) {
    // A minimised or not yet sized window could report 0, which would not give a complete
    // framebuffer.
    w = std::max(w, 1), h = std::max(h, 1);
    if (w == width && h == height && drawFbo) return;
    DestroyTargets();
    // Builds the draw target with s samples, where 0 means ordinary storage. On failure it removes
    // what it made, so a second attempt starts from nothing.
    auto make = [&](int s) {
        glGenFramebuffers(1, &drawFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        glGenRenderbuffers(1, &drawColor);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor);
        glGenRenderbuffers(1, &drawDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, drawDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
        // Failed storage allocation is reported as a GL error, so the error state is checked along
        // with completeness.
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                  glGetError() == GL_NO_ERROR;
        if (!ok) DestroyTargets();
        return ok;
    };
    samples = 0;
    // Tries multisampling first and falls back to a plain target; a request of 0 or 1 goes
    // straight to the plain one.
    if (requestedSamples > 1 && make(requestedSamples)) {
        samples = requestedSamples;
    } else if (!make(0)) {
        log::Error("GlRenderer -> cannot create the frame target {}x{}", w, h);
        // drawFbo is 0 at this point, so Render skips the frame and the next one tries again.
        return;
    }
    if (requestedSamples > 1 && samples == 0)
        log::Warning("GlRenderer -> multisampling unavailable, drawing without");
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    // Stored last, because a failed multisample attempt runs DestroyTargets, which sets the size
    // to 0.
    width = w, height = h;
}

// Finds the GPU copy in three steps: by the mesh's own handle, then by a hash of its contents, and
// otherwise by uploading it. Empty meshes give null and are not drawn. The returned pointer stays
// valid while the map grows, until Render's cleanup drops the entry.
const GlRenderer::Impl::MeshGpu* GlRenderer::Impl::MeshFor(Mesh& m) {
    if (m.vertices.empty() || m.indices.empty()) return nullptr;
    if (Owns(m.gpu, m.version)) {
        // The handle can outlive its entry when the mesh went undrawn long enough to be cleaned
        // up; the search then goes on by content.
        if (auto it = meshes.find(HandleId(m.gpu)); it != meshes.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
    }
    // Meshes with equal contents share one buffer, so separately built cubies still batch.
    uint64_t h = Fnv(m.vertices.data(), m.vertices.size() * sizeof(Vertex));
    h = Fnv(m.indices.data(), m.indices.size() * sizeof(uint32_t), h);
    // Mixing in the vertex count separates meshes whose combined bytes match but are split
    // differently between vertices and indices.
    h ^= m.vertices.size() * 0x9e3779b97f4a7c15ull;
    if (auto it = meshByHash.find(h); it != meshByHash.end()) {
        if (auto mt = meshes.find(it->second); mt != meshes.end()) {
            // Storing the handle lets the next call for this mesh skip the hashing until its
            // version changes.
            m.gpu = PackHandle(epoch, it->second, m.version);
            mt->second.lastUsed = frame;
            return &mt->second;
        }
    }
    MeshGpu g;
    g.hash = h;
    g.lastUsed = frame;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, m.vertices.size() * sizeof(Vertex), m.vertices.data(), GL_STATIC_DRAW);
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
    // Attributes 3 to 11 are switched on here and advance once per instance. Their pointers are
    // left to Draw3d, because the offset into the instance buffer differs for each batch.
    for (int a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    uint32_t nid = nextMeshId++;
    meshes[nid] = g;
    meshByHash[h] = nid;
    m.gpu = PackHandle(epoch, nid, m.version);
    return &meshes[nid];
}

// The size test keeps the row copies inside the pixel array: a 64x64 texture needs at least 16384
// bytes.
bool GlRenderer::Impl::Usable(const Texture* t) {
    return t && t->width > 0 && t->height > 0 &&
           t->rgba.size() >= static_cast<size_t>(t->width) * t->height * 4;
}

// Gives the texture an id that stays the same when its pixels change, creating an entry without a
// GL texture if needed. It also stamps the entry, so a sprite shown only through the atlas keeps
// its id.
uint32_t GlRenderer::Impl::TextureId(Texture* t) {
    if (t->gpu && HandleEpoch(t->gpu) == epoch) {
        if (auto it = textures.find(HandleId(t->gpu)); it != textures.end()) {
            it->second.lastUsed = frame;
            return it->first;
        }
    }
    uint32_t id = nextTexId++;
    TexGpu g;
    g.lastUsed = frame;
    textures.emplace(id, g);
    t->gpu = PackHandle(epoch, id, 0);
    return id;
}

GLuint GlRenderer::Impl::TextureFor(Texture* t) {
    if (!Usable(t)) return white;
    TexGpu& g = textures[TextureId(t)];
    // The name is tested as well as the version, because a new entry has version 0 and could match
    // a texture that was not uploaded yet.
    if (g.tex && g.version == t->version) return g.tex;
    if (!g.tex) glGenTextures(1, &g.tex);
    // Rows go up bottom-first so that uv (0, 0) is the lower-left pixel, as sprites expect.
    std::vector<uint8_t> flipped(t->rgba.size());
    const size_t row = static_cast<size_t>(t->width) * 4;
    for (int y = 0; y < t->height; ++y)
        std::memcpy(&flipped[(t->height - 1 - y) * row], &t->rgba[y * row], row);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    GLint wrap = t->wrapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Mipmaps are built from the level just uploaded, so they are made again for each new version.
    // Unfiltered textures need none.
    if (t->filterLinear) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        if (maxAniso > 1)
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(8.f, maxAniso));
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    g.version = t->version;
    return g.tex;
}

// ---- the UI atlas: small sprites and text images share a few big pages, so a screen of buttons,
// icons and labels draws in a handful of calls. Pages fill on a shelf packer and are all cleared
// at the start of a frame once there are too many; what is still shown goes back in on use.

void GlRenderer::Impl::AtlasResetIfFull() {
    // Runs before anything is drawn in a frame. Clearing later would overwrite texels that batches
    // already collected still point to. With a limit of 3, a fourth page may fill during a frame
    // and the reset comes with the next one.
    if (pagesUsed <= kMaxPages) return;
    // A new generation makes the slots held by cached texts stale; TextFor puts those back from
    // their kept pixels. Sprite slots are simply forgotten.
    ++atlasGen;
    pagesUsed = 0;
    spriteSlots.clear();
}

// The result refers into the pages vector, and a later call may move that storage, so it must not
// be held across another NewPage.
GlRenderer::Impl::AtlasPage& GlRenderer::Impl::NewPage() {
    // After a reset the existing page textures are used again, and a new one is created only when
    // all are taken.
    if (pagesUsed == static_cast<int>(pages.size())) {
        AtlasPage p;
        glGenTextures(1, &p.tex);
        glBindTexture(GL_TEXTURE_2D, p.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages.push_back(p);
    }
    AtlasPage& p = pages[pagesUsed++];
    p.shelfY = p.shelfH = p.cursorX = 0;
    // A white block first, for images without a sprite.
    std::vector<uint8_t> w(8 * 8 * 4, 255);
    AtlasEntry e;
    Place(p, w.data(), 8, 8, e);
    p.white = e;
    // With a scale of 0, any uv lands on the same point. For the block at the page's origin, that
    // is (2 + 4) / 2048 on both axes, well inside the white.
    p.white.off += p.white.scale * 0.5f;  // sample its middle only
    p.white.scale = Vec2(0.f);
    return p;
}

// Puts an image on the current shelf or opens the next one, and returns false when the page has no
// height left. Rows come in top first.
bool GlRenderer::Impl::Place(AtlasPage& p, const uint8_t* rgbaTop, int w, int h, AtlasEntry& out) {
    const int W = w + 2 * kPad, H = h + 2 * kPad;
    // With cursorX at 2000, an image 100 wide needs 104 and would end at 2104, past the 2048 edge,
    // so it starts a new shelf above the tallest image of this one.
    if (p.cursorX + W > kAtlas) {
        p.shelfY += p.shelfH;
        p.cursorX = p.shelfH = 0;
    }
    if (p.shelfY + H > kAtlas) return false;
    const int x0 = p.cursorX, y0 = p.shelfY;
    p.cursorX += W;
    p.shelfH = std::max(p.shelfH, H);
    // Bottom-first rows with the edge pixels repeated into the padding, so filtering never reaches
    // a neighbour.
    std::vector<uint8_t> buf(static_cast<size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y) {
        // Flips and clamps in one step. For h = 3, the seven padded rows read source rows 2 2 2 1
        // 0 0 0.
        int sy = std::clamp(h - 1 - (y - kPad), 0, h - 1);
        for (int x = 0; x < W; ++x) {
            int sx = std::clamp(x - kPad, 0, w - 1);
            std::memcpy(&buf[(static_cast<size_t>(y) * W + x) * 4],
                        &rgbaTop[(static_cast<size_t>(sy) * w + sx) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, p.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    out.gen = atlasGen;
    out.tex = p.tex;
    // The offset skips the padding, so uv 0..1 covers exactly the image and the padding is reached
    // only by filtering.
    out.off = Vec2(x0 + kPad, y0 + kPad) / static_cast<float>(kAtlas);
    out.scale = Vec2(w, h) / static_cast<float>(kAtlas);
    return true;
}

bool GlRenderer::Impl::AtlasPut(const uint8_t* rgbaTop, int w, int h, AtlasEntry& out) {
    // At most 1024 by 512, so one image cannot take a whole page and an accepted one fits on a
    // fresh page even after the white block.
    if (w <= 0 || h <= 0 || w > kAtlas / 2 || h > kAtlas / 4) return false;
    // Just the newest page is tried; gaps left on earlier pages stay unused until the reset.
    if (pagesUsed > 0 && Place(pages[pagesUsed - 1], rgbaTop, w, h, out)) return true;
    return Place(NewPage(), rgbaTop, w, h, out);
}

const GlRenderer::Impl::AtlasEntry& GlRenderer::Impl::AtlasWhite() {
    if (pagesUsed == 0) NewPage();
    // Taken from the newest page, where recent sprites and texts were put, so plain graphics have
    // a good chance of sharing a batch with them.
    return pages[pagesUsed - 1].white;
}

// Null tells the caller to bind the texture on its own. Repeating textures would run into their
// neighbours on a page, and pages are filtered linearly, which does not suit textures that ask for
// no filtering.
const GlRenderer::Impl::AtlasEntry* GlRenderer::Impl::SpriteSlot(Texture* t, float texelsPerPixel) {
    if (!Usable(t) || t->wrapRepeat || !t->filterLinear) return nullptr;
    // Drawn smaller than its pixels: a box-filtered copy of the right size stands in for mipmaps.
    int level = 0;
    // Halves while at least 1.5 texels fall on a pixel: 4 texels per pixel goes to 2 and then 1,
    // so level 2, and a 256 wide sprite is stored 64 wide. Neither side is reduced below 4.
    while (level < 3 && texelsPerPixel >= 1.5f && (t->width >> (level + 1)) >= 4 &&
           (t->height >> (level + 1)) >= 4) {
        texelsPerPixel *= 0.5f;
        ++level;
    }
    const int w = t->width >> level, h = t->height >> level;
    if (w > kMaxSprite || h > kMaxSprite) return nullptr;
    // Id in the high 32 bits, then 28 bits of version, then 4 bits of level. New pixels or another
    // drawing size thus get a slot of their own, and the old one stays until the atlas resets.
    const uint64_t key =
        (static_cast<uint64_t>(TextureId(t)) << 32) | ((t->version & 0xFFFFFFF) << 4) | level;
    AtlasEntry& e = spriteSlots[key];
    // A key seen for the first time was just inserted with gen 0, so it falls through to be
    // placed.
    if (e.gen == atlasGen) return &e;
    std::vector<uint8_t> px = t->rgba;
    int cw = t->width, ch = t->height;
    for (int l = 0; l < level; ++l) {
        // Average in premultiplied alpha so transparent texels do not darken the edges.
        int nw = cw / 2, nh = ch / 2;
        std::vector<uint8_t> next(static_cast<size_t>(nw) * nh * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                float acc[4] = {0, 0, 0, 0};
                // k walks the 2x2 source block: k / 2 picks the row and k % 2 the column. An odd
                // last row or column is left out, so 5 texels become 2.
                for (int k = 0; k < 4; ++k) {
                    const uint8_t* s = &px[((static_cast<size_t>(2 * y + k / 2)) * cw + 2 * x + k % 2) * 4];
                    float a = s[3] / 255.f;
                    acc[0] += s[0] * a, acc[1] += s[1] * a, acc[2] += s[2] * a, acc[3] += a;
                }
                uint8_t* d = &next[(static_cast<size_t>(y) * nw + x) * 4];
                // Dividing by the summed alpha returns to straight alpha. One opaque red texel and
                // three clear ones give red 255 with alpha 64, not a darkened red.
                for (int c = 0; c < 3; ++c)
                    d[c] = acc[3] > 0 ? static_cast<uint8_t>(std::min(255.f, acc[c] / acc[3] + 0.5f)) : 0;
                d[3] = static_cast<uint8_t>(acc[3] / 4 * 255 + 0.5f);
            }
        px.swap(next);
        cw = nw, ch = nh;
    }
    if (!AtlasPut(px.data(), cw, ch, e)) {
        // Removes the entry that the lookup above inserted; e is dangling after this.
        spriteSlots.erase(key);
        return nullptr;
    }
    return &e;
}

// Collects instances into batches, uploads them in one buffer, then draws all batches once per
// camera.
void GlRenderer::Impl::Draw3d(World& world, FrameStats& stats) {
    // Batches: one instanced draw per (mesh contents, texture, blending); colour, smoothness and
    // lighting mode travel per instance, so a whole cube of one skin is a handful of draws.
    struct Batch {
        const MeshGpu* mesh;
        GLuint tex;
        bool blend;
        std::vector<Instance> items;
    };
    std::vector<Batch> batches;
    // Maps to a position and not to a pointer, since the batches move when the vector grows.
    std::map<std::tuple<const MeshGpu*, GLuint, bool>, size_t> index;
    for (MeshRenderer* r : world.FindAll<MeshRenderer>()) {
        if (!r->mesh) continue;
        const MeshGpu* mg = MeshFor(*r->mesh);
        if (!mg) continue;
        const Material* mat = r->sharedMaterial().get();
        Color c = mat ? mat->color : Color{};
        GLuint tex = TextureFor(mat ? mat->mainTexture.get() : nullptr);
        // Nearly opaque colours count as opaque and keep writing depth.
        bool blend = c.a < 0.999f;
        auto key = std::make_tuple(mg, tex, blend);
        auto it = index.find(key);
        if (it == index.end()) {
            it = index.emplace(key, batches.size()).first;
            batches.push_back({mg, tex, blend, {}});
        }
        Instance in;
        Mat4 m = r->node()->worldMatrix();
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling:
        // stretching x by 2 scales the normal's x by 0.5. The shader normalises the result.
        glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
        std::memcpy(in.model, glm::value_ptr(m), sizeof in.model);
        std::memcpy(in.normal, glm::value_ptr(nm), sizeof in.normal);
        in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
        in.params[0] = mat ? mat->smoothness : 0.5f;
        in.params[1] = mat && mat->unlit ? 1.f : 0.f;
        batches[it->second].items.push_back(in);
    }
    // Opaque batches come first, so blended ones mix with what is already behind them. The
    // positions stored in index no longer hold after this, and it is not used again.
    std::stable_partition(batches.begin(), batches.end(), [](const Batch& b) { return !b.blend; });

    instances.clear();
    // The first instance of each batch in the shared buffer: batches of 5, 2 and 4 items start at
    // 0, 5 and 7.
    std::vector<size_t> offsets;
    for (auto& b : batches) {
        offsets.push_back(instances.size());
        instances.insert(instances.end(), b.items.begin(), b.items.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, instances.size() * sizeof(Instance), instances.data(), GL_STREAM_DRAW);

    Vec3 lightDir(0.3f, -0.8f, 0.5f);
    Color lightColor{1, 1, 1, 1}, ambient = Color::FromHex(0x7f8a99ff);
    // The first light found supplies direction, colour and ambient; without one, the defaults
    // above apply. Intensity scales the direct light but not the ambient.
    if (Light* l = world.FindFirst<Light>()) {
        lightDir = l->node()->forward();
        lightColor = l->color;
        lightColor.r *= l->intensity, lightColor.g *= l->intensity, lightColor.b *= l->intensity;
        ambient = l->ambient;
    }
    lightDir = glm::normalize(lightDir);

    std::vector<Camera*> cams = world.FindAll<Camera>();
    // Cameras with lower depth draw first, and equal depths keep their found order.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Clears even without a camera, so the UI is not drawn over the previous frame.
    if (cams.empty()) {
        Color c = Color::FromHex(0xdfe9f5ff);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glUseProgram(meshProg);
    glUniform1i(uMeshTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform3f(uLightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(uLightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(uAmbient, ambient.r, ambient.g, ambient.b);
    for (Camera* cam : cams) {
        if (cam->clearSolid) {
            glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Keeps the colours of earlier cameras but drops their depth, so this camera draws
            // over them.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Meshes wind their fronts clockwise as seen through our left-handed camera.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        Mat4 vp = cam->projectionMatrix() * cam->viewMatrix();
        Vec3 cp = cam->node()->position();
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniform3f(uCamPos, cp.x, cp.y, cp.z);
        for (size_t i = 0; i < batches.size(); ++i) {
            const Batch& b = batches[i];
            if (b.blend) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces are tested against depth but do not write it, so one cannot
                // hide another drawn after it.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            glBindVertexArray(b.mesh->vao);
            // glVertexAttribPointer records the buffer bound at that moment. The pointers live in
            // the mesh's vertex array, shared by batches with other textures, so they are set
            // again before each draw.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            const size_t base = offsets[i] * sizeof(Instance);
            auto attr = [&](int loc, int n, size_t floatOffset) {
                glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + floatOffset * sizeof(float)));
            };
            // A matrix takes one attribute per column: locations 3 to 6 read floats 0, 4, 8 and
            // 12, and 7 to 9 read 16, 19 and 22. An instance is 124 bytes, so a batch starting at
            // instance 5 has base 620.
            for (int k = 0; k < 4; ++k) attr(3 + k, 4, k * 4);
            for (int k = 0; k < 3; ++k) attr(7 + k, 3, 16 + k * 3);
            attr(10, 4, 25);
            attr(11, 2, 29);
            glBindTexture(GL_TEXTURE_2D, b.tex);
            glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(b.items.size()));
            stats.drawCalls++;
            stats.batches3d++;
            // Counts what is submitted for each camera: 12 triangles drawn for 26 instances add
            // 312.
            stats.triangles += b.mesh->indexCount / 3 * static_cast<int>(b.items.size());
        }
        // glClear obeys the depth mask, so it must be on again before the next camera or frame
        // clears depth.
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Moves geom into the frame's vertex and index arrays, converted to screen pixels and to atlas
// uvs, and clears it. Without indices nothing is added.
void GlRenderer::Impl::Emit(GLuint tex, const Scissor& sc, const Mat4& toScreen, Color c, Vec2 uvOff,
                            Vec2 uvScale) {
    if (geom.indices.empty()) return;
    auto base = static_cast<uint32_t>(uiVerts.size());
    const uint8_t rgba[4] = {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
    for (const UiVert& v : geom.verts) {
        Vec4 p = toScreen * Vec4(v.pos, 0, 1);
        Vec2 uv = uvOff + v.uv * uvScale;
        uiVerts.push_back({p.x, p.y, uv.x, uv.y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
    auto first = static_cast<uint32_t>(uiIndices.size());
    for (uint32_t i : geom.indices) uiIndices.push_back(base + i);
    auto count = static_cast<uint32_t>(geom.indices.size());
    // Only the last batch can grow. Joining an earlier one would paint this graphic beneath those
    // drawn in between.
    if (!uiBatches.empty() && uiBatches.back().tex == tex && uiBatches.back().scissor == sc)
        uiBatches.back().count += count;
    else
        uiBatches.push_back({tex, sc, first, count});
    geom.Clear();
}

// Returns the cached image of a text, drawing it on first use, or null when there is nothing to
// show. scale is pixels per canvas unit and is part of the key, so a resized screen gets newly
// drawn glyphs.
const GlRenderer::Impl::TextGpu* GlRenderer::Impl::TextFor(Text& t, Vec2 rectSize, float scale) {
    if (!text || !text->ready() || t.text.empty() || scale <= 0) return nullptr;
    // Alignments run row by row through a 3x3 grid, so the horizontal part repeats every three.
    static const float kAlignX[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
    const int ai = std::clamp(static_cast<int>(t.alignment), 0, 8);
    const bool outline = t.outlineColor.a > 0;
    const float wrapPx = t.wrap ? rectSize.x : 0;
    // The rect's size enters the key only where it matters: the width when wrapping, both sides
    // for best fit. Other texts keep their image when the rect is resized.
    std::string key = fmt::format("{}\x1f{:.2f}|{:.3f}|{}|{:.1f}|{}|{:.2f}|{}|{:.1f}|{:.1f}", t.text,
                                  t.fontSize, scale, t.bold, wrapPx, ai, t.lineSpacing, t.bestFit,
                                  t.bestFit ? rectSize.x : 0.f, t.bestFit ? rectSize.y : 0.f);
    // Colours join the key only with an outline, where they are drawn into the image. Plain text
    // is a white mask tinted by its vertices, so recolouring it needs no new image.
    if (outline)
        key += fmt::format("|o{:.3f},{:.3f},{:.3f},{:.3f}|f{:.3f},{:.3f},{:.3f},{:.3f}", t.outlineColor.r,
                           t.outlineColor.g, t.outlineColor.b, t.outlineColor.a, t.color.r, t.color.g,
                           t.color.b, t.color.a);
    if (auto it = texts.find(key); it != texts.end()) {
        TextGpu& g = it->second;
        g.lastUsed = frame;
        // After an atlas reset the slot is stale, and the kept pixels are placed again without
        // drawing the text anew. Texts with their own texture are unaffected.
        if (!g.tex && g.slot.gen != atlasGen && !AtlasPut(g.rgba.data(), g.w, g.h, g.slot)) return nullptr;
        return &g;
    }
    // Lines and best-fit size come from the toolkit's own layout (over our measurer), so what is drawn
    // matches what layout code measured.
    const float size = t.EffectiveFontSize();
    std::string joined;
    const std::vector<std::string> lines = t.Lines(size, rectSize.x);
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    if (joined.empty()) return nullptr;
    TextLayoutParams p;
    p.bold = t.bold;
    p.lineSpacing = t.lineSpacing;
    p.alignX = kAlignX[ai];
    // Drawn at the final pixel size: font size 24 at scale 1.5 gives 36. Sizes that round to 0
    // become 1.
    p.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
    // Without an outline the fill keeps its default white, which makes the image a mask.
    if (outline) {
        p.fill = t.color;
        p.outline = t.outlineColor;
    }
    TextImage img = text->Render(joined, p);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    TextGpu g;
    g.w = img.width, g.h = img.height;
    // The margin in pixels that EmitGraphic lets hang over the rect's edge. At 36 pixels an
    // outline adds round(2.52) = 3, so 4 in all.
    g.pad = 1 + (outline ? std::max(1, static_cast<int>(std::lround(p.pixelSize * 0.07f))) : 0);
    g.baked = outline;
    g.lastUsed = frame;
    if (AtlasPut(img.rgba.data(), g.w, g.h, g.slot)) {
        g.rgba = std::move(img.rgba);
        return &(texts[key] = std::move(g));
    }
    // Too big for the atlas, so it gets its own texture, flipped bottom-first. The pixels need not
    // be kept, as no atlas reset can remove it.
    std::vector<uint8_t> flipped(img.rgba.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&flipped[(img.height - 1 - y) * row], &img.rgba[y * row], row);
    glGenTextures(1, &g.tex);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.w, g.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &(texts[key] = std::move(g));
}

// Builds one graphic's geometry in its local space and hands it to Emit with the texture or atlas
// slot to use. Image, RawImage and Text are handled; other kinds add nothing.
void GlRenderer::Impl::EmitGraphic(Graphic* g, Canvas* canvas, const Scissor& sc) {
    RectTransform* rt = g->rect();
    // The graphic's own alpha times that of the canvas groups around it; what is practically
    // invisible is skipped before any image is prepared.
    float alpha = g->color.a * CanvasGroup::EffectiveAlpha(g->node());
    if (alpha <= 0.001f) return;
    Color c = g->color;
    c.a = alpha;
    const Rect r = rt ? rt->localRect() : UiLocalRect(g->node());
    const Mat4 toScreen = rt ? rt->localToScreen() : UiLocalToScreen(g->node());
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);

    // Screen pixels per rect unit, to pick how finely a sprite needs to be stored.
    const Vec4 ax = toScreen * Vec4(1, 0, 0, 0), ay = toScreen * Vec4(0, 1, 0, 0);
    const float pxX = std::max(1e-4f, glm::length(Vec2(ax))), pxY = std::max(1e-4f, glm::length(Vec2(ay)));
    auto emitTextured = [&](Texture* tx, float texelsPerPixel) {
        // A missing or unusable texture takes the white block. A null slot means a usable texture
        // that does not suit the atlas, which is then bound by itself.
        const AtlasEntry* slot = Usable(tx) ? SpriteSlot(tx, texelsPerPixel) : &AtlasWhite();
        if (slot)
            Emit(slot->tex, sc, toScreen, c, slot->off, slot->scale);
        else
            Emit(TextureFor(tx), sc, toScreen, c);
    };

    if (auto* img = dynamic_cast<Image*>(g)) {
        Sprite* s = img->sprite.get();
        Texture* tx = s ? s->texture.get() : nullptr;
        Rect uv = s ? s->uv : Rect{0, 0, 1, 1};
        Rect rr = r;
        // Sliced images are left out, since their borders already keep their shape when the rect
        // is stretched.
        if (s && img->preserveAspect && img->type != Image::Type::Sliced) rr = FitAspect(r, s->size(), pivot);
        switch (img->type) {
            case Image::Type::Sliced:
                // The border becomes canvas units at 100 / pixelsPerUnit: a sprite with 50 pixels
                // per unit draws each border pixel 2 units wide.
                if (s && s->texture)
                    BuildSliced(rr, uv, s->border, Vec2(s->texture->width, s->texture->height),
                                s->pixelsPerUnit > 0 ? 100.f / s->pixelsPerUnit : 1.f, geom);
                else
                    BuildSimple(rr, uv, geom);
                break;
            case Image::Type::Filled:
                BuildFilled(rr, uv, img->fillMethod, img->fillAmount, geom);
                break;
            default:
                BuildSimple(rr, uv, geom);
                break;
        }
        float tpp = 1;
        if (Usable(tx)) {
            if (img->type == Image::Type::Sliced) {
                float unitsPerTexel = s->pixelsPerUnit > 0 ? 100.f / s->pixelsPerUnit : 1.f;
                // Borders are drawn at a fixed size whatever the rect, so the density comes from
                // units per texel: 1 unit per texel at 0.5 pixels per unit is 2 texels per pixel.
                tpp = 1.f / (unitsPerTexel * std::min(pxX, pxY));
            } else {
                // The smaller axis decides, which keeps the sharper copy: 200x200 texels drawn on
                // 100x200 pixels give 2 and 1, so the full size is stored.
                tpp = std::min(uv.width * tx->width / std::max(1e-4f, rr.width * pxX),
                               uv.height * tx->height / std::max(1e-4f, rr.height * pxY));
            }
        }
        emitTextured(tx, tpp);
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        BuildSimple(r, raw->uvRect, geom);
        Texture* tx = raw->texture.get();
        const Rect& u = raw->uvRect;
        // Uvs outside 0..1 depend on the texture's wrap mode and would read a neighbour's pixels
        // on an atlas page, so such images bind their own texture.
        const bool inside = u.x >= 0 && u.y >= 0 && u.x + u.width <= 1 && u.y + u.height <= 1;
        if (Usable(tx) && inside) {
            emitTextured(tx, std::min(u.width * tx->width / std::max(1e-4f, r.width * pxX),
                                      u.height * tx->height / std::max(1e-4f, r.height * pxY)));
        } else {
            Emit(TextureFor(tx), sc, toScreen, c);
        }
    } else if (auto* t = dynamic_cast<Text*>(g)) {
        float scale = canvas->scaleFactor();
        const TextGpu* tg = TextFor(*t, Vec2(r.width, r.height), scale);
        if (!tg) return;
        static const float kAx[9] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};
        // Y grows upwards, so 1 places the first three alignments at the top.
        static const float kAy[9] = {1, 1, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0};
        const int ai = std::clamp(static_cast<int>(t->alignment), 0, 8);
        // The image is in pixels; dividing by the scale brings it back to canvas units.
        const float qw = tg->w / scale, qh = tg->h / scale, pad = tg->pad / scale;
        // Pushes the margin outside the rect so the glyphs themselves meet the edge: left by pad
        // when left-aligned, right by pad when right-aligned, and not at all when centred.
        float x = r.x + (r.width - qw) * kAx[ai] - pad * (1 - 2 * kAx[ai]);
        float y = r.y + (r.height - qh) * kAy[ai] - pad * (1 - 2 * kAy[ai]);
        // Snap to whole pixels when drawn unrotated at its own resolution, so glyphs stay crisp.
        Vec4 sx = toScreen * Vec4(1, 0, 0, 0), sy = toScreen * Vec4(0, 1, 0, 0);
        if (std::abs(sx.y) < 1e-4f && std::abs(sy.x) < 1e-4f && std::abs(sx.x - scale) < 1e-3f * scale &&
            std::abs(sy.y - scale) < 1e-3f * scale) {
            Vec4 p = toScreen * Vec4(x, y, 0, 1);
            // A corner at pixel 100.3 with scale 2 moves by -0.15 units and lands on pixel 100.
            x += (std::round(p.x) - p.x) / scale;
            y += (std::round(p.y) - p.y) / scale;
        }
        geom.Quad({x, y}, {x + qw, y + qh}, {0, 0}, {1, 1});
        // The image already contains the text's colour and alpha, so only the group's fade is
        // applied; using c would count the alpha twice.
        if (tg->baked) c = Color{1, 1, 1, CanvasGroup::EffectiveAlpha(g->node())};
        if (tg->tex)
            Emit(tg->tex, sc, toScreen, c);
        else
            Emit(tg->slot.tex, sc, toScreen, c, tg->slot.off, tg->slot.scale);
    }
}

// Walks a node and its children depth first, so a parent is painted beneath its children. The
// scissor is passed by value, so a mask affects this subtree and not the siblings.
void GlRenderer::Impl::Collect(Node* n, Canvas* canvas, Scissor sc, float screenH) {
    if (!n->activeSelf() || n->IsDestroying()) return;
    (void)screenH;
    // Masks are looked for before any graphic is emitted, so the clip covers this node's graphics
    // whatever the component order. The first enabled mask with a RectTransform is used.
    bool masked = false;
    for (auto& comp : n->components()) {
        Component* c = comp.get();
        if (c->IsDestroying() || !c->enabled()) continue;
        if (dynamic_cast<RectMask*>(c) && !masked) {
            if (auto* rt = n->GetComponent<RectTransform>()) {
                Rect r = rt->screenRect();
                // Rounds outwards so partly covered pixels stay visible: 10.4 to 20.2 becomes 10
                // to 21.
                int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
                int x1 = static_cast<int>(std::ceil(r.x + r.width)),
                    y1 = static_cast<int>(std::ceil(r.y + r.height));
                // A mask inside another keeps only the overlap, so a child cannot widen its
                // parent's clip.
                if (sc.on) {
                    x0 = std::max(x0, sc.x), y0 = std::max(y0, sc.y);
                    x1 = std::min(x1, sc.x + sc.w), y1 = std::min(y1, sc.y + sc.h);
                }
                sc = Scissor{true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                masked = true;
                if (sc.w == 0 || sc.h == 0) return;  // nothing below can show
            }
        }
    }
    for (auto& comp : n->components()) {
        Component* c = comp.get();
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c)) EmitGraphic(g, canvas, sc);
    }
    for (auto& ch : n->children()) {
        // A nested canvas draws in its own turn, by its sort order.
        if (auto* nested = ch->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting)
            continue;
        Collect(ch.get(), canvas, sc, screenH);
    }
}

// Gathers the geometry of all canvases in sort order, uploads it once and draws it batch by batch
// without depth testing, so later batches cover earlier ones.
void GlRenderer::Impl::DrawUi(World& world, FrameStats& stats) {
    std::vector<Canvas*> canvases;
    // These are the starting points of the walk. Other nested canvases are reached through their
    // parents in Collect.
    for (Canvas* c : world.FindAll<Canvas>())
        if (c->isRootCanvas() || c->overrideSorting) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->effectiveSortOrder() < b->effectiveSortOrder(); });
    uiVerts.clear();
    uiIndices.clear();
    uiBatches.clear();
    for (Canvas* cv : canvases) Collect(cv->node(), cv, Scissor{}, static_cast<float>(height));
    if (uiBatches.empty()) return;

    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, uiVerts.size() * sizeof(UiVertex), uiVerts.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, uiIndices.size() * sizeof(uint32_t), uiIndices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(uiProg);
    glUniform2f(uScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(uUiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses its own factors, so the target gathers coverage: drawing alpha 0.5 over an opaque
    // pixel leaves it at 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Starts as off, matching the disable below, so the state changes only when a batch's scissor
    // differs from the one before.
    Scissor current;
    glDisable(GL_SCISSOR_TEST);
    for (const UiBatch& b : uiBatches) {
        if (!(b.scissor == current)) {
            current = b.scissor;
            if (current.on) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(current.x, current.y, current.w, current.h);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        glBindTexture(GL_TEXTURE_2D, b.tex);
        // GL takes the start as a byte offset into the bound index buffer: first = 6 is byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.first) * sizeof(uint32_t)));
        stats.drawCalls++;
        stats.batchesUi++;
        stats.triangles += static_cast<int>(b.count / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Combines the samples of each pixel into the single-sampled copy. The two targets have equal
// size, which a multisampled blit needs.
void GlRenderer::Impl::Resolve() {
    if (!drawFbo || !resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    resolved = true;
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // The GL context is still current here (the backend destroys it after the renderer).
    Impl& d = *impl_;
    d.DestroyTargets();
    for (auto& [id, m] : d.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    // An entry used just through the atlas has no texture of its own, so its name is 0.
    for (auto& [id, t] : d.textures)
        if (t.tex) glDeleteTextures(1, &t.tex);
    for (auto& [k, t] : d.texts)
        if (t.tex) glDeleteTextures(1, &t.tex);
    for (auto& p : d.pages) glDeleteTextures(1, &p.tex);
    if (d.white) glDeleteTextures(1, &d.white);
    if (d.instanceVbo) glDeleteBuffers(1, &d.instanceVbo);
    if (d.uiVbo) glDeleteBuffers(1, &d.uiVbo);
    if (d.uiIbo) glDeleteBuffers(1, &d.uiIbo);
    if (d.uiVao) glDeleteVertexArrays(1, &d.uiVao);
    if (d.meshProg) glDeleteProgram(d.meshProg);
    if (d.uiProg) glDeleteProgram(d.uiProg);
}

// Keeps a plain pointer to the text engine and does not delete it, so it has to stay alive while
// frames are drawn. With null, texts are left out and the rest still draws.
bool GlRenderer::Init(bool es, TextEngine* text, int msaaSamples) {
    impl_->es = es;
    impl_->text = text;
    impl_->requestedSamples = msaaSamples;
    // A new epoch per Init keeps handles that an earlier renderer left in textures and meshes from
    // matching entries here.
    impl_->epoch = ++g_epochs;
    return impl_->Init();
}

void GlRenderer::BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->drawFbo);
    glViewport(0, 0, impl_->width, impl_->height);
}

// Draws one frame into the offscreen target; nothing reaches the window until Finish.
void GlRenderer::Render(World& world) {
    Impl& d = *impl_;
    stats_ = FrameStats{};
    // Advanced before drawing, so whatever is used below is stamped with this frame and the
    // cleanup at the end sees its age as 0.
    ++d.frame;
    System& sys = world.system();
    d.EnsureTargets(sys.screenWidth, sys.screenHeight);
    samples_ = d.samples;
    if (!d.drawFbo) return;
    BindTarget();
    // glClear obeys the scissor box, so a leftover one would leave part of the frame uncleared.
    glDisable(GL_SCISSOR_TEST);
    d.AtlasResetIfFull();
    d.Draw3d(world, stats_);
    d.DrawUi(world, stats_);
    // The resolve target still holds the previous frame; Finish or Capture brings it up to date.
    d.resolved = false;
    d.rendered = true;

    // Drop GPU copies nobody drew for a while; a texture or mesh still alive uploads again on use.
    if (d.frame % 120 == 0) {
        // The sweep runs each 120 frames, so an unused text goes 121 to 240 frames after its last
        // use. Changing labels add an entry per distinct string, hence the shorter limit than for
        // textures. Its atlas space comes back only with a reset.
        for (auto it = d.texts.begin(); it != d.texts.end();)
            if (d.frame - it->second.lastUsed > 120) {
                if (it->second.tex) glDeleteTextures(1, &it->second.tex);
                it = d.texts.erase(it);
            } else {
                ++it;
            }
        // 1800 frames are 30 seconds at 60 frames per second. The texture's old handle then finds
        // no entry, and TextureId gives it a new id.
        for (auto it = d.textures.begin(); it != d.textures.end();)
            if (d.frame - it->second.lastUsed > 1800) {
                if (it->second.tex) glDeleteTextures(1, &it->second.tex);
                it = d.textures.erase(it);
            } else {
                ++it;
            }
        for (auto it = d.meshes.begin(); it != d.meshes.end();)
            if (d.frame - it->second.lastUsed > 1800) {
                // Done while the entry still exists, since its hash is needed to find the key.
                d.meshByHash.erase(it->second.hash);
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = d.meshes.erase(it);
            } else {
                ++it;
            }
    }
}

// Resolves first and then copies to the window, so Capture can reuse the same resolved image. The
// window's framebuffer is left bound for whatever draws next.
void GlRenderer::Finish(int windowFramebuffer) {
    Impl& d = *impl_;
    if (!d.drawFbo) return;
    d.Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer));
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer));
}

// Works before or after Finish, since it resolves the frame itself if that has not happened.
// Returns false until a frame has been drawn into the current targets, and when the file cannot be
// written.
bool GlRenderer::Capture(const std::string& pngPath) {
    Impl& d = *impl_;
    if (!d.rendered || !d.resolveFbo) return false;
    if (!d.resolved) d.Resolve();
    const int w = d.width, h = d.height;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.resolveFbo);
    // Rows are read and stored without gaps, as the index arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // PNG rows go top first and opaque; GL gives them bottom first.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3 + k] =
                    px[(static_cast<size_t>(y) * w + x) * 4 + k];
    // The last argument is the bytes per row, 3 per pixel now that alpha is dropped. The writer
    // returns 0 on failure.
    bool ok = stbi_write_png(pngPath.c_str(), w, h, 3, rgb.data(), w * 3) != 0;
    if (!ok) log::Error("GlRenderer -> cannot write {}", pngPath);
    return ok;
}

}  // namespace eng::sdl
