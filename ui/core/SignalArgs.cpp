#include "ui/core/SignalArgs.h"

#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {
thread_local std::int32_t tiefe = 0;
thread_local std::exception_ptr gemeldet;
}  // namespace

std::int32_t SignalArgs::Tiefe() noexcept { return tiefe; }
const std::exception_ptr& SignalArgs::Gemeldet() noexcept { return gemeldet; }

void SignalArgs::Betrete() noexcept { ++tiefe; }

void SignalArgs::Verlasse() noexcept {
  if (--tiefe <= 0) {
    tiefe = 0;
    gemeldet = nullptr;
  }
}

bool SignalArgs::MeldeEinmal(const std::exception_ptr& ausnahme) {
  if (ausnahme == gemeldet) return false;
  if (Anwendung::Melde(ausnahme)) return true;
  gemeldet = ausnahme;
  return false;
}

void SignalArgs::MerkeUnbehandelt(const std::exception_ptr& ausnahme) noexcept {
  if (tiefe > 0) gemeldet = ausnahme;
}

}  // namespace varnek::ui
