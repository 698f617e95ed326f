#include "gpu/Gemeinsam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "gpu/Gpu.h"
#include "gpu/GpuException.h"

namespace varnek::gpu {
namespace {

using basis::test::ErwarteFehler;

TEST(GpuTest, SchnittstellenGibtDieReihenfolgeJedesMalNeu) {
  auto a = Gpu::Schnittstellen();
  EXPECT_EQ(a, (std::vector<GpuSchnittstelle>{GpuSchnittstelle::D3D11, GpuSchnittstelle::Vulkan,
                                              GpuSchnittstelle::OpenGLES}));
  a.clear();
  EXPECT_EQ(Gpu::Schnittstellen().size(), 3u);
}

TEST(GpuTest, OhneBackendKeinGeraet) {
  EXPECT_EQ(Gpu::Oeffne(GpuSchnittstelle::Metal, false, {}), nullptr);
  EXPECT_EQ(Gpu::Oeffne(static_cast<GpuSchnittstelle>(0), false, {}), nullptr);
}

TEST(GpuTest, NamenSindGespeicherteDaten) {
  EXPECT_EQ(Name(GpuSchnittstelle::D3D11), "D3D11");
  EXPECT_EQ(Name(GpuSchnittstelle::Vulkan), "Vulkan");
  EXPECT_EQ(Name(GpuSchnittstelle::OpenGLES), "OpenGLES");
  EXPECT_EQ(Name(GpuSchnittstelle::Metal), "Metal");
  EXPECT_EQ(Name(static_cast<GpuSchnittstelle>(9)), "9");
}

TEST(GpuTest, FensterWirklichUndTextform) {
  GpuFenster f{12, 34, GpuFensterArt::Automatisch};
  EXPECT_EQ(f.Wirklich(), GpuFensterArt::Win32);
  EXPECT_EQ(f.Text(), "GpuFenster { Anzeige = 12, Fenster = 34, Art = Automatisch, Wirklich = Win32 }");
  f.Art = GpuFensterArt::X11;
  EXPECT_EQ(f.Wirklich(), GpuFensterArt::X11);
  EXPECT_NE(f, (GpuFenster{12, 34, GpuFensterArt::Automatisch}));
}

TEST(GpuTest, RechteckIstLeer) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE((GpuRechteck{0, 0, 1, 1}.IstLeer()));
  EXPECT_TRUE((GpuRechteck{0, 0, 0, 1}.IstLeer()));
  EXPECT_TRUE((GpuRechteck{0, 0, 1, -1}.IstLeer()));
  EXPECT_TRUE((GpuRechteck{inf, 0, 1, 1}.IstLeer()));
  EXPECT_TRUE((GpuRechteck{0, nan, 1, 1}.IstLeer()));
  EXPECT_TRUE((GpuRechteck{0, 0, inf, 1}.IstLeer()));
}

struct GroessenFall {
  const char* name;
  int breite, hoehe, groesste;
  GpuFormat format;
  const char* erwartet;
};

TEST(GemeinsamTest, PruefeGroesseInIhrerReihenfolge) {
  const char* const breite = "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „breite“)";
  const char* const hoehe = "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „hoehe“)";
  const char* const format = "Der Wert liegt außerhalb des erlaubten Bereichs. (Parameter „format“)";
  const char* const nv12 = "NV12 braucht gerade Breite und Höhe. (Parameter „breite“)";
  const GroessenFall faelle[] = {
      {"breite 0", 0, 10, 16384, GpuFormat::Bgra8, breite},
      {"hoehe 0", 10, 0, 16384, GpuFormat::Bgra8, hoehe},
      {"beide 0: breite zuerst", 0, 0, 16384, GpuFormat::Bgra8, breite},
      {"zu breit", 16385, 16, 16384, GpuFormat::Bgra8, breite},
      {"zu hoch", 16, 16385, 16384, GpuFormat::Bgra8, hoehe},
      {"hoehe 0 vor zu breit", 20000, 0, 16384, GpuFormat::Bgra8, hoehe},
      {"NV12 ungerade", 15, 16, 16384, GpuFormat::Nv12, nv12},
      {"NV12 ungerade Hoehe", 16, 15, 16384, GpuFormat::Nv12, nv12},
      {"Format 3", 16, 16, 16384, static_cast<GpuFormat>(3), format},
      {"Format 3 ungerade", 15, 15, 16384, static_cast<GpuFormat>(3), format},
      {"groesste genau", 16384, 16384, 16384, GpuFormat::Bgra8, "kein Fehler"},
      {"NV12 gerade", 2, 2, 16384, GpuFormat::Nv12, "kein Fehler"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(
        ErwarteFehler<basis::BereichFehler>([&] { Gemeinsam::PruefeGroesse(f.breite, f.hoehe, f.groesste, f.format); }),
        f.erwartet)
        << f.name;
  }
}

TEST(GemeinsamTest, SchreibbereichSchneidetZu) {
  std::vector<std::uint8_t> daten(40 * 9 + 40);
  const auto r = Gemeinsam::Schreibbereich(100, 100, GpuFormat::Bgra8, -4, 95, 10, 10, daten, 40);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (Schreibregion{0, 95, 6, 5, 16, 40 * 10 + 4}));

  // Lying wholly outside, or empty: nothing, and no error even with no data at all.
  EXPECT_FALSE(Gemeinsam::Schreibbereich(100, 100, GpuFormat::Bgra8, 100, 0, 10, 10, daten, 40));
  EXPECT_FALSE(Gemeinsam::Schreibbereich(100, 100, GpuFormat::Bgra8, 0, -10, 10, 10, daten, 40));
  EXPECT_FALSE(Gemeinsam::Schreibbereich(100, 100, GpuFormat::Bgra8, 0, 0, 0, 10, {}, 0));
  EXPECT_FALSE(Gemeinsam::Schreibbereich(100, 100, GpuFormat::Bgra8, 0, 0, 10, -1, {}, 0));
}

TEST(GemeinsamTest, SchreibbereichNv12Versaetze) {
  // 8 x 4 region at (-2, -2) with stride 10: luma rows 4, chroma 2.
  std::vector<std::uint8_t> daten(10 * (4 + 2 - 1) + 8);
  const auto r = Gemeinsam::Schreibbereich(16, 16, GpuFormat::Nv12, -2, -2, 8, 4, daten, 10);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->X, 0);
  EXPECT_EQ(r->Y, 0);
  EXPECT_EQ(r->Breite, 6);
  EXPECT_EQ(r->Hoehe, 2);
  EXPECT_EQ(r->Versatz, 2 * 10 + 2);
  EXPECT_EQ(r->FarbeVersatz, 10 * (4 + 1) + 2);
  // 4 x 4 with stride 4 needs 4 × (4 + 2 − 1) + 4 = 24 bytes.
  std::vector<std::uint8_t> genau(24);
  EXPECT_TRUE(Gemeinsam::Schreibbereich(16, 16, GpuFormat::Nv12, 0, 0, 4, 4, genau, 4));
  genau.pop_back();
  EXPECT_THROW(Gemeinsam::Schreibbereich(16, 16, GpuFormat::Nv12, 0, 0, 4, 4, genau, 4), basis::ArgumentFehler);
}

struct SchreibFehler {
  const char* name;
  GpuFormat format;
  int x, y, breite, hoehe;
  std::size_t laenge;
  int zeilenlaenge;
  const char* erwartet;
};

TEST(GemeinsamTest, SchreibbereichFehler) {
  const char* const zeile = "Zeilenabstand kleiner als eine Zeile. (Parameter „zeilenlaenge“)";
  const char* const wenig = "Zu wenig Daten für den Bereich. (Parameter „daten“)";
  const char* const nv12 = "NV12: x, y, Breite und Höhe müssen gerade sein. (Parameter „daten“)";
  const SchreibFehler faelle[] = {
      {"Zeilenabstand 39", GpuFormat::Bgra8, 0, 0, 10, 1, 1000, 39, zeile},
      {"399 statt 400", GpuFormat::Bgra8, 0, 0, 10, 10, 399, 40, wenig},
      {"zu wenig auch weit draussen", GpuFormat::Bgra8, 500, 500, 10, 10, 399, 40, wenig},
      {"NV12 x ungerade", GpuFormat::Nv12, 1, 0, 4, 4, 1000, 4, nv12},
      {"NV12 y negativ ungerade", GpuFormat::Nv12, 0, -1, 4, 4, 1000, 4, nv12},
      {"NV12 Breite ungerade", GpuFormat::Nv12, 0, 0, 3, 4, 1000, 4, nv12},
      {"NV12 Zeile", GpuFormat::Nv12, 0, 0, 4, 4, 1000, 3, zeile},
  };
  for (const auto& f : faelle) {
    std::vector<std::uint8_t> daten(f.laenge);
    EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] {
                Gemeinsam::Schreibbereich(100, 100, f.format, f.x, f.y, f.breite, f.hoehe, daten, f.zeilenlaenge);
              }),
              f.erwartet)
        << f.name;
  }
}

TEST(GemeinsamTest, SchreibbereichGrosseWerteLaufenNichtUeber) {
  std::vector<std::uint8_t> daten(16);
  // 4 × 2^30 bytes per row in 64 bits: far more than the data, never a wrapped small number.
  EXPECT_THROW(Gemeinsam::Schreibbereich(100, 100, GpuFormat::Bgra8, 0, 0, 1 << 30, 2, daten,
                                         std::numeric_limits<std::int32_t>::max()),
               basis::ArgumentFehler);
}

TEST(GemeinsamTest, WerteKanten) {
  float w[16];
  ASSERT_TRUE(Gemeinsam::Werte({0, 0, 50, 25}, {0, 0, 200, 100}, 100, 50, 200, 100, 0.5f, false, false, w));
  EXPECT_FLOAT_EQ(w[0], -1);
  EXPECT_FLOAT_EQ(w[1], 1);
  EXPECT_FLOAT_EQ(w[2], 1);
  EXPECT_FLOAT_EQ(w[3], -1);
  EXPECT_FLOAT_EQ(w[4], 0);
  EXPECT_FLOAT_EQ(w[5], 0);
  EXPECT_FLOAT_EQ(w[6], 0.5f);
  EXPECT_FLOAT_EQ(w[7], 0.5f);
  EXPECT_FLOAT_EQ(w[8], 0.5f);
  EXPECT_FLOAT_EQ(w[9], 0);
  ASSERT_TRUE(Gemeinsam::Werte({0, 0, 50, 25}, {0, 0, 200, 100}, 100, 50, 200, 100, 3, true, true, w));
  EXPECT_FLOAT_EQ(w[0], -1);
  EXPECT_FLOAT_EQ(w[1], -1);
  EXPECT_FLOAT_EQ(w[2], 1);
  EXPECT_FLOAT_EQ(w[3], 1);
  EXPECT_FLOAT_EQ(w[8], 1);
  EXPECT_FLOAT_EQ(w[9], 1);
  for (int i = 10; i < 16; ++i) EXPECT_EQ(w[i], 0);
}

TEST(GemeinsamTest, WerteNichtsZuZeichnen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Fall {
    const char* name;
    GpuRechteck quelle, ziel;
    int tb, th, zb, zh;
    float deckkraft;
  } faelle[] = {
      {"Deckkraft 0", {0, 0, 1, 1}, {0, 0, 1, 1}, 1, 1, 1, 1, 0},
      {"Deckkraft NaN", {0, 0, 1, 1}, {0, 0, 1, 1}, 1, 1, 1, 1, nan},
      {"Deckkraft negativ", {0, 0, 1, 1}, {0, 0, 1, 1}, 1, 1, 1, 1, -1},
      {"Quelle leer", {0, 0, 0, 1}, {0, 0, 1, 1}, 1, 1, 1, 1, 1},
      {"Ziel unendlich", {0, 0, 1, 1}, {0, 0, inf, 1}, 1, 1, 1, 1, 1},
      {"Texturbreite 0", {0, 0, 1, 1}, {0, 0, 1, 1}, 0, 1, 1, 1, 1},
      {"Zielhoehe negativ", {0, 0, 1, 1}, {0, 0, 1, 1}, 1, 1, 1, -1, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    float w[16];
    for (float& x : w) x = 7;
    EXPECT_FALSE(Gemeinsam::Werte(f.quelle, f.ziel, f.tb, f.th, f.zb, f.zh, f.deckkraft, false, false, w));
    for (float x : w) EXPECT_EQ(x, 7);
  }
}

TEST(GpuExceptionTest, Verloren) {
  EXPECT_FALSE(GpuException("x").Verloren());
  EXPECT_TRUE(GpuException("x", true).Verloren());
}

}  // namespace
}  // namespace varnek::gpu
