// The OpenGL ES backend on a real driver: Mesa's llvmpipe through EGL (headless on the
// surfaceless platform, or on the X display when there is one). Under Wine there is no
// libEGL.dll, so there the device tests skip and only loading is checked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"
#include "basis/Plattform.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "gpu/Gpu.h"
#include "gpu/GpuException.h"
#include "gpu/gles/Gl.h"
#include "gpu/gles/GlesGeraet.h"
#include "gpu/gles/GlesTextur.h"
#include "gpu/gles/GlesZiel.h"
#include "gpu/testhilfe/SzenenReferenz.h"
#include "gpu/vulkan/testhilfe/TestFenster.h"

namespace varnek::gpu {
namespace {

using basis::test::ErwarteFehler;

using test::Abweichung;
using test::Hochgeladen;
using test::Muster;
using test::Pixel;

// The handle starts out non-null, so the null check shows that a failed search clears it and does
// not just leave it alone.
TEST(GlLaden, VersucheNimmtDenErstenDerLaedtUndLeertSonstDenGriff) {
  void* griff = reinterpret_cast<void*>(1);
  EXPECT_FALSE(Gl::Versuche({"varnek-gibt-es-nicht-1", "varnek-gibt-es-nicht-2"}, griff));
  EXPECT_EQ(griff, nullptr);
  // A library each platform has, placed second in the list: a first name that fails must not end
  // the search.
  const char* vorhanden = basis::AufWindows ? "kernel32.dll" : "libc.so.6";
  EXPECT_TRUE(Gl::Versuche({"varnek-gibt-es-nicht", vorhanden}, griff));
  EXPECT_NE(griff, nullptr);
}

TEST(GlLaden, TextEinesNullzeigersIstLeer) {
  EXPECT_EQ(Gl::Text(nullptr), "");
  EXPECT_EQ(Gl::Text("llvmpipe"), "llvmpipe");
}

// Gives each test its own device. Tests may dispose of it themselves, since a second Dispose
// returns at once.
class Gles : public ::testing::Test {
protected:
  // The variable must be set before EGL is first used, because Mesa picks its platform from it
  // then. The final 0 of setenv keeps a value that is already there.
  static std::shared_ptr<GlesGeraet> Oeffne(const GpuFenster& fuer = {}) {
    // Without an X display Mesa's EGL has to be told to run without a window system.
#ifndef _WIN32
    if (!std::getenv("DISPLAY")) setenv("EGL_PLATFORM", "surfaceless", 0);
#endif
    // The tests need Aktuell, F and others that only the concrete class has. A null device stays
    // null through the cast, so callers can still test for it.
    return std::dynamic_pointer_cast<GlesGeraet>(Gpu::Oeffne(GpuSchnittstelle::OpenGLES, false, fuer));
  }
  void SetUp() override {
    geraet_ = Oeffne();
    // Only Windows may lack the library; elsewhere a missing device is a failure.
    if (basis::AufWindows && !geraet_) GTEST_SKIP() << "kein libEGL.dll im Systemordner";
    ASSERT_NE(geraet_, nullptr) << "kein OpenGL-ES-Gerät (Mesa fehlt?)";
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, where there is no device.
    if (geraet_) geraet_->Dispose();
  }

  // A texture's texels as RGBA through a framebuffer, rows in GL order (row 0 first).
  Pixel LiesGl(gl::GLuint textur, int breite, int hoehe) {
    // Another device or target may have been current last.
    geraet_->Aktuell();
    const GlFunktionen& f = geraet_->F();
    gl::GLuint rahmen = 0;
    f.glGenFramebuffers(1, &rahmen);
    f.glBindFramebuffer(gl::FRAMEBUFFER, rahmen);
    f.glFramebufferTexture2D(gl::FRAMEBUFFER, gl::COLOR_ATTACHMENT0, gl::TEXTURE_2D, textur, 0);
    Pixel p(static_cast<std::size_t>(breite) * hoehe * 4);
    // RGBA with unsigned bytes can be read from R8 and RG8 textures as well. Channels they lack
    // come back as 0, alpha as 255, and Kanaele cuts those off.
    f.glReadPixels(0, 0, breite, hoehe, gl::RGBA, gl::UNSIGNED_BYTE, p.data());
    f.glDeleteFramebuffers(1, &rahmen);
    // GL keeps an error until it is read, so one check at the end covers the calls above.
    geraet_->PruefeFehler("Lesen");
    return p;
  }
  // The first n channels of every texel.
  static Pixel Kanaele(const Pixel& rgba, int n) {
    // With n = 1 this leaves the luma plane, with n = 2 the chroma pairs.
    Pixel aus;
    for (std::size_t i = 0; i < rgba.size(); i += 4) aus.insert(aus.end(), &rgba[i], &rgba[i] + n);
    return aus;
  }
  // The drawing texture (real colours, R, G, B, A) as B, G, R, A rows, top row first (GL
  // keeps the top row last).
  Pixel LiesZiel(GlesZiel& z) {
    const Pixel p = LiesGl(z.Zeichenbild(), z.Breite(), z.Hoehe());
    Pixel aus;
    const std::size_t zeile = static_cast<std::size_t>(z.Breite()) * 4;
    // GL's row 0 is the bottom one, so walking from the last row down to 0 puts the top row first.
    for (int y = z.Hoehe() - 1; y >= 0; --y) aus.insert(aus.end(), &p[y * zeile], &p[y * zeile] + zeile);
    // Swapping bytes 0 and 2 turns R, G, B, A into the B, G, R, A order of the uploaded patterns.
    for (std::size_t i = 0; i < aus.size(); i += 4) std::swap(aus[i], aus[i + 2]);
    return aus;
  }

  std::shared_ptr<GlesGeraet> geraet_;
};

TEST_F(Gles, GeraetHatNamenGrenzenUndEineVollstaendigeTabelle) {
  EXPECT_TRUE(geraet_->Name().ends_with(" (OpenGL ES)")) << geraet_->Name();
  // Longer than the suffix alone, so the driver's renderer name was not empty.
  EXPECT_GT(geraet_->Name().size(), std::string(" (OpenGL ES)").size());
  // OpenGL ES 3.0 guarantees at least 2048; 16384 is the cap that Baue applies.
  EXPECT_GE(geraet_->GroessteSeite(), 2048);
  EXPECT_LE(geraet_->GroessteSeite(), 16384);
  // Only the width is too large, by one, so the message has to name that parameter.
  EXPECT_EQ(ErwarteFehler<basis::BereichFehler>(
                [&] { geraet_->NeueTextur(geraet_->GroessteSeite() + 1, 16, GpuFormat::Bgra8); }),
            "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „breite“)");
  EXPECT_TRUE(geraet_->F().Vollstaendig());
}

TEST_F(Gles, VollstaendigVerlangtDieFunktionenVonOpenGlEs3) {
  // Each case clears one entry of the table. The last two are optional, so the table must still
  // count as complete without them.
  struct Fall {
    const char* name;
    void (*leere)(GlFunktionen&);
    bool vollstaendig;
  } faelle[] = {
      {"glTexStorage2D", [](GlFunktionen& f) { f.glTexStorage2D = nullptr; }, false},
      {"glGenSamplers", [](GlFunktionen& f) { f.glGenSamplers = nullptr; }, false},
      {"glBlitFramebuffer", [](GlFunktionen& f) { f.glBlitFramebuffer = nullptr; }, false},
      {"glDrawArrays", [](GlFunktionen& f) { f.glDrawArrays = nullptr; }, false},
      {"glReadPixels", [](GlFunktionen& f) { f.glReadPixels = nullptr; }, false},
      {"glUniform4fv", [](GlFunktionen& f) { f.glUniform4fv = nullptr; }, false},
      {"glGenVertexArrays", [](GlFunktionen& f) { f.glGenVertexArrays = nullptr; }, false},
      {"glFlush", [](GlFunktionen& f) { f.glFlush = nullptr; }, true},
      {"glEGLImageTargetTexture2DOES", [](GlFunktionen& f) { f.glEGLImageTargetTexture2DOES = nullptr; }, true},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // A copy, so that the device keeps its own table intact.
    GlFunktionen f = geraet_->F();
    fall.leere(f);
    EXPECT_EQ(f.Vollstaendig(), fall.vollstaendig);
  }
}

TEST_F(Gles, PruefeFehlerNenntDenCodeInHex) {
  geraet_->Aktuell();
  geraet_->F().glEnable(0x1234);  // not a capability: GL_INVALID_ENUM
  EXPECT_EQ(ErwarteFehler<GpuException>([&] { geraet_->PruefeFehler("Zeichnen"); }), "Zeichnen: GL-Fehler 0x500.");
  // The first check took the only pending code, so this one finds none.
  EXPECT_NO_THROW(geraet_->PruefeFehler("Zeichnen"));  // one check reads one code
}

TEST_F(Gles, Bgra8HochladenMitZuschnittUndZeilenabstand) {
  const int w = 20, h = 12;
  auto t = std::dynamic_pointer_cast<GlesTextur>(geraet_->NeueTextur(w, h, GpuFormat::Bgra8));
  // A new texture must read as zero before the first upload; glTexStorage2D alone leaves the
  // contents undefined.
  EXPECT_EQ(LiesGl(t->Ebene(), w, h), Pixel(w * h * 4, 0));
  // The bytes land as they are: B, G, R, A in the red, green, blue and alpha channels.
  test::PruefeBgra8Hochladen(*t, [&] { return LiesGl(t->Ebene(), w, h); });
  // The two upload ways themselves.
  const Pixel daten = Muster(4, 3, 4 * 4 + 4);
  // A stride of 20 bytes is five whole texels, which UNPACK_ROW_LENGTH can express, so one upload
  // is enough. The 18 bytes below are four and a half texels, and the three rows count as three
  // uploads.
  EXPECT_EQ(GlesTextur::Lade(*geraet_, t->Ebene(), gl::RGBA, 4, 0, 0, 4, 3, daten.data(), 4 * 4 + 4), 1);
  EXPECT_EQ(GlesTextur::Lade(*geraet_, t->Ebene(), gl::RGBA, 4, 0, 0, 4, 3, daten.data(), 4 * 4 + 2), 3);
}

TEST_F(Gles, Nv12VonVierundsechzigMalZweiunddreissigHatZweiEbenen) {
  const int w = 64, h = 32;
  auto t = std::dynamic_pointer_cast<GlesTextur>(geraet_->NeueTextur(w, h, GpuFormat::Nv12));
  EXPECT_EQ(Kanaele(LiesGl(t->Ebene(), w, h), 1), Pixel(w * h, 0));
  // Half the width and half the height with two bytes per texel: 32 × 16 × 2 = 1024 bytes.
  EXPECT_EQ(Kanaele(LiesGl(t->Farbebene(), w / 2, h / 2), 2), Pixel(w * h / 2, 0));
  // The region (2, 2, 4, 4) with an odd stride: luma (2, 2)–(5, 5), chroma (1, 1)–(2, 2).
  const int abstand = 7;
  // Four luma and two chroma rows. The last row needs no padding, so 7 × 5 + 4 = 39 bytes must be
  // enough.
  Pixel daten(static_cast<std::size_t>(abstand) * (4 + 2 - 1) + 4);
  // The values run from 1 to 191, so none is zero and each written byte stands out from the
  // cleared plane.
  for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<std::uint8_t>(1 + i * 5);
  t->Schreibe(2, 2, 4, 4, daten, abstand);
  Pixel luma(w * h, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) luma[(2 + y) * w + 2 + x] = daten[y * abstand + x];
  // Comparing the whole plane also shows that nothing outside the region was written.
  EXPECT_EQ(Kanaele(LiesGl(t->Ebene(), w, h), 1), luma);
  Pixel chroma(w * h / 2, 0);
  // The chroma rows follow the four luma rows, from byte 28 on, each with two pairs. The first
  // pair belongs at texel (1, 1), index (32 + 1) × 2 = 66.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) chroma[((1 + y) * (w / 2) + 1) * 2 + x] = daten[abstand * (4 + y) + x];
  EXPECT_EQ(Kanaele(LiesGl(t->Farbebene(), w / 2, h / 2), 2), chroma);
}

// A target without a window surface: drawn into its texture, Zeige only finishes.
class GlesZielTest : public Gles {
protected:
  // A skip or fatal failure only leaves the base SetUp, so it must be checked here before the
  // device is used.
  void SetUp() override {
    Gles::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The target is constructed directly, without NeuesFensterziel, which would have made the
    // context current.
    geraet_->Aktuell();
    ziel_ = std::make_shared<GlesZiel>(geraet_, test::SzenenBreite, test::SzenenHoehe, nullptr, nullptr);
  }
  void TearDown() override {
    // The target goes before the device, while the context its GL objects belong to still exists.
    if (ziel_) ziel_->Dispose();
    Gles::TearDown();
  }
  std::shared_ptr<GlesZiel> ziel_;
};

TEST_F(GlesZielTest, SzeneWieDieReferenz) {
  EXPECT_EQ(LiesZiel(*ziel_), Pixel(test::SzenenBreite * test::SzenenHoehe * 4, 0));
  const Pixel erwartet = test::Szene(*geraet_, *ziel_);
  ziel_->Zeige();
  // Read again after Zeige, which must leave the drawing texture intact.
  const Pixel ist = LiesZiel(*ziel_);
  // One step of difference is allowed for the driver's rounding.
  EXPECT_LE(Abweichung(ist, erwartet), 1);
  // With this variable set, the picture is also written to that folder for viewing.
  if (const char* aus = std::getenv("VARNEK_GPU_BILDER")) {
    std::filesystem::create_directories(aus);
    test::SchreibePng(std::filesystem::path(aus) / "gles-szene.png", ist, test::SzenenBreite, test::SzenenHoehe);
  }
}

TEST_F(GlesZielTest, DeckkraftUndNv12GrenzwerteNachDerFormel) {
  // Opaque (B, G, R, A) = (10, 20, 30, 255) at 0.5 over transparent black.
  auto t = geraet_->NeueTextur(2, 2, GpuFormat::Bgra8);
  const Pixel eins = {10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255};
  t->Schreibe(0, 0, 2, 2, eins, 8);
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, 2, 2}, {0, 0, 2, 2}, 0.5f);
  // NV12 luma 16, 235 and neutral chroma, opaque.
  auto v = geraet_->NeueTextur(2, 2, GpuFormat::Nv12);
  // Two luma rows of 16 and 235, then a single chroma pair for all four pixels.
  v->Schreibe(0, 0, 2, 2, Pixel{16, 235, 16, 235, 128, 128}, 2);
  // Drawn at x = 10, so column 10 gets luma 16 and column 11 gets luma 235.
  ziel_->Zeichne(*v, {0, 0, 2, 2}, {10, 0, 2, 2}, 1);
  const Pixel p = LiesZiel(*ziel_);
  // Opacity scales all four channels: 10, 20, 30, 255 become 5, 10, 15, 127.5. The last may round
  // either way, hence the tolerance.
  EXPECT_NEAR(p[0], 5, 1);
  EXPECT_NEAR(p[1], 10, 1);
  EXPECT_NEAR(p[2], 15, 1);
  EXPECT_NEAR(p[3], 128, 1);
  // Neutral chroma adds nothing, so luma 16 gives 298 × 0 = 0, and 235 gives 298 × 219 = 65262.
  // Divided by 65280 and scaled to a byte that is 254.93, which rounds to 255.
  const std::size_t schwarz = 10 * 4, hell = 11 * 4;
  EXPECT_EQ(Pixel(&p[schwarz], &p[schwarz] + 4), (Pixel{0, 0, 0, 255}));
  const auto fast = static_cast<std::uint8_t>(std::lround(65262.0 / 65280 * 255));  // 255
  EXPECT_EQ(Pixel(&p[hell], &p[hell] + 4), (Pixel{fast, fast, fast, 255}));
}

TEST_F(GlesZielTest, GroesseBehaeltOderErneuertDasBild) {
  const Pixel bild = Muster(64, 48, 64 * 4);
  auto t = geraet_->NeueTextur(64, 48, GpuFormat::Bgra8);
  t->Schreibe(0, 0, 64, 48, bild, 64 * 4);
  ziel_->Beginne({0, 0, 0, 0});
  ziel_->Zeichne(*t, {0, 0, 64, 48}, {0, 0, 64, 48}, 1);
  // The size is unchanged, so the picture must survive.
  ziel_->Groesse(64, 48);
  EXPECT_EQ(LiesZiel(*ziel_), bild);
  // A new size starts again from transparent black; the old picture is neither scaled nor cropped
  // into it.
  ziel_->Groesse(32, 24);
  EXPECT_EQ(ziel_->Breite(), 32);
  EXPECT_EQ(LiesZiel(*ziel_), Pixel(32 * 24 * 4, 0));
  // One side too small, then the other one past the device's limit: both are checked.
  EXPECT_THROW(ziel_->Groesse(0, 4), basis::BereichFehler);
  EXPECT_THROW(ziel_->Groesse(4, geraet_->GroessteSeite() + 1), basis::BereichFehler);
}

TEST_F(GlesZielTest, FremdeTexturIstEinArgumentFehler) {
  ziel_->Beginne({0, 0, 0, 0});
  test::PruefeFremdeTextur(*ziel_, {0, 0, 64, 48}, "Die Textur gehört nicht zu einem OpenGL-ES-Gerät.");
  // The refused draw must leave the target as Beginne cleared it.
  EXPECT_EQ(LiesZiel(*ziel_), Pixel(64 * 48 * 4, 0));
}

// TearDown disposes of both once more afterwards, so that has to be harmless too.
TEST_F(GlesZielTest, NachDemGeraetFreigebenWirftNurWerBenutzt) { test::PruefeNachGeraetFreigabe(*geraet_, *ziel_); }

// An EGL that gives no pbuffer: the device works without a surface only where the display
// lists EGL_KHR_surfaceless_context.
TEST_F(Gles, OhnePbufferNurMitSurfacelessContext) {
  // The function pointers are static and shared by all devices. The destructor puts them back even
  // when an ASSERT leaves the test early, and before TearDown uses EGL again.
  struct Wiederherstellen {
    Gl::eglCreatePbufferSurface_t pbuffer = Gl::eglCreatePbufferSurface;
    Gl::eglQueryString_t abfrage = Gl::eglQueryString;
    ~Wiederherstellen() {
      Gl::eglCreatePbufferSurface = pbuffer;
      Gl::eglQueryString = abfrage;
    }
  } wiederherstellen;
  Gl::eglCreatePbufferSurface = [](gl::EGLDisplay, gl::EGLConfig, const gl::EGLint*) -> gl::EGLSurface {
    return nullptr;
  };
  // Spaces at both ends and a double one inside: none of them may produce an empty name.
  Gl::eglQueryString = [](gl::EGLDisplay, gl::EGLint) -> const char* {
    return " EGL_KHR_config_attribs  EGL_KHR_surfaceless_context ";
  };
  // A second device beside geraet_, which was built before the pointers were replaced.
  auto ohne = Oeffne();
  ASSERT_NE(ohne, nullptr);
  EXPECT_TRUE(ohne->OhnePbuffer());
  EXPECT_TRUE(ohne->Erweiterungen().contains("EGL_KHR_config_attribs"));
  EXPECT_FALSE(ohne->Erweiterungen().contains(""));
  // It still draws: a texture and a target without a window surface.
  auto t = ohne->NeueTextur(2, 2, GpuFormat::Bgra8);
  t->Schreibe(0, 0, 2, 2, Pixel(16, 200), 8);
  ohne->Aktuell();
  GlesZiel ziel(ohne, 2, 2, nullptr, nullptr);
  ziel.Beginne({0, 0, 0, 0});
  ziel.Zeichne(*t, {0, 0, 2, 2}, {0, 0, 2, 2}, 1);
  EXPECT_NO_THROW(ziel.Zeige());
  // Target and texture are released before the device whose context they need.
  ziel.Dispose();
  t->Dispose();
  ohne->Dispose();

  // The wanted name is here only as the start of a longer one. A plain substring search would
  // accept it, but whole names must match, so no device comes back.
  Gl::eglQueryString = [](gl::EGLDisplay, gl::EGLint) -> const char* {
    return "EGL_KHR_surfaceless_context_nicht EGL_KHR_config_attribs";
  };
  EXPECT_EQ(Oeffne(), nullptr);
}

TEST_F(Gles, FensterzieleVerlangenFensterUndDieRichtigeAnzeige) {
  // The handles 1 and 5 are made up, so each refusal must come before EGL or Wayland sees them.
  // The missing window is reported ahead of the display check.
  struct Fall {
    const char* name;
    GpuFenster fenster;
    const char* nachricht;
  } faelle[] = {
      {"kein Fenster", {0, 0, GpuFensterArt::X11}, "OpenGL ES braucht ein Fenster."},
      {"X11 ohne Gerätefenster",
       {1, 5, GpuFensterArt::X11},
       "OpenGL ES: das Gerät ist nicht für die Anzeige dieses Fensters geöffnet "
       "(Gpu.Oeffne(…, fuer: fenster))."},
      {"Wayland ohne Gerätefenster",
       {1, 5, GpuFensterArt::Wayland},
       "OpenGL ES: das Gerät ist nicht für die Anzeige dieses Fensters geöffnet "
       "(Gpu.Oeffne(…, fuer: fenster))."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ErwarteFehler<GpuException>([&] { geraet_->NeuesFensterziel(f.fenster, 8, 8); }), f.nachricht);
  }
}

TEST_F(Gles, WaylandAufEinerAnderenAnzeigeWirdAbgelehnt) {
  // Replaces the fixture's device; TearDown then disposes of the new one.
  geraet_->Dispose();
  geraet_ = Oeffne({7, 9, GpuFensterArt::Wayland});
  ASSERT_NE(geraet_, nullptr);
  EXPECT_THAT(ErwarteFehler<GpuException>([&] {
                // Window and kind equal those of the device and only the first number, the
                // display, differs, so nothing but that comparison can refuse it.
                geraet_->NeuesFensterziel({8, 9, GpuFensterArt::Wayland}, 8, 8);
              }),
              testing::StartsWith("OpenGL ES: das Gerät ist nicht"));
}

// ---- a real window ----

TEST(GlesFenster, ZeigeFuelltBeiGroesseremFensterUntenLinks) {
  // No fixture here: the device must be opened for this very window.
  std::string grund;
  auto fenster = test::TestFenster::Oeffne(96, 64, grund);
  if (!fenster) GTEST_SKIP() << grund;
  auto geraet =
      std::dynamic_pointer_cast<GlesGeraet>(Gpu::Oeffne(GpuSchnittstelle::OpenGLES, false, fenster->Fenster()));
  if (basis::AufWindows && !geraet) GTEST_SKIP() << "kein libEGL.dll im Systemordner";
  ASSERT_NE(geraet, nullptr);
  const int b = test::SzenenBreite, h = test::SzenenHoehe;
  auto ziel = std::dynamic_pointer_cast<GlesZiel>(geraet->NeuesFensterziel(fenster->Fenster(), b, h));
  ASSERT_NE(ziel, nullptr);
  Pixel erwartet;
  // On a double-buffered surface the second round draws into the other buffer, so the picture has
  // to be right after a swap as well.
  for (int runde = 0; runde < 2; ++runde) {
    erwartet = test::Szene(*geraet, *ziel);
    ziel->Zeige();
    fenster->Pumpe();
  }
  // The window has no alpha: it shows the colour channels as drawn, in its lower left.
  for (std::size_t i = 3; i < erwartet.size(); i += 4) erwartet[i] = 255;
  // The screen copy has its top row first, so the lower left is rows 16 to 63 and the first 64 of
  // 96 pixels in each. A copy of another size gives an empty result, which keeps the indexing in
  // range.
  const auto untenLinks = [&](const Pixel& ganz) {
    Pixel unten;
    if (ganz.size() != std::size_t{96 * 64 * 4}) return unten;
    for (int y = 64 - h; y < 64; ++y) unten.insert(unten.end(), &ganz[y * 96 * 4], &ganz[y * 96 * 4] + b * 4);
    return unten;
  };
  // The window system shows a frame some time after Zeige returns, so the screen is polled until
  // it matches.
  const Pixel ganz = test::WarteAufBildschirm(*fenster, 96, 64,
                                              [&](const Pixel& p) { return Abweichung(untenLinks(p), erwartet) <= 1; });
  // Stops here on a wrong size, before the picture is compared and written as 96 × 64.
  ASSERT_EQ(ganz.size(), std::size_t{96 * 64 * 4});
  EXPECT_LE(Abweichung(untenLinks(ganz), erwartet), 1);
  if (const char* aus = std::getenv("VARNEK_GPU_BILDER")) {
    std::filesystem::create_directories(aus);
    test::SchreibePng(std::filesystem::path(aus) / "gles-fenster.png", ganz, 96, 64);
  }
  ziel->Dispose();
  geraet->Dispose();
}

}  // namespace
}  // namespace varnek::gpu
