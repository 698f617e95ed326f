#include "ui/hosts/Fensterbindung.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/DataObject.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/ZiehVorgang.h"
#include "ui/core/Zwischenablageverlauf.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/ISystemmenue.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/testhilfe/TestFenster.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using A = FensterAenderungsArt;
using test::Knoten;
using test::TestSenke;

EingabeEreignis Maus(EingabeArt art, Point p, ZeigerTasten tasten = ZeigerTasten::None,
                     ZeigerTasten geaendert = ZeigerTasten::None) {
  return EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, p, tasten, geaendert, ModifierKeys::None, 0, 0.5f);
}

EingabeEreignis Zurueck() {
  EingabeEreignis e;
  e.Art = EingabeArt::Zurueck;
  return e;
}

// A headless window of 200 × 100 bound to a content element that paints itself.
class FensterbindungTest : public ::testing::Test {
protected:
  FensterbindungTest() {
    FensterOptionen o;
    o.Breite = 200;
    o.Hoehe = 100;
    fenster = host.ErzeugeHeadlessFenster(o);
    inhalt = FrameworkElement::Neu<Knoten>();
    inhalt->MaleFlaeche(200);
  }
  void Binde() { bindung = std::make_shared<Fensterbindung>(fenster, inhalt); }
  std::int32_t Anforderungen() const { return fenster->Zaehlerstand().Bildanforderungen; }
  // One frame when one was asked for.
  bool Bild() { return fenster->Takte(Zeitspanne{0}); }

  HeadlessHost host;
  std::shared_ptr<HeadlessFenster> fenster;
  std::shared_ptr<Knoten> inhalt;
  std::shared_ptr<Fensterbindung> bindung;
};

TEST_F(FensterbindungTest, AufbauUndErstesBild) {
  EXPECT_EQ(test::NullParameter([&] { Fensterbindung(nullptr, inhalt); }), "fenster");
  EXPECT_EQ(test::NullParameter([&] { Fensterbindung(fenster, nullptr); }), "wurzel");

  fenster->SetzeEinzuege(Thickness{0, 30, 0, 0}, Thickness{0, 0, 0, 500});
  Binde();
  EXPECT_EQ(inhalt->VisualParent(), static_cast<Visual*>(&bindung->Fensterwurzel()));
  EXPECT_EQ(EingabeVerwaltung::Von(inhalt.get()), &bindung->Eingabe());
  // The keyboard area is clamped to the window before the root sees it.
  EXPECT_EQ(bindung->Fensterwurzel().Systemeinzuege(), (Thickness{0, 30, 0, 0}));
  EXPECT_EQ(bindung->Fensterwurzel().Tastatureinzuege(), (Thickness{0, 0, 0, 100}));
  EXPECT_EQ(fenster->Eingabe().Anzahl(), 1u);
  EXPECT_EQ(fenster->BildTakt().Anzahl(), 1u);
  EXPECT_EQ(Anforderungen(), 1);

  // A change of the insets reaches the root and asks for a frame.
  fenster->SetzeEinzuege(Thickness{0, 30, 0, 0}, Thickness{});
  EXPECT_EQ(bindung->Fensterwurzel().Tastatureinzuege(), Thickness{});
  EXPECT_EQ(Anforderungen(), 2);

  ASSERT_TRUE(Bild());
  ASSERT_FALSE(fenster->GezeigteBereiche().empty());
  ASSERT_TRUE(fenster->LetzteFlaeche());
  EXPECT_EQ(fenster->LetzteFlaeche()->Breite(), 200);
  // The content's red fill reached the surface below the system inset.
  const auto& pixel = fenster->LetzteFlaeche()->Pixel();
  EXPECT_EQ(pixel[200 * 50 + 50], 0xFFC80000u);
  EXPECT_EQ(pixel[200 * 10 + 50], 0xFFFFFFFFu);
  // Nothing changed: no further frame.
  EXPECT_FALSE(Bild());
}

// Whatever step of the construction fails, the host window is left as it was found.
TEST(FensterbindungAufbau, FehlschlagRaeumtAuf) {
  test::Baumfabrik fabrik;
  test::Probefenster probe;
  probe.wirf = "FordereBildAn";
  auto element = FrameworkElement::Neu<Knoten>();
  auto zeiger = std::shared_ptr<test::Probefenster>(&probe, [](auto*) {});
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { Fensterbindung(zeiger, element); }), "FordereBildAn kaputt");
  EXPECT_EQ(probe.eingabe.Anzahl(), 0u);
  EXPECT_EQ(probe.geaendert.Anzahl(), 0u);
  EXPECT_EQ(probe.takt.Anzahl(), 0u);
  EXPECT_EQ(element->VisualParent(), nullptr);
  EXPECT_EQ(probe.barriere, nullptr);
  EXPECT_EQ(probe.barrieren, 2);
  EXPECT_EQ(probe.verwaltung, nullptr);
  ASSERT_TRUE(fabrik.baum);
  EXPECT_EQ(fabrik.baum->angefordert.Anzahl(), 0u);

  // The element can be bound afterwards.
  probe.wirf.clear();
  Fensterbindung b(zeiger, element);
  EXPECT_EQ(probe.anforderungen, 1);
  EXPECT_EQ(probe.verwaltung, &b.Eingabe());
  b.Dispose();
  EXPECT_EQ(probe.verwaltung, nullptr);

  // Content that already is a root: nothing is subscribed.
  test::Probefenster zweites;
  auto wurzel = FrameworkElement::Neu<Knoten>();
  EingabeVerwaltung schon(wurzel.get());
  EXPECT_ANY_THROW(Fensterbindung(std::shared_ptr<test::Probefenster>(&zweites, [](auto*) {}), wurzel));
  EXPECT_EQ(zweites.geaendert.Anzahl(), 0u);
}

TEST_F(FensterbindungTest, AenderungenJeArt) {
  struct Fall {
    A art;
    bool verborgenVorher;
    bool bild;         // a frame was asked for
    bool verborgen;    // hidden afterwards
    bool zurueck;      // the pointer slots were reset
    bool flaecheFrei;  // the surface was released
  };
  const std::vector<Fall> faelle = {
      {A::Groesse, false, true, false, false, false},        {A::Skalierung, false, true, false, false, false},
      {A::Aktiviert, false, false, false, false, false},     {A::Deaktiviert, false, false, false, true, false},
      {A::Minimiert, false, false, false, false, false},     {A::Wiederhergestellt, false, true, false, false, false},
      {A::Maximiert, false, true, false, false, false},      {A::Einzuege, false, true, false, false, false},
      {A::Verborgen, false, false, true, true, true},        {A::Verborgen, true, false, true, false, false},
      {A::Sichtbar, true, true, false, false, false},        {A::Sichtbar, false, false, false, false, false},
      {A::Speicherknapp, false, false, false, false, false}, {A::Speicherknapp, true, false, true, false, false},
      {A::Vollbild, false, true, false, false, false},       {A::Lage, false, false, false, false, false},
      {A::InhaltVerloren, false, true, false, false, false}, {A::InhaltVerloren, true, false, true, false, false},
      {A::Groesse, true, false, true, false, false},         {static_cast<A>(15), false, false, false, false, false},
  };
  Binde();
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(static_cast<int>(f.art)) + (f.verborgenVorher ? " verborgen" : ""));
    if (bindung->Verborgen() != f.verborgenVorher)
      bindung->BeiAenderung({f.verborgenVorher ? A::Verborgen : A::Sichtbar, {}, 1});
    Bild();
    fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerBewegt, {50, 50}));
    ASSERT_TRUE(bindung->Eingabe().Platz(0).Belegt);
    const bool hatteFlaeche = static_cast<bool>(bindung->Darstellung().Flaeche());
    const auto vorher = Anforderungen();
    bindung->BeiAenderung(FensterAenderung{f.art, fenster->Groesse(), 1});
    EXPECT_EQ(Anforderungen() > vorher, f.bild);
    EXPECT_EQ(bindung->Verborgen(), f.verborgen);
    EXPECT_EQ(!bindung->Eingabe().Platz(0).Belegt, f.zurueck);
    EXPECT_EQ(hatteFlaeche && !bindung->Darstellung().Flaeche(), f.flaecheFrei);
  }
  // A frame while hidden does nothing and asks for nothing.
  bindung->BeiAenderung({A::Verborgen, {}, 1});
  const auto bereiche = fenster->GezeigteBereiche().size();
  const auto vorher = Anforderungen();
  bindung->BeiBildTakt(Zeitspanne{0});
  inhalt->InvalidateVisual();
  EXPECT_EQ(fenster->GezeigteBereiche().size(), bereiche);
  EXPECT_EQ(Anforderungen(), vorher);
}

// Layout that never settles: one report after the second frame, then no more asking until
// something changes; the report comes again only after the tree was valid once.
TEST_F(FensterbindungTest, BaumBleibtUngueltig) {
  TestSenke senke(true);
  bool unruhig = true;
  inhalt->BeimAnordnen = [&] {
    if (unruhig) inhalt->InvalidateMeasure();
  };
  Binde();
  ASSERT_TRUE(Bild());
  EXPECT_TRUE(senke.gesehen.empty());
  EXPECT_EQ(bindung->UngueltigeBilder(), 1);
  ASSERT_TRUE(Bild());
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{Fensterbindung::StillstandText});
  EXPECT_TRUE(bindung->FragtNichtMehr());
  EXPECT_FALSE(Bild());  // the third frame was not asked for

  // Input counts as a change: frames again, but no second report.
  fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerBewegt, {5, 5}));
  EXPECT_FALSE(bindung->FragtNichtMehr());
  ASSERT_TRUE(Bild());
  ASSERT_TRUE(Bild());
  EXPECT_EQ(senke.gesehen.size(), 1u);
  EXPECT_FALSE(Bild());

  // Valid once, then stuck again: reported again.
  unruhig = false;
  bindung->FordereBildAn();
  ASSERT_TRUE(Bild());
  EXPECT_EQ(bindung->UngueltigeBilder(), 0);
  unruhig = true;
  inhalt->InvalidateMeasure();
  ASSERT_TRUE(Bild());
  ASSERT_TRUE(Bild());
  EXPECT_EQ(senke.gesehen.size(), 2u);
}

TEST_F(FensterbindungTest, AnforderungImBildZaehltNicht) {
  Binde();
  ASSERT_TRUE(Bild());
  // Arranging repaints the content: the request made inside the frame is not passed on; the
  // frame's own last step decides about the next one.
  int mal = 0;
  inhalt->BeimAnordnen = [&] {
    if (mal++ == 0) inhalt->InvalidateVisual();
  };
  inhalt->InvalidateArrange();
  const auto vorher = Anforderungen();
  ASSERT_TRUE(Bild());
  EXPECT_EQ(mal, 1);
  EXPECT_EQ(Anforderungen(), vorher);
  // The frame drew what was asked for.
  EXPECT_FALSE(Bild());
}

struct Teilnehmer : ITaktTeilnehmer {
  int rest;
  std::vector<std::int64_t> zeiten;
  explicit Teilnehmer(int n) : rest(n) {}
  bool Takt(std::int64_t zeit) override {
    zeiten.push_back(zeit);
    return --rest > 0;
  }
};

TEST_F(FensterbindungTest, TaktTeilnehmerHaltenDieBilderAm) {
  Binde();
  ASSERT_TRUE(Bild());
  auto t = std::make_shared<Teilnehmer>(3);
  bindung->Eingabe().MeldeAnimation(t);
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(fenster->Takte(std::chrono::milliseconds(16 * i)));
  EXPECT_EQ(t->zeiten, (std::vector<std::int64_t>{16, 32, 48}));
  EXPECT_FALSE(Bild());
}

TEST_F(FensterbindungTest, EingabeUndZurueck) {
  Binde();
  ASSERT_TRUE(Bild());
  std::vector<std::string> log;
  inhalt->AddHandler(
      UIElement::PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>::Neu([&](UIElement&, PointerEventArgs&) { log.push_back("Pressed"); }));
  fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerGedrueckt, {20, 20}, ZeigerTasten::Links, ZeigerTasten::Links));
  EXPECT_EQ(log, std::vector<std::string>{"Pressed"});
  // Input that invalidates layout asks for a frame.
  inhalt->AddHandler(
      UIElement::PointerReleasedEvent,
      RoutedEventHandler<PointerEventArgs>::Neu([&](UIElement&, PointerEventArgs&) { inhalt->InvalidateMeasure(); }));
  fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerLosgelassen, {20, 20}, ZeigerTasten::None, ZeigerTasten::Links));
  EXPECT_TRUE(fenster->BildAngefordert());

  // An unhandled back key asks to close; a handler may keep the window open.
  auto abbruch = fenster->SchliessenAngefragt().Abonniere([](SchliessenAngefragtArgs& a) { a.Abbrechen = true; });
  fenster->Eingabe().Ausloesen(Zurueck());
  EXPECT_EQ(fenster->Zaehlerstand().UnbehandeltZurueck, 1);
  EXPECT_FALSE(fenster->IstBeendet());
  abbruch.Kuendigen();
  int geschlossen = 0;
  auto abo = bindung->Geschlossen().Abonniere([&] { ++geschlossen; });
  fenster->Eingabe().Ausloesen(Zurueck());
  EXPECT_TRUE(fenster->IstBeendet());
  EXPECT_EQ(geschlossen, 1);
  EXPECT_TRUE(bindung->Entsorgt());
  EXPECT_EQ(inhalt->VisualParent(), nullptr);

  // A handled back key does not close.
  HeadlessHost h2;
  auto f2 = h2.ErzeugeHeadlessFenster(FensterOptionen{});
  auto e2 = FrameworkElement::Neu<Knoten>();
  e2->AddHandler(UIElement::ZurueckEvent,
                 RoutedEventHandler<RoutedEventArgs>::Neu([](UIElement&, RoutedEventArgs& e) { e.SetHandled(true); }));
  Fensterbindung b2(f2, e2);
  f2->Eingabe().Ausloesen(Zurueck());
  EXPECT_EQ(f2->Zaehlerstand().UnbehandeltZurueck, 0);
}

TEST_F(FensterbindungTest, TastaturBringtDenFokusHervor) {
  Binde();
  ASSERT_TRUE(Bild());
  TexteingabeZustand aktiv;
  aktiv.Aktiv = true;
  bindung->BeiTexteingabe(aktiv);  // no keyboard area: nothing
  EXPECT_FALSE(bindung->Fensterwurzel().AnordnungUngueltig());
  fenster->SetzeEinzuege(Thickness{}, Thickness{0, 0, 0, 40});
  ASSERT_TRUE(Bild());
  TexteingabeZustand aus;
  bindung->BeiTexteingabe(aus);
  EXPECT_FALSE(bindung->Fensterwurzel().AnordnungUngueltig());
  bindung->BeiTexteingabe(aktiv);
  EXPECT_TRUE(bindung->Fensterwurzel().AnordnungUngueltig());
  EXPECT_TRUE(bindung->Fensterwurzel().TastaturGeaendert());
}

struct Testmenue : ISystemmenue {
  std::vector<bool>* log;
  explicit Testmenue(std::vector<bool>* l) : log(l) {}
  void AlsSystemmenue(bool gezeigt) override { log->push_back(gezeigt); }
};

TEST_F(FensterbindungTest, SystemmenueFolgtDemBaum) {
  std::vector<bool> log;
  std::shared_ptr<ISystemmenue> aktuell = std::make_shared<Testmenue>(&log);
  ISystemmenue::SetzeSuche([&](UIElement&) { return aktuell; });
  struct Ende {
    ~Ende() { ISystemmenue::SetzeSuche(nullptr); }
  } ende;
  Binde();
  ASSERT_TRUE(Bild());  // the first frame measures
  EXPECT_EQ(bindung->Systemmenuepruefungen(), 1);
  EXPECT_EQ(fenster->Menue(), aktuell);
  EXPECT_EQ(log, std::vector<bool>{true});
  // Only frames that measured check again.
  inhalt->InvalidateVisual();
  ASSERT_TRUE(Bild());
  EXPECT_EQ(bindung->Systemmenuepruefungen(), 1);
  auto alt = aktuell;
  aktuell = nullptr;
  inhalt->InvalidateMeasure();
  ASSERT_TRUE(Bild());
  EXPECT_EQ(fenster->Menue(), nullptr);
  EXPECT_EQ(log, (std::vector<bool>{true, false}));
  EXPECT_EQ(fenster->Zaehlerstand().Menues, 2);
  aktuell = std::make_shared<Testmenue>(&log);
  inhalt->InvalidateMeasure();
  ASSERT_TRUE(Bild());
  bindung->Dispose();
  EXPECT_EQ(log, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FensterbindungTest, BarrierebaumWirdNachGefuehrt) {
  test::Baumfabrik fabrik;
  fabrik.klienten = 1;
  Binde();
  auto baum = fabrik.baum;
  ASSERT_TRUE(baum);
  EXPECT_EQ(bindung->Barriere(), baum.get());
  EXPECT_EQ(fenster->Barriere(), baum);
  ASSERT_TRUE(Bild());
  EXPECT_EQ(baum->log, std::vector<std::string>{"Aktualisiere neu"});
  // The tree asks for a frame; one that draws nothing does not mark it.
  baum->angefordert.Ausloesen();
  ASSERT_TRUE(Bild());
  EXPECT_EQ(baum->log.back(), "Aktualisiere");
  // The headless window logs what the tree delivers.
  baum->ereignisse.Ausloesen(std::make_shared<test::TestLieferung>(3));
  ASSERT_EQ(fenster->Barriereprotokoll().size(), 1u);
  EXPECT_EQ(fenster->Barriereprotokoll()[0]->Anzahl(), 3);
  bindung->Dispose();
  EXPECT_EQ(baum->log.back(), "Deaktiviere");
  EXPECT_EQ(fenster->Barriere(), nullptr);
  EXPECT_EQ(baum->angefordert.Anzahl(), 0u);
  baum->ereignisse.Ausloesen(std::make_shared<test::TestLieferung>(1));
  EXPECT_EQ(fenster->Barriereprotokoll().size(), 1u);

  // Without clients the tree is left alone.
  fabrik.klienten = 0;
  HeadlessHost h2;
  auto f2 = h2.ErzeugeHeadlessFenster(FensterOptionen{});
  Fensterbindung b2(f2, FrameworkElement::Neu<Knoten>());
  ASSERT_TRUE(f2->Takte(Zeitspanne{0}));
  b2.Dispose();
  EXPECT_TRUE(fabrik.baum->log.empty());
}

TEST_F(FensterbindungTest, DiensteDesFenstersBeimEingabeverwalter) {
  Binde();
  auto& m = bindung->Eingabe();
  ASSERT_TRUE(m.Zwischenablage());
  EXPECT_EQ(Zwischenablageverlauf::Innen(m.Zwischenablage()).get(), static_cast<IZwischenablage*>(fenster.get()));
  EXPECT_EQ(m.HostZiehen(), static_cast<IHostZiehen*>(fenster.get()));
  EXPECT_EQ(m.Dateiauswahl(), static_cast<IDateiauswahl*>(fenster.get()));
  EXPECT_EQ(m.Systemtasten(), static_cast<ISystemtasten*>(fenster.get()));
  // A text written through the manager reaches the window and the history.
  EXPECT_TRUE(m.Zwischenablage()->SchreibeText(u"Aktenzeichen 4 C 12/26"));
  EXPECT_EQ(fenster->LeseText(), u"Aktenzeichen 4 C 12/26");
  EXPECT_EQ(Zwischenablageverlauf::Eintraege().front(), u"Aktenzeichen 4 C 12/26");

  m.Systemtasten()->SetzeAbfangen(true);
  EXPECT_TRUE(fenster->Abfangen());
  bindung->Dispose();
  EXPECT_EQ(m.Zwischenablage(), nullptr);
  EXPECT_EQ(m.HostZiehen(), nullptr);
  EXPECT_EQ(m.Dateiauswahl(), nullptr);
  EXPECT_EQ(m.Systemtasten(), nullptr);
  EXPECT_FALSE(fenster->Abfangen());
}

// A drag that leaves the window goes to the headless window, which keeps it open until the
// test settles it.
TEST(FensterbindungZiehen, HinausUeberDenFensterrand) {
  HeadlessHost host;
  FensterOptionen o;
  o.Breite = 200;
  o.Hoehe = 100;
  auto fenster = host.ErzeugeHeadlessFenster(o);
  auto inhalt = FrameworkElement::Neu<Knoten>();
  Fensterbindung bindung(fenster, inhalt);
  ASSERT_TRUE(fenster->Takte(Zeitspanne{0}));
  fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerGedrueckt, {50, 50}, ZeigerTasten::Links, ZeigerTasten::Links));
  auto daten = std::make_shared<DataObject>();
  daten->SetText(u"Brief");
  const auto z = DragDrop::DoDragDrop(inhalt.get(), daten, DragDropEffects::Copy | DragDropEffects::Move);
  ASSERT_TRUE(z);
  fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerBewegt, {120, 50}, ZeigerTasten::Links));
  EXPECT_FALSE(fenster->LetztesZiehen());
  fenster->Eingabe().Ausloesen(Maus(EingabeArt::ZeigerBewegt, {260, 50}, ZeigerTasten::Links));
  ASSERT_TRUE(fenster->LetztesZiehen());
  EXPECT_EQ(fenster->LetztesZiehen()->Daten, daten);
  EXPECT_TRUE(z->Uebergeben());
  EXPECT_TRUE(z->Aktiv());
  fenster->LetztesZiehen()->Ergebnis->Erfuelle(DragDropEffects::Copy | DragDropEffects::Link);
  EXPECT_FALSE(z->Aktiv());
  EXPECT_EQ(z->Ergebnis(), DragDropEffects::Copy);
}

// Scripted records through the headless window reach the elements as routed events, in order.
TEST(FensterbindungEingabe, SkriptDurchDasFenster) {
  HeadlessHost host;
  FensterOptionen o;
  o.Breite = 200;
  o.Hoehe = 100;
  auto fenster = host.ErzeugeHeadlessFenster(o);
  auto leinwand = FrameworkElement::Neu<test::Leinwand>();
  auto a = leinwand->Setze(FrameworkElement::Neu<Knoten>(), {0, 0, 100, 100});
  auto b = leinwand->Setze(FrameworkElement::Neu<Knoten>(), {100, 0, 100, 100});
  a->SetFocusable(true);
  Fensterbindung bindung(fenster, leinwand);
  ASSERT_TRUE(fenster->Takte(Zeitspanne{0}));
  std::vector<std::string> log;
  for (auto& [e, name] : {std::pair{a, std::string("A")}, std::pair{b, std::string("B")}})
    for (const RoutedEvent* ereignis : std::initializer_list<const RoutedEvent*>{
             UIElement::PointerEnteredEvent, UIElement::PointerExitedEvent, UIElement::PointerPressedEvent,
             UIElement::PointerMovedEvent, UIElement::PointerReleasedEvent, UIElement::PointerWheelChangedEvent,
             UIElement::GotFocusEvent, UIElement::TextInputEvent, UIElement::KeyDownEvent})
      e->AddHandler(ereignis,
                    ereignis->NeuerHandler([&log, ereignis, name = name](UIElement& sender, RoutedEventArgs&) {
                      (void)sender;
                      log.push_back(ereignis->Name() + " " + name);
                    }),
                    true);
  using E = EingabeArt;
  constexpr auto L = ZeigerTasten::Links;
  struct Schritt {
    EingabeEreignis ereignis;
    std::vector<std::string> zeilen;
  };
  const std::vector<Schritt> skript = {
      {Maus(E::ZeigerBewegt, {50, 50}), {"PointerEntered A", "PointerMoved A"}},
      {Maus(E::ZeigerGedrueckt, {50, 50}, L, L), {"GotFocus A", "PointerPressed A"}},
      {Maus(E::ZeigerBewegt, {150, 50}, L), {"PointerExited A", "PointerEntered B", "PointerMoved B"}},
      {Maus(E::ZeigerLosgelassen, {150, 50}, ZeigerTasten::None, L), {"PointerReleased B"}},
      {EingabeEreignis::Rad(1, {150, 50}, 0, 1, ModifierKeys::None, 0), {"PointerWheelChanged B"}},
      {EingabeEreignis::Text(U'ä', ModifierKeys::None, 0), {"TextInput A"}},
      {EingabeEreignis::Taste(true, Key::A, ModifierKeys::None, false, 0, 30), {"KeyDown A"}},
      {Maus(E::ZeigerVerlassen, {250, 50}), {"PointerExited B"}},
  };
  for (std::size_t i = 0; i < skript.size(); ++i) {
    SCOPED_TRACE(i);
    log.clear();
    fenster->Eingabe().Ausloesen(skript[i].ereignis);
    EXPECT_EQ(log, skript[i].zeilen);
  }
  // A window that loses activation ends the pointers.
  fenster->Eingabe().Ausloesen(Maus(E::ZeigerBewegt, {50, 50}));
  log.clear();
  fenster->Melde(A::Deaktiviert);
  EXPECT_EQ(log, std::vector<std::string>{"PointerExited A"});
}

// A failing step does not stop the disposal; the closed report still goes out.
TEST(FensterbindungEntsorgen, SchrittFehltAndereLaufen) {
  test::Baumfabrik fabrik;
  fabrik.klienten = 1;
  test::Probefenster probe;
  auto element = FrameworkElement::Neu<Knoten>();
  auto b = std::make_shared<Fensterbindung>(std::shared_ptr<test::Probefenster>(&probe, [](auto*) {}), element);
  int geschlossen = 0;
  auto abo = b->Geschlossen().Abonniere([&] { ++geschlossen; });
  probe.wirf = "SetzeBarriere";
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { probe.Dispose(); }), "SetzeBarriere kaputt");
  EXPECT_EQ(geschlossen, 1);
  EXPECT_TRUE(b->Entsorgt());
  EXPECT_EQ(element->VisualParent(), nullptr);
  EXPECT_EQ(fabrik.baum->log.back(), "Deaktiviere");
  EXPECT_EQ(probe.eingabe.Anzahl(), 0u);
  EXPECT_EQ(probe.takt.Anzahl(), 0u);
  EXPECT_EQ(probe.geaendert.Anzahl(), 0u);
  b->Dispose();  // once only
  EXPECT_EQ(geschlossen, 1);
}

}  // namespace
}  // namespace varnek::ui
