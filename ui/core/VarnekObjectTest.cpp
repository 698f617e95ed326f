/*
 * Checks the property object through small trees of Knoten: refused calls, foreign threads, the
 * order of notification, failure reporting and inheritance. Failures are compared by their text,
 * with ErwarteFehler giving "kein Fehler" when nothing was thrown. A TestSenke records the
 * reported failures and decides whether they count as handled. Each test registers properties
 * under names of its own, so callbacks and limits of one test do not act on the values of another.
 */
#include "ui/core/VarnekObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Ausnahmefalle.h"
#include "ui/core/WertBereichFehler.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using basis::test::ErwarteFehler;
using test::TestSenke;

// An object with inheritance children, as the visual tree will have them.
class Knoten : public VarnekObject {
public:
  VARNEK_TYP(Knoten, VarnekObject)
  void Haenge(Knoten& kind) {
    // The child is listed before the attachment is checked, so a refused attachment leaves it in
    // `kinder` without this parent.
    kinder.push_back(&kind);
    kind.SetzeVererbungsEltern(this);
  }
  std::int32_t VererbungsKinderAnzahl() const override { return static_cast<std::int32_t>(kinder.size()); }
  VarnekObject* VererbungsKind(std::int32_t i) const override {
    // Also keeps a negative index from turning into a huge one in the cast below.
    if (i < 0 || i >= VererbungsKinderAnzahl()) throw basis::BereichFehler("index");
    return kinder[static_cast<std::size_t>(i)];
  }
  // Not owned: the tests keep the nodes alive themselves.
  std::vector<Knoten*> kinder;
};
// A type of its own below Knoten, for defaults that depend on the type and for callbacks that
// single out one object.
class Blatt : public Knoten {
public:
  VARNEK_TYP(Blatt, Knoten)
};

// Joins before returning, so what `f` wrote through its references can be read afterwards. `f`
// must not let a failure escape, since that would end the process; the tests catch it inside.
template <typename F>
std::thread::id AufAnderemFaden(F f) {
  std::thread t(f);
  // Read before the join, after which the thread object no longer has an id.
  const auto id = t.get_id();
  t.join();
  return id;
}

bool Gerade(const int& x) { return x % 2 == 0; }

// --- checks and their order ---------------------------------------------------------------

TEST(VarnekObject, PruefungenInIhrerReihenfolge) {
  // Only even values pass, so 3 is refused while 2 lets the level check decide.
  auto* p = VarnekProperty<int>::Register<Knoten>("Gerade", PropertyMetadata<int>(0).MitPruefe(Gerade));
  auto schluessel = VarnekProperty<int>::RegisterReadOnly<Knoten>("Nurlesbar");
  Knoten o;
  const VarnekProperty<int>* keine = nullptr;
  const VarnekPropertyKey<int>* keinSchluessel = nullptr;

  struct Fall {
    const char* name;
    std::function<void()> tat;
    std::string text;
  };
  // Each row has one reason for refusal, except the last: there both the level and the value 3 are
  // wrong, and the text shows that the level is checked first.
  const std::vector<Fall> faelle = {
      {"ohne Eigenschaft", [&] { o.SetValue(keine, 1); }, "Der Wert darf nicht fehlen. (Parameter „eigenschaft“)"},
      {"ohne Schlüssel", [&] { o.SetValue(keinSchluessel, 1); },
       "Der Wert darf nicht fehlen. (Parameter „schluessel“)"},
      {"Stufe 0", [&] { o.SetValue(p, 2, static_cast<Vorrang>(0)); },
       "Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum. (Parameter „stufe“)"},
      {"Stufe Geerbt", [&] { o.SetValue(p, 2, Vorrang::Geerbt); },
       "Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum. (Parameter „stufe“)"},
      {"Stufe 7 beim Löschen", [&] { o.ClearValue(p, static_cast<Vorrang>(7)); },
       "Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum. (Parameter „stufe“)"},
      {"nur lesbar", [&] { o.SetValue(schluessel.Eigenschaft(), 1); },
       "Knoten.Nurlesbar ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels."},
      {"nur lesbar löschen", [&] { o.ClearValue(schluessel.Eigenschaft(), Vorrang::Lokal); },
       "Knoten.Nurlesbar ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels."},
      {"ungültig", [&] { o.SetValue(p, 3); }, "Der Wert „3“ ist für Knoten.Gerade ungültig. (Parameter „wert“)"},
      {"ungültige Stufe vor ungültigem Wert", [&] { o.SetValue(p, 3, Vorrang::Geerbt); },
       "Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum. (Parameter „stufe“)"},
  };
  for (const auto& f : faelle) EXPECT_EQ(ErwarteFehler<std::exception>(f.tat), f.text) << f.name;
  // The store is created only after the last check has passed.
  EXPECT_TRUE(o.Speicher().empty()) << "no refused write leaves a store behind";

  try {
    // Level 1 is Geerbt, the nearest value below the range that may be set. The error carries the
    // number itself.
    VarnekObject::PruefeSetzbar(static_cast<Vorrang>(1));
  } catch (const WertBereichFehler& e) {
    EXPECT_EQ(e.TatsaechlicherWert(), "1");
  }
}

TEST(VarnekObject, FremderFadenDarfLesenAberNichtAendern) {
  auto* p = VarnekProperty<int>::Register<Knoten>("Faden", PropertyMetadata<int>(9));
  Knoten o;
  // Set at Style, so the property has a value of 4 but no local one.
  o.SetValue(p, 4, Vorrang::Style);
  std::string text;
  int gelesen = 0;
  bool lokal = true;
  // Starts at -1 to show that a failed read overwrites it with 0.
  int lokalWert = -1;
  AufAnderemFaden([&] {
    gelesen = o.GetValue(p);
    lokal = o.TryReadLocalValue(p, lokalWert);
    text = ErwarteFehler<std::exception>([&] { o.SetValue(p, 5); });
  });
  EXPECT_EQ(gelesen, 4);
  EXPECT_FALSE(lokal);
  EXPECT_EQ(lokalWert, 0);
  // Only the start is compared in full, because the number of the calling thread differs from run
  // to run.
  const std::string erwartet = "Dieses Objekt gehört Thread " + std::to_string(o.Besitzerthread()) + "; Thread ";
  EXPECT_EQ(text.substr(0, erwartet.size()), erwartet);
  EXPECT_NE(text.find(" darf es nicht ändern."), std::string::npos);
  // The thread that is refused must not be named with the owner's number, which would mean that
  // the two were swapped.
  EXPECT_EQ(text.find("Thread " + std::to_string(o.Besitzerthread()) + " darf"), std::string::npos);
  EXPECT_EQ(o.GetValue(p), 4);

  // Each further changing operation refuses the foreign thread too.
  Knoten eltern;
  // Subscribed on the owner thread, so that the foreign Dispose below has something to refuse.
  auto abo = o.Abonniere(p, [](VarnekObject&, const int&, const int&) {});
  std::vector<std::string> texte;
  // Five operations with different ways in: clearing, limiting, attaching, subscribing and ending
  // a subscription. All of them have to reach the same thread check before they change anything.
  AufAnderemFaden([&] {
    texte.push_back(ErwarteFehler<std::exception>([&] { o.ClearValue(p, Vorrang::Style); }));
    texte.push_back(ErwarteFehler<std::exception>([&] { o.CoerceValue(p); }));
    texte.push_back(ErwarteFehler<std::exception>([&] { o.SetzeVererbungsEltern(&eltern); }));
    texte.push_back(
        ErwarteFehler<std::exception>([&] { (void)o.Abonniere(p, [](VarnekObject&, const int&, const int&) {}); }));
    texte.push_back(ErwarteFehler<std::exception>([&] { abo.Dispose(); }));
  });
  for (const auto& t : texte) EXPECT_EQ(t.substr(0, erwartet.size()), erwartet);
  // Dispose checks the thread before it removes the entry or empties the token.
  EXPECT_TRUE(abo.Aktiv()) << "a refused Dispose leaves the subscription";
  EXPECT_EQ(o.GetValue(p), 4);
}

TEST(VarnekObject, LesenAufFremdemFadenWaehrendDerBesitzerSpeicherAnlegt) {
  std::vector<VarnekProperty<int>*> eigenschaften;
  for (int i = 0; i < 64; ++i)
    eigenschaften.push_back(VarnekProperty<int>::Register<Knoten>("Viele" + std::to_string(i)));
  Knoten o;
  // The value being read exists before the reader starts, so 7 is the only right answer
  // throughout.
  o.SetValue(eigenschaften[32], 7);
  std::atomic<bool> fertig{false};
  // Written by the reader alone and looked at after the join, so it needs no atomic.
  int falsch = 0;
  std::thread leser([&] {
    while (!fertig.load())
      if (o.GetValue(eigenschaften[32]) != 7) ++falsch;
  });
  // Each of these 63 writes adds a store and replaces the table while the other thread may be
  // searching it. A reader that met a freed or half-built table would miss the 7.
  for (auto* e : eigenschaften)
    if (e != eigenschaften[32]) o.SetValue(e, 1);
  fertig = true;
  leser.join();
  EXPECT_EQ(falsch, 0);
  // One store from before plus 63 new ones: no insertion was lost.
  EXPECT_EQ(o.Speicher().size(), 64u);
}

TEST(VarnekObject, SchluesselSchreibtUndLoeschtLokal) {
  auto schluessel = VarnekProperty<int>::RegisterReadOnly<Knoten>("Zaehler", PropertyMetadata<int>(1));
  Knoten o;
  // Clearing looks for a store and stops when there is none, so it does not create one.
  o.ClearValue(schluessel);  // nothing set: nothing happens
  EXPECT_TRUE(o.Speicher().empty());
  o.SetValue(schluessel, 5);
  EXPECT_EQ(o.GetValue(schluessel.Eigenschaft()), 5);
  // A write with the key lands on the Lokal level and looks like any other local value to readers.
  EXPECT_TRUE(o.HasLocalValue(schluessel.Eigenschaft()));
  int wert = 0;
  EXPECT_TRUE(o.TryReadLocalValue(schluessel.Eigenschaft(), wert));
  EXPECT_EQ(wert, 5);
  o.ClearValue(schluessel);
  // With the only level gone, the registered default of 1 shows again.
  EXPECT_EQ(o.GetValue(schluessel.Eigenschaft()), 1);
  EXPECT_FALSE(o.HasLocalValue(schluessel.Eigenschaft()));
}

// --- notification -------------------------------------------------------------------------

struct Protokoll {
  std::vector<std::string> zeilen;
  void operator()(const std::string& z) { zeilen.push_back(z); }
};

TEST(Benachrichtigung, RueckrufDannAbonnentenDannKinder) {
  Protokoll log;
  auto* p = VarnekProperty<int>::Register<Knoten>(
      "Folge", PropertyMetadata<int>(0).MitVererbt().MitGeaendert([&](VarnekObject& o, const int& alt, const int& neu) {
        // An object with a parent is logged as "kind", which tells the two ends of the push apart.
        log((o.VererbungsEltern() ? "kind " : "") + std::string("geaendert ") + std::to_string(alt) + ">" +
            std::to_string(neu));
      }));
  Knoten eltern, kind1, kind2;
  eltern.Haenge(kind1);
  eltern.Haenge(kind2);
  auto a1 = eltern.Abonniere(p, [&](VarnekObject&, const int&, const int&) { log("eltern abo 1"); });
  auto a2 = eltern.Abonniere(p, [&](VarnekObject&, const int&, const int&) { log("eltern abo 2"); });
  auto k1 = kind1.Abonniere(p, [&](VarnekObject&, const int&, const int&) { log("kind1 abo"); });
  auto k2 = kind2.Abonniere(p, [&](VarnekObject&, const int&, const int&) { log("kind2 abo"); });
  eltern.SetValue(p, 3);
  // Depth first: the parent's callback and both subscribers, then kind1 with its callback and
  // subscriber, and only then kind2. The child's callback also sees 0>3, since both objects
  // started at the default.
  EXPECT_EQ(log.zeilen, (std::vector<std::string>{"geaendert 0>3", "eltern abo 1", "eltern abo 2", "kind geaendert 0>3",
                                                  "kind1 abo", "kind geaendert 0>3", "kind2 abo"}));
  EXPECT_EQ(kind2.GetValue(p), 3);
  // The child reads 3, but it sits on the Geerbt level and does not count as local.
  EXPECT_FALSE(kind2.HasLocalValue(p));
}

TEST(Benachrichtigung, AbmeldungEntferntEinmal) {
  auto* p = VarnekProperty<int>::Register<Knoten>("Abmelden");
  Knoten o;
  int a = 0, b = 0;
  auto erstes = o.Abonniere(p, [&](VarnekObject&, const int&, const int&) { ++a; });
  auto zweites = o.Abonniere(p, [&](VarnekObject&, const int&, const int&) { ++b; });
  int ungetypt = 0;
  // The cast selects the untyped overload, whose callback takes no arguments.
  auto drittes = o.Abonniere(static_cast<const VarnekProperty<>*>(p), [&] { ++ungetypt; });
  o.SetValue(p, 1);
  erstes.Dispose();
  // The token is already empty, so this returns before it reaches the store.
  erstes.Dispose();
  o.SetValue(p, 2);
  // The first subscriber saw only the write of 1; the other two also saw the write of 2.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2) << "the second Dispose must not remove another subscriber";
  EXPECT_EQ(ungetypt, 2);
  { auto weg = std::move(zweites); }
  o.SetValue(p, 3);
  EXPECT_EQ(b, 2) << "the token unsubscribes when destroyed";
  EXPECT_THROW((void)o.Abonniere(p, nullptr), basis::ArgumentNullFehler);

  // A token that outlives its object ends quietly.
  auto kurz = std::make_unique<Knoten>();
  auto uebrig = kurz->Abonniere(p, [](VarnekObject&, const int&, const int&) {});
  // Destroys the stores as well, so the token now holds pointers that must not be followed.
  kurz.reset();
  uebrig.Dispose();
  // Dispose found the anchor gone and emptied the token without touching the store.
  EXPECT_FALSE(uebrig.Aktiv());
  EXPECT_THROW((void)o.Abonniere(static_cast<const VarnekProperty<>*>(p), std::function<void()>()),
               basis::ArgumentNullFehler);
}

TEST(Benachrichtigung, FehlerImRueckrufUeberspringtAbonnentenAberNichtDieKinder) {
  for (bool behandelt : {false, true}) {
    // The name differs per pass, because each pass registers its own property.
    auto* p = VarnekProperty<int>::Register<Knoten>(
        std::string("RueckrufWirft") + (behandelt ? "B" : "U"),
        PropertyMetadata<int>(0).MitVererbt().MitGeaendert([](VarnekObject& o, const int&, const int&) {
          // Only the object without a parent throws, so the child's callback passes and its value
          // can be checked.
          if (o.VererbungsEltern() == nullptr) throw std::runtime_error("Rückruf");
        }));
    TestSenke senke(behandelt);
    Knoten eltern, kind;
    eltern.Haenge(kind);
    int abonnent = 0;
    auto abo = eltern.Abonniere(p, [&](VarnekObject&, const int&, const int&) { ++abonnent; });
    const std::string text = ErwarteFehler<std::exception>([&] { eltern.SetValue(p, 8); });
    // A handled failure ends inside the notification and the caller notices nothing; an unhandled
    // one is raised after the children were served.
    EXPECT_EQ(text, behandelt ? "kein Fehler" : "Rückruf");
    // The callback comes before the subscribers in the same try, so they are skipped in both
    // passes, handled or not.
    EXPECT_EQ(abonnent, 0);
    EXPECT_EQ(kind.GetValue(p), 8) << "pushed before the failure is raised";
    EXPECT_EQ(eltern.GetValue(p), 8) << "the new value stays";
    // One report either way: handling decides whether it is raised, not whether it is reported.
    EXPECT_EQ(senke.gesehen.size(), 1u);
    EXPECT_FALSE(SignalArgs::Gemeldet()) << "cleared with the outermost scope";
    EXPECT_EQ(SignalArgs::Tiefe(), 0);
  }
}

TEST(Benachrichtigung, ErsterAbonnentWirftZweiterLaeuftNicht) {
  auto* p = VarnekProperty<int>::Register<Knoten>("AbonnentWirft");
  TestSenke senke;
  Knoten o;
  int zweiter = 0;
  auto a = o.Abonniere(p, [](VarnekObject&, const int&, const int&) { throw std::runtime_error("erster"); });
  auto b = o.Abonniere(p, [&](VarnekObject&, const int&, const int&) { ++zweiter; });
  // Subscribers run in the order they subscribed, and the first failure ends the loop over them.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { o.SetValue(p, 1); }), "erster");
  EXPECT_EQ(zweiter, 0);
}

TEST(Benachrichtigung, ZweiKinderWerfenDerAufruferBekommtDasErste) {
  auto* p = VarnekProperty<int>::Register<Knoten>("KinderWerfen", PropertyMetadata<int>().MitVererbt());
  TestSenke senke;
  Knoten eltern, a, b;
  eltern.Haenge(a);
  eltern.Haenge(b);
  auto x = a.Abonniere(p, [](VarnekObject&, const int&, const int&) { throw std::runtime_error("a"); });
  auto y = b.Abonniere(p, [](VarnekObject&, const int&, const int&) { throw std::runtime_error("b"); });
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { eltern.SetValue(p, 1); }), "a");
  // Both failures are reported in the order of the children, though the caller gets only the
  // first. The failure in a does not keep the push from b.
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"a", "b"}));
}

TEST(Benachrichtigung, FehlerDurchDreiVerschachtelteMeldungenEinmalGemeldet) {
  auto* p1 = VarnekProperty<int>::Register<Knoten>("Kette1");
  auto* p2 = VarnekProperty<int>::Register<Knoten>("Kette2");
  auto* p3 = VarnekProperty<int>::Register<Knoten>("Kette3");
  TestSenke senke;
  Knoten o;
  // The three subscriptions form a chain: writing p1 writes p2, and that writes p3, each inside
  // the notification of the one before.
  auto a = o.Abonniere(p1, [&](VarnekObject& x, const int&, const int& n) { x.SetValue(p2, n); });
  auto b = o.Abonniere(p2, [&](VarnekObject& x, const int&, const int& n) { x.SetValue(p3, n); });
  auto c = o.Abonniere(p3, [](VarnekObject&, const int&, const int&) { throw std::runtime_error("innen"); });
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { o.SetValue(p1, 1); }), "innen");
  // The innermost notification reports the failure. The two outer ones see it pass on its way up
  // and must recognise it.
  EXPECT_EQ(senke.gesehen.size(), 1u);
  // The failure comes after the value was stored, so p3 keeps it.
  EXPECT_EQ(o.GetValue(p3), 1);
}

// A failure deep in an inheriting subtree is reported once, however many pushes it passes.
TEST(Benachrichtigung, FehlerTiefImTeilbaumEinmalGemeldet) {
  auto* p = VarnekProperty<int>::Register<Knoten>(
      "TiefWirft", PropertyMetadata<int>().MitVererbt().MitGeaendert([](VarnekObject& o, const int&, const int&) {
        // Only the leaf throws, three pushes below the write at the root.
        if (dynamic_cast<Blatt*>(&o)) throw std::runtime_error("Blatt");
      }));
  TestSenke senke;
  Knoten wurzel, mitte1, mitte2;
  Blatt blatt;
  wurzel.Haenge(mitte1);
  mitte1.Haenge(mitte2);
  mitte2.Haenge(blatt);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { wurzel.SetValue(p, 4); }), "Blatt");
  // The failure passes the pushes of mitte2, mitte1 and wurzel, each with its own catch, and is
  // still reported once.
  EXPECT_EQ(senke.gesehen.size(), 1u);
  EXPECT_EQ(blatt.GetValue(p), 4);
  EXPECT_EQ(Anwendung::MeldungenDiesesThreads() > 0, true);

  // Parent and child fail in one change: the caller gets the parent's, each is reported once.
  auto* q = VarnekProperty<int>::Register<Knoten>(
      "BeideWerfen", PropertyMetadata<int>().MitVererbt().MitGeaendert([](VarnekObject& o, const int&, const int&) {
        throw std::runtime_error(o.VererbungsEltern() ? "kind" : "eltern");
      }));
  TestSenke zweite;
  Knoten e, k;
  e.Haenge(k);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { e.SetValue(q, 1); }), "eltern");
  // Two separate failures, so two reports. The parent's callback runs before the push, which makes
  // its failure the first.
  EXPECT_EQ(zweite.Texte(), (std::vector<std::string>{"eltern", "kind"}));

  // The same through a new inheritance parent, where the push starts at depth 0.
  TestSenke dritte;
  Knoten neu;
  // Set before anything hangs below, so the value travels only through the attachment that
  // follows.
  neu.SetValue(p, 6);
  Knoten zwischen;
  Blatt unten;
  // Neither node has a value yet, so this attachment gives the leaf nothing and its callback stays
  // silent.
  zwischen.Haenge(unten);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { neu.Haenge(zwischen); }), "Blatt");
  // The failure now passes the push and the loop over inheriting properties in
  // SetzeVererbungsEltern, which raises it without a further report.
  EXPECT_EQ(dritte.gesehen.size(), 1u);
  EXPECT_EQ(unten.GetValue(p), 6);
}

TEST(Benachrichtigung, BehandelterBegrenzungsfehlerBeimErbenEntfaelltStill) {
  auto* p = VarnekProperty<int>::Register<Knoten>(
      "ErbeBegrenzt", PropertyMetadata<int>(0).MitVererbt().MitBegrenze([](VarnekObject& o, const int& x) {
        // The limit fails only for an object with a parent, so the root accepts 9 and 10 while the
        // child cannot take them.
        if (o.VererbungsEltern() && x > 5) throw std::runtime_error("zu gross");
        return x;
      }));
  Knoten eltern, kind;
  eltern.Haenge(kind);
  {
    // Handles what it sees, and only within this block.
    TestSenke senke(true);
    eltern.SetValue(p, 9);
    // The failure came while the child's level was being changed, so the child keeps its default
    // and the parent's write still succeeds.
    EXPECT_EQ(kind.GetValue(p), 0);
    EXPECT_EQ(senke.gesehen.size(), 1u);
  }
  TestSenke senke;
  // The same failure without handling: it is reported once and then reaches the caller of the
  // parent's write.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { eltern.SetValue(p, 10); }), "zu gross");
  EXPECT_EQ(senke.gesehen.size(), 1u);
  // At a direct write the failure reaches the caller unreported.
  TestSenke direkt(true);
  // The child's own write runs at depth -1, outside the guard. The sink would handle the failure,
  // but it is never asked.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { kind.SetValue(p, 7); }), "zu gross");
  EXPECT_TRUE(direkt.gesehen.empty());
}

TEST(Benachrichtigung, AenderungImRueckrufIstVollstaendigBevorEsWeitergeht) {
  auto* p = VarnekProperty<int>::Register<Knoten>("Wieder");
  Knoten o;
  std::vector<std::string> log;
  auto a = o.Abonniere(p, [&](VarnekObject& x, const int& alt, const int& neu) {
    log.push_back("a " + std::to_string(alt) + ">" + std::to_string(neu));
    // Writes again from inside the notification for 1; the condition keeps the nested write of 2
    // from recursing further.
    if (neu == 1) x.SetValue(p, 2);
  });
  auto b = o.Abonniere(p, [&](VarnekObject&, const int& alt, const int& neu) {
    log.push_back("b " + std::to_string(alt) + ">" + std::to_string(neu));
  });
  o.SetValue(p, 1);
  // The nested change runs to its end, through a and b, before the outer one goes on. So b hears
  // 1>2 first and then 0>1: the last pair a subscriber receives need not be the current value.
  EXPECT_EQ(log, (std::vector<std::string>{"a 0>1", "a 1>2", "b 1>2", "b 0>1"}));
}

// --- inheritance --------------------------------------------------------------------------

TEST(Vererbung, EigenerLokalwertVerdecktDasGeerbte) {
  auto* p = VarnekProperty<int>::Register<Knoten>("Verdeckt", PropertyMetadata<int>().MitVererbt());
  Knoten eltern, kind, fremd, anderer;
  eltern.Haenge(kind);
  eltern.kinder.push_back(&fremd);  // listed, but its parent is another object
  // The list of `eltern` now names a child that belongs to `anderer`, and the push has to skip it.
  fremd.SetzeVererbungsEltern(&anderer);
  // The local value outranks the inherited one, so the parent's 5 must not show.
  kind.SetValue(p, 1);
  int meldungen = 0;
  auto abo = kind.Abonniere(p, [&](VarnekObject&, const int&, const int&) { ++meldungen; });
  eltern.SetValue(p, 5);
  EXPECT_EQ(kind.GetValue(p), 1);
  // The effective value stayed at 1, so no notification is due.
  EXPECT_EQ(meldungen, 0);
  // The 5 was stored all the same: level 1 is Geerbt, and it waits below the local value.
  EXPECT_EQ(static_cast<const Wertspeicher<int>*>(kind.Finde(*p))->Lies(1), 5);
  EXPECT_EQ(fremd.GetValue(p), 0);
  // Not even an empty store was created, so the child was skipped before any write.
  EXPECT_TRUE(fremd.Speicher().empty());

  Knoten leer;
  // Takes over the parent's 5 on attaching, which the next line has to remove again.
  eltern.Haenge(leer);
  eltern.ClearValue(p, Vorrang::Lokal);
  // Clearing the parent's last level removes the inherited level from the children, even where a
  // local value covers it.
  EXPECT_FALSE(kind.Finde(*p)->Hat(Vorrang::Geerbt));
  EXPECT_EQ(leer.GetValue(p), 0);
}

TEST(Vererbung, ElternMitNurStandardwertGibtNichtsWeiter) {
  auto* p = VarnekProperty<int>::Register<Knoten>("NurStandard", PropertyMetadata<int>(1).MitVererbt());
  // Parent and child type have different defaults, 1 and 2, so it shows which of them the child
  // uses.
  p->OverrideMetadata(&Blatt::KlassenTyp(), 2);
  Knoten eltern;
  Blatt kind;
  auto abo = eltern.Abonniere(p, [](VarnekObject&, const int&, const int&) {});  // a store, no level
  eltern.Haenge(kind);
  // The parent's store holds 1 but no level is set, so the child keeps the default of its own
  // type.
  EXPECT_EQ(kind.GetValue(p), 2);
  // Any set level is passed on, not just a local one.
  eltern.SetValue(p, 7, Vorrang::Theme);
  EXPECT_EQ(kind.GetValue(p), 7);

  // Detaching clears the inherited level and notifies.
  int meldungen = 0;
  auto k = kind.Abonniere(p, [&](VarnekObject&, const int& alt, const int& neu) {
    ++meldungen;
    EXPECT_EQ(alt, 7);
    EXPECT_EQ(neu, 2);
  });
  // No parent counts as a parent without a value: the level goes, and 7 falls back to the type's
  // default 2.
  kind.SetzeVererbungsEltern(nullptr);
  EXPECT_EQ(kind.GetValue(p), 2);
  EXPECT_EQ(meldungen, 1);
}

TEST(Vererbung, ZyklenUndZuTiefeBaeumeWerdenAbgewiesen) {
  Knoten a, b, c;
  a.Haenge(b);
  b.Haenge(c);
  for (Knoten* neu : {&a, &c}) {
    // The first round meets the object itself at once; the second climbs from c over b and finds
    // a.
    EXPECT_EQ(ErwarteFehler<std::exception>([&] { a.SetzeVererbungsEltern(neu == &a ? &a : &c); }),
              "Ein Objekt kann nicht von sich selbst oder einem seiner Nachkommen erben.");
  }
  // The refusal comes before the parent is stored.
  EXPECT_EQ(a.VererbungsEltern(), nullptr);

  // A parent chain of 1000 and a subtree of height 24 fit exactly; one more level does not.
  std::vector<std::unique_ptr<Knoten>> kette(1000);
  for (std::size_t i = 0; i < kette.size(); ++i) {
    kette[i] = std::make_unique<Knoten>();
    if (i) kette[i - 1]->Haenge(*kette[i]);
  }
  std::vector<std::unique_ptr<Knoten>> teil(25);
  for (std::size_t i = 0; i < teil.size(); ++i) {
    teil[i] = std::make_unique<Knoten>();
    // Joins 24 of the 25 nodes; the last one stays apart for the second attempt.
    if (i && i < 24) teil[i - 1]->Haenge(*teil[i]);
  }
  // 1000 levels above plus 24 below give exactly 1024. The parent is set directly, so the chain
  // does not list the subtree as a child.
  teil[0]->SetzeVererbungsEltern(kette.back().get());
  EXPECT_EQ(teil[0]->VererbungsEltern(), kette.back().get());
  teil[0]->SetzeVererbungsEltern(nullptr);
  // Makes the subtree 25 levels high, which gives 1025 in total.
  teil[23]->Haenge(*teil[24]);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { teil[0]->SetzeVererbungsEltern(kette.back().get()); }),
            "Der Baum wäre tiefer als 1024 Ebenen. (Parameter „eltern“)");
  EXPECT_EQ(teil[0]->VererbungsEltern(), nullptr);
}

TEST(Vererbung, WertErreicht1024Ebenen) {
  auto* p = VarnekProperty<int>::Register<Knoten>("Tief", PropertyMetadata<int>().MitVererbt());
  std::vector<std::unique_ptr<Knoten>> kette(1024);
  for (std::size_t i = 0; i < kette.size(); ++i) {
    kette[i] = std::make_unique<Knoten>();
    // The last step finds 1023 objects above and one level below, which just fits.
    if (i) kette[i - 1]->Haenge(*kette[i]);
  }
  Knoten zuviel;
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { kette.back()->Haenge(zuviel); }),
            "Der Baum wäre tiefer als 1024 Ebenen. (Parameter „eltern“)");
  // The refused node was listed before the check failed; this makes the last node a leaf again.
  kette.back()->kinder.clear();
  int meldungen = 0;
  auto abo = kette.back()->Abonniere(p, [&](VarnekObject&, const int&, const int&) { ++meldungen; });
  // The root writes at depth -1, so the last node is reached at depth 1022, inside the limit.
  kette.front()->SetValue(p, 42);
  EXPECT_EQ(kette.back()->GetValue(p), 42);
  // One change at the root arrives once at the bottom.
  EXPECT_EQ(meldungen, 1);
  // Clearing travels the same way and removes the inherited level from node to node.
  kette.front()->ClearValue(p, Vorrang::Lokal);
  EXPECT_EQ(kette.back()->GetValue(p), 0);
}

TEST(Vererbung, KindAbrufDerWirftWirdGemeldetUndUebersprungen) {
  class Kaputt : public Knoten {
  public:
    // Attaching counts the height of the child and not of the parent, so this failure first shows
    // during the push.
    VarnekObject* VererbungsKind(std::int32_t i) const override {
      if (i == 0) throw std::runtime_error("kein Kind");
      return Knoten::VererbungsKind(i);
    }
  };
  auto* p = VarnekProperty<int>::Register<Knoten>("KindAbruf", PropertyMetadata<int>().MitVererbt());
  TestSenke senke;
  Kaputt eltern;
  Knoten a, b;
  eltern.Haenge(a);
  eltern.Haenge(b);
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { eltern.SetValue(p, 3); }), "kein Kind");
  // Only the child that could not be fetched misses the value; the loop goes on with b.
  EXPECT_EQ(a.GetValue(p), 0);
  EXPECT_EQ(b.GetValue(p), 3);
  EXPECT_EQ(senke.gesehen.size(), 1u);
}

TEST(Vererbung, GeliehenerStandWirdZurueckgegebenAuchBeimFehler) {
  class MitStand : public Knoten {
  public:
    KinderStand NimmVererbungsStand() const override {
      ++genommen;
      // `Leihe` only has to be non-null for the stand to count as borrowed. The object's own
      // address serves, and can be recognised on return.
      return {this, liste.data(), static_cast<std::int32_t>(liste.size()), const_cast<MitStand*>(this), 0};
    }
    void GibVererbungsStand(KinderStand& stand) const override {
      EXPECT_EQ(stand.Leihe, this);
      ++zurueck;
    }
    std::vector<VarnekObject*> liste;
    // Mutable, because both methods are const.
    mutable int genommen = 0, zurueck = 0;
  };
  auto* p = VarnekProperty<int>::Register<Knoten>("Stand", PropertyMetadata<int>().MitVererbt());
  TestSenke senke;
  MitStand eltern;
  Knoten a, b;
  // Attached without Haenge: `kinder` stays empty, so the values can only arrive through the
  // borrowed list.
  a.SetzeVererbungsEltern(&eltern);
  b.SetzeVererbungsEltern(&eltern);
  // The empty entry in the middle has to be skipped without ending the loop.
  eltern.liste = {&a, nullptr, &b};
  auto abo = b.Abonniere(p, [](VarnekObject&, const int&, const int&) { throw std::runtime_error("b"); });
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { eltern.SetValue(p, 2); }), "b");
  EXPECT_EQ(a.GetValue(p), 2);
  EXPECT_EQ(b.GetValue(p), 2);
  // One change borrows one stand for the whole loop, not one per child.
  EXPECT_EQ(eltern.genommen, 1);
  // Returned although b failed.
  EXPECT_EQ(eltern.zurueck, 1);
}

TEST(Ausnahmefalle, AlleLaufenDerErsteFehlerFolgt) {
  TestSenke senke;
  std::vector<int> gelaufen;
  auto liste = std::make_shared<const std::vector<std::function<void(const int&)>>>(
      std::vector<std::function<void(const int&)>>{[&](const int& x) {
                                                     gelaufen.push_back(x);
                                                     throw std::runtime_error("eins");
                                                   },
                                                   [&](const int& x) {
                                                     gelaufen.push_back(x + 1);
                                                     throw std::runtime_error("zwei");
                                                   },
                                                   [&](const int& x) { gelaufen.push_back(x + 2); }});
  // Unlike the subscribers of a property, each function here runs even after one before it has
  // failed.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { Ausnahmefalle::Rufe(liste, 10); }), "eins");
  // Starting from 10, the three functions record 10, 11 and 12, so the two failures stopped none
  // of them.
  EXPECT_EQ(gelaufen, (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"eins", "zwei"}));
  // An empty list is allowed and does nothing.
  Ausnahmefalle::Rufe(Ausnahmefalle::Liste<int>(), 1);
  TestSenke behandelt(true);
  // With both failures handled, none is left to raise.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { Ausnahmefalle::Rufe(liste, 1); }), "kein Fehler");
}

}  // namespace
}  // namespace varnek::ui
