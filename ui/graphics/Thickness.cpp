/*
 * Hashes and prints a Thickness, the printed text adding the derived sums and the finite check.
 */
#include "ui/graphics/Thickness.h"

#include "basis/Textform.h"

namespace varnek::ui {

std::size_t Thickness::Hash() const {
  std::size_t h = HashDouble(Left);
  // Folded in one after another, beginning with Left, over the same four sides that operator==
  // compares.
  for (double d : {Top, Right, Bottom}) h = HashVerbinde(h, HashDouble(d));
  return h;
}

std::string Thickness::Text() const {
  return basis::Textform("Thickness")
      .Feld("Left", Left)
      .Feld("Top", Top)
      .Feld("Right", Right)
      .Feld("Bottom", Bottom)
      .Feld("Waagrecht", Waagrecht())
      .Feld("Senkrecht", Senkrecht())
      .Feld("IstEndlich", IstEndlich())
      .Ende();
}

}  // namespace varnek::ui
