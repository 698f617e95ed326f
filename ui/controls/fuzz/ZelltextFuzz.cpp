// Arbitrary UTF-16 in cell texts of three faces (one without "…"), both flow directions, every
// alignment and random widths: no crash, and what a cell shows is never wider than its width
// unless it shows only the ellipsis.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "text/library/Schriftbibliothek.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"

namespace {

using namespace varnek::ui;

std::shared_ptr<varnek::text::Schriftbibliothek> Bibliothek() {
  static const auto b = [] {
    auto neu = std::make_shared<varnek::text::Schriftbibliothek>();
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"})
      if (std::filesystem::exists(p)) neu->HinzufuegenDatei(p, 1);
    return neu;
  }();
  return b;
}

void Pruefe(bool bedingung) {
  if (!bedingung) std::abort();
}

class Zelle : public Zelltext {
public:
  using Zelltext::ArrangeOverride;
  using Zelltext::OnRender;
};

// What a cell shows fits the width it was trimmed for, unless it shows only the ellipsis.
void PruefeBreite(const Zelle& z, double w) {
  if (!z.Vorbereitet()) return;
  Pruefe(std::isfinite(z.Textbreite()) && std::isfinite(z.Zeilenhoehe()));
  if (std::isnan(w) || w == std::numeric_limits<double>::infinity()) {
    Pruefe(!z.Gekuerzt());
  } else if (!z.Gekuerzt()) {
    Pruefe(z.Textbreite() <= w);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge < 4) return 0;
  const double breiten[] = {0,  0.5, 7,   13.25, 40, 96, 250, 1e6, std::numeric_limits<double>::infinity(),
                            -3, NAN, 2.5, 5.5,   21, 33, 64};
  const double breite = breiten[daten[0] % 16];
  const std::uint8_t art = daten[1];
  const char16_t* familien[] = {u"DejaVu Sans", u"Noto Sans Math", u"Noto Sans Arabic", u"Gibt es nicht"};
  auto z = FrameworkElement::Neu<Zelle>();
  z->SetUseLayoutRounding(false);
  z->SetValue(TextElement::SchriftbibliothekProperty, Bibliothek());
  z->SetValue(TextElement::FontFamilyProperty, std::u16string(familien[art & 3]));
  z->SetValue(TextElement::FontSizeProperty, 4.0 + daten[2] % 60);
  if (art & 4) z->SetFlowDirection(FlowDirection::RightToLeft);
  z->SetTextAlignment(static_cast<varnek::text::TextAusrichtung>((art >> 3) % 5));
  std::u16string text;
  for (std::size_t i = 3; i + 1 < laenge && text.size() < 5000; i += 2)
    text.push_back(static_cast<char16_t>(daten[i] | (daten[i + 1] << 8)));
  z->SetzeText(text);
  Pruefe(z->Zeichen().size() <= Zelltext::kHoechstLaenge);
  auto liste = DrawingList::CreateReusable();
  for (int runde = 0; runde < 3; ++runde) {
    const double w = runde == 0 ? breite : breite / 2;
    if (runde < 2) {
      // Through layout, which hands the cell no width that is not finite or negative.
      z->Measure({w, 50});
      z->Arrange({0, 0, w, 50});
      PruefeBreite(*z, z->Lage().Width);
    } else {
      z->ArrangeOverride({w, 50});
      PruefeBreite(*z, w);
    }
    if (z->Vorbereitet() && z->Gekuerzt() && z->GezeigteZeichen() > 0)
      Pruefe(z->Zeichenbreite() <= (runde < 2 ? z->Lage().Width : w));
    DrawingContext dc;
    dc.Open(liste);
    z->OnRender(dc);
    dc.Close();
  }
  return 0;
}
