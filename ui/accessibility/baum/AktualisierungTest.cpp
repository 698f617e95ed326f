/*
 * Drives the accessibility tree through its update cycle and checks which events come out. The
 * Lebendig fixture joins a window, its tree and two recording subscriptions: a test changes probe
 * elements, runs an update and reads the events of the last delivery. Elements are mostly added
 * before Aktiviere, so that the first snapshot holds them and later updates report just the
 * differences. Tests that activate the tree end with Deaktiviere, because activation also raises a
 * count shared across the process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/testhilfe/Probeelement.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Probeelement;
using R = AutomationRolle;
using A = BarriereEreignisArt;
using E = BarriereEigenschaft;

// Yields 0 while the element has no stored peer, so tests read ids after activation.
std::int32_t IdVon(const UIElement& e) { return e.GespeicherterPeer() ? e.GespeicherterPeer()->Id() : 0; }

// Covers events without text and with live setting Off; those that carry a text are spelled out in
// field order.
BarriereEreignis Ereignis(A art, std::int32_t id, E e = E::Keine) {
  return {std::nullopt, id, e, art, AutomationLiveSetting::Off};
}

// A window with a switched-on tree; every delivery and frame request is recorded.
struct Lebendig {
  // Member order matters: the tree holds a raw pointer to the root, and the subscriptions write
  // into the members above them. Destruction runs in reverse, so the subscriptions end first and
  // the root outlives the tree.
  std::shared_ptr<StackPanel> inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  Barrierebaum baum{wurzel.get()};
  std::vector<std::shared_ptr<const BarriereLieferung>> lieferungen;
  int anfragen = 0;
  // The callbacks capture this, so a Lebendig must stay where it was built and not be copied or
  // moved.
  basis::Abo abo = baum.Ereignisse().Abonniere([this](const std::shared_ptr<const IBarriereLieferung>& l) {
    lieferungen.push_back(std::dynamic_pointer_cast<const BarriereLieferung>(l));
  });
  basis::Abo frames = baum.AktualisierungAngefordert().Abonniere([this] { ++anfragen; });

  // The reference stays good while the panel holds the element; once it is removed, the reference
  // may dangle.
  Probeelement& Neu(R rolle, std::u16string name = u"") {
    auto e = Probeelement::Neu(rolle, std::move(name));
    inhalt->Children().Add(e);
    return *e;
  }
  // Empty before the first delivery. It cannot tell whether the latest update delivered, so tests
  // that need to know compare lieferungen.size().
  std::vector<BarriereEreignis> Letzte() const {
    if (lieferungen.empty()) return {};
    const auto ev = lieferungen.back()->Ereignisse();
    return {ev.begin(), ev.end()};
  }
  // The result says whether a new snapshot was made, not whether anything was delivered.
  bool Neubau() {
    baum.MarkiereNeubau();
    return baum.Aktualisiere();
  }
};

TEST(Aktualisiere, ErsterStandStillUndNichtsZuTun) {
  Lebendig l;
  auto& knopf = l.Neu(R::Schaltflaeche, u"OK");
  // The count is static, so the test compares against its starting value instead of 0.
  const std::int32_t vorher = AutomationBeobachtung::Anzahl();
  EXPECT_EQ(l.baum.Klienten(), 0);
  EXPECT_FALSE(l.baum.Aktualisiere());
  l.baum.Aktiviere();
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), vorher + 1);
  EXPECT_EQ(l.wurzel->Beobachter(), &l.baum);
  EXPECT_EQ(l.baum.Klienten(), 1);
  ASSERT_NE(l.baum.Stand(), nullptr);
  EXPECT_EQ(l.baum.Stand()->Nummer, 1);
  EXPECT_TRUE(l.baum.Stand()->Knoten.Enthaelt(IdVon(knopf)));
  EXPECT_TRUE(l.lieferungen.empty());
  EXPECT_FALSE(l.baum.Aktualisiere());
  // A rebuild without differences delivers nothing.
  EXPECT_TRUE(l.Neubau());
  EXPECT_TRUE(l.lieferungen.empty());

  l.baum.Deaktiviere();
  EXPECT_EQ(AutomationBeobachtung::Anzahl(), vorher);
  EXPECT_EQ(l.wurzel->Beobachter(), nullptr);
  EXPECT_EQ(l.baum.Stand(), nullptr);
  EXPECT_FALSE(l.Neubau());
  l.baum.Aktiviere();
  // Number 1 came from the first activation and 2 from the rebuild without differences.
  // Deactivating keeps the counter, and the rebuild refused while inactive used no number.
  EXPECT_EQ(l.baum.Stand()->Nummer, 3);
  EXPECT_TRUE(l.lieferungen.empty());
  l.baum.Deaktiviere();
}

TEST(Aktualisiere, AenderungenAlsEreignisse) {
  Lebendig l;
  auto& knopf = l.Neu(R::Schaltflaeche, u"OK");
  auto& status = l.Neu(R::Text, u"Bereit");
  status.Automation().SetLiveSetting(AutomationLiveSetting::Polite);
  auto& gruppe = l.Neu(R::Gruppe, u"Teil");
  gruppe.Kind(Probeelement::Neu(R::Text, u"a"));
  gruppe.Kind(Probeelement::Neu(R::Text, u"b"));
  l.baum.Aktiviere();

  // A moved rectangle alone gives a new snapshot but no event.
  knopf.SetzeLage({1, 2, 30, 40});
  EXPECT_TRUE(l.Neubau());
  EXPECT_TRUE(l.lieferungen.empty()) << "nur das Rechteck";

  knopf.name = u"Abbrechen";
  status.name = u"Kopiere …";
  l.Neubau();
  // Both property events come before the live event. Only the status text, set to Polite, gets the
  // extra event, which carries its new name.
  EXPECT_EQ(l.Letzte(), (std::vector<BarriereEreignis>{
                            Ereignis(A::EigenschaftGeaendert, IdVon(knopf), E::Name),
                            Ereignis(A::EigenschaftGeaendert, IdVon(status), E::Name),
                            {u"Kopiere …", IdVon(status), E::Name, A::LiveGeaendert, AutomationLiveSetting::Polite},
                        }));
  ASSERT_NE(l.lieferungen.back()->Stand(), nullptr);
  EXPECT_EQ(l.lieferungen.back()->Stand(), l.baum.Stand());

  const std::int32_t wurzelId = l.baum.Stand()->Wurzel.Id;
  // Read before the removal, since afterwards the reference to the group may no longer be valid.
  const std::int32_t gruppeId = IdVon(gruppe);
  l.inhalt->Children().Remove(&gruppe);
  l.Neubau();
  // The group's two texts vanish with it but get no events of their own: one Entfernt for the top
  // of the removed part, then KinderGeaendert for its parent.
  EXPECT_EQ(l.Letzte(),
            (std::vector<BarriereEreignis>{Ereignis(A::Entfernt, gruppeId), Ereignis(A::KinderGeaendert, wurzelId)}));
  l.baum.Deaktiviere();
}

TEST(Aktualisiere, MehrAlsVierundsechzigWerdenEinNeuaufbau) {
  // Both sides of the limit: 64 changes arrive one by one, 65 collapse into a single Neuaufbau on
  // the root.
  for (const int n : {64, 65}) {
    Lebendig l;
    std::vector<Probeelement*> texte;
    for (int i = 0; i < n; ++i) texte.push_back(&l.Neu(R::Text, u"vorher"));
    l.baum.Aktiviere();
    for (Probeelement* t : texte) t->name = u"nachher";
    l.Neubau();
    const auto ev = l.Letzte();
    if (n == 64) {
      ASSERT_EQ(ev.size(), 64u);
      EXPECT_EQ(ev.back(), Ereignis(A::EigenschaftGeaendert, IdVon(*texte.back()), E::Name));
    } else {
      EXPECT_EQ(ev, std::vector<BarriereEreignis>{Ereignis(A::Neuaufbau, l.baum.Stand()->Wurzel.Id)});
    }
    l.baum.Deaktiviere();
  }
}

TEST(Aktualisiere, MeldungenVierJeLaufSechzehnInDerSchlange) {
  Lebendig l;
  auto& knopf = l.Neu(R::Schaltflaeche, u"OK");
  // This child has the role Keine, and its messages are expected under the id of the button around
  // it.
  auto& innen = knopf.Kind(Probeelement::Neu(R::Keine));
  l.baum.Aktiviere();
  const int vorher = l.anfragen;
  for (int i = 0; i < 6; ++i)
    l.baum.NimmMeldung(&innen, u"m" + std::u16string(1, u'0' + i), AutomationLiveSetting::Assertive);
  // A repeat of a message still waiting is dropped. Six remain, delivered as 4 and then 2, so the
  // last is m5 and not a second m0.
  l.baum.NimmMeldung(&innen, u"m0", AutomationLiveSetting::Assertive);
  // False although messages go out: they need no new snapshot.
  EXPECT_FALSE(l.baum.Aktualisiere());
  ASSERT_EQ(l.Letzte().size(), 4u);
  EXPECT_EQ(l.Letzte()[0],
            (BarriereEreignis{u"m0", IdVon(knopf), E::Keine, A::Meldung, AutomationLiveSetting::Assertive}));
  // The rest asks for the next frame.
  EXPECT_EQ(l.anfragen, vorher + 1);
  EXPECT_FALSE(l.baum.Aktualisiere());
  ASSERT_EQ(l.Letzte().size(), 2u);
  EXPECT_EQ(*l.Letzte()[1].Text, u"m5");
  EXPECT_EQ(l.Letzte()[1].Id, IdVon(knopf));
  const auto anzahl = l.lieferungen.size();
  EXPECT_FALSE(l.baum.Aktualisiere());
  EXPECT_EQ(l.lieferungen.size(), anzahl);

  // 17 messages, na to nq, meet a queue of 16. The oldest, na, falls out, so nb is spoken first
  // and nq last.
  for (int i = 0; i < 17; ++i)
    l.baum.NimmMeldung(nullptr, u"n" + std::u16string(1, u'a' + i), AutomationLiveSetting::Polite);
  std::vector<std::u16string> gesprochen;
  // Drains the queue until an update adds no delivery; at four per run, 16 messages take four runs
  // and a fifth ends the loop.
  while (true) {
    const auto n = l.lieferungen.size();
    l.baum.Aktualisiere();
    if (l.lieferungen.size() == n) break;
    for (const auto& e : l.Letzte()) gesprochen.push_back(*e.Text);
  }
  ASSERT_EQ(gesprochen.size(), 16u);
  EXPECT_EQ(gesprochen.front(), u"nb");
  EXPECT_EQ(gesprochen.back(), u"nq");
  l.baum.Deaktiviere();
}

TEST(Aktualisiere, FokusUndAnfragenJeSchub) {
  Lebendig l;
  auto& knopf = l.Neu(R::Schaltflaeche, u"OK");
  l.baum.Aktiviere();
  const int vorher = l.anfragen;
  // Changes of the records reach the active tree: one frame for the whole burst.
  knopf.Automation().Setze(AutomationFeld::Name, std::u16string(u"a"));
  knopf.Automation().Setze(AutomationFeld::HelpText, std::u16string(u"b"));
  l.baum.FordereAn();
  EXPECT_EQ(l.anfragen, vorher + 1);
  EXPECT_TRUE(l.baum.Aktualisiere());
  // The update used up the pending request, so this one is announced again.
  l.baum.FordereAn();
  EXPECT_EQ(l.anfragen, vorher + 2);

  // Bare snapshots that differ in focus alone, compared directly without a rebuild.
  BarriereStand alt, neu;
  alt.Fokus = 5;
  // Losing the focus to 0 yields no event; moving it from 5 to 7 yields one with the new id.
  neu.Fokus = 0;
  l.baum.Vergleiche(alt, neu);
  EXPECT_TRUE(l.baum.Ereignisliste().empty());
  neu.Fokus = 7;
  l.baum.Vergleiche(alt, neu);
  ASSERT_EQ(l.baum.Ereignisliste().size(), 1u);
  EXPECT_EQ(l.baum.Ereignisliste()[0], Ereignis(A::FokusGeaendert, 7));
  l.baum.Deaktiviere();
}

TEST(Aktualisiere, FremderFadenUndFehlerDerAbonnenten) {
  Lebendig l;
  auto& knopf = l.Neu(R::Schaltflaeche, u"OK");
  l.baum.Aktiviere();
  std::string fehler;
  // The error is caught inside the thread, since an exception leaving a thread function ends the
  // process. The join makes reading fehler free of a race.
  std::thread([&] { fehler = basis::test::ErwarteFehler<std::exception>([&] { l.baum.Aktualisiere(); }); }).join();
  EXPECT_NE(fehler, "kein Fehler");

  auto kaputt = l.baum.Ereignisse().Abonniere(
      [](const std::shared_ptr<const IBarriereLieferung>&) { throw basis::OperationFehler("Abonnent kaputt."); });
  knopf.name = u"x";
  {
    // With this sink the subscriber's error is recorded and the rebuild still returns true; with
    // the sink built from false below, the same error reaches the caller.
    test::TestSenke senke(true);
    EXPECT_TRUE(l.Neubau());
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Abonnent kaputt."});
  }
  // A fresh name is needed, as a rebuild without differences delivers nothing and would not call
  // the failing subscriber.
  knopf.name = u"y";
  test::TestSenke unbehandelt(false);
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { l.Neubau(); }), "Abonnent kaputt.");
  l.baum.Deaktiviere();
}

TEST(Aktualisiere, FabrikDerFensterbindungen) {
  Barrierebaum::Installiere();
  const auto fabrik = IBarrierebaum::AktuelleFabrik();
  // Reset before the ASSERT, which leaves the test on failure, so the global factory does not stay
  // installed for later tests.
  IBarrierebaum::SetzeFabrik(nullptr);
  ASSERT_TRUE(fabrik);
  Lebendig l;
  const auto baum = fabrik(*l.wurzel);
  ASSERT_NE(dynamic_cast<Barrierebaum*>(baum.get()), nullptr);
  EXPECT_EQ(baum->Klienten(), 0);
}

TEST(Aktualisiere, OhneWurzelAbgelehnt) {
  // The constructor itself must throw; the expected text is taken from the same error type built
  // for the parameter name.
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([] { Barrierebaum b(nullptr); }),
            basis::ArgumentNullFehler("wurzel").what());
}

}  // namespace
}  // namespace varnek::ui
