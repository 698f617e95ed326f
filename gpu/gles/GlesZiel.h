#pragma once
#include <cstdint>
#include <memory>

#include "gpu/IGpuGeraet.h"
#include "gpu/gles/GlKopf.h"

namespace varnek::gpu {

class GlesGeraet;

// A window target: draws into a texture of its own through a framebuffer and presents by
// copying it, unscaled and unflipped, into the window's EGL surface.
class GlesZiel : public IGpuZiel {
public:
  GlesZiel(std::shared_ptr<GlesGeraet> geraet, std::int32_t breite, std::int32_t hoehe, gl::EGLSurface flaeche,
           void* waylandFenster);
  ~GlesZiel() override;

  void Groesse(std::int32_t breite, std::int32_t hoehe) override;
  void Beginne(const GpuFarbe& farbe) override;
  void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) override;
  void Zeige() override;
  void Dispose() override;

  std::int32_t Breite() const { return breite_; }
  std::int32_t Hoehe() const { return hoehe_; }
  gl::GLuint Rahmen() const { return rahmen_; }
  gl::GLuint Zeichenbild() const { return bild_; }

private:
  void LegeAn(std::int32_t breite, std::int32_t hoehe);
  void GibFrei();
  void PruefeOffen() const;

  std::shared_ptr<GlesGeraet> geraet_;
  gl::EGLSurface flaeche_;
  void* wayland_;
  gl::GLuint bild_ = 0;
  gl::GLuint rahmen_ = 0;
  std::int32_t breite_ = 0;
  std::int32_t hoehe_ = 0;
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
