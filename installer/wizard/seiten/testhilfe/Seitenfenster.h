#pragma once
// Tests only: one wizard page in a headless window under the Fluent theme, typing and clicks
// sent as input records, and the drawn frame written as a PNG into the build folder.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/FluentVorlagen.h"

namespace varnek::fristwerk::installer::wizard::test {

// The Fluent styles must be registered before the first element builds a theme.
inline const bool FluentVerbunden = (ui::FluentStile::Verbinde(), true);

struct Seitenfenster {
  ui::HeadlessHost Host;
  std::shared_ptr<ui::HeadlessFenster> Fenster;
  std::shared_ptr<ui::Border> Wurzel;
  std::unique_ptr<ui::Fensterbindung> Bindung;
  std::int64_t Zeit = 0;

  Seitenfenster(std::shared_ptr<ui::UIElement> seite, int breite = 900, int hoehe = 560) {
    ui::TextBlock::AlsTextanzeige();
    ui::FensterOptionen o;
    o.Breite = breite;
    o.Hoehe = hoehe;
    Fenster = Host.ErzeugeHeadlessFenster(o);
    Wurzel = ui::FrameworkElement::Neu<ui::Border>();
    Wurzel->SetTheme(ui::Fluent::Standardtheme(false));
    Wurzel->SetPadding({24, 24, 24, 24});
    Wurzel->SetBackground(ui::FluentVorlagen::Pinsel(*Wurzel, ui::Fluent_Farben::FensterHintergrund));
    if (auto schriften = ui::test::Probebibliothek())
      Wurzel->SetValue(ui::TextElement::SchriftbibliothekProperty, schriften);
    Wurzel->SetValue(ui::TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    Wurzel->SetValue(ui::TextElement::FontSizeProperty, 14.0);
    Wurzel->SetChild(std::move(seite));
    Bindung = std::make_unique<ui::Fensterbindung>(Fenster, Wurzel);
    Takte(2);
  }

  void Takte(int n) {
    for (int i = 0; i < n; ++i) {
      Zeit += 16;
      Fenster->Takte(std::chrono::milliseconds(Zeit));
    }
  }

  // Characters as the keyboard sends them into the focused element, one scalar value each.
  void Tippe(std::u32string_view text) {
    for (char32_t z : text)
      Fenster->Eingabe().Ausloesen(
          ui::EingabeEreignis::Text(static_cast<std::int32_t>(z), ui::ModifierKeys::None, Zeit));
    Takte(1);
  }

  void Schreibe(const char* name) {
    Takte(4);
    const auto& f = Fenster->LetzteFlaeche();
    if (!f) return;
    basis::test::SchreibePng(basis::test::Ausgabepfad(name), ui::test::AlsRgba(*f), f->Breite(), f->Hoehe());
  }
};

}  // namespace varnek::fristwerk::installer::wizard::test
