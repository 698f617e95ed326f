/*
 * Builds registry entries and the upper-cased key by which family names are compared. The
 * constructor computes that key once, so reading it later needs no folding.
 */
#include "text/library/SchriftEintrag.h"

#include "basis/Pfad.h"
#include "basis/Utf.h"

namespace varnek::text {

// The key is built from familie_, as the parameter has been moved from by then. This relies on
// familie_ being declared before schluessel_.
SchriftEintrag::SchriftEintrag(std::u16string familie, std::u16string quelle, std::int32_t index, std::int32_t vorrat,
                               std::int32_t gewicht, std::int32_t breite, bool kursiv,
                               std::shared_ptr<const Schrift> geladen)
    : familie_(std::move(familie)),
      quelle_(std::move(quelle)),
      schluessel_(Familienschluessel(familie_)),
      index_(index),
      vorrat_(vorrat),
      gewicht_(gewicht),
      breite_(breite),
      kursiv_(kursiv),
      geladen_(std::move(geladen)) {}

std::u16string Familienschluessel(std::u16string_view familie) {
  std::u16string ergebnis;
  ergebnis.reserve(familie.size());
  std::size_t pos = 0;
  while (pos < familie.size()) {
    // Reading advances pos, so the start is kept to copy an invalid unit unchanged.
    const std::size_t vorher = pos;
    bool gueltig = true;
    const char32_t zeichen = basis::LiesUtf16(familie, pos, &gueltig);
    if (!gueltig) {
      // A lone surrogate stays as it is.
      ergebnis.append(familie.substr(vorher, pos - vorher));
      continue;
    }
    basis::HaengeUtf16An(ergebnis, basis::Grossbuchstabe(zeichen));
  }
  return ergebnis;
}

}  // namespace varnek::text
