// vergleich: ui_controls
// Templated controls and their transitions: a template of 20 parts and 40 bindings applied to
// N controls; one property change on one of N controls (its cost should follow the bindings
// that list the property on that control, not N); one frame of N brush runs. Allocations per
// iteration beside each. No peer does the same work, so there is no side-by-side reference.
#include <benchmark/benchmark.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <vector>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Interpolationen.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

class Probe : public Control {
public:
  VARNEK_TYP(Probe, Control)
};

const Uebergang<Pinsel> Pinselweg(Zeitspanne{830'000}, &Interpolationen::Pinselmischung);

// 20 borders in a panel; each has a brush binding on Background (83 ms, listing IsEnabled)
// and a thickness binding copying BorderThickness.
std::shared_ptr<ControlTemplate> Vorlage() {
  const Pinsel an = std::make_shared<SolidColorBrush>(Color{255, 30, 90, 200});
  const Pinsel aus = std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200});
  return ControlTemplate::Fuer<Probe>([an, aus](Probe&, VorlagenKontext& k) {
    auto feld = FrameworkElement::Neu<StackPanel>();
    static const std::u16string namen[20] = {u"PART_0",  u"PART_1",  u"PART_2",  u"PART_3",  u"PART_4",
                                             u"PART_5",  u"PART_6",  u"PART_7",  u"PART_8",  u"PART_9",
                                             u"PART_10", u"PART_11", u"PART_12", u"PART_13", u"PART_14",
                                             u"PART_15", u"PART_16", u"PART_17", u"PART_18", u"PART_19"};
    for (const auto& name : namen) {
      auto b = k.Teil(name, FrameworkElement::Neu<Border>());
      feld->Children().Add(b);
      k.Binde<Pinsel>(b.get(), Border::BackgroundProperty, [an, aus](Control& c) { return c.IsEnabled() ? an : aus; },
                      Pinselweg, {UIElement::IsEnabledProperty});
      k.Binde<Thickness>(b.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
    }
    return feld;
  });
}

struct Fenster {
  explicit Fenster(int n) {
    for (int i = 0; i < n; ++i) {
      auto p = FrameworkElement::Neu<Probe>();
      wurzel->AddVisualChild(p);
      controls.push_back(p);
    }
  }
  std::shared_ptr<test::Knoten> wurzel = test::Knoten::Neu();
  EingabeVerwaltung m{wurzel.get()};
  std::vector<std::shared_ptr<Probe>> controls;
};

void BM_VorlageAnwenden(benchmark::State& state) {
  Fenster f(static_cast<int>(state.range(0)));
  const auto vorlage = Vorlage();
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    for (auto& c : f.controls) {
      c->SetTemplate(nullptr);
      c->SetTemplate(vorlage);
      c->ApplyTemplate();
    }
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VorlageAnwenden)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// BorderThickness is listed by 20 copying bindings of one control; the others never hear of it.
void BM_EineAenderung(benchmark::State& state) {
  Fenster f(static_cast<int>(state.range(0)));
  const auto vorlage = Vorlage();
  for (auto& c : f.controls) {
    c->SetTemplate(vorlage);
    c->ApplyTemplate();
  }
  Probe& eine = *f.controls[f.controls.size() / 2];
  double d = 0;
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    d = d == 0 ? 1 : 0;
    eine.SetBorderThickness({d, d, d, d});
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
}
BENCHMARK(BM_EineAenderung)->Arg(100)->Arg(1000);

// N brush runs of a minute each; frame times wrap before the end, which restarts the runs'
// progress, so every frame mixes and writes N brushes.
void BM_BildMitLaeufen(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  auto wurzel = test::Knoten::Neu();
  EingabeVerwaltung m(wurzel.get());
  std::vector<std::shared_ptr<Border>> raender;
  const Uebergang<Pinsel> lang(Uebergang<Pinsel>::Hoechstdauer, &Interpolationen::Pinselmischung);
  for (int i = 0; i < n; ++i) {
    auto b = FrameworkElement::Neu<Border>();
    b->SetBackground(std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200}));
    wurzel->AddVisualChild(b);
    Animator::Animiere<Pinsel>(b.get(), Border::BackgroundProperty,
                               std::make_shared<SolidColorBrush>(Color{255, 30, 90, 200}), &lang, Vorrang::Lokal);
    raender.push_back(b);
  }
  std::int64_t zeit = 0;
  m.Takt(zeit);
  const long vorher = anforderungen.load();
  for (auto _ : state) {
    zeit = (zeit + 16) % 59'000;
    benchmark::DoNotOptimize(m.Takt(zeit + 1));
  }
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BildMitLaeufen)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
