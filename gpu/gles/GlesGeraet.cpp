/*
 * Opens an OpenGL ES 3 context through EGL and draws textured rectangles with it. Oeffne builds
 * the device inside a shared_ptr and has Baue set up the display, config, context and function
 * table; BaueProgramm then compiles the shaders and sets state that later uploads and draws rely
 * on. NeueTextur and NeuesFensterziel hand a shared_ptr of the device to what they create. Zeichne
 * works on whichever context is current, so Aktuell has to come first. Dispose runs once, after
 * which Aktuell throws.
 */
#include "gpu/gles/GlesGeraet.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "basis/ObjektEntsorgtFehler.h"
#include "gpu/Gemeinsam.h"
#include "gpu/GpuException.h"
#include "gpu/gles/Gl.h"
#include "gpu/gles/GlesTextur.h"
#include "gpu/gles/GlesZiel.h"

namespace varnek::gpu {

namespace {

// Corners from the vertex index alone: top-left, top-right, bottom-left, bottom-right.
const char* const Eckstufe = R"(#version 300 es
uniform vec4 werte[4];
out vec2 uv;
void main() {
  vec2 e = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(mix(werte[0].xy, werte[0].zw, e), 0.0, 1.0);
  uv = mix(werte[1].xy, werte[1].zw, e);
}
)";

// A Bgra8 texture holds B, G, R, A in its red, green, blue and alpha channels. NV12 uses the
// limited-range BT.709 coefficients scaled by 256 (65280 = 256 × 255).
const char* const Pixelstufe = R"(#version 300 es
precision highp float;
uniform vec4 werte[4];
uniform sampler2D t0;
uniform sampler2D t1;
in vec2 uv;
out vec4 farbe;
void main() {
  float deckkraft = werte[2].x;
  if (werte[2].y < 0.5) {
    farbe = texture(t0, uv).bgra * deckkraft;
  } else {
    float y = 298.0 * (255.0 * texture(t0, uv).r - 16.0);
    vec2 c = 255.0 * texture(t1, uv).rg - 128.0;
    vec3 rgb = vec3(y + 459.0 * c.y, y - 55.0 * c.x - 136.0 * c.y, y + 541.0 * c.x) / 65280.0;
    farbe = vec4(clamp(rgb, 0.0, 1.0), 1.0) * deckkraft;
  }
}
)";

// The length comes from the driver, so it is held to the 1024 bytes of the callers' buffers. Bytes
// from 0x80 up become '?', which keeps the message plain ASCII.
std::string Protokoll(const char* daten, gl::GLsizei laenge) {
  const auto n = static_cast<std::size_t>(std::clamp<gl::GLsizei>(laenge, 0, 1024));
  std::string s(daten, n);
  for (char& c : s)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return s;
}

}  // namespace

// The device has to live in a shared_ptr, because NeueTextur and NeuesFensterziel call
// shared_from_this.
std::shared_ptr<GlesGeraet> GlesGeraet::Oeffne(const std::optional<GpuFenster>& fuer) {
  if (!Gl::Lade()) return nullptr;
  return Gemeinsam::Gebaut(std::make_shared<GlesGeraet>(fuer), [](GlesGeraet& g) { return g.Baue(); });
}

GlesGeraet::~GlesGeraet() { Dispose(); }

// Call this directly after the failing EGL call: eglGetError reports only the latest one on the
// thread. Without that function the code reads as 0.
std::string GlesGeraet::EglFehlertext(const char* aufruf) {
  const gl::EGLint code = Gl::eglGetError ? Gl::eglGetError() : 0;
  return std::string(aufruf) + " fehlgeschlagen (0x" + Gemeinsam::Hex(static_cast<std::uint32_t>(code)) + ").";
}

// False means that OpenGL ES is not usable here, while shader failures throw. Early returns clean
// up nothing themselves: the members keep what was made so far, and Dispose releases it from the
// destructor.
bool GlesGeraet::Baue() {
  using namespace egl;
  anzeige_ = Gl::eglGetDisplay(nullptr);
  if (!anzeige_) return false;
  if (!Gl::eglInitialize(anzeige_, nullptr, nullptr)) {
    // Dispose takes a null display as the sign that there is nothing to unbind or destroy.
    anzeige_ = nullptr;
    return false;
  }
  // Splits the list at spaces into whole names, so that a lookup cannot match part of a longer
  // name. For "a  b", i goes 0, 2, 3, 5: the empty piece at 2 is skipped, and the missing space
  // after b is cut to the string's end.
  if (Gl::eglQueryString) {
    const std::string liste = Gl::Text(Gl::eglQueryString(anzeige_, EXTENSIONS));
    std::size_t i = 0;
    while (i < liste.size()) {
      const std::size_t ende = std::min(liste.find(' ', i), liste.size());
      if (ende > i) erweiterungen_.insert(liste.substr(i, ende - i));
      i = ende + 1;
    }
  }
  if (!Gl::eglBindAPI || !Gl::eglBindAPI(OPENGL_ES_API)) return false;
  if (!Gl::eglChooseConfig || !Gl::eglCreatePbufferSurface) return false;

  const EGLint flaechen = fenster_ ? (WINDOW_BIT | PBUFFER_BIT) : PBUFFER_BIT;
  // The second round asks for no surface type at all. The 0 has to be passed explicitly, since EGL
  // assumes WINDOW_BIT when SURFACE_TYPE is left out.
  for (const EGLint art : {flaechen, 0}) {
    const EGLint merkmale[] = {RENDERABLE_TYPE,
                               OPENGL_ES3_BIT,
                               SURFACE_TYPE,
                               art,
                               RED_SIZE,
                               8,
                               GREEN_SIZE,
                               8,
                               BLUE_SIZE,
                               8,
                               ALPHA_SIZE,
                               8,
                               NONE};
    EGLint anzahl = 0;
    konfiguration_ = nullptr;
    // The call can succeed with no match, so anzahl counts too.
    if (Gl::eglChooseConfig(anzeige_, merkmale, &konfiguration_, 1, &anzahl) && anzahl > 0) break;
    konfiguration_ = nullptr;
  }
  if (!konfiguration_) return false;

  const EGLint version[] = {CONTEXT_CLIENT_VERSION, 3, NONE};
  kontext_ = Gl::eglCreateContext(anzeige_, konfiguration_, nullptr, version);
  if (!kontext_) return false;

  const EGLint groesse[] = {WIDTH, 1, HEIGHT, 1, NONE};
  pbuffer_ = Gl::eglCreatePbufferSurface(anzeige_, konfiguration_, groesse);
  // Without a pbuffer the context can only be current with no surface, which EGL allows only with
  // this extension. pbuffer_ then stays null and is passed on as "no surface".
  if (!pbuffer_) {
    ohnePbuffer_ = true;
    if (!erweiterungen_.contains("EGL_KHR_surfaceless_context")) return false;
  }
  if (!Gl::eglMakeCurrent(anzeige_, pbuffer_, pbuffer_, kontext_)) return false;

  // The context must be current by now, as glGetString and glGetIntegerv need one.
  f_.emplace();
  if (!f_->Vollstaendig() || !f_->glGetString || !f_->glGetIntegerv || !f_->glGetError) {
    f_.reset();
    return false;
  }
  name_ = Gl::Text(reinterpret_cast<const char*>(f_->glGetString(gl::RENDERER))) + " (OpenGL ES)";
  gl::GLint groesste = 0;
  f_->glGetIntegerv(gl::MAX_TEXTURE_SIZE, &groesste);
  // A driver reporting 32768 is held to 16384, and a failed query that leaves 0 gives 1.
  groessteSeite_ = std::clamp<gl::GLint>(groesste, 1, 16384);
  BaueProgramm();
  return true;
}

// Returns a compiled shader that the caller must delete. On failure the log is read before the
// shader is deleted, since the log goes with it.
gl::GLuint GlesGeraet::Shader(gl::GLenum art, const char* quelle) {
  const GlFunktionen& f = *f_;
  const gl::GLuint s = f.glCreateShader(art);
  const auto laenge = static_cast<gl::GLint>(std::strlen(quelle));
  f.glShaderSource(s, 1, &quelle, &laenge);
  f.glCompileShader(s);
  gl::GLint ok = 0;
  f.glGetShaderiv(s, gl::COMPILE_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    gl::GLsizei n = 0;
    f.glGetShaderInfoLog(s, static_cast<gl::GLsizei>(log.size()), &n, log.data());
    f.glDeleteShader(s);
    throw GpuException("GLSL übersetzen: " + Protokoll(log.data(), n));
  }
  return s;
}

void GlesGeraet::BaueProgramm() {
  const GlFunktionen& f = *f_;
  const gl::GLuint ecke = Shader(gl::VERTEX_SHADER, Eckstufe);
  gl::GLuint pixel = 0;
  try {
    pixel = Shader(gl::FRAGMENT_SHADER, Pixelstufe);
  } catch (...) {
    // The vertex shader is still only a local here, so nothing else would delete it.
    f.glDeleteShader(ecke);
    throw;
  }
  programm_ = f.glCreateProgram();
  f.glAttachShader(programm_, ecke);
  f.glAttachShader(programm_, pixel);
  f.glLinkProgram(programm_);
  // Attached shaders are only marked for deletion and go when the program does.
  f.glDeleteShader(ecke);
  f.glDeleteShader(pixel);
  gl::GLint ok = 0;
  f.glGetProgramiv(programm_, gl::LINK_STATUS, &ok);
  if (!ok) {
    std::array<char, 1024> log{};
    gl::GLsizei n = 0;
    f.glGetProgramInfoLog(programm_, static_cast<gl::GLsizei>(log.size()), &n, log.data());
    // The program stays in programm_, where Dispose finds it.
    throw GpuException("GLSL binden: " + Protokoll(log.data(), n));
  }
  // glUniform1i writes to the program in use, so this must precede the sampler units: t0 reads
  // unit 0 and t1 unit 1.
  f.glUseProgram(programm_);
  werteOrt_ = f.glGetUniformLocation(programm_, "werte");
  f.glUniform1i(f.glGetUniformLocation(programm_, "t0"), 0);
  f.glUniform1i(f.glGetUniformLocation(programm_, "t1"), 1);
  f.glGenSamplers(1, &linear_);
  f.glGenSamplers(1, &naechster_);
  for (const auto& [abtaster, filter] : {std::pair{linear_, gl::LINEAR}, {naechster_, gl::NEAREST}}) {
    f.glSamplerParameteri(abtaster, gl::TEXTURE_MIN_FILTER, filter);
    f.glSamplerParameteri(abtaster, gl::TEXTURE_MAG_FILTER, filter);
    f.glSamplerParameteri(abtaster, gl::TEXTURE_WRAP_S, gl::CLAMP_TO_EDGE);
    f.glSamplerParameteri(abtaster, gl::TEXTURE_WRAP_T, gl::CLAMP_TO_EDGE);
  }
  // Holds no attributes, because the vertex shader derives its corners from gl_VertexID.
  f.glGenVertexArrays(1, &eckfeld_);
  f.glBindVertexArray(eckfeld_);
  // The default alignment of 4 would round a 7-byte row up to 8 and shift every following row of
  // an upload.
  f.glPixelStorei(gl::UNPACK_ALIGNMENT, 1);
  f.glPixelStorei(gl::PACK_ALIGNMENT, 1);
  PruefeFehler("Programm");
}

// The check for a released device sits here, so callers that begin with Aktuell get it before they
// touch GL.
void GlesGeraet::Aktuell(gl::EGLSurface flaeche) {
  if (entsorgt_) throw basis::ObjektEntsorgtFehler("Das OpenGL-ES-Gerät wurde bereits freigegeben.");
  gl::EGLSurface s = flaeche ? flaeche : pbuffer_;
  if (!Gl::eglMakeCurrent(anzeige_, s, s, kontext_)) throw GpuException(EglFehlertext("eglMakeCurrent"));
}

void GlesGeraet::PruefeFehler(const char* was) {
  const gl::GLenum code = f_->glGetError();
  if (code != 0) throw GpuException(std::string(was) + ": GL-Fehler 0x" + Gemeinsam::Hex(code) + ".");
}

std::shared_ptr<IGpuTextur> GlesGeraet::NeueTextur(std::int32_t breite, std::int32_t hoehe, GpuFormat format) {
  Aktuell();
  Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, format);
  return std::make_shared<GlesTextur>(shared_from_this(), breite, hoehe, format);
}

std::shared_ptr<IGpuZiel> GlesGeraet::NeuesFensterziel(const GpuFenster& fenster, std::int32_t breite,
                                                       std::int32_t hoehe) {
  Aktuell();
  if (fenster.Fenster == 0) throw GpuException("OpenGL ES braucht ein Fenster.");
  Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, GpuFormat::Bgra8);
  const GpuFensterArt art = fenster.Wirklich();
  // On X11 and Wayland a window belongs to one display connection, so it must match the one the
  // device was opened with. A device opened without a window refuses both kinds.
  if ((art == GpuFensterArt::X11 || art == GpuFensterArt::Wayland) &&
      !(fenster_ && fenster_->Anzeige == fenster.Anzeige))
    throw GpuException(
        "OpenGL ES: das Gerät ist nicht für die Anzeige dieses Fensters geöffnet "
        "(Gpu.Oeffne(…, fuer: fenster)).");
  void* wayland = nullptr;
  WlEglFensterNeu neu = nullptr;
  WlEglFensterGroesse groesse = nullptr;
  WlEglFensterWeg weg = nullptr;
  gl::EGLNativeWindowType nativ = fenster.Fenster;
  if (art == GpuFensterArt::Wayland) {
    if (!Gl::LadeWaylandEgl(neu, groesse, weg)) throw GpuException("libwayland-egl fehlt.");
    // EGL cannot draw to a Wayland surface directly; it needs this wrapper, which takes the size
    // and replaces the window handle below.
    wayland = neu(reinterpret_cast<void*>(fenster.Fenster), breite, hoehe);
    if (!wayland) throw GpuException("wl_egl_window_create fehlgeschlagen.");
    nativ = reinterpret_cast<gl::EGLNativeWindowType>(wayland);
  }
  const gl::EGLint merkmale[] = {egl::NONE};
  gl::EGLSurface flaeche =
      Gl::eglCreateWindowSurface ? Gl::eglCreateWindowSurface(anzeige_, konfiguration_, nativ, merkmale) : nullptr;
  if (!flaeche) {
    // The text is taken before the clean-up, while the error code is still that of the failed
    // call.
    const std::string text = EglFehlertext("eglCreateWindowSurface");
    if (wayland) weg(wayland);
    throw GpuException(text);
  }
  return std::make_shared<GlesZiel>(shared_from_this(), breite, hoehe, flaeche, wayland);
}

// Sets all the bindings it uses on every draw, since uploads and other targets share the context
// and may have changed them.
void GlesGeraet::Zeichne(gl::GLuint rahmen, std::int32_t zielbreite, std::int32_t zielhoehe, GlesTextur& textur,
                         const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
  std::array<float, 16> werte{};
  // False means there is nothing to draw, and the GL state stays untouched.
  if (!Gemeinsam::Werte(quelle, ziel, textur.Breite(), textur.Hoehe(), zielbreite, zielhoehe, deckkraft,
                        textur.Format() == GpuFormat::Nv12, false, werte))
    return;
  const GlFunktionen& f = *f_;
  f.glBindFramebuffer(gl::FRAMEBUFFER, rahmen);
  f.glViewport(0, 0, zielbreite, zielhoehe);
  f.glUseProgram(programm_);
  f.glBindVertexArray(eckfeld_);
  f.glEnable(gl::BLEND);
  // The shader has already multiplied colour and alpha by the opacity. An opaque 30 at 0.5 over
  // 100 gives 15 + 100 × 0.5 = 65.
  f.glBlendFunc(gl::ONE, gl::ONE_MINUS_SRC_ALPHA);
  f.glActiveTexture(gl::TEXTURE0);
  f.glBindTexture(gl::TEXTURE_2D, textur.Ebene());
  f.glBindSampler(0, linear_);
  f.glActiveTexture(gl::TEXTURE0 + 1);
  // A Bgra8 texture has no chroma plane, so its own plane fills unit 1; the shader does not read
  // it in that case.
  f.glBindTexture(gl::TEXTURE_2D, textur.Farbebene() ? textur.Farbebene() : textur.Ebene());
  f.glBindSampler(1, naechster_);
  f.glUniform4fv(werteOrt_, 4, werte.data());
  f.glDrawArrays(gl::TRIANGLE_STRIP, 0, 4);
  PruefeFehler("Zeichnen");
}

void GlesGeraet::Dispose() {
  if (entsorgt_) return;
  // Set first, so that the destructor's call after an explicit one does nothing.
  entsorgt_ = true;
  // GL objects can only be deleted with their context current. Names still 0 in a half-built
  // device are ignored by GL.
  if (kontext_ && f_ && Gl::eglMakeCurrent(anzeige_, pbuffer_, pbuffer_, kontext_)) {
    f_->glDeleteSamplers(1, &linear_);
    f_->glDeleteSamplers(1, &naechster_);
    f_->glDeleteVertexArrays(1, &eckfeld_);
    f_->glDeleteProgram(programm_);
  }
  if (anzeige_) {
    // A context that is still current would outlive eglDestroyContext, so it is unbound first. The
    // thread then has no current context, and another device has to call Aktuell before its next
    // GL call. The display stays initialised, because other devices can share the same handle.
    Gl::eglMakeCurrent(anzeige_, nullptr, nullptr, nullptr);
    if (pbuffer_ && Gl::eglDestroySurface) Gl::eglDestroySurface(anzeige_, pbuffer_);
    if (kontext_ && Gl::eglDestroyContext) Gl::eglDestroyContext(anzeige_, kontext_);
  }
  pbuffer_ = nullptr;
  kontext_ = nullptr;
}

}  // namespace varnek::gpu
