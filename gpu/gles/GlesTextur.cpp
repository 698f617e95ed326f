/*
 * Keeps a picture in one or two GL textures, uploads clipped regions of CPU pixels into them and
 * deletes them again. Schreibe has Gemeinsam work out the clipped region and its byte offsets,
 * then passes each plane to Lade; the constructor gets its planes from Neu. Neu and Lade do not
 * call Aktuell, so the context must already be current when they run.
 */
#include "gpu/gles/GlesTextur.h"

#include <vector>

#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/GpuException.h"
#include "gpu/gles/GlesGeraet.h"

namespace varnek::gpu {

GlesTextur::GlesTextur(std::shared_ptr<GlesGeraet> geraet, std::int32_t breite, std::int32_t hoehe, GpuFormat format)
    : geraet_(std::move(geraet)), breite_(breite), hoehe_(hoehe), format_(format) {
  try {
    if (format_ == GpuFormat::Nv12) {
      ebene_ = Neu(*geraet_, breite, hoehe, gl::R8, gl::RED, 1);
      farbebene_ = Neu(*geraet_, breite / 2, hoehe / 2, gl::RG8, gl::RG, 2);
    } else {
      ebene_ = Neu(*geraet_, breite, hoehe, gl::RGBA8, gl::RGBA, 4);
    }
  } catch (...) {
    // No destructor runs for an object whose constructor throws, so a luma plane already made is
    // deleted here when the chroma plane fails.
    GibFrei();
    throw;
  }
}

GlesTextur::~GlesTextur() { Dispose(); }

gl::GLuint GlesTextur::Neu(GlesGeraet& g, std::int32_t breite, std::int32_t hoehe, gl::GLenum intern,
                           gl::GLenum hochladeformat, int pixelbytes) {
  const GlFunktionen& f = g.F();
  gl::GLuint t = 0;
  f.glGenTextures(1, &t);
  f.glBindTexture(gl::TEXTURE_2D, t);
  f.glTexStorage2D(gl::TEXTURE_2D, 1, intern, breite, hoehe);
  f.glPixelStorei(gl::UNPACK_ROW_LENGTH, 0);
  // glTexStorage2D leaves the contents undefined, so zeros are uploaded. One row serves for all
  // rows: 1920 × 1080 RGBA needs 7680 bytes here, not about 8 MB.
  const std::vector<std::uint8_t> null(static_cast<std::size_t>(breite) * pixelbytes, 0);
  for (std::int32_t y = 0; y < hoehe; ++y)
    f.glTexSubImage2D(gl::TEXTURE_2D, 0, 0, y, breite, 1, hochladeformat, gl::UNSIGNED_BYTE, null.data());
  try {
    g.PruefeFehler("Textur anlegen");
  } catch (...) {
    f.glDeleteTextures(1, &t);
    throw;
  }
  return t;
}

int GlesTextur::Lade(GlesGeraet& g, gl::GLuint textur, gl::GLenum hochladeformat, int pixelbytes, std::int32_t x,
                     std::int32_t y, std::int32_t breite, std::int32_t hoehe, const std::uint8_t* daten,
                     std::int32_t zeilenlaenge) {
  const GlFunktionen& f = g.F();
  f.glBindTexture(gl::TEXTURE_2D, textur);
  // UNPACK_ROW_LENGTH counts pixels, not bytes. With 4-byte pixels a stride of 44 becomes 11 and
  // takes one call; 34 leaves a remainder of 2 and goes row by row.
  if (zeilenlaenge % pixelbytes == 0) {
    f.glPixelStorei(gl::UNPACK_ROW_LENGTH, zeilenlaenge / pixelbytes);
    f.glTexSubImage2D(gl::TEXTURE_2D, 0, x, y, breite, hoehe, hochladeformat, gl::UNSIGNED_BYTE, daten);
    f.glPixelStorei(gl::UNPACK_ROW_LENGTH, 0);
    return 1;
  }
  for (std::int32_t i = 0; i < hoehe; ++i)
    f.glTexSubImage2D(gl::TEXTURE_2D, 0, x, y + i, breite, 1, hochladeformat, gl::UNSIGNED_BYTE,
                      daten + static_cast<std::int64_t>(zeilenlaenge) * i);
  return hoehe;
}

void GlesTextur::Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                          std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Die Textur wurde bereits freigegeben.");
  geraet_->Aktuell();
  const auto r = Gemeinsam::Schreibbereich(breite_, hoehe_, format_, x, y, breite, hoehe, daten, zeilenlaenge);
  if (!r) return;
  if (format_ == GpuFormat::Nv12) {
    Lade(*geraet_, ebene_, gl::RED, 1, r->X, r->Y, r->Breite, r->Hoehe, daten.data() + r->Versatz, zeilenlaenge);
    // Chroma has half the columns at two bytes each, so 16 luma bytes match 8 chroma pairs and
    // both planes share one stride.
    Lade(*geraet_, farbebene_, gl::RG, 2, r->X / 2, r->Y / 2, r->Breite / 2, r->Hoehe / 2,
         daten.data() + r->FarbeVersatz, zeilenlaenge);
  } else {
    Lade(*geraet_, ebene_, gl::RGBA, 4, r->X, r->Y, r->Breite, r->Hoehe, daten.data() + r->Versatz, zeilenlaenge);
  }
  geraet_->PruefeFehler("Textur schreiben");
}

void GlesTextur::GibFrei() noexcept {
  try {
    geraet_->Aktuell();
  } catch (const GpuException&) {
    return;
  } catch (const basis::ObjektEntsorgtFehler&) {
    return;  // the device is gone and its textures with it
  }
  // After a failed constructor ebene_ may still be 0, which glDeleteTextures ignores.
  const gl::GLuint t[] = {ebene_, farbebene_};
  geraet_->F().glDeleteTextures(farbebene_ ? 2 : 1, t);
  ebene_ = farbebene_ = 0;
}

void GlesTextur::Dispose() {
  if (entsorgt_) return;
  entsorgt_ = true;
  if (ebene_) GibFrei();
}

}  // namespace varnek::gpu
