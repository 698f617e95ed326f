#pragma once
// Tests only: a set-up choice with its two folders in a fresh temporary folder, the shared
// state the pages edit, the look-up of a page's controls in the order the page built them, and
// one page in a headless window under the Fluent theme (typing as input records, the drawn
// frame as a PNG in the build folder).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basis/Pfad.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "installer/testhilfe/Probeordner.h"
#include "installer/wahl/Installationswahl.h"
#include "installer/wizard/AssistentSeite.h"
#include "installer/wizard/WahlZustand.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/ScrollViewer.h"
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

struct Seitenprobe {
  Probeordner Ordner;
  WahlZustand Zustand{nullptr, Installationswahl::Vorgabe({Ordner.Unter("Programm"), Ordner.Unter("Briefe")})};
  // Change reports of the pages made through Mache.
  int Meldungen = 0;

  template <typename Seite, typename... Mehr>
  std::shared_ptr<Seite> Mache(Mehr&&... mehr) {
    auto s = ui::FrameworkElement::Neu<Seite>(&Zustand, std::forward<Mehr>(mehr)...);
    s->Geaendert().Abonniere([this](AssistentSeite&) { ++Meldungen; }).Behalten();
    return s;
  }
};

// Every element of type T under `e` (itself included), depth first in child order: panels'
// children, a scroll viewer's content, a content control's element content.
template <typename T>
void Sammle(ui::UIElement* e, std::vector<T*>& aus) {
  if (!e) return;
  if (auto* t = dynamic_cast<T*>(e)) aus.push_back(t);
  if (auto* p = dynamic_cast<ui::Panel*>(e)) {
    for (std::int32_t i = 0; i < p->Children().Count(); ++i) Sammle(p->Children()[i], aus);
  } else if (auto* s = dynamic_cast<ui::ScrollViewer*>(e)) {
    Sammle(s->Content(), aus);
  } else if (auto* c = dynamic_cast<ui::ContentControl*>(e)) {
    Sammle(c->Content().Element(), aus);
  }
}

template <typename T>
std::vector<T*> Alle(ui::UIElement& e) {
  std::vector<T*> aus;
  Sammle(&e, aus);
  return aus;
}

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
