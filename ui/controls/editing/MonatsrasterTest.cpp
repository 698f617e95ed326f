// The calendar's coercions, today's date, the two-digit year and the three grids.
#include "ui/controls/editing/Monatsraster.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/editing/Kalenderregeln.h"
#include "ui/controls/editing/Ortszeitquelle.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {
namespace {

// The optional is dereferenced unchecked, so pass only dates that exist.
DatumZeit D(int j, int m, int t, int h = 0) { return *DatumZeit::Aus(j, m, t, h); }

// 1 June 2025 is a Sunday, which makes it the case where a full row of May precedes the month.
// Cells 0 to 6 are 25 to 31 May, 7 to 36 are June, and 37 to 41 are 1 to 5 July.
TEST(Monatsraster, JuniZweitausendfuenfundzwanzig) {
  const auto so = Monatsraster::Fuer(D(2025, 6, 17, 13), 0);
  EXPECT_EQ(so.vortage, 7);
  EXPECT_EQ(so.tageImMonat, 30);
  EXPECT_EQ(*Monatsraster::Tag(so, 0), D(2025, 5, 25));
  EXPECT_EQ(*Monatsraster::Tag(so, 7), D(2025, 6, 1));
  EXPECT_EQ(*Monatsraster::Tag(so, 41), D(2025, 7, 5));
  EXPECT_FALSE(Monatsraster::Tag(so, 42));
  EXPECT_FALSE(Monatsraster::Tag(so, -1));
  const auto mo = Monatsraster::Fuer(D(2025, 6, 1), 1);
  EXPECT_EQ(mo.vortage, 6);
  EXPECT_EQ(*Monatsraster::Tag(mo, 0), D(2025, 5, 26));
  // All four numbers leave 1 modulo 7, so they must give the Monday grid, including the stored
  // first weekday, since the comparison covers every field.
  for (const int w : {-6, 8, 1 + 7 * 1000, INT_MIN + 3}) EXPECT_EQ(Monatsraster::Fuer(D(2025, 6, 1), w), mo) << w;
  EXPECT_EQ(Monatsraster::Fuer(D(2025, 6, 1), INT_MIN).ersterWochentag, ((INT_MIN % 7) + 7) % 7);
  // The time of day must not matter: 23:00 still falls into its own day's cell, at the first cell
  // as at the last.
  EXPECT_EQ(Monatsraster::Zelle(so, D(2025, 5, 25, 23)), 0);
  EXPECT_EQ(Monatsraster::Zelle(so, D(2025, 7, 5, 23)), 41);
  EXPECT_EQ(Monatsraster::Zelle(so, D(2025, 7, 6)), -1);
  EXPECT_EQ(Monatsraster::Zelle(so, D(2025, 5, 24, 23)), -1);
}

TEST(Monatsraster, RaenderDesBereichs) {
  const auto erster = Monatsraster::Fuer(D(1, 1, 1), 0);  // a Monday
  // One leading day puts the grid's start a day before tick 0, so cell 0 has no date while cell 1
  // is the first day there is.
  EXPECT_EQ(erster.vortage, 1);
  EXPECT_FALSE(Monatsraster::Tag(erster, 0));
  EXPECT_EQ(*Monatsraster::Tag(erster, 1), D(1, 1, 1));
  EXPECT_EQ(Monatsraster::Zelle(erster, D(1, 1, 1)), 1);
  const auto letzter = Monatsraster::Fuer(D(9999, 12, 31), 1);
  // December 9999 begins on a Wednesday: 2 leading days and 31 of the month make 33, so cell 32 is
  // the last date and cell 33 is empty.
  const std::int32_t nach = letzter.vortage + 31;
  EXPECT_EQ(*Monatsraster::Tag(letzter, nach - 1), D(9999, 12, 31));
  EXPECT_FALSE(Monatsraster::Tag(letzter, nach));
  EXPECT_FALSE(Monatsraster::Tag(letzter, 41));
  const auto iso = Kalenderformat::Vorlage(u"de-CH");
  // Monday rows run off the range: the nearest dated day stands in for the Thursday.
  EXPECT_EQ(Monatsraster::Wochennummer(letzter, 5, iso.get()), 0);
  // Row 33 / 7 = 4 begins on 27 December and ends, as far as it is dated, on Friday the 31st. Its
  // Thursday, the 30th, still exists.
  EXPECT_GE(Monatsraster::Wochennummer(letzter, nach / 7, iso.get()), 52);
  // With Saturday first, columns 0 and 1 lie before year 1; the Thursday is 4 January in column 5.
  const auto so = Monatsraster::Fuer(D(1, 1, 1), 6);
  EXPECT_EQ(Monatsraster::Wochennummer(so, 0, iso.get()), 1);
}

TEST(Monatsraster, Wochennummern) {
  const auto iso = Kalenderformat::Vorlage(u"de-CH");
  const auto us = Kalenderformat::Vorlage(u"en-US");
  // 1 December 2025 is a Monday, so row 0 holds 24 to 30 November and its Thursday, the 27th,
  // gives week 48. The 29th is cell 35, which makes the row below 5.
  const auto dez = Monatsraster::Fuer(D(2025, 12, 1), 1);
  // The row of 29 December 2025 to 4 January 2026: the Thursday decides.
  const std::int32_t zeile = Monatsraster::Zelle(dez, D(2025, 12, 29)) / 7;
  EXPECT_EQ(*Monatsraster::Tag(dez, zeile * 7), D(2025, 12, 29));
  EXPECT_EQ(Monatsraster::Wochennummer(dez, zeile, iso.get()), 1);
  EXPECT_EQ(Monatsraster::Wochennummer(dez, 0, iso.get()), 48);
  EXPECT_EQ(Monatsraster::Wochennummer(dez, 6, iso.get()), 0);
  EXPECT_EQ(Monatsraster::Wochennummer(dez, -1, iso.get()), 0);
  const auto jan = Monatsraster::Fuer(D(2026, 1, 1), 0);
  EXPECT_EQ(Monatsraster::Wochennummer(jan, 0, us.get()), 1);  // its last day is 3 January
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { Monatsraster::Wochennummer(jan, 0, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „format“)");
}

TEST(Monatsraster, JahrUndJahrzehnt) {
  const auto j = Jahresraster::Fuer(*DatumZeit::Aus(2026, 5, 7, 1, 0, 0, DatumArt::Utc));
  EXPECT_EQ(j.jahr, 2026);
  EXPECT_EQ(*Jahresraster::Monat(j, 0), D(2026, 1, 1));
  // The month cells take over the kind of the date the grid was made from.
  EXPECT_EQ(Jahresraster::Monat(j, 11)->Art(), DatumArt::Utc);
  EXPECT_FALSE(Jahresraster::Monat(j, 12));
  EXPECT_FALSE(Jahresraster::Monat(j, -1));
  EXPECT_EQ(*Jahrzehntraster::Jahr({2020}, 0), 2019);
  EXPECT_EQ(*Jahrzehntraster::Jahr({2020}, 11), 2030);
  EXPECT_FALSE(Jahrzehntraster::Jahr({2020}, 12));
  // The index is rejected before it enters the sum, so even the smallest integer is harmless.
  EXPECT_FALSE(Jahrzehntraster::Jahr({2020}, INT_MIN));
  EXPECT_FALSE(Jahrzehntraster::Jahr({0}, 0));
  EXPECT_FALSE(Jahrzehntraster::Jahr({0}, 1));  // year 0
  EXPECT_EQ(*Jahrzehntraster::Jahr({0}, 2), 1);
  // 9990 + 11 - 1 is 10000, one past the last year; the cell before it still gives 9999.
  EXPECT_FALSE(Jahrzehntraster::Jahr({9990}, 11));
  EXPECT_EQ(*Jahrzehntraster::Jahr({9990}, 10), 9999);
  EXPECT_FALSE(Jahrzehntraster::Jahr({INT_MAX}, 11));
}

// Pins how the bounds act on each other. The results carry no time of day, even where the inputs
// do.
TEST(Kalenderregeln, Koerzierungen) {
  using namespace Kalenderregeln;
  // The two bounds contradict each other here, 10 May against 5 May, and the lower one wins.
  EXPECT_EQ(KoerziereAnzeige(D(2026, 5, 1, 9), D(2026, 5, 10, 8), D(2026, 5, 5)), D(2026, 5, 10));
  EXPECT_EQ(KoerziereAnzeige(D(2026, 5, 9, 9), std::nullopt, D(2026, 5, 5, 3)), D(2026, 5, 5));
  EXPECT_EQ(KoerziereAnzeige(D(2026, 5, 3, 9), D(2026, 5, 1), D(2026, 5, 5)), D(2026, 5, 3));
  EXPECT_FALSE(KoerziereStart(std::nullopt, D(2026, 1, 1)));
  EXPECT_EQ(*KoerziereStart(D(2026, 5, 3, 7), D(2026, 5, 1, 9)), D(2026, 5, 1));
  EXPECT_EQ(*KoerziereStart(D(2026, 5, 3, 7), D(2026, 5, 4)), D(2026, 5, 3));
  // The third argument shortens the end from 20 to 10 May. Two lines on it lies before the start
  // of 15 May and is ignored, so the 20th stays.
  EXPECT_EQ(*KoerziereEnde(D(2026, 5, 1), D(2026, 5, 20), D(2026, 5, 10)), D(2026, 5, 10));
  EXPECT_EQ(*KoerziereEnde(D(2026, 5, 1), D(2026, 5, 20), std::nullopt), D(2026, 5, 20));
  EXPECT_EQ(*KoerziereEnde(D(2026, 5, 15, 4), D(2026, 5, 20), D(2026, 5, 10)), D(2026, 5, 20));
  // Without a start there is no end either, whatever the other two say.
  EXPECT_FALSE(KoerziereEnde(std::nullopt, D(2026, 5, 20), D(2026, 5, 10)));
}

TEST(Kalenderregeln, UeberlaufWirdGemeldetNieGeworfen) {
  std::vector<std::string> texte;
  bool werfen = false;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    try {
      // The event carries the exception as a pointer; rethrowing it is the way to reach its type
      // and text.
      std::rethrow_exception(e.Ausnahme);
    } catch (const basis::OperationFehler& f) {
      texte.push_back(f.what());
    }
    e.Behandelt = true;
    // Thrown after the text is stored and the event is marked handled, so it tests only that a
    // failing handler does not reach the caller.
    if (werfen) throw std::runtime_error("Melder kaputt");
  });
  Kalenderregeln::MeldeUeberlauf(std::string("Zu viele Teile."));
  Kalenderregeln::MeldeUeberlauf(std::nullopt);
  werfen = true;
  EXPECT_NO_THROW(Kalenderregeln::MeldeUeberlauf(std::string("x")));
  // Stops the test before the indexing below could read past the end of the list.
  ASSERT_GE(texte.size(), 2u);
  EXPECT_EQ(texte[0], "Zu viele Teile.");
  EXPECT_EQ(texte[1], "Operation is not valid due to the current state of the object.");
}

// The arguments are year, day, month and today. The window ends just short of twenty years ahead:
// from 19 December 2026, 18 December 46 is 2046, but the 19th is already 1946.
TEST(Kalenderregeln, ZweistelligesJahr) {
  const DatumZeit heute = D(2026, 12, 19);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(30, 1, 1, heute), 2030);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(46, 20, 12, heute), 1946);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(46, 19, 12, heute), 1946);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(46, 18, 12, heute), 2046);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(47, 1, 1, heute), 1947);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(45, 31, 12, heute), 2045);
  // In year 50 the century is the first one, so 5 stays year 5. Year 0 does not exist, so 0 moves
  // on to 100.
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(5, 1, 1, D(50, 6, 1)), 5);
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(0, 1, 1, D(50, 6, 1)), 100);
  // Day and month are not checked for being real, and the result must not pass 9999.
  EXPECT_EQ(Datumsleser::ZweistelligesJahr(99, 99, 99, D(9999, 1, 1)), 9999);
}

TEST(Kalenderdienst, HeuteAusDerQuelleUndNachIhremFehler) {
  auto quelle = std::make_shared<test::Testzeitquelle>();
  quelle->utc = D(2026, 12, 28, 23).Ticks();
  // 23:00 UTC on the 28th plus two hours is 01:00 on the 29th, so a result taken from UTC would
  // show the wrong day.
  quelle->versatz = 2 * 3600 * DatumZeit::TicksProSekunde;
  Ortszeitquelle::Setze(quelle);
  EXPECT_EQ(Kalenderdienst::Heute(), D(2026, 12, 29));
  EXPECT_EQ(Kalenderdienst::Heute().Art(), DatumArt::Lokal);
  int gemeldet = 0;
  auto abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++gemeldet;
    e.Behandelt = true;
  });
  // From here the source throws: the failure must be reported once and a date must still come
  // back. That date is not fixed by the test, hence the loose bound on the year.
  quelle->wirft = true;
  const DatumZeit heute = Kalenderdienst::Heute();
  EXPECT_EQ(gemeldet, 1);
  EXPECT_GE(heute.Jahr(), 2024);
  // The source is shared by the whole process, so it is put back for the tests that follow.
  Ortszeitquelle::Setze(nullptr);
  EXPECT_EQ(Ortszeitquelle::Aktuelle(), Ortszeitquelle::System());
}

}  // namespace
}  // namespace varnek::ui
