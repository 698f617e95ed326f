/*
 * Writes a colour as text, with channels widened to int so they count as numbers, not characters.
 */
#include "ui/graphics/Color.h"

#include "basis/Textform.h"

namespace varnek::ui {

std::string Color::Text() const {
  return basis::Textform("Color").Feld("A", int{A}).Feld("R", int{R}).Feld("G", int{G}).Feld("B", int{B}).Ende();
}

}  // namespace varnek::ui
