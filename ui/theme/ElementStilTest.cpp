// How elements find resources and take up theme, explicit and implicit styles.
#include <gtest/gtest.h>

#include <vector>

#include "basis/Allokationszaehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ImpliziteRessourcen.h"
#include "ui/theme/StilZustand.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using test::Knoten;
using test::Reihe;

// One key for each value type looked up below. Breite and Hoehe share double, so a test can define
// one and leave the other to a farther dictionary.
const RessourcenSchluessel<double> Breite("Breite");
const RessourcenSchluessel<double> Hoehe("Hoehe");
const RessourcenSchluessel<bool> Schalter("Schalter");
const RessourcenSchluessel<Thickness> Abstand("Abstand");
const RessourcenSchluessel<std::shared_ptr<const Brush>> Farbe("Farbe");

std::shared_ptr<ResourceDictionary> Mit(const RessourcenSchluessel<double>& s, double wert) {
  auto d = ResourceDictionary::Neu();
  d->Setze(&s, wert);
  return d;
}

// A failed look-up overwrites the output with the type's zero value, so the initial -1 would not
// survive it. The returned bool decides, which keeps a missing key (-1) apart from a stored 0.
double Gesucht(const FrameworkElement& e, const RessourcenSchluessel<double>& s) {
  double w = -1;
  return e.TryFindResource(&s, w) ? w : -1;
}

TEST(Ressourcensuche, DieNaechsteDefinitionGewinnt) {
  auto eltern = Knoten::Neu();
  auto kind = Knoten::Neu();
  auto enkel = Knoten::Neu();
  eltern->AddVisualChild(kind);
  kind->AddVisualChild(enkel);
  auto oben = Mit(Breite, 1);
  oben->Setze(&Hoehe, 10.0);
  eltern->SetResources(oben);
  kind->SetResources(Mit(Breite, 2));
  // The walk is decided key by key. Breite stops at the parent's 2, but that dictionary has no
  // Hoehe, so the next look-up goes on to the grandparent's 10.
  EXPECT_EQ(Gesucht(*enkel, Breite), 2);
  EXPECT_EQ(Gesucht(*enkel, Hoehe), 10);
  EXPECT_EQ(Gesucht(*eltern, Breite), 1);
  // A key only the theme defines: without a theme of its own the light Fluent theme answers.
  double groesse = 0;
  EXPECT_TRUE(enkel->TryFindResource(&Theme::Schriftgroesse(), groesse));
  EXPECT_EQ(groesse, 14);
  // The cast gives the null pointer a key type, since a bare nullptr names none. A null key is an
  // error, unlike an unknown key, which just returns false.
  EXPECT_THROW(enkel->TryFindResource(static_cast<const RessourcenSchluessel<double>*>(nullptr), groesse),
               basis::ArgumentNullFehler);
}

TEST(Ressourcensuche, DasGeerbteThemeAntwortetZuletzt) {
  auto theme = Theme::Neu("Probe");
  theme->Ressourcen().Setze(&Breite, 9.0);
  theme->Ressourcen().Setze(&Hoehe, 8.0);
  auto eltern = Knoten::Neu();
  auto kind = Knoten::Neu();
  eltern->AddVisualChild(kind);
  // Hoehe is defined twice, 3 in the parent's dictionary and 8 in the theme, while Breite is only
  // in the theme. That shows both the order and the fallback.
  eltern->SetResources(Mit(Hoehe, 3));
  eltern->SetTheme(theme);
  EXPECT_EQ(Gesucht(*kind, Breite), 9);
  EXPECT_EQ(Gesucht(*kind, Hoehe), 3);
  double groesse = 0;
  // A theme set on an ancestor takes the place of the light Fluent theme. "Probe" lacks the font
  // size, so the look-up fails instead of going on to the default 14.
  EXPECT_FALSE(kind->TryFindResource(&Theme::Schriftgroesse(), groesse));
}

TEST(Ressourcensuche, UnbekannterSchluesselGibtDenNullwert) {
  auto e = Knoten::Neu();
  // Each output starts with a value other than its zero value, so the checks at the end prove that
  // a failed look-up resets it rather than leaving it alone.
  bool b = true;
  double d = 5;
  Thickness t{1, 2, 3, 4};
  std::shared_ptr<const Brush> p = Knoten::Farbe(1);
  EXPECT_FALSE(e->TryFindResource(&Schalter, b));
  EXPECT_FALSE(e->TryFindResource(&Breite, d));
  EXPECT_FALSE(e->TryFindResource(&Abstand, t));
  EXPECT_FALSE(e->TryFindResource(&Farbe, p));
  EXPECT_FALSE(b);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(t, Thickness{});
  EXPECT_EQ(p, nullptr);
}

TEST(Ressourcensuche, VomUeberlagerungseintragWeiterZumBesitzer) {
  // The owner's tree and, elsewhere, the overlay layer that holds the entry.
  auto wurzel = Knoten::Neu();
  auto besitzer = Knoten::Neu();
  wurzel->AddVisualChild(besitzer);
  auto ebene = Knoten::Neu();
  auto eintrag = std::make_shared<OverlayEintrag>(besitzer.get());
  ebene->AddVisualChild(eintrag);
  auto inhalt = Knoten::Neu();
  eintrag->SetChild(inhalt);

  // The layer is the entry's visual parent, yet its 100 must not turn up: from the entry the
  // search goes to the owner and the owner's ancestors. The expected values 1, 2 and 3 come from
  // definitions set ever closer to the content.
  ebene->SetResources(Mit(Breite, 100));
  wurzel->SetResources(Mit(Breite, 1));
  EXPECT_EQ(Gesucht(*inhalt, Breite), 1);
  besitzer->SetResources(Mit(Breite, 2));
  EXPECT_EQ(Gesucht(*inhalt, Breite), 2);
  eintrag->SetResources(Mit(Breite, 3));
  EXPECT_EQ(Gesucht(*inhalt, Breite), 3);
  // No dictionary on the way defines Hoehe and the default theme does not either, so the helper
  // reports -1.
  EXPECT_EQ(Gesucht(*inhalt, Hoehe), -1);
  EXPECT_EQ(eintrag->RoutenEltern(), besitzer.get());
  EXPECT_THROW(OverlayEintrag(nullptr), basis::ArgumentNullFehler);
}

TEST(Ressourcensuche, HoechstensTausendVierundzwanzigKnoten) {
  // Owner tree a[0] … a[999]; an overlay entry owned by a[999] holds the chain b[1] … b[100].
  std::vector<std::shared_ptr<Knoten>> a{Knoten::Neu()};
  // Builds a single chain in which a[i - 1] is the parent of a[i], so a[999] is the deepest node
  // and the walk from it climbs by falling index.
  for (int i = 1; i < 1000; ++i) {
    a.push_back(Knoten::Neu());
    a[i - 1]->AddVisualChild(a[i]);
  }
  auto eintrag = std::make_shared<OverlayEintrag>(a[999].get());
  std::shared_ptr<Knoten> b = Knoten::Neu();
  eintrag->SetChild(b);
  // Starts at 2 because b[1] is already the entry's child. Afterwards b points to the deepest
  // node, b[100], where the look-ups begin.
  for (int i = 2; i <= 100; ++i) {
    auto k = Knoten::Neu();
    b->AddVisualChild(k);
    b = k;
  }
  // From b[100]: b[100] … b[1] (100 nodes), the entry, then a[999] down to a[77] as node 1024.
  a[77]->SetResources(Mit(Breite, 77));
  // The count is 100 + 1 + (999 - 77 + 1) = 1024 at a[77], so a[76] would be node 1025. Its value
  // must stay unfound, which pins the limit to the exact node.
  a[76]->SetResources(Mit(Hoehe, 76));
  EXPECT_EQ(Gesucht(*b, Breite), 77);
  EXPECT_EQ(Gesucht(*b, Hoehe), -1);
  // The theme is asked all the same.
  double groesse = 0;
  EXPECT_TRUE(b->TryFindResource(&Theme::Schriftgroesse(), groesse));
}

TEST(Ressourcensuche, AllokiertNichts) {
  auto wurzel = Knoten::Neu();
  wurzel->SetResources(Mit(Breite, 1));
  std::shared_ptr<const Brush> pinsel = Knoten::Farbe(7);
  wurzel->Resources()->Setze(&Farbe, pinsel);
  std::shared_ptr<Knoten> blatt = wurzel;
  // The definitions sit on the root, so each look-up from the leaf climbs through 50 added nodes
  // before it reaches them.
  for (int i = 0; i < 50; ++i) {
    auto k = Knoten::Neu();
    blatt->AddVisualChild(k);
    blatt = k;
  }
  double w = 0;
  std::shared_ptr<const Brush> p;
  // This first look-up stays outside the counted block because it may build the light Fluent
  // theme, which allocates. Without it that one-time cost would be charged to the loop.
  blatt->TryFindResource(&Theme::Schriftgroesse(), w);
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              for (int i = 0; i < 1000; ++i) {
                blatt->TryFindResource(&Breite, w);
                blatt->TryFindResource(&Farbe, p);
                blatt->TryFindResource(&Theme::Schriftgroesse(), w);
                // Nothing defines Hoehe, so this covers the full walk plus the theme for a miss,
                // which must be as free of allocations as a hit.
                blatt->TryFindResource(&Hoehe, w);
              }
            }).Anforderungen,
            0);
  EXPECT_EQ(p, pinsel);
}

std::shared_ptr<Style> BreitenStil(const Typ& typ, double breite) {
  auto s = Style::Neu(&typ);
  s->Setze(FrameworkElement::WidthProperty, breite);
  return s;
}

TEST(Elementstil, ThemeStilFolgtDemGeerbtenTheme) {
  auto erstes = Theme::Neu("Erstes");
  // The same style object goes into the first two themes, while the third gets a different one.
  // The identity check after the theme change depends on this sharing.
  auto stil = BreitenStil(Knoten::KlassenTyp(), 40);
  erstes->SetzeStil(&Knoten::KlassenTyp(), stil);
  auto zweites = Theme::Neu("Zweites");
  zweites->SetzeStil(&Knoten::KlassenTyp(), stil);
  auto drittes = Theme::Neu("Drittes");
  drittes->SetzeStil(&Knoten::KlassenTyp(), BreitenStil(Knoten::KlassenTyp(), 70));

  auto eltern = FrameworkElement::Neu<Knoten>();
  eltern->SetTheme(erstes);
  auto kind = FrameworkElement::Neu<Knoten>();
  // NaN is the width of an element on which nobody has set one. It never equals itself, hence
  // isnan instead of a comparison.
  EXPECT_TRUE(std::isnan(kind->Width()));
  EXPECT_EQ(kind->ThemaStil(), nullptr);
  eltern->AddVisualChild(kind);
  EXPECT_EQ(kind->Width(), 40);
  ASSERT_NE(kind->ThemaStil(), nullptr);
  kind->SetWidth(10);
  EXPECT_EQ(kind->Width(), 10);
  // The theme's value was only covered by the local 10, not replaced, so clearing the local layer
  // brings back 40 without the style being applied again.
  kind->ClearValue(FrameworkElement::WidthProperty, Vorrang::Lokal);
  EXPECT_EQ(kind->Width(), 40);

  // Another theme with the same style keeps the applied state; another style replaces it.
  const StilZustand* zustand = kind->ThemaStil();
  eltern->SetTheme(zweites);
  EXPECT_EQ(kind->ThemaStil(), zustand);
  eltern->SetTheme(drittes);
  EXPECT_EQ(kind->Width(), 70);
  // The theme was inherited through the parent, so detaching the child takes away both the style
  // state and the width it supplied.
  eltern->RemoveVisualChild(kind);
  EXPECT_TRUE(std::isnan(kind->Width()));
  EXPECT_EQ(kind->ThemaStil(), nullptr);
}

TEST(Elementstil, ExpliziterStilPruefenUndUeberDemTheme) {
  auto theme = Theme::Neu("Probe");
  theme->SetzeStil(&Knoten::KlassenTyp(), BreitenStil(Knoten::KlassenTyp(), 40));
  auto e = FrameworkElement::Neu<Knoten>();
  e->SetTheme(theme);
  e->SetStyle(BreitenStil(Knoten::KlassenTyp(), 50));
  EXPECT_EQ(e->Width(), 50);
  ASSERT_NE(e->EigenerStil(), nullptr);

  // The style for Reihe is refused on a Knoten, and the refusal does not restore the former style:
  // the explicit 50 is gone and the theme's 40 shows through.
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { e->SetStyle(BreitenStil(Reihe::KlassenTyp(), 60)); }),
            "Der Style für Reihe passt nicht auf Knoten.");
  EXPECT_EQ(e->EigenerStil(), nullptr);
  EXPECT_EQ(e->Width(), 40);
  e->SetStyle(nullptr);
  EXPECT_EQ(e->Width(), 40);
  // A style for a base type fits a derived element.
  auto r = FrameworkElement::Neu<Reihe>();
  r->SetStyle(BreitenStil(Knoten::KlassenTyp(), 30));
  EXPECT_EQ(r->Width(), 30);
}

TEST(Elementstil, ImpliziterStilAusDenRessourcenDerVorfahren) {
  auto stil = BreitenStil(Knoten::KlassenTyp(), 60);
  const auto* schluessel = ImpliziteRessourcen::Stil(&Knoten::KlassenTyp());
  // In its own resources the implicit style does not reach the element.
  auto allein = FrameworkElement::Neu<Knoten>();
  auto eigene = ResourceDictionary::Neu();
  eigene->Setze(schluessel, stil);
  // Holds as soon as a style is stored under an implicit key, before any element has taken the
  // dictionary.
  EXPECT_TRUE(ImpliziteRessourcen::HatStile());
  allein->SetResources(eigene);
  auto halter = Knoten::Neu();
  // Hanging the element under a parent makes it look for implicit styles. The look-up must begin
  // at the parent, otherwise the element would find the style in its own dictionary.
  halter->AddVisualChild(allein);
  EXPECT_TRUE(std::isnan(allein->Width()));
  EXPECT_FALSE(allein->ImpliziterStilGesetzt());

  // In a parent's resources it does, below a local style, and goes again when moved away.
  auto eltern = Knoten::Neu();
  auto d = ResourceDictionary::Neu();
  d->Setze(schluessel, stil);
  eltern->SetResources(d);
  auto zwischen = Knoten::Neu();
  auto kind = FrameworkElement::Neu<Knoten>();
  zwischen->AddVisualChild(kind);
  // The child is already inside the subtree when that is attached, so the style must reach it
  // through an intermediate node that has no resources itself.
  eltern->AddVisualChild(zwischen);
  EXPECT_EQ(kind->Width(), 60);
  EXPECT_TRUE(kind->ImpliziterStilGesetzt());
  // The implicit style shows up as the effective value of the Style property, in a layer below the
  // local one. That is why a local style hides it and clearing the local value uncovers it.
  EXPECT_EQ(kind->Style(), stil);
  auto lokal = BreitenStil(Knoten::KlassenTyp(), 5);
  kind->SetStyle(lokal);
  EXPECT_EQ(kind->Width(), 5);
  kind->ClearValue(FrameworkElement::StyleProperty, Vorrang::Lokal);
  EXPECT_EQ(kind->Width(), 60);
  zwischen->RemoveVisualChild(kind);
  // The new parent has another child whose resources hold this same style, but a sibling is no
  // ancestor, so nothing applies here.
  halter->AddVisualChild(kind);
  EXPECT_TRUE(std::isnan(kind->Width()));
  EXPECT_FALSE(kind->ImpliziterStilGesetzt());
  EXPECT_EQ(kind->Style(), nullptr);
}

TEST(Elementstil, ImpliziteStileErreichenOffeneOverlays) {
  auto stil = BreitenStil(Reihe::KlassenTyp(), 70);
  auto inhalt = FrameworkElement::Neu<Knoten>();
  auto besitzer = FrameworkElement::Neu<Knoten>();
  inhalt->AddVisualChild(besitzer);
  auto wurzel = std::make_shared<Fensterwurzel>(inhalt);
  auto eintrag = std::make_shared<OverlayEintrag>(besitzer.get());
  auto kind = FrameworkElement::Neu<Reihe>();
  // The content hangs under the entry and not under the owner. Its link to the resources set later
  // on runs only through the entry's owner.
  eintrag->SetChild(kind);
  wurzel->Ebene()->Oeffne(eintrag);
  // Opening the overlay applies nothing yet, as no dictionary holds the style. This makes sure the
  // 70 at the end comes from the later walk.
  EXPECT_TRUE(std::isnan(kind->Width()));
  auto d = ResourceDictionary::Neu();
  d->Setze(ImpliziteRessourcen::Stil(&Reihe::KlassenTyp()), stil);
  inhalt->SetResources(d);
  // The walk from the content goes on into the overlays its elements opened.
  inhalt->ImpliziteNachEinhaengen();
  EXPECT_EQ(kind->Width(), 70);
  EXPECT_EQ(kind->Style(), stil);
}

}  // namespace
}  // namespace varnek::ui
