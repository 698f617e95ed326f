/*
 * Collects a frame in an offscreen framebuffer and shows it on request. A frame runs through
 * Beginne, which clears, any number of Zeichne calls, which the device carries out on that
 * framebuffer, and Zeige, which presents. Each of them first refuses a disposed target and then
 * makes the context current, as other targets and textures may share the device.
 */
#include "gpu/gles/GlesZiel.h"

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/GpuException.h"
#include "gpu/gles/Gl.h"
#include "gpu/gles/GlesGeraet.h"
#include "gpu/gles/GlesTextur.h"

namespace varnek::gpu {

// Takes over flaeche and waylandFenster: Dispose releases both, also when LegeAn fails here.
GlesZiel::GlesZiel(std::shared_ptr<GlesGeraet> geraet, std::int32_t breite, std::int32_t hoehe, gl::EGLSurface flaeche,
                   void* waylandFenster)
    : geraet_(std::move(geraet)), flaeche_(flaeche), wayland_(waylandFenster) {
  try {
    LegeAn(breite, hoehe);
  } catch (...) {
    Dispose();
    throw;
  }
}

GlesZiel::~GlesZiel() { Dispose(); }

void GlesZiel::PruefeOffen() const {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Das Fensterziel wurde bereits freigegeben.");
}

// Needs a current context. The new names go straight into the members, so after a failure GibFrei
// can still find and delete them.
void GlesZiel::LegeAn(std::int32_t breite, std::int32_t hoehe) {
  const GlFunktionen& f = geraet_->F();
  f.glGenTextures(1, &bild_);
  f.glBindTexture(gl::TEXTURE_2D, bild_);
  f.glTexStorage2D(gl::TEXTURE_2D, 1, gl::RGBA8, breite, hoehe);
  f.glGenFramebuffers(1, &rahmen_);
  f.glBindFramebuffer(gl::FRAMEBUFFER, rahmen_);
  f.glFramebufferTexture2D(gl::FRAMEBUFFER, gl::COLOR_ATTACHMENT0, gl::TEXTURE_2D, bild_, 0);
  if (f.glCheckFramebufferStatus(gl::FRAMEBUFFER) != gl::FRAMEBUFFER_COMPLETE)
    throw GpuException("GLES-Framebuffer unvollständig.");
  breite_ = breite;
  hoehe_ = hoehe;
  // glClear respects the scissor box, so a leftover one would leave part of the new image
  // undefined.
  f.glDisable(gl::SCISSOR_TEST);
  f.glClearColor(0, 0, 0, 0);
  f.glClear(gl::COLOR_BUFFER_BIT);
  geraet_->PruefeFehler("Ziel anlegen");
}

void GlesZiel::GibFrei() {
  const GlFunktionen& f = geraet_->F();
  if (rahmen_) f.glDeleteFramebuffers(1, &rahmen_);
  if (bild_) f.glDeleteTextures(1, &bild_);
  rahmen_ = bild_ = 0;
}

void GlesZiel::Groesse(std::int32_t breite, std::int32_t hoehe) {
  PruefeOffen();
  geraet_->Aktuell();
  // Checked before GibFrei, so a rejected size leaves the present image intact.
  Gemeinsam::PruefeGroesse(breite, hoehe, geraet_->GroessteSeite(), GpuFormat::Bgra8);
  if (breite == breite_ && hoehe == hoehe_) return;
  GibFrei();
  LegeAn(breite, hoehe);
  // On Wayland the EGL surface takes its size from the native EGL window, which must be resized
  // explicitly; the two zeros are the offset.
  if (wayland_) {
    WlEglFensterNeu neu;
    WlEglFensterGroesse groesse;
    WlEglFensterWeg weg;
    if (Gl::LadeWaylandEgl(neu, groesse, weg)) groesse(wayland_, breite, hoehe, 0, 0);
  }
}

void GlesZiel::Beginne(const GpuFarbe& farbe) {
  PruefeOffen();
  geraet_->Aktuell();
  const GlFunktionen& f = geraet_->F();
  f.glBindFramebuffer(gl::FRAMEBUFFER, rahmen_);
  f.glDisable(gl::SCISSOR_TEST);
  f.glClearColor(farbe.R, farbe.G, farbe.B, farbe.A);
  f.glClear(gl::COLOR_BUFFER_BIT);
}

void GlesZiel::Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
  PruefeOffen();
  geraet_->Aktuell();
  auto* t = dynamic_cast<GlesTextur*>(&textur);
  // The cast gives null for another backend's texture, which has no GL names to draw from.
  if (!t) throw basis::ArgumentFehler("Die Textur gehört nicht zu einem OpenGL-ES-Gerät.", "textur");
  geraet_->Zeichne(rahmen_, breite_, hoehe_, *t, quelle, ziel, deckkraft);
}

void GlesZiel::Zeige() {
  PruefeOffen();
  const GlFunktionen& f = geraet_->F();
  if (!flaeche_) {
    geraet_->Aktuell();
    f.glFinish();
    geraet_->PruefeFehler("Zeigen");
    return;
  }
  // Framebuffer 0 means the surface that is current, so flaeche_ must be bound before the blit and
  // the swap.
  geraet_->Aktuell(flaeche_);
  f.glBindFramebuffer(gl::READ_FRAMEBUFFER, rahmen_);
  f.glBindFramebuffer(gl::DRAW_FRAMEBUFFER, 0);
  f.glBlitFramebuffer(0, 0, breite_, hoehe_, 0, 0, breite_, hoehe_, gl::COLOR_BUFFER_BIT,
                      static_cast<gl::GLenum>(gl::NEAREST));
  if (!Gl::eglSwapBuffers || !Gl::eglSwapBuffers(geraet_->Anzeige(), flaeche_))
    throw GpuException(GlesGeraet::EglFehlertext("eglSwapBuffers"));
  geraet_->Aktuell();
}

// The order matters: GL names need a current context, and the EGL surface must go before the
// Wayland window it was made on. If the device is already gone, only the GL part is skipped and
// the window parts are still released.
void GlesZiel::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  try {
    geraet_->Aktuell();
    GibFrei();
  } catch (const GpuException&) {
  } catch (const basis::ObjektEntsorgtFehler&) {
  }
  if (flaeche_ && geraet_->Anzeige() && Gl::eglDestroySurface) Gl::eglDestroySurface(geraet_->Anzeige(), flaeche_);
  flaeche_ = nullptr;
  if (wayland_) {
    WlEglFensterNeu neu;
    WlEglFensterGroesse groesse;
    WlEglFensterWeg weg;
    if (Gl::LadeWaylandEgl(neu, groesse, weg)) weg(wayland_);
    wayland_ = nullptr;
  }
}

}  // namespace varnek::gpu
