/*
 * Writes terminal colours and cells out as one line of text and folds a cell into a 32-bit hash. A
 * cell's text nests the text of its two colours and lists its attributes through the name table.
 * The hash takes in the same five fields that the defaulted equality compares, so equal cells hash
 * alike.
 */
#include "ui/controls/editing/TerminalZelle.h"

#include <array>
#include <string_view>
#include <utility>

namespace varnek::ui {

namespace {

const char* Wahr(bool b) { return b ? "True" : "False"; }

// The order here is the order of the names in the text. A flag without an entry still shows up, as
// a number.
constexpr std::array<std::pair<TerminalMerkmale, std::string_view>, 11> kNamen = {{
    {TerminalMerkmale::Fett, "Fett"},
    {TerminalMerkmale::Schwach, "Schwach"},
    {TerminalMerkmale::Kursiv, "Kursiv"},
    {TerminalMerkmale::Unterstrichen, "Unterstrichen"},
    {TerminalMerkmale::Blinkend, "Blinkend"},
    {TerminalMerkmale::Umgekehrt, "Umgekehrt"},
    {TerminalMerkmale::Verborgen, "Verborgen"},
    {TerminalMerkmale::Durchgestrichen, "Durchgestrichen"},
    {TerminalMerkmale::DoppeltUnterstrichen, "DoppeltUnterstrichen"},
    {TerminalMerkmale::Ueberstrichen, "Ueberstrichen"},
    {TerminalMerkmale::Geschuetzt, "Geschuetzt"},
}};

std::string Merkmalnamen(TerminalMerkmale m) {
  const auto bits = static_cast<std::uint16_t>(m);
  std::string aus;
  // Gathers the bits the table knows, set or not, so that masking them out leaves the nameless
  // ones: 0x0803 gives "Fett, Schwach, 2048".
  std::uint16_t bekannt = 0;
  for (const auto& [bit, name] : kNamen) {
    const auto b = static_cast<std::uint16_t>(bit);
    bekannt = static_cast<std::uint16_t>(bekannt | b);
    if (!(bits & b)) continue;
    if (!aus.empty()) aus += ", ";
    aus += name;
  }
  // Bits without a name as their number, so nothing set is hidden.
  if (const std::uint16_t rest = static_cast<std::uint16_t>(bits & ~bekannt)) {
    if (!aus.empty()) aus += ", ";
    aus += std::to_string(rest);
  }
  return aus.empty() ? "Keine" : aus;
}

}  // namespace

std::string TerminalFarbe::Text() const {
  return "TerminalFarbe { Wert = " + std::to_string(Wert) + ", IstVorgabe = " + Wahr(IstVorgabe()) +
         ", IstPalette = " + Wahr(IstPalette()) + ", IstRgb = " + Wahr(IstRgb()) +
         ", Index = " + std::to_string(Index()) + ", Rgb = " + std::to_string(Rgb()) + " }";
}

std::int32_t TerminalZelle::Hash() const noexcept {
  // Wrapping arithmetic, done unsigned: signed overflow is undefined.
  const std::uint32_t m = static_cast<std::uint32_t>(-1521134295);
  // The -1 of a continuation cell enters as 0xFFFFFFFF.
  std::uint32_t h = static_cast<std::uint32_t>(Zeichen);
  h = h * m + static_cast<std::uint16_t>(Merkmale);
  h = h * m + Vordergrund.Wert;
  h = h * m + Hintergrund.Wert;
  // The fold depends on order: swapping two of these steps changes the hashes, and the test
  // repeats this sequence.
  h = h * m + static_cast<std::uint32_t>(Verweis);
  return static_cast<std::int32_t>(h);
}

std::string TerminalZelle::Text() const {
  return "TerminalZelle { Zeichen = " + std::to_string(Zeichen) + ", Merkmale = " + Merkmalnamen(Merkmale) +
         ", Vordergrund = " + Vordergrund.Text() + ", Hintergrund = " + Hintergrund.Text() +
         ", Verweis = " + std::to_string(Verweis) + ", IstFortsetzung = " + Wahr(IstFortsetzung()) + " }";
}

}  // namespace varnek::ui
