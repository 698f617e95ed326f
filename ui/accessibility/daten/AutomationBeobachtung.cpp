#include "ui/accessibility/daten/AutomationBeobachtung.h"

#include <atomic>
#include <exception>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"

// The count alone, without the element tree, so that the ThreadSanitizer build takes it.
namespace varnek::ui {

namespace {
std::atomic<std::int32_t> aktiveBaeume{0};
}  // namespace

namespace AutomationBeobachtung {

void Zaehle(std::int32_t delta) noexcept {
  std::int32_t alt = aktiveBaeume.load(std::memory_order_relaxed);
  std::int64_t summe = 0;
  std::int32_t neu = 0;
  do {
    summe = static_cast<std::int64_t>(alt) + delta;
    neu = summe < 0 ? 0 : (summe > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(summe));
  } while (!aktiveBaeume.compare_exchange_weak(alt, neu, std::memory_order_acq_rel, std::memory_order_relaxed));
  if (summe >= 0) return;
  try {
    Anwendung::MeldeAusnahme(std::make_exception_ptr(
        basis::OperationFehler("Ein Barrierebaum wurde abgemeldet, der nicht angemeldet war.")));
  } catch (...) {
    // A failing subscriber of the report must not fail the switch-off either.
  }
}

std::int32_t Anzahl() noexcept { return aktiveBaeume.load(std::memory_order_acquire); }

}  // namespace AutomationBeobachtung

}  // namespace varnek::ui
