/*
 * Checks the dictionary's look-up order, change reports, merge limits, thread ownership and
 * freezing, and the implicit keys with their flags. Most tests build a small graph with Neu and
 * Eingebundene().Add, then compare values read through Wert, report counts from Zaehler or error
 * texts from Meldung. The change flags of the implicit keys are shared by the whole process,
 * unlike the dictionaries, which each test creates for itself.
 */
#include "ui/theme/ResourceDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Thickness.h"
#include "ui/theme/ImpliziteRessourcen.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using Woerterbuch = std::shared_ptr<ResourceDictionary>;

// Look-ups compare the address of the key, so these objects themselves are the identities the
// tests share.
const RessourcenSchluessel<double> Breite("Breite");
const RessourcenSchluessel<double> Hoehe("Hoehe");
const RessourcenSchluessel<std::shared_ptr<const Brush>> Farbe("Farbe");

// Accepts any std::exception, so library errors and the runtime_error of a callback can both be
// compared by text.
template <typename F>
std::string Meldung(F&& f) {
  return ErwarteFehler<std::exception>(std::forward<F>(f));
}

// Turns a miss into -1, because TryGet itself writes 0 on a miss and a stored 0 could not be told
// from it.
double Wert(const ResourceDictionary& d, const RessourcenSchluessel<double>& s) {
  double w = -1;
  return d.TryGet(&s, w) ? w : -1;
}

// Counts the change reports a dictionary receives.
struct Zaehler {
  int Anzahl = 0;
  // The callback captures the counter's address, so no report may arrive once the counter is gone.
  void Haenge(ResourceDictionary& d) {
    d.SetzeAenderung([this] { ++Anzahl; });
  }
};

TEST(Ressourcenschluessel, GleicherNameIstAndererSchluessel) {
  const RessourcenSchluessel<double> a("Theme.Icon");
  const RessourcenSchluessel<double> b("Theme.Icon");
  auto d = ResourceDictionary::Neu();
  d->Setze(&a, 5.0);
  // Starts at 1 so that the 0 expected below proves that a miss overwrites the output.
  double w = 1;
  EXPECT_FALSE(d->TryGet(&b, w));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(a.ToString(), "Theme.Icon");
  for (const char* leer : {"", "  ", "\t\n"}) {
    EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { RessourcenSchluessel<int> s(leer); }),
              "Ein Schlüssel braucht einen Namen. (Parameter „name“)")
        << "'" << leer << "'";
  }
  // A bare nullptr would give the template nothing to deduce T from, hence the casts.
  EXPECT_THROW(d->TryGet(static_cast<const RessourcenSchluessel<double>*>(nullptr), w), basis::ArgumentNullFehler);
  EXPECT_THROW(d->Setze(static_cast<const RessourcenSchluessel<double>*>(nullptr), 1.0), basis::ArgumentNullFehler);
}

TEST(Woerterbuch, EigenerEintragVorEingebundenenUndDerLetzteGewinnt) {
  auto d = ResourceDictionary::Neu();
  auto erstes = ResourceDictionary::Neu();
  auto zweites = ResourceDictionary::Neu();
  auto tief = ResourceDictionary::Neu();
  erstes->Setze(&Breite, 1.0);
  zweites->Setze(&Breite, 2.0);
  tief->Setze(&Hoehe, 30.0);
  erstes->Setze(&Hoehe, 10.0);
  zweites->Eingebundene().Add(tief);
  d->Eingebundene().Add(erstes);
  d->Eingebundene().Add(zweites);
  EXPECT_EQ(Wert(*d, Breite), 2.0);
  // Depth first: the later merged one, with all it merges, before the earlier one.
  EXPECT_EQ(Wert(*d, Hoehe), 30.0);
  // The dictionary's own entry now hides the 2.0 that comes from zweites.
  d->Setze(&Breite, 7.0);
  EXPECT_EQ(Wert(*d, Breite), 7.0);
  // Starts with a real brush so that the null afterwards shows the miss cleared it.
  std::shared_ptr<const Brush> p = std::make_shared<SolidColorBrush>(Color{});
  EXPECT_FALSE(d->TryGet(&Farbe, p));
  EXPECT_EQ(p, nullptr);
}

TEST(Woerterbuch, NurWirksameAenderungenWerdenGemeldet) {
  auto d = ResourceDictionary::Neu();
  Zaehler z;
  z.Haenge(*d);
  d->Setze(&Breite, 1.0);
  d->Setze(&Breite, 1.0);
  EXPECT_EQ(z.Anzahl, 1);
  // NaN does not equal itself under ==, yet the second NaN must count as no change: the total
  // rises from 1 to 2, not to 3.
  d->Setze(&Breite, std::nan(""));
  d->Setze(&Breite, std::nan(""));
  EXPECT_EQ(z.Anzahl, 2);
  // References count as equal only when they are the same object.
  std::shared_ptr<const Brush> rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
  d->Setze(&Farbe, rot);
  d->Setze(&Farbe, rot);
  EXPECT_EQ(z.Anzahl, 3);
  // Same colour but another object, so this is a change.
  d->Setze(&Farbe, std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0}));
  EXPECT_EQ(z.Anzahl, 4);
  d->Eingebundene().Clear();
  EXPECT_EQ(z.Anzahl, 4);
}

TEST(Woerterbuch, AenderungErreichtJedesEinbindendeEinmal) {
  // oben merges links and rechts, both merge unten: a diamond.
  auto oben = ResourceDictionary::Neu();
  auto links = ResourceDictionary::Neu();
  auto rechts = ResourceDictionary::Neu();
  auto unten = ResourceDictionary::Neu();
  links->Eingebundene().Add(unten);
  rechts->Eingebundene().Add(unten);
  oben->Eingebundene().Add(links);
  oben->Eingebundene().Add(rechts);
  // Attached only after the merging, because each Add reports as well and would spoil the counts.
  Zaehler zo, zl, zr, zu;
  zo.Haenge(*oben);
  zl.Haenge(*links);
  zr.Haenge(*rechts);
  zu.Haenge(*unten);
  unten->Setze(&Breite, 3.0);
  EXPECT_EQ(zu.Anzahl, 1);
  EXPECT_EQ(zl.Anzahl, 1);
  EXPECT_EQ(zr.Anzahl, 1);
  EXPECT_EQ(zo.Anzahl, 1);
  // The walk tells unten, links, rechts and oben. links stamps oben when queueing it, so rechts
  // skips it and the result is 4, not 5.
  EXPECT_EQ(unten->MeldeNeu(), 4);

  // A failing report does not stop the others; the first failure comes last.
  links->SetzeAenderung([] { throw std::runtime_error("links"); });
  rechts->SetzeAenderung([] { throw std::runtime_error("rechts"); });
  EXPECT_EQ(Meldung([&] { unten->Setze(&Breite, 4.0); }), "links");
  // One report each from the first Setze, the direct MeldeNeu and the Setze whose callbacks
  // failed.
  EXPECT_EQ(zo.Anzahl, 3);
  // The value was stored before the reports ran, so it stays despite the exception.
  EXPECT_EQ(Wert(*oben, Breite), 4.0);

  // A removed dictionary no longer reports to its former owner.
  links->SetzeAenderung(nullptr);
  rechts->SetzeAenderung(nullptr);
  oben->Eingebundene().RemoveAt(0);
  // Index 0 again, since rechts moved up when links was removed.
  oben->Eingebundene().RemoveAt(0);
  const int vorher = zo.Anzahl;
  unten->Setze(&Breite, 5.0);
  EXPECT_EQ(zo.Anzahl, vorher);
  EXPECT_EQ(oben->HoleEinbindende().size(), 0u);
  // links and rechts still merge unten; only their link to oben is gone.
  EXPECT_EQ(unten->HoleEinbindende().size(), 2u);
}

TEST(Woerterbuch, EinbindendeWerdenSchwachGehalten) {
  auto unten = ResourceDictionary::Neu();
  {
    auto oben = ResourceDictionary::Neu();
    oben->Eingebundene().Add(unten);
    EXPECT_EQ(unten->HoleEinbindende().size(), 1u);
  }
  // The back reference did not keep oben alive, and the expired entry is dropped while the list is
  // read.
  EXPECT_EQ(unten->HoleEinbindende().size(), 0u);
  EXPECT_EQ(unten->MeldeNeu(), 1);
}

TEST(Woerterbuch, KreiseUndUebergrosseListenWerdenAbgewiesen) {
  const std::string kreis = "Das Wörterbuch enthält das einbindende schon (Kreis) oder ist zu tief verschachtelt.";
  auto a = ResourceDictionary::Neu();
  auto b = ResourceDictionary::Neu();
  auto c = ResourceDictionary::Neu();
  // The item is the owner itself, which is caught before anything is walked.
  EXPECT_EQ(Meldung([&] { a->Eingebundene().Add(a); }), kreis);
  b->Eingebundene().Add(c);
  a->Eingebundene().Add(b);
  // c reaches a only through b: a circle all the same.
  EXPECT_EQ(Meldung([&] { c->Eingebundene().Add(a); }), kreis);
  // The refusal comes before either side is touched: c lists nothing new and a has no back
  // reference.
  EXPECT_EQ(c->Eingebundene().Count(), 0);
  EXPECT_EQ(a->HoleEinbindende().size(), 0u);
  EXPECT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { a->Eingebundene().Add(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „item“)");

  auto voll = ResourceDictionary::Neu();
  // Exactly 64 are accepted; the 65th below is refused before it records voll as its owner.
  for (int i = 0; i < 64; ++i) voll->Eingebundene().Add(ResourceDictionary::Neu());
  auto zuviel = ResourceDictionary::Neu();
  EXPECT_EQ(Meldung([&] { voll->Eingebundene().Add(zuviel); }), "Ein Wörterbuch bindet höchstens 64 weitere ein.");
  EXPECT_EQ(voll->Eingebundene().Count(), 64);
  EXPECT_EQ(zuviel->HoleEinbindende().size(), 0u);
}

TEST(Woerterbuch, SucheIstInTiefeUndBesuchenBegrenzt) {
  // A chain: kette[0] merges kette[1] merges … kette[17].
  std::vector<Woerterbuch> kette;
  for (int i = 0; i < 18; ++i) kette.push_back(ResourceDictionary::Neu());
  // The last step checks kette[1], from which kette[17] lies at depth 16. It merges nothing, so
  // the chain is still accepted.
  for (int i = 16; i >= 0; --i) kette[i]->Eingebundene().Add(kette[i + 1]);
  kette[16]->Setze(&Breite, 16.0);
  kette[17]->Setze(&Hoehe, 17.0);
  // From kette[0], kette[16] lies at depth 16: its own entries are read, but what it merges is not
  // opened, so Hoehe in kette[17] is missed. Starting at kette[1] brings kette[17] within reach.
  EXPECT_EQ(Wert(*kette[0], Breite), 16.0);
  EXPECT_EQ(Wert(*kette[0], Hoehe), -1);
  EXPECT_EQ(Wert(*kette[1], Hoehe), 17.0);
  // One more level on top is refused as too deep.
  auto darueber = ResourceDictionary::Neu();
  // Checked from kette[0], kette[16] is at depth 16 and still merges another, which the check
  // refuses.
  EXPECT_THROW(darueber->Eingebundene().Add(kette[0]), basis::OperationFehler);

  // 64 merged dictionaries with four each: the first merged one would be the 317th visit.
  auto breit = ResourceDictionary::Neu();
  for (int i = 0; i < 64; ++i) {
    auto d = ResourceDictionary::Neu();
    for (int j = 0; j < 4; ++j) d->Eingebundene().Add(ResourceDictionary::Neu());
    breit->Eingebundene().Add(d);
  }
  // The search runs from index 63 down. The root is visit 1 and the 63 later entries take five
  // visits each, 315 in all, so index 0 would be visit 317, beyond the limit of 256. Index 63 is
  // visit 2 and is found.
  breit->Eingebundene()[0]->Setze(&Breite, 1.0);
  breit->Eingebundene()[63]->Setze(&Hoehe, 2.0);
  EXPECT_EQ(Wert(*breit, Breite), -1);
  EXPECT_EQ(Wert(*breit, Hoehe), 2.0);
}

TEST(Woerterbuch, GehoertDemErstenSchreibendenThread) {
  const std::string fremd = "Ein Wörterbuch darf nur von dem Thread geändert werden, dem es gehört.";
  auto d = ResourceDictionary::Neu();
  d->Setze(&Breite, 1.0);
  std::string meldung;
  double gelesen = 0;
  auto frei = ResourceDictionary::Neu();
  std::thread([&] {
    meldung = Meldung([&] { d->Setze(&Breite, 2.0); });
    // Reading makes no thread test, so the foreign thread still sees the 1.0 that its refused
    // write left in place.
    gelesen = Wert(*d, Breite);
    // Creating a dictionary does not claim it; this first write gives it to the new thread, and
    // the creating thread is then turned away.
    frei->Setze(&Breite, 3.0);
  }).join();
  EXPECT_EQ(meldung, fremd);
  EXPECT_EQ(gelesen, 1.0);
  EXPECT_EQ(Meldung([&] { frei->Setze(&Breite, 4.0); }), fremd);
  // The thread test applies to the owner of the list, so merging is refused just like setting a
  // value.
  EXPECT_EQ(Meldung([&] { frei->Eingebundene().Add(ResourceDictionary::Neu()); }), fremd);
  EXPECT_EQ(Wert(*frei, Breite), 3.0);
}

TEST(Woerterbuch, EinfrierenErfasstEingebundene) {
  const std::string eingefroren = "Das Wörterbuch ist eingefroren und kann nicht geändert werden.";
  auto oben = ResourceDictionary::Neu();
  auto mitte = ResourceDictionary::Neu();
  auto unten = ResourceDictionary::Neu();
  mitte->Eingebundene().Add(unten);
  oben->Eingebundene().Add(mitte);
  // unten is now reachable both directly and through mitte, yet the freeze below counts it once
  // and returns 3.
  oben->Eingebundene().Add(unten);
  oben->Setze(&Breite, 1.0);
  EXPECT_EQ(oben->FriereEin(), 3);
  EXPECT_TRUE(unten->Eingefroren());
  EXPECT_EQ(Meldung([&] { unten->Setze(&Breite, 2.0); }), eingefroren);
  EXPECT_EQ(Meldung([&] { oben->Eingebundene().Clear(); }), eingefroren);
  EXPECT_EQ(Meldung([&] { oben->Eingebundene().Add(ResourceDictionary::Neu()); }), eingefroren);
  EXPECT_EQ(oben->Eingebundene().Count(), 2);
  // A frozen dictionary is read by every thread and can still be merged elsewhere.
  double gelesen = 0;
  std::thread([&] { gelesen = Wert(*oben, Breite); }).join();
  EXPECT_EQ(gelesen, 1.0);
  auto neu = ResourceDictionary::Neu();
  neu->Eingebundene().Add(oben);
  EXPECT_EQ(Wert(*neu, Breite), 1.0);
  // A frozen dictionary records nobody that merges it, although neu does find its values.
  EXPECT_EQ(oben->HoleEinbindende().size(), 0u);
}

TEST(ImpliziteRessourcen, EinSchluesselJeTypUndDieMerker) {
  struct Irgendwas {};
  const Typ typ("Probe", nullptr, &typeid(Irgendwas));
  const auto* stil = ImpliziteRessourcen::Stil(&typ);
  EXPECT_EQ(stil, ImpliziteRessourcen::Stil(&typ));
  // Finding the text at position 0 makes this a prefix test.
  EXPECT_EQ(stil->Name().rfind("Style ", 0), 0u);
  EXPECT_NE(stil->Name().find("Irgendwas"), std::string::npos);
  const auto* vorlage = ImpliziteRessourcen::Vorlage(&typeid(Irgendwas));
  EXPECT_EQ(vorlage, ImpliziteRessourcen::Vorlage(&typeid(Irgendwas)));
  EXPECT_EQ(vorlage->Name().rfind("DataTemplate ", 0), 0u);
  EXPECT_THROW(ImpliziteRessourcen::Stil(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(ImpliziteRessourcen::Vorlage(nullptr), basis::ArgumentNullFehler);

  auto d = ResourceDictionary::Neu();
  d->Setze(&Breite, 1.0);
  // An ordinary key such as Breite raises no flag. The expectation also needs that nothing earlier
  // in the process stored a template key, since the flag never goes back.
  EXPECT_FALSE(ImpliziteRessourcen::HatVorlagen());
  // The key alone decides, so even a null template raises the flag.
  d->Setze(vorlage, nullptr);
  EXPECT_TRUE(ImpliziteRessourcen::HatVorlagen());
}

}  // namespace
}  // namespace varnek::ui
