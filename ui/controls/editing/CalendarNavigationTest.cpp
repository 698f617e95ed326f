// Paging and its limits, climbing and descending views, clicks on neighbouring days, the roving
// focus, today's mark on a fake clock and the texts the accessibility peers read.
#include <gtest/gtest.h>

#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/testhilfe/Kalenderprobe.h"

namespace varnek::ui {
namespace {

using test::Kalenderprobe;
using test::Tag;

// Sets date, range and view on a Kalenderprobe, pages or clicks through the calendar's own
// handlers, then reads titles, button states, focus date and cells back. Many expectations are
// literal texts, so they depend on the German names and the date pattern of the probe's format.
// Steps within a test build on each other and cannot be reordered freely. The midnight test moves
// the probe's clock and calls PruefeHeute itself instead of waiting for a render.
std::string U8(std::u16string_view t) { return Kalenderprobe::U8(t); }

TEST(CalendarNavigation, BlaetternUndSeineGrenzen) {
  // Three blocks June–August, the end in September: one step, then the next button is off.
  Kalenderprobe p(Tag(2026, 6, 1), 3, 1);
  p.k->SetDisplayDateEnd(Tag(2026, 9, 20));
  const auto& b = p.k->Bloecke();
  EXPECT_EQ(b[0].vor->Visibility(), ui::Visibility::Hidden);
  EXPECT_EQ(b[2].vor->Visibility(), ui::Visibility::Visible);
  EXPECT_EQ(b[1].zurueck->Visibility(), ui::Visibility::Hidden);
  EXPECT_TRUE(b[2].vor->IsEnabled());
  // The last block goes from August to the end month September, which uses up the room for paging.
  p.k->VorGeklickt(b[2].vor.get());
  EXPECT_EQ(p.Titel(0), "Juli 2026");
  EXPECT_EQ(p.Titel(2), "September 2026");
  EXPECT_FALSE(b[2].vor->IsEnabled());
  // Called directly, past the disabled button, to show that Blaettere itself stops when no month
  // is left.
  p.k->Blaettere(1);
  EXPECT_EQ(p.Titel(0), "Juli 2026");
  // A button of another calendar pages nothing.
  Kalenderprobe fremd(Tag(2026, 6, 1));
  p.k->ZurueckGeklickt(fremd.k->Bloecke()[0].zurueck.get());
  EXPECT_EQ(p.Titel(0), "Juli 2026");

  // One row holds the view, the display date and the range, then whether back and next must be
  // enabled.
  struct Fall {
    CalendarMode modus;
    DatumZeit anzeige;
    OptDatum start, ende;
    bool zurueck, vor;
  };
  // The decade rows sit on the edges: for 2026 the decade starts in 2020, so a start in 2021
  // leaves nothing before it and an end on 31 December 2029 nothing after it. Years 5 and 9995
  // meet the ends of the calendar without any range set.
  const Fall faelle[] = {
      {CalendarMode::Year, Tag(2026, 5, 1), Tag(2026, 2, 1), std::nullopt, false, true},
      {CalendarMode::Year, Tag(2026, 5, 1), Tag(2025, 12, 31), Tag(2026, 12, 1), true, false},
      {CalendarMode::Decade, Tag(2026, 5, 1), Tag(2021, 1, 1), std::nullopt, false, true},
      {CalendarMode::Decade, Tag(2026, 5, 1), Tag(2019, 1, 1), Tag(2029, 12, 31), true, false},
      {CalendarMode::Decade, Tag(5, 5, 1), std::nullopt, std::nullopt, false, true},
      {CalendarMode::Decade, Tag(9995, 5, 1), std::nullopt, std::nullopt, true, false},
      {CalendarMode::Month, Tag(1, 1, 20), std::nullopt, std::nullopt, false, true},
      {CalendarMode::Month, Tag(9999, 12, 2), std::nullopt, std::nullopt, true, false},
  };
  for (const Fall& f : faelle) {
    Kalenderprobe q(f.anzeige);
    q.k->SetDisplayDateStart(f.start);
    q.k->SetDisplayDateEnd(f.ende);
    q.k->SetDisplayMode(f.modus);
    const auto& b0 = q.k->Bloecke()[0];
    EXPECT_EQ(b0.zurueck->IsEnabled(), f.zurueck) << q.Titel();
    EXPECT_EQ(b0.vor->IsEnabled(), f.vor) << q.Titel();
  }

  // Decades page by ten years; the year view by one.
  Kalenderprobe j(Tag(2026, 5, 1));
  j.k->SetDisplayMode(CalendarMode::Decade);
  // 2026 plus ten is 2036, shown as its decade. One year back in the year view then gives 2035.
  j.k->Blaettere(1);
  EXPECT_EQ(j.Titel(), "2030–2039");
  j.k->SetDisplayMode(CalendarMode::Year);
  j.k->Blaettere(-1);
  EXPECT_EQ(j.Titel(), "2035");
}

TEST(CalendarNavigation, AnsichtenAufUndAb) {
  Kalenderprobe p(Tag(2026, 6, 10));
  const auto& b0 = p.k->Bloecke()[0];
  p.k->TitelGeklickt(b0.titel.get());
  EXPECT_EQ(p.k->DisplayMode(), CalendarMode::Year);
  p.k->TitelGeklickt(b0.titel.get());
  EXPECT_EQ(p.k->DisplayMode(), CalendarMode::Decade);
  p.k->TitelGeklickt(b0.titel.get());
  EXPECT_EQ(p.k->DisplayMode(), CalendarMode::Decade);
  // 2030 is inactive but enabled: it opens the year view of 2030.
  CalendarButton& z2030 = *p.k->Monatszelle(11);
  EXPECT_TRUE(z2030.IsInactive());
  EXPECT_TRUE(z2030.IsEnabled());
  z2030.Betaetige();
  EXPECT_EQ(p.k->DisplayMode(), CalendarMode::Year);
  EXPECT_EQ(p.Titel(), "2030");
  // Cell 2 is March, as month cells count from 0.
  p.k->Monatszelle(2)->Betaetige();
  EXPECT_EQ(p.k->DisplayMode(), CalendarMode::Month);
  EXPECT_EQ(p.Titel(), "März 2030");
  EXPECT_EQ(p.k->DisplayDate(), Tag(2030, 3, 1));
}

TEST(CalendarNavigation, KlickAufNachbartage) {
  Kalenderprobe p(Tag(2026, 6, 10));
  // May is one month before the only block, so the display moves back to it.
  p.Klick(Tag(2026, 5, 29));  // a leading day
  EXPECT_EQ(p.Titel(), "Mai 2026");
  EXPECT_EQ(p.k->Fokusdatum(), Tag(2026, 5, 29));
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 5, 29))->IsTabStop());

  Kalenderprobe zwei(Tag(2026, 6, 1), 2, 1);
  // August is two months after June. It becomes the last block, which makes July the first.
  zwei.Klick(Tag(2026, 8, 3), 0, 1);  // a trailing day of the second block
  EXPECT_EQ(zwei.Titel(0), "Juli 2026");
  EXPECT_EQ(zwei.Titel(1), "August 2026");
  EXPECT_EQ(zwei.k->SelectedDate(), Tag(2026, 8, 3));
}

TEST(CalendarNavigation, FokusInJahrUndMonat) {
  Kalenderprobe p(Tag(2026, 1, 31));
  p.k->SetDisplayMode(CalendarMode::Year);
  EXPECT_TRUE(p.k->Monatszelle(0)->IsTabStop());
  for (const auto& z : p.k->Bloecke()[0].tage) ASSERT_FALSE(z->IsTabStop());
  // February 2026 has no 31st, so the day is cut to 28 and stays 28 for April below.
  p.fenster->Verwaltung->Fokussiere(p.k->Monatszelle(1));
  EXPECT_EQ(p.k->DisplayDate(), Tag(2026, 2, 28));
  p.fenster->Verwaltung->Fokussiere(p.k->Monatszelle(3));
  EXPECT_EQ(p.k->DisplayDate(), Tag(2026, 4, 28));
  // Back in the month view the focused day takes the stop and the focus.
  p.k->Monatszelle(3)->Betaetige();
  EXPECT_EQ(p.k->DisplayMode(), CalendarMode::Month);
  CalendarDayButton* ziel = p.k->ZielKnopf();
  ASSERT_NE(ziel, nullptr);
  EXPECT_TRUE(ziel->HatTastaturfokus());
  EXPECT_TRUE(ziel->IsTabStop());
  // Focusing another day makes it the stop.
  CalendarDayButton* anderer = p.ZelleVon(Tag(2026, 4, 9));
  // Focus alone is enough, without a click: the calendar takes over the cell's date and moves the
  // tab stop.
  p.fenster->Verwaltung->Fokussiere(anderer);
  EXPECT_EQ(p.k->Fokusdatum(), Tag(2026, 4, 9));
  EXPECT_TRUE(anderer->IsTabStop());
  EXPECT_FALSE(ziel->IsTabStop());
}

TEST(CalendarNavigation, MitternachtBewegtNurHeute) {
  Kalenderprobe p(Tag(2026, 6, 1), 1, 1, u"de-CH", Tag(2026, 6, 15, 23));
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 6, 15))->IsToday());
  const std::string vorher = U8(p.k->HeuteName());
  EXPECT_EQ(vorher, "Heute: 15.06.2026");
  // One second after midnight is enough, since only the date part is compared.
  p.quelle->utc = Tag(2026, 6, 16, 0).Ticks() + DatumZeit::TicksProSekunde;
  p.k->PruefeHeute();
  EXPECT_FALSE(p.ZelleVon(Tag(2026, 6, 15))->IsToday());
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 6, 16))->IsToday());
  EXPECT_EQ(U8(p.k->HeuteName()), "Heute: 16.06.2026");
  EXPECT_EQ(p.k->GespeichertesHeute(), Tag(2026, 6, 16));
  // The today button is never shown: it left its panel at the first refresh.
  ASSERT_NE(p.k->Heuteknopf(), nullptr);
  EXPECT_EQ(p.k->Heuteknopf()->VisualParent(), nullptr);
}

TEST(CalendarNavigation, TexteFuerDiePeers) {
  Kalenderprobe p(Tag(2026, 12, 1), 2, 1);
  EXPECT_EQ(U8(p.k->Zeitraum()), "Dezember 2026 – Januar 2027");
  EXPECT_EQ(U8(p.k->Monatstitel(1)), "Januar 2027");
  EXPECT_EQ(U8(p.k->KnopfName(0, 0)), "Vorheriger Monat");
  // The title button takes its name from its block, so the second block gives the following month.
  EXPECT_EQ(U8(p.k->KnopfName(2, 1)), "Januar 2027");
  EXPECT_EQ(p.k->get_Tabelle(), p.k->Bloecke()[0].gitter.get());
  p.k->SetDisplayMode(CalendarMode::Decade);
  EXPECT_EQ(U8(p.k->KnopfName(0, 0)), "Vorheriges Jahrzehnt");
  EXPECT_EQ(U8(p.k->KnopfName(1, 0)), "Nächstes Jahrzehnt");
  EXPECT_EQ(U8(p.k->Zeitraum()), "2020–2029");
  EXPECT_EQ(p.k->get_Tabelle(), p.k->Monatsraster_());
  p.k->SetDisplayMode(CalendarMode::Month);
  p.k->SetSelectionMode(CalendarSelectionMode::MultipleRange);
  p.Klick(Tag(2026, 12, 3));
  // Modifier 4 is Shift and extends the range from the 3rd, so three days are selected.
  p.Klick(Tag(2026, 12, 5), 4);
  std::vector<CalendarDayButton*> liste;
  p.k->SammleAuswahl(liste);
  EXPECT_EQ(liste.size(), 3u);

  // HeuteText: nothing when the label or the date does not fit.
  const auto& f = *Kalenderformat::Vorlage(u"de-CH");
  // Seven units hold label, colon and space exactly, with nothing left for the date. The twelve
  // below leave five for a date that needs ten.
  std::array<char16_t, 7> knapp{};
  EXPECT_EQ(Calendar::HeuteText(f, Tag(2026, 1, 2), knapp), 0);
  std::array<char16_t, 12> halb{};
  EXPECT_EQ(Calendar::HeuteText(f, Tag(2026, 1, 2), halb), 0);
  std::array<char16_t, 17> genau{};
  EXPECT_EQ(Calendar::HeuteText(f, Tag(2026, 1, 2), genau), 17);

  // A 32-character format name and long month titles stay inside the buffers.
  const std::u16string lang(32, u'W');
  std::vector<Kalenderformat::Text> monate(12, std::u16string(32, u'M'));
  std::vector<Kalenderformat::Text> tage(7, std::u16string(32, u'T'));
  auto format = std::make_shared<const Kalenderformat>(
      lang, std::u16string(u"de"), monate, monate, tage, tage, tage, tage, 1, 0, std::u16string(u"dd.MM.yyyy"),
      std::u16string(u"dddd, d. MMMM yyyy"), std::u16string(u"MMMM MMMM MMMM yyyy"), std::u16string(u"HH:mm"),
      std::u16string(u"HH:mm:ss"), std::u16string(u""), std::u16string(u""));
  p.k->SetKalenderformat(format);
  // The pattern gives 3 * 32 letters, 3 spaces and 4 digits, 103 units in all. The header below
  // still shows the title in full.
  EXPECT_EQ(U8(p.k->Monatstitel(0)), "");  // more than 64 characters: nothing
  EXPECT_EQ(p.Titel(0).size(), 3 * 32 + 3 + 4u);
  // The first title of 103 units and the separator leave 54 of 160, too few for a second title of
  // the same length.
  EXPECT_LE(p.k->Zeitraum().size(), 160u);
  EXPECT_EQ(U8(p.k->Bloecke()[0].kopftexte[0]->Text()), std::string(32, 'T'));
}

}  // namespace
}  // namespace varnek::ui
