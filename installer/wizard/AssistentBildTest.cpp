#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/Wahlseite.h"
#include "installer/wizard/testhilfe/Testseite.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/fenster/testhilfe/Hostfenster.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

// The styles must be in place before the first Fluent theme is built.
const bool verbunden = (ui::FluentStile::Verbinde(), true);

// Three small pages in a light Fluent window: the breadcrumb with the second page in bold,
// the later one dimmed, the page's error in red beside the buttons at the bottom, "Weiter"
// disabled.
TEST(AssistentBild, DreiSeitenMitFehler) {
  ASSERT_TRUE(verbunden);
  VARNEK_PROBEBIBLIOTHEK(schriften);
  std::vector<std::shared_ptr<test::Testseite>> seiten;
  Assistent::Seiten liste;
  for (const char* n : {"Ordner", "Port", "Übersicht"}) {
    auto s = ui::FrameworkElement::Neu<test::Testseite>(n);
    auto frage = Wahlseite::Frage(n, "Eine kurze Seite zum Ansehen.");
    s->SetContent(ui::Objekt(frage));
    seiten.push_back(s);
    liste.push_back(s);
  }
  auto a = ui::FrameworkElement::Neu<Assistent>(liste, "Installieren", [] {});
  ui::test::Hostfenster f;
  // Straight into the window, so that the page row takes the height left over.
  f.Fenster->SetContent(ui::Objekt(a));
  f.Fenster->SetTheme(ui::Fluent::Hell());
  f.Fenster->SetValue(ui::TextElement::SchriftbibliothekProperty, schriften);
  f.Fenster->SetValue(ui::TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  f.Fenster->SetValue(ui::TextElement::FontSizeProperty, 14.0);
  f.Fenster->SetWidth(640);
  f.Fenster->SetHeight(300);
  f.Fenster->SetTitle(u"Fristwerk einrichten");
  f.Zeige();
  a->Weiter();
  seiten[1]->SetzeFehler("Der Port muss zwischen 1024 und 65535 liegen.");
  f.Lege();
  f.Hf().Takte(std::chrono::milliseconds(16));
  f.Hf().Takte(std::chrono::milliseconds(400));
  ASSERT_TRUE(f.Hf().LetzteFlaeche());
  const ui::PixelFlaeche& bild = *f.Hf().LetzteFlaeche();
  ui::test::SchreibePng(bild, basis::test::Ausgabepfad("assistent_drei_seiten.png"));
  // Some pixel of the error line is red: within the bottom bar's left column.
  const auto& fz = *a->Fehlerzeile();
  const double breite = fz.Lage().Width, hoehe = fz.Lage().Height;
  ASSERT_GT(breite, 0);
  bool rot = false;
  const ui::Point ecke = fz.LokalZuWurzel().Transform({0, 0});
  for (int y = static_cast<int>(ecke.Y); y < static_cast<int>(ecke.Y + hoehe) && !rot; ++y)
    for (int x = static_cast<int>(ecke.X); x < static_cast<int>(ecke.X + breite) && !rot; ++x) {
      const std::uint32_t p = bild.Pixel()[static_cast<std::size_t>(y) * static_cast<std::size_t>(bild.Breite()) +
                                           static_cast<std::size_t>(x)];
      const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      rot = r > 150 && g < 110 && b < 110;
    }
  EXPECT_TRUE(rot);
  // The bottom bar sits at the window's bottom, inside the outer margin of 24.
  const auto& weiter = *a->Weiterknopf();
  EXPECT_NEAR(weiter.LokalZuWurzel().Transform({0, weiter.Lage().Height}).Y, 300 - 24, 1);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
