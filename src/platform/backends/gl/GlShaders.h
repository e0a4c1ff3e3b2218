#pragma once
// The renderer's two programs: lit, instanced meshes (per-pixel lighting, or per-vertex for the light
// profile) and the UI's textured, coloured quads. The sources compile as GLSL 3.30 core and GLSL ES 3.00.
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

class GlShaders {
public:
    ~GlShaders();
    // es: GLSL ES 3.00 headers. vertexLighting: the light mesh program.
    bool Init(bool es, bool vertexLighting);
    const MeshProgram& mesh() const { return mesh_; }
    const UiProgram& ui() const { return ui_; }

private:
    MeshProgram mesh_;
    UiProgram ui_;
};

}  // namespace eng::gl
