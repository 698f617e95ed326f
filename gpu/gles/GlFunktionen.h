/*
 * Turns one list of OpenGL ES functions into a struct of typed function pointers. The list takes a
 * macro as its argument and applies it to each row, so the same rows declare the members here and
 * look them up by name in the constructor; a member and its lookup cannot drift apart. Gl::Lade
 * must have succeeded before an object is built, and Vollstaendig should be asked before the
 * entries are called.
 */
#pragma once
// One device's table of OpenGL ES functions, bound once its context is current. Any entry may
// be null; Vollstaendig tells whether the OpenGL ES 3.0 ones are there.
#include "gpu/gles/GlKopf.h"

namespace varnek::gpu {

// The calling convention with the pointer star attached. Members put their name after it, while
// the casts in the constructor use it without a name. The convention has to be part of the pointer
// type: where a platform has several, as 32-bit Windows does, a call through a plain pointer would
// let caller and library disagree about who cleans up the stack.
#define VARNEK_GL_APIENTRYP VARNEK_GL_APIENTRY*
// The table in its binding order: name, result and parameters.
#define VARNEK_GL_FUNKTIONEN(X)                                                                                   \
  X(glGetError, gl::GLenum, ())                                                                                   \
  X(glGetString, const gl::GLubyte*, (gl::GLenum))                                                                \
  X(glGetIntegerv, void, (gl::GLenum, gl::GLint*))                                                                \
  X(glGenTextures, void, (gl::GLsizei, gl::GLuint*))                                                              \
  X(glDeleteTextures, void, (gl::GLsizei, const gl::GLuint*))                                                     \
  X(glBindTexture, void, (gl::GLenum, gl::GLuint))                                                                \
  X(glTexStorage2D, void, (gl::GLenum, gl::GLsizei, gl::GLenum, gl::GLsizei, gl::GLsizei))                        \
  X(glTexSubImage2D, void,                                                                                        \
    (gl::GLenum, gl::GLint, gl::GLint, gl::GLint, gl::GLsizei, gl::GLsizei, gl::GLenum, gl::GLenum, const void*)) \
  X(glTexParameteri, void, (gl::GLenum, gl::GLenum, gl::GLint))                                                   \
  X(glPixelStorei, void, (gl::GLenum, gl::GLint))                                                                 \
  X(glActiveTexture, void, (gl::GLenum))                                                                          \
  X(glGenSamplers, void, (gl::GLsizei, gl::GLuint*))                                                              \
  X(glDeleteSamplers, void, (gl::GLsizei, const gl::GLuint*))                                                     \
  X(glBindSampler, void, (gl::GLuint, gl::GLuint))                                                                \
  X(glSamplerParameteri, void, (gl::GLuint, gl::GLenum, gl::GLint))                                               \
  X(glGenFramebuffers, void, (gl::GLsizei, gl::GLuint*))                                                          \
  X(glDeleteFramebuffers, void, (gl::GLsizei, const gl::GLuint*))                                                 \
  X(glBindFramebuffer, void, (gl::GLenum, gl::GLuint))                                                            \
  X(glFramebufferTexture2D, void, (gl::GLenum, gl::GLenum, gl::GLenum, gl::GLuint, gl::GLint))                    \
  X(glCheckFramebufferStatus, gl::GLenum, (gl::GLenum))                                                           \
  X(glBlitFramebuffer, void,                                                                                      \
    (gl::GLint, gl::GLint, gl::GLint, gl::GLint, gl::GLint, gl::GLint, gl::GLint, gl::GLint, gl::GLbitfield,      \
     gl::GLenum))                                                                                                 \
  X(glViewport, void, (gl::GLint, gl::GLint, gl::GLsizei, gl::GLsizei))                                           \
  X(glClearColor, void, (gl::GLfloat, gl::GLfloat, gl::GLfloat, gl::GLfloat))                                     \
  X(glClear, void, (gl::GLbitfield))                                                                              \
  X(glEnable, void, (gl::GLenum))                                                                                 \
  X(glDisable, void, (gl::GLenum))                                                                                \
  X(glBlendFunc, void, (gl::GLenum, gl::GLenum))                                                                  \
  X(glDrawArrays, void, (gl::GLenum, gl::GLint, gl::GLsizei))                                                     \
  X(glReadPixels, void, (gl::GLint, gl::GLint, gl::GLsizei, gl::GLsizei, gl::GLenum, gl::GLenum, void*))          \
  X(glFinish, void, ())                                                                                           \
  X(glFlush, void, ())                                                                                            \
  X(glCreateShader, gl::GLuint, (gl::GLenum))                                                                     \
  X(glDeleteShader, void, (gl::GLuint))                                                                           \
  X(glShaderSource, void, (gl::GLuint, gl::GLsizei, const gl::GLchar* const*, const gl::GLint*))                  \
  X(glCompileShader, void, (gl::GLuint))                                                                          \
  X(glGetShaderiv, void, (gl::GLuint, gl::GLenum, gl::GLint*))                                                    \
  X(glGetShaderInfoLog, void, (gl::GLuint, gl::GLsizei, gl::GLsizei*, gl::GLchar*))                               \
  X(glCreateProgram, gl::GLuint, ())                                                                              \
  X(glDeleteProgram, void, (gl::GLuint))                                                                          \
  X(glAttachShader, void, (gl::GLuint, gl::GLuint))                                                               \
  X(glLinkProgram, void, (gl::GLuint))                                                                            \
  X(glGetProgramiv, void, (gl::GLuint, gl::GLenum, gl::GLint*))                                                   \
  X(glGetProgramInfoLog, void, (gl::GLuint, gl::GLsizei, gl::GLsizei*, gl::GLchar*))                              \
  X(glUseProgram, void, (gl::GLuint))                                                                             \
  X(glGetUniformLocation, gl::GLint, (gl::GLuint, const gl::GLchar*))                                             \
  X(glUniform4fv, void, (gl::GLint, gl::GLsizei, const gl::GLfloat*))                                             \
  X(glUniform1i, void, (gl::GLint, gl::GLint))                                                                    \
  X(glGenVertexArrays, void, (gl::GLsizei, gl::GLuint*))                                                          \
  X(glBindVertexArray, void, (gl::GLuint))                                                                        \
  X(glDeleteVertexArrays, void, (gl::GLsizei, const gl::GLuint*))                                                 \
  X(glEGLImageTargetTexture2DOES, void, (gl::GLenum, void*))

// Each object has its own set of pointers, unlike the process-wide EGL slots in Gl. It owns
// nothing, so destroying it releases no GL object and no library. The pointers stay usable only as
// long as the OpenGL ES library is loaded, and a call acts on the context current on the calling
// thread. A new function needs a row in the list and Anzahl raised by one.
struct GlFunktionen {
// The row for glClear, for example, becomes void(VARNEK_GL_APIENTRY* glClear)(gl::GLbitfield) =
// nullptr. The parameters come in their own parentheses, so their commas do not split the macro's
// arguments, and a function without parameters passes an empty pair. Members bear the names of the
// C functions, so a call through the table reads like a direct one.
#define VARNEK_GL_EINTRAG(name, ergebnis, parameter) ergebnis(VARNEK_GL_APIENTRYP name) parameter = nullptr;
  // The null initialisers take effect before the constructor's body, so an entry holds either null
  // or what the lookup returned. Calling a null entry is undefined behaviour. That matters most
  // for glEGLImageTargetTexture2DOES, an extension function that Vollstaendig does not cover: its
  // user has to test it first.
  VARNEK_GL_FUNKTIONEN(VARNEK_GL_EINTRAG)
#undef VARNEK_GL_EINTRAG

  // Binds every entry through Gl::Funktion.
  GlFunktionen();

  // The functions that OpenGL ES 3.0 brings and the device cannot do without.
  bool Vollstaendig() const;
  // The number of rows in the list, from glGetError as the first to glEGLImageTargetTexture2DOES
  // as the 51st. It is written by hand and not derived from the rows, so it must change together
  // with them.
  static constexpr int Anzahl = 51;
};

}  // namespace varnek::gpu
