#include "ui/controls/editing/CodeVorschlag.h"

#include <array>
#include <string_view>

#include "ui/controls/editing/Codetext.h"

namespace varnek::ui {

namespace {

constexpr std::array<std::u16string_view, 8> kNamen = {
    u"Text", u"Schluesselwort", u"Funktion", u"Typ", u"Tabelle", u"Spalte", u"Variable", u"Ausschnitt",
};

}  // namespace

std::size_t CodeVorschlag::GetHashCode() const noexcept {
  std::size_t h = 0;
  Codetext::Mische(h, std::hash<std::u16string>{}(Text));
  Codetext::Mische(h, static_cast<std::uint8_t>(Art));
  Codetext::Mische(h, Codetext::HashVon(Beschreibung));
  Codetext::Mische(h, Codetext::HashVon(Einfuegen));
  Codetext::Mische(h, Codetext::HashVon(Sortierung));
  Codetext::Mische(h, Codetext::HashVon(Filter));
  Codetext::Mische(h, Schnipsel ? 1 : 2);
  return h;
}

std::u16string CodeVorschlag::ToString() const {
  std::u16string s = u"CodeVorschlag { ";
  Codetext::Feld(s, u"Text", true);
  s += Text;
  Codetext::Feld(s, u"Art", false);
  Codetext::Glied(s, static_cast<std::uint8_t>(Art), kNamen);
  Codetext::Feld(s, u"Beschreibung", false);
  Codetext::Text(s, Beschreibung);
  Codetext::Feld(s, u"Einfuegen", false);
  Codetext::Text(s, Einfuegen);
  Codetext::Feld(s, u"Sortierung", false);
  Codetext::Text(s, Sortierung);
  Codetext::Feld(s, u"Filter", false);
  Codetext::Text(s, Filter);
  Codetext::Feld(s, u"Schnipsel", false);
  Codetext::Wahr(s, Schnipsel);
  s += u" }";
  return s;
}

}  // namespace varnek::ui
