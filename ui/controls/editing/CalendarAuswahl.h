#pragma once
// The calendar's selection and its blackout dates. The selection keeps its dates twice: in the
// order they were chosen (position 0 is what SelectedDate mirrors) and as sorted day numbers for
// the queries of every refresh. Each operation raises SelectedDatesChanged once, with one reused
// argument record unless a handler changes the selection again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/controls/editing/DatumZeit.h"
#include "ui/controls/editing/Kalenderregeln.h"
#include "ui/core/RoutedEvent.h"

namespace varnek::ui {

class Calendar;
class CalendarBlackoutDatesCollection;
enum class CalendarSelectionMode : std::uint8_t { SingleDate = 0, SingleRange = 1, MultipleRange = 2, None = 3 };

class SelectedDatesChangedEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  const std::vector<DatumZeit>& AddedItems() const noexcept { return hinzu_; }
  const std::vector<DatumZeit>& RemovedItems() const noexcept { return weg_; }

private:
  friend class SelectedDatesCollection;
  std::vector<DatumZeit> hinzu_;
  std::vector<DatumZeit> weg_;
};

class SelectedDatesCollection {
public:
  using Sperre = std::function<bool(DatumZeit)>;
  static constexpr std::int64_t HoechstTage = 100'000;

  explicit SelectedDatesCollection(Calendar* kalender) noexcept : kalender_(kalender) {}
  SelectedDatesCollection(const SelectedDatesCollection&) = delete;
  SelectedDatesCollection& operator=(const SelectedDatesCollection&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(reihe_.size()); }
  // In selection order; position 0 first.
  DatumZeit operator[](std::int32_t i) const { return reihe_.at(static_cast<std::size_t>(i)); }
  bool Enthaelt(DatumZeit datum) const noexcept;
  bool IrgendeinIn(DatumZeit von, DatumZeit bis) const noexcept;
  OptDatum Fruehestes() const noexcept;
  OptDatum Spaetestes() const noexcept;

  // Every day from `von` towards `bis` that neither the blackout dates nor the predicate block;
  // at most `grenze` days counted from `von`, the overflow reported once.
  void WaehleBereich(DatumZeit von, DatumZeit bis, bool ersetze, std::int64_t grenze, const Sperre* gesperrt);
  // Exactly this date; a blackout date is refused with an argument error and nothing changes.
  void WaehleNur(DatumZeit datum);
  void Entferne(DatumZeit datum);
  void Leere();
  CalendarSelectionMode Modus() const noexcept { return modus_; }
  void SetzeModus(CalendarSelectionMode m) noexcept { modus_ = m; }
  void SetzeSperrliste(const CalendarBlackoutDatesCollection* liste) noexcept { sperrliste_ = liste; }

private:
  struct Vorgang;
  static std::int64_t Tag(DatumZeit d) noexcept { return d.Ticks() / DatumZeit::TicksProTag; }
  void Melde(SelectedDatesChangedEventArgs& a, DatumZeit altesErstes, bool hatteErstes);
  SelectedDatesChangedEventArgs& Argumente();

  Calendar* kalender_;
  const CalendarBlackoutDatesCollection* sperrliste_ = nullptr;
  CalendarSelectionMode modus_ = CalendarSelectionMode::SingleDate;
  std::vector<DatumZeit> reihe_;
  std::vector<std::int64_t> sortiert_;
  std::vector<std::int64_t> zusammen_;
  std::unique_ptr<SelectedDatesChangedEventArgs> args_;
  std::int32_t tiefe_ = 0;
};

// Closed ranges of days that cannot be selected. A range over a selected date is refused.
class CalendarBlackoutDatesCollection {
public:
  explicit CalendarBlackoutDatesCollection(Calendar* kalender) noexcept : kalender_(kalender) {}
  CalendarBlackoutDatesCollection(const CalendarBlackoutDatesCollection&) = delete;
  CalendarBlackoutDatesCollection& operator=(const CalendarBlackoutDatesCollection&) = delete;

  bool Enthaelt(DatumZeit datum) const noexcept;
  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(bereiche_.size()); }
  void Add(DatumZeit von, DatumZeit bis);
  void Add(DatumZeit tag) { Add(tag, tag); }
  void Clear();

private:
  Calendar* kalender_;
  std::vector<std::pair<std::int64_t, std::int64_t>> bereiche_;
};

}  // namespace varnek::ui
