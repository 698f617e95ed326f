#pragma once
// The EGL, OpenGL ES and Wayland EGL libraries, loaded at run time once per process; the EGL
// entry points live in process-wide slots (the backend runs on the UI thread only).
#include <initializer_list>
#include <string>
#include <string_view>

#include "gpu/gles/GlKopf.h"

namespace varnek::gpu {

// The EGL functions, in their binding order.
#define VARNEK_EGL_FUNKTIONEN(X)                                                                                     \
  X(eglGetProcAddress, void*(VARNEK_GL_APIENTRY*)(const char*))                                                      \
  X(eglGetDisplay, gl::EGLDisplay(VARNEK_GL_APIENTRY*)(gl::EGLNativeDisplayType))                                    \
  X(eglInitialize, gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLint*, gl::EGLint*))                    \
  X(eglTerminate, gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay))                                               \
  X(eglQueryString, const char*(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLint))                                    \
  X(eglBindAPI, gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLenum))                                                    \
  X(eglChooseConfig,                                                                                                 \
    gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, const gl::EGLint*, gl::EGLConfig*, gl::EGLint, gl::EGLint*)) \
  X(eglCreateContext,                                                                                                \
    gl::EGLContext(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLConfig, gl::EGLContext, const gl::EGLint*))           \
  X(eglDestroyContext, gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLContext))                          \
  X(eglCreatePbufferSurface, gl::EGLSurface(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLConfig, const gl::EGLint*))  \
  X(eglCreateWindowSurface,                                                                                          \
    gl::EGLSurface(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLConfig, gl::EGLNativeWindowType, const gl::EGLint*))  \
  X(eglDestroySurface, gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLSurface))                          \
  X(eglMakeCurrent,                                                                                                  \
    gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLSurface, gl::EGLSurface, gl::EGLContext))             \
  X(eglGetCurrentContext, gl::EGLContext(VARNEK_GL_APIENTRY*)())                                                     \
  X(eglSwapBuffers, gl::EGLBoolean(VARNEK_GL_APIENTRY*)(gl::EGLDisplay, gl::EGLSurface))                             \
  X(eglGetError, gl::EGLint(VARNEK_GL_APIENTRY*)())

using WlEglFensterNeu = void* (*)(void* flaeche, int breite, int hoehe);
using WlEglFensterGroesse = void (*)(void* fenster, int breite, int hoehe, int dx, int dy);
using WlEglFensterWeg = void (*)(void* fenster);

struct Gl {
#define VARNEK_EGL_SLOT(name, typ) \
  using name##_t = typ;            \
  static inline name##_t name = nullptr;
  VARNEK_EGL_FUNKTIONEN(VARNEK_EGL_SLOT)
#undef VARNEK_EGL_SLOT

  // The two libraries and the EGL functions; true when the five that every device needs
  // were found. Once eglGetDisplay is bound, answers true without loading again.
  static bool Lade();
  // The first of the names that loads, from the system's folders only; none: handle cleared.
  static bool Versuche(std::initializer_list<std::string_view> namen, void*& handle);
  // The OpenGL ES library's export, else eglGetProcAddress of the name (at most 127 characters).
  static void* Funktion(const char* name);
  // The three Wayland EGL functions (the library loaded once); true only when all exist.
  static bool LadeWaylandEgl(WlEglFensterNeu& neu, WlEglFensterGroesse& groesse, WlEglFensterWeg& weg);
  // A NUL-terminated driver string (ASCII in practice); null gives the empty text.
  static std::string Text(const char* text);

  // The file names of this platform.
  static const char* const EglName;
  static const char* const GlesName;
};

}  // namespace varnek::gpu
