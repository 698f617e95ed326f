/*
 * Hashes and prints a classified section with the Codetext helpers, using the same three fields
 * that equality compares.
 */
#include "ui/controls/editing/CodeAbschnitt.h"

#include <array>
#include <string_view>

#include "ui/controls/editing/Codetext.h"

namespace varnek::ui {

namespace {

// Indexed by the value of CodeArt, so order and count must follow the enum: value 4 is Zahl, 17 is
// Makro.
constexpr std::array<std::u16string_view, 18> kNamen = {
    u"Text",        u"Schluesselwort", u"Bezeichner", u"Zeichenkette", u"Zahl",        u"Kommentar", u"Operator",
    u"Typ",         u"Funktion",       u"Variable",   u"Namensraum",   u"Eigenschaft", u"Parameter", u"Konstante",
    u"Aufzaehlung", u"Schnittstelle",  u"Struktur",   u"Makro",
};

}  // namespace

// Equal sections must hash alike, so a new field belongs here too.
std::size_t CodeAbschnitt::GetHashCode() const noexcept {
  std::size_t h = 0;
  Codetext::Mische(h, std::hash<std::int32_t>{}(Anfang));
  Codetext::Mische(h, std::hash<std::int32_t>{}(Laenge));
  Codetext::Mische(h, static_cast<std::uint8_t>(Art));
  return h;
}

std::u16string CodeAbschnitt::ToString() const {
  std::u16string s = u"CodeAbschnitt { ";
  Codetext::Feld(s, u"Anfang", true);
  Codetext::Zahl(s, Anfang);
  Codetext::Feld(s, u"Laenge", false);
  Codetext::Zahl(s, Laenge);
  Codetext::Feld(s, u"Art", false);
  Codetext::Glied(s, static_cast<std::uint8_t>(Art), kNamen);
  s += u" }";
  return s;
}

}  // namespace varnek::ui
