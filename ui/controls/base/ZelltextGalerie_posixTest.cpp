// The gallery of cells a person looks at (zelltext-galerie-96.png and -144.png in the build
// folder): both paths trimmed at falling widths, a face without "…", the five alignments in both
// flow directions; with hb-view's rendering of each text beside it (zelltext-hb-*.png) when
// hb-view is there. The test checks only that every cell drew inside its box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/base/testhilfe/Zellprobe.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Pen.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::ui {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const Brush> Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<SolidColorBrush>(Color{255, r, g, b});
}

struct Probe {
  const char16_t* text;
  const char16_t* familie;
  const char* datei;
};

const Probe kProben[] = {
    {u"Mittwoch, 12. März 2025 – 12,50 €", u"DejaVu Sans", test::kZellDejaVu},
    {u"Woche e\u0301 \u0627\u0644\u0633\u0628\u062A 12", u"DejaVu Sans", test::kZellDejaVu},
    {u"Spalte 12 Summe ohne Ellipse", u"Noto Sans Math", test::kNotoMath},
};

void Galerie(double massstab, const std::string& name) {
  const auto b = test::Zellbibliothek();
  const double breiten[] = {260, 180, 130, 90, 55, 30, 12};
  constexpr double H = 26;
  const int pb = static_cast<int>(1900 * massstab), ph = static_cast<int>(560 * massstab);
  PixelFlaeche flaeche(pb, ph);
  auto liste = DrawingList::CreateReusable();
  DrawingContext dc;
  dc.Open(liste);
  dc.PushTransform({massstab, 0, 0, massstab, 0, 0});
  dc.DrawRectangle(Farbe(255, 255, 255), nullptr, {0, 0, 1900, 560});
  const auto rahmen = std::make_shared<Pen>(Farbe(190, 200, 230), 1);
  const auto tinte = Farbe(20, 20, 40);
  const auto zeige = [&](test::OffenerZelltext& z, double x, double y, double w) {
    z.SetValue(TextElement::ForegroundProperty, tinte);
    test::Lege(z, w, H);
    dc.DrawRectangle(nullptr, rahmen, {x - 0.5, y - 0.5, w + 1, H + 1});
    dc.PushTransform({1, 0, 0, 1, x, y});
    z.OnRender(dc);
    dc.Pop();
    if (z.Gekuerzt() && z.GezeigteZeichen() > 0) {
      EXPECT_LE(z.Zeichenbreite(), w);
    }
  };
  double y = 10;
  // Both paths and the face without "…", trimmed at falling widths.
  for (const auto& p : kProben) {
    double x = 10;
    for (double w : breiten) {
      auto z = test::Zelle(b, p.text, p.familie);
      zeige(*z, x, y, w);
      x += w + 12;
    }
    y += H + 12;
  }
  // The five alignments, left to right and right to left, fast and full path.
  using A = text::TextAusrichtung;
  for (const auto richtung : {FlowDirection::LeftToRight, FlowDirection::RightToLeft}) {
    for (const auto& p : kProben) {
      double x = 10;
      for (A a : {A::Links, A::Mitte, A::Rechts, A::Anfang, A::Ende}) {
        auto z = test::Zelle(b, p.text, p.familie);
        z->SetFlowDirection(richtung);
        z->SetTextAlignment(a);
        zeige(*z, x, y, 340);
        x += 340 + 12;
      }
      y += H + 12;
    }
  }
  // Sizes.
  double x = 10;
  for (double g : {9.0, 11.0, 14.0, 18.0, 24.0}) {
    auto z = test::Zelle(b, u"Kalenderwoche 52", u"DejaVu Sans");
    z->SetValue(TextElement::FontSizeProperty, g);
    zeige(*z, x, y, 220);
    x += 232;
  }
  dc.Pop();
  dc.Close();
  Rasterisierer().Zeichne(*liste, flaeche, 1, flaeche.Gesamt());
  test::SchreibePng(flaeche, basis::test::Ausgabepfad(name));
}

TEST(ZelltextGalerie, ZellenBeiBeidenDichten) {
  VARNEK_ZELLBIBLIOTHEK(b);
  Galerie(1, "zelltext-galerie-96.png");
  Galerie(1.5, "zelltext-galerie-144.png");
  EXPECT_TRUE(fs::exists(basis::test::Ausgabepfad("zelltext-galerie-96.png")));
  if (std::system("command -v hb-view > /dev/null 2>&1") != 0) return;
  int i = 0;
  for (const auto& p : kProben) {
    const fs::path ziel = basis::test::Ausgabepfad("zelltext-hb-" + std::to_string(i++) + ".png");
    const std::string befehl = std::string("hb-view --font-size=14 --margin=4 --output-format=png -o '") +
                               ziel.string() + "' '" + p.datei + "' '" +
                               basis::Utf8(p.text, basis::Schlecht::Ersetzen) + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(befehl.c_str()), 0);
  }
}

}  // namespace
}  // namespace varnek::ui
