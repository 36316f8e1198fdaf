// The OpenGL entry points. Every target we build for (desktop Linux through GLVND, WebGL2 through
// Emscripten, Android and iOS GLES 3) exports the GL 3.3 / ES 3.0 core functions directly, so we
// link them instead of loading pointers at run time.
#pragma once

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(SPUDRUN_GLES)
#include <GLES3/gl3.h>
// ES has only the float forms.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
inline void glDepthRange(double near, double far) {
  glDepthRangef(static_cast<GLfloat>(near), static_cast<GLfloat>(far));
}
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
