/*
 * Hashes and prints a text change field by field, in one fixed order, with the Codetext helpers.
 */
#include "ui/controls/editing/CodeAenderung.h"

#include <array>
#include <string_view>

#include "ui/controls/editing/Codetext.h"

namespace varnek::ui {

// Mixes all five fields one after the other into a seed of 0, so the same values give the same
// hash.
std::size_t CodeAenderung::GetHashCode() const noexcept {
  std::size_t h = 0;
  Codetext::Mische(h, std::hash<std::int32_t>{}(Von));
  Codetext::Mische(h, std::hash<std::int32_t>{}(AltLaenge));
  Codetext::Mische(h, std::hash<std::int32_t>{}(NeuLaenge));
  Codetext::Mische(h, std::hash<std::int32_t>{}(ErsteZeile));
  Codetext::Mische(h, std::hash<std::int32_t>{}(ZeilenDelta));
  return h;
}

std::u16string CodeAenderung::ToString() const {
  std::u16string s = u"CodeAenderung { ";
  // Only the first field passes true; one placed before it has to take that flag over.
  Codetext::Feld(s, u"Von", true);
  Codetext::Zahl(s, Von);
  Codetext::Feld(s, u"AltLaenge", false);
  Codetext::Zahl(s, AltLaenge);
  Codetext::Feld(s, u"NeuLaenge", false);
  Codetext::Zahl(s, NeuLaenge);
  Codetext::Feld(s, u"ErsteZeile", false);
  Codetext::Zahl(s, ErsteZeile);
  Codetext::Feld(s, u"ZeilenDelta", false);
  Codetext::Zahl(s, ZeilenDelta);
  s += u" }";
  return s;
}

}  // namespace varnek::ui
