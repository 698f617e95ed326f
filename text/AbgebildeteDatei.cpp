/*
 * Turns an open file into a read-only span of bytes that ends with Dispose. Oeffne checks its
 * arguments before Bilde maps the file; GetSpan and Pin hand out plain pointers into the view, and
 * Dispose or the destructor returns it through Gib. Spans and pointers obtained earlier must not
 * be used after that.
 */
#include "text/AbgebildeteDatei.h"

#include <utility>

#include "basis/Fehler.h"
#include "basis/ObjektEntsorgtFehler.h"

namespace varnek::text {

std::shared_ptr<AbgebildeteDatei> AbgebildeteDatei::Oeffne(Dateigriff handle, std::int64_t laenge) {
  if (!IstGriff(handle)) throw basis::ArgumentNullFehler("handle");
  // The upper limit is the largest std::int32_t, so the narrowing cast below keeps the value.
  if (laenge < 1 || laenge > 2147483647)
    throw basis::BereichFehler("Die Länge muss zwischen 1 und 2147483647 Bytes liegen.", "laenge");
  // std::make_shared could not reach the private constructor.
  return std::shared_ptr<AbgebildeteDatei>(
      new AbgebildeteDatei(Bilde(handle, laenge), static_cast<std::int32_t>(laenge)));
}

AbgebildeteDatei::AbgebildeteDatei(Abbildung abbildung, std::int32_t laenge)
    : abbildung_(abbildung), zeiger_(static_cast<const std::uint8_t*>(abbildung.ansicht)), laenge_(laenge) {}

AbgebildeteDatei::~AbgebildeteDatei() { Dispose(); }

void AbgebildeteDatei::PruefeOffen() const {
  if (entsorgt_.load(std::memory_order_acquire) != 0)
    throw basis::ObjektEntsorgtFehler("Die abgebildete Datei wurde bereits freigegeben.");
}

std::span<const std::uint8_t> AbgebildeteDatei::GetSpan() const {
  PruefeOffen();
  return {zeiger_, static_cast<std::size_t>(laenge_)};
}

basis::Speichergriff AbgebildeteDatei::Pin(std::size_t elementIndex) const {
  PruefeOffen();
  // The end itself passes: with 29 bytes, 29 is accepted and 30 throws.
  if (elementIndex > static_cast<std::size_t>(laenge_))
    throw basis::BereichFehler("Die Stelle liegt hinter dem Ende der abgebildeten Datei.", "elementIndex");
  return {zeiger_ + elementIndex};
}

void AbgebildeteDatei::Dispose() {
  // The exchange lets one caller through, so Dispose followed by the destructor unmaps once.
  if (entsorgt_.exchange(1, std::memory_order_acq_rel) != 0) return;
  zeiger_ = nullptr;
  Gib(abbildung_);
}

}  // namespace varnek::text
