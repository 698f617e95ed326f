#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "gpu/IGpuGeraet.h"
#include "gpu/gles/GlKopf.h"

namespace varnek::gpu {

class GlesGeraet;

// One GL texture (Bgra8, its bytes landing in an RGBA8 texture as they are) or two (Nv12: an
// R8 luma plane and an RG8 chroma plane of half the size).
class GlesTextur : public IGpuTextur {
public:
  GlesTextur(std::shared_ptr<GlesGeraet> geraet, std::int32_t breite, std::int32_t hoehe, GpuFormat format);
  ~GlesTextur() override;

  void Schreibe(std::int32_t x, std::int32_t y, std::int32_t breite, std::int32_t hoehe,
                std::span<const std::uint8_t> daten, std::int32_t zeilenlaenge) override;
  void Dispose() override;

  std::int32_t Breite() const override { return breite_; }
  std::int32_t Hoehe() const override { return hoehe_; }
  GpuFormat Format() const override { return format_; }
  gl::GLuint Ebene() const { return ebene_; }
  gl::GLuint Farbebene() const { return farbebene_; }

  // A cleared texture of one mip level.
  static gl::GLuint Neu(GlesGeraet& g, std::int32_t breite, std::int32_t hoehe, gl::GLenum intern,
                        gl::GLenum hochladeformat, int pixelbytes);
  // One plane's region; in one call when the stride is whole pixels, else row by row.
  // Answers the number of glTexSubImage2D calls (tests look at the two ways).
  static int Lade(GlesGeraet& g, gl::GLuint textur, gl::GLenum hochladeformat, int pixelbytes, std::int32_t x,
                  std::int32_t y, std::int32_t breite, std::int32_t hoehe, const std::uint8_t* daten,
                  std::int32_t zeilenlaenge);

private:
  void GibFrei() noexcept;

  std::shared_ptr<GlesGeraet> geraet_;
  gl::GLuint ebene_ = 0;
  gl::GLuint farbebene_ = 0;
  std::int32_t breite_;
  std::int32_t hoehe_;
  GpuFormat format_;
  bool entsorgt_ = false;
};

}  // namespace varnek::gpu
