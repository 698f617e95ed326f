// A list box costs the same at any item count: bring-up, Page Down, End, a click and Shift+Down
// at the end of a range of half the items allocate as much over a million items as over a
// thousand. (The allocation counter is compiled into this binary by PanelAllokationTest.cpp.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "basis/Allokationen.h"
#include "ui/controls/base/Elementquelle.h"
#include "ui/controls/base/ListBox.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

using basis::allokationen::Zaehle;
using basis::allokationen::Zaehlung;

// Items "Eintrag <index>" of one length at every count, made on each read.
class Quelle final : public IIndexQuelle {
public:
  explicit Quelle(std::int32_t anzahl) : anzahl_(anzahl) {}
  std::int32_t Count() const override { return anzahl_; }
  Objekt Element(std::int32_t index) const override {
    char text[24];
    std::snprintf(text, sizeof text, "Eintrag %07d", static_cast<int>(index));
    const std::string s = text;
    return Objekt(std::u16string(s.begin(), s.end()));
  }
  std::int32_t IndexOf(const Objekt& element) const override {
    const std::u16string* t = element.Text();
    if (!t || t->size() != 15) return -1;
    const std::string s(t->begin() + 8, t->end());
    const long i = std::strtol(s.c_str(), nullptr, 10);
    return i >= 0 && i < anzahl_ ? static_cast<std::int32_t>(i) : -1;
  }
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }
  void Insert(std::int32_t, Objekt) override {}
  void RemoveAt(std::int32_t) override {}

private:
  std::int32_t anzahl_;
};

struct Liste {
  std::shared_ptr<Quelle> Elemente;
  std::shared_ptr<ListBox> Box;
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  std::int64_t Zeit = 0;

  explicit Liste(std::int32_t n) : Elemente(std::make_shared<Quelle>(n)) {}
  void Auf() {
    Box = FrameworkElement::Neu<ListBox>();
    Box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      p->SetZeilenhoehe(20);
      return std::static_pointer_cast<Panel>(p);
    }));
    Box->SetSelectionMode(SelectionMode::Extended);
    Box->SetItemsSource(Elemente);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {200, 300}); }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.SetKey(k);
    e.SetModifikatoren(m);
    Box->RaiseEvent(e);
    Lege();
  }
  void Klick(double y) {
    for (const EingabeArt art : {EingabeArt::ZeigerGedrueckt, EingabeArt::ZeigerLosgelassen})
      Verwaltung->Verarbeite(
          EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, {100, y},
                                  art == EingabeArt::ZeigerGedrueckt ? ZeigerTasten::Links : ZeigerTasten::None,
                                  ZeigerTasten::Links, ModifierKeys::None, Zeit += 1000, 0.5f));
    Lege();
  }
};

// What each step allocates, after one warm-up round of the same steps.
struct Kosten {
  Zaehlung Aufbau, BildAb, Ende, Klick, Bereich;
};

Kosten Miss(std::int32_t n) {
  Kosten k;
  for (int runde = 0; runde < 2; ++runde) {
    Liste l(n);
    k.Aufbau = Zaehle([&] { l.Auf(); });
    l.Taste(Key::PageDown);
    k.BildAb = Zaehle([&] { l.Taste(Key::PageDown); });
    k.Ende = Zaehle([&] { l.Taste(Key::End); });
    l.Taste(Key::Home);
    k.Klick = Zaehle([&] { l.Klick(30); });
    // A range of half the items from the anchor at 1, its first walk outside the count.
    l.Box->Modell().Navigiere(n / 2, ModifierKeys::Shift);
    l.Box->BringIndexIntoView(n / 2);
    l.Lege();
    l.Taste(Key::Down, ModifierKeys::Shift);
    l.Taste(Key::Up, ModifierKeys::Shift);
    k.Bereich = Zaehle([&] {
      l.Taste(Key::Down, ModifierKeys::Shift);
      l.Taste(Key::Up, ModifierKeys::Shift);
    });
    l.Box->Modell().Verdichte();
    EXPECT_EQ(l.Box->Modell().Zahl(), static_cast<std::size_t>(n / 2));
  }
  return k;
}

TEST(ListBoxAllokation, TheSameAtAThousandAndAMillionItems) {
  const Kosten klein = Miss(1000), gross = Miss(1'000'000);
  const struct {
    const char* schritt;
    Zaehlung klein, gross;
  } faelle[] = {{"Aufbau", klein.Aufbau, gross.Aufbau},
                {"Bild ab", klein.BildAb, gross.BildAb},
                {"Ende", klein.Ende, gross.Ende},
                {"Klick", klein.Klick, gross.Klick},
                {"Umschalt+Runter, Umschalt+Hoch", klein.Bereich, gross.Bereich}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.schritt);
    // A few requests of leeway for a pool that happens to grow at one count and not the other.
    EXPECT_NEAR(f.gross.Anforderungen, f.klein.Anforderungen, 4);
    EXPECT_NEAR(static_cast<double>(f.gross.Bytes), static_cast<double>(f.klein.Bytes),
                256 + 0.02 * static_cast<double>(f.klein.Bytes));
  }
}

}  // namespace
}  // namespace varnek::ui
