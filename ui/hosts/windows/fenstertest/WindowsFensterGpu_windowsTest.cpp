// The window's frames through the GPU compositor (Direct3D 11 under Wine), and the GDI blit
// after the compositor failed. The other window tests run with VARNEK_UI_GPU=aus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "basis/Umgebungsvariable.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

// Windows made by Neu stay in fenster_ until TearDown, so a test that ends early through an ASSERT
// still has them closed. The variable is process-wide, hence saved and restored around each test.
class WindowsFensterGpu : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    alt_ = basis::Umgebungsvariable("VARNEK_UI_GPU");
  }
  void TearDown() override {
    for (auto& f : fenster_)
      if (f->Griff()) f->Dispose();
    test::PumpeLeer();
    // The Windows runtime removes a variable that is set to the empty string, so one that was
    // absent before the test is absent again.
    _putenv_s("VARNEK_UI_GPU", alt_ ? alt_->c_str() : "");
  }
  std::shared_ptr<WindowsFenster> Neu(const char* gpu) {
    // Set before Erzeuge, so the choice already stands whenever the new window reads it.
    _putenv_s("VARNEK_UI_GPU", gpu);
    FensterOptionen o;
    o.Titel = u"GPU";
    o.Breite = 64;
    o.Hoehe = 48;
    auto f = WindowsFenster::Erzeuge(o);
    fenster_.push_back(f);
    f->Zeige();
    test::PumpeLeer();
    return f;
  }
  std::optional<std::string> alt_;
  std::vector<std::shared_ptr<WindowsFenster>> fenster_;
};

TEST_F(WindowsFensterGpu, BilderDurchDieGpuAuchBeimNeuzeichnen) {
  auto f = Neu("d3d11");
  auto flaeche = std::make_shared<PixelFlaeche>(64, 48);
  const std::vector<PixelRechteck> bereiche = {{0, 0, 64, 48}, {4, 4, 8, 8}};
  f->ZeigeBereiche(bereiche, flaeche);
  ASSERT_TRUE(f->Gpu().HatZusammensetzer()) << "Direct3D 11 öffnet sich unter Wine";
  f->ZeigeBereiche(bereiche, flaeche);
  // Forces a repaint without a new frame. Blits staying at 0 shows that this path does not fall
  // back to GDI either.
  InvalidateRect(static_cast<HWND>(f->Griff()), nullptr, FALSE);
  test::PumpeLeer();
  EXPECT_EQ(f->Zaehlerstand().Blits, 0);
  EXPECT_TRUE(f->Gpu().HatZusammensetzer());
}

TEST_F(WindowsFensterGpu, NachDemFehlerDieGanzeFlaecheUndDannNurNochGdi) {
  auto f = Neu("d3d11");
  // Three rectangles keep the two ways apart by count: the whole surface is 1 blit, rectangle by
  // rectangle would be 3.
  const std::vector<PixelRechteck> bereiche = {{0, 0, 4, 4}, {8, 8, 4, 4}, {20, 20, 2, 2}};
  f->ZeigeBereiche(bereiche, std::make_shared<PixelFlaeche>(64, 48));
  ASSERT_TRUE(f->Gpu().HatZusammensetzer());
  // Wider than any Direct3D 11 texture: the compositor fails in this frame.
  auto breit = std::make_shared<PixelFlaeche>(20000, 2);
  f->ZeigeBereiche(bereiche, breit);
  EXPECT_FALSE(f->Gpu().HatZusammensetzer());
  EXPECT_EQ(f->Zaehlerstand().Blits, 1) << "einmal die ganze Fläche";
  f->ZeigeBereiche(bereiche, std::make_shared<PixelFlaeche>(64, 48));
  // The counter runs on: 1 for the whole surface plus 3 rectangles make 4.
  EXPECT_EQ(f->Zaehlerstand().Blits, 4) << "danach jedes Rechteck durch GDI";
  EXPECT_FALSE(f->Gpu().HatZusammensetzer()) << "kein zweiter Versuch";
}

TEST_F(WindowsFensterGpu, OhneGpuGleichGdi) {
  // Both values must lead to GDI from the first frame, with one blit for each of the two
  // rectangles.
  for (const char* wert : {"aus", "metal"}) {
    SCOPED_TRACE(wert);
    auto f = Neu(wert);
    const std::vector<PixelRechteck> bereiche = {{0, 0, 4, 4}, {8, 8, 4, 4}};
    f->ZeigeBereiche(bereiche, std::make_shared<PixelFlaeche>(64, 48));
    EXPECT_FALSE(f->Gpu().HatZusammensetzer());
    EXPECT_EQ(f->Zaehlerstand().Blits, 2);
  }
}

}  // namespace
}  // namespace varnek::ui
