/*
 * Converts between row indices and vertical positions while only some rows have been measured.
 * Setze records a height: the row joins a sorted list of measured ranges, and only a height other
 * than the base adds an entry to the sorted differences. Oben combines both lists with an estimate
 * for the unmeasured rows, and IndexBei inverts Oben. Two prefix arrays are filled on demand and
 * cut back on changes, so even position queries modify the object. Every row with a difference
 * also lies in a measured range; Oben's arithmetic depends on that.
 */
#include "ui/controls/base/Zeilenhoehen.h"

#include <algorithm>
#include <cmath>

namespace varnek::ui {

// Each prefix array starts with one zero entry, the sum before the first element, so that the
// later entries can build on it.
Zeilenhoehen::Zeilenhoehen() : praefix_(1, 0.0), bereichVor_(1, 0) {}

// Any change of the count drops all measurements, also when rows are only added.
void Zeilenhoehen::SetAnzahl(std::int32_t anzahl) {
  anzahl = std::max(anzahl, 0);
  if (anzahl == anzahl_) return;
  anzahl_ = anzahl;
  Leere();
}

void Zeilenhoehen::SetGrundhoehe(double hoehe) {
  if (!std::isfinite(hoehe) || hoehe <= 0) hoehe = 1;
  // Capped like the heights, so that no sum of them overflows.
  hoehe = std::min(hoehe, HoechsteOberkante);
  if (hoehe == grund_) return;
  grund_ = hoehe;
  // Differences are stored relative to the base, so they mean nothing under a new one.
  Leere();
}

// The base plus the mean difference of the measured rows. With base 20 and two rows measured at 20
// and 30, the sum is 10 and the estimate 25.
double Zeilenhoehen::Schaetzung() const noexcept {
  if (gemessen_ > 0 && summe_ != 0) return std::max(0.0, grund_ + summe_ / static_cast<double>(gemessen_));
  return grund_;
}

void Zeilenhoehen::Leere() {
  abweichungen_.clear();
  bereiche_.clear();
  praefix_.resize(1);
  praefix_[0] = 0;
  praefixGueltig_ = 1;
  bereichVor_.resize(1);
  bereichVor_[0] = 0;
  bereichVorGueltig_ = 1;
  summe_ = 0;
  gemessen_ = 0;
}

// Entry p and those after it are recomputed on demand. Entry 0 is the fixed zero, hence the
// minimum of 1.
void Zeilenhoehen::VerwerfeBereiche(std::size_t p) noexcept {
  bereichVorGueltig_ = std::max<std::size_t>(1, std::min(bereichVorGueltig_, p));
}

// Ranges are half-open, sorted and never touch: with [2,5) and [6,9), measuring row 5 joins them
// to [2,9). A row already inside a range changes nothing.
void Zeilenhoehen::Gemessen(std::int32_t index) {
  // A row that does not exist would count as measured before row 0.
  if (index < 0 || index >= anzahl_) return;
  // The first range that starts after the row.
  auto nach = std::upper_bound(bereiche_.begin(), bereiche_.end(), index,
                               [](std::int32_t i, const Bereich& b) { return i < b.Anfang; });
  const std::size_t p = static_cast<std::size_t>(nach - bereiche_.begin());
  if (p > 0 && bereiche_[p - 1].Ende > index) return;
  const bool links = p > 0 && bereiche_[p - 1].Ende == index;
  const bool rechts = p < bereiche_.size() && bereiche_[p].Anfang == static_cast<std::int64_t>(index) + 1;
  // Only an isolated row lengthens the list, so rows that extend or join ranges are still taken at
  // the limit.
  if (!links && !rechts && bereiche_.size() >= HoechsteBereiche) {
    // Too scattered to be worth keeping: start over with this row.
    Leere();
    bereiche_.push_back({index, index + 1});
    bereichVor_.resize(2);
    gemessen_ = 1;
    return;
  }
  ++gemessen_;
  if (links && rechts) {
    bereiche_[p - 1].Ende = bereiche_[p].Ende;
    bereiche_.erase(bereiche_.begin() + static_cast<std::ptrdiff_t>(p));
    VerwerfeBereiche(p);
  } else if (links) {
    ++bereiche_[p - 1].Ende;
    VerwerfeBereiche(p);
  } else if (rechts) {
    // The count before range p is unchanged when it grows to the front, so entry p stays valid and
    // only later ones are dropped.
    --bereiche_[p].Anfang;
    VerwerfeBereiche(p + 1);
  } else {
    bereiche_.insert(nach, Bereich{index, index + 1});
    VerwerfeBereiche(p + 1);
  }
  bereichVor_.resize(bereiche_.size() + 1);
}

// The result is both the position of the row's entry, or where it would be inserted, and the
// number of differences before the row.
std::size_t Zeilenhoehen::AbweichungAb(std::int32_t index) const noexcept {
  return static_cast<std::size_t>(std::lower_bound(abweichungen_.begin(), abweichungen_.end(), index,
                                                   [](const Abweichung& a, std::int32_t i) { return a.Index < i; }) -
                                  abweichungen_.begin());
}

void Zeilenhoehen::Setze(std::int32_t index, double hoehe) {
  if (index < 0 || index >= anzahl_) return;
  if (!std::isfinite(hoehe) || hoehe <= 0) hoehe = 0;
  hoehe = std::min(hoehe, HoechsteOberkante);
  // Must come before the search below: it may empty the differences, which would leave p pointing
  // past the list.
  Gemessen(index);
  const double wert = hoehe - grund_;
  std::size_t p = AbweichungAb(index);
  const bool vorhanden = p < abweichungen_.size() && abweichungen_[p].Index == index;
  if (!vorhanden) {
    // The row now counts as measured at the base height, which needs no entry.
    if (wert == 0) return;
    if (abweichungen_.size() > HoechsteAbweichungen) {
      Leere();
      // Leere also forgot that this row was measured; without the second call it would have a
      // difference but no range.
      Gemessen(index);
      p = 0;
    }
    abweichungen_.insert(abweichungen_.begin() + static_cast<std::ptrdiff_t>(p), Abweichung{index, wert});
    summe_ += wert;
  } else {
    Abweichung& a = abweichungen_[p];
    if (a.Wert == wert) return;
    summe_ -= a.Wert;
    if (wert != 0) {
      a.Wert = wert;
      summe_ += wert;
    } else {
      abweichungen_.erase(abweichungen_.begin() + static_cast<std::ptrdiff_t>(p));
      // Removes the rounding residue of the running sum, so that the tests for a zero sum hold
      // again.
      if (abweichungen_.empty()) summe_ = 0;
    }
  }
  Verwerfe(p);
}

double Zeilenhoehen::Hoehe(std::int32_t index) const {
  const std::size_t p = AbweichungAb(index);
  if (p < abweichungen_.size() && abweichungen_[p].Index == index) return grund_ + abweichungen_[p].Wert;
  // A measured row without an entry has exactly the base height. An index outside the rows lies in
  // no range and gets the estimate.
  return BereichBei(index) >= 0 ? grund_ : Schaetzung();
}

// An index equal to the count is allowed and gives the total height. With base 20 and rows 0 and 1
// measured at 20 and 30, row 4 starts at 2 * 25 + 1 * 20 + 30 = 100.
double Zeilenhoehen::Oben(std::int32_t index) {
  index = std::clamp(index, 0, anzahl_);
  // Unmeasured rows at the estimate, measured ones at the base, rows with a difference at their
  // own height: sums that each grow with the index, so that rounding never lets a lower row
  // start above a higher one.
  const std::int32_t gemessen = gemessen_ > 0 ? GemesseneVor(index) : 0;
  const std::size_t k = AbweichungAb(index);
  const double unbekannt = static_cast<double>(index - gemessen) * Schaetzung();
  const double bekannt =
      static_cast<double>(static_cast<std::int64_t>(gemessen) - static_cast<std::int64_t>(k)) * grund_ + HoeheVor(k);
  return std::min(unbekannt + bekannt, HoechsteOberkante);
}

std::int32_t Zeilenhoehen::IndexBei(double y) {
  // Written as a negation so that NaN also ends at row 0.
  if (anzahl_ == 0) return -1;
  // Above row 0; at 0 itself rows of no height may follow.
  if (!(y >= 0)) return 0;
  // No differences and no sum mean that the estimate equals the base, so all rows are equally high
  // and a division finds the row.
  if (abweichungen_.empty() && (gemessen_ == 0 || summe_ == 0)) {
    // Clamped as a double: a far position must not overflow the conversion.
    if (y >= Oben(anzahl_ - 1)) return anzahl_ - 1;
    std::int32_t zeile = static_cast<std::int32_t>(std::min(std::floor(y / grund_), static_cast<double>(anzahl_ - 1)));
    // The division may round across a row's edge.
    while (zeile > 0 && Oben(zeile) > y) --zeile;
    while (zeile + 1 < anzahl_ && Oben(zeile + 1) <= y) ++zeile;
    return zeile;
  }
  // Finds the last row whose top is not below y, which relies on Oben never decreasing. Among rows
  // of no height that share a top, the last one wins.
  std::int32_t unten = 0, oben = anzahl_ - 1;
  while (unten < oben) {
    // Rounded up: with 3 and 4 left, rounding down would test 3 again and again.
    const std::int32_t mitte = unten + (oben - unten + 1) / 2;
    if (Oben(mitte) <= y)
      unten = mitte;
    else
      oben = mitte - 1;
  }
  return unten;
}

std::int32_t Zeilenhoehen::BereichBei(std::int32_t index) const noexcept {
  auto nach = std::upper_bound(bereiche_.begin(), bereiche_.end(), index,
                               [](std::int32_t i, const Bereich& b) { return i < b.Anfang; });
  if (nach == bereiche_.begin()) return -1;
  --nach;
  return nach->Ende > index ? static_cast<std::int32_t>(nach - bereiche_.begin()) : -1;
}

// Counts the measured rows before the index. With [2,5) and [8,10), index 9 gives 3 from the first
// range plus 1 from the second.
std::int32_t Zeilenhoehen::GemesseneVor(std::int32_t index) {
  auto nach = std::upper_bound(bereiche_.begin(), bereiche_.end(), index,
                               [](std::int32_t i, const Bereich& b) { return i < b.Anfang; });
  const std::size_t p = static_cast<std::size_t>(nach - bereiche_.begin());
  if (p == 0) return 0;
  for (; bereichVorGueltig_ < p; ++bereichVorGueltig_) {
    const Bereich& b = bereiche_[bereichVorGueltig_ - 1];
    bereichVor_[bereichVorGueltig_] = bereichVor_[bereichVorGueltig_ - 1] + (b.Ende - b.Anfang);
  }
  const Bereich& b = bereiche_[p - 1];
  return static_cast<std::int32_t>(bereichVor_[p - 1] + (std::min(index, b.Ende) - b.Anfang));
}

// Sums full heights, not differences: no term is negative, so the sums cannot fall as k grows.
double Zeilenhoehen::HoeheVor(std::size_t k) {
  k = std::min(k, abweichungen_.size());
  if (praefix_.size() < abweichungen_.size() + 1) praefix_.resize(abweichungen_.size() + 1);
  for (; praefixGueltig_ <= k; ++praefixGueltig_)
    praefix_[praefixGueltig_] = praefix_[praefixGueltig_ - 1] + (grund_ + abweichungen_[praefixGueltig_ - 1].Wert);
  return praefix_[k];
}

double Zeilenhoehen::SummeVor(std::size_t k) {
  k = std::min(k, abweichungen_.size());
  return HoeheVor(k) - static_cast<double>(k) * grund_;
}

// Call after changing the differences, since the array is sized from the current list.
void Zeilenhoehen::Verwerfe(std::size_t k) {
  praefixGueltig_ = std::max<std::size_t>(1, std::min(praefixGueltig_, k));
  praefix_.resize(abweichungen_.size() + 1);
}

}  // namespace varnek::ui
