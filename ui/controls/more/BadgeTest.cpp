/*
 * Checks the badge through a window root and its overlay layer: opening, replacing, placing,
 * hiding, leaving the window and refusals. The Fenster fixture lays its element out once on
 * construction. A test then sets a badge, changes the tree or a property, calls Lege to run
 * layout, and reads the layer's entry count or the content's position in root coordinates.
 */
#include "ui/controls/more/Badge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;
using test::Knoten;

// Measures to a fixed square whatever room it is offered, so the half-size offsets in the tests
// are exact: 10 for the default of 20.
std::shared_ptr<Knoten> Punkt(double seite = 20) {
  auto k = Knoten::Neu();
  k->Messen = [seite](Size) { return Size{seite, seite}; };
  return k;
}

// A 400 x 300 window whose canvas holds a 100 x 40 element at the origin, inside a frame.
struct Fenster {
  std::shared_ptr<test::Leinwand> Flaeche = FrameworkElement::Neu<test::Leinwand>();
  std::shared_ptr<test::Leinwand> Rahmen = FrameworkElement::Neu<test::Leinwand>();
  std::shared_ptr<Knoten> Ziel = Knoten::Neu();
  std::shared_ptr<Fensterwurzel> Wurzel;

  Fenster() {
    Rahmen->Setze(Ziel, {0, 0, 100, 40});
    Flaeche->Setze(Rahmen, {0, 0, 400, 300});
    Wurzel = std::make_shared<Fensterwurzel>(Flaeche);
    // Rounding could shift the positions that the tests compare exactly.
    Wurzel->SetUseLayoutRounding(false);
    // The element has its width of 100 before a badge is set, so an entry opened at once already
    // has a corner to sit on.
    Lege();
  }
  bool Lege() { return LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }
  OverlayEbene& Ebene() { return *Wurzel->Ebene(); }
  // The element's own origin in root coordinates, which shows where layout put it after the
  // layer's clamping.
  static Point Ort(const UIElement& e) { return e.LokalZuWurzel().Transform({0, 0}); }
};

TEST(Badge, OpensOnTheFirstArrangeInAWindow) {
  auto los = Knoten::Neu();
  auto punkt = Punkt();
  Badge::SetInhalt(*los, punkt);
  ASSERT_TRUE(Badge::EintragVon(*los));
  EXPECT_TRUE(los->HatBadge());
  EXPECT_EQ(Badge::EintragVon(*los)->VisualParent(), nullptr) << "in no window nothing opens";
  EXPECT_EQ(Badge::EintragVon(*los)->Child(), punkt);

  Fenster f;
  Badge::SetInhalt(*f.Ziel, Punkt());
  EXPECT_EQ(f.Ebene().Anzahl(), 1) << "opened at once when the element is in a window";
  f.Lege();
  const auto eintrag = Badge::EintragVon(*f.Ziel);
  EXPECT_EQ(f.Ebene().Eintrag(0), eintrag.get());
  // Forces a second arrange; Angeordnet returns early because the entry already has a visual
  // parent, so count and entry stay the same.
  f.Ziel->InvalidateArrange();
  f.Lege();
  EXPECT_EQ(f.Ebene().Anzahl(), 1) << "each arrange after the first is no change";
  EXPECT_EQ(Badge::EintragVon(*f.Ziel), eintrag);
}

TEST(Badge, ReplacingAndClearingTheContent) {
  Fenster f;
  auto erster = Punkt();
  auto zweiter = Punkt();
  Badge::SetInhalt(*f.Ziel, erster);
  f.Lege();
  // Held here so that the old entry outlives its removal from the element and can be inspected.
  const auto alt = Badge::EintragVon(*f.Ziel);
  Badge::SetInhalt(*f.Ziel, zweiter);
  f.Lege();
  EXPECT_EQ(f.Ebene().Anzahl(), 1) << "the first entry closed before the second opened";
  EXPECT_EQ(alt->VisualParent(), nullptr);
  EXPECT_EQ(alt->Child(), nullptr);
  EXPECT_EQ(erster->VisualParent(), nullptr) << "the first content is free again";
  EXPECT_NE(Badge::EintragVon(*f.Ziel), alt);
  EXPECT_EQ(Badge::EintragVon(*f.Ziel)->Child(), zweiter);

  Badge::SetInhalt(*f.Ziel, nullptr);
  f.Lege();
  EXPECT_EQ(f.Ebene().Anzahl(), 0);
  EXPECT_EQ(Badge::EintragVon(*f.Ziel), nullptr);
  EXPECT_FALSE(f.Ziel->HatBadge());
  EXPECT_EQ(zweiter->VisualParent(), nullptr);
}

TEST(Badge, CentredOnTheTopRightCornerAndKeptInTheWindow) {
  Fenster f;
  auto punkt = Punkt();
  Badge::SetInhalt(*f.Ziel, punkt);
  f.Lege();
  auto eintrag = Badge::EintragVon(*f.Ziel);
  // Platziere gives the raw corner: 100 - 10 = 90 and 0 - 10 = -10. The layer then lifts the -10
  // to 0.
  EXPECT_EQ(eintrag->Platziere({400, 300}, {20, 20}), (Point{90, -10}));
  EXPECT_EQ(Fenster::Ort(*punkt), (Point{90, 0})) << "the layer clamps the point into the window";

  f.Rahmen->Verschiebe(f.Ziel.get(), {50, 60, 100, 40});
  f.Lege();
  // 50 + 100 - 10 = 140 and 60 - 10 = 50; both lie inside the window, so nothing is clamped.
  EXPECT_EQ(Fenster::Ort(*punkt), (Point{140, 50})) << "follows its element";
}

TEST(Badge, AHiddenAncestorHidesTheBadgeWithoutClosingIt) {
  // Either way of hiding the frame turns the entry Hidden, not Collapsed, and leaves it in the
  // layer.
  for (const Visibility art : {Visibility::Hidden, Visibility::Collapsed}) {
    Fenster f;
    auto punkt = Punkt();
    Badge::SetInhalt(*f.Ziel, punkt);
    f.Lege();
    auto eintrag = Badge::EintragVon(*f.Ziel);
    EXPECT_EQ(eintrag->Visibility(), Visibility::Visible);
    f.Rahmen->SetVisibility(art);
    f.Lege();
    EXPECT_EQ(eintrag->Visibility(), Visibility::Hidden);
    EXPECT_EQ(f.Ebene().Anzahl(), 1);
    EXPECT_FALSE(Badge::Eintrag::Sichtbar(f.Ziel.get()));
    // Moved while hidden: the corner goes to 100 + 100 = 200 and 100, so the badge has to come
    // back at 190, 90 and not at its old place.
    f.Rahmen->Verschiebe(f.Ziel.get(), {100, 100, 100, 40});
    f.Rahmen->SetVisibility(Visibility::Visible);
    f.Lege();
    EXPECT_EQ(eintrag->Visibility(), Visibility::Visible);
    EXPECT_EQ(Fenster::Ort(*punkt), (Point{190, 90})) << "shown again at the new place";
  }
}

TEST(Badge, LeavingTheWindowClosesAndALaterArrangeOpensAgain) {
  Fenster f;
  Badge::SetInhalt(*f.Ziel, Punkt());
  f.Lege();
  // The fixture still holds the element, so its entry lives on outside the window.
  f.Rahmen->RemoveVisualChild(f.Ziel.get());
  f.Lege();
  EXPECT_EQ(f.Ebene().Anzahl(), 0);
  ASSERT_TRUE(Badge::EintragVon(*f.Ziel)) << "the content stays set";
  // There is no new SetInhalt here: the arrange after rejoining opens the stored entry.
  f.Rahmen->Setze(f.Ziel, {0, 0, 100, 40});
  f.Lege();
  EXPECT_EQ(f.Ebene().Anzahl(), 1);
}

TEST(Badge, BadInput) {
  Fenster f;
  auto punkt = Punkt();
  Badge::SetInhalt(*f.Ziel, punkt);
  auto anderes = f.Rahmen->Setze(Knoten::Neu(), {200, 0, 50, 50});
  // The content already sits in the first badge's entry. The refusal comes before an entry is made
  // for the second element, so its flag and entry stay unset and the first badge stays open.
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { Badge::SetInhalt(*anderes, punkt); }),
            "Der Inhalt des Badges hängt schon an anderer Stelle; zuerst dort entfernen.");
  EXPECT_FALSE(anderes->HatBadge());
  EXPECT_EQ(Badge::EintragVon(*anderes), nullptr);
  EXPECT_EQ(f.Lege(), true);
  EXPECT_EQ(f.Ebene().Anzahl(), 1);

  // Odd transforms of the element leave the badge at a finite place inside the window.
  for (const Matrix& m : {Matrix{std::nan(""), 0, 0, std::nan(""), 0, 0}, Matrix{0, 0, 0, 0, 0, 0}}) {
    f.Ziel->SetRenderTransform(m);
    f.Lege();
    const Point p = Fenster::Ort(*punkt);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    // A 20 x 20 badge in a 400 x 300 window can start at 380 and 280 at most.
    EXPECT_TRUE(p.X >= 0 && p.X <= 380 && p.Y >= 0 && p.Y <= 280);
  }
}

TEST(Badge, RefusedEntriesAreReportedOnceAndLayoutGoesOn) {
  test::TestSenke senke(true);
  Fenster f;
  std::vector<std::shared_ptr<Knoten>> elemente;
  // Set before they join the window, so that every entry opens from an arrange.
  for (int i = 0; i < 300; ++i) {
    auto e = Knoten::Neu();
    Badge::SetInhalt(*e, Punkt(4));
    // 20 columns of 20 and 300 / 20 = 15 rows fill the window exactly; the last element, i = 299,
    // sits at 380, 280.
    elemente.push_back(f.Rahmen->Setze(e, {double(i % 20) * 20, double(i / 20) * 20, 20, 20}));
  }
  EXPECT_TRUE(senke.gesehen.empty());
  EXPECT_TRUE(f.Lege());
  EXPECT_EQ(f.Ebene().Anzahl(), OverlayEbene::HoechsteEintraege);
  const auto texte = senke.Texte();
  // With the limit of 256 that the message names, 300 - 256 = 44 entries are refused.
  ASSERT_EQ(texte.size(), 300u - OverlayEbene::HoechsteEintraege);
  EXPECT_EQ(texte.front(), "Mehr als 256 Overlays sind gleichzeitig offen.");
  // The refused entries try once more, fail again and stay quiet because abgewiesen_ is set.
  for (auto& e : elemente) e->InvalidateArrange();
  EXPECT_TRUE(f.Lege());
  EXPECT_EQ(senke.gesehen.size(), texte.size()) << "once per entry";
  EXPECT_FALSE(Badge::EintragVon(*elemente.back())->VisualParent()) << "the refused entry stays closed";
  EXPECT_TRUE(Badge::EintragVon(*elemente.back())->Abgewiesen());

  // Room again: a later arrange of a refused element opens its entry.
  Badge::SetInhalt(*elemente.front(), nullptr);
  // Clearing the first badge freed one place, and this arrange lets the last element take it. The
  // mark of its earlier refusal does not stop it.
  elemente.back()->InvalidateArrange();
  f.Lege();
  EXPECT_TRUE(Badge::EintragVon(*elemente.back())->VisualParent());
}

TEST(Badge, AClearingLayerRefusesWithoutEndingTheLayout) {
  test::TestSenke senke(false);
  Fenster f;
  auto spaeter = f.Rahmen->Setze(Knoten::Neu(), {200, 0, 50, 50});
  // The badge's element is arranged while the layer closes its entries: the owner-lost rule
  // of an entry set on the way lays the window out.
  struct Legend : OverlayEintrag {
    using OverlayEintrag::OverlayEintrag;
    std::function<void()> Verloren;
    void OnBesitzerVerloren() override {
      Verloren();
      OverlayEintrag::OnBesitzerVerloren();
    }
  };
  auto legend = std::make_shared<Legend>(f.Ziel.get());
  // Runs from inside SchliesseAlle, before the base class handles the lost owner. SetInhalt tries
  // to open at once and is refused, which is reported; a further try from the arrange in Lege adds
  // no second report, so one text is expected.
  legend->Verloren = [&] {
    Badge::SetInhalt(*spaeter, Punkt());
    EXPECT_TRUE(f.Lege());
  };
  f.Ebene().Oeffne(legend);
  EXPECT_NO_THROW(f.Ebene().SchliesseAlle());
  EXPECT_EQ(senke.Texte(), (std::vector<std::string>{"Die Ebene wird gerade geleert."}));
  EXPECT_FALSE(Badge::EintragVon(*spaeter)->VisualParent());
}

}  // namespace
}  // namespace varnek::ui
