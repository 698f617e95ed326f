#include "installer/archiv/Archive.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "archiv/Bytequelle.h"
#include "archiv/GzipLeser.h"
#include "archiv/TarLeser.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/archiv/Archivsystem.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

namespace {

constexpr std::size_t Puffer = 65536;

char Trenner(Pfadregeln r) { return r == Pfadregeln::Windows ? '\\' : '/'; }

std::string Voll(std::string_view pfad, std::string_view aktuell, Pfadregeln r) {
  return r == Pfadregeln::Windows ? basis::VollerPfadWindows(pfad, aktuell) : basis::VollerPfadPosix(pfad, aktuell);
}

[[noreturn]] void Ausserhalb(std::string_view name, std::string_view ziel) {
  throw basis::DatenFehler("Der Eintrag " + std::string(name) + " läge ausserhalb von " + std::string(ziel) + ".");
}

bool IstLaufwerksform(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool IstGeraetename(std::string_view s) {
  s = s.substr(0, s.find('.'));
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::string g(s);
  for (char& c : g)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (g == "CON" || g == "PRN" || g == "AUX" || g == "NUL" || g == "CONIN$" || g == "CONOUT$") return true;
  return g.size() == 4 && (g.starts_with("COM") || g.starts_with("LPT")) && g[3] >= '0' && g[3] <= '9';
}

// Windows drops trailing dots and blanks from names and maps device names anywhere in a
// path to the device, so such a segment would not be the name that was checked; it is
// refused rather than guessed at.
bool HatMehrdeutigesSegment(std::string_view rel) {
  std::size_t i = 0;
  while (i <= rel.size()) {
    std::size_t j = rel.find('/', i);
    if (j == std::string_view::npos) j = rel.size();
    const std::string_view s = rel.substr(i, j - i);
    if (!s.empty() && s != "." && s != ".." && (s.back() == '.' || s.back() == ' ')) return true;
    if (IstGeraetename(s)) return true;
    i = j + 1;
  }
  return false;
}

// Code units of the UTF-16 form: one per character, two for those beyond U+FFFF.
std::size_t Utf16Einheiten(std::string_view t) {
  std::size_t n = 0;
  for (const char c : t) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ++n;
    if (b >= 0xF0) ++n;
  }
  return n;
}

[[noreturn]] void ZuLang(std::string_view name, std::size_t grenze, Pfadregeln r) {
  std::size_t schnitt = std::min<std::size_t>(name.size(), 80);
  while (schnitt < name.size() && (static_cast<unsigned char>(name[schnitt]) & 0xC0) == 0x80) --schnitt;
  throw basis::DatenFehler("Der Pfad des Eintrags " + std::string(name.substr(0, schnitt)) +
                           (schnitt < name.size() ? "…" : "") + " ist länger als " + std::to_string(grenze) +
                           (r == Pfadregeln::Windows ? " Zeichen." : " Bytes."));
}

std::size_t Laenge(std::string_view pfad, Pfadregeln r) {
  return r == Pfadregeln::Windows ? Utf16Einheiten(pfad) : pfad.size();
}

std::string Elternordner(const std::string& pfad, Pfadregeln r) {
  const std::size_t pos = pfad.find_last_of(Trenner(r));
  if (pos == std::string::npos) return {};
  return pfad.substr(0, pos);
}

}  // namespace

std::string Archive::Zielpfad(std::string_view wurzel, std::string_view name, std::string_view ziel,
                              Pfadregeln regeln) {
  // Before any work on it: a path no file system can hold is damage, however it resolves.
  const std::size_t grenze = HoechstePfadlaenge(regeln);
  if (Laenge(name, regeln) > grenze) ZuLang(name, grenze, regeln);
  std::string rel(name);
  for (char& c : rel)
    if (c == '\\') c = '/';
  rel.erase(0, rel.find_first_not_of('/'));
  if (rel.empty() || rel == "." || rel == "./") return {};
  if (regeln == Pfadregeln::Windows && HatMehrdeutigesSegment(rel)) Ausserhalb(name, ziel);

  std::string pfad;
  try {
    // A drive name replaces the root; everything else is joined to it.
    const bool verwurzelt = regeln == Pfadregeln::Windows && IstLaufwerksform(rel);
    pfad = verwurzelt ? Voll(rel, wurzel, regeln) : Voll(std::string(wurzel) + Trenner(regeln) + rel, wurzel, regeln);
  } catch (const basis::ArgumentFehler&) {
    Ausserhalb(name, ziel);
  }
  std::string vorsatz(wurzel);
  if (vorsatz.empty() || vorsatz.back() != Trenner(regeln)) vorsatz += Trenner(regeln);
  if (pfad != wurzel && pfad.compare(0, vorsatz.size(), vorsatz) != 0) Ausserhalb(name, ziel);
  if (Laenge(pfad, regeln) > grenze) ZuLang(name, grenze, regeln);
  return pfad;
}

std::size_t Archive::HoechstePfadlaenge(Pfadregeln regeln) { return regeln == Pfadregeln::Windows ? 32767 : 4095; }

void Wegpruefung::Pruefe(std::string_view start, std::string_view name) {
  const char trenner = archivsystem::Regeln() == Pfadregeln::Windows ? '\\' : '/';
  std::size_t ende = start.size();
  while (ende > wurzel_.size()) {
    std::string ordner(start.substr(0, ende));
    if (sauber_.contains(ordner)) return;  // and so is everything above it
    if (archivsystem::IstVerweis(basis::PfadAus(ordner)))
      throw basis::DatenFehler("Der Eintrag " + std::string(name) + " führt durch einen Verweis in " + ziel_ + ".");
    sauber_.insert(std::move(ordner));
    const std::size_t pos = start.rfind(trenner, ende - 1);
    if (pos == std::string_view::npos) return;
    ende = pos;
  }
}

void Archive::EntpackeTarGzAsync(std::istream* s, const std::filesystem::path& ziel, const basis::Abbruch& abbruch) {
  if (!s) throw basis::ArgumentNullFehler("s");
  const std::string zielText = basis::PfadText(ziel);
  const Pfadregeln regeln = archivsystem::Regeln();
  const std::string wurzel = basis::VollerPfad(zielText);
  Dateiwerk::Ordner(basis::PfadAus(wurzel));

  archiv::Stromquelle quelle(*s);
  archiv::GzipLeser gzip(quelle);
  archiv::TarLeser tar(gzip);
  std::vector<std::uint8_t> puffer(Puffer);
  Wegpruefung weg(wurzel, zielText);
  for (;;) {
    abbruch.Pruefe();
    const std::optional<archiv::TarEintrag> e = tar.Naechster();
    if (!e) break;
    const bool datei = e->Typ == '0' || e->Typ == '\0' || e->Typ == '7';
    const bool ordner = e->Typ == '5';
    if (!datei && !ordner) continue;
    const std::string pfad = Zielpfad(wurzel, e->Name, zielText, regeln);
    if (pfad.empty()) continue;
    if (ordner) {
      weg.Pruefe(pfad, e->Name);
      Dateiwerk::Ordner(basis::PfadAus(pfad));
      continue;
    }
    const std::string eltern = Elternordner(pfad, regeln);
    weg.Pruefe(eltern, e->Name);
    Dateiwerk::Ordner(basis::PfadAus(eltern));
    const std::filesystem::path nativ = basis::PfadAus(pfad);
    // A link is removed, never written through; so is a plain file, which may be a hard
    // link to a file elsewhere.
    archivsystem::EntferneEintrag(nativ);
    auto aus = archivsystem::ErzeugeDatei(nativ);
    for (;;) {
      abbruch.Pruefe();
      const std::size_t n = tar.LiesDaten(puffer);
      if (!n) break;
      aus->Schreibe({puffer.data(), n});
    }
    aus->Schliesse();
  }
  // Read to the end so that the gzip trailer is checked.
  while (gzip.Lies(puffer)) abbruch.Pruefe();
}

}  // namespace varnek::fristwerk::installer
