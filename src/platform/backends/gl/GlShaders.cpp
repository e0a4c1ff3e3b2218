#include "platform/backends/gl/GlShaders.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace eng::gl {

namespace {

// Per-instance model matrix, normal matrix, colour and (smoothness, unlit), after the vertex.
const char* kMeshInputs = R"(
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
vec4 WorldPosition() { return mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
vec3 WorldNormal() { return mat3(iN0, iN1, iN2) * aNormal; }
)";

// The lighting model, shared by both programs: soft sky/ground ambient so faces away from the light
// keep their shape, diffuse, a gloss-dependent highlight and a faint rim.
const char* kLighting = R"(
uniform vec3 uLightDir;    // the direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
// rgb = base * scale + add
void Light(vec3 n, vec3 world, float gloss, out vec3 scale, out vec3 add) {
    n = normalize(n);
    vec3 v = normalize(uCamPos - world);
    // Visible surfaces face the viewer; this keeps lighting right whatever the winding.
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = normalize(-uLightDir);
    float diff = max(dot(n, l), 0.0);
    vec3 amb = uAmbient * (0.8 + 0.2 * n.y);
    vec3 h = normalize(l + v);
    float shine = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, gloss)) * gloss * 0.45;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    scale = amb + uLightColor * diff * 0.75;
    add = uLightColor * (shine + rim * gloss);
}
)";

// Each program's varyings, listed once for its two stages (see Varyings). Every fragment stage
// samples uTex and writes fragColor.
const char* kMeshVaryings = "vec3 vWorld; vec3 vNormal; vec2 vUv; vec4 vColor; vec2 vParams;";
const char* kMeshVertexLitVaryings = "vec2 vUv; vec4 vColor; vec3 vScale; vec3 vAdd;";
const char* kUiVaryings = "vec2 vUv; vec4 vColor;";

const char* kMeshVs = R"(
void main() {
    vec4 world = WorldPosition();
    vWorld = world.xyz;
    vNormal = WorldNormal();
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFs = R"(
void main() {
    vec4 base = texture(uTex, vUv) * vColor;
    if (vParams.y > 0.5) { fragColor = base; return; }
    vec3 scale, add;
    Light(vNormal, vWorld, vParams.x, scale, add);
    fragColor = vec4(base.rgb * scale + add, base.a);
}
)";

// The light profile: lighting per vertex, a texture fetch and a multiply-add per pixel.
const char* kMeshVertexLitVs = R"(
void main() {
    vec4 world = WorldPosition();
    vUv = aUv;
    vColor = iColor;
    if (iParams.y > 0.5) {
        vScale = vec3(1.0);
        vAdd = vec3(0.0);
    } else {
        Light(WorldNormal(), world.xyz, iParams.x, vScale, vAdd);
    }
    gl_Position = uViewProj * world;
}
)";

const char* kMeshVertexLitFs = R"(
void main() {
    vec4 base = texture(uTex, vUv) * vColor;
    fragColor = vec4(base.rgb * vScale + vAdd, base.a);
}
)";

const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// One triangle that covers the screen, from the vertex index alone.
const char* kStretchVs = R"(
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kStretchFs = R"(
uniform vec2 uScreen;
void main() { fragColor = vec4(texture(uTex, gl_FragCoord.xy / uScreen).rgb, 1.0); }
)";

// The declarations of `list` ("type name;" each), each with `qualifier` in front: "out" for the
// vertex stage, "in" for the fragment stage, so the two stages cannot disagree.
std::string Varyings(const char* qualifier, std::string_view list) {
    std::string out;
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(';', at);
        if (end == std::string_view::npos) end = list.size();
        std::string_view decl = list.substr(at, end - at);
        while (!decl.empty() && decl.front() == ' ') decl.remove_prefix(1);
        if (!decl.empty()) out += std::string(qualifier) + " " + std::string(decl) + ";\n";
        at = end + 1;
    }
    return out;
}

// The shader or program when its step went well; otherwise logs what the driver said about it,
// deletes it and gives 0 (`getIv`, `infoLog` and `destroy` are the shader's or the program's calls).
template <class GetIv, class InfoLog, class Destroy>
GLuint Checked(GLuint object, GLenum status, GetIv getIv, InfoLog infoLog, Destroy destroy,
               const char* step) {
    GLint ok = 0;
    getIv(object, status, &ok);
    if (ok) return object;
    char buf[2048] = {};
    infoLog(object, sizeof buf, nullptr, buf);
    log::Error("GlRenderer -> shader {} failed: {}", step, buf);
    destroy(object);
    return 0;
}

GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    return Checked(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "compile");
}

GLuint Link(const std::string& vs, const std::string& fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    GLuint p = 0;
    if (v && f) {
        p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        p = Checked(p, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "link");
    }
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return p;
}

}  // namespace

GlShaders::~GlShaders() {
    if (mesh_.id) glDeleteProgram(mesh_.id);
    if (ui_.id) glDeleteProgram(ui_.id);
    if (stretch_.id) glDeleteProgram(stretch_.id);
    if (stretch_.vao) glDeleteVertexArrays(1, &stretch_.vao);
}

bool GlShaders::Init(bool es, bool vertexLighting) {
    const std::string header = es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                                  : "#version 330 core\n";
    const auto program = [&](const char* varyings, const std::string& vs, const std::string& fs) {
        return Link(
            header + Varyings("out", varyings) + vs,
            header + Varyings("in", varyings) + "uniform sampler2D uTex;\nout vec4 fragColor;\n" + fs);
    };
    const std::string inputs = kMeshInputs;
    mesh_.id = vertexLighting
                   ? program(kMeshVertexLitVaryings, inputs + kLighting + kMeshVertexLitVs, kMeshVertexLitFs)
                   : program(kMeshVaryings, inputs + kMeshVs, std::string(kLighting) + kMeshFs);
    ui_.id = program(kUiVaryings, kUiVs, kUiFs);
    stretch_.id = program("", kStretchVs, kStretchFs);
    if (!mesh_.id || !ui_.id || !stretch_.id) return false;
    glGenVertexArrays(1, &stretch_.vao);  // core profiles draw only with a vertex array bound
    stretch_.uScreen = glGetUniformLocation(stretch_.id, "uScreen");
    stretch_.uTex = glGetUniformLocation(stretch_.id, "uTex");
    mesh_.uViewProj = glGetUniformLocation(mesh_.id, "uViewProj");
    mesh_.uLightDir = glGetUniformLocation(mesh_.id, "uLightDir");
    mesh_.uLightColor = glGetUniformLocation(mesh_.id, "uLightColor");
    mesh_.uAmbient = glGetUniformLocation(mesh_.id, "uAmbient");
    mesh_.uCamPos = glGetUniformLocation(mesh_.id, "uCamPos");
    mesh_.uTex = glGetUniformLocation(mesh_.id, "uTex");
    ui_.uScreen = glGetUniformLocation(ui_.id, "uScreen");
    ui_.uTex = glGetUniformLocation(ui_.id, "uTex");
    return true;
}

}  // namespace eng::gl
