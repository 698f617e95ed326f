#pragma once
// A calendar date and clock time: 100-ns ticks from 1 January of year 1 (proleptic Gregorian) to
// the last tick of 31 December 9999, with a kind. Values compare by their ticks alone; additions
// that leave the range give no value instead of failing.
#include <compare>
#include <cstdint>
#include <optional>

#include "ui/core/Dispatcher.h"

namespace varnek::ui {

enum class DatumArt : std::uint8_t { Unbestimmt = 0, Utc = 1, Lokal = 2 };

class DatumZeit {
public:
  static constexpr std::int64_t TicksProSekunde = 10'000'000;
  static constexpr std::int64_t TicksProTag = 86'400 * TicksProSekunde;
  static constexpr std::int64_t TageBis10000 = 3'652'059;
  static constexpr std::int64_t HoechsteTicks = TageBis10000 * TicksProTag - 1;

  constexpr DatumZeit() noexcept = default;

  static std::optional<DatumZeit> AusTicks(std::int64_t ticks, DatumArt art = DatumArt::Unbestimmt) noexcept;
  // None unless the fields form a valid date and time of years 1 to 9999.
  static std::optional<DatumZeit> Aus(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0,
                                      DatumArt art = DatumArt::Unbestimmt) noexcept;

  static bool Schaltjahr(int jahr) noexcept;
  // 0 for a month outside 1 to 12.
  static int TageImMonat(int jahr, int monat) noexcept;
  // Days from 1 January of year 1 to the given date (negative before it); any year, month 1 to 12.
  static std::int64_t Tagnummer(std::int64_t jahr, int monat, int tag) noexcept;
  // Sunday 0 to Saturday 6 of a day number.
  static int WochentagDer(std::int64_t tagnummer) noexcept;

  constexpr std::int64_t Ticks() const noexcept { return ticks_; }
  constexpr DatumArt Art() const noexcept { return art_; }
  int Jahr() const noexcept;
  int Monat() const noexcept;
  int Tag() const noexcept;
  int TagImJahr() const noexcept;  // 1 to 366
  int Stunde() const noexcept;
  int Minute() const noexcept;
  int Sekunde() const noexcept;
  int Wochentag() const noexcept;  // Sunday 0
  // The same day at midnight, kind kept.
  DatumZeit Datum() const noexcept;

  std::optional<DatumZeit> Plus(Zeitspanne spanne) const noexcept;
  std::optional<DatumZeit> PlusTage(std::int64_t tage) const noexcept;
  // The day is cut to the target month's length.
  std::optional<DatumZeit> PlusMonate(std::int64_t monate) const noexcept;
  std::optional<DatumZeit> PlusJahre(std::int64_t jahre) const noexcept;

  friend constexpr bool operator==(DatumZeit a, DatumZeit b) noexcept { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DatumZeit a, DatumZeit b) noexcept { return a.ticks_ <=> b.ticks_; }

private:
  constexpr DatumZeit(std::int64_t ticks, DatumArt art) noexcept : ticks_(ticks), art_(art) {}
  struct Felder {
    int jahr, monat, tag;
  };
  Felder Zerlege() const noexcept;

  std::int64_t ticks_ = 0;
  DatumArt art_ = DatumArt::Unbestimmt;
};

}  // namespace varnek::ui
