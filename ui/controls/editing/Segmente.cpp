/*
 * Maps the parts of a date pattern to numbers and back. Zerlege cuts a pattern into parts; Lies
 * and Bereich then give a part's number and limits for a date, and Setze returns a changed copy.
 * Dreh builds on these three. No state is kept between calls, and a result that cannot be formed
 * falls back to the date passed in.
 */
#include "ui/controls/editing/Segmente.h"

#include <algorithm>

#include "ui/controls/editing/Musterzerleger.h"

namespace varnek::ui::Segmente {

namespace {

constexpr std::int64_t Stunde = 3600 * DatumZeit::TicksProSekunde;

// The same day with another clock time part; the value stays inside its day.
DatumZeit MitZeit(DatumZeit d, std::int32_t h, std::int32_t m, std::int32_t s) noexcept {
  // The day is cut off by whole-day ticks and the fraction of a second is carried over separately.
  // Setting minute 45 on 10:20:30.5 therefore gives 10:45:30.5.
  const std::int64_t tag = d.Ticks() - d.Ticks() % DatumZeit::TicksProTag;
  const std::int64_t rest = d.Ticks() % DatumZeit::TicksProSekunde;
  const std::int64_t neu = tag + (h * 3600LL + m * 60LL + s) * DatumZeit::TicksProSekunde + rest;
  return DatumZeit::AusTicks(neu, d.Art()).value_or(d);
}

}  // namespace

bool IstBearbeitbar(Segmentart art) noexcept {
  const auto a = static_cast<std::uint8_t>(art);
  // Relies on the numeric order of Segmentart: Literal (0) and Wochentag (11) lie outside the
  // editable range. A new kind must be numbered with this test and the one in IstZahl in mind.
  return a >= 1 && a <= 10;
}

bool IstZahl(Segmentart art) noexcept {
  const auto a = static_cast<std::uint8_t>(art);
  // Leaves out MonatName (3) and Tageshaelfte (10), which are editable but are not typed as
  // digits.
  return a == 1 || a == 2 || (a >= 4 && a <= 9);
}

std::int32_t Lies(Segmentart art, DatumZeit d) noexcept {
  switch (art) {
    case Segmentart::Tag: return d.Tag();
    case Segmentart::MonatZahl:
    case Segmentart::MonatName: return d.Monat();
    case Segmentart::JahrKurz:
    case Segmentart::JahrVoll: return d.Jahr();
    case Segmentart::Stunde: return d.Stunde();
    case Segmentart::StundeZwoelf: {
      // Hours 0 and 12 both leave remainder 0 and read as 12, while 15 reads as 3.
      const int h = d.Stunde() % 12;
      return h == 0 ? 12 : h;
    }
    case Segmentart::Minute: return d.Minute();
    case Segmentart::Sekunde: return d.Sekunde();
    case Segmentart::Tageshaelfte: return d.Stunde() >= 12 ? 1 : 0;
    default: return 0;
  }
}

std::pair<std::int32_t, std::int32_t> Bereich(Segmentart art, DatumZeit d) noexcept {
  switch (art) {
    case Segmentart::Tag: return {1, DatumZeit::TageImMonat(d.Jahr(), d.Monat())};
    case Segmentart::MonatZahl:
    case Segmentart::MonatName: return {1, 12};
    case Segmentart::JahrKurz:
    case Segmentart::JahrVoll: return {1, 9999};
    case Segmentart::Stunde: return {0, 23};
    case Segmentart::StundeZwoelf: return {1, 12};
    case Segmentart::Minute:
    case Segmentart::Sekunde: return {0, 59};
    case Segmentart::Tageshaelfte: return {0, 1};
    default: return {0, 0};
  }
}

DatumZeit Datum(std::int32_t jahr, std::int32_t monat, std::int32_t tag, DatumZeit quelle) noexcept {
  jahr = std::clamp(jahr, 1, 9999);
  monat = std::clamp(monat, 1, 12);
  // The day is limited last because its maximum depends on the year and month already clamped.
  // Moving 31 January 2023 to month 2 gives 28 February.
  tag = std::clamp(tag, 1, DatumZeit::TageImMonat(jahr, monat));
  const std::int64_t zeit = quelle.Ticks() % DatumZeit::TicksProTag;
  return DatumZeit::AusTicks(DatumZeit::Tagnummer(jahr, monat, tag) * DatumZeit::TicksProTag + zeit, quelle.Art())
      .value_or(quelle);
}

DatumZeit Setze(Segmentart art, DatumZeit d, std::int64_t zahl) noexcept {
  const auto [min, max] = Bereich(art, d);
  // Clamped in 64 bits before narrowing, so a huge number ends at the limit instead of being cut
  // to an unrelated value.
  const auto n = static_cast<std::int32_t>(std::clamp<std::int64_t>(zahl, min, max));
  switch (art) {
    case Segmentart::Tag: return Datum(d.Jahr(), d.Monat(), n, d);
    case Segmentart::MonatZahl:
    case Segmentart::MonatName: return Datum(d.Jahr(), n, d.Tag(), d);
    case Segmentart::JahrKurz:
    case Segmentart::JahrVoll: return Datum(n, d.Monat(), d.Tag(), d);
    case Segmentart::Stunde: return MitZeit(d, n, d.Minute(), d.Sekunde());
    // Keeps the half of the day. At 15:00, n = 12 gives 12 + 0 = 12 o'clock, and n = 3 gives 15.
    case Segmentart::StundeZwoelf: return MitZeit(d, (d.Stunde() >= 12 ? 12 : 0) + n % 12, d.Minute(), d.Sekunde());
    case Segmentart::Minute: return MitZeit(d, d.Stunde(), n, d.Sekunde());
    case Segmentart::Sekunde: return MitZeit(d, d.Stunde(), d.Minute(), n);
    case Segmentart::Tageshaelfte:
      if (n == 1 && d.Stunde() < 12) return d.Plus(Zeitspanne(12 * Stunde)).value_or(d);
      if (n == 0 && d.Stunde() >= 12) return d.Plus(Zeitspanne(-12 * Stunde)).value_or(d);
      return d;
    default: return d;
  }
}

DatumZeit Dreh(Segmentart art, DatumZeit d, std::int32_t schritt) noexcept {
  if (!IstBearbeitbar(art)) return d;
  // There are only two values, so the size and sign of the step do not matter.
  if (art == Segmentart::Tageshaelfte) return Setze(art, d, 1 - Lies(art, d));
  std::int64_t n = static_cast<std::int64_t>(Lies(art, d)) + schritt;
  const auto [min, max] = Bereich(art, d);
  if (art == Segmentart::JahrKurz || art == Segmentart::JahrVoll) {
    // Years stop at the ends, whereas the other parts wrap: minute 59 plus 1 becomes 0 and the
    // hour stays as it is.
    if (n < 1 || n > 9999) return d;
  } else if (n > max) {
    n = min;
  } else if (n < min) {
    n = max;
  }
  return Setze(art, d, n);
}

Zerlegung Zerlege(std::u16string_view muster, std::span<Segmentteil> teile) noexcept {
  Zerlegung z;
  std::int32_t position = 0;
  while (auto t = Musterzerleger::Naechster(muster, position, true)) {
    position = t->ende;
    // Adjoining literals grow into one part. This runs before the capacity test, so a literal can
    // still extend the last part of a full span.
    if (!t->feld && z.anzahl > 0 && teile[static_cast<std::size_t>(z.anzahl - 1)].art == Segmentart::Literal) {
      teile[static_cast<std::size_t>(z.anzahl - 1)].ende = t->ende;
      continue;
    }
    if (z.anzahl >= static_cast<std::int32_t>(teile.size())) {
      z.ueberlauf = true;
      break;
    }
    Segmentteil teil{Segmentart::Literal, t->start, t->ende, 0};
    if (t->feld) {
      teil.anzahl = t->anzahl;
      // Three or more letters select the long kind: MM is a month number and MMM a month name.
      const bool lang = t->anzahl > 2;
      switch (t->buchstabe) {
        case u'H': teil.art = Segmentart::Stunde; break;
        case u'M': teil.art = lang ? Segmentart::MonatName : Segmentart::MonatZahl; break;
        case u'd': teil.art = lang ? Segmentart::Wochentag : Segmentart::Tag; break;
        case u'h': teil.art = Segmentart::StundeZwoelf; break;
        case u'm': teil.art = Segmentart::Minute; break;
        case u's': teil.art = Segmentart::Sekunde; break;
        case u'y': teil.art = lang ? Segmentart::JahrVoll : Segmentart::JahrKurz; break;
        default: teil.art = Segmentart::Tageshaelfte; break;
      }
    }
    teile[static_cast<std::size_t>(z.anzahl++)] = teil;
  }
  return z;
}

}  // namespace varnek::ui::Segmente
