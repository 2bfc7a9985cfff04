// The browser build's GL: WebGL2 through emscripten's OpenGL ES 3 headers,
// under the name the native build's loader (libepoxy) is included by.
#pragma once

#include <GLES3/gl3.h>

// WebGL2 has all the renderer needs of OpenGL 3.3, which is what the
// renderer asks libepoxy for.
inline int epoxy_gl_version() { return 33; }
