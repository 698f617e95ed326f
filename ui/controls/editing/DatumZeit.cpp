/*
 * Converts between tick counts and calendar fields by way of a day number, where day 0 is 1
 * January of year 1. Tagnummer turns a date into that number and AusTagnummer reverses it; both
 * count years from March, in eras of 400 years. The factories and additions check the range before
 * they call the private constructor, which checks nothing, so ticks_ stays between 0 and
 * HoechsteTicks and the getters can divide without regard to sign.
 */
#include "ui/controls/editing/DatumZeit.h"

#include <algorithm>

namespace varnek::ui {

namespace {

// Rounds the quotient down where C++ rounds towards zero: -1 / 400 is 0 with a remainder, so the
// result becomes -1. Dates before March of year 0 depend on this.
std::int64_t Unten(std::int64_t a, std::int64_t b) noexcept {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Shift the year to begin in March, so that the leap day closes it.
struct Ziviltag {
  std::int64_t jahr;
  int monat, tag;
};

// Day 0 gives z = 306, era 0, year of era 0, day of year 306, mp = 1532 / 153 = 10 and so 1
// January; the January correction then lifts the year from 0 to 1.
Ziviltag AusTagnummer(std::int64_t n) noexcept {
  // Day number of 1 March of year 0 is -306.
  const std::int64_t z = n + 306;
  const std::int64_t aera = Unten(z, 146'097);
  const std::int64_t tage = z - aera * 146'097;  // 0 … 146096
  // Takes out the leap days so that 365 divides evenly. On the last day of an era, 146096, the sum
  // is 146096 - 100 + 4 - 1 = 145999, which gives year 399; without the last term it would be 400.
  const std::int64_t jahrDerAera = (tage - tage / 1460 + tage / 36'524 - tage / 146'096) / 365;
  const std::int64_t tagImJahr = tage - (365 * jahrDerAera + jahrDerAera / 4 - jahrDerAera / 100);
  const std::int64_t mp = (5 * tagImJahr + 2) / 153;
  const int tag = static_cast<int>(tagImJahr - (153 * mp + 2) / 5 + 1);
  // mp counts from March as 0, so 10 and 11 are January and February, which belong to the
  // following calendar year.
  const int monat = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t jahr = jahrDerAera + aera * 400 + (monat <= 2 ? 1 : 0);
  return {jahr, monat, tag};
}

}  // namespace

bool DatumZeit::Schaltjahr(int jahr) noexcept { return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0; }

int DatumZeit::TageImMonat(int jahr, int monat) noexcept {
  static constexpr int laenge[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (monat < 1 || monat > 12) return 0;
  return monat == 2 && Schaltjahr(jahr) ? 29 : laenge[monat - 1];
}

// For 1 January of year 1, j is 0 and mp is 10, so tagImJahr is 306 and the result 0. The month is
// not checked here.
std::int64_t DatumZeit::Tagnummer(std::int64_t jahr, int monat, int tag) noexcept {
  const std::int64_t j = monat <= 2 ? jahr - 1 : jahr;
  const std::int64_t aera = Unten(j, 400);
  const std::int64_t jahrDerAera = j - aera * 400;
  const std::int64_t mp = monat > 2 ? monat - 3 : monat + 9;
  const std::int64_t tagImJahr = (153 * mp + 2) / 5 + tag - 1;
  const std::int64_t tagDerAera = jahrDerAera * 365 + jahrDerAera / 4 - jahrDerAera / 100 + tagImJahr;
  return aera * 146'097 + tagDerAera - 306;
}

int DatumZeit::WochentagDer(std::int64_t tagnummer) noexcept {
  // 1 January of year 1 was a Monday.
  return static_cast<int>(((tagnummer + 1) % 7 + 7) % 7);
}

std::optional<DatumZeit> DatumZeit::AusTicks(std::int64_t ticks, DatumArt art) noexcept {
  if (ticks < 0 || ticks > HoechsteTicks) return std::nullopt;
  return DatumZeit(ticks, art);
}

std::optional<DatumZeit> DatumZeit::Aus(int jahr, int monat, int tag, int stunde, int minute, int sekunde,
                                        DatumArt art) noexcept {
  // A month outside 1 to 12 has no test of its own: TageImMonat returns 0 for it, so no day can
  // pass.
  if (jahr < 1 || jahr > 9999 || tag < 1 || tag > TageImMonat(jahr, monat)) return std::nullopt;
  if (stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0 || sekunde > 59) return std::nullopt;
  const std::int64_t sekunden = stunde * 3600 + minute * 60 + sekunde;
  return DatumZeit(Tagnummer(jahr, monat, tag) * TicksProTag + sekunden * TicksProSekunde, art);
}

DatumZeit::Felder DatumZeit::Zerlege() const noexcept {
  const Ziviltag z = AusTagnummer(ticks_ / TicksProTag);
  return {static_cast<int>(z.jahr), z.monat, z.tag};
}

int DatumZeit::Jahr() const noexcept { return Zerlege().jahr; }
int DatumZeit::Monat() const noexcept { return Zerlege().monat; }
int DatumZeit::Tag() const noexcept { return Zerlege().tag; }
int DatumZeit::TagImJahr() const noexcept {
  const Felder f = Zerlege();
  return static_cast<int>(ticks_ / TicksProTag - Tagnummer(f.jahr, 1, 1)) + 1;
}
int DatumZeit::Stunde() const noexcept { return static_cast<int>(ticks_ % TicksProTag / (3600 * TicksProSekunde)); }
int DatumZeit::Minute() const noexcept {
  return static_cast<int>(ticks_ % (3600 * TicksProSekunde) / (60 * TicksProSekunde));
}
int DatumZeit::Sekunde() const noexcept { return static_cast<int>(ticks_ % (60 * TicksProSekunde) / TicksProSekunde); }
int DatumZeit::Wochentag() const noexcept { return WochentagDer(ticks_ / TicksProTag); }
DatumZeit DatumZeit::Datum() const noexcept { return DatumZeit(ticks_ - ticks_ % TicksProTag, art_); }

std::optional<DatumZeit> DatumZeit::Plus(Zeitspanne spanne) const noexcept {
  const std::int64_t d = spanne.count();
  // Both limits are compared by subtraction, since adding an extreme span to ticks_ first could
  // overflow.
  if (d > HoechsteTicks - ticks_ || d < -ticks_) return std::nullopt;
  return DatumZeit(ticks_ + d, art_);
}

std::optional<DatumZeit> DatumZeit::PlusTage(std::int64_t tage) const noexcept {
  // Bounding the days first keeps the multiplication below within 64 bits.
  if (tage > TageBis10000 || tage < -TageBis10000) return std::nullopt;
  return Plus(Zeitspanne(tage * TicksProTag));
}

std::optional<DatumZeit> DatumZeit::PlusMonate(std::int64_t monate) const noexcept {
  if (monate > 120'000 || monate < -120'000) return std::nullopt;
  const Felder f = Zerlege();
  // Counts months since year 0. 31 January 2024 plus 1 gives 24289, hence year 2024, month 2, and
  // the day is cut from 31 to 29. Going back a month then yields 29 January, not the 31st.
  const std::int64_t index = static_cast<std::int64_t>(f.jahr) * 12 + (f.monat - 1) + monate;
  const std::int64_t jahr = Unten(index, 12);
  if (jahr < 1 || jahr > 9999) return std::nullopt;
  const int monat = static_cast<int>(index - jahr * 12) + 1;
  const int tag = std::min(f.tag, TageImMonat(static_cast<int>(jahr), monat));
  return DatumZeit(Tagnummer(jahr, monat, tag) * TicksProTag + ticks_ % TicksProTag, art_);
}

std::optional<DatumZeit> DatumZeit::PlusJahre(std::int64_t jahre) const noexcept {
  if (jahre > 10'000 || jahre < -10'000) return std::nullopt;
  return PlusMonate(jahre * 12);
}

}  // namespace varnek::ui
