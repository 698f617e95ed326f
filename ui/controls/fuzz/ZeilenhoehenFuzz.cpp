// Random calls on the row-height store: a row's top never lies above the top of the row before
// it, and the row at a position is the last one whose top is at most that position.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "basis/testhilfe/Fuzzeingabe.h"
#include "ui/controls/base/Zeilenhoehen.h"

namespace {

using varnek::ui::Zeilenhoehen;

struct Leser : varnek::basis::test::Fuzzeingabe {
  using Fuzzeingabe::Fuzzeingabe;
  // The low two bits choose the range and the others the number. For z = 42 and 100 rows: 42 % 4 =
  // 2, 42 >> 2 = 10, 10 % 8 = 2, so row 99 - 2 = 97. With fewer than eight rows this case can turn
  // negative.
  std::int32_t Zahl(std::int32_t anzahl) {
    const std::uint32_t z = Wort();
    // Mostly near the front, sometimes anywhere, sometimes just outside.
    switch (z % 4) {
      case 0: return static_cast<std::int32_t>(z >> 2) % 64;
      case 1: return anzahl > 0 ? static_cast<std::int32_t>((z >> 2) % static_cast<std::uint32_t>(anzahl)) : 0;
      case 2: return anzahl - 1 - static_cast<std::int32_t>((z >> 2) % 8);
      default: return static_cast<std::int32_t>(z);
    }
  }
  // Negative, infinite and NaN heights are drawn on purpose; the checks must hold after the store
  // has been given them.
  double Mass() {
    static constexpr double werte[] = {0,  1,        2.5, 20,   0.1, 1e-300, 1e15, 1e300,
                                       -3, INFINITY, NAN, 33.3, 7,   40,     19,   1e6};
    return werte[Byte() % 16];
  }
};

void Pruefe(bool bedingung) {
  if (!bedingung) std::abort();
}

// For the last row, i + 1 equals the number of rows, so Oben must also answer for the position
// just past the end.
void PruefeNachbarn(Zeilenhoehen& z, std::int32_t i) {
  if (i < 0 || i >= z.Anzahl()) return;
  Pruefe(z.Oben(i + 1) >= z.Oben(i));
  Pruefe(z.Oben(i) >= 0);
}

// With tops 0, 20 and 40, y = 25 must give row 1. Among rows with equal tops the last one is
// required. Row 0 is not compared with y, as it also answers for positions above the first top; a
// NaN position has to give row 0 as well, since no top compares as at most NaN.
void PruefeIndex(Zeilenhoehen& z, double y) {
  const std::int32_t r = z.IndexBei(y);
  if (z.Anzahl() == 0) return Pruefe(r == -1);
  Pruefe(r >= 0 && r < z.Anzahl());
  if (r > 0) Pruefe(z.Oben(r) <= y);
  if (r + 1 < z.Anzahl()) Pruefe(!(z.Oben(r + 1) <= y));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  Leser l{daten, laenge};
  Zeilenhoehen z;
  static constexpr std::int32_t anzahlen[] = {0, 1, 2, 100, 5000, 1'000'000, std::numeric_limits<std::int32_t>::max(),
                                              -7};
  z.SetAnzahl(anzahlen[l.Byte() % 8]);
  for (int schritt = 0; schritt < 4000 && !l.Leer(); ++schritt) {
    switch (l.Byte() % 8) {
      case 0: z.SetAnzahl(anzahlen[l.Byte() % 8]); break;
      case 1: z.SetGrundhoehe(l.Mass()); break;
      case 2: z.Gemessen(l.Zahl(z.Anzahl())); break;
      case 3: z.Leere(); break;
      default: {
        const std::int32_t i = l.Zahl(z.Anzahl());
        z.Setze(i, l.Mass());
        PruefeNachbarn(z, i);
        // Row i - 1 is checked too, because its lower neighbour is the row just set.
        PruefeNachbarn(z, i - 1);
        break;
      }
    }
    // A fresh index, possibly outside the rows. PruefeNachbarn skips such an index, but Oben is
    // still called with it below.
    const std::int32_t i = l.Zahl(z.Anzahl());
    PruefeNachbarn(z, i);
    PruefeIndex(z, z.Oben(i));
    PruefeIndex(z, z.Oben(i) - 0.25);
    PruefeIndex(z, l.Mass() * static_cast<double>(l.Byte()));
    Pruefe(z.Bereiche() <= Zeilenhoehen::HoechsteBereiche);
    Pruefe(z.Oben(z.Anzahl()) <= Zeilenhoehen::HoechsteOberkante);
  }
  return 0;
}
