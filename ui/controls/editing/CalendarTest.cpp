// The calendar's properties and its selection: defaults, refused values, coercions, clicks in
// the four modes as a table, blocked dates inside ranges, the peers' requests and their errors,
// the events and a random click sequence against a model of the selection.
#include "ui/controls/editing/Calendar.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "basis/Fehler.h"
#include "ui/controls/editing/testhilfe/Kalenderprobe.h"

namespace varnek::ui {
namespace {

using test::Kalenderprobe;
using test::Tag;
using M = CalendarSelectionMode;
// Approaches the selection from three sides: property writes, clicks with modifier keys and the
// requests of the accessibility peers. The probe's list meldungen collects reported errors, so
// silent coercions can be told from reported refusals. Clicks carry a key mask built from these
// two constants, which are separate bits, so 6 means both keys. Where selection order matters,
// Liste turns it into text; the random test instead compares sets with a small model that is
// updated before each click.
constexpr std::uint8_t Strg = 2, Umsch = 4;

// The year is left out and a space follows each date, so 3 and 4 June read 6/3 6/4 with a trailing
// space. The order is kept, so comparing two such texts also compares selection order.
std::string Liste(const std::vector<DatumZeit>& v) {
  std::string s;
  for (const DatumZeit d : v) s += std::to_string(d.Monat()) + "/" + std::to_string(d.Tag()) + " ";
  return s;
}

TEST(Calendar, GrundwerteUndAbgewieseneWerte) {
  Kalenderprobe p(Tag(2026, 6, 1));
  Calendar& k = *p.k;
  auto frisch = FrameworkElement::Neu<Calendar>();
  EXPECT_EQ(frisch->DisplayMode(), CalendarMode::Month);
  EXPECT_EQ(frisch->SelectionMode(), M::SingleDate);
  EXPECT_TRUE(frisch->IsTodayHighlighted());
  EXPECT_FALSE(frisch->ShowWeekNumbers());
  EXPECT_FALSE(frisch->SelectedDate());
  EXPECT_FALSE(frisch->DisplayDateStart());
  EXPECT_FALSE(frisch->DisplayDateEnd());
  EXPECT_EQ(frisch->DisplayDate().Ticks(), 0);
  EXPECT_FALSE(frisch->Focusable());
  // Without a template: no cells, yet selection, paging and the peers' texts work.
  frisch->SetzeMonatsraster(3, 1);
  frisch->SetDisplayDate(Tag(2026, 6, 1));
  frisch->PeerWaehle(Tag(2026, 7, 4));
  EXPECT_EQ(frisch->SelectedDate(), Tag(2026, 7, 4));
  frisch->Blaettere(1);
  EXPECT_EQ(frisch->DisplayDate(), Tag(2026, 7, 1));
  EXPECT_EQ(frisch->ZielKnopf(), nullptr);
  EXPECT_EQ(frisch->get_Tabelle(), nullptr);
  EXPECT_EQ(Kalenderprobe::U8(frisch->Zeitraum()), "Juli 2026 – September 2026");

  k.SetFirstDayOfWeek(3);
  // A refused value must leave the earlier one in place, hence the 3 set just before.
  EXPECT_THROW(k.SetFirstDayOfWeek(7), basis::ArgumentFehler);
  EXPECT_THROW(k.SetFirstDayOfWeek(-1), basis::ArgumentFehler);
  EXPECT_EQ(k.FirstDayOfWeek(), 3);
  EXPECT_EQ(k.get_FirstDayOfWeek(), 3);
  k.SetFirstDayOfWeek(std::nullopt);
  EXPECT_EQ(k.get_FirstDayOfWeek(), 1);  // de-CH starts on Monday
  EXPECT_THROW(k.SetDisplayMode(static_cast<CalendarMode>(3)), basis::ArgumentFehler);
  EXPECT_EQ(k.DisplayMode(), CalendarMode::Month);
  k.SetSelectionMode(M::MultipleRange);
  EXPECT_THROW(k.SetSelectionMode(static_cast<M>(4)), basis::ArgumentFehler);
  EXPECT_EQ(k.SelectionMode(), M::MultipleRange);

  k.SetSelectionMode(M::SingleDate);
  k.SetSelectedDate(Tag(2026, 6, 9, 17));
  EXPECT_EQ(*k.SelectedDate(), Tag(2026, 6, 9));
  ASSERT_EQ(k.SelectedDates().Count(), 1);
  EXPECT_EQ(k.SelectedDates()[0], Tag(2026, 6, 9));

  // The display range: the date part, held between start and end; a start after the earliest
  // selected date gives way to it.
  k.SetDisplayDateStart(Tag(2026, 6, 20));
  EXPECT_EQ(*k.DisplayDateStart(), Tag(2026, 6, 9));
  k.SetSelectedDate(std::nullopt);
  EXPECT_EQ(*k.DisplayDateStart(), Tag(2026, 6, 20));
  EXPECT_EQ(k.DisplayDate(), Tag(2026, 6, 20));
  k.SetDisplayDateEnd(Tag(2026, 8, 3, 5));
  EXPECT_EQ(*k.DisplayDateEnd(), Tag(2026, 8, 3));
  k.SetDisplayDate(Tag(2027, 1, 1));
  EXPECT_EQ(k.DisplayDate(), Tag(2026, 8, 3));
  k.SetDisplayDate(Tag(2020, 1, 1, 8));
  EXPECT_EQ(k.DisplayDate(), Tag(2026, 6, 20));
  k.SetDisplayDateEnd(Tag(2026, 1, 1));  // before the start: the start wins
  EXPECT_EQ(*k.DisplayDateEnd(), Tag(2026, 6, 20));
  EXPECT_TRUE(p.meldungen.empty());
}

TEST(Calendar, KlicksInDenVierArten) {
  struct Klick {
    int tag;
    std::uint8_t tasten;
  };
  struct Fall {
    const char* was;
    M modus;
    std::vector<Klick> klicks;
    std::vector<int> erwartet;  // June days, in selection order
    int anker;                  // 0: none
  };
  // From anchor 3 back to 1 the range runs downwards and gives 3, 2, 1. In the Ctrl+Shift row the
  // anchor stays at 3, because Ctrl clicks do not move it, and 3 to 12 adds only the days not yet
  // there. In the row without an anchor the range starts at the focus date, 1 June, and sets no
  // anchor.
  const Fall faelle[] = {
      {"Einzeldatum ersetzt", M::SingleDate, {{3, 0}, {5, 0}}, {5}, 0},
      {"Einzeldatum Strg hebt auf", M::SingleDate, {{3, 0}, {3, Strg}}, {}, 0},
      {"Einzeldatum Strg waehlt anderes", M::SingleDate, {{3, 0}, {4, Strg}}, {4}, 0},
      {"Einzeldatum Umschalt waehlt eines", M::SingleDate, {{3, 0}, {6, Umsch}}, {6}, 0},
      {"Bereich 3 bis 7", M::SingleRange, {{3, 0}, {7, Umsch}}, {3, 4, 5, 6, 7}, 3},
      {"Bereich dann zurueck auf 1", M::SingleRange, {{3, 0}, {7, Umsch}, {1, Umsch}}, {3, 2, 1}, 3},
      {"Bereich ohne Anker vom Fokus", M::SingleRange, {{2, Umsch}}, {1, 2}, 0},
      {"Mehrfach Strg-Umschalt fuegt an",
       M::MultipleRange,
       {{3, 0}, {4, Umsch}, {10, Strg}, {12, Strg | Umsch}},
       {3, 4, 10, 5, 6, 7, 8, 9, 11, 12},
       3},
      {"Mehrfach Umschalt ersetzt", M::MultipleRange, {{3, 0}, {10, Strg}, {5, Umsch}}, {3, 4, 5}, 3},
      {"Mehrfach Strg schaltet ab", M::MultipleRange, {{3, 0}, {4, Strg}, {3, Strg}}, {4}, 3},
      {"Keine Auswahl", M::None, {{3, 0}, {4, Umsch}}, {}, 0},
  };
  for (const Fall& f : faelle) {
    Kalenderprobe p(Tag(2026, 6, 1));
    p.k->SetSelectionMode(f.modus);
    for (const Klick& c : f.klicks) p.Klick(Tag(2026, 6, c.tag), c.tasten);
    std::vector<DatumZeit> erwartet;
    for (int t : f.erwartet) erwartet.push_back(Tag(2026, 6, t));
    EXPECT_EQ(Liste(p.Auswahl()), Liste(erwartet)) << f.was;
    // The anchor outlives the selection of its day: after Ctrl has deselected the 3rd it is still
    // the 3rd.
    EXPECT_EQ(p.k->Anker().has_value(), f.anker != 0) << f.was;
    if (f.anker) {
      EXPECT_EQ(*p.k->Anker(), Tag(2026, 6, f.anker)) << f.was;
    }
    // SelectedDate mirrors position 0; the cells show what the selection holds.
    EXPECT_EQ(p.k->SelectedDate(), erwartet.empty() ? OptDatum() : OptDatum(erwartet[0])) << f.was;
    for (const auto& z : p.k->Bloecke()[0].tage)
      if (z->HatDatum()) {
        EXPECT_EQ(z->IsSelected(), p.k->SelectedDates().Enthaelt(z->Datum())) << f.was;
      }
    // The focus date follows the last click even when the mode allows no selection.
    EXPECT_EQ(p.k->Fokusdatum(), Tag(2026, 6, f.klicks.back().tag)) << f.was;
  }
}

TEST(Calendar, GesperrteTageImBereich) {
  // The blackout dates count for every day of a range, shown or not.
  for (const bool gezeigt : {true, false}) {
    Kalenderprobe p(Tag(2026, 6, 1));
    p.k->SetSelectionMode(M::SingleRange);
    p.k->BlackoutDates().Add(Tag(2026, 6, 5));
    if (gezeigt) {
      p.Klick(Tag(2026, 6, 3));
      p.Klick(Tag(2026, 6, 7), Umsch);
      EXPECT_TRUE(p.ZelleVon(Tag(2026, 6, 5))->IsBlackedOut());
    } else {
      p.k->SetDisplayDate(Tag(2026, 7, 1));
      p.k->PeerWaehle(Tag(2026, 6, 3));
      p.k->PeerFuegeHinzu(Tag(2026, 6, 3));  // already there: nothing
      p.k->SetDisplayDate(Tag(2026, 8, 1));
      // The cell is activated directly, so the Shift key is handed over beforehand.
      p.k->MerkeTasten(Umsch);
      p.ZelleVon(Tag(2026, 8, 2))->Betaetige();
      // 3 to 30 June are 28 days, July has 31 and August adds 2. The blocked 5 June takes one
      // away, which leaves 60.
      EXPECT_EQ(p.k->SelectedDates().Count(), 28 + 31 + 2 - 1);
    }
    EXPECT_FALSE(p.k->SelectedDates().Enthaelt(Tag(2026, 6, 5))) << gezeigt;
    EXPECT_TRUE(p.k->SelectedDates().Enthaelt(Tag(2026, 6, 4))) << gezeigt;
    EXPECT_TRUE(p.k->SelectedDates().Enthaelt(Tag(2026, 6, 6))) << gezeigt;
    if (gezeigt) {
      EXPECT_EQ(Liste(p.Auswahl()), "6/3 6/4 6/6 6/7 ");
    }
  }

  // The predicate blocks what the current view shows and nothing beyond it.
  Kalenderprobe p(Tag(2026, 6, 1));
  p.k->SetSelectionMode(M::SingleRange);
  // Blocks the 5th of June and of August. Only August is on show when the range is made, so 5 June
  // is selected and 5 August is left out.
  p.k->SetIstGesperrt(std::make_shared<const std::function<bool(DatumZeit)>>(
      [](DatumZeit d) { return d.Tag() == 5 && (d.Monat() == 6 || d.Monat() == 8); }));
  p.k->PeerWaehle(Tag(2026, 6, 3));
  p.k->SetDisplayDate(Tag(2026, 8, 1));
  p.Klick(Tag(2026, 8, 7), Umsch);
  EXPECT_TRUE(p.k->SelectedDates().Enthaelt(Tag(2026, 6, 5)));
  EXPECT_FALSE(p.k->SelectedDates().Enthaelt(Tag(2026, 8, 5)));
  // A click on a blocked cell changes nothing, not even the focus date.
  const DatumZeit fokus = p.k->Fokusdatum();
  const auto vorher = p.Auswahl();
  p.Klick(Tag(2026, 8, 5));
  EXPECT_EQ(p.k->Fokusdatum(), fokus);
  EXPECT_EQ(Liste(p.Auswahl()), Liste(vorher));
}

TEST(Calendar, AnfragenUndIhreFehler) {
  Kalenderprobe p(Tag(2026, 6, 1));
  Calendar& k = *p.k;
  k.SetSelectionMode(M::None);
  try {
    k.PeerWaehle(Tag(2026, 6, 3));
    FAIL();
  } catch (const basis::OperationFehler& f) {
    EXPECT_STREQ(f.what(), "Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
  }
  EXPECT_THROW(k.PeerEntferne(Tag(2026, 6, 3)), basis::OperationFehler);
  k.SetSelectionMode(M::SingleRange);
  k.PeerWaehle(Tag(2026, 6, 3));
  EXPECT_EQ(*k.Anker(), Tag(2026, 6, 3));
  try {
    // 3 June is already selected, and in SingleRange a request cannot add a second date.
    k.PeerFuegeHinzu(Tag(2026, 6, 4));
    FAIL();
  } catch (const basis::OperationFehler& f) {
    EXPECT_STREQ(f.what(), "Der Kalender erlaubt nur eine Auswahl.");
  }
  k.PeerEntferne(Tag(2026, 6, 3));
  EXPECT_EQ(k.SelectedDates().Count(), 0);
  EXPECT_FALSE(k.SelectedDate());

  // A SelectedDate the selection cannot take goes back and is reported once.
  k.SetSelectionMode(M::SingleDate);
  k.SetSelectedDate(Tag(2026, 6, 2));
  k.BlackoutDates().Add(Tag(2026, 6, 10), Tag(2026, 6, 12));
  // 11 June lies in the blocked 10 to 12 June. The property returns to 2 June, the selection stays
  // as it was, and the failure goes to meldungen instead of being thrown.
  k.SetSelectedDate(Tag(2026, 6, 11));
  EXPECT_EQ(*k.SelectedDate(), Tag(2026, 6, 2));
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_NE(p.meldungen[0].find("gesperrt"), std::string::npos);
  EXPECT_EQ(Liste(p.Auswahl()), "6/2 ");
  // A blackout over a selected date is refused.
  EXPECT_THROW(k.BlackoutDates().Add(Tag(2026, 6, 1), Tag(2026, 6, 3)), basis::ArgumentFehler);
  EXPECT_FALSE(k.BlackoutDates().Enthaelt(Tag(2026, 6, 1)));
  // Changing the mode empties the selection, whatever the modes.
  k.SetSelectionMode(M::MultipleRange);
  EXPECT_EQ(k.SelectedDates().Count(), 0);
  EXPECT_FALSE(k.SelectedDate());
}

TEST(Calendar, BereichUeberAlleJahreEndetNach100000Tagen) {
  Kalenderprobe p(Tag(2026, 6, 1));
  p.k->SetSelectionMode(M::MultipleRange);
  p.k->PeerWaehle(Tag(9999, 12, 31));
  p.k->MerkeTasten(Umsch);
  // The range runs backwards from the last day of the calendar to the first, far more than the
  // limit allows. It stops after 100,000 days and leaves one message. The start day counts as the
  // first, so the earliest day kept lies 99,999 days before it.
  p.k->SelectedDates().WaehleBereich(Tag(9999, 12, 31), *DatumZeit::AusTicks(0), true, 100'000, &p.k->get_SperrFunk());
  ASSERT_EQ(p.k->SelectedDates().Count(), 100'000);
  EXPECT_EQ(p.k->SelectedDates()[0], Tag(9999, 12, 31));  // counted from the anchor end
  EXPECT_EQ(*p.k->SelectedDates().Fruehestes(), *Tag(9999, 12, 31).PlusTage(-99'999));
  EXPECT_EQ(p.meldungen.size(), 1u);
}

TEST(Calendar, Ereignisse) {
  Kalenderprobe p(Tag(2026, 6, 1));
  Calendar& k = *p.k;
  k.SetSelectionMode(M::MultipleRange);
  std::vector<std::pair<std::size_t, std::size_t>> auswahl;
  k.AddHandler(
      Calendar::SelectedDatesChangedEvent,
      RoutedEventHandler<SelectedDatesChangedEventArgs>::Neu([&](UIElement&, SelectedDatesChangedEventArgs& e) {
        auswahl.emplace_back(e.AddedItems().size(), e.RemovedItems().size());
      }));
  p.Klick(Tag(2026, 6, 3));
  p.Klick(Tag(2026, 6, 9), Umsch);
  p.Klick(Tag(2026, 6, 4));
  ASSERT_EQ(auswahl.size(), 3u);
  // The 3rd adds one. Shift to the 9th covers seven days, of which the 3rd is already selected, so
  // six are added. The plain click on the 4th finds that day selected, so nothing is added and the
  // other six go.
  EXPECT_EQ(auswahl[0], std::make_pair(std::size_t{1}, std::size_t{0}));
  EXPECT_EQ(auswahl[1], std::make_pair(std::size_t{6}, std::size_t{0}));
  EXPECT_EQ(auswahl[2], std::make_pair(std::size_t{0}, std::size_t{6}));

  // Display date changes report old and new; a mode handler that changes the mode again gets
  // argument records of its own.
  std::vector<std::pair<DatumZeit, DatumZeit>> anzeigen;
  k.AddHandler(Calendar::DisplayDateChangedEvent,
               RoutedEventHandler<CalendarDateChangedEventArgs>::Neu([&](UIElement&, CalendarDateChangedEventArgs& e) {
                 anzeigen.emplace_back(*e.RemovedDate, *e.AddedDate);
               }));
  std::vector<const CalendarModeChangedEventArgs*> records;
  std::vector<std::pair<CalendarMode, CalendarMode>> modi;
  k.AddHandler(Calendar::DisplayModeChangedEvent,
               RoutedEventHandler<CalendarModeChangedEventArgs>::Neu([&](UIElement&, CalendarModeChangedEventArgs& e) {
                 // Stored before the mode changes again, so the outer event comes first in both
                 // lists. The inner event is raised while the outer one is still being handled, so
                 // different addresses mean separate records.
                 records.push_back(&e);
                 modi.emplace_back(e.OldMode, e.NewMode);
                 if (e.NewMode == CalendarMode::Year) k.SetDisplayMode(CalendarMode::Decade);
               }));
  // Makes 20 June the focus date, which the display date must take over when the month view is
  // left.
  p.Klick(Tag(2026, 6, 20));
  k.SetDisplayMode(CalendarMode::Year);
  ASSERT_EQ(modi.size(), 2u);
  EXPECT_EQ(modi[0], std::make_pair(CalendarMode::Month, CalendarMode::Year));
  EXPECT_EQ(modi[1], std::make_pair(CalendarMode::Year, CalendarMode::Decade));
  EXPECT_NE(records[0], records[1]);
  // Leaving the month view shows the focused day's year.
  ASSERT_FALSE(anzeigen.empty());
  EXPECT_EQ(anzeigen.back().second, Tag(2026, 6, 20));
  EXPECT_EQ(k.DisplayDate(), Tag(2026, 6, 20));
}

// A model of the selection on random click sequences: SelectedDate is position 0, the cells
// show what the selection contains, no blackout date is ever selected.
TEST(Calendar, ZufaelligeKlicksGegenModell) {
  // The fixed seed gives the same clicks in each run, so a failure can be found again by its round
  // and click number.
  std::mt19937 zufall(68);
  for (int runde = 0; runde < 6; ++runde) {
    Kalenderprobe p(Tag(2026, 6, 1));
    // Six rounds run the enumerators 0, 1 and 2 twice each.
    const M modus = static_cast<M>(runde % 3);
    p.k->SetSelectionMode(modus);
    p.k->BlackoutDates().Add(Tag(2026, 6, 13), Tag(2026, 6, 14));
    std::vector<std::int64_t> modell;  // day numbers in selection order
    OptDatum anker;
    for (int n = 0; n < 60; ++n) {
      const int tag = 1 + static_cast<int>(zufall() % 30);
      // Yields 0, 2, 4 or 6: no key, Ctrl, Shift or both.
      const std::uint8_t tasten = static_cast<std::uint8_t>((zufall() % 4) * 2);
      const DatumZeit d = Tag(2026, 6, tag);
      const std::int64_t t = d.Ticks() / DatumZeit::TicksProTag;
      auto hat = [&](std::int64_t x) { return std::find(modell.begin(), modell.end(), x) != modell.end(); };
      const bool gesperrt = tag == 13 || tag == 14;
      const bool strg = tasten & 2, umsch = tasten & 4;
      if (!gesperrt) {
        // Predicts a range from von to the clicked day. When replacing, days already selected
        // inside the range keep their old order and come first, and new ones follow: 3 and 10
        // selected and a range from 3 to 5 give 3, 4, 5. When adding, the old selection stays
        // whole and missing days are appended. Blocked days are passed over.
        auto bereich = [&](DatumZeit von, bool ersetze) {
          const std::int64_t a = von.Ticks() / DatumZeit::TicksProTag, s = a <= t ? 1 : -1;
          std::vector<std::int64_t> neu;
          if (!ersetze) neu = modell;
          for (std::int64_t x = a;; x += s) {
            const int tg = DatumZeit::AusTicks(x * DatumZeit::TicksProTag)->Tag();
            const bool drin = std::find(neu.begin(), neu.end(), x) != neu.end();
            if (tg != 13 && tg != 14 && !drin) {
              if (ersetze && hat(x)) {
              } else {
                neu.push_back(x);
              }
            }
            if (x == t) break;
          }
          if (ersetze) {
            std::vector<std::int64_t> behalten;
            // Multiplying by s lets one test serve both directions: from 7 down to 3, day 5 gives
            // 2, which lies within 0 to 4.
            for (std::int64_t x : modell)
              if ((x - a) * s >= 0 && (x - a) * s <= (t - a) * s) behalten.push_back(x);
            for (std::int64_t x : neu) behalten.push_back(x);
            neu = behalten;
          }
          modell = neu;
        };
        auto toggle = [&] {
          if (hat(t)) {
            modell.erase(std::find(modell.begin(), modell.end(), t));
          } else if (modus == M::SingleDate) {
            modell = {t};
          } else {
            modell.push_back(t);
          }
        };
        // Must be read before the click below, which moves the focus date.
        const DatumZeit von = anker.value_or(p.k->Fokusdatum());
        if (modus == M::SingleDate) {
          if (strg) {
            toggle();
          } else {
            modell = {t};
          }
        } else if (umsch) {
          // A range does not move the anchor. Only Ctrl+Shift in MultipleRange adds to the
          // selection; otherwise the range replaces it.
          bereich(von, modus == M::SingleRange || !strg);
        } else if (strg && modus == M::MultipleRange) {
          toggle();
        } else {
          // Ctrl without Shift in SingleRange ends up here too and acts as a plain click.
          modell = {t};
          anker = d;
        }
      }
      // Blocked days are clicked as well. The model then stays as it is, and the calendar's
      // selection must too.
      p.Klick(d, tasten);
      // Sets leave the order out of this comparison; below, SelectedDate is checked against
      // position 0 of the calendar's own list.
      std::set<std::int64_t> ist, soll(modell.begin(), modell.end());
      for (const DatumZeit x : p.Auswahl()) ist.insert(x.Ticks() / DatumZeit::TicksProTag);
      ASSERT_EQ(ist, soll) << "Runde " << runde << " Klick " << n;
      ASSERT_EQ(p.k->SelectedDate().has_value(), !modell.empty());
      if (!modell.empty()) {
        EXPECT_EQ(*p.k->SelectedDate(), p.k->SelectedDates()[0]);
      }
      for (const auto& z : p.k->Bloecke()[0].tage)
        if (z->HatDatum()) {
          ASSERT_EQ(z->IsSelected(), p.k->SelectedDates().Enthaelt(z->Datum()));
        }
      EXPECT_FALSE(p.k->SelectedDates().Enthaelt(Tag(2026, 6, 13)));
    }
  }
}

}  // namespace
}  // namespace varnek::ui
