#pragma once
// The OpenGL ES 3.0 device over EGL: one context, kept current on a 1 × 1 pbuffer (or on no
// surface where EGL allows that), one program, and one textured rectangle per draw with
// premultiplied blending.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "gpu/IGpuGeraet.h"
#include "gpu/gles/GlFunktionen.h"
#include "gpu/gles/GlKopf.h"

namespace varnek::gpu {

class GlesTextur;

class GlesGeraet : public IGpuGeraet, public std::enable_shared_from_this<GlesGeraet> {
public:
  // The device, or none when OpenGL ES cannot run here; fuer is the window it is meant for.
  static std::shared_ptr<GlesGeraet> Oeffne(const std::optional<GpuFenster>& fuer);

  explicit GlesGeraet(const std::optional<GpuFenster>& fuer) : fenster_(fuer) {}
  GlesGeraet(const GlesGeraet&) = delete;
  GlesGeraet& operator=(const GlesGeraet&) = delete;
  ~GlesGeraet() override;

  std::shared_ptr<IGpuTextur> NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) override;
  std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                             std::int32_t hoehe) override;
  void Dispose() override;

  // The draw of a window target into its framebuffer.
  void Zeichne(gl::GLuint rahmen, std::int32_t zielbreite, std::int32_t zielhoehe, GlesTextur& textur,
               const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft);
  // Makes the context current on the surface, or on the pbuffer (or none) without one.
  void Aktuell(gl::EGLSurface flaeche = nullptr);
  // Reads one GL error code and raises it with the text was.
  void PruefeFehler(const char* was);
  // "<aufruf> fehlgeschlagen (0x<eglGetError>)."
  static std::string EglFehlertext(const char* aufruf);

  const std::string& Name() const { return name_; }
  std::int32_t GroessteSeite() const { return groessteSeite_; }
  const GlFunktionen& F() const { return *f_; }
  gl::EGLDisplay Anzeige() const { return anzeige_; }
  bool Entsorgt() const { return entsorgt_; }
  bool OhnePbuffer() const { return ohnePbuffer_; }
  const std::set<std::string, std::less<>>& Erweiterungen() const { return erweiterungen_; }

private:
  bool Baue();
  void BaueProgramm();
  gl::GLuint Shader(gl::GLenum art, const char* quelle);

  std::optional<GlFunktionen> f_;
  std::set<std::string, std::less<>> erweiterungen_;
  std::string name_ = "OpenGL ES";
  gl::EGLDisplay anzeige_ = nullptr;
  gl::EGLConfig konfiguration_ = nullptr;
  gl::EGLContext kontext_ = nullptr;
  gl::EGLSurface pbuffer_ = nullptr;
  gl::GLuint programm_ = 0;
  gl::GLuint linear_ = 0;
  gl::GLuint naechster_ = 0;
  gl::GLuint eckfeld_ = 0;
  gl::GLint werteOrt_ = -1;
  std::int32_t groessteSeite_ = 2048;
  bool entsorgt_ = false;
  bool ohnePbuffer_ = false;
  std::optional<GpuFenster> fenster_;
};

}  // namespace varnek::gpu
