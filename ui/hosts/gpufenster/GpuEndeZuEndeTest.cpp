// The compositor in a real window: each interface forced through VARNEK_UI_GPU, then the
// default order with the remembered interface written and read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "basis/Plattform.h"
#include "basis/Umgebungsvariable.h"
#include "gpu/testhilfe/SzenenReferenz.h"
#include "gpu/vulkan/testhilfe/TestFenster.h"
#include "ui/hosts/GpuAnschluss.h"

namespace varnek::ui {
namespace {

namespace fs = std::filesystem;
using gpu::GpuSchnittstelle;
using gpu::test::Abweichung;
using gpu::test::Pixel;

// A null value removes the variable. _putenv_s removes it when given an empty string, so both
// branches treat null alike.
void SetzeUmgebung(const char* name, const char* wert) {
#ifdef _WIN32
  _putenv_s(name, wert ? wert : "");
#else
  if (wert)
    setenv(name, wert, 1);
  else
    unsetenv(name);
#endif
}

// Restores the variable when the test ends.
struct Umgebung {
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name;
  std::optional<std::string> alt;
  // The old value is read in the initialiser list, before the body overwrites it. An unset
  // variable leaves alt empty, and the destructor then removes the variable again.
  Umgebung(const char* n, const char* wert) : name(n), alt(basis::Umgebungsvariable(n)) { SetzeUmgebung(n, wert); }
  ~Umgebung() { SetzeUmgebung(name, alt ? alt->c_str() : nullptr); }
};

// Opaque colours (the window has no alpha) in a pattern that shows any shift or swap.
void Male(PixelFlaeche& f, std::uint32_t salz) {
  // Each channel follows another rule, so a shifted row, shifted column or swapped channel changes
  // the value. With salz 0, pixel (2, 1) gets red 10, green 7 and blue (2 ^ 1) * 3 = 9, that is
  // 0xFF0A0709.
  for (int y = 0; y < f.Hoehe(); ++y)
    for (int x = 0; x < f.Breite(); ++x)
      f.Pixel()[static_cast<std::size_t>(y) * f.Breite() + x] =
          0xFF000000u | ((x * 5 + salz) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 | (((x ^ y) * 3 + salz * 7) & 0xFF);
}

// Writes without clipping, so the rectangle must lie inside the surface; callers cut with Schnitt
// where it might not.
void Fuelle(PixelFlaeche& f, const PixelRechteck& r, std::uint32_t farbe) {
  for (int y = r.Y; y < r.Unten(); ++y)
    for (int x = r.X; x < r.Rechts(); ++x) f.Pixel()[static_cast<std::size_t>(y) * f.Breite() + x] = farbe;
}

// Splits each pixel word from its lowest byte up and forces alpha to 255: 0xFF2040E0 becomes E0,
// 40, 20, FF, the layout compared with the screen reading.
Pixel Bgra(const PixelFlaeche& f) {
  Pixel p;
  for (std::uint32_t w : f.Pixel())
    for (int i = 0; i < 4; ++i) p.push_back(i == 3 ? 255 : static_cast<std::uint8_t>(w >> (8 * i)));
  return p;
}

class GpuEndeZuEnde : public ::testing::Test {
protected:
  void SetUp() override {
    std::string grund;
    fenster_ = gpu::test::TestFenster::Oeffne(B, H, grund);
    // Without a window the test body does not run, so the tests may use fenster_ unchecked.
    if (!fenster_) GTEST_SKIP() << grund;
  }
  // Shows the regions (twice: a swap chain's first frame may come late) and reads the window
  // once it shows `erwartet`, or as it shows after the wait. When the whole surface is expected,
  // the wait shows it anew between readings.
  Pixel Zeige(GpuAnschluss& a, std::span<const PixelRechteck> bereiche, const PixelFlaeche& f, const Pixel& erwartet,
              bool ganz) {
    const auto fenster = [this] { return fenster_->Fenster(); };
    EXPECT_TRUE(a.Zeige(fenster, bereiche, &f));
    fenster_->Pumpe();
    EXPECT_TRUE(a.ZeigeNeu(&f));
    fenster_->Pumpe();
    std::function<void()> erneut;
    if (ganz) erneut = [&] { a.ZeigeNeu(&f); };
    // A difference of up to 1 counts as a match and ends the wait. The result can be empty, which
    // the tests treat as having no screenshot.
    return gpu::test::WarteAufBildschirm(
        *fenster_, f.Breite(), f.Hoehe(), [&](const Pixel& p) { return Abweichung(p, erwartet) <= 1; }, erneut);
  }
  static void Bild(const std::string& name, const Pixel& p, int b, int h) {
    // Pictures are written only when this variable names a folder; ordinary runs leave no files.
    if (const char* aus = std::getenv("VARNEK_GPU_BILDER")) {
      fs::create_directories(aus);
      gpu::test::SchreibePng(fs::path(aus) / name, p, b, h);
    }
  }
  static constexpr int B = 160, H = 96;
  std::unique_ptr<gpu::test::TestFenster> fenster_;
};

TEST_F(GpuEndeZuEnde, JedeSchnittstelleErzwungen) {
  struct Fall {
    const char* wert;
    GpuSchnittstelle art;
  };
  // The odd case and the blanks around the values are deliberate: the choice has to be recognised
  // despite them.
  const std::vector<Fall> faelle =
      basis::AufWindows
          ? std::vector<Fall>{{"d3d11", GpuSchnittstelle::D3D11}, {"Vulkan", GpuSchnittstelle::Vulkan}}
          : std::vector<Fall>{{"vulkan", GpuSchnittstelle::Vulkan}, {" GLES ", GpuSchnittstelle::OpenGLES}};
  for (const Fall& fall : faelle) {
    const std::string name = gpu::Name(fall.art);
    SCOPED_TRACE(name);
    // Set before the connection is built and, being declared first, restored only after the
    // connection is destroyed.
    Umgebung u("VARNEK_UI_GPU", fall.wert);
    // The previous case left the window enlarged, so the base size is set again.
    fenster_->Groesse(B, H);
    GpuAnschluss a;
    ASSERT_TRUE(a.Wahl());
    // A forced interface stands alone in the order, so another one cannot step in and hide a
    // failure.
    EXPECT_EQ(*a.Wahl()->Reihe, std::vector<GpuSchnittstelle>{fall.art});
    PixelFlaeche f(B, H);
    Male(f, 0);
    const PixelRechteck ganz = f.Gesamt();
    const Pixel erst = Zeige(a, {&ganz, 1}, f, Bgra(f), true);
    ASSERT_TRUE(a.HatZusammensetzer()) << "die erzwungene Schnittstelle öffnet sich";
    // This leaves the whole test, not just the current case.
    if (erst.empty()) GTEST_SKIP() << "kein Bildschirmabzug";
    EXPECT_LE(Abweichung(erst, Bgra(f)), 1);

    // Only the dirty rectangles travel: a change outside them stays unseen.
    PixelFlaeche erwartet(B, H);
    erwartet.Pixel() = f.Pixel();
    // The second rectangle starts at (152, 90) and runs past the edge; cut to the 160 x 96 surface
    // it covers 8 x 6 pixels. Zeige receives it uncut.
    const std::vector<PixelRechteck> schmutzig = {{10, 12, 30, 20}, {B - 8, H - 6, 20, 20}};
    for (const PixelRechteck& r : schmutzig) {
      Fuelle(f, r.Schnitt(f.Gesamt()), 0xFF2040E0u);
      Fuelle(erwartet, r.Schnitt(f.Gesamt()), 0xFF2040E0u);
    }
    // This block covers x 60 to 69 and y 40 to 49, outside both rectangles. It is painted into f
    // but not into erwartet, so showing too much makes the comparison fail.
    Fuelle(f, {60, 40, 10, 10}, 0xFFFFFFFFu);
    const Pixel teil = Zeige(a, schmutzig, f, Bgra(erwartet), false);
    EXPECT_LE(Abweichung(teil, Bgra(erwartet)), 1);
    Bild("zusammensetzer-" + name + ".png", teil, B, H);

    // A new size: the whole surface, whatever the rectangles.
    fenster_->Groesse(B + 24, H + 16);
    // The surface grows to 184 x 112 and the new salt changes the pattern, so leftovers of the old
    // picture cannot pass for the new one. Only one pixel is named as dirty.
    PixelFlaeche gross(B + 24, H + 16);
    Male(gross, 40);
    const PixelRechteck klein{0, 0, 1, 1};
    EXPECT_LE(Abweichung(Zeige(a, {&klein, 1}, gross, Bgra(gross), true), Bgra(gross)), 1);
    EXPECT_TRUE(a.HatZusammensetzer());
  }
}

TEST_F(GpuEndeZuEnde, StandardreiheMerktSichDieSchnittstelle) {
  // Null removes the variable, so no forced choice displaces the default order.
  Umgebung u("VARNEK_UI_GPU", nullptr);
  const auto& speicher = GpuZusammensetzer::RechnerMerker();
  ASSERT_NE(speicher, nullptr);
  if (!basis::AufWindows) {
    const char* lokal = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(lokal, nullptr) << "der Test läuft mit einem Ordner für lokale Daten (ctest)";
    EXPECT_EQ(speicher->Ordner(), fs::path(lokal) / "Varnek" / "Varnek.UI" / "Merkspeicher");
  }
  const fs::path datei = speicher->Datei(u"gpu.schnittstelle");
  EXPECT_EQ(datei.filename(), "gpu.schnittstelle.txt");
  // Wine's local data folder is the prefix's: what stood there comes back afterwards.
  const auto vorher = speicher->Lies(u"gpu.schnittstelle");
  struct Zurueck {
    const DateiMerkspeicher& s;
    std::optional<std::u16string> v;
    // Runs on every exit from the test, including a failed ASSERT, because zurueck is declared
    // before the loop.
    ~Zurueck() { s.Schreibe(u"gpu.schnittstelle", v); }
  } zurueck{*speicher, vorher};

  const std::u16string erste = basis::AufWindows ? u"D3D11" : u"Vulkan";
  const std::u16string andere = basis::AufWindows ? u"Vulkan" : u"OpenGLES";
  PixelFlaeche f(B, H);
  Male(f, 9);
  const PixelRechteck ganz = f.Gesamt();
  // gemerkt is stored before the run and danach is what the file must hold afterwards. With Metal
  // stored, the first interface of the order must open and replace the entry.
  struct Fall {
    const char* name;
    std::optional<std::u16string> gemerkt;
    std::u16string danach;
  } faelle[] = {
      {"nichts gemerkt: die erste, die geht", std::nullopt, erste},
      {"eine andere gemerkt: sie zuerst", andere, andere},
      {"Metal gemerkt: übergangen", u"Metal", erste},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    speicher->Schreibe(u"gpu.schnittstelle", fall.gemerkt);
    // Built after the entry is written, so each case starts from its own remembered value.
    GpuAnschluss a;
    ASSERT_TRUE(a.Wahl() && a.Wahl()->Merken);
    const Pixel p = Zeige(a, {&ganz, 1}, f, Bgra(f), true);
    EXPECT_TRUE(a.HatZusammensetzer());
    // Without a screenshot only the picture check is dropped; the remembered interface is still
    // checked.
    if (!p.empty()) {
      EXPECT_LE(Abweichung(p, Bgra(f)), 1);
    }
    // Reads the raw bytes past the store's own Lies, so the file's exact content counts, including
    // any stray line end. The expected names are ASCII, so narrowing them character by character
    // is lossless.
    std::ifstream ein(datei, std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    EXPECT_EQ(inhalt, std::string(fall.danach.begin(), fall.danach.end()));
  }
}

}  // namespace
}  // namespace varnek::ui
