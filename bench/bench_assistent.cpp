// vergleich:
// The progress page under load, on its own thread: 10,000 log lines into the page (it keeps the
// last 200) and 100,000 progress reports of one step from a worker, each followed by what the UI
// thread does with it. Per line and per report the time should not grow with the count: the
// rates of 200, 1,000 and 10,000 lines (1,000 to 100,000 reports) are to be alike. Beside each
// a plain form of the same work: a text block given the last 200 lines joined by hand, and the
// step list's bar set directly once per report.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "basis/Utf.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Schritt.h"
#include "installer/ablauf/Zeitgeber.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/Schrittliste.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/core/Dispatcher.h"

namespace {

using namespace varnek::fristwerk::installer;
using namespace varnek::fristwerk::installer::wizard;
using varnek::ui::Dispatcher;
using varnek::ui::FrameworkElement;

// A step that reports `anzahl` times.
class Melder : public Schritt {
public:
  explicit Melder(std::int64_t anzahl) : anzahl_(anzahl) {}
  std::string Name() const override { return "Melder"; }
  void AusfuehrenAsync(Kontext&, std::function<void(const Stand&)> fortschritt,
                       const varnek::basis::Abbruch&) override {
    for (std::int64_t i = 1; i <= anzahl_; ++i) fortschritt(Stand{"", i, anzahl_});
  }

private:
  std::int64_t anzahl_;
};

std::string Zeile(std::int64_t i) { return "Lade Datei " + std::to_string(i) + " von 10000 (programm/dienst.dll)"; }

// Lines into the page on its own thread: each is handled at once.
void Protokollzeilen(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    auto seite = FrameworkElement::Neu<FortschrittSeite>("Fristwerk wird eingerichtet",
                                                         FortschrittSeite::Schritte{std::make_shared<Melder>(0)});
    for (std::int64_t i = 0; i < n; ++i) seite->Protokollzeile(Zeile(i));
    benchmark::DoNotOptimize(seite->Protokollzeilen().size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Protokollzeilen)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void Protokollzeilen_Textblock(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    auto block = FrameworkElement::Neu<varnek::ui::TextBlock>();
    std::deque<std::u16string> zeilen;
    for (std::int64_t i = 0; i < n; ++i) {
      zeilen.push_back(varnek::basis::Utf16(Zeile(i), varnek::basis::Schlecht::Ersetzen));
      if (zeilen.size() > FortschrittSeite::HoechstZeilen) zeilen.pop_front();
      std::u16string text;
      for (const auto& z : zeilen) {
        if (!text.empty()) text += u'\n';
        text += z;
      }
      block->SetText(text);
    }
    benchmark::DoNotOptimize(block->Text().size());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Protokollzeilen_Textblock)->Arg(200)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reports from a worker; the time is the UI thread's only (its dispatcher's work).
void Fortschrittsmeldungen(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  auto d = Dispatcher::Erzeuge();
  for (auto _ : state) {
    auto seite = FrameworkElement::Neu<FortschrittSeite>("Fristwerk wird eingerichtet",
                                                         FortschrittSeite::Schritte{std::make_shared<Melder>(n)});
    auto k = std::make_shared<Kontext>(Installationswahl{}, nullptr, nullptr, nullptr, Zeitgeber::System());
    auto lauf = seite->LaufeAsync(k);
    std::chrono::duration<double> ui{0};
    while (lauf->Stand() == varnek::ui::Ausgang::Offen || d->Anzahl() > 0) {
      const auto start = std::chrono::steady_clock::now();
      d->Abarbeiten();
      ui += std::chrono::steady_clock::now() - start;
    }
    state.SetIterationTime(ui.count());
  }
  d->Dispose();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Fortschrittsmeldungen)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void Fortschrittsmeldungen_Balken(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    auto liste = FrameworkElement::Neu<Schrittliste>(std::vector<std::string>{"Melder"});
    for (std::int64_t i = 1; i <= n; ++i) liste->Balken(i, n);
    benchmark::DoNotOptimize(&liste->Fortschrittsbalken());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(Fortschrittsmeldungen_Balken)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
