#pragma once
// Exact anti-aliased coverage: every edge deposits its signed area into the cells of the rows
// it crosses; a running sum along a row gives each pixel's winding-weighted coverage.
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {

// An edge by its two ends.
struct Kantenenden {
  float XA, YA, XB, YB;
};
static_assert(sizeof(Kantenenden) == 4 * sizeof(float), "read as four floats at once");

struct Bandzellen;

class Akkumulator {
public:
  Akkumulator() : Zellen(1024) {}

  // Starts a band of breite × hoehe pixels; cells beyond it keep whatever they held.
  void Beginne(std::int32_t breite, std::int32_t hoehe);
  // One directed edge in band coordinates (pixels, origin at the band's top-left, y down).
  void Kante(double x0, double y0, double x1, double y1);
  // Coverage 0 … 1 of the Breite pixels of one row into aus (at least Breite floats).
  void Deckung(std::int32_t zeile, FillRule regel, float* aus) const;
  // The same, except that the runs of at least eight pixels that no edge touches (one coverage
  // each) go as pairs [anfang, ende) into laeufe (room for Breite / 8 + 1 pairs), and of each
  // run only aus[anfang] is written. Returns the number of runs.
  std::int32_t Deckung(std::int32_t zeile, FillRule regel, float* aus, std::int32_t* laeufe) const;

  // True when rows a and b of the band hold the same cells bit for bit (so the same coverage).
  bool GleicheZeilen(std::int32_t a, std::int32_t b) const {
    const auto ra = static_cast<std::size_t>(a), rb = static_cast<std::size_t>(b);
    if (von_[ra] != von_[rb] || bis_[ra] != bis_[rb]) return false;
    if (bis_[ra] <= von_[ra]) return true;
    const auto laenge = static_cast<std::size_t>(Zeilenlaenge);
    return std::memcmp(Zellen.data() + ra * laenge + static_cast<std::size_t>(von_[ra]),
                       Zellen.data() + rb * laenge + static_cast<std::size_t>(von_[ra]),
                       static_cast<std::size_t>(bis_[ra] - von_[ra]) * sizeof(float)) == 0;
  }

  void Waagerecht(double x0, double y0, double x1, double y1);
  // An edge within the band: 0 <= x <= Breite and 0 <= y <= Hoehe at both ends.
  void Linie(float x0, float y0, float x1, float y1);
  // The edges kanten[auswahl[0 … anzahl)], in that order, moved by (−dx, −dy) into band
  // coordinates: each as Linie when within the band, else as Kante.
  void Kanten(const Kantenenden* kanten, const std::int32_t* auswahl, std::int32_t anzahl, float dx, float dy);

  std::vector<float> Zellen;
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;
  // Breite + 2: the two spare cells take edges at or right of the band's right border.
  std::int32_t Zeilenlaenge = 2;

private:
  Bandzellen Band();

  // Per row the cells [von, bis) Linie may have written: Beginne clears only those, and the
  // running sum skips the zeros around them. Outside these ranges every cell is 0.
  std::vector<std::int32_t> von_, bis_;
};

}  // namespace varnek::ui
