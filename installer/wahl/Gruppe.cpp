/*
 * Cleans, compares and checks group names, and gives groups and their time stamps a text form.
 * Names pass through Bereinige before they are compared or measured, so stray white space affects
 * neither the duplicate check nor the length limit. The list accessors turn a null list into a
 * shared empty one, which lets callers iterate without a null test.
 */
#include "installer/wahl/Gruppe.h"

#include <cstdio>
#include <cstdlib>

#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"

namespace varnek::fristwerk::installer {

namespace {
const std::vector<std::string> Leer;

// The Unicode white-space characters, including the no-break space U+00A0; the zero-width space
// U+200B is not among them and stays part of a word.
bool IstLeerzeichen(char32_t c) {
  return (c >= 9 && c <= 13) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::size_t Utf16Laenge(std::string_view t) {
  std::size_t n = 0, pos = 0;
  while (pos < t.size()) n += basis::LiesUtf8(t, pos) >= 0x10000 ? 2 : 1;
  return n;
}
}  // namespace

std::string ZeitMitVersatz::Text() const {
  using namespace std::chrono;
  // Rounding down rather than towards zero keeps the time of day non-negative for instants before
  // 1970 as well.
  const auto ort = floor<seconds>(Zeit + Versatz);
  const auto tag = floor<days>(ort);
  const year_month_day datum{tag};
  const hh_mm_ss uhr{ort - tag};
  // The sign is printed separately from the absolute value, so -210 minutes gives "-03:30" with no
  // second minus sign in the minutes.
  const long minuten = static_cast<long>(Versatz.count());
  char puffer[48];
  std::snprintf(puffer, sizeof puffer, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld", static_cast<int>(datum.year()),
                static_cast<unsigned>(datum.month()), static_cast<unsigned>(datum.day()),
                static_cast<long>(uhr.hours().count()), static_cast<long>(uhr.minutes().count()),
                static_cast<long>(uhr.seconds().count()), minuten < 0 ? '-' : '+', std::labs(minuten) / 60,
                std::labs(minuten) % 60);
  return puffer;
}

const std::vector<std::string>& Gruppe::Eingangsordner() const { return Ordner ? *Ordner : Leer; }
const std::vector<std::string>& Gruppe::Linien() const { return RoteLinien ? *RoteLinien : Leer; }

bool Gruppe::HatVorgaben() const {
  // A blank Ziel and an empty line list count as not set; Ordner plays no part here.
  return (Ziel && !basis::Getrimmt(*Ziel).empty()) || (RoteLinien && !RoteLinien->empty());
}

std::string Gruppe::Text() const {
  return basis::Textform("Gruppe")
      .Feld("Id", Id)
      .Feld("Name", Name)
      .Feld("Angelegt", Angelegt)
      .Feld("Ziel", Ziel)
      .Feld("RoteLinien", RoteLinien ? std::optional(*RoteLinien) : std::nullopt)
      .Feld("Ordner", Ordner ? std::optional(*Ordner) : std::nullopt)
      .Ende();
}

std::optional<std::string> Gruppen::Bereinige(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  std::string aus;
  std::string teil;
  std::size_t pos = 0;
  const std::string& t = *name;
  // Ends the current word. An empty word is ignored, so runs of white space and blanks at either
  // end add nothing.
  auto abschliessen = [&] {
    if (teil.empty()) return;
    if (!aus.empty()) aus += ' ';
    aus += teil;
    teil.clear();
  };
  while (pos < t.size()) {
    // Remembers where the character began so that its original bytes are copied, not a re-encoded
    // form.
    const std::size_t anfang = pos;
    const char32_t c = basis::LiesUtf8(t, pos);
    if (IstLeerzeichen(c))
      abschliessen();
    else
      teil.append(t, anfang, pos - anfang);
  }
  abschliessen();
  if (aus.empty()) return std::nullopt;
  return aus;
}

bool Gruppen::Gleich(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  const auto x = Bereinige(a), y = Bereinige(b);
  // Two names without content are equal to each other, but never to a real name.
  if (!x || !y) return !x && !y;
  return basis::Grossbuchstaben(*x) == basis::Grossbuchstaben(*y);
}

std::optional<std::string> Gruppen::Pruefe(const std::optional<std::string>& name, const std::vector<Gruppe>& vorhanden,
                                           const std::optional<basis::Guid>& ausser) {
  const auto sauber = Bereinige(name);
  if (!sauber) return "Bitte einen Namen für die Gruppe eingeben.";
  // Measured on the cleaned name in UTF-16 units, so a character above U+FFFF counts as two.
  if (Utf16Laenge(*sauber) > 60) return "Der Name ist zu lang (höchstens 60 Zeichen).";
  for (const Gruppe& g : vorhanden) {
    // Lets a group keep its own name when it is checked against a list that contains it.
    if (ausser && *ausser == g.Id) continue;
    if (Gleich(g.Name, sauber)) return "Eine Gruppe „" + g.Name + "“ gibt es schon.";
  }
  return std::nullopt;
}

}  // namespace varnek::fristwerk::installer
