// The Fluent calendar: the day cell's state functions as a table over the theme's switches, the
// header layout by the title switch, the registration, and a gallery of the three views (today,
// a range, blackout days, week numbers, three blocks, decades 5 and 9995) in light and dark.
#include "ui/theme/fluent/FluentKalender.h"

#include <gtest/gtest.h>

#include "basis/testhilfe/Ausgabe.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/editing/testhilfe/Testzeitquelle.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/graphics/DrawingContext.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Rasterisierer.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/fluent/FluentKnoepfe.h"
#include "ui/theme/fluent/FluentStile.h"
#include "ui/theme/fluent/testhilfe/Probetheme.h"

namespace varnek::ui {
namespace {

using test::Name;

// Dereferences what `Aus` returns without a look at it, so the arguments must form a date that
// exists; the callers here pass literals such as 2026, 6, 15.
DatumZeit Tag(int j, int m, int t) { return *DatumZeit::Aus(j, m, t); }

using Schalter = std::vector<std::pair<const RessourcenSchluessel<bool>*, bool>>;
using M = ThemeMasse;

// Builds one day cell in a given state. Resources, theme and day state are all set before the
// layout pass, so `Measure` and `Arrange` at 40 × 40 already work with the final values.
std::shared_ptr<CalendarDayButton> Zelle(const std::shared_ptr<Theme>& theme, const Schalter& s, bool heute,
                                         bool gewaehlt, bool inaktiv, bool gesperrt, bool hervor, bool fett) {
  auto z = FrameworkElement::Neu<CalendarDayButton>(nullptr, 0, 0);
  auto r = ResourceDictionary::Neu();
  // The switches go into a dictionary of the cell, not into the theme: the theme is shared by all
  // rows of the table, and a switch set there would still be on in the next row.
  for (const auto& [schluessel, wert] : s) r->Setze(schluessel, wert);
  z->SetResources(r);
  z->SetTheme(theme);
  z->Setze(Tag(2026, 6, 15), nullptr, heute, gewaehlt, inaktiv, gesperrt, hervor, fett);
  z->Measure({40, 40});
  z->Arrange({0, 0, 40, 40});
  return z;
}

// Runs each row twice over: first against the state functions, then against the built template.
// Brushes are compared by the name of their resource, not by colour, so another palette does not
// touch the expectations.
TEST(FluentKalender, TagzustaendeAlsTabelle) {
  auto theme = test::Probetheme();
  FluentVorlagen::TrageKnopfStil(*theme);
  FluentVorlagen::TrageKalenderStile(*theme);
  // Rows fill this struct by position. The five flags stand side by side and are all bool, so two
  // swapped values still compile and merely test another state; keep the order in step with the
  // rows.
  struct Fall {
    const char* was;
    Schalter s;
    bool heute, gewaehlt, inaktiv, gesperrt, hervor;
    const char *flaeche, *text, *ring;
    bool fett, band;
  };
  // Some rows belong together. Today without a switch on the cell expects the fill; with
  // `KalenderHeuteGefuellt` at false the fill goes and the ring comes; selected today has both.
  // `KalenderAuswahlFett` makes a selected day bold, yet not when it is inactive too. With
  // `KalenderBereichAlsBand` a highlighted day becomes a band cell, unless it is today.
  const Fall faelle[] = {
      {"Ruhe", {}, false, false, false, false, false, "", "Theme.KalenderTagText", "", false, false},
      {"Heute gefuellt (fehlt)",
       {},
       true,
       false,
       false,
       false,
       false,
       "Theme.KalenderHeuteFlaeche",
       "Theme.KalenderHeuteText",
       "",
       false,
       false},
      {"Heute ungefuellt",
       {{&M::KalenderHeuteGefuellt, false}},
       true,
       false,
       false,
       false,
       false,
       "",
       "Theme.KalenderHeuteText",
       "Theme.KalenderHeuteRand",
       false,
       false},
      {"Heute gewaehlt",
       {},
       true,
       true,
       false,
       false,
       false,
       "Theme.KalenderHeuteFlaeche",
       "Theme.KalenderHeuteText",
       "Theme.KalenderHeuteRand",
       false,
       false},
      {"Gewaehlt",
       {{&M::KalenderAuswahlFett, true}},
       false,
       true,
       false,
       false,
       false,
       "Theme.KalenderAuswahlFlaeche",
       "Theme.KalenderAuswahlText",
       "Theme.KalenderAuswahlRand",
       true,
       false},
      {"Gewaehlt inaktiv",
       {{&M::KalenderAuswahlFett, true}},
       false,
       true,
       true,
       false,
       false,
       "Theme.KalenderAuswahlFlaeche",
       "Theme.KalenderAndererMonatText",
       "Theme.KalenderAuswahlRand",
       false,
       false},
      {"Gesperrt", {}, false, false, false, true, false, "", "Theme.KalenderGesperrtText", "", false, false},
      {"Bereich",
       {},
       false,
       false,
       false,
       false,
       true,
       "Theme.KalenderBereichFlaeche",
       "Theme.KalenderTagText",
       "",
       false,
       false},
      {"Bereich als Rand",
       {{&M::KalenderZustandAlsRand, true}},
       false,
       false,
       false,
       false,
       true,
       "",
       "Theme.KalenderTagText",
       "",
       false,
       false},
      {"Band",
       {{&M::KalenderBereichAlsBand, true}},
       false,
       false,
       false,
       false,
       true,
       "Theme.KalenderBereichFlaeche",
       "Theme.KalenderTagText",
       "",
       false,
       true},
      {"Heute im Band bleibt rund",
       {{&M::KalenderBereichAlsBand, true}},
       true,
       false,
       false,
       false,
       true,
       "Theme.KalenderHeuteFlaeche",
       "Theme.KalenderHeuteText",
       "",
       false,
       false},
      {"Heute fett",
       {{&M::KalenderHeuteFett, true}},
       true,
       false,
       false,
       false,
       false,
       "Theme.KalenderHeuteFlaeche",
       "Theme.KalenderHeuteText",
       "",
       true,
       false},
  };
  // A new cell per row, so no state is carried over. The row's `was` text is added to each
  // message, as the line of a failed check is the same for all rows.
  for (const Fall& f : faelle) {
    auto z = Zelle(theme, f.s, f.heute, f.gewaehlt, f.inaktiv, f.gesperrt, f.hervor, false);
    EXPECT_EQ(Name(FluentVorlagen::TagFlaeche(*z)), f.flaeche) << f.was;
    EXPECT_EQ(Name(FluentVorlagen::TagText(*z)), f.text) << f.was;
    EXPECT_EQ(Name(FluentVorlagen::TagRing(*z)), f.ring) << f.was;
    EXPECT_EQ(FluentVorlagen::TagFett(*z), f.fett) << f.was;
    EXPECT_EQ(FluentVorlagen::BandZelle(*z), f.band) << f.was;
    // The template follows the functions.
    auto flaeche = z->GetTemplateChild<Border>(u"PART_Flaeche", true);
    // ASSERT, since the next lines dereference the part. A failure here ends the whole test, so
    // the rows after it are not run.
    ASSERT_TRUE(flaeche) << f.was;
    EXPECT_EQ(Name(flaeche->Background()), f.flaeche) << f.was;
    // A band cell has no left margin, which lets it meet its neighbour; a round one keeps 2 px.
    EXPECT_EQ(flaeche->Margin().Left, f.band ? 0 : 2) << f.was;
  }
  // Bolded days take the theme's weight, others 700; disabled days without a date have no fill.
  auto fett = Zelle(theme, {}, false, false, false, false, false, true);
  EXPECT_TRUE(FluentVorlagen::TagFett(*fett));
  auto leer = FrameworkElement::Neu<CalendarDayButton>(nullptr, 0, 0);
  leer->SetTheme(theme);
  // Today and selected are on although there is no date. In the table either of them gives a fill,
  // so the checks below show that the missing date outweighs both.
  leer->Setze(std::nullopt, nullptr, true, true, true, false, false, false);
  EXPECT_EQ(Name(FluentVorlagen::TagFlaeche(*leer)), "");
  EXPECT_FALSE(FluentVorlagen::TagFett(*leer));
}

// Holds the clock at 2026-06-15, 12:00 UTC while it lives, so "today" in the pictures does not
// move with the day of the run. The destructor takes the source out again, also when an ASSERT
// leaves the test early.
struct Galerie {
  std::shared_ptr<test::Testzeitquelle> quelle = std::make_shared<test::Testzeitquelle>();
  Galerie() {
    quelle->utc = DatumZeit::Aus(2026, 6, 15, 12)->Ticks();
    Ortszeitquelle::Setze(quelle);
  }
  ~Galerie() { Ortszeitquelle::Setze(nullptr); }
};

// Sets up a calendar for the gallery. The format is pinned to en-US so that names and first
// weekday do not follow the machine, and a mode other than Month is set last, when the display
// date is already in place.
std::shared_ptr<Calendar> Kalender(DatumZeit anzeige, int bloecke, CalendarMode modus) {
  auto k = FrameworkElement::Neu<Calendar>();
  k->SetKalenderformat(Kalenderformat::Vorlage(u"en-US"));
  k->SetzeMonatsraster(bloecke, 1);
  k->SetDisplayDate(anzeige);
  k->SetHorizontalAlignment(HorizontalAlignment::Left);
  k->SetVerticalAlignment(VerticalAlignment::Top);
  k->SetMargin(Thickness{6, 6, 6, 6});
  if (modus != CalendarMode::Month) k->SetDisplayMode(modus);
  return k;
}

// Draws the same page in light and dark and writes it as a PNG. No pixels are compared: the checks
// cover the block count and the day template, the rest is for the eye.
TEST(FluentKalender, GalerieDerAnsichten) {
  FluentStile::Verbinde();
  VARNEK_PROBEBIBLIOTHEK(schriften);
  Galerie uhr;
  for (const bool dunkel : {false, true}) {
    auto seite = FrameworkElement::Neu<StackPanel>();
    seite->SetValue(TextElement::SchriftbibliothekProperty, schriften);
    seite->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    seite->SetTheme(Fluent::Standardtheme(dunkel));
    seite->SetBackground(dunkel ? Fluent::Pinsel(0xFF202020) : Fluent::Pinsel(0xFFFFFFFF));
    auto reihe1 = FrameworkElement::Neu<StackPanel>();
    reihe1->SetOrientation(Orientation::Horizontal);
    auto monat = Kalender(Tag(2026, 6, 1), 1, CalendarMode::Month);
    monat->SetShowWeekNumbers(true);
    monat->SetSelectionMode(CalendarSelectionMode::SingleRange);
    // The blackout days, 25 and 26, lie outside the selection from 8 to 12, so one block shows
    // both states without a clash.
    monat->BlackoutDates().Add(Tag(2026, 6, 25), Tag(2026, 6, 26));
    monat->PeerWaehle(Tag(2026, 6, 8));
    monat->SelectedDates().WaehleBereich(Tag(2026, 6, 8), Tag(2026, 6, 12), true, 100000, nullptr);
    reihe1->FuegeHinzu(monat);
    reihe1->FuegeHinzu(Kalender(Tag(2026, 6, 1), 1, CalendarMode::Year));
    // The years 5 and 9995 take the decade view to both ends of the four-digit years, where a
    // decade has neighbours on one side only.
    reihe1->FuegeHinzu(Kalender(Tag(5, 6, 1), 1, CalendarMode::Decade));
    reihe1->FuegeHinzu(Kalender(Tag(9995, 6, 1), 1, CalendarMode::Decade));
    seite->FuegeHinzu(reihe1);
    auto drei = Kalender(Tag(2026, 5, 1), 3, CalendarMode::Month);
    seite->FuegeHinzu(drei);
    auto wurzel = std::make_shared<Fensterwurzel>(seite);
    EingabeVerwaltung verwaltung(wurzel.get());
    const int breite = 1400, hoehe = 760;
    // Two passes at the same size: what the first one leaves to be laid out again is settled
    // before the checks and the drawing.
    LayoutManager::Aktualisiere(wurzel.get(), {double(breite), double(hoehe)});
    LayoutManager::Aktualisiere(wurzel.get(), {double(breite), double(hoehe)});
    ASSERT_EQ(drei->Bloecke().size(), 3u);
    // Compares pointers: the cell must carry the very object that `TagVorlage` hands out, not one
    // built alike.
    EXPECT_TRUE(monat->Bloecke()[0].tage[0]->Template() == FluentVorlagen::TagVorlage());
    PixelFlaeche flaeche(breite, hoehe);
    // The page is recorded into the list first and rasterised from it afterwards; the context is
    // closed in between, so the list is complete when it is read.
    auto liste = DrawingList::CreateReusable();
    DrawingContext dc;
    dc.Open(liste);
    wurzel->Zeichne(&dc);
    dc.Close();
    Rasterisierer().Zeichne(liste.get(), &flaeche, 1, flaeche.Gesamt());
    // One file name per theme, otherwise the dark picture would overwrite the light one.
    test::SchreibePng(flaeche, basis::test::Ausgabepfad(dunkel ? "kalender_dunkel.png" : "kalender_hell.png"));
  }
}

}  // namespace
}  // namespace varnek::ui
