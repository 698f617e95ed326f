#pragma once
// Tests only: a text box in a window root with an input manager and a clipboard of its own, and
// the records of keys, characters and pointer presses sent through the input manager.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/TextBoxBase.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IZwischenablage.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui::test {

struct Probeablage : IZwischenablage {
  std::optional<std::u16string> LeseText() override { return Text; }
  bool SchreibeText(const std::u16string& t) override {
    ++Schreibungen;
    Text = t;
    return true;
  }
  std::optional<std::u16string> Text;
  int Schreibungen = 0;
};

template <typename T, typename... A>
std::shared_ptr<T> Probefeld(A&&... argumente) {
  auto b = FrameworkElement::Neu<T>(std::forward<A>(argumente)...);
  b->SetUseLayoutRounding(false);
  if (const auto bib = Probebibliothek()) b->SetValue(TextElement::SchriftbibliothekProperty, bib);
  b->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
  return b;
}

struct Textfenster {
  std::shared_ptr<Reihe> Inhalt = FrameworkElement::Neu<Reihe>();
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::shared_ptr<Probeablage> Ablage = std::make_shared<Probeablage>();
  std::int64_t Zeit = 1000;

  explicit Textfenster(std::initializer_list<std::shared_ptr<UIElement>> kinder, Size groesse = {400, 300}) {
    Inhalt->Zeilen = true;
    Inhalt->Schritt = 100;
    for (const auto& k : kinder) Inhalt->AddVisualChild(k);
    Wurzel = std::make_shared<Fensterwurzel>(Inhalt);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Verwaltung->SetzeZwischenablage(Ablage);
    LayoutManager::Aktualisiere(Wurzel.get(), groesse);
  }
  void Layout() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }

  bool Taste(Key key, ModifierKeys m = ModifierKeys::None) {
    const bool behandelt = Verwaltung->Verarbeite(EingabeEreignis::Taste(true, key, m, false, Zeit, 0));
    Verwaltung->Verarbeite(EingabeEreignis::Taste(false, key, m, false, Zeit, 0));
    Layout();
    return behandelt;
  }
  // Each scalar value of the text as one text record.
  void Tippe(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::int32_t z = text[i];
      if (z >= 0xD800 && z <= 0xDBFF && i + 1 < text.size()) {
        z = 0x10000 + ((z - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      }
      Verwaltung->Verarbeite(EingabeEreignis::Text(z, ModifierKeys::None, Zeit));
    }
    Layout();
  }
  // A point of an element in the window root's coordinates.
  static Point ImFenster(const Visual* v, Point p) {
    for (; v != nullptr && v->VisualParent() != nullptr; v = v->VisualParent()) p = v->LokalZuEltern().Transform(p);
    return p;
  }
  // Just right of the caret stop before the character at an index, in root coordinates.
  static Point Bei(TextBoxBase& box, std::int32_t index) {
    const Rect r = box.ZeichenRechteck(index);
    return ImFenster(&box, {r.X + 1, r.Y + r.Height / 2});
  }
  bool Zeiger(EingabeArt art, Point p, ZeigerTasten taste, ModifierKeys m = ModifierKeys::None) {
    const ZeigerTasten gehalten = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::None : taste;
    const ZeigerTasten geaendert = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : taste;
    return Verwaltung->Verarbeite(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, gehalten, geaendert, m, Zeit, 0.5f));
  }
  void Klick(Point p, ModifierKeys m = ModifierKeys::None) {
    Zeiger(EingabeArt::ZeigerGedrueckt, p, ZeigerTasten::Links, m);
    Zeiger(EingabeArt::ZeigerLosgelassen, p, ZeigerTasten::Links, m);
  }
};

}  // namespace varnek::ui::test
