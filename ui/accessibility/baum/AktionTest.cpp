/*
 * Exercises the way from an accessibility client through Barrierebaum to the controls. Tests send
 * numbered action codes with FuehreAus, which looks up the element and its pattern bits in the
 * snapshot of the last build. On the window's thread an action runs at once; from another thread
 * it is queued and runs when the dispatcher is worked off. Text questions are answered by the
 * provider on the window's thread only. Some refusals become announcements, which the tests
 * collect after a new build.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/testhilfe/Probeelement.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Probeelement;
using R = AutomationRolle;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Without a peer the answer is 0, an ID that FuehreAus refuses, so a missing peer can't pass for a
// hit.
std::int32_t IdVon(const UIElement& e) { return e.GespeicherterPeer() ? e.GespeicherterPeer()->Id() : 0; }

// A switched-on tree on a thread with a dispatcher; a toggle with a declared action, a slider
// and a text probe.
struct Bedienbar {
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  std::shared_ptr<StackPanel> inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  // Takes a raw pointer to the root, so wurzel must be declared before it and thereby outlive it.
  Barrierebaum baum{wurzel.get()};
  std::shared_ptr<Probeelement> schalter = Probeelement::Neu(R::Kontrollkaestchen, u"Lizenz");
  std::shared_ptr<Probeelement> regler = Probeelement::Neu(R::Schieberegler, u"Lautstärke", {0, 0, 100, 20});
  std::shared_ptr<Probeelement> feld = Probeelement::Neu(R::Eingabefeld, u"Pfad", {5, 30, 80, 20});
  test::Probebereich bereich;
  test::Probetext text;
  int umgeschaltet = 0;

  Bedienbar() {
    // The declared bit and the callback belong together: the bit puts the pattern into the
    // snapshot, the callback does the work and counts it.
    schalter->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Umschalten);
    schalter->Automation().SetAktion([this](AutomationAktionen) { ++umgeschaltet; });
    regler->muster[PatternInterface::RangeValue] = &bereich;
    feld->muster[PatternInterface::Text] = &text;
    inhalt->Children().Add(schalter);
    inhalt->Children().Add(regler);
    inhalt->Children().Add(feld);
    // Switched on after the children are added, so the first snapshot already holds all three and
    // their peers have IDs.
    baum.Aktiviere();
  }
  ~Bedienbar() {
    // Done in the body, while bereich and text still exist. They are declared after baum and would
    // otherwise be destroyed before it, with the probes still pointing to them.
    baum.Deaktiviere();
    dispatcher->Dispose();
  }
  std::vector<BarriereEreignis> Meldungen() {
    std::vector<BarriereEreignis> m;
    // Forces a build, then picks the announcements out of everything that build reported.
    baum.MarkiereNeubau();
    baum.Aktualisiere();
    for (const auto& e : baum.Ereignisliste())
      if (e.Art == BarriereEreignisArt::Meldung) m.push_back(e);
    return m;
  }
};

TEST(Aktion, PasstNurMitDemMusterbit) {
  using M = BarriereMuster;
  // Several codes share one bit, as 2 and 3 do with Klappen. Code 14 is left out of the table
  // because it needs no bit.
  struct Fall {
    std::uint8_t code;
    M bit;
  } faelle[] = {{0, M::Ausloesen},      {1, M::Umschalten},       {2, M::Klappen},        {3, M::Klappen},
                {4, M::Auswahleintrag}, {5, M::Auswahleintrag},   {6, M::Auswahleintrag}, {7, M::Wert},
                {8, M::Bereich},        {9, M::Bereich},          {10, M::Bereich},       {11, M::Bildlauf},
                {12, M::Bildlauf},      {13, M::Bildlaufeintrag}, {15, M::Text},          {16, M::Verschieben}};
  const auto alle = static_cast<M>(0x7FFF);
  for (const Fall& f : faelle) {
    EXPECT_TRUE(Barrierebaum::Passt(f.bit, f.code)) << int(f.code);
    // The counter-check sets every other bit of the mask: for a bit of 0x0004 that is 0x7FFB. No
    // other pattern may stand in for the right one.
    EXPECT_FALSE(Barrierebaum::Passt(static_cast<M>(0x7FFF & ~static_cast<std::uint16_t>(f.bit)), f.code))
        << int(f.code);
  }
  EXPECT_TRUE(Barrierebaum::Passt(M::Keine, 14));
  // Beyond the last code even a full mask doesn't help; 255 is the largest value a code can take.
  for (const std::uint8_t code : {17, 255}) EXPECT_FALSE(Barrierebaum::Passt(alle, code));
}

TEST(Aktion, Umrechnungen) {
  // Fractions are cut off, so 4.7 counts as 4 and 0.2 as 0.
  EXPECT_EQ(Barrierebaum::Menge(4.7), ScrollAmount::SmallIncrement);
  EXPECT_EQ(Barrierebaum::Menge(-1), ScrollAmount::NoAmount);
  EXPECT_EQ(Barrierebaum::Menge(0.2), ScrollAmount::LargeDecrement);
  EXPECT_EQ(Barrierebaum::Menge(kNaN), ScrollAmount::NoAmount);
  EXPECT_EQ(Barrierebaum::Menge(5), ScrollAmount::NoAmount);
  // Cutting first would make this 0, a valid amount; the sign therefore has to be judged before
  // the fraction goes.
  EXPECT_EQ(Barrierebaum::Menge(-0.5), ScrollAmount::NoAmount);
  EXPECT_EQ(Barrierebaum::Ganz(-5), 0);
  EXPECT_EQ(Barrierebaum::Ganz(kNaN), 0);
  // Clamped to the largest 32-bit value, since converting a double that doesn't fit is undefined
  // in C++.
  EXPECT_EQ(Barrierebaum::Ganz(1e308), 2147483647);
  EXPECT_EQ(Barrierebaum::Ganz(7.9), 7);
}

// The arguments of a foreign client: not finite or far out of range.
TEST(Aktion, UmrechnungenAusserhalbDesBereichs) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Positive infinity becomes 0 and not the upper limit, whereas finite values are clamped:
  // 2147483648.5 gives 2147483647.
  struct Fall {
    double x;
    ScrollAmount menge;
    std::int32_t ganz;
  } faelle[] = {{kInf, ScrollAmount::NoAmount, 0},           {-kInf, ScrollAmount::NoAmount, 0},
                {1e308, ScrollAmount::NoAmount, 2147483647}, {-1e308, ScrollAmount::NoAmount, 0},
                {4.0, ScrollAmount::SmallIncrement, 4},      {2147483648.5, ScrollAmount::NoAmount, 2147483647}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(Barrierebaum::Menge(f.x), f.menge) << f.x;
    EXPECT_EQ(Barrierebaum::Ganz(f.x), f.ganz) << f.x;
  }
}

TEST(Aktion, AbgelehnteAktionen) {
  Bedienbar b;
  const std::int32_t id = IdVon(*b.schalter);
  EXPECT_FALSE(b.baum.FuehreAus(id, 0, 0, 0, u"")) << "kein Bit zum Auslösen";
  EXPECT_FALSE(b.baum.FuehreAus(0, 1, 0, 0, u""));
  EXPECT_FALSE(b.baum.FuehreAus(-1, 1, 0, 0, u""));
  EXPECT_FALSE(b.baum.FuehreAus(id, 17, 0, 0, u""));
  EXPECT_FALSE(b.baum.FuehreAus(id, 255, 0, 0, u""));
  // The bit missing in the snapshot refuses, even when the peer would do it now.
  const std::int32_t regler = IdVon(*b.regler);
  b.regler->Automation().Setze(AutomationFeld::Aktionen, AutomationAktionen::Umschalten);
  b.regler->Automation().SetAktion([](AutomationAktionen) {});
  EXPECT_FALSE(b.baum.FuehreAus(regler, 1, 0, 0, u""));
  EXPECT_TRUE(b.baum.FuehreAus(id, 1, 0, 0, u""));
  // Exactly one, so none of the refused calls reached the callback.
  EXPECT_EQ(b.umgeschaltet, 1);

  // Gone since the build: refused without touching it.
  b.inhalt->Children().Remove(b.schalter.get());
  // The fixture's own reference has to go as well, or the element would live on. Without a new
  // build the snapshot still lists its ID.
  b.schalter.reset();
  EXPECT_FALSE(b.baum.FuehreAus(id, 1, 0, 0, u""));
  b.baum.Deaktiviere();
  // The slider has its range pattern and is still in the window; here the switched-off tree is the
  // reason for the refusal.
  EXPECT_FALSE(b.baum.FuehreAus(regler, 9, 0, 0, u""));
}

// Focus needs no pattern bit: the slider has none for it; it takes the focus only when it can.
TEST(Aktion, FokusOhneMusterbit) {
  Bedienbar b;
  EingabeVerwaltung eingabe(b.wurzel.get());
  ASSERT_TRUE(LayoutManager::Aktualisiere(b.wurzel.get(), {200, 200}));
  const std::int32_t regler = IdVon(*b.regler);
  // The refused case runs first, before the slider has ever held the focus; afterwards a focus
  // left over could hide a wrong answer.
  for (const bool fokussierbar : {false, true}) {
    b.regler->SetFocusable(fokussierbar);
    EXPECT_EQ(b.baum.FuehreAus(regler, 14, 0, 0, u""), fokussierbar);
    EXPECT_EQ(eingabe.Fokus() == b.regler.get(), fokussierbar);
  }
}

TEST(Aktion, InaktivesElementWirdZurMeldung) {
  Bedienbar b;
  b.schalter->SetIsEnabled(false);
  // Rebuilt, so that the snapshot was made with the element already disabled.
  b.baum.MarkiereNeubau();
  b.baum.Aktualisiere();
  EXPECT_FALSE(b.baum.FuehreAus(IdVon(*b.schalter), 1, 0, 0, u""));
  EXPECT_EQ(b.umgeschaltet, 0);
  // Compares the whole list: one announcement, tied to the toggle's ID and marked Assertive. A
  // second one would fail the test too.
  EXPECT_EQ(b.Meldungen(),
            (std::vector<BarriereEreignis>{{u"Umschalten ist nicht möglich: Das Element ist nicht aktiv.",
                                            IdVon(*b.schalter), BarriereEigenschaft::Keine,
                                            BarriereEreignisArt::Meldung, AutomationLiveSetting::Assertive}}));
}

TEST(Aktion, BereichsschritteUndTextauswahl) {
  Bedienbar b;
  const std::int32_t regler = IdVon(*b.regler);
  // Code 9 steps up and code 10 down by klein, held within the limits: 99.5 + 1 ends at 100 and 0
  // - 5 at 0. A step of 0 or NaN is replaced by 1, so 5 becomes 6 or 4, while 0.5 is used as it
  // is.
  struct Fall {
    double wert, minimum, maximum, klein;
    std::uint8_t code;
    double erwartet;
  } faelle[] = {{100, 0, 100, 1, 9, 100}, {99.5, 0, 100, 1, 9, 100}, {5, 0, 100, 0, 9, 6},
                {5, 0, 100, kNaN, 10, 4}, {0, 0, 100, 5, 10, 0},     {3, 0, 100, 0.5, 10, 2.5}};
  for (const Fall& f : faelle) {
    b.bereich.wert = f.wert;
    b.bereich.minimum = f.minimum;
    b.bereich.maximum = f.maximum;
    b.bereich.klein = f.klein;
    // Also true at the limit, where the value stays at 100: a step that changes nothing is no
    // refusal.
    EXPECT_TRUE(b.baum.FuehreAus(regler, f.code, 0, 0, u""));
    EXPECT_EQ(b.bereich.wert, f.erwartet) << f.wert << " " << int(f.code);
  }
  // Code 8 takes the first number as the new value; the limits 0 and 100 are still those of the
  // last case.
  EXPECT_TRUE(b.baum.FuehreAus(regler, 8, 42.5, 0, u""));
  EXPECT_EQ(b.bereich.wert, 42.5);

  // A minimum above the maximum leaves no range to clamp to, so the step is refused and the reason
  // is announced.
  b.bereich.minimum = 10;
  b.bereich.maximum = 5;
  EXPECT_FALSE(b.baum.FuehreAus(regler, 9, 0, 0, u""));
  const auto m = b.Meldungen();
  // Has to stop the test here, because the lines below read m[0].
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].Id, regler);
  EXPECT_EQ(m[0].Dringlichkeit, AutomationLiveSetting::Assertive);
  EXPECT_NE(m[0].Text->find(u"Minimum"), std::u16string::npos);

  // Starts away from 0, so that the result can only come from the call. Both arguments end at 0,
  // the negative one and the NaN.
  b.text.anfang = 3;
  b.text.auswahl = 3;
  EXPECT_TRUE(b.baum.FuehreAus(IdVon(*b.feld), 15, -5, kNaN, u""));
  EXPECT_EQ(b.text.anfang, 0);
  EXPECT_EQ(b.text.auswahl, 0);
}

TEST(Aktion, VomFremdenFadenHoechstensVierundsechzigWartende) {
  test::TestSenke senke(false);
  Bedienbar b;
  const std::int32_t id = IdVon(*b.schalter);
  std::vector<bool> antworten;
  // Joined before the window's thread goes on, so nothing is worked off in between and the number
  // waiting is exact.
  std::thread([&] {
    for (int i = 0; i < 66; ++i) antworten.push_back(b.baum.FuehreAus(id, 1, 0, 0, u""));
  }).join();
  ASSERT_EQ(antworten.size(), 66u);
  for (int i = 0; i < 64; ++i) EXPECT_TRUE(antworten[i]) << i;
  // The first 64 calls filled all places; numbers 65 and 66 are turned away.
  EXPECT_FALSE(antworten[64]);
  EXPECT_FALSE(antworten[65]);
  EXPECT_EQ(senke.Texte(),
            std::vector<std::string>{"Mehr als 64 Aktionen warten auf das Fenster: weitere werden verworfen."});
  EXPECT_EQ(b.baum.WartendeAktionen(), 64);
  // Accepted means queued: no toggle has run until Abarbeiten is called, which then runs all 64
  // and frees their places.
  EXPECT_EQ(b.umgeschaltet, 0);
  b.dispatcher->Abarbeiten();
  EXPECT_EQ(b.umgeschaltet, 64);
  EXPECT_EQ(b.baum.WartendeAktionen(), 0);
  // Reported once in the tree's life.
  std::thread([&] {
    // One more than the places again, so the overflow does happen a second time, yet the sink
    // still holds a single text.
    for (int i = 0; i < 65; ++i) b.baum.FuehreAus(id, 1, 0, 0, u"");
  }).join();
  EXPECT_EQ(senke.Texte().size(), 1u);
  b.dispatcher->Abarbeiten();
}

TEST(Aktion, VollerDispatcherGibtDenPlatzZurueck) {
  Bedienbar b;
  const std::int32_t id = IdVon(*b.schalter);
  // Counts on from what is already queued and fills the dispatcher exactly to its limit, so that
  // the next Post throws.
  for (std::int32_t i = b.dispatcher->Anzahl(); i < Dispatcher::HoechstAnzahl; ++i)
    b.dispatcher->Post(DispatcherPrioritaet::Hintergrund, [] {});
  std::vector<std::string> fehler;
  std::thread([&] {
    // Deliberately more than 64 attempts. If a failed post kept its place, the 65th call would be
    // refused quietly with false, and the last text would not be the dispatcher's.
    for (int i = 0; i < 70; ++i)
      fehler.push_back(basis::test::ErwarteFehler<std::exception>([&] { b.baum.FuehreAus(id, 1, 0, 0, u""); }));
  }).join();
  ASSERT_EQ(fehler.size(), 70u);
  EXPECT_EQ(fehler.back(), "Mehr als 1048576 Arbeiten eingereiht.");
  EXPECT_EQ(b.baum.WartendeAktionen(), 0);
  // Empties the queue, after which a single action must get through again.
  b.dispatcher->Abarbeiten();
  bool gestellt = false;
  std::thread([&] { gestellt = b.baum.FuehreAus(id, 1, 0, 0, u""); }).join();
  EXPECT_TRUE(gestellt);
  b.dispatcher->Abarbeiten();
  EXPECT_EQ(b.umgeschaltet, 1);
}

TEST(Aktion, ZeichenRechteckAmFremdenFaden) {
  Bedienbar b;
  const std::int32_t id = IdVon(*b.feld);
  const Rect knoten = b.baum.Stand()->Knoten.Finde(id)->Rechteck;
  EXPECT_EQ(knoten, (Rect{5, 30, 80, 20}));
  Rect fremd{};
  // The other thread gets the rectangle stored in the snapshot's node.
  std::thread([&] { fremd = b.baum.ZeichenRechteck(id, 2); }).join();
  EXPECT_EQ(fremd, knoten);
  // The probe field is no text block or box: its node's rectangle here too.
  EXPECT_EQ(b.baum.ZeichenRechteck(id, 2), knoten);
  // An ID without a node gives an empty rectangle instead of an error.
  EXPECT_EQ(b.baum.ZeichenRechteck(987654, 0), Rect{});
  EXPECT_EQ(b.baum.Attribute(id), nullptr);
}

// The window's thread rebuilds and runs the posted work while another thread acts and asks
// without pause: every posted toggle runs exactly once and no slot is lost. Meant for the
// thread sanitizer as much as for the counts.
TEST(Aktion, FremderFadenNebenNeubauten) {
  test::TestSenke senke(true);  // the overflow report, on the foreign thread
  Bedienbar b;
  const std::int32_t id = IdVon(*b.schalter);
  const std::int32_t feld = IdVon(*b.feld);
  std::atomic<bool> los{false}, fertig{false};
  std::atomic<int> gestellt{0};
  // A plain int is enough: only the other thread writes it, and it is read after the join.
  int fehlend = 0;
  std::thread fremd([&] {
    while (!los.load()) std::this_thread::yield();
    for (int i = 0; i < 3000; ++i) {
      // Calls turned away because 64 are waiting aren't counted, which is why the totals can match
      // at the end.
      if (b.baum.FuehreAus(id, 1, 0, 0, u"")) ++gestellt;
      // The shared pointer keeps this snapshot alive while the window's thread puts a new one in
      // its place.
      const std::shared_ptr<const BarriereStand> stand = b.baum.Stand();
      if (!stand || !stand->Knoten.Finde(id)) ++fehlend;
      std::int32_t anfang = 0, ende = 0;
      b.baum.ZeichenRechteck(feld, 1);
      b.baum.TextAttribute(feld, 1, anfang, ende);
    }
    fertig = true;
  });
  los = true;
  // Goes on until the other thread is done, but for at least 20 rounds, so that builds take place
  // even if it finishes early.
  for (int runde = 0; !fertig.load() || runde < 20; ++runde) {
    // Changes the name each round, so that every build has a difference to report.
    b.regler->name = runde % 2 ? u"Lautstärke" : u"Lautstärke links";
    b.baum.MarkiereNeubau();
    b.baum.Aktualisiere();
    // Working off in each round frees places; otherwise the other thread would soon be refused for
    // good.
    b.dispatcher->Abarbeiten();
  }
  fremd.join();
  // Runs what was posted after the last round. Only after the join can nothing more arrive, so the
  // counts are final from here.
  b.dispatcher->Abarbeiten();
  EXPECT_EQ(fehlend, 0);
  EXPECT_GT(gestellt.load(), 0);
  EXPECT_EQ(b.umgeschaltet, gestellt.load());
  EXPECT_EQ(b.baum.WartendeAktionen(), 0);
}

// A text block whose pattern tells runs, lines and paragraphs, beside the fixture's text probe
// that tells none.
struct Formatiert : Bedienbar {
  test::Probeformat format;
  std::shared_ptr<Probeelement> hinweis = Probeelement::Neu(R::Text, u"Hinweis", {0, 60, 80, 40});
  Textattribute fett;
  std::int32_t id = 0;

  Formatiert() {
    fett.Schrift = u"Segoe UI";
    fett.Gewicht = 700;
    // Ends are exclusive: characters 4 to 8 are bold. The run changes at 4 and the line at 5, so
    // an answer taken from the wrong list shows up.
    format.laenge = 9;
    format.laeufe = {{{0, 4}, Textattribute{}}, {{4, 9}, fett}};
    format.zeilen = {{0, 5}, {5, 9}};
    format.absaetze = {{0, 9}};
    hinweis->muster[PatternInterface::Text] = &format;
    inhalt->Children().Add(hinweis);
    // The base constructor has already built the tree without this element; only a new build gives
    // it a node and the ID read below.
    baum.MarkiereNeubau();
    baum.Aktualisiere();
    id = IdVon(*hinweis);
  }
};

TEST(Aktion, TextfragenAmFensterfadenVomAnbieter) {
  Formatiert f;
  ASSERT_NE(f.baum.Stand()->Knoten.Finde(f.id), nullptr);
  ASSERT_NE(f.baum.Attribute(f.id), nullptr);
  struct Fall {
    std::int32_t id, index;
    std::optional<Textattribute> attribute;
    // Not optional, unlike the line and the paragraph: TextAttribute fills in both bounds even
    // when it finds no attributes.
    Textspanne lauf;
    std::optional<Textspanne> zeile, absatz;
  };
  const Fall faelle[] = {
      {f.id, 6, f.fett, {4, 9}, Textspanne{5, 9}, Textspanne{0, 9}},
      {f.id, 0, Textattribute{}, {0, 4}, Textspanne{0, 5}, Textspanne{0, 9}},
      // Where the provider knows nothing the run stays at the index.
      {f.id, 20, std::nullopt, {20, 20}, std::nullopt, std::nullopt},
      // A text pattern without attributes, and no node at all.
      {IdVon(*f.feld), 2, std::nullopt, {2, 2}, std::nullopt, std::nullopt},
      {987654, 1, std::nullopt, {1, 1}, std::nullopt, std::nullopt},
  };
  for (const Fall& c : faelle) {
    // No expected span contains -1, so bounds left unwritten would be noticed.
    std::int32_t anfang = -1, ende = -1;
    EXPECT_EQ(f.baum.TextAttribute(c.id, c.index, anfang, ende), c.attribute) << c.id << " " << c.index;
    EXPECT_EQ((Textspanne{anfang, ende}), c.lauf) << c.id << " " << c.index;
    EXPECT_EQ(f.baum.TextZeile(c.id, c.index), c.zeile) << c.id << " " << c.index;
    EXPECT_EQ(f.baum.TextAbsatz(c.id, c.index), c.absatz) << c.id << " " << c.index;
  }
}

TEST(Aktion, TextfragenAmFremdenFadenUndNachDemElement) {
  Formatiert f;
  // The provider counts its calls; an unchanged number later proves that it was not asked at all.
  const int rufe = f.format.rufe;
  // Filled beforehand, so that the empty results below must come from the calls.
  std::optional<Textattribute> attribute = f.fett;
  std::optional<Textspanne> zeile{Textspanne{}}, absatz{Textspanne{}};
  std::int32_t anfang = -1, ende = -1;
  std::thread([&] {
    attribute = f.baum.TextAttribute(f.id, 6, anfang, ende);
    zeile = f.baum.TextZeile(f.id, 6);
    absatz = f.baum.TextAbsatz(f.id, 6);
  }).join();
  EXPECT_FALSE(attribute);
  // With no provider asked, the run shrinks to the index itself, here 6 to 6.
  EXPECT_EQ((Textspanne{anfang, ende}), (Textspanne{6, 6}));
  EXPECT_FALSE(zeile);
  EXPECT_FALSE(absatz);
  EXPECT_EQ(f.format.rufe, rufe);
  // Gone from the window before the next build: its peer is still in the map, but not asked.
  f.inhalt->Children().Remove(f.hinweis.get());
  EXPECT_FALSE(f.baum.TextZeile(f.id, 6));
  EXPECT_FALSE(f.baum.TextAttribute(f.id, 6, anfang, ende));
  EXPECT_EQ(f.format.rufe, rufe);
}

TEST(Aktion, VersagendeTextfragen) {
  Formatiert f;
  f.format.wirf = true;
  {
    // With true the failures are collected as texts and the questions come back empty. The sink
    // ends with this block, before the next one is set up.
    test::TestSenke senke(true);
    std::int32_t anfang = 0, ende = 0;
    EXPECT_FALSE(f.baum.TextAttribute(f.id, 3, anfang, ende));
    EXPECT_EQ((Textspanne{anfang, ende}), (Textspanne{3, 3}));
    EXPECT_FALSE(f.baum.TextZeile(f.id, 3));
    EXPECT_FALSE(f.baum.TextAbsatz(f.id, 3));
    EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"Kaputt: Attribute", "Kaputt: Zeile", "Kaputt: Absatz"}));
  }
  // With false the same failures reach the caller as exceptions.
  test::TestSenke senke(false);
  std::int32_t anfang = 0, ende = 0;
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { f.baum.TextAttribute(f.id, 3, anfang, ende); }),
            "Kaputt: Attribute");
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { f.baum.TextZeile(f.id, 3); }), "Kaputt: Zeile");
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { f.baum.TextAbsatz(f.id, 3); }), "Kaputt: Absatz");
  // The peer failing to hand out its pattern counts the same.
  f.format.wirf = false;
  f.hinweis->wirf.insert("Muster");
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { f.baum.TextZeile(f.id, 3); }), "Kaputt: Muster");
}

}  // namespace
}  // namespace varnek::ui
