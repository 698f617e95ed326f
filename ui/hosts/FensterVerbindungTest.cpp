/*
 * Drives FensterVerbindung against headless host windows and, where an ability has to be absent,
 * against a Probefenster. The fixture opens one connection and fetches the window created for it;
 * Mitschrift subscribes to all six events and turns them into lines, so a test can compare both
 * content and order. The tests follow a connection from the options taken from the element,
 * through failed opening and change reports, to refused and completed closing. The last ones cover
 * a connection released during its own closing event and the settings passed on to the host
 * window.
 */
#include "ui/hosts/FensterVerbindung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/testhilfe/TestFenster.h"

namespace varnek::ui {
namespace {

using A = FensterAenderungsArt;
using basis::test::ErwarteFehler;
using test::TestFensterelement;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::string Zahl(double d) {
  std::string s = std::to_string(d);
  // Shortens the six decimals of to_string: 30.000000 becomes "30." and then "30", while
  // 480.250000 stays at "480.25". The point stops the erasing, so the zeros of 400 survive.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Writes one line per event of the connection.
struct Mitschrift {
  std::vector<std::string> zeilen;
  // Keeps the subscriptions for as long as the recorder lives. The handlers capture this, so a
  // Mitschrift has to stay where it was built.
  std::vector<basis::Abo> abos;

  explicit Mitschrift(FensterVerbindung& v) {
    abos.push_back(v.GroesseGeaendert().Abonniere(
        [this](Size s) { zeilen.push_back("Groesse " + Zahl(s.Width) + "x" + Zahl(s.Height)); }));
    abos.push_back(
        v.ZustandGeaendert().Abonniere([this](std::int32_t z) { zeilen.push_back("Zustand " + std::to_string(z)); }));
    abos.push_back(v.AktivGeaendert().Abonniere([this](bool a) { zeilen.push_back(a ? "Aktiv ja" : "Aktiv nein"); }));
    abos.push_back(
        v.SchliessenAngefragt().Abonniere([this](SchliessenAngefragtArgs&) { zeilen.push_back("Anfrage"); }));
    abos.push_back(v.Geschlossen().Abonniere([this] { zeilen.push_back("Geschlossen"); }));
    abos.push_back(
        v.LageGeaendert().Abonniere([this](Point p) { zeilen.push_back("Lage " + Zahl(p.X) + "," + Zahl(p.Y)); }));
  }
  // Hands over the lines and leaves the list empty, so each check sees just what happened since
  // the previous call.
  std::vector<std::string> Nimm() { return std::exchange(zeilen, {}); }
};

class FensterVerbindungTest : public ::testing::Test {
protected:
  FensterVerbindungTest() {
    element = FrameworkElement::Neu<TestFensterelement>();
    verbindung = FensterVerbindung::Oeffne(&host, element);
    // at(0) throws when opening created no window, which fails the test at its setup.
    fenster = host.Fenster().at(0);
  }

  // Declared first and therefore destroyed last, after the connection and the window.
  HeadlessHost host;
  std::shared_ptr<TestFensterelement> element;
  std::shared_ptr<FensterVerbindung> verbindung;
  std::shared_ptr<HeadlessFenster> fenster;
};

TEST(FensterVerbindungOptionen, AusDemElement) {
  struct Fall {
    const char* name;
    std::function<void(TestFensterelement&)> setze;
    std::function<void(FensterOptionen&)> erwartet;
  };
  // Each case changes the element and the expected options side by side. Style 2 expects no
  // change, since only 1 means frameless.
  const std::vector<Fall> faelle = {
      {"Vorgaben", [](auto&) {}, [](auto&) {}},
      {"Titel", [](auto& e) { e.titel = u"Einrichtung"; }, [](auto& o) { o.Titel = u"Einrichtung"; }},
      {"Groesse",
       [](auto& e) {
         e.wunsch = {640, 480};
       },
       [](auto& o) { o.Breite = 640, o.Hoehe = 480; }},
      {"Groesse NaN",
       [](auto& e) {
         // Both sides lie outside the limits: the options keep NaN and 1e9, while the window
         // measures 800 x 100000.
         e.wunsch = {nan, 1e9};
       },
       [](auto& o) { o.Breite = nan, o.Hoehe = 1e9; }},
      {"ohne Taskleiste", [](auto& e) { e.taskleiste = false; }, [](auto& o) { o.ImTaskleiste = false; }},
      {"oben", [](auto& e) { e.oben = true; }, [](auto& o) { o.UeberAllen = true; }},
      {"ohne Rahmen", [](auto& e) { e.stil = 1; }, [](auto& o) { o.OhneRahmen = true; }},
      {"unbekannter Stil", [](auto& e) { e.stil = 2; }, [](auto&) {}},
      {"ohne Aktivierung", [](auto& e) { e.aktivieren = false; }, [](auto& o) { o.OhneAktivierung = true; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    HeadlessHost host;
    auto element = FrameworkElement::Neu<TestFensterelement>();
    f.setze(*element);
    FensterOptionen erwartet;
    // The test element wishes for 400x300 by default, not the 800x600 that fresh options hold.
    erwartet.Breite = 400;
    erwartet.Hoehe = 300;
    f.erwartet(erwartet);
    // Held in a variable so that the connection is still there for the checks below.
    const auto v = FensterVerbindung::Oeffne(&host, element);
    ASSERT_EQ(host.Fenster().size(), 1u);
    const auto& fenster = *host.Fenster()[0];
    // The options arrive raw; the limited size shows only in the window's own measure.
    EXPECT_EQ(fenster.Optionen(), erwartet);
    EXPECT_EQ(fenster.Groesse(), erwartet.BegrenzteGroesse());
    EXPECT_FALSE(fenster.Gezeigt());  // Window.Show shows it
    EXPECT_EQ(&v->Hostfenster(), &fenster);
    // Opening also hangs the element below the root that the binding provides.
    EXPECT_EQ(element->VisualParent(), static_cast<Visual*>(&v->Bindung().Fensterwurzel()));
  }
}

TEST(FensterVerbindungOeffne, Fehler) {
  HeadlessHost host;
  auto element = FrameworkElement::Neu<TestFensterelement>();
  EXPECT_EQ(test::NullParameter([&] { FensterVerbindung::Oeffne(nullptr, element); }), "host");
  EXPECT_EQ(test::NullParameter([&] { FensterVerbindung::Oeffne(&host, nullptr); }), "fenster");
  EXPECT_THROW(FensterVerbindung::Oeffne(&host, FrameworkElement::Neu<test::Knoten>()), basis::ArgumentFehler);
  // All three failures come before a host window is created, so the host has nothing to clean up.
  EXPECT_TRUE(host.Fenster().empty());

  // The element already shows in another window: the new host window goes again.
  const auto erste = FensterVerbindung::Oeffne(&host, element);
  ASSERT_EQ(host.Fenster().size(), 1u);
  EXPECT_ANY_THROW(FensterVerbindung::Oeffne(&host, element));
  ASSERT_EQ(host.Fenster().size(), 1u);
  // Comparing addresses shows that the first window is the one that stayed.
  EXPECT_EQ(host.Fenster()[0].get(), &erste->Hostfenster());
}

TEST_F(FensterVerbindungTest, EreignisseJeAenderung) {
  struct Fall {
    A art;
    std::vector<std::string> zeilen;
  };
  // An empty list means that the report raises no event. The values 15 and 200 have no enumerator
  // but are valid for the enum, whose underlying type is fixed, and they have to be ignored as
  // well. The three state changes expect two lines, with the state first.
  const std::vector<Fall> faelle = {
      {A::Groesse, {"Groesse 400x300"}},
      {A::Skalierung, {}},
      {A::Aktiviert, {"Aktiv ja"}},
      {A::Deaktiviert, {"Aktiv nein"}},
      {A::Minimiert, {"Zustand 1"}},
      {A::Wiederhergestellt, {"Zustand 0", "Groesse 400x300"}},
      {A::Maximiert, {"Zustand 2", "Groesse 400x300"}},
      {A::Einzuege, {}},
      {A::Verborgen, {}},
      {A::Sichtbar, {}},
      {A::Speicherknapp, {}},
      {A::Vollbild, {"Zustand 3", "Groesse 400x300"}},
      {A::Lage, {"Lage 0,0"}},
      {A::InhaltVerloren, {}},
      {static_cast<A>(15), {}},
      {static_cast<A>(200), {}},
  };
  Mitschrift m(*verbindung);
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.art));
    fenster->Melde(f.art);
    EXPECT_EQ(m.Nimm(), f.zeilen);
  }
  // A window without a position reports no move.
  test::Probefenster ohne;
  // The window lives on the stack, so the shared_ptr gets a deleter that does nothing.
  auto probe = std::shared_ptr<test::Probefenster>(&ohne, [](auto*) {});
  // Built directly rather than through Oeffne, which would create a window of its own. Being
  // declared after the window, it is destroyed before it.
  FensterVerbindung v(probe, FrameworkElement::Neu<TestFensterelement>());
  Mitschrift m2(v);
  ohne.geaendert.Ausloesen(FensterAenderung{A::Lage, {1, 1}, 1});
  EXPECT_TRUE(m2.Nimm().empty());
}

TEST_F(FensterVerbindungTest, SchliessenAbbrechenUndSchliessen) {
  Mitschrift m(*verbindung);
  // Setting Abbrechen travels back by reference through the connection to the host window, which
  // then refuses to close.
  auto abbrechen = verbindung->SchliessenAngefragt().Abonniere([](SchliessenAngefragtArgs& a) { a.Abbrechen = true; });
  EXPECT_FALSE(fenster->FrageSchliessen());
  EXPECT_EQ(m.Nimm(), std::vector<std::string>{"Anfrage"});
  EXPECT_FALSE(fenster->IstBeendet());

  // With the objecting subscriber gone, the same question now closes the window.
  abbrechen.Kuendigen();
  EXPECT_TRUE(fenster->FrageSchliessen());
  // The request comes before the closing, and both appear exactly once.
  EXPECT_EQ(m.Nimm(), (std::vector<std::string>{"Anfrage", "Geschlossen"}));
  EXPECT_TRUE(verbindung->Bindung().Entsorgt());
  EXPECT_EQ(element->VisualParent(), nullptr);
  EXPECT_TRUE(host.Fenster().empty());
  // Nothing reaches the connection any more.
  fenster->Geaendert().Ausloesen(FensterAenderung{A::Groesse, {1, 1}, 1});
  EXPECT_TRUE(m.Nimm().empty());
  // The connection has given up its subscriptions, although it still exists here.
  EXPECT_EQ(fenster->Geaendert().Anzahl(), 0u);
  EXPECT_EQ(fenster->SchliessenAngefragt().Anzahl(), 0u);
}

// The window element may let go of its connection when it hears that the window closed.
TEST(FensterVerbindungSchliessen, LetzteReferenzImGeschlossenEreignis) {
  HeadlessHost host;
  auto element = FrameworkElement::Neu<TestFensterelement>();
  auto verbindung = FensterVerbindung::Oeffne(&host, element);
  auto fenster = host.Fenster().at(0);
  int geschlossen = 0;
  auto abo = verbindung->Geschlossen().Abonniere([&] {
    ++geschlossen;
    // Drops the last outside reference while BeiGeschlossen is still running; the reference it
    // holds itself keeps the connection alive until it returns.
    verbindung.reset();
  });
  EXPECT_TRUE(fenster->FrageSchliessen());
  EXPECT_EQ(geschlossen, 1);
  EXPECT_EQ(verbindung, nullptr);
}

TEST_F(FensterVerbindungTest, LageGroesseUndEinstellungen) {
  Mitschrift m(*verbindung);
  EXPECT_EQ(verbindung->Lage(), (Point{0, 0}));
  EXPECT_EQ(verbindung->Groesse(), (Size{400, 300}));

  for (const Point p : {Point{nan, 5}, Point{5, nan}, Point{INFINITY, 0}}) verbindung->SetzeLage(p);
  // The counter shows that the bad positions were held back before they reached the host window.
  EXPECT_EQ(fenster->Zaehlerstand().Lagen, 0);
  verbindung->SetzeLage({30, 40});
  EXPECT_EQ(fenster->Lage(), (Point{30, 40}));
  // Setting a position comes back as an event, because the host window reports the move.
  EXPECT_EQ(m.Nimm(), std::vector<std::string>{"Lage 30,40"});

  // The owner belongs to a second host, so the fixture's host keeps its single window.
  HeadlessHost anderer;
  auto besitzer = FensterVerbindung::Oeffne(&anderer, FrameworkElement::Neu<TestFensterelement>());
  verbindung->SetzeBesitzer(besitzer.get());
  // The host window knows its owner as a host window, not as a connection.
  EXPECT_EQ(fenster->Besitzer(), &besitzer->Hostfenster());
  verbindung->SetzeBesitzer(nullptr);
  EXPECT_EQ(fenster->Besitzer(), nullptr);

  verbindung->SetzeRichtung(1);
  EXPECT_TRUE(fenster->RechtsNachLinks());
  verbindung->SetzeRichtung(0);
  EXPECT_FALSE(fenster->RechtsNachLinks());
  verbindung->SetzeDunkel(true);
  EXPECT_TRUE(fenster->DunklerRahmen());

  // A host window of zero width has no size; one without a position has no position.
  test::Probefenster probe;
  // One side of zero is enough for no size, even though the other is 100.
  probe.groesse = {0, 100};
  FensterVerbindung v(std::shared_ptr<test::Probefenster>(&probe, [](auto*) {}),
                      FrameworkElement::Neu<TestFensterelement>());
  EXPECT_EQ(v.Groesse(), std::nullopt);
  EXPECT_EQ(v.Lage(), std::nullopt);
  v.SetzeLage({1, 2});  // nothing to move
  v.SetzeRichtung(1);   // nothing to mirror
}

}  // namespace
}  // namespace varnek::ui
