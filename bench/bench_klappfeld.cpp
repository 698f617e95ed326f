// vergleich: ui_fluent
// A Fluent combo box over 10^3 … 10^6 items of an indexed source (no peer: the question is
// whether the cost grows with the count): one round of F4 (open), Down, Enter (select and close)
// with the layout after each key; the allocations per round. Then the two searches that visit
// items: a type-ahead character that matches nothing and an editable box's text that matches
// nothing, both stopping at the search bound of 100,000 visited items.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/base/Elementquelle.h"
#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/listen/ComboBox.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

const bool verbunden = (FluentStile::Verbinde(), true);

// Items "Eintrag <index>", made on each read as a data source does.
class Quelle final : public IIndexQuelle {
public:
  explicit Quelle(std::int32_t anzahl) : anzahl_(anzahl) {}
  std::int32_t Count() const override { return anzahl_; }
  Objekt Element(std::int32_t index) const override {
    ++Lesungen;
    const std::string s = std::to_string(index);
    return Objekt(u"Eintrag " + std::u16string(s.begin(), s.end()));
  }
  std::int32_t IndexOf(const Objekt&) const override { return -1; }
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }
  void Insert(std::int32_t, Objekt) override {}
  void RemoveAt(std::int32_t) override {}
  mutable std::int64_t Lesungen = 0;

private:
  std::int32_t anzahl_;
};

struct Klappfeld {
  std::shared_ptr<ComboBox> Box = FrameworkElement::Neu<ComboBox>();
  std::shared_ptr<Quelle> Eintraege;
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  Klappfeld(std::int32_t anzahl, bool editierbar) {
    (void)verbunden;
    Box->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([] {
      auto p = std::make_shared<VirtualizingStackPanel>();
      p->SetZeilenhoehe(32);
      return std::static_pointer_cast<Panel>(p);
    }));
    Eintraege = std::make_shared<Quelle>(anzahl);
    Box->SetItemsSource(Eintraege);
    Box->SetIsEditable(editierbar);
    Box->SetWidth(200);
    Box->SetSelectedIndex(anzahl / 2);
    Wurzel = std::make_shared<Fensterwurzel>(Box);
    Wurzel->SetTheme(Fluent::Standardtheme(false));
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 600}); }
  void Taste(Key k) {
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.SetKey(k);
    Box->RaiseEvent(e);
    Lege();
  }
  void Tippe(std::int32_t zeichen, std::int64_t zeit) {
    TextInputEventArgs e(UIElement::TextInputEvent);
    e.SetZeichen(zeichen);
    e.SetZeit(zeit);
    Box->RaiseEvent(e);
  }
};

// F4, Down, Enter: the box ends closed one item further on; the next round starts from there.
void BM_OeffnenUntenEnter(benchmark::State& state) {
  const auto anzahl = static_cast<std::int32_t>(state.range(0));
  Klappfeld k(anzahl, false);
  // One round before the count, so that the first opening's template work is not counted.
  k.Taste(Key::F4);
  k.Taste(Key::Down);
  k.Taste(Key::Enter);
  k.Eintraege->Lesungen = 0;
  const auto vorher = anforderungen.load();
  for (auto _ : state) {
    if (k.Box->SelectedIndex() >= anzahl - 2) {
      state.PauseTiming();
      k.Box->SetSelectedIndex(anzahl / 2);
      k.Lege();
      state.ResumeTiming();
    }
    k.Taste(Key::F4);
    k.Taste(Key::Down);
    k.Taste(Key::Enter);
  }
  if (k.Box->IsDropDownOpen()) state.SkipWithError("Enter hat nicht geschlossen");
  state.counters["gelesen/runde"] =
      static_cast<double>(k.Eintraege->Lesungen) / static_cast<double>(state.iterations());
  state.counters["allok/runde"] =
      benchmark::Counter(static_cast<double>(anforderungen.load() - vorher) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OeffnenUntenEnter)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMicrosecond);

// A character that starts no item: the search visits items up to the bound. Each character comes
// a second after the last, so that every one starts a new prefix.
void BM_TippsucheOhneTreffer(benchmark::State& state) {
  const auto anzahl = static_cast<std::int32_t>(state.range(0));
  Klappfeld k(anzahl, false);
  std::int64_t zeit = 0;
  k.Eintraege->Lesungen = 0;
  for (auto _ : state) {
    zeit += 2000;
    k.Tippe(U'z', zeit);
  }
  state.counters["gelesen"] = static_cast<double>(k.Eintraege->Lesungen) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TippsucheOhneTreffer)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond);

// An editable box given a text no item has: the exact search visits items up to the bound.
void BM_TextsucheOhneTreffer(benchmark::State& state) {
  const auto anzahl = static_cast<std::int32_t>(state.range(0));
  Klappfeld k(anzahl, true);
  bool a = false;
  k.Eintraege->Lesungen = 0;
  for (auto _ : state) {
    a = !a;
    k.Box->SetText(a ? u"nichts" : u"gar nichts");
  }
  state.counters["gelesen"] = static_cast<double>(k.Eintraege->Lesungen) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TextsucheOhneTreffer)->RangeMultiplier(10)->Range(1000, 1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
