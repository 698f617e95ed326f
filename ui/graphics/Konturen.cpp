/*
 * Prints a contour's fields as text and grows the two coordinate arrays of a contour list
 * together.
 */
#include "ui/graphics/Konturen.h"

#include "basis/Textform.h"

namespace varnek::ui {

std::string Kontur::Text() const {
  return basis::Textform("Kontur")
      .Feld("Anfang", Anfang)
      .Feld("Anzahl", Anzahl)
      .Feld("Geschlossen", Geschlossen)
      .Ende();
}

void Konturen::Wachse() {
  // An empty pair starts at 256, since doubling 0 would leave Punkt no slot to write.
  const std::size_t neu = XWerte.empty() ? 256 : XWerte.size() * 2;
  XWerte.resize(neu);
  YWerte.resize(neu);
}

}  // namespace varnek::ui
