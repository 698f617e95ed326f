#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/graphics/Point.h"

namespace varnek::ui {

// Receivers ignore values above 14.
enum class FensterAenderungsArt : std::uint8_t {
  Groesse = 0,
  Skalierung = 1,
  Aktiviert = 2,
  Deaktiviert = 3,
  Minimiert = 4,
  Wiederhergestellt = 5,
  Maximiert = 6,
  Geschlossen = 7,
  Einzuege = 8,
  Verborgen = 9,
  Sichtbar = 10,
  Speicherknapp = 11,
  Vollbild = 12,
  Lage = 13,
  InhaltVerloren = 14,
};

std::string Text(FensterAenderungsArt art);

// A host window's change report: the kind, and client size and scale after the change.
struct FensterAenderung {
  FensterAenderungsArt Art = FensterAenderungsArt::Groesse;
  Size Groesse;
  double Skalierung = 1;

  bool operator==(const FensterAenderung& o) const {
    return Art == o.Art && Groesse == o.Groesse && GleichOderNaN(Skalierung, o.Skalierung);
  }
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
