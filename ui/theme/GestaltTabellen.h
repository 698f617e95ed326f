#pragma once
// The row forms of the design-profile tables (GestaltFarben.cpp, GestaltMasse.cpp) and the
// table of families that `Gestalt` walks. Only Gestalt's own files include this header.
#include <array>
#include <cstdint>
#include <span>

#include "ui/theme/Themeschluessel.h"

namespace varnek::ui::gestalt {

using themeschluessel::Pinsel;

// What a colour cell writes.
enum class Quelle : std::uint8_t {
  Erbt,           // the cell is not given: the profile takes the default column
  Nicht,          // the key is not written
  Null,           // the key receives no brush
  Konstante,      // a new brush of the light or the dark colour
  Kopie,          // the brush stored under another key (none when it holds nothing)
  KopieFalls,     // the same, but only written when the other key holds a brush
  KopieSonst,     // the other key's brush, or a new brush of the colour when it holds none
  Anteil,         // a new brush of the other key's colour with another alpha
  Palette,        // a new brush of a palette entry
  PaletteAnteil,  // a palette entry with another alpha
  WieOhne,        // palette column: the value without a palette
  Kante,          // the primary text brush when the theme draws edges in its text colour,
                  // else the other key's brush
};

struct Farbwert {
  Quelle Art = Quelle::Erbt;
  std::uint32_t Hell = 0;
  std::uint32_t Dunkel = 0;
  const Pinsel* Von = nullptr;
  std::uint8_t Alpha = 0;
  std::uint8_t Eintrag = 0;
};

// #AARRGGBB, the same in light and dark.
constexpr Farbwert K(std::uint32_t beide) { return {Quelle::Konstante, beide, beide}; }
// Light / dark.
constexpr Farbwert K(std::uint32_t hell, std::uint32_t dunkel) { return {Quelle::Konstante, hell, dunkel}; }
// F.X and T.X.
constexpr Farbwert Wie(const Pinsel& von) { return {Quelle::Kopie, 0, 0, &von}; }
// F.X?
constexpr Farbwert Falls(const Pinsel& von) { return {Quelle::KopieFalls, 0, 0, &von}; }
// T.X, or the colour when T.X holds nothing.
constexpr Farbwert Sonst(const Pinsel& von, std::uint32_t hell, std::uint32_t dunkel) {
  return {Quelle::KopieSonst, hell, dunkel, &von};
}
// F.X αN.
constexpr Farbwert Anteil(const Pinsel& von, std::uint8_t alpha) { return {Quelle::Anteil, 0, 0, &von, alpha}; }
// Pk.
constexpr Farbwert P(std::uint8_t eintrag) { return {Quelle::Palette, 0, 0, nullptr, 0, eintrag}; }
// Pk αN.
constexpr Farbwert P(std::uint8_t eintrag, std::uint8_t alpha) {
  return {Quelle::PaletteAnteil, 0, 0, nullptr, alpha, eintrag};
}
constexpr Farbwert Kante(const Pinsel& sonst) { return {Quelle::Kante, 0, 0, &sonst}; }
inline constexpr Farbwert Nicht{Quelle::Nicht};
inline constexpr Farbwert Null{Quelle::Null};
inline constexpr Farbwert WieOhne{Quelle::WieOhne};

// One colour key of a family: the value of the default column (profile bytes 0, 1, 7 and 8
// up), the value with a palette, and where a profile differs, its own value.
struct Farbreihe {
  const Pinsel* Schluessel = nullptr;
  Farbwert Ohne;
  Farbwert Mit;
  Farbwert P1, P7, P2, P3, P4, P5, P6;
  Farbwert MitP1;  // with a palette, profile 1
};

// A measure cell: a number (also a count, a switch as 0 or 1, a symbol number) or four sides
// or corners; or the number stored under another key, with a fallback.
struct Masswert {
  std::array<double, 4> W{};
  const themeschluessel::Zahl* Von = nullptr;

  constexpr Masswert(double alle) : W{alle, alle, alle, alle} {}
  constexpr Masswert(double a, double b, double c, double d) : W{a, b, c, d} {}
  constexpr Masswert(const themeschluessel::Zahl& von, double sonst) : W{sonst, sonst, sonst, sonst}, Von(&von) {}
};

constexpr Masswert D(double l, double t, double r, double b) { return {l, t, r, b}; }
constexpr Masswert E(double tl, double tr, double br, double bl) { return {tl, tr, br, bl}; }
inline constexpr Masswert Ja{1}, Nein{0};
// The two symbols of the built-in icon set a measure key can hold.
inline constexpr Masswert Kalendersymbol{0}, Uhrsymbol{1};

// One measure key: its value in each of the seven columns (profile bytes 0, 1 and 8 up; then
// 2 to 7).
struct Massreihe {
  Themeschluessel Schluessel;
  std::array<Masswert, 7> Spalten;

  template <typename K>
  constexpr Massreihe(const K& schluessel, Masswert alle)
      : Schluessel(&schluessel), Spalten{alle, alle, alle, alle, alle, alle, alle} {}
  template <typename K>
  constexpr Massreihe(const K& schluessel, std::array<Masswert, 7> spalten)
      : Schluessel(&schluessel), Spalten(spalten) {}
};

// The families in the order they are filled; a family's table may be empty.
struct Familie {
  const char* Name;
  std::span<const Massreihe> Masse;
  std::span<const Farbreihe> Farben;
  bool FarbenZuerst = false;  // the calendar stores its colours before its measures
  // Written after the rows with the primary text brush when the theme draws its edges in the
  // text colour.
  const Pinsel* KanteAmEnde = nullptr;
};

// The families with table rows, from the input fields to the docking panes.
std::span<const Familie> Familien();
// The general measures.
std::span<const Massreihe> AllgemeineMasse();
// The change marks, written only into keys that hold nothing yet.
std::span<const Farbreihe> Aenderungen();
// The diagram colours, which follow the code colours.
std::span<const Farbreihe> Diagramm();

// Code colours: light and dark of one cell.
struct Codefarbe {
  std::uint32_t Hell;
  std::uint32_t Dunkel;
};
// The eight basic code colours, rows 0 to 5, and their keys.
const std::array<std::array<Codefarbe, 8>, 6>& Codepaletten();
const std::array<const Pinsel*, 8>& CodeGrundschluessel();
// With a palette: the entry each basic code colour takes.
const std::array<std::uint8_t, 8>& CodeGrundPalette();
// The eight semantic code keys, their defaults in row 0 and, for rows 1 to 5, the basic colour
// each takes (-1: the primary text brush).
const std::array<const Pinsel*, 8>& CodeSemantischSchluessel();
const std::array<Codefarbe, 8>& CodeSemantischStandard();
const std::array<std::int8_t, 8>& CodeSemantischKarte();

}  // namespace varnek::ui::gestalt
