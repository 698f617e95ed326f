// The calendar's views: month cells with leading and trailing days over one and three blocks,
// the display range, week numbers and their header, weekday heads, the year and decade cells,
// titles (decade 5 and 9995 included), bad block counts and a predicate that throws or changes
// the calendar while it refreshes.
#include <gtest/gtest.h>

#include <functional>

#include "basis/Allokationen.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/testhilfe/Kalenderprobe.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {
namespace {

using test::Kalenderprobe;
using test::Tag;

std::string Zahlen(const Calendar::Monatsblock& b, std::int32_t von, std::int32_t bis) {
  std::string s;
  for (std::int32_t i = von; i < bis; ++i) {
    const auto& z = *b.tage[static_cast<std::size_t>(i)];
    if (!z.HatDatum()) {
      s += "- ";
      continue;
    }
    s += Kalenderprobe::U8(z.Textzelle().Text());
    s += z.IsInactive() ? "i " : " ";
  }
  return s;
}

TEST(CalendarAnsichten, MonatsblockeMitVorUndNachtagen) {
  // June 2026 begins on a Monday: with Monday first, the first row is the whole last week of May.
  Kalenderprobe p(Tag(2026, 6, 17));
  ASSERT_EQ(p.k->Bloecke().size(), 1u);
  const auto& b = p.k->Bloecke()[0];
  EXPECT_EQ(Zahlen(b, 0, 8), "25i 26i 27i 28i 29i 30i 31i 1 ");
  EXPECT_EQ(Zahlen(b, 36, 42), "30 1i 2i 3i 4i 5i ");
  EXPECT_EQ(p.Titel(), "Juni 2026");
  EXPECT_EQ(Kalenderprobe::U8(b.kopftexte[0]->Text()), "Mo");
  EXPECT_EQ(Kalenderprobe::U8(b.kopftexte[6]->Text()), "So");
  // Today (15 June) is marked; the roving stop is on the focus date.
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 6, 15))->IsToday());
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 6, 17))->IsTabStop());
  EXPECT_FALSE(p.ZelleVon(Tag(2026, 6, 16))->IsTabStop());
  p.k->SetIsTodayHighlighted(false);
  EXPECT_FALSE(p.ZelleVon(Tag(2026, 6, 15))->IsToday());

  // Three blocks: leading days only in the first, trailing only in the last.
  Kalenderprobe drei(Tag(2026, 6, 1), 3, 1);
  ASSERT_EQ(drei.k->Bloecke().size(), 3u);
  EXPECT_EQ(drei.Titel(1), "Juli 2026");
  EXPECT_EQ(Zahlen(drei.k->Bloecke()[0], 35, 42), "29 30 - - - - - ");
  EXPECT_EQ(Zahlen(drei.k->Bloecke()[1], 0, 3), "- - 1 ");
  EXPECT_EQ(Zahlen(drei.k->Bloecke()[2], 0, 5), "- - - - - ");  // August starts on a Saturday
  EXPECT_EQ(Zahlen(drei.k->Bloecke()[2], 40, 42), "5i 6i ");
  EXPECT_EQ(drei.Zelle(1, 0).Visibility(), ui::Visibility::Hidden);
  EXPECT_FALSE(drei.Zelle(1, 0).IsEnabled());
  EXPECT_EQ(drei.k->Bloecke()[1].element->Margin().Left, 6);
}

TEST(CalendarAnsichten, AnzeigebereichUndAuswahlInNachbarmonaten) {
  Kalenderprobe p(Tag(2026, 6, 17));
  p.k->SetDisplayDateStart(Tag(2026, 6, 10));
  const auto& b = p.k->Bloecke()[0];
  EXPECT_EQ(Zahlen(b, 0, 17), "- - - - - - - - - - - - - - - - 10 ");
  p.k->SetDisplayDateStart(std::nullopt);
  p.k->SetSelectedDate(Tag(2026, 7, 2));
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 7, 2))->IsSelected());
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 7, 2))->IsInactive());
}

TEST(CalendarAnsichten, WochennummernUndKopfAusDemThema) {
  Kalenderprobe p(Tag(2026, 6, 1));
  auto woerter = ResourceDictionary::Neu();
  p.k->SetResources(woerter);
  p.k->SetShowWeekNumbers(true);
  const auto& b = p.k->Bloecke()[0];
  EXPECT_EQ(b.wochen[0]->Visibility(), ui::Visibility::Visible);
  EXPECT_EQ(Kalenderprobe::U8(b.wochen[0]->Text()), "22");  // 25–31 May
  EXPECT_EQ(Kalenderprobe::U8(b.wochen[1]->Text()), "23");
  EXPECT_EQ(p.k->Wochennummer(0, 1), 23);
  // The header only where the theme asks for one.
  EXPECT_EQ(Kalenderprobe::U8(b.wochenkopf->Text()), "KW");
  woerter->Setze(&ThemeMasse::KalenderWochenKopf, false);
  p.k->SetShowWeekNumbers(false);
  p.k->SetShowWeekNumbers(true);
  EXPECT_EQ(Kalenderprobe::U8(b.wochenkopf->Text()), "");
  woerter->Setze(&ThemeMasse::KalenderWochenKopf, true);
  woerter->Setze(&ThemeMasse::KalenderWochentagLaenge, 3);
  woerter->Setze(&ThemeMasse::KalenderWochentagGross, true);
  p.k->SetShowWeekNumbers(false);
  p.k->SetShowWeekNumbers(true);
  EXPECT_EQ(Kalenderprobe::U8(b.wochenkopf->Text()), Kalenderprobe::U8(p.k->WirksamesFormat()->WocheKurz()));
  EXPECT_EQ(Kalenderprobe::U8(b.kopftexte[0]->Text()), "MO.");
  p.k->SetShowWeekNumbers(false);
  EXPECT_EQ(b.wochen[0]->Visibility(), ui::Visibility::Collapsed);
  // One-letter names; a first weekday of Sunday moves the heads.
  woerter->Setze(&ThemeMasse::KalenderWochentagLaenge, 1);
  woerter->Setze(&ThemeMasse::KalenderWochentagGross, false);
  p.k->SetFirstDayOfWeek(0);
  EXPECT_EQ(Kalenderprobe::U8(b.kopftexte[0]->Text()), "S");
  EXPECT_EQ(Zahlen(b, 0, 2), "31i 1 ");
}

TEST(CalendarAnsichten, JahrUndJahrzehnt) {
  struct Fall {
    DatumZeit anzeige;
    const char* titel;
    const char* zellen;  // text, "i" inactive, "-" disabled
  };
  const Fall faelle[] = {
      {Tag(2020, 3, 1), "2020–2029", "2019i 2020 2021 2022 2023 2024 2025 2026 2027 2028 2029 2030i "},
      {Tag(5, 3, 1), "1–9", "_- _- 1 2 3 4 5 6 7 8 9 10i "},
      {Tag(9995, 3, 1), "9990–9999", "9989i 9990 9991 9992 9993 9994 9995 9996 9997 9998 9999 _- "},
      {Tag(1, 1, 1), "1–9", "_- _- 1 2 3 4 5 6 7 8 9 10i "},
  };
  for (const Fall& f : faelle) {
    Kalenderprobe p(f.anzeige);
    p.k->SetDisplayMode(CalendarMode::Decade);
    EXPECT_EQ(p.Titel(), f.titel);
    std::string s;
    for (std::int32_t i = 0; i < 12; ++i) {
      const CalendarButton& z = *p.k->Monatszelle(i);
      s += z.HatDatum() ? Kalenderprobe::U8(z.Textzelle().Text()) : std::string("_");
      s += !z.IsEnabled() ? "- " : z.IsInactive() ? "i " : " ";
    }
    EXPECT_EQ(s, f.zellen) << f.titel;
    EXPECT_EQ(p.k->Bloecke()[0].gitter->Visibility(), ui::Visibility::Hidden);
    EXPECT_EQ(p.k->Monatsraster_()->Visibility(), ui::Visibility::Visible);
  }
  std::array<char16_t, 4> eng{};
  EXPECT_EQ(Calendar::Titeltext(*Kalenderformat::Vorlage(u"de-CH"), Tag(2020, 1, 1), CalendarMode::Decade, eng), 0);

  // The year view: short month names, months outside the display range disabled but shown,
  // months holding selected days marked.
  Kalenderprobe p(Tag(2026, 5, 20));
  p.k->SetSelectedDate(Tag(2026, 7, 4));
  p.k->SetDisplayDateStart(Tag(2026, 3, 15));
  p.k->SetDisplayDateEnd(Tag(2026, 10, 1));
  p.k->SetDisplayMode(CalendarMode::Year);
  EXPECT_EQ(p.Titel(), "2026");
  EXPECT_FALSE(p.k->Monatszelle(1)->IsEnabled());
  EXPECT_EQ(p.k->Monatszelle(1)->Visibility(), ui::Visibility::Visible);
  EXPECT_TRUE(p.k->Monatszelle(2)->IsEnabled());
  EXPECT_TRUE(p.k->Monatszelle(9)->IsEnabled());
  EXPECT_FALSE(p.k->Monatszelle(10)->IsEnabled());
  EXPECT_TRUE(p.k->Monatszelle(6)->HasSelectedDays());
  EXPECT_FALSE(p.k->Monatszelle(5)->HasSelectedDays());
  EXPECT_EQ(Kalenderprobe::U8(p.k->Monatszelle(2)->Textzelle().Text()), "Mär");
}

TEST(CalendarAnsichten, RaenderDesDatumsbereichs) {
  // The last month: the trailing cells after 31 December 9999 carry no date; the last tick too.
  Kalenderprobe p(*DatumZeit::AusTicks(DatumZeit::HoechsteTicks), 2, 1);
  EXPECT_EQ(p.k->DisplayDate(), Tag(9999, 12, 31));
  EXPECT_EQ(p.Titel(0), "Dezember 9999");
  EXPECT_EQ(p.Titel(1), "");
  for (const auto& z : p.k->Bloecke()[1].tage) EXPECT_FALSE(z->HatDatum());
  p.k->Blaettere(1);
  EXPECT_EQ(p.k->DisplayDate(), Tag(9999, 12, 31));
  // Tick 0: January of year 1 shows no leading days (there is no December of year 0).
  Kalenderprobe q(*DatumZeit::AusTicks(0));
  const auto& b = q.k->Bloecke()[0];
  EXPECT_FALSE(b.tage[0]->HatDatum());
  EXPECT_EQ(q.Titel(), "Januar 0001");
  q.k->Blaettere(-1);
  EXPECT_EQ(q.k->DisplayDate(), Tag(1, 1, 1));
  EXPECT_FALSE(b.zurueck->IsEnabled());
}

TEST(CalendarAnsichten, BlockzahlenAusserhalbDerGrenzen) {
  for (const auto& [s, z, n] :
       {std::tuple{0, 0, 1}, std::tuple{500, 500, 12}, std::tuple{-3, 4, 4}, std::tuple{4, 3, 12}}) {
    Kalenderprobe p(Tag(2026, 1, 1), s, z);
    EXPECT_EQ(p.k->get_Anzahl(), n) << s << "×" << z;
    EXPECT_EQ(static_cast<std::int32_t>(p.k->Bloecke().size()), n);
    EXPECT_LE(p.k->Monatsspalten() * p.k->Monatszeilen(), 12);
  }
}

TEST(CalendarAnsichten, PraedikatWirftOderAendertDenKalender) {
  Kalenderprobe p(Tag(2026, 6, 1));
  int aufrufe = 0;
  p.k->SetIstGesperrt(std::make_shared<const std::function<bool(DatumZeit)>>([&](DatumZeit d) -> bool {
    ++aufrufe;
    if (d.Tag() == 3) throw std::runtime_error("kaputt");
    return d.Tag() == 4;
  }));
  EXPECT_EQ(p.meldungen.size(), 1u);  // once per refresh
  EXPECT_LE(aufrufe, 42);
  EXPECT_FALSE(p.ZelleVon(Tag(2026, 6, 3))->IsBlackedOut());
  EXPECT_TRUE(p.ZelleVon(Tag(2026, 6, 4))->IsBlackedOut());

  // A predicate that pages, switches the view and changes the template while it is asked.
  Kalenderprobe q(Tag(2026, 6, 1), 2, 1);
  int runden = 0;
  Calendar* k = q.k.get();
  q.k->SetIstGesperrt(std::make_shared<const std::function<bool(DatumZeit)>>([&, k](DatumZeit) {
    if (++runden < 200) {
      k->Blaettere(1);
      if (runden % 7 == 0) k->SetDisplayMode(runden % 14 == 0 ? CalendarMode::Month : CalendarMode::Year);
      if (runden % 50 == 0)
        k->SetTemplate(
            ControlTemplate::Fuer<Calendar>([](Calendar&, VorlagenKontext& c) { return Calendar::Baue(&c); }));
    }
    return false;
  }));
  q.fenster->Layout();
  EXPECT_GE(runden, 1);
  EXPECT_LE(q.k->Bloecke().size(), 2u);
}

TEST(CalendarAnsichten, AuffrischenErzeugtKeineZahltexte) {
  Kalenderprobe p(Tag(2026, 6, 1));
  p.k->SetSelectionMode(CalendarSelectionMode::MultipleRange);
  // Warm-up: every path once.
  for (int i = 0; i < 2; ++i) {
    p.k->Blaettere(1);
    p.k->Blaettere(-1);
    p.Klick(Tag(2026, 6, 3));
    p.Klick(Tag(2026, 6, 5), 4);
    p.k->SetDisplayMode(CalendarMode::Year);
    p.k->SetDisplayMode(CalendarMode::Month);
  }
  const std::pair<const char*, std::function<void()>> schritte[] = {
      {"vor", [&] { p.k->Blaettere(1); }},
      {"zurueck", [&] { p.k->Blaettere(-1); }},
      {"Klick", [&] { p.Klick(Tag(2026, 6, 3)); }},
      {"Umschalt-Klick", [&] { p.Klick(Tag(2026, 6, 5), 4); }},
      {"Jahr", [&] { p.k->SetDisplayMode(CalendarMode::Year); }},
      {"Monat", [&] { p.k->SetDisplayMode(CalendarMode::Month); }},
  };
  for (const auto& [was, schritt] : schritte) {
    EXPECT_EQ(basis::allokationen::Zaehle(schritt).Anforderungen, 0) << was;
  }
}

}  // namespace
}  // namespace varnek::ui
