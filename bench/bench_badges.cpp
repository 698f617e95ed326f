// vergleich: ui_controls
// Badges and the expander; no library lays these out, so each side is a tree of our own.
// - A full layout pass (every element measured and arranged: the window's width changes) over a
//   window of 100,001 elements (1,000 stack panels of 99 boxes) without badges, in a process
//   where badges are in use (250 open in another window), beside the same tree in a process
//   forked before any badge existed: the badge flag keeps every unbadged arrange off the hook.
// - The same pass over a tree of the same shape with 250 badges beside the plain tree: after
//   the first pass the badges open nothing and allocate nothing (entries and allocations are
//   counted), they are only placed again.
// - Collapsing an expander (IsExpanded false and the layout pass after it) over 100,000 lines
//   beside one over 10: the collapsed content is not walked. Expanding again is outside the time,
//   and both sides start from cold caches.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include "basis/Allokationszaehler.h"
#include "bench/Allokationen.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/Vergleich.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/more/Badge.h"
#include "ui/controls/more/Expander.h"
#include "ui/core/Fensterwurzel.h"

namespace {
using varnek::basis::allokationen::anforderungen;
}  // namespace

namespace {

using namespace varnek::ui;

constexpr int Gruppen = 1000, ProGruppe = 99;  // 1 + 1,000 + 99,000 elements
constexpr int Badges = 250;

// A box of a fixed desired size; stretched, it takes the width it is given.
class Kaestchen final : public FrameworkElement {
public:
  Kaestchen(double breite, double hoehe) : groesse_{breite, hoehe} {}

protected:
  Size MeasureOverride(Size) override { return groesse_; }

private:
  Size groesse_;
};

std::shared_ptr<Kaestchen> NeuesKaestchen(double breite, double hoehe) {
  return std::make_shared<Kaestchen>(breite, hoehe);
}

// A window over 1,000 vertical stack panels of 99 boxes; each pass alternates its width, so that
// every element is measured and arranged again.
struct Baum {
  std::shared_ptr<StackPanel> wurzel = FrameworkElement::Neu<StackPanel>();
  std::vector<std::shared_ptr<Kaestchen>> blaetter;
  std::shared_ptr<Fensterwurzel> fenster;
  bool breit = false;

  Baum() {
    for (int g = 0; g < Gruppen; ++g) {
      auto gruppe = FrameworkElement::Neu<StackPanel>();
      for (int i = 0; i < ProGruppe; ++i) {
        blaetter.push_back(NeuesKaestchen(0, 1));
        gruppe->Children().Add(blaetter.back());
      }
      wurzel->Children().Add(gruppe);
    }
    fenster = std::make_shared<Fensterwurzel>(wurzel);
    fenster->SetUseLayoutRounding(false);
    Lege();
    Lege();
  }
  void Lege() {
    breit = !breit;
    LayoutManager::Aktualisiere(fenster.get(), {breit ? 1000.0 : 990.0, 100000});
  }
  // 250 badges spread over the leaves, opened by the next pass.
  void MitBadges() {
    for (int i = 0; i < Badges; ++i)
      Badge::SetInhalt(*blaetter[static_cast<std::size_t>(i) * blaetter.size() / Badges], NeuesKaestchen(8, 8));
    Lege();
    Lege();
  }
  // Entries that are no longer the ones the last check saw open in this window's layer.
  int NeuGeoeffnet(std::vector<const void*>& gesehen) const {
    int neu = 0;
    gesehen.resize(Badges);
    for (int i = 0; i < Badges; ++i) {
      const auto e = Badge::EintragVon(*blaetter[static_cast<std::size_t>(i) * blaetter.size() / Badges]);
      const void* jetzt = e && e->VisualParent() == fenster->Ebene() ? e.get() : nullptr;
      if (jetzt != gesehen[static_cast<std::size_t>(i)]) ++neu;
      gesehen[static_cast<std::size_t>(i)] = jetzt;
    }
    return neu;
  }
};

// --- the peer process: the same tree where no badge was ever set ---------------------------

struct Nachbar {
  int hin = -1, zurueck = -1;
  pid_t pid = -1;

  // Forks before anything of this process made a badge.
  Nachbar() {
    int a[2], b[2];
    if (pipe(a) != 0 || pipe(b) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(a[1]);
      close(b[0]);
      Diene(a[0], b[1]);
    }
    close(a[0]);
    close(b[1]);
    hin = a[1];
    zurueck = b[0];
  }
  ~Nachbar() {
    if (pid <= 0) return;
    Sende('q');
    waitpid(pid, nullptr, 0);
  }
  Nachbar(const Nachbar&) = delete;
  Nachbar& operator=(const Nachbar&) = delete;

  [[noreturn]] static void Diene(int ein, int aus) {
    Baum baum;
    char c = 0;
    while (read(ein, &c, 1) == 1 && c == 'l') {
      baum.Lege();
      if (write(aus, &c, 1) != 1) break;
    }
    _exit(0);
  }
  bool Sende(char c) const { return write(hin, &c, 1) == 1 && (c == 'q' || read(zurueck, &c, 1) == 1); }
  void Lege() const {
    if (!Sende('l')) {
      std::printf("Der Vergleichsprozess antwortet nicht.\n");
      std::exit(1);
    }
  }
};

Nachbar* nachbar = nullptr;

Baum& Ohne() {
  static Baum b;
  return b;
}
Baum& Mit() {
  static Baum b = [] {
    Baum m;
    m.MitBadges();
    return m;
  }();
  return b;
}

void BM_LayoutOhneBadges(benchmark::State& state) {
  Baum& b = Ohne();
  const long vorher = anforderungen.load();
  for (auto _ : state) b.Lege();
  vergleich::AllokationenJeDurchlauf(state, vorher);
}

void BM_LayoutMit250Badges(benchmark::State& state) {
  Baum& b = Mit();
  std::vector<const void*> gesehen;
  b.NeuGeoeffnet(gesehen);
  const long vorher = anforderungen.load();
  for (auto _ : state) b.Lege();
  vergleich::AllokationenJeDurchlauf(state, vorher);
  state.counters["neu geöffnet"] = benchmark::Counter(b.NeuGeoeffnet(gesehen));
  state.counters["offen"] = benchmark::Counter(b.fenster->Ebene()->Anzahl());
}

// Registered in this order, the first runs before the hook exists and the third after it.
BENCHMARK(BM_LayoutOhneBadges)->Name("BM_LayoutOhneBadges/vor dem ersten Badge")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutMit250Badges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutOhneBadges)->Name("BM_LayoutOhneBadges/Badges in Gebrauch")->Unit(benchmark::kMillisecond);

// --- the expander ---------------------------------------------------------------------------

struct Klappe {
  std::shared_ptr<Expander> expander = FrameworkElement::Neu<Expander>();
  std::shared_ptr<Fensterwurzel> fenster;
  explicit Klappe(int zeilen) {
    auto inhalt = FrameworkElement::Neu<StackPanel>();
    for (int i = 0; i < zeilen; ++i) inhalt->Children().Add(NeuesKaestchen(0, 16));
    expander->SetHeader(Objekt(std::shared_ptr<UIElement>(NeuesKaestchen(60, 20))));
    expander->SetContent(Objekt(std::shared_ptr<UIElement>(inhalt)));
    fenster = std::make_shared<Fensterwurzel>(expander);
    fenster->SetUseLayoutRounding(false);
    Auf();
    Zu();
    Auf();
  }
  void Lege() { LayoutManager::Aktualisiere(fenster.get(), {800, 600}); }
  void Auf() {
    expander->SetIsExpanded(true);
    Lege();
  }
  void Zu() {
    expander->SetIsExpanded(false);
    Lege();
  }
};

// Expanding 100,000 lines pushes everything else out of the caches, expanding 10 does not: both
// sides start their collapse from cold caches, or the figures compare cache misses.
void Kalt() {
  static std::vector<unsigned char> feld(64 << 20);
  for (std::size_t i = 0; i < feld.size(); i += 64) ++feld[i];
  benchmark::DoNotOptimize(feld.data());
}

void BM_ExpanderZuklappen(benchmark::State& state) {
  Klappe k(static_cast<int>(state.range(0)));
  long allok = 0;
  for (auto _ : state) {
    state.PauseTiming();
    k.Auf();
    Kalt();
    const long vorher = anforderungen.load();
    state.ResumeTiming();
    k.Zu();
    allok += anforderungen.load() - vorher;
  }
  state.counters["allok/iter"] =
      benchmark::Counter(static_cast<double>(allok) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ExpanderZuklappen)->Arg(10)->Arg(1000)->Arg(100000)->Iterations(200)->Unit(benchmark::kMicrosecond);

void Paare() {
  Mit();  // badges in use, whatever ran before
  if (nachbar && nachbar->pid > 0) {
    // The peer's pass includes a round trip through a pipe, some microseconds on milliseconds.
    vergleich::Paar(
        "Badges Layout 100.000 Elemente, keines mit Badge", "Prozess ohne Badges", [] { Ohne().Lege(); },
        [] { nachbar->Lege(); }, 5);
  }
  vergleich::Paar(
      "Badges Layout 100.000 Elemente, 250 mit Badge", "Baum ohne Badge", [] { Mit().Lege(); }, [] { Ohne().Lege(); },
      5);
  Klappe viele(100000), wenige(10);
  vergleich::Paar(
      "Expander zuklappen, 100.000 Zeilen", "Expander, 10 Zeilen", [&] { viele.Zu(); }, [&] { wenige.Zu(); }, 20,
      [&] {
        viele.Auf();
        wenige.Auf();
        Kalt();
      });
}

}  // namespace

int main(int argc, char** argv) {
  Nachbar n;  // first, so that its tree never meets a badge
  nachbar = &n;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Paare();
  return 0;
}
