#include "basis/Pfad.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "basis/Utf.h"

namespace varnek::basis {

namespace {

struct Paar {
  char32_t klein, gross;
};
constexpr Paar Tabelle[] = {
#include "basis/Grossbuchstaben.inc"
};

bool IstTrenner(char c) { return c == '\\' || c == '/'; }
bool IstBuchstabe(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Gross(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Resolves the segments after a root; ".." never climbs above it.
std::string Aufgeloest(std::string_view wurzel, std::string_view rest, char trenner) {
  std::vector<std::string_view> teile;
  std::size_t i = 0;
  while (i <= rest.size()) {
    std::size_t j = i;
    while (j < rest.size() && !IstTrenner(rest[j])) ++j;
    const std::string_view teil = rest.substr(i, j - i);
    if (teil == "..") {
      if (!teile.empty()) teile.pop_back();
    } else if (!teil.empty() && teil != ".") {
      teile.push_back(teil);
    }
    i = j + 1;
  }
  std::string aus(wurzel);
  for (std::size_t k = 0; k < teile.size(); ++k) {
    if (k || (aus.empty() || aus.back() != trenner)) aus += trenner;
    aus += teile[k];
  }
  return aus;
}

struct Windowswurzel {
  std::string wurzel;  // "C:\", "\\server\share", "\\.\X"
  std::string_view rest;
};

// Splits a path whose root is complete ("C:\…" or "\\…"); false for anything else.
bool TeileAbsolut(std::string_view p, Windowswurzel& aus) {
  if (p.size() >= 3 && IstBuchstabe(p[0]) && p[1] == ':' && IstTrenner(p[2])) {
    aus.wurzel = std::string(1, Gross(p[0])) + ":\\";
    aus.rest = p.substr(3);
    return true;
  }
  if (p.size() >= 2 && IstTrenner(p[0]) && IstTrenner(p[1])) {
    // "\\server\share" or the device form "\\.\name": two segments form the root.
    std::size_t i = 2;
    std::string wurzel = "\\\\";
    for (int segment = 0; segment < 2; ++segment) {
      while (i < p.size() && IstTrenner(p[i])) ++i;
      const std::size_t anfang = i;
      while (i < p.size() && !IstTrenner(p[i])) ++i;
      if (i == anfang) break;
      if (segment) wurzel += '\\';
      wurzel.append(p.substr(anfang, i - anfang));
    }
    aus.wurzel = wurzel;
    aus.rest = i < p.size() ? p.substr(i) : std::string_view();
    return true;
  }
  return false;
}

std::string WurzelVon(std::string_view vollerPfad) {
  Windowswurzel w;
  TeileAbsolut(vollerPfad, w);
  return w.wurzel;
}

}  // namespace

char32_t Grossbuchstabe(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
  const auto* e = std::lower_bound(std::begin(Tabelle), std::end(Tabelle), c,
                                   [](const Paar& p, char32_t w) { return p.klein < w; });
  return e != std::end(Tabelle) && e->klein == c ? e->gross : c;
}

std::string Grossbuchstaben(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t anfang = pos;
    bool gut = true;
    const char32_t c = LiesUtf8(text, pos, &gut);
    if (!gut)
      aus.append(text.substr(anfang, pos - anfang));  // bytes stay as they are
    else
      HaengeUtf8An(aus, Grossbuchstabe(c));
  }
  return aus;
}

bool IstWindowsForm(std::string_view p) {
  if (p.size() >= 2 && IstBuchstabe(p[0]) && p[1] == ':') return true;
  if (p.size() >= 2 && IstTrenner(p[0]) && IstTrenner(p[1])) return true;
  return p.find('\\') != std::string_view::npos;
}

static std::string VollerPfadWindowsEinmal(std::string_view roh, std::string_view aktuell) {
  const std::string_view p = Getrimmt(roh);
  if (p.empty()) throw ArgumentFehler("Der Pfad ist leer.", "pfad");
  if (p.find('\0') != std::string_view::npos) throw ArgumentFehler("Der Pfad enthält ein Nullzeichen.", "pfad");
  if (p.size() >= 4 && IstTrenner(p[0]) && IstTrenner(p[1]) && p[2] == '?' && IstTrenner(p[3])) return std::string(p);

  Windowswurzel w;
  if (TeileAbsolut(p, w)) return Aufgeloest(w.wurzel, w.rest, '\\');

  Windowswurzel basis;
  if (!TeileAbsolut(aktuell, basis))
    throw ArgumentFehler("Der aktuelle Ordner ist kein vollständiger Pfad.", "aktuell");
  const std::string basisVoll = Aufgeloest(basis.wurzel, basis.rest, '\\');

  if (p.size() >= 2 && IstBuchstabe(p[0]) && p[1] == ':') {
    // "C:a": relative to the current folder when it lies on that drive, else to its root.
    const bool gleichesLaufwerk = basisVoll.size() >= 2 && basisVoll[1] == ':' && Gross(basisVoll[0]) == Gross(p[0]);
    const std::string ausgang = gleichesLaufwerk ? basisVoll : std::string(1, Gross(p[0])) + ":\\";
    Windowswurzel b;
    TeileAbsolut(ausgang, b);
    return Aufgeloest(b.wurzel, std::string(b.rest) + "\\" + std::string(p.substr(2)), '\\');
  }
  if (IstTrenner(p[0])) return Aufgeloest(WurzelVon(basisVoll), p, '\\');
  Windowswurzel b;
  TeileAbsolut(basisVoll, b);
  return Aufgeloest(b.wurzel, std::string(b.rest) + "\\" + std::string(p), '\\');
}

static std::string VollerPfadPosixEinmal(std::string_view roh, std::string_view aktuell) {
  const std::string_view p = Getrimmt(roh);
  if (p.empty()) throw ArgumentFehler("Der Pfad ist leer.", "pfad");
  if (p.find('\0') != std::string_view::npos) throw ArgumentFehler("Der Pfad enthält ein Nullzeichen.", "pfad");
  if (p[0] == '/') return Aufgeloest("/", p, '/');
  if (aktuell.empty() || aktuell[0] != '/')
    throw ArgumentFehler("Der aktuelle Ordner ist kein vollständiger Pfad.", "aktuell");
  return Aufgeloest("/", std::string(aktuell) + "/" + std::string(p), '/');
}

// Resolving can uncover blanks that trimming then removes ("C:\\a \\" gives "C:\\a "), so the
// full form is resolved again until it no longer changes; every pass only shortens it.
template <typename Einmal>
std::string Fest(std::string_view roh, std::string_view aktuell, Einmal einmal) {
  std::string v = einmal(roh, aktuell);
  for (;;) {
    std::string w = einmal(v, aktuell);
    if (w == v) return v;
    v = std::move(w);
  }
}

std::string VollerPfadWindows(std::string_view roh, std::string_view aktuell) {
  return Fest(roh, aktuell, VollerPfadWindowsEinmal);
}

std::string VollerPfadPosix(std::string_view roh, std::string_view aktuell) {
  return Fest(roh, aktuell, VollerPfadPosixEinmal);
}

int VergleicheOhneFall(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t x = Grossbuchstabe(LiesUtf8(a, i));
    char32_t y = Grossbuchstabe(LiesUtf8(b, j));
    if (x == '/') x = '\\';
    if (y == '/') y = '\\';
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool PfadGleich(std::string_view a, std::string_view b) { return VergleicheOhneFall(a, b) == 0; }

bool LiegtIn(std::string_view pfad, std::string_view ordner) {
  if (ordner.empty()) return false;
  const bool endetMitTrenner = IstTrenner(ordner.back());
  // Compare code point by code point: a prefix in bytes may end inside a character.
  std::size_t i = 0, j = 0;
  while (j < ordner.size()) {
    if (i >= pfad.size()) return false;
    char32_t x = Grossbuchstabe(LiesUtf8(pfad, i));
    char32_t y = Grossbuchstabe(LiesUtf8(ordner, j));
    if (x == '/') x = '\\';
    if (y == '/') y = '\\';
    if (x != y) return false;
  }
  if (endetMitTrenner) return i < pfad.size();
  return i < pfad.size() && IstTrenner(pfad[i]);
}

std::string PfadText(const std::filesystem::path& pfad) {
  const std::u8string u = pfad.u8string();
  return std::string(u.begin(), u.end());
}

std::filesystem::path PfadAus(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace varnek::basis
