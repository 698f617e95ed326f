#pragma once
// The value records of a terminal display: the colour of a cell in one 32-bit word and one
// character cell. Nothing here builds a terminal screen.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace varnek::ui {

struct TerminalFarbe {
  // Top byte the kind (0 the terminal's default, 1 a palette entry, 2 a direct colour); the low
  // 24 bits a direct colour as 0xRRGGBB, the low byte a palette index.
  std::uint32_t Wert = 0;

  bool IstVorgabe() const noexcept { return Wert <= 0xFFFFFFu; }
  bool IstPalette() const noexcept { return (Wert >> 24) == 1; }
  bool IstRgb() const noexcept { return (Wert >> 24) == 2; }
  std::uint8_t Index() const noexcept { return static_cast<std::uint8_t>(Wert & 0xFFu); }
  std::uint32_t Rgb() const noexcept { return Wert & 0xFFFFFFu; }

  bool operator==(const TerminalFarbe&) const = default;
  std::string Text() const;
};

enum class TerminalMerkmale : std::uint16_t {
  Keine = 0,
  Fett = 1,
  Schwach = 2,
  Kursiv = 4,
  Unterstrichen = 8,
  Blinkend = 16,
  Umgekehrt = 32,
  Verborgen = 64,
  Durchgestrichen = 128,
  DoppeltUnterstrichen = 256,
  Ueberstrichen = 512,
  Geschuetzt = 1024,
};
constexpr TerminalMerkmale operator|(TerminalMerkmale a, TerminalMerkmale b) {
  return static_cast<TerminalMerkmale>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}

struct TerminalZelle {
  // The code point shown; -1 marks a continuation cell.
  std::int32_t Zeichen = 0;
  TerminalMerkmale Merkmale = TerminalMerkmale::Keine;
  TerminalFarbe Vordergrund;
  TerminalFarbe Hintergrund;
  std::int32_t Verweis = 0;

  bool IstFortsetzung() const noexcept { return Zeichen == -1; }

  bool operator==(const TerminalZelle&) const = default;
  std::int32_t Hash() const noexcept;
  std::string Text() const;
};

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::TerminalFarbe> {
  std::size_t operator()(const varnek::ui::TerminalFarbe& f) const noexcept { return f.Wert; }
};
template <>
struct std::hash<varnek::ui::TerminalZelle> {
  std::size_t operator()(const varnek::ui::TerminalZelle& z) const noexcept {
    return static_cast<std::uint32_t>(z.Hash());
  }
};
