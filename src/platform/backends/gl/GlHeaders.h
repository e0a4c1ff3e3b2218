#pragma once
// The GL entry points for the renderer: libepoxy on the desktop (GL 3.3 core or GL ES 3.0, loaded at
// run time), the browser's WebGL2 (GL ES 3.0) in the web build.
#include <cstring>
#ifdef __EMSCRIPTEN__
// clang-format off
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
// clang-format on
#include <emscripten/html5_webgl.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::gl {

// An extension by its GL name ("GL_EXT_texture_filter_anisotropic"); WebGL turns it on as it answers.
inline bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    const char* web = std::strncmp(name, "GL_", 3) == 0 ? name + 3 : name;
    return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), web);
#else
    return epoxy_has_gl_extension(name);
#endif
}

}  // namespace eng::gl
