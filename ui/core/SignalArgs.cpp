#include "ui/core/SignalArgs.h"

#include "basis/Fadeneigen.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {
thread_local std::int32_t tiefe = 0;
struct Meldung {
  std::exception_ptr fehler;
};
std::exception_ptr& GemeldeterFehler() { return basis::Fadeneigen<Meldung>().fehler; }
}  // namespace

std::int32_t SignalArgs::Tiefe() noexcept { return tiefe; }
const std::exception_ptr& SignalArgs::Gemeldet() noexcept { return GemeldeterFehler(); }

void SignalArgs::Betrete() noexcept { ++tiefe; }

void SignalArgs::Verlasse() noexcept {
  if (--tiefe <= 0) {
    tiefe = 0;
    GemeldeterFehler() = nullptr;
  }
}

bool SignalArgs::MeldeEinmal(const std::exception_ptr& ausnahme) {
  if (ausnahme == GemeldeterFehler()) return false;
  if (Anwendung::Melde(ausnahme)) return true;
  GemeldeterFehler() = ausnahme;
  return false;
}

void SignalArgs::MerkeUnbehandelt(const std::exception_ptr& ausnahme) noexcept {
  if (tiefe > 0) GemeldeterFehler() = ausnahme;
}

}  // namespace varnek::ui
