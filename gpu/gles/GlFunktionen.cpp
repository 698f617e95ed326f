/*
 * Fills a device's function table by looking up each listed name through Gl::Funktion, and tells
 * from seven of the entries whether the table is usable.
 */
#include "gpu/gles/GlFunktionen.h"

#include "gpu/gles/Gl.h"

namespace varnek::gpu {

GlFunktionen::GlFunktionen() {
#define VARNEK_GL_BINDE(name, ergebnis, parameter) \
  name = reinterpret_cast<ergebnis(VARNEK_GL_APIENTRYP) parameter>(Gl::Funktion(#name));
  VARNEK_GL_FUNKTIONEN(VARNEK_GL_BINDE)
#undef VARNEK_GL_BINDE
}

bool GlFunktionen::Vollstaendig() const {
  return glTexStorage2D && glGenSamplers && glBlitFramebuffer && glDrawArrays && glReadPixels && glUniform4fv &&
         glGenVertexArrays;
}

}  // namespace varnek::gpu
