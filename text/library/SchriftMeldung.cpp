/*
 * Turns a message into text and hashes the two fields its equality compares, so equal messages
 * hash alike.
 */
#include "text/library/SchriftMeldung.h"

#include "basis/Textform.h"

namespace varnek::text {

std::string Text(const SchriftMeldung& meldung) {
  return basis::Textform("SchriftMeldung").Feld("Quelle", meldung.Quelle).Feld("Text", meldung.Text).Ende();
}

}  // namespace varnek::text

std::size_t std::hash<varnek::text::SchriftMeldung>::operator()(const varnek::text::SchriftMeldung& m) const noexcept {
  const std::size_t a = std::hash<std::u16string>{}(m.Quelle);
  const std::size_t b = std::hash<std::u16string>{}(m.Text);
  // Mixing is asymmetric, so swapped fields usually hash differently.
  return a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
}
