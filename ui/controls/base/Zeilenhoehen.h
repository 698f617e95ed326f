#pragma once
// The row heights of a virtualising stack: a base height, the measured rows whose height
// differs from it, the ranges of measured rows, and lazily extended prefix sums of the
// differences. An unmeasured row counts at the average height of the measured ones, so a
// row's top and the row at a position cost logarithmic time whatever the number of rows.
#include <cstdint>
#include <vector>

namespace varnek::ui {

class Zeilenhoehen {
public:
  static constexpr std::size_t HoechsteBereiche = 4096;
  static constexpr std::size_t HoechsteAbweichungen = 999'999;
  static constexpr double HoechsteOberkante = 1e15;

  Zeilenhoehen();

  std::int32_t Anzahl() const noexcept { return anzahl_; }
  // A negative count is 0; a changed count forgets every measurement.
  void SetAnzahl(std::int32_t anzahl);
  double Grundhoehe() const noexcept { return grund_; }
  // A height that is not finite or not above 0 is 1, one above 10^15 is 10^15; a changed one
  // forgets every measurement.
  void SetGrundhoehe(double hoehe);

  // The height assumed for a row not yet measured.
  double Schaetzung() const noexcept;
  void Leere();
  void Gemessen(std::int32_t index);
  // A height that is not finite or not above 0 counts as 0, one above 10^15 as 10^15.
  void Setze(std::int32_t index, double hoehe);
  double Hoehe(std::int32_t index) const;
  // The top of a row (the index clamped to [0, Anzahl]); Oben(Anzahl) is the total height.
  double Oben(std::int32_t index);
  // The last row whose top is at most y; -1 without rows.
  std::int32_t IndexBei(double y);

  // The position of the measured range holding the row, or -1.
  std::int32_t BereichBei(std::int32_t index) const noexcept;
  std::int32_t GemesseneVor(std::int32_t index);
  // The sum of the first k differences in index order.
  double SummeVor(std::size_t k);
  void Verwerfe(std::size_t k);

  std::size_t Abweichungen() const noexcept { return abweichungen_.size(); }
  std::size_t Bereiche() const noexcept { return bereiche_.size(); }
  std::int64_t GemesseneZeilen() const noexcept { return gemessen_; }

private:
  struct Abweichung {
    std::int32_t Index;
    double Wert;
  };
  struct Bereich {
    std::int32_t Anfang;
    std::int32_t Ende;
  };

  // The position of the first difference whose row is at or after the index.
  std::size_t AbweichungAb(std::int32_t index) const noexcept;
  void VerwerfeBereiche(std::size_t p) noexcept;
  // The summed heights of the first k rows that differ from the base.
  double HoeheVor(std::size_t k);

  std::int32_t anzahl_ = 0;
  double grund_ = 1;
  std::vector<Abweichung> abweichungen_;
  // Prefix sums of the heights (not the differences) of those rows: never falling.
  std::vector<double> praefix_;
  std::size_t praefixGueltig_ = 1;
  double summe_ = 0;
  std::int64_t gemessen_ = 0;
  std::vector<Bereich> bereiche_;
  // Measured rows before each range, extended lazily like the prefix sums.
  std::vector<std::int64_t> bereichVor_;
  std::size_t bereichVorGueltig_ = 1;
};

}  // namespace varnek::ui
