/*
 * Loads EGL, OpenGL ES and, on demand, Wayland EGL at run time and looks up their functions. Lade
 * has to succeed before Funktion is used, which relies on the OpenGL ES handle and on
 * eglGetProcAddress. The handles and slots are shared by the whole process without a lock, and
 * nothing here unloads a library again.
 */
#include "gpu/gles/Gl.h"

#include <cstring>

#include "basis/Plattform.h"
#include "gpu/Bibliothek.h"

namespace varnek::gpu {

namespace {
void* eglBibliothek = nullptr;
void* glesBibliothek = nullptr;
void* wayland = nullptr;
bool waylandVersucht = false;
}  // namespace

const char* const Gl::EglName = basis::AufWindows ? "libEGL.dll" : "libEGL.so.1";
const char* const Gl::GlesName = basis::AufWindows ? "libGLESv2.dll" : "libGLESv2.so.2";

bool Gl::Versuche(std::initializer_list<std::string_view> namen, void*& handle) {
  for (std::string_view name : namen) {
    handle = Bibliothek::Lade(name);
    if (handle) return true;
  }
  handle = nullptr;
  return false;
}

bool Gl::Lade() {
  if (eglGetDisplay) return true;
  // A handle from an earlier call is kept, so a retry after only OpenGL ES failed does not load
  // EGL twice.
  if (!eglBibliothek && !Versuche({EglName}, eglBibliothek)) return false;
  if (!glesBibliothek && !Versuche({GlesName}, glesBibliothek)) return false;
#define VARNEK_EGL_BINDE(name, typ) name = reinterpret_cast<name##_t>(Bibliothek::Eintrag(eglBibliothek, #name));
  VARNEK_EGL_FUNKTIONEN(VARNEK_EGL_BINDE)
#undef VARNEK_EGL_BINDE
  return eglGetDisplay && eglInitialize && eglCreateContext && eglMakeCurrent && eglGetProcAddress;
}

void* Gl::Funktion(const char* name) {
  if (void* f = Bibliothek::Eintrag(glesBibliothek, name)) return f;
  if (!eglGetProcAddress || !name || std::strlen(name) > 127) return nullptr;
  return eglGetProcAddress(name);
}

bool Gl::LadeWaylandEgl(WlEglFensterNeu& neu, WlEglFensterGroesse& groesse, WlEglFensterWeg& weg) {
  if (!waylandVersucht) {
    // Set before the attempt, so that a failed load is not repeated on later calls.
    waylandVersucht = true;
    Versuche({"libwayland-egl.so.1", "libwayland-egl.so"}, wayland);
  }
  neu = reinterpret_cast<WlEglFensterNeu>(Bibliothek::Eintrag(wayland, "wl_egl_window_create"));
  groesse = reinterpret_cast<WlEglFensterGroesse>(Bibliothek::Eintrag(wayland, "wl_egl_window_resize"));
  weg = reinterpret_cast<WlEglFensterWeg>(Bibliothek::Eintrag(wayland, "wl_egl_window_destroy"));
  return neu && groesse && weg;
}

std::string Gl::Text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace varnek::gpu
