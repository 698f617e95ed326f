#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "ui/graphics/Point.h"

namespace varnek::ui {

// What a host window is created with; sizes in device-independent units.
struct FensterOptionen {
  std::optional<std::u16string> Titel;
  double Breite = 800;
  double Hoehe = 600;
  bool ImTaskleiste = true;
  bool UeberAllen = false;
  bool OhneRahmen = false;
  bool OhneAktivierung = false;

  // Not finite: ersatz; below 1: 1; above 100000: 100000.
  static double Begrenze(double wert, double ersatz) noexcept;
  Size BegrenzteGroesse() const noexcept;

  bool operator==(const FensterOptionen& o) const;
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
