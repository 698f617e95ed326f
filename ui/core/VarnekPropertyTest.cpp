/*
 * Exercises registration, default overrides, the list of inheriting properties and concurrent
 * registration against the real process-wide registry. Nothing is removed from that registry
 * between tests, so each pair of owner and name may be registered successfully only once per
 * process, and expected indexes are taken relative to Anzahl rather than written as fixed numbers.
 * A small type tree supplies the owners: a chain below Eigner for the nearest-override walk, and
 * two types outside it.
 */
#include "ui/core/VarnekProperty.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using basis::test::ErwarteFehler;

struct Eigner : VarnekObject {
  VARNEK_TYP(Eigner, VarnekObject)
};
struct A : Eigner {
  VARNEK_TYP(A, Eigner)
};
struct B : A {
  VARNEK_TYP(B, A)
};
struct C : B {
  VARNEK_TYP(C, B)
};
struct Anderer : VarnekObject {
  VARNEK_TYP(Anderer, VarnekObject)
};
struct Zweiter : VarnekObject {
  VARNEK_TYP(Zweiter, VarnekObject)
};

bool NichtNegativ(const double& x) { return x >= 0; }

TEST(VarnekProperty, RegistrierungVergibtLaufendeIndizesUndWeistDoppelteAb) {
  auto* erste = VarnekProperty<int>::Register<Eigner>("Breite");
  const std::int32_t danach = VarnekProperty<>::Anzahl();
  // Indexes start at 0 and have no gaps, so the newest index plus one equals the count. This holds
  // only while no other thread registers.
  EXPECT_EQ(erste->Index() + 1, danach);
  EXPECT_EQ(erste->Text(), "Eigner.Breite");
  EXPECT_EQ(erste->Metadaten().Standardwert, 0);

  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { VarnekProperty<int>::Register<Eigner>("Breite"); }),
            "Die Eigenschaft „Breite“ ist für Eigner bereits registriert. (Parameter „name“)");
  EXPECT_EQ(VarnekProperty<>::Anzahl(), danach) << "a refused registration uses no index";

  auto* fremd = VarnekProperty<int>::Register<Anderer>("Breite");
  // Names are compared exactly, so a different case makes a new name; the same name under another
  // owner is also free, because the key is the pair.
  auto* gross = VarnekProperty<int>::Register<Eigner>("BREITE");
  EXPECT_EQ(fremd->Index(), danach);
  EXPECT_EQ(gross->Index(), danach + 1);
}

TEST(VarnekProperty, NameUndStandardwertWerdenVorDemEintragGeprueft) {
  const std::int32_t vorher = VarnekProperty<>::Anzahl();
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { VarnekProperty<int>::Register<Eigner>("  \t"); }),
            "Der Name darf nicht leer sein. (Parameter „name“)");
  // The validator rejects -1, so Gepruefte throws before a property object is even built.
  const auto schlecht = PropertyMetadata<double>(-1).MitPruefe(NichtNegativ);
  // The default is checked first, even before a blank name.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { VarnekProperty<double>::Register<Eigner>(" ", schlecht); }),
            "Der Standardwert von „ “ besteht die eigene Validierung nicht. (Parameter „metadata“)");
  EXPECT_THROW(VarnekProperty<double>::Register<Eigner>("Rand", schlecht), basis::ArgumentFehler);
  EXPECT_EQ(VarnekProperty<>::Anzahl(), vorher);
  EXPECT_THROW(VarnekProperty<double>::Gepruefte("x", nullptr), basis::ArgumentNullFehler);
  // The refused name is free afterwards.
  auto* rand = VarnekProperty<double>::Register<Eigner>("Rand", PropertyMetadata<double>(2));
  // Receiving the index noted at the start proves that none of the refused attempts above consumed
  // one.
  EXPECT_EQ(rand->Index(), vorher);
}

TEST(VarnekProperty, NaechsteUeberschreibungImTypbaumGewinnt) {
  auto* p = VarnekProperty<int>::Register<Eigner>("Stufe", PropertyMetadata<int>(1));
  Eigner o;
  A a;
  B b;
  C c;
  p->OverrideMetadata(&B::KlassenTyp(), 20);
  // The walk from C finds no entry for C, then meets B and takes 20. From A it reaches the owner
  // without a match and falls back to 1.
  EXPECT_EQ(c.GetValue(p), 20);
  EXPECT_EQ(b.GetValue(p), 20);
  EXPECT_EQ(a.GetValue(p), 1);
  EXPECT_EQ(o.GetValue(p), 1);

  // Writing and clearing gives c a store while its default is still 20, which the later override
  // for C does not change. The objects a and b have only been read, so a follows its new override
  // to 10.
  c.SetValue(p, 5);
  c.ClearValue(p, Vorrang::Lokal);
  p->OverrideMetadata(&C::KlassenTyp(), 30);
  // Overrides are added in the order B, C, A on purpose: the outer loop in Standard climbs the
  // types, so distance in the tree decides and not the order of entry.
  p->OverrideMetadata(&A::KlassenTyp(), 10);
  EXPECT_EQ(c.GetValue(p), 20) << "a store keeps the default it was created with";
  EXPECT_EQ(C().GetValue(p), 30);
  EXPECT_EQ(b.GetValue(p), 20);
  EXPECT_EQ(a.GetValue(p), 10);
  EXPECT_EQ(p->GetDefaultValue(&B::KlassenTyp()), 20);
  EXPECT_EQ(p->GetDefaultValue(&Eigner::KlassenTyp()), 1);
  EXPECT_THROW(p->GetDefaultValue(nullptr), basis::ArgumentNullFehler);
}

TEST(VarnekProperty, UeberschreibungenMitIhrenFehlern) {
  auto* p = VarnekProperty<double>::Register<Eigner>("Abstand", PropertyMetadata<double>(1).MitPruefe(NichtNegativ));
  auto* angehaengt = VarnekProperty<double>::RegisterAttached<Eigner>("Zeile", PropertyMetadata<double>(3));
  // Sets up the duplicate refused further down. B stays without an override, so its row in the
  // table fails on the value -0.5 alone.
  p->OverrideMetadata(&A::KlassenTyp(), 2);

  struct Fall {
    std::function<void()> tat;
    std::string parameter;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {[&] { p->OverrideMetadata(nullptr, 1); }, "forType", "Der Wert darf nicht fehlen."},
      {[&] { p->OverrideMetadata(&Anderer::KlassenTyp(), 1); }, "forType",
       "Anderer trägt die Eigenschaft Eigner.Abstand nicht."},
      {[&] { p->OverrideMetadata(&Eigner::KlassenTyp(), 1); }, "forType",
       "Für Eigner gilt der registrierte Standardwert von Eigner.Abstand."},
      {[&] { p->OverrideMetadata(&B::KlassenTyp(), -0.5); }, "defaultValue",
       "Der Standardwert „-0.5“ ist für Eigner.Abstand ungültig."},
      {[&] { angehaengt->OverrideMetadata(&Eigner::KlassenTyp(), 1); }, "forType",
       "Für Eigner gilt der registrierte Standardwert von Eigner.Zeile."},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>(f.tat), f.text + " (Parameter „" + f.parameter + "“)");
  }
  // Caught as std::exception because this message, unlike those in the table, carries no parameter
  // suffix.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { p->OverrideMetadata(&A::KlassenTyp(), 4); }),
            "Der Standardwert von Eigner.Abstand ist für A schon überschrieben.");
  EXPECT_EQ(A().GetValue(p), 2);

  // An attached property takes overrides for any class and walks to the top of its chain.
  angehaengt->OverrideMetadata(&Anderer::KlassenTyp(), 7);
  // Anderer does not derive from the owner Eigner, yet the walk matches its own entry at the first
  // step. Zweiter climbs to the end of its chain without a match and gets 3, and C stops at Eigner
  // with the same result.
  EXPECT_EQ(Anderer().GetValue(angehaengt), 7);
  EXPECT_EQ(Zweiter().GetValue(angehaengt), 3);
  EXPECT_EQ(C().GetValue(angehaengt), 3);
}

TEST(VarnekProperty, ErbendeStehenInRegistrierungsfolge) {
  auto* eins = VarnekProperty<int>::Register<Zweiter>("ErbtEins", PropertyMetadata<int>().MitVererbt());
  VarnekProperty<int>::Register<Zweiter>("ErbtNicht");
  auto* zwei = VarnekProperty<int>::Register<Zweiter>("ErbtZwei", PropertyMetadata<int>().MitVererbt());
  const auto& liste = VarnekProperty<>::ErbendeEigenschaften();
  ASSERT_GE(liste.size(), 2u);
  // Compared from the end, since other tests in the same process may already have added inheriting
  // properties. ErbtNicht was registered between the two, so their being neighbours shows it was
  // left out.
  EXPECT_EQ(liste[liste.size() - 2], eins);
  EXPECT_EQ(liste.back(), zwei);
  EXPECT_TRUE(eins->Vererbt());
}

TEST(VarnekProperty, GleichzeitigeRegistrierungVergibtJedenIndexEinmal) {
  constexpr int proFaden = 50;
  // Sized to four before the threads start, so each thread appends to its own inner vector and the
  // outer one never reallocates.
  std::vector<std::vector<VarnekProperty<int>*>> ergebnisse(4);
  std::vector<std::thread> faeden;
  for (int f = 0; f < 4; ++f)
    faeden.emplace_back([f, &ergebnisse] {
      // Thread and loop number make each name unique; a duplicate would throw inside the thread
      // and end the process. Even values of i inherit, so 25 of each thread's 50 properties enter
      // the list being read below.
      for (int i = 0; i < proFaden; ++i)
        ergebnisse[f].push_back(VarnekProperty<int>::Register<Anderer>(
            "Parallel" + std::to_string(f) + "_" + std::to_string(i), PropertyMetadata<int>().MitVererbt(i % 2 == 0)));
    });
  // Readers of the inheriting list run while it grows.
  std::size_t gesehen = 0;
  for (int i = 0; i < 200; ++i) gesehen = std::max(gesehen, VarnekProperty<>::ErbendeEigenschaften().size());
  // All threads must be joined before their result vectors are read.
  for (auto& t : faeden) t.join();
  std::set<std::int32_t> indizes;
  for (const auto& liste : ergebnisse)
    for (auto* p : liste) indizes.insert(p->Index());
  // A set drops repeated values, so 4 × 50 = 200 distinct entries mean that no index was given out
  // twice.
  EXPECT_EQ(indizes.size(), 4u * proFaden);
}

}  // namespace
}  // namespace varnek::ui
