#include "ui/controls/base/Standardtexte.h"

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>

#include "basis/Fehler.h"

namespace varnek::ui::Standardtexte {
namespace {

#include "ui/controls/base/Standardtexte.inc"

constexpr std::u16string_view Sprachen[] = {u"de", u"en", u"fr", u"it"};
static_assert(std::size(Sprachen) == std::size(Tabellen));

// No operation of this system writes it.
constexpr std::int32_t AktuelleSprache = 0;

// An immutable list that only grows at its head: adding swaps the head in with compare-and-swap,
// so a reader never sees a half-built entry and no lock is taken.
struct Abonnent {
  std::function<void()> Rueckruf;
  Abonnent* Naechster = nullptr;
};

struct Abonnentenliste {
  std::atomic<Abonnent*> Kopf{nullptr};
  ~Abonnentenliste() {
    for (Abonnent* a = Kopf.load(); a;) std::unique_ptr<Abonnent> weg(std::exchange(a, a->Naechster));
  }
};

Abonnentenliste& Liste() {
  static Abonnentenliste liste;
  return liste;
}

}  // namespace

std::u16string_view Text(Standardtext schluessel) noexcept {
  const auto n = static_cast<std::size_t>(schluessel);
  return n < TabellenLaenge ? Tabellen[AktuelleSprache][n] : std::u16string_view(u"");
}

std::u16string_view Sprache() noexcept { return Sprachen[AktuelleSprache]; }

void SpracheGeaendert(std::function<void()> rueckruf) {
  if (!rueckruf) throw basis::ArgumentNullFehler("rueckruf");
  auto neu = std::make_unique<Abonnent>();
  neu->Rueckruf = std::move(rueckruf);
  auto& kopf = Liste().Kopf;
  neu->Naechster = kopf.load(std::memory_order_acquire);
  while (!kopf.compare_exchange_weak(neu->Naechster, neu.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
  }
  neu.release();
}

std::size_t Abonnenten() noexcept {
  std::size_t n = 0;
  for (const Abonnent* a = Liste().Kopf.load(std::memory_order_acquire); a; a = a->Naechster) ++n;
  return n;
}

}  // namespace varnek::ui::Standardtexte
