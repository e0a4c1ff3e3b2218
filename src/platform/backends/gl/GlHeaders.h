#pragma once
// The GL entry points for the renderer: libepoxy on the desktop (GL 3.3 core or GL ES 3.0, loaded at
// run time), the browser's WebGL2 (GL ES 3.0) in the web build.
#include <cstring>
#ifdef __EMSCRIPTEN__
// clang-format off
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
// clang-format on
#else
#include <epoxy/gl.h>
#endif

namespace eng::gl {

// An extension by its GL name ("GL_EXT_texture_filter_anisotropic"). The web build's context turns
// on every extension it lists, under these names.
inline bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

}  // namespace eng::gl
