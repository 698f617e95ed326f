/*
 * Drives a headless window through its public calls and checks its state, its call counters and
 * the order of the change reports it raises. The fixture makes a 400 by 600 window on a real host
 * and collects the reports in a list, which the tests compare by kind. Reports pile up across the
 * steps of a test, so steps that look at one call clear the list first. A recurring rule is that
 * counters take accepted calls while reports follow changes, and that a closed window stays
 * silent.
 */
#include "ui/hosts/headless/HeadlessFenster.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/DataObject.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/testhilfe/TestFenster.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using A = FensterAenderungsArt;
// NaN is unequal even to itself, so the tests pass it in but compare the value the window holds
// afterwards.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class HeadlessFensterTest : public ::testing::Test {
protected:
  HeadlessFensterTest() {
    FensterOptionen o;
    o.Breite = 400;
    o.Hoehe = 600;
    fenster = host.ErzeugeHeadlessFenster(o);
    // Subscribed after the window exists, so whatever its creation did is not in the list.
    abo = fenster->Geaendert().Abonniere([this](const FensterAenderung& a) { berichte.push_back(a); });
  }
  // Reduces the reports to their kinds, so that a test can check order and number without spelling
  // out sizes and scales.
  std::vector<A> Arten() const {
    std::vector<A> arten;
    for (const auto& b : berichte) arten.push_back(b.Art);
    return arten;
  }

  // Members die in reverse order: the subscription goes before the list its callback writes to,
  // and the host goes after the fixture's own reference to the window.
  HeadlessHost host;
  std::shared_ptr<HeadlessFenster> fenster;
  std::vector<FensterAenderung> berichte;
  basis::Abo abo;
};

TEST_F(HeadlessFensterTest, GroesseUndMindestgroesse) {
  // The window already has this size, yet the call reports it; setting a size does not filter
  // repeats.
  fenster->SetzeGroesse(Size{400, 600});
  EXPECT_EQ(Arten(), std::vector<A>{A::Groesse});

  // A new minimum acts at once: the width rises from 400 to 500, while the height of 600 already
  // exceeds 300 and stays.
  fenster->SetzeMindestgroesse(Size{500, 300});
  EXPECT_EQ(fenster->Groesse(), (Size{500, 600}));
  EXPECT_EQ(berichte.back(), (FensterAenderung{A::Groesse, {500, 600}, 1.0}));

  // The width 100 is raised to the minimum of 500, and the NaN height keeps the old 600.
  fenster->SetzeGroesse(Size{100, nan});
  EXPECT_EQ(fenster->Groesse(), (Size{500, 600}));
  // Both ends of the range: 1e9 is cut to 100000, and 0.25 is raised to the minimum height of 300.
  fenster->SetzeGroesse(Size{1e9, 0.25});
  EXPECT_EQ(fenster->Groesse(), (Size{100000, 300}));

  // A size that cuts the clamped insets reports them as well.
  berichte.clear();
  fenster->SetzeEinzuege(Thickness{0, 200, 0, 0}, Thickness{0, 0, 0, 250});
  EXPECT_EQ(Arten(), std::vector<A>{A::Einzuege});
  // Without dropping the minimum height of 300, the 220 below would be raised again and the insets
  // would not be cut as intended.
  fenster->SetzeMindestgroesse(Size{0, 0});
  berichte.clear();
  // The insets ask for 250 at the bottom, more than a height of 220 can hold, so the size report
  // is followed by one for the insets.
  fenster->SetzeGroesse(Size{500, 220});
  EXPECT_EQ(Arten(), (std::vector<A>{A::Groesse, A::Einzuege}));
  berichte.clear();
  // The repeated size is reported again, but the clamped insets come out the same and stay silent.
  fenster->SetzeGroesse(Size{500, 220});
  EXPECT_EQ(Arten(), (std::vector<A>{A::Groesse}));
}

TEST_F(HeadlessFensterTest, EinzuegeNurBeiAenderungDerBegrenzten) {
  // A negative and a NaN edge both count as zero, so nothing differs from the initial insets.
  fenster->SetzeEinzuege(Thickness{-1, nan, 0, 0}, Thickness{});
  EXPECT_TRUE(berichte.empty());
  fenster->SetzeEinzuege(Thickness{10, 0, 0, 0}, Thickness{});
  EXPECT_EQ(Arten(), std::vector<A>{A::Einzuege});
  fenster->SetzeEinzuege(Thickness{10, 0, 0, 0}, Thickness{});
  EXPECT_EQ(berichte.size(), 1u);
  EXPECT_EQ(fenster->Systemeinzuege(), (Thickness{10, 0, 0, 0}));
}

TEST_F(HeadlessFensterTest, ZustandLageUndAktivierung) {
  // 0 is the state the window starts in, and 4 and -1 lie outside the range 0 to 3; none of them
  // changes or reports anything.
  fenster->SetzeZustand(0);
  fenster->SetzeZustand(4);
  fenster->SetzeZustand(-1);
  EXPECT_TRUE(berichte.empty());
  // The numbers map in this order: 2 to Maximiert, 1 to Minimiert, 3 to Vollbild and 0 to
  // Wiederhergestellt.
  for (int z : {2, 1, 3, 0}) fenster->SetzeZustand(z);
  EXPECT_EQ(Arten(), (std::vector<A>{A::Maximiert, A::Minimiert, A::Vollbild, A::Wiederhergestellt}));

  berichte.clear();
  EXPECT_TRUE(fenster->HatLage());
  // Counting is separate from reporting: all three calls raise the counter, yet a single Lage
  // report results.
  fenster->SetzeLage(Point{0, 0});
  fenster->SetzeLage(Point{nan, 5});
  fenster->SetzeLage(Point{nan, 5});
  EXPECT_EQ(fenster->Zaehlerstand().Lagen, 3);
  EXPECT_EQ(Arten(), std::vector<A>{A::Lage});

  berichte.clear();
  fenster->Aktiviere();
  fenster->Aktiviere();
  EXPECT_EQ(Arten(), std::vector<A>{A::Aktiviert});
  // Melde does more than raise the report: Deaktiviert also clears the active flag, and Maximiert
  // sets the state to 2.
  fenster->Melde(A::Deaktiviert);
  EXPECT_FALSE(fenster->Aktiv());
  fenster->Melde(A::Maximiert);
  EXPECT_EQ(fenster->Zustand(), 2);
  EXPECT_EQ(Arten(), (std::vector<A>{A::Aktiviert, A::Deaktiviert, A::Maximiert}));
}

TEST_F(HeadlessFensterTest, SchliessenFragen) {
  int fragen = 0;
  bool abbrechen = true;
  // The handler answers through its argument and reads abbrechen by reference, so the test can
  // switch the answer later without subscribing again.
  auto frage = fenster->SchliessenAngefragt().Abonniere([&](SchliessenAngefragtArgs& a) {
    ++fragen;
    a.Abbrechen = abbrechen;
  });
  EXPECT_FALSE(fenster->FrageSchliessen());
  EXPECT_FALSE(fenster->IstBeendet());
  EXPECT_TRUE(berichte.empty());

  abbrechen = false;
  // Leaves a frame request pending, so that the check after closing shows that closing drops it.
  fenster->FordereBildAn();
  // A back step that nobody handled asks the same closing question; as the handler no longer
  // refuses, the window closes and leaves the host's list.
  EXPECT_TRUE(fenster->ZurueckUnbehandelt());
  EXPECT_EQ(fenster->Zaehlerstand().UnbehandeltZurueck, 1);
  EXPECT_EQ(Arten(), std::vector<A>{A::Geschlossen});
  EXPECT_TRUE(host.Fenster().empty());
  EXPECT_FALSE(fenster->BildAngefordert());

  // Once disposed: no questions, no reports, no frames, no captured keys.
  EXPECT_TRUE(fenster->FrageSchliessen());
  fenster->Dispose();
  fenster->SetzeGroesse(Size{10, 10});
  fenster->Melde(A::Sichtbar);
  fenster->FordereBildAn();
  fenster->SetzeAbfangen(true);
  // Two questions were put: the refused one and the one from the back step. The call after closing
  // returned true without asking.
  EXPECT_EQ(fragen, 2);
  EXPECT_EQ(berichte.size(), 1u);
  EXPECT_FALSE(fenster->BildAngefordert());
  EXPECT_EQ(fenster->Zaehlerstand().Bildanforderungen, 1);
  EXPECT_FALSE(fenster->Abfangen());
}

TEST_F(HeadlessFensterTest, OhneHandlerSchliesstEsSofort) {
  // With nobody to refuse, the question counts as agreed and the window closes within the call.
  EXPECT_TRUE(fenster->FrageSchliessen());
  EXPECT_EQ(Arten(), std::vector<A>{A::Geschlossen});
}

// The host list may hold the last reference; the closing report must still be safe.
TEST(HeadlessFenster, LetzteReferenzBeimHost) {
  HeadlessHost host;
  // The returned reference is a temporary that dies with this statement, which leaves the host's
  // list as the owner. roh may dangle once FrageSchliessen has taken the window off that list, so
  // only the local counter is read afterwards.
  HeadlessFenster* roh = host.ErzeugeHeadlessFenster(FensterOptionen{}).get();
  int berichte = 0;
  roh->Geaendert().Abonniere([&](const FensterAenderung&) { ++berichte; }).Behalten();
  EXPECT_TRUE(roh->FrageSchliessen());
  EXPECT_EQ(berichte, 1);
}

TEST_F(HeadlessFensterTest, BereicheUndVerbergen) {
  auto flaeche = std::make_shared<PixelFlaeche>(4, 4);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { fenster->ZeigeBereiche({}, nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „flaeche“)");
  const PixelRechteck r1[] = {{0, 0, 2, 2}, {2, 2, 2, 2}};
  const PixelRechteck r2[] = {{1, 1, 1, 1}};
  // The window appends the areas of successive calls: two from the first and one from the second
  // make three.
  fenster->ZeigeBereiche(r1, flaeche);
  fenster->ZeigeBereiche(r2, flaeche);
  EXPECT_EQ(fenster->GezeigteBereiche(), (std::vector<PixelRechteck>{{0, 0, 2, 2}, {2, 2, 2, 2}, {1, 1, 1, 1}}));
  EXPECT_EQ(fenster->LetzteFlaeche(), flaeche);
  // Hiding lets go of the surface but keeps the record of the areas shown so far.
  fenster->Melde(A::Verborgen);
  EXPECT_EQ(fenster->LetzteFlaeche(), nullptr);
  EXPECT_EQ(fenster->GezeigteBereiche().size(), 3u);
}

TEST_F(HeadlessFensterTest, BildschirmtastaturSchiebtEinzuege) {
  TexteingabeZustand z;
  z.Aktiv = true;
  fenster->SetzeTexteingabe(z);
  EXPECT_EQ(fenster->Tastatureinzuege(), Thickness{});  // no keyboard height: nothing

  fenster->SetzeTastaturhoehe(250);
  TexteingabeZustand aus;
  fenster->SetzeTexteingabe(aus);
  fenster->Melde(A::Verborgen);  // forgets the keyboard shown before the height was set
  berichte.clear();
  // With the height known and the keyboard state reset, the same text input now yields a bottom
  // inset of 250.
  fenster->SetzeTexteingabe(z);
  EXPECT_EQ(fenster->Tastatureinzuege(), (Thickness{0, 0, 0, 250}));
  EXPECT_EQ(Arten(), std::vector<A>{A::Einzuege});
  EXPECT_EQ(fenster->Zaehlerstand().Texteingaben, 3);
  EXPECT_EQ(fenster->LetzteTexteingabe(), z);

  berichte.clear();
  // The order matters: hiding is reported first, then the insets that fall back to zero because
  // the keyboard goes too.
  fenster->Melde(A::Verborgen);
  EXPECT_EQ(Arten(), (std::vector<A>{A::Verborgen, A::Einzuege}));
  EXPECT_EQ(fenster->Tastatureinzuege(), Thickness{});
  EXPECT_FALSE(fenster->Tastatur().Gezeigt());
}

TEST_F(HeadlessFensterTest, DiensteMerkenSich) {
  // An absent text reads as nullopt, which differs from an empty text.
  EXPECT_EQ(fenster->LeseText(), std::nullopt);
  EXPECT_TRUE(fenster->SchreibeText(u"Schlüssel"));
  EXPECT_EQ(fenster->LeseText(), u"Schlüssel");

  fenster->SetzeAbfangen(true);
  EXPECT_TRUE(fenster->Abfangen());
  // Once system keys cannot be captured, asking for capture ends in false, although it had been
  // granted before.
  fenster->SetzeSystemtastenAbfangbar(false);
  fenster->SetzeAbfangen(true);
  EXPECT_FALSE(fenster->Abfangen());

  // The null check comes before the counter, so the refused cursor is not counted. A null menu, in
  // contrast, is accepted and counted below.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { fenster->SetzeCursor(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „cursor“)");
  EXPECT_EQ(fenster->Zaehlerstand().Cursor, 0);

  fenster->SetzeMenue(nullptr);
  EXPECT_EQ(fenster->Zaehlerstand().Menues, 1);

  // Two requests merge into one pending frame, while the counter records both.
  fenster->FordereBildAn();
  fenster->FordereBildAn();
  EXPECT_TRUE(fenster->BildAngefordert());
  EXPECT_EQ(fenster->Zaehlerstand().Bildanforderungen, 2);
  EXPECT_TRUE(berichte.empty());
}

TEST_F(HeadlessFensterTest, ZwischenablageLeertDieAnderenFormate) {
  fenster->SetzeAnderesFormat(u"text/html", std::u16string(u"<b>x</b>"));
  fenster->SetzeAnderesFormat(u"FileDrop", 3);
  EXPECT_EQ(fenster->AndereFormate().size(), 2u);
  EXPECT_EQ(fenster->LeseText(), std::nullopt);
  // Writing text replaces the whole clipboard, even when the text is empty, and the empty text is
  // then read back as a value.
  EXPECT_TRUE(fenster->SchreibeText(u""));
  EXPECT_TRUE(fenster->AndereFormate().empty());
  EXPECT_EQ(fenster->LeseText(), u"");
}

TEST_F(HeadlessFensterTest, OrdnerwahlMerktDieGeprueftenOptionen) {
  struct Fall {
    const char* name;
    OrdnerOptionen optionen;
    OrdnerOptionen geprueft;
  };
  const std::u16string lang(300, u'x');
  // Each case pairs what is passed with what must be recorded: 300 characters of title become 256,
  // a missing title becomes empty, and a relative or blank start folder is dropped.
  const std::vector<Fall> faelle = {
      {"Vorgaben", {}, {}},
      {"Titel gekuerzt", {lang, true, std::nullopt}, {lang.substr(0, 256), true, std::nullopt}},
      {"kein Titel", {std::nullopt, false, std::nullopt}, {u"", false, std::nullopt}},
      {"relativer Start", {u"Ziel", false, u"briefe"}, {u"Ziel", false, std::nullopt}},
      {"leerer Start", {u"Ziel", false, u"   "}, {u"Ziel", false, std::nullopt}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(fenster->WaehleOrdnerAsync(f.optionen, basis::Abbruch::Keiner()).empty());
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(fenster->Ordneranfragen().empty());
    EXPECT_EQ(fenster->Ordneranfragen().back(), f.geprueft);
  }
  EXPECT_EQ(fenster->Ordneranfragen().size(), faelle.size());
  // An already cancelled request is cancelled and not recorded.
  basis::AbbruchQuelle quelle;
  // Cancelled before the call, so the request must throw before it is recorded and the number of
  // records stays at five.
  quelle.Abbrechen();
  EXPECT_THROW(fenster->WaehleOrdnerAsync({}, quelle.Token()), basis::AbbruchFehler);
  EXPECT_EQ(fenster->Ordneranfragen().size(), faelle.size());
}

TEST_F(HeadlessFensterTest, HinausziehenBleibtOffenBisZumNaechsten) {
  auto daten = std::make_shared<DataObject>();
  daten->SetText(u"Brief");
  EXPECT_TRUE(fenster->KannHinausziehen());
  const auto erstes = fenster->ZieheHinausAsync(daten, DragDropEffects::Copy | DragDropEffects::Move);
  ASSERT_TRUE(erstes);
  EXPECT_EQ(erstes->Stand(), Ausgang::Offen);
  ASSERT_TRUE(fenster->LetztesZiehen());
  EXPECT_EQ(fenster->LetztesZiehen()->Daten, daten);
  EXPECT_EQ(fenster->LetztesZiehen()->Erlaubt, DragDropEffects::Copy | DragDropEffects::Move);
  EXPECT_EQ(fenster->LetztesZiehen()->Ergebnis, erstes);

  // The second drag replaces the remembered one but does not settle the first, whose result is
  // still open afterwards.
  const auto zweites = fenster->ZieheHinausAsync(std::make_shared<DataObject>(), DragDropEffects::Link);
  EXPECT_NE(zweites, erstes);
  EXPECT_EQ(fenster->LetztesZiehen()->Ergebnis, zweites);
  EXPECT_EQ(fenster->LetztesZiehen()->Erlaubt, DragDropEffects::Link);
  EXPECT_EQ(erstes->Stand(), Ausgang::Offen);
  EXPECT_EQ(fenster->Zaehlerstand().Ziehvorgaenge, 2);

  EXPECT_EQ(test::NullParameter([&] { fenster->ZieheHinausAsync(nullptr, DragDropEffects::Copy); }), "daten");
  // Neither the null data above nor the refused start below counts as a drag, so the counter still
  // reads 2 at the end.
  fenster->SetzeZiehbar(false);
  EXPECT_FALSE(fenster->KannHinausziehen());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { fenster->ZieheHinausAsync(daten, DragDropEffects::Copy); }),
            "Das System kann das Ziehen nicht beginnen.");
  // Allowed again first, so that disposal alone explains the final false.
  fenster->SetzeZiehbar(true);
  fenster->Dispose();
  EXPECT_FALSE(fenster->KannHinausziehen());
  EXPECT_EQ(fenster->Zaehlerstand().Ziehvorgaenge, 2);
}

TEST_F(HeadlessFensterTest, BildTaktNurNachAnforderung) {
  std::vector<std::int64_t> takte;
  auto abo = fenster->BildTakt().Abonniere([&](Zeitspanne z) { takte.push_back(z.count()); });
  EXPECT_FALSE(fenster->Takte(Zeitspanne{5}));
  // Two requests are used up by one tick: 7 is delivered, and 8 finds nothing pending.
  fenster->FordereBildAn();
  fenster->FordereBildAn();
  EXPECT_TRUE(fenster->Takte(Zeitspanne{7}));
  EXPECT_FALSE(fenster->BildAngefordert());
  EXPECT_FALSE(fenster->Takte(Zeitspanne{8}));
  // A request is pending at disposal, so the refused tick 9 shows that disposal, not a missing
  // request, stops the ticks.
  fenster->FordereBildAn();
  fenster->Dispose();
  EXPECT_FALSE(fenster->Takte(Zeitspanne{9}));
  EXPECT_EQ(takte, std::vector<std::int64_t>{7});
}

}  // namespace
}  // namespace varnek::ui
