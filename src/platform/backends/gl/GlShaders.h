#pragma once
// The renderer's programs: lit, instanced meshes (per-pixel lighting, or per-vertex for the light
// profile), the UI's textured, coloured quads, and the stretch of a 3D pass drawn at a lower
// resolution over the whole frame. The sources compile as GLSL 3.30 core and GLSL ES 3.00.
#include "platform/backends/gl/GlCommon.h"

namespace eng::gl {

struct MeshProgram {
    GLuint id = 0;
    GLint uViewProj = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uCamPos = -1, uTex = -1;
};

struct UiProgram {
    GLuint id = 0;
    GLint uScreen = -1, uTex = -1;
};

// Draws a full-screen triangle (no vertex inputs): each pixel samples uTex at its place in the
// frame (gl_FragCoord / uScreen), so a scissored part of it matches the whole draw pixel for pixel.
struct StretchProgram {
    GLuint id = 0, vao = 0;
    GLint uScreen = -1, uTex = -1;
};

class GlShaders {
public:
    ~GlShaders();
    // es: GLSL ES 3.00 headers. vertexLighting: the light mesh program.
    bool Init(bool es, bool vertexLighting);
    const MeshProgram& mesh() const { return mesh_; }
    const UiProgram& ui() const { return ui_; }
    const StretchProgram& stretch() const { return stretch_; }

private:
    MeshProgram mesh_;
    UiProgram ui_;
    StretchProgram stretch_;
};

}  // namespace eng::gl
