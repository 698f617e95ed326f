#include "ui/controls/editing/CodeDiagnose.h"

#include <array>
#include <string_view>

#include "ui/controls/editing/Codetext.h"

namespace varnek::ui {

namespace {

constexpr std::array<std::u16string_view, 3> kNamen = {
    u"Hinweis",
    u"Warnung",
    u"Fehler",
};

}  // namespace

std::size_t CodeDiagnose::GetHashCode() const noexcept {
  std::size_t h = 0;
  Codetext::Mische(h, std::hash<std::int32_t>{}(Anfang));
  Codetext::Mische(h, std::hash<std::int32_t>{}(Laenge));
  Codetext::Mische(h, static_cast<std::uint8_t>(Schwere));
  Codetext::Mische(h, Codetext::HashVon(Meldung));
  return h;
}

std::u16string CodeDiagnose::ToString() const {
  std::u16string s = u"CodeDiagnose { ";
  Codetext::Feld(s, u"Anfang", true);
  Codetext::Zahl(s, Anfang);
  Codetext::Feld(s, u"Laenge", false);
  Codetext::Zahl(s, Laenge);
  Codetext::Feld(s, u"Schwere", false);
  Codetext::Glied(s, static_cast<std::uint8_t>(Schwere), kNamen);
  Codetext::Feld(s, u"Meldung", false);
  Codetext::Text(s, Meldung);
  s += u" }";
  return s;
}

}  // namespace varnek::ui
