/*
 * Edits the calendar's selection and its blackout ranges, working in whole day numbers so that the
 * time of day never matters. A changing operation opens a Vorgang, which hands it an emptied event
 * record, then updates reihe_ and sortiert_ together, notes what came and went, and ends in Melde.
 * Melde passes a changed first date to the calendar, refreshes it and raises the event. The two
 * collections consult each other: selecting skips or refuses blackout days, and adding a blackout
 * range first asks the selection.
 */
#include "ui/controls/editing/CalendarAuswahl.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "ui/controls/editing/Calendar.h"

namespace varnek::ui {

namespace {
const char* const GesperrtText = "Das Datum ist gesperrt und kann nicht ausgewählt werden.";
}

bool SelectedDatesCollection::Enthaelt(DatumZeit datum) const noexcept {
  return std::binary_search(sortiert_.begin(), sortiert_.end(), Tag(datum));
}

bool SelectedDatesCollection::IrgendeinIn(DatumZeit von, DatumZeit bis) const noexcept {
  // Finds the first selected day not before von; the range is hit only if that day is also not
  // after bis. With days 3 and 10 selected, 4 to 9 finds 10 and yields false. Expects von not
  // after bis.
  const auto it = std::lower_bound(sortiert_.begin(), sortiert_.end(), Tag(von));
  return it != sortiert_.end() && *it <= Tag(bis);
}

OptDatum SelectedDatesCollection::Fruehestes() const noexcept {
  if (sortiert_.empty()) return std::nullopt;
  return DatumZeit::AusTicks(sortiert_.front() * DatumZeit::TicksProTag);
}

OptDatum SelectedDatesCollection::Spaetestes() const noexcept {
  if (sortiert_.empty()) return std::nullopt;
  return DatumZeit::AusTicks(sortiert_.back() * DatumZeit::TicksProTag);
}

SelectedDatesChangedEventArgs& SelectedDatesCollection::Argumente() {
  if (!args_) args_ = std::make_unique<SelectedDatesChangedEventArgs>(Calendar::SelectedDatesChangedEvent);
  return *args_;
}

// Raises once per operation; a handler that changes the selection again gets records of its own.
void SelectedDatesCollection::Melde(SelectedDatesChangedEventArgs& a, DatumZeit altesErstes, bool hatteErstes) {
  // The emptiness test comes first, so front() is reached only when there was a first date before
  // and there is one now.
  const bool erstesGeaendert = hatteErstes != !reihe_.empty() || (hatteErstes && reihe_.front() != altesErstes);
  if (kalender_ && erstesGeaendert)
    kalender_->SchreibeAuswahl(reihe_.empty() ? std::nullopt : OptDatum(reihe_.front()));
  if (a.hinzu_.empty() && a.weg_.empty()) return;
  if (!kalender_) return;
  // The display range follows the selection's limits; the cells show the new state.
  kalender_->CoerceValue(Calendar::DisplayDateStartProperty);
  kalender_->CoerceValue(Calendar::DisplayDateEndProperty);
  kalender_->Aktualisiere();
  // The record is reused, so the handled flag and source left by the previous raise must be reset.
  a.SetHandled(false);
  a.SetSource(nullptr);
  kalender_->RaiseEvent(a);
}

// One operation: the shared record while no raise runs, a fresh one inside a handler.
struct SelectedDatesCollection::Vorgang {
  std::unique_ptr<SelectedDatesChangedEventArgs> eigen;
  SelectedDatesChangedEventArgs* a;
  std::int32_t& tiefe;
  Vorgang(SelectedDatesChangedEventArgs& geteilt, std::int32_t& t) : a(&geteilt), tiefe(t) {
    // A depth above zero means an outer operation is still using the shared record; clearing it
    // here would wipe the lists its handlers are reading.
    if (tiefe > 0) {
      eigen = std::make_unique<SelectedDatesChangedEventArgs>(Calendar::SelectedDatesChangedEvent);
      a = eigen.get();
    }
    a->hinzu_.clear();
    a->weg_.clear();
    ++tiefe;
  }
  // Runs on exceptions too, so a throwing predicate or handler does not leave the depth raised.
  ~Vorgang() { --tiefe; }
};

void SelectedDatesCollection::WaehleBereich(DatumZeit von, DatumZeit bis, bool ersetze, std::int64_t grenze,
                                            const Sperre* gesperrt) {
  Vorgang v(Argumente(), tiefe_);
  auto& a = *v.a;
  const bool hatteErstes = !reihe_.empty();
  const DatumZeit altesErstes = hatteErstes ? reihe_.front() : DatumZeit{};
  const std::int64_t a0 = Tag(von), b0 = Tag(bis);
  const std::int64_t lo = std::min(a0, b0), hi = std::max(a0, b0);
  const std::int64_t schritt = a0 <= b0 ? 1 : -1;
  const std::int64_t tage = hi - lo + 1;
  // A negative limit counts as 0, which selects nothing and, with ersetze, removes everything.
  const std::int64_t n = std::min(tage, std::max<std::int64_t>(grenze, 0));
  if (ersetze) {
    // Dates that stay keep their place in the order.
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < reihe_.size(); ++i) {
      const std::int64_t t = Tag(reihe_[i]);
      // Distance from von in the direction of the selection. From 10 to 6 with a limit of 3, day 9
      // gives 1 and stays, day 6 gives 4 and goes, day 11 gives -1 and goes.
      const std::int64_t lage = (t - a0) * schritt;
      const bool drin = lage >= 0 && lage < n && !(sperrliste_ && sperrliste_->Enthaelt(reihe_[i])) &&
                        !(gesperrt && *gesperrt && (*gesperrt)(reihe_[i]));
      if (drin) {
        reihe_[behalten++] = reihe_[i];
      } else {
        a.weg_.push_back(reihe_[i]);
      }
    }
    reihe_.resize(behalten);
    sortiert_.clear();
    for (const DatumZeit d : reihe_) sortiert_.push_back(Tag(d));
    std::sort(sortiert_.begin(), sortiert_.end());
  }
  // Marks the end of the sorted part. New days are appended behind it and may be falling, so the
  // binary search below must stop here; the run itself holds no day twice.
  const std::size_t alt = sortiert_.size();
  for (std::int64_t i = 0; i < n; ++i) {
    const auto tag = DatumZeit::AusTicks((a0 + i * schritt) * DatumZeit::TicksProTag);
    if (!tag) break;
    // The blackout dates first: the shown-cell predicate alone would pass dates off screen.
    if (sperrliste_ && sperrliste_->Enthaelt(*tag)) continue;
    if (gesperrt && *gesperrt && (*gesperrt)(*tag)) continue;
    if (std::binary_search(sortiert_.begin(), sortiert_.begin() + static_cast<std::ptrdiff_t>(alt), Tag(*tag)))
      continue;
    sortiert_.push_back(Tag(*tag));
    reihe_.push_back(*tag);
    a.hinzu_.push_back(*tag);
  }
  // The new days are one run, rising or falling: merged once instead of inserted one by one.
  const auto mitte = sortiert_.begin() + static_cast<std::ptrdiff_t>(alt);
  // The merge needs both parts ascending: 5 12 followed by 10 9 8 becomes 5 12 and 8 9 10, then 5
  // 8 9 10 12. Without older days the run is already the whole sorted array.
  if (schritt < 0) std::reverse(mitte, sortiert_.end());
  if (alt > 0 && mitte != sortiert_.end()) {
    // Into a kept second array: the library's in-place merge takes a buffer of its own each time.
    zusammen_.resize(sortiert_.size());
    std::merge(sortiert_.begin(), mitte, mitte, sortiert_.end(), zusammen_.begin());
    // The swap keeps the old array as the buffer for the next merge.
    sortiert_.swap(zusammen_);
  }
  if (tage > n) Kalenderregeln::MeldeUeberlauf("Der Bereich ist länger als 100000 Tage; ausgewählt wurden die ersten.");
  Melde(a, altesErstes, hatteErstes);
}

void SelectedDatesCollection::WaehleNur(DatumZeit datum) {
  const DatumZeit tag = datum.Datum();
  if (sperrliste_ && sperrliste_->Enthaelt(tag)) throw basis::ArgumentFehler(GesperrtText, "wert");
  Vorgang v(Argumente(), tiefe_);
  auto& a = *v.a;
  const bool hatteErstes = !reihe_.empty();
  const DatumZeit altesErstes = hatteErstes ? reihe_.front() : DatumZeit{};
  // A day that was already selected is not reported as added. Choosing 5 from 3, 5, 8 reports 3
  // and 8 as removed; choosing it when it stands alone leaves both lists empty, so no event is
  // raised.
  bool hatte = false;
  for (const DatumZeit d : reihe_) {
    if (Tag(d) == Tag(tag)) {
      hatte = true;
    } else {
      a.weg_.push_back(d);
    }
  }
  reihe_.clear();
  sortiert_.clear();
  reihe_.push_back(tag);
  sortiert_.push_back(Tag(tag));
  if (!hatte) a.hinzu_.push_back(tag);
  Melde(a, altesErstes, hatteErstes);
}

void SelectedDatesCollection::Entferne(DatumZeit datum) {
  const auto it = std::lower_bound(sortiert_.begin(), sortiert_.end(), Tag(datum));
  if (it == sortiert_.end() || *it != Tag(datum)) return;
  Vorgang v(Argumente(), tiefe_);
  auto& a = *v.a;
  const DatumZeit altesErstes = reihe_.front();
  sortiert_.erase(it);
  // Dereferenced unchecked below: the day was found in sortiert_, and both arrays hold the same
  // days.
  const auto r = std::find_if(reihe_.begin(), reihe_.end(), [&](DatumZeit d) { return Tag(d) == Tag(datum); });
  a.weg_.push_back(*r);
  reihe_.erase(r);
  Melde(a, altesErstes, true);
}

void SelectedDatesCollection::Leere() {
  if (reihe_.empty()) return;
  Vorgang v(Argumente(), tiefe_);
  auto& a = *v.a;
  const DatumZeit altesErstes = reihe_.front();
  a.weg_.assign(reihe_.begin(), reihe_.end());
  reihe_.clear();
  sortiert_.clear();
  Melde(a, altesErstes, true);
}

bool CalendarBlackoutDatesCollection::Enthaelt(DatumZeit datum) const noexcept {
  const std::int64_t t = datum.Ticks() / DatumZeit::TicksProTag;
  // Ranges are stored as added, possibly overlapping, hence the linear scan with both ends
  // included.
  for (const auto& [von, bis] : bereiche_)
    if (t >= von && t <= bis) return true;
  return false;
}

void CalendarBlackoutDatesCollection::Add(DatumZeit von, DatumZeit bis) {
  std::int64_t a = von.Ticks() / DatumZeit::TicksProTag, b = bis.Ticks() / DatumZeit::TicksProTag;
  // Reversed ends are swapped because Enthaelt and IrgendeinIn both rely on ascending bounds.
  if (a > b) std::swap(a, b);
  if (kalender_) {
    const auto lo = DatumZeit::AusTicks(a * DatumZeit::TicksProTag),
               hi = DatumZeit::AusTicks(b * DatumZeit::TicksProTag);
    if (lo && hi && kalender_->SelectedDates().IrgendeinIn(*lo, *hi))
      throw basis::ArgumentFehler("Ein ausgewähltes Datum kann nicht gesperrt werden.", "wert");
  }
  // Reached only after the selection check, so a refused range leaves the list unchanged.
  bereiche_.emplace_back(a, b);
  if (kalender_) kalender_->Aktualisiere();
}

void CalendarBlackoutDatesCollection::Clear() {
  if (bereiche_.empty()) return;
  bereiche_.clear();
  if (kalender_) kalender_->Aktualisiere();
}

}  // namespace varnek::ui
