// The calendar as a client sees it: which peer each piece gets and what it serves, names and
// help texts from the format and the built-in texts, states, places in grids and sets, the
// refusals byte for byte, and a click on a day beside the peer operations that stand for it.
#include "ui/controls/editing/CalendarAutomationPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/daten/ElementNotEnabledException.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Kalenderprobe.h"
#include "ui/controls/more/testhilfe/Zweiwege.h"
#include "ui/graphics/Brush.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Kalenderprobe;
using test::Tag;
using M = CalendarSelectionMode;

std::string U8(std::u16string_view t) { return Kalenderprobe::U8(t); }
AutomationPeer* Peer(UIElement* e) { return UIElementAutomationPeer::CreatePeerForElement(e); }

// Fetches a pattern as the interface P. The dynamic_cast gives null both for a missing pattern and
// for one of another type, and the throw turns either into a test failure before a reference could
// be bound to null.
template <typename P>
P& Muster(UIElement* e, PatternInterface n) {
  auto* p = dynamic_cast<P*>(Peer(e)->GetPattern(n));
  if (!p) throw basis::OperationFehler("Muster fehlt.");
  return *p;
}

std::vector<int> Eigene(AutomationPeer* peer) {
  std::vector<int> n;
  // Asks for each pattern value from 0 to 14. The list comes out ascending, so it can be compared
  // directly with the literal lists in the test table.
  for (int i = 0; i <= 14; ++i) {
    IAutomationProvider* m = peer->GetPattern(static_cast<PatternInterface>(i));
    // Casting the provider back to a peer and comparing addresses keeps only patterns that the
    // peer implements itself; one served by another object is not counted.
    if (m && dynamic_cast<AutomationPeer*>(m) == peer) n.push_back(i);
  }
  return n;
}

TEST(Kalenderpeers, EachPieceGetsItsPeerRoleAndPatterns) {
  Kalenderprobe p(Tag(2026, 6, 1));
  // The raster and its month cell are fetched in the year view but examined after the return to
  // the month view, so the test relies on the calendar keeping both alive across the switch.
  p.k->SetDisplayMode(CalendarMode::Year);
  UIElement* raster = p.k->get_Tabelle();
  CalendarButton* monat = p.k->Monatszelle(5);
  ASSERT_TRUE(raster && monat);
  p.k->SetDisplayMode(CalendarMode::Month);
  const Calendar::Monatsblock& b = p.k->Bloecke()[0];
  struct Fall {
    const char* name;
    UIElement* element;
    AutomationRolle rolle;
    std::vector<int> muster;
  };
  // The calendar's peer does not override the role, so the expected value is read from the
  // calendar's own automation settings instead of being fixed here.
  const AutomationRolle erklaert = p.k->Automation().Rolle();
  // The numbers are PatternInterface values in ascending order. Day cells and month cells differ
  // in just one of them, 8, because a month cell does not offer itself as a selection item.
  const Fall faelle[] = {
      {"Kalender", p.k.get(), erklaert, {1}},
      {"Tagesgitter", b.gitter.get(), AutomationRolle::Tabelle, {6, 12}},
      {"Monatsraster", raster, AutomationRolle::Tabelle, {6, 12}},
      {"Wochenzeile", b.zeilen[2].get(), AutomationRolle::Tabellenzeile, {}},
      {"Wochentagskopf", b.koepfe[3].get(), AutomationRolle::Spaltenkopf, {}},
      {"Vor", b.vor.get(), AutomationRolle::Schaltflaeche, {0}},
      {"Titel", b.titel.get(), AutomationRolle::Schaltflaeche, {0}},
      {"Heute", p.k->Heuteknopf(), AutomationRolle::Schaltflaeche, {0}},
      {"Tag", &p.Zelle(0, 10), AutomationRolle::Tabellenzelle, {0, 7, 8, 13}},
      {"Monatszelle", monat, AutomationRolle::Tabellenzelle, {0, 7, 13}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // Stops the test here, since the next line would ask for the peer of a null element.
    ASSERT_NE(f.element, nullptr);
    AutomationPeer* peer = Peer(f.element);
    EXPECT_EQ(peer->GetRolle(), f.rolle);
    EXPECT_EQ(Eigene(peer), f.muster);
  }
  // Roles and patterns alone do not show which peer class was created, so the casts check the
  // class for a navigation button and the shared button base for both kinds of cell.
  EXPECT_NE(dynamic_cast<KalenderknopfPeer*>(Peer(b.zurueck.get())), nullptr);
  EXPECT_NE(dynamic_cast<ButtonBaseAutomationPeer*>(Peer(&p.Zelle(0, 10))), nullptr);
  EXPECT_NE(dynamic_cast<ButtonBaseAutomationPeer*>(Peer(monat)), nullptr);
}

TEST(Kalenderpeers, WeekdayHeadersFollowTheFirstDayOfTheWeek) {
  struct Fall {
    // An empty value leaves the first day to the format, which is different from 0, an explicit
    // Sunday.
    std::optional<std::int32_t> erster;
    const char* spalte0;
    const char* spalte6;
  };
  // de-CH starts on Monday by itself.
  const Fall faelle[] = {
      {std::nullopt, "Montag", "Sonntag"}, {0, "Sonntag", "Samstag"}, {1, "Montag", "Sonntag"},
      {3, "Mittwoch", "Dienstag"},         {6, "Samstag", "Freitag"},
  };
  for (const Fall& f : faelle) {
    Kalenderprobe p(Tag(2026, 6, 1));
    p.k->SetFirstDayOfWeek(f.erster);
    const auto& koepfe = p.k->Bloecke()[0].koepfe;
    // The failure text prints an unset first day as -1, so it cannot be mistaken for Sunday, which
    // is 0.
    EXPECT_EQ(U8(Peer(koepfe[0].get())->GetName()), f.spalte0) << f.erster.value_or(-1);
    EXPECT_EQ(U8(Peer(koepfe[6].get())->GetName()), f.spalte6) << f.erster.value_or(-1);
    // The positions run from 1 to 7 whatever day comes first, since they depend on the column and
    // not on the weekday.
    for (std::int32_t c = 0; c < 7; ++c) {
      EXPECT_EQ(Peer(koepfe[static_cast<std::size_t>(c)].get())->GetPositionInSet(), c + 1);
      EXPECT_EQ(Peer(koepfe[static_cast<std::size_t>(c)].get())->GetSizeOfSet(), 7);
    }
  }
  // Rows know their place; a header without its calendar has no name.
  Kalenderprobe p(Tag(2026, 6, 1));
  EXPECT_EQ(Peer(p.k->Bloecke()[0].zeilen[0].get())->GetPositionInSet(), 1);
  EXPECT_EQ(Peer(p.k->Bloecke()[0].zeilen[5].get())->GetPositionInSet(), 6);
  EXPECT_EQ(Peer(p.k->Bloecke()[0].zeilen[5].get())->GetSizeOfSet(), 6);
  // A header built without a calendar but with column 2. Its position still works out as 2 + 1 =
  // 3, because only the name needs the calendar's format.
  auto frei = FrameworkElement::Neu<Kalenderkopf>(nullptr, 2);
  EXPECT_EQ(U8(Peer(frei.get())->GetName()), "");
  EXPECT_EQ(Peer(frei.get())->GetPositionInSet(), 3);
}

TEST(Kalenderpeers, NamesOfCalendarGridsButtonsAndCells) {
  // Two months starting in December make the period cross the year, so the calendar's name has to
  // show both years and each grid its own month.
  Kalenderprobe zwei(Tag(2026, 12, 1), 2, 1);
  const auto& b = zwei.k->Bloecke();
  EXPECT_EQ(U8(Peer(zwei.k.get())->GetName()), "Dezember 2026 – Januar 2027");
  EXPECT_EQ(U8(Peer(b[0].gitter.get())->GetName()), "Dezember 2026");
  EXPECT_EQ(U8(Peer(b[1].gitter.get())->GetName()), "Januar 2027");
  EXPECT_EQ(U8(Peer(b[1].titel.get())->GetName()), "Januar 2027");
  EXPECT_EQ(U8(Peer(b[0].zurueck.get())->GetName()), "Vorheriger Monat");
  EXPECT_EQ(U8(Peer(b[1].vor.get())->GetName()), "Nächster Monat");
  // The button names today's date although December and January are on display, so its name does
  // not depend on the month shown.
  EXPECT_EQ(U8(Peer(zwei.k->Heuteknopf())->GetName()), "Heute: 15.06.2026");
  EXPECT_EQ(U8(Peer(b[1].titel.get())->GetHelpText()), "Ansicht wechseln");
  // Only the title button has a built-in help text; for the next button the undeclared base text
  // comes through as empty.
  EXPECT_EQ(U8(Peer(b[1].vor.get())->GetHelpText()), "");
  // A declared name wins over the period; a single month's grid keeps its declared name.
  zwei.k->Automation().Setze(AutomationFeld::Name, std::u16string(u"Reisedaten"));
  EXPECT_EQ(U8(Peer(zwei.k.get())->GetName()), "Reisedaten");
  Kalenderprobe eins(Tag(2026, 6, 1));
  Kalendergitter* gitter = eins.k->Bloecke()[0].gitter.get();
  // With a single month the grid's peer falls back to the base name, which is empty until one is
  // declared.
  EXPECT_EQ(U8(Peer(gitter)->GetName()), "");
  gitter->Automation().Setze(AutomationFeld::Name, std::u16string(u"Tage"));
  EXPECT_EQ(U8(Peer(gitter)->GetName()), "Tage");
  EXPECT_EQ(U8(Peer(eins.k.get())->GetName()), "Juni 2026");

  // Day cells by the long date pattern; month and year cells by the view.
  EXPECT_EQ(U8(Peer(eins.ZelleVon(Tag(2026, 6, 3)))->GetName()), "Mittwoch, 3. Juni 2026");
  // Changing the view changes the names of existing pieces: the same next button that moves by
  // months above now announces a year, and later the previous button a decade.
  eins.k->SetDisplayMode(CalendarMode::Year);
  EXPECT_EQ(U8(Peer(eins.k->Monatszelle(1))->GetName()), "Februar 2026");
  EXPECT_EQ(U8(Peer(eins.k->Bloecke()[0].vor.get())->GetName()), "Nächstes Jahr");
  eins.k->SetDisplayMode(CalendarMode::Decade);
  // The decade view's twelve cells begin one year before the decade and end one year after it:
  // cell 0 is 2019, cell 4 is 2019 + 4 = 2023 and cell 11 is 2030.
  EXPECT_EQ(U8(Peer(eins.k->Monatszelle(0))->GetName()), "2019");
  EXPECT_EQ(U8(Peer(eins.k->Monatszelle(11))->GetName()), "2030");
  EXPECT_EQ(U8(Peer(eins.k->Monatszelle(4))->GetName()), "2023");
  EXPECT_EQ(U8(Peer(eins.k->Bloecke()[0].zurueck.get())->GetName()), "Vorheriges Jahrzehnt");
  EXPECT_EQ(Peer(eins.k->get_Tabelle())->GetRolle(), AutomationRolle::Tabelle);
  // Both kinds of grid share one peer class, so both sizes are checked: 3 × 4 for the raster and 6
  // × 7 for the day grid. The day grid answers even while the decade view is showing, because its
  // size follows from its type and not from the view.
  auto& raster = Muster<IGridProvider>(eins.k->get_Tabelle(), PatternInterface::Grid);
  EXPECT_EQ(raster.RowCount(), 3);
  EXPECT_EQ(raster.ColumnCount(), 4);
  auto& tage = Muster<IGridProvider>(gitter, PatternInterface::Grid);
  EXPECT_EQ(tage.RowCount(), 6);
  EXPECT_EQ(tage.ColumnCount(), 7);
}

TEST(Kalenderpeers, HelpTextOfADayCellInItsOrder) {
  // 15 June 2026 is today and a Monday: the first column under de-CH, ISO week 25.
  struct Fall {
    const char* name;
    DatumZeit tag;
    bool gesperrt, wochen;
    const char16_t* erklaert;
    const char* hilfe;
  };
  // Each row leaves out different parts to show that the separators stay right. 22 June is the
  // Monday after today, so it has no "Heute" and its week is 26. 16 June is a Tuesday, so it
  // carries no week label even with week numbers turned on.
  const Fall faelle[] = {
      {"alles", Tag(2026, 6, 15), true, true, u"Abreise", "Abreise; Heute; Nicht verfügbar; Kalenderwoche 25"},
      {"ohne Erklärung", Tag(2026, 6, 15), true, true, u"", "Heute; Nicht verfügbar; Kalenderwoche 25"},
      {"nur heute", Tag(2026, 6, 15), false, false, u"", "Heute"},
      {"Woche ohne Nummern", Tag(2026, 6, 22), false, false, u"", ""},
      {"andere Woche", Tag(2026, 6, 22), false, true, u"", "Kalenderwoche 26"},
      {"nicht erste Spalte", Tag(2026, 6, 16), true, true, u"x", "x; Nicht verfügbar"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new calendar for each case keeps blackout dates and declared texts from leaking into the
    // next one.
    Kalenderprobe p(Tag(2026, 6, 1));
    if (f.gesperrt) p.k->BlackoutDates().Add(f.tag);
    p.k->SetShowWeekNumbers(f.wochen);
    CalendarDayButton* z = p.ZelleVon(f.tag);
    ASSERT_NE(z, nullptr);
    // An empty declared text has to behave like none at all: the result must then start with the
    // first built-in part and not with a separator.
    z->Automation().Setze(AutomationFeld::HelpText, std::u16string(f.erklaert));
    EXPECT_EQ(U8(Peer(z)->GetHelpText()), f.hilfe);
  }
  // A cell without a date keeps the base help text.
  Kalenderprobe p(Tag(2026, 6, 1));
  p.k->SetShowWeekNumbers(true);
  // The loop keeps the last dateless cell of the block. Week numbers are on, so the result also
  // shows that such a cell gets no week label, whatever its column.
  CalendarDayButton* leer = nullptr;
  for (const auto& z : p.k->Bloecke()[0].tage)
    if (!z->HatDatum()) leer = z.get();
  if (leer) {
    leer->Automation().Setze(AutomationFeld::HelpText, std::u16string(u"leer"));
    EXPECT_EQ(U8(Peer(leer)->GetHelpText()), "leer");
    EXPECT_EQ(U8(Peer(leer)->GetName()), "");
  }
  // Without a calendar there is neither a format nor a week number to ask for, so name and help
  // text must come back empty instead of reaching through a null pointer.
  auto frei = FrameworkElement::Neu<CalendarDayButton>(nullptr, 0, 0);
  EXPECT_EQ(U8(Peer(frei.get())->GetHelpText()), "");
  EXPECT_EQ(U8(Peer(frei.get())->GetName()), "");
}

TEST(Kalenderpeers, StatesPlacesAndSelection) {
  Kalenderprobe p(Tag(2026, 6, 1));
  p.k->SetSelectionMode(M::MultipleRange);
  p.k->BlackoutDates().Add(Tag(2026, 6, 10));
  CalendarDayButton* gesperrt = p.ZelleVon(Tag(2026, 6, 10));
  CalendarDayButton* frei = p.ZelleVon(Tag(2026, 6, 11));
  ASSERT_TRUE(gesperrt && frei);
  // The control itself stays enabled; only its peer reports the blacked-out day as inactive. This
  // is why Invoke on such a day passes the enabled check and can end silently.
  EXPECT_TRUE(gesperrt->IsEnabled());
  EXPECT_FALSE(Hat(Peer(gesperrt)->GetZustand(), AutomationZustand::Aktiv));
  EXPECT_TRUE(Hat(Peer(frei)->GetZustand(), AutomationZustand::Aktiv));
  // The declared selected bit counts for nothing; the cell's flag for everything.
  frei->Automation().Setze(AutomationFeld::Zustand, AutomationZustand::Ausgewaehlt);
  EXPECT_FALSE(Hat(Peer(frei)->GetZustand(), AutomationZustand::Ausgewaehlt));
  // 11 June is selected first and 2 June added afterwards, so that the order of the list checked
  // below cannot come from the order of the calls.
  Muster<ISelectionItemProvider>(frei, PatternInterface::SelectionItem).Select();
  Muster<ISelectionItemProvider>(p.ZelleVon(Tag(2026, 6, 2)), PatternInterface::SelectionItem).AddToSelection();
  EXPECT_TRUE(Hat(Peer(frei)->GetZustand(), AutomationZustand::Ausgewaehlt));
  EXPECT_TRUE(Muster<ISelectionItemProvider>(frei, PatternInterface::SelectionItem).IsSelected());
  EXPECT_EQ(Muster<ISelectionItemProvider>(frei, PatternInterface::SelectionItem).SelectionContainer(), p.k.get());

  auto& kalender = Muster<ISelectionProvider>(p.k.get(), PatternInterface::Selection);
  EXPECT_TRUE(kalender.CanSelectMultiple());
  // The cells come back in calendar order, 2 June before 11 June, although they were selected the
  // other way round.
  EXPECT_EQ(kalender.GetSelection(), (std::vector<UIElement*>{p.ZelleVon(Tag(2026, 6, 2)), frei}));
  const std::pair<M, bool> arten[] = {
      {M::SingleDate, false}, {M::SingleRange, true}, {M::MultipleRange, true}, {M::None, false}};
  // The same provider reference is asked after each change of mode, which shows that the peer
  // reads the mode at the time of the call and stores nothing.
  for (const auto& [art, mehrere] : arten) {
    p.k->SetSelectionMode(art);
    EXPECT_EQ(kalender.CanSelectMultiple(), mehrere) << static_cast<int>(art);
  }

  // Grid places: 11 June in row and column of its cell, the block's grid around it.
  auto& zelle = Muster<IGridItemProvider>(frei, PatternInterface::GridItem);
  EXPECT_EQ(zelle.Row(), frei->Zellindex() / 7);
  // 1 June 2026 is a Monday, so 11 June falls in column 3 of a week starting on Monday, and its
  // position in the week is 3 + 1 = 4.
  EXPECT_EQ(zelle.Column(), 3);  // a Thursday
  EXPECT_EQ(Peer(frei)->GetPositionInSet(), 4);
  EXPECT_EQ(Peer(frei)->GetSizeOfSet(), 7);
  EXPECT_EQ(zelle.ContainingGrid(), p.k->Bloecke()[0].gitter.get());
  // A cell in block 3 at index 40 without a calendar. Its row follows from the index alone, 40 / 7
  // = 5, while the grid and the selection container need the calendar and come back null.
  auto lose = FrameworkElement::Neu<CalendarDayButton>(nullptr, 3, 40);
  EXPECT_EQ(Muster<IGridItemProvider>(lose.get(), PatternInterface::GridItem).ContainingGrid(), nullptr);
  EXPECT_EQ(Muster<IGridItemProvider>(lose.get(), PatternInterface::GridItem).Row(), 5);
  EXPECT_EQ(Muster<ISelectionItemProvider>(lose.get(), PatternInterface::SelectionItem).SelectionContainer(), nullptr);

  // Month cells: selected while they hold selected days, places in the 3 × 4 raster.
  p.k->SetSelectionMode(M::SingleDate);
  p.k->SetSelectedDate(Tag(2026, 6, 3));
  p.k->SetDisplayMode(CalendarMode::Year);
  // 3 June stays selected, but no day cells are on show in the year view, so the list is empty.
  // The June cell carries the selection there instead.
  EXPECT_TRUE(kalender.GetSelection().empty());
  CalendarButton* juni = p.k->Monatszelle(5);
  CalendarButton* juli = p.k->Monatszelle(6);
  // July gets the selected bit by declaration only. Since it holds no selected day, its peer has
  // to drop the bit, while June shows it without any declaration.
  juli->Automation().Setze(AutomationFeld::Zustand, AutomationZustand::Ausgewaehlt);
  EXPECT_TRUE(Hat(Peer(juni)->GetZustand(), AutomationZustand::Ausgewaehlt));
  EXPECT_FALSE(Hat(Peer(juli)->GetZustand(), AutomationZustand::Ausgewaehlt));
  auto& monat = Muster<IGridItemProvider>(juli, PatternInterface::GridItem);
  // July has index 6 in a raster four cells wide: row 6 / 4 = 1, column 6 % 4 = 2, position 2 + 1
  // = 3.
  EXPECT_EQ(monat.Row(), 1);
  EXPECT_EQ(monat.Column(), 2);
  // The containing grid has to be the raster and not the day grid of a month block.
  EXPECT_EQ(monat.ContainingGrid(), p.k->Monatsraster_());
  EXPECT_EQ(Peer(juli)->GetPositionInSet(), 3);
  EXPECT_EQ(Peer(juli)->GetSizeOfSet(), 4);
}

TEST(Kalenderpeers, RefusalsInTheirOrder) {
  Kalenderprobe p(Tag(2026, 6, 1));
  p.k->SetSelectionMode(M::SingleDate);
  p.k->BlackoutDates().Add(Tag(2026, 6, 10));
  CalendarDayButton* gesperrt = p.ZelleVon(Tag(2026, 6, 10));
  // This reference is used again after the calendar has been disabled, so the same peer must
  // answer differently as the state changes.
  auto& g = Muster<ISelectionItemProvider>(gesperrt, PatternInterface::SelectionItem);
  struct Fall {
    const char* name;
    std::function<void()> tu;
    const char* meldung;
  };
  // The messages are compared in full, since each is put together from the action's name and the
  // reason. "kein Fehler" is what the helper returns when nothing was thrown.
  const Fall gesperrte[] = {
      {"select", [&] { g.Select(); }, "Auswählen ist nicht möglich: Nicht verfügbar."},
      {"add", [&] { g.AddToSelection(); }, "Zur Auswahl hinzufügen ist nicht möglich: Nicht verfügbar."},
      {"remove", [&] { g.RemoveFromSelection(); }, "Aus der Auswahl entfernen ist nicht möglich: Nicht verfügbar."},
      // Invoke on a blacked-out day is silent.
      {"invoke", [&] { Muster<IInvokeProvider>(gesperrt, PatternInterface::Invoke).Invoke(); }, "kein Fehler"},
  };
  for (const Fall& f : gesperrte) EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>(f.tu), f.meldung) << f.name;
  // None of the refused operations, nor the silent Invoke, may have left a day selected.
  EXPECT_EQ(p.k->SelectedDates().Count(), 0);

  // The calendar's own rules after the checks.
  auto& a = Muster<ISelectionItemProvider>(p.ZelleVon(Tag(2026, 6, 2)), PatternInterface::SelectionItem);
  auto& b = Muster<ISelectionItemProvider>(p.ZelleVon(Tag(2026, 6, 3)), PatternInterface::SelectionItem);
  // 2 June is selected first so that adding 3 June meets an existing selection. This refusal comes
  // from the calendar and not from the peer's checks, hence the different exception type.
  a.Select();
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { b.AddToSelection(); }),
            "Der Kalender erlaubt nur eine Auswahl.");
  p.k->SetSelectionMode(M::None);
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { b.Select(); }),
            "Der Kalender erlaubt keine Auswahl (SelectionMode = None).");

  // The enabled check comes first, before the blackout and the missing date.
  p.k->SetSelectionMode(M::SingleDate);
  // Selects 2 June while the calendar is still enabled, so the end of this block can show that the
  // refused calls did not remove it.
  a.Select();
  p.k->SetIsEnabled(false);
  // Disabling the calendar reaches its cells and its buttons. The two calls on the blacked-out day
  // now give the message for an inactive element: Invoke is no longer silent, and Select no longer
  // names the blackout. That shows which check runs first.
  const std::pair<std::function<void()>, const char*> inaktiv[] = {
      {[&] { Muster<IInvokeProvider>(gesperrt, PatternInterface::Invoke).Invoke(); },
       "Auslösen ist nicht möglich: Das Element ist nicht aktiv."},
      {[&] { g.Select(); }, "Auswählen ist nicht möglich: Das Element ist nicht aktiv."},
      {[&] { b.AddToSelection(); }, "Zur Auswahl hinzufügen ist nicht möglich: Das Element ist nicht aktiv."},
      {[&] { a.RemoveFromSelection(); }, "Aus der Auswahl entfernen ist nicht möglich: Das Element ist nicht aktiv."},
      {[&] { Muster<IInvokeProvider>(p.k->Bloecke()[0].vor.get(), PatternInterface::Invoke).Invoke(); },
       "Auslösen ist nicht möglich: Das Element ist nicht aktiv."},
  };
  for (const auto& [tu, meldung] : inaktiv) EXPECT_EQ(ErwarteFehler<ElementNotEnabledException>(tu), meldung);
  // The refused removal left 2 June selected, and the refused next button left June on display.
  EXPECT_EQ(p.Auswahl(), std::vector<DatumZeit>{Tag(2026, 6, 2)});
  EXPECT_EQ(p.Titel(), "Juni 2026");

  // Without a calendar nothing happens; a free cell is enabled and has no date.
  auto frei = FrameworkElement::Neu<CalendarDayButton>(nullptr, 0, 0);
  auto& f = Muster<ISelectionItemProvider>(frei.get(), PatternInterface::SelectionItem);
  // Expecting std::exception catches any standard error from the four calls. They share one
  // lambda, so the first throw would end it and its message would show up in the comparison.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] {
              f.Select();
              f.AddToSelection();
              f.RemoveFromSelection();
              Muster<IInvokeProvider>(frei.get(), PatternInterface::Invoke).Invoke();
            }),
            "kein Fehler");
}

// A fixed clock for the drawn calendars: today is 15 June 2026.
struct Uhr {
  std::shared_ptr<test::Testzeitquelle> quelle = std::make_shared<test::Testzeitquelle>();
  Uhr() {
    quelle->utc = Tag(2026, 6, 15, 12).Ticks();
    Ortszeitquelle::Setze(quelle);
  }
  ~Uhr() { Ortszeitquelle::Setze(nullptr); }
};

// A calendar drawn headless beside its twin; clicks and selection changes are recorded as
// "<event> @ <source's type>".
struct Kalenderweg : test::Weg {
  std::shared_ptr<Calendar> K;

  explicit Kalenderweg(M art) : Kalenderweg(Neu(art)) {}
  // The base class is initialised before the member, so it gets its copy of the pointer before the
  // move empties k.
  explicit Kalenderweg(std::shared_ptr<Calendar> k) : Weg(k, {300, 300}), K(std::move(k)) {
    // The casts bring the two differently typed events to one pointer type, which the braced list
    // of the loop needs.
    for (const RoutedEvent* r : {static_cast<const RoutedEvent*>(ButtonBase::ClickEvent),
                                 static_cast<const RoutedEvent*>(Calendar::SelectedDatesChangedEvent)})
      K->AddHandler(r, RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement&, RoutedEventArgs& e) {
                      // An entry reads like "Click @ CalendarDayButton". The filter below and the
                      // search in the test depend on exactly this form.
                      Ereignisse.push_back(e.RoutedEvent()->Name() + " @ " + e.Source()->ObjektTyp().Name());
                    }),
                    true);
  }
  // Static because it runs in the delegating constructor, before there is an object. Gesture and
  // peer calendars are both built here, so they start out the same: fixed format, month, fonts and
  // one blacked-out day, 10 June.
  static std::shared_ptr<Calendar> Neu(M art) {
    auto k = FrameworkElement::Neu<Calendar>();
    k->SetKalenderformat(Kalenderformat::Vorlage(u"de-CH"));
    k->SetDisplayDate(Tag(2026, 6, 1));
    k->SetSelectionMode(art);
    k->BlackoutDates().Add(Tag(2026, 6, 10));
    if (const auto bib = test::Probebibliothek()) k->SetValue(TextElement::SchriftbibliothekProperty, bib);
    k->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    return k;
  }
  // Searches only the first block and gives null when the day has no cell there. HatDatum is
  // tested first because a cell may be without a date.
  CalendarDayButton* Zelle(DatumZeit d) const {
    for (const auto& z : K->Bloecke()[0].tage)
      if (z->HatDatum() && z->Datum() == d.Datum()) return z.get();
    return nullptr;
  }
  // Starts at the middle of the cell in its own coordinates and applies each step's transform to
  // its parent, from the inside out. The root has no parent, so the loop ends there with a point
  // in root coordinates. The day must have a cell, and the layout must have run, or the sizes
  // would mean nothing.
  Point Mitte(DatumZeit d) const {
    const CalendarDayButton* z = Zelle(d);
    Point p{z->Lage().Width / 2, z->Lage().Height / 2};
    for (const Visual* v = z; v && v->VisualParent(); v = v->VisualParent()) p = v->LokalZuEltern().Transform(p);
    return p;
  }
  std::vector<DatumZeit> Auswahl() const {
    std::vector<DatumZeit> v;
    for (std::int32_t i = 0; i < K->SelectedDates().Count(); ++i) v.push_back(K->SelectedDates()[i]);
    return v;
  }
  // The theme that draws selected and blacked-out days sits above the controls: the cell texts
  // take their colours here, so that the pictures show the selection.
  void Markiere() {
    static const TextElement::Pinsel blau = std::make_shared<const SolidColorBrush>(Color{255, 0, 0x60, 0xD0});
    static const TextElement::Pinsel grau = std::make_shared<const SolidColorBrush>(Color{255, 0xA0, 0xA0, 0xA0});
    for (const auto& z : K->Bloecke()[0].tage) {
      Zelltext& t = z->Textzelle();
      // Selected is tested before blacked out and wins. A cell that is neither loses its local
      // colour, so marking again after a change leaves nothing of the earlier state behind.
      if (z->IsSelected())
        t.SetValue(TextElement::ForegroundProperty, blau);
      else if (z->IsBlackedOut())
        t.SetValue(TextElement::ForegroundProperty, grau);
      else
        t.ClearValue(TextElement::ForegroundProperty, Vorrang::Lokal);
    }
  }
  // Removes the click entries from the gesture's record so that it can be compared with a peer
  // that selected without clicking. The selection entries stay in their order.
  void OhneKlicks() {
    Ereignisse.erase(std::remove_if(Ereignisse.begin(), Ereignisse.end(),
                                    [](const std::string& e) { return e.starts_with("Click @"); }),
                     Ereignisse.end());
  }
};

TEST(Kalenderpeers, AClickOnADayAndThePeerLeaveTheCalendarAlike) {
  // Declared before the calendars, so that today is fixed when they are built and remains so until
  // they are gone.
  Uhr uhr;
  struct Fall {
    const char* name;
    M art;
    DatumZeit tag;
    bool mitStrg;  // after a plain click on 3 June, which the peer road makes by Select
    std::function<void(UIElement*)> peer;
    // The selection patterns change the selection without a click, and Invoke ignores a
    // blacked-out day where the click still clicks.
    bool klickNurGeste;
    std::vector<DatumZeit> auswahl;
  };
  const auto invoke = [](UIElement* e) { Muster<IInvokeProvider>(e, PatternInterface::Invoke).Invoke(); };
  const auto select = [](UIElement* e) { Muster<ISelectionItemProvider>(e, PatternInterface::SelectionItem).Select(); };
  const auto add = [](UIElement* e) {
    Muster<ISelectionItemProvider>(e, PatternInterface::SelectionItem).AddToSelection();
  };
  // Only the first case expects a click on both sides, because Invoke on a free day activates the
  // button itself. The last case must leave the selection empty on both sides, although the
  // gesture still records its click.
  const Fall faelle[] = {
      {"kalender_klick_invoke", M::SingleDate, Tag(2026, 6, 17), false, invoke, false, {Tag(2026, 6, 17)}},
      {"kalender_klick_select", M::SingleRange, Tag(2026, 6, 17), false, select, true, {Tag(2026, 6, 17)}},
      {"kalender_strg_klick_add",
       M::MultipleRange,
       Tag(2026, 6, 24),
       true,
       add,
       true,
       {Tag(2026, 6, 3), Tag(2026, 6, 24)}},
      {"kalender_gesperrt_invoke", M::SingleDate, Tag(2026, 6, 10), false, invoke, true, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Kalenderweg geste(f.art), peer(f.art);
    ASSERT_TRUE(geste.Zelle(f.tag) && peer.Zelle(f.tag));
    // The Control case needs a day that is already selected, otherwise adding could not be told
    // from replacing. Expected are 3 June and 24 June together; a replacing click would leave only
    // 24 June.
    if (f.mitStrg) {
      geste.Klicke(geste.Mitte(Tag(2026, 6, 3)));
      select(peer.Zelle(Tag(2026, 6, 3)));
    }
    geste.Klicke(geste.Mitte(f.tag), f.mitStrg ? ModifierKeys::Control : ModifierKeys::None);
    f.peer(peer.Zelle(f.tag));
    if (f.klickNurGeste) {
      // The click has to be found before the entries are dropped. Otherwise a gesture that missed
      // the cell would go unnoticed in the blacked-out case, where the selection is empty either
      // way.
      EXPECT_NE(std::find(geste.Ereignisse.begin(), geste.Ereignisse.end(), "Click @ CalendarDayButton"),
                geste.Ereignisse.end());
      geste.OhneKlicks();
    }
    // The gesture is checked against the table first and the peer against the gesture afterwards,
    // so two equal but wrong results cannot pass.
    EXPECT_EQ(geste.Auswahl(), f.auswahl);
    EXPECT_EQ(peer.Auswahl(), geste.Auswahl());
    EXPECT_EQ(peer.K->SelectedDate(), geste.K->SelectedDate());
    // The press focuses the cell; a peer leaves the keyboard focus where it is.
    const auto ohneFokus = [](AutomationZustand z) { return z & ~AutomationZustand::Fokussiert; };
    EXPECT_EQ(ohneFokus(Peer(peer.Zelle(f.tag))->GetZustand()), ohneFokus(Peer(geste.Zelle(f.tag))->GetZustand()));
    // Marking copies the current selection into text colours, so it has to wait until both sides
    // have finished changing it, and it must come before the comparison.
    geste.Markiere();
    peer.Markiere();
    EXPECT_TRUE(test::GleicheWege(geste, peer, f.name));
  }
}

}  // namespace
}  // namespace varnek::ui
