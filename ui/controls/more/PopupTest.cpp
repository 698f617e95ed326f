/*
 * Checks popups in a small real window with layout, input and overlay layer. The placement cases
 * call Lage and Hoechstgroesse directly and so see the wish before the layer clamps it; the others
 * open the popup, run a layout pass and look at where the child really lies. Further tests cover
 * the order of opening and closing, the return of the focus, outside clicks, the opaque frame and
 * a layer that is full. Changes to layout show only after Lege, while closing takes effect at
 * once.
 */
#include "ui/controls/more/Popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/FlyoutBase.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestRollfeld.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using test::Knoten;

// A 400 x 300 window: a target at (100, 100, 50, 20), another element that takes the focus,
// and a popup whose child is a focusable 80 x 40 block.
struct Fenster {
  std::shared_ptr<test::Leinwand> Flaeche = FrameworkElement::Neu<test::Leinwand>();
  std::shared_ptr<Knoten> Ziel = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> Anderes = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> Inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Popup> Aufklapp;
  std::shared_ptr<Fensterwurzel> Wurzel;
  // Declared after the root, and so destroyed before it, as it works on a plain pointer to it.
  std::unique_ptr<EingabeVerwaltung> Verwaltung;
  int Geoeffnet = 0;
  int Geschlossen = 0;
  // The subscriptions capture this; as the last members they are the first to go.
  basis::Abo auf, zu;

  Fenster() {
    // A fixed size, whatever room is offered, so that the expected positions can be reckoned by
    // hand.
    Inhalt->Messen = [](Size) { return Size{80, 40}; };
    Inhalt->SetFocusable(true);
    // Makes presses on the child hit it, in its own coordinates. The capture is a plain pointer
    // because the function is stored in the node itself: a shared one would keep the node alive
    // for good.
    Inhalt->Treffer = [k = Inhalt.get()](Point p) {
      return p.X >= 0 && p.Y >= 0 && p.X < k->Lage().Width && p.Y < k->Lage().Height;
    };
    Anderes->SetFocusable(true);
    Aufklapp = FrameworkElement::Neu<Popup>(Inhalt);
    Aufklapp->SetPlacementTarget(Ziel.get());
    Flaeche->Setze(Ziel, {100, 100, 50, 20});
    Flaeche->Setze(Anderes, {0, 0, 20, 20});
    // The popup gets an empty rectangle at the origin, well away from the target, so a position
    // taken from the wrong element would show.
    Flaeche->Setze(Aufklapp, {0, 0, 0, 0});
    Wurzel = std::make_shared<Fensterwurzel>(Flaeche);
    // Keeps positions from being rounded to whole pixels.
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    auf = Aufklapp->Opened().Abonniere([this](Popup&) { ++Geoeffnet; });
    zu = Aufklapp->Closed().Abonniere([this](Popup&) { ++Geschlossen; });
    Lege();
  }
  // Needed after each change that moves something, since a new placement only marks the entry for
  // the next arrange.
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {400, 300}); }
  // The child's real top-left corner in window coordinates, after any clamping by the layer.
  Point Ort() const { return Inhalt->LokalZuWurzel().Transform({0, 0}); }
  void Druecke(Point wo) {
    EingabeEreignis e;
    e.Art = EingabeArt::ZeigerGedrueckt;
    e.ZeigerId = 1;
    e.Position = wo;
    e.GeaenderteTaste = ZeigerTasten::Links;
    e.Tasten = ZeigerTasten::Links;
    Verwaltung->Verarbeite(e);
  }
};

TEST(Popup, LageNachArtRichtungUndPlatz) {
  struct Fall {
    PlacementMode art;
    Rect ziel;
    Size kind;
    bool rtl;
    double h, v;
    Point erwartet;
  };
  // Spans 100 to 150 across and 100 to 120 down, in a window of 400 x 300.
  const Rect mitte{100, 100, 50, 20};
  // A child 190 high fits nowhere: below it would end at 310, above it would start at -90, so each
  // mode keeps its own side. Left at a target with x = 10 would start at -70 and flips to 10 + 50
  // = 60. Right at x = 330 would end at 460 and flips to 330 - 80 = 250. Center gives 100 + (50 -
  // 80) / 2 + 1 = 86 across and 100 + (20 - 40) / 2 + 2 = 92 down.
  const Fall faelle[] = {
      {PlacementMode::Bottom, mitte, {80, 40}, false, 0, 5, {100, 125}},
      {PlacementMode::Bottom, {100, 250, 50, 20}, {80, 60}, false, 0, 0, {100, 190}},  // flips above
      {PlacementMode::Bottom, mitte, {80, 190}, false, 0, 0, {100, 120}},              // room nowhere: below
      {PlacementMode::Bottom, mitte, {80, 40}, true, 3, 0, {67, 120}},                 // right edges meet
      {PlacementMode::Top, mitte, {80, 40}, false, 0, 0, {100, 60}},
      {PlacementMode::Top, {100, 10, 50, 20}, {80, 40}, false, 0, 0, {100, 30}},  // flips below
      {PlacementMode::Top, mitte, {80, 190}, false, 0, 0, {100, -90}},            // room nowhere: above
      {PlacementMode::Right, mitte, {80, 40}, false, 3, 2, {153, 102}},
      {PlacementMode::Right, mitte, {80, 40}, true, 3, 0, {17, 100}},
      {PlacementMode::Left, mitte, {80, 40}, false, 3, 0, {17, 100}},
      {PlacementMode::Left, mitte, {80, 40}, true, 3, 0, {153, 100}},
      {PlacementMode::Left, {10, 100, 50, 20}, {80, 40}, false, 0, 0, {60, 100}},     // flips right
      {PlacementMode::Right, {330, 100, 50, 20}, {80, 40}, false, 0, 0, {250, 100}},  // flips left
      {PlacementMode::Center, mitte, {80, 40}, false, 1, 2, {86, 92}},
      {PlacementMode::Absolute, mitte, {80, 40}, false, 7, 9, {7, 9}},
  };
  for (const Fall& f : faelle) {
    Fenster w;
    w.Flaeche->Verschiebe(w.Ziel.get(), f.ziel);
    // Set on the target and not on the popup, because Lage takes the direction from the target.
    w.Ziel->SetFlowDirection(f.rtl ? FlowDirection::RightToLeft : FlowDirection::LeftToRight);
    // The target's new rectangle counts only after a layout pass.
    w.Lege();
    w.Aufklapp->SetPlacement(f.art);
    w.Aufklapp->SetHorizontalOffset(f.h);
    w.Aufklapp->SetVerticalOffset(f.v);
    // Asked without opening, so a wish outside the window such as y = -90 comes back unclamped.
    const Point p = w.Aufklapp->Lage({400, 300}, f.kind);
    EXPECT_DOUBLE_EQ(p.X, f.erwartet.X) << Namen(f.art)[static_cast<int>(f.art)] << " rtl " << f.rtl;
    EXPECT_DOUBLE_EQ(p.Y, f.erwartet.Y) << Namen(f.art)[static_cast<int>(f.art)] << " rtl " << f.rtl;
  }
}

TEST(Popup, OhneZielGiltDerVisuelleElternteil) {
  Fenster w;
  // Without a target the popup's visual parent, the canvas, is measured. Below it the child would
  // end at 300 + 40 = 340, above it would start at -40.
  w.Aufklapp->SetPlacementTarget(nullptr);
  w.Flaeche->Verschiebe(w.Aufklapp.get(), {0, 0, 400, 300});
  w.Lege();
  // The parent is the whole canvas: there is room neither below nor above, so it stays below.
  EXPECT_DOUBLE_EQ(w.Aufklapp->Lage({400, 300}, {80, 40}).Y, 300);
}

TEST(Popup, HoechstgroesseBleibtNebenDemZiel) {
  Fenster w;
  const Size platz{400, 300};
  EXPECT_DOUBLE_EQ(w.Aufklapp->Hoechstgroesse(platz).Height, 300);
  w.Aufklapp->SetBleibtNebenZiel(true);
  EXPECT_DOUBLE_EQ(w.Aufklapp->Hoechstgroesse(platz).Height, 180);  // the band below is larger
  w.Aufklapp->SetVerticalOffset(10);
  // The offset shortens the band: 300 - 120 - 10 = 170.
  EXPECT_DOUBLE_EQ(w.Aufklapp->Hoechstgroesse(platz).Height, 170);
  w.Aufklapp->SetVerticalOffset(1000);
  // Both bands are negative now, 100 - 1000 and 180 - 1000, and the result stops at 0.
  EXPECT_DOUBLE_EQ(w.Aufklapp->Hoechstgroesse(platz).Height, 0);
  // NaN means no limit, not a height of zero.
  w.Aufklapp->SetVerticalOffset(std::numeric_limits<double>::quiet_NaN());
  EXPECT_DOUBLE_EQ(w.Aufklapp->Hoechstgroesse(platz).Height, 300);
  // Put back first, so that the 300 below comes from the placement and not from the NaN.
  w.Aufklapp->SetVerticalOffset(0);
  w.Aufklapp->SetPlacement(PlacementMode::Left);
  EXPECT_DOUBLE_EQ(w.Aufklapp->Hoechstgroesse(platz).Height, 300);
}

TEST(Popup, UngueltigeWerteUndFremdesKind) {
  Fenster w;
  // 6 is the first value past Absolute = 5; the refused call leaves the old placement in force.
  EXPECT_THROW(w.Aufklapp->SetPlacement(static_cast<PlacementMode>(6)), basis::ArgumentFehler);
  EXPECT_EQ(w.Aufklapp->Placement(), PlacementMode::Bottom);
  // These properties belong to FlyoutBase but are read and set here on an ordinary element.
  EXPECT_EQ(w.Ziel->GetValue(FlyoutBase::PlacementProperty), FlyoutPlacementMode::Auto);
  EXPECT_THROW(w.Ziel->SetValue(FlyoutBase::PlacementProperty, static_cast<FlyoutPlacementMode>(6)),
               basis::ArgumentFehler);
  w.Ziel->SetValue(FlyoutBase::PlacementProperty, FlyoutPlacementMode::Full);
  EXPECT_EQ(w.Ziel->GetValue(FlyoutBase::PlacementProperty), FlyoutPlacementMode::Full);
  EXPECT_FALSE(w.Ziel->GetValue(FlyoutBase::IsOpenProperty));
  EXPECT_EQ(FlyoutBase::GetContextFlyout(w.Ziel.get()), nullptr);
  auto flyout = std::make_shared<FlyoutBase>();
  FlyoutBase::SetContextFlyout(w.Ziel.get(), flyout);
  EXPECT_EQ(FlyoutBase::GetContextFlyout(w.Ziel.get()), flyout);

  // Anderes already hangs on the canvas, which is what gets it refused.
  EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { w.Aufklapp->Haenge(w.Anderes); }),
            "Das Element hat schon ein Elternteil.");
  // Popup and entry must both still hold the old child, as the refusal comes before anything is
  // detached.
  EXPECT_EQ(w.Aufklapp->Kind(), w.Inhalt);
  EXPECT_EQ(w.Aufklapp->Eintrag()->Child(), w.Inhalt);
  w.Aufklapp->Haenge(w.Inhalt);  // its own child again is no fault
}

TEST(Popup, OeffnetErstImFensterUndSchliesst) {
  Fenster w;
  auto spaet = FrameworkElement::Neu<Popup>(FrameworkElement::Neu<Knoten>());
  int auf = 0;
  auto abo = spaet->Opened().Abonniere([&](Popup&) { ++auf; });
  // The wish is recorded although there is no layer yet, so IsOpen and IstOffen differ until the
  // pass below measures the popup.
  spaet->SetIsOpen(true);
  EXPECT_FALSE(spaet->IstOffen());
  w.Flaeche->Setze(spaet, {0, 0, 0, 0});
  w.Lege();
  EXPECT_TRUE(spaet->IstOffen());
  EXPECT_EQ(auf, 1);

  w.Aufklapp->SetIsOpen(true);
  w.Lege();
  EXPECT_EQ(w.Geoeffnet, 1);
  EXPECT_EQ(w.Aufklapp->Eintrag()->VisualParent(), w.Wurzel->Ebene());
  // Below the target, with left edges level: y = 100 + 20.
  EXPECT_EQ(w.Ort(), (Point{100, 120}));
  // A re-placement moves the open child at the next pass.
  w.Aufklapp->SetPlacement(PlacementMode::Right);
  w.Lege();
  EXPECT_EQ(w.Ort(), (Point{150, 100}));
  w.Aufklapp->SetIsOpen(false);
  EXPECT_FALSE(w.Aufklapp->IstOffen());
  EXPECT_EQ(w.Geschlossen, 1);
  // A second false is no change, so the callback does not run and Closed is not raised again.
  w.Aufklapp->SetIsOpen(false);
  EXPECT_EQ(w.Geschlossen, 1);
}

TEST(Popup, UnendlicheVersaetzeBleibenImFenster) {
  // 1e308 is finite but far outside any window, so a test for infinity alone would not catch it.
  const double werte[] = {std::numeric_limits<double>::quiet_NaN(), INFINITY, -INFINITY, 1e308, -1e308};
  for (double wert : werte) {
    Fenster w;
    w.Aufklapp->SetHorizontalOffset(wert);
    w.Aufklapp->SetVerticalOffset(wert);
    w.Aufklapp->SetIsOpen(true);
    w.Lege();
    const Point p = w.Ort();
    // The largest x that keeps the child inside is 400 - 80 = 320, the largest y 300 - 40 = 260. A
    // NaN position fails as well, since its comparisons are false.
    EXPECT_TRUE(p.X >= 0 && p.X <= 320) << wert;
    EXPECT_TRUE(p.Y >= 0 && p.Y <= 260) << wert;
  }
}

TEST(Popup, FokusKommtNurVonInnenZurueck) {
  Fenster w;
  // The focus has to be set before opening, because that is when the popup remembers it.
  ASSERT_TRUE(w.Verwaltung->Fokussiere(w.Anderes.get()));
  w.Aufklapp->SetIsOpen(true);
  w.Lege();
  ASSERT_TRUE(w.Verwaltung->Fokussiere(w.Inhalt.get()));
  w.Aufklapp->SetIsOpen(false);
  EXPECT_EQ(w.Verwaltung->Fokus(), w.Anderes.get());

  // Focus outside the popup stays where it went.
  w.Aufklapp->SetIsOpen(true);
  w.Lege();
  w.Ziel->SetFocusable(true);
  // The focus leaves the popup while it is open, so closing must not pull it back to Anderes.
  ASSERT_TRUE(w.Verwaltung->Fokussiere(w.Ziel.get()));
  w.Aufklapp->SetIsOpen(false);
  EXPECT_EQ(w.Verwaltung->Fokus(), w.Ziel.get());
}

TEST(Popup, AussenklickSchliesstOhneStaysOpen) {
  Fenster w;
  w.Aufklapp->SetIsOpen(true);
  w.Lege();
  // The child covers 100 to 180 across and 120 to 160 down, so this press lies outside it;
  // StaysOpen is true by default and keeps the popup open.
  w.Druecke({300, 250});
  EXPECT_TRUE(w.Aufklapp->IsOpen());
  w.Aufklapp->SetStaysOpen(false);
  w.Druecke({120, 130});  // on the child: stays
  EXPECT_TRUE(w.Aufklapp->IsOpen());
  w.Druecke({300, 250});
  EXPECT_FALSE(w.Aufklapp->IsOpen());
  EXPECT_FALSE(w.Aufklapp->IstOffen());
  EXPECT_EQ(w.Geschlossen, 1);
}

TEST(Popup, BesitzerVerlorenSchliesst) {
  Fenster w;
  w.Aufklapp->SetIsOpen(true);
  w.Lege();
  // Takes the popup itself out of the tree while its entry still hangs in the layer; the lost
  // owner has to bring IsOpen back to false and raise Closed just once.
  w.Flaeche->RemoveVisualChild(w.Aufklapp.get());
  EXPECT_FALSE(w.Aufklapp->IsOpen());
  EXPECT_FALSE(w.Aufklapp->IstOffen());
  EXPECT_EQ(w.Geschlossen, 1);
}

TEST(Popup, DeckendWickeltImOffenenZustand) {
  Fenster w;
  auto rand = FrameworkElement::Neu<Border>();
  rand->SetCornerRadius(ui::CornerRadius{6, 6, 6, 6});
  w.Aufklapp->Haenge(rand);
  w.Aufklapp->SetIsOpen(true);
  w.Lege();
  // Wraps while open: the entry stays in the layer and only what it holds changes, from the child
  // to the frame around it.
  w.Aufklapp->SetDeckend(true);
  ASSERT_NE(w.Aufklapp->Rahmen(), nullptr);
  EXPECT_EQ(w.Aufklapp->Eintrag()->Child().get(), w.Aufklapp->Rahmen());
  EXPECT_EQ(w.Aufklapp->Rahmen()->Child(), rand);
  EXPECT_NE(w.Aufklapp->Rahmen()->Background(), nullptr);
  EXPECT_EQ(w.Aufklapp->Rahmen()->CornerRadius(), (ui::CornerRadius{6, 6, 6, 6}));
  w.Aufklapp->SetDeckend(false);
  EXPECT_EQ(w.Aufklapp->Eintrag()->Child(), rand);
  // The frame survives for later use but must have let go of the child, which now hangs in the
  // entry again.
  EXPECT_EQ(w.Aufklapp->Rahmen()->Child(), nullptr);
  EXPECT_TRUE(w.Aufklapp->IstOffen());
}

TEST(Popup, MisslungenesOeffnenSetztZurueck) {
  // Handled means the reported error is swallowed; unhandled means SetIsOpen throws it on. The
  // popup has to end up closed both times.
  for (bool behandelt : {true, false}) {
    Fenster w;
    std::vector<std::shared_ptr<OverlayEintrag>> voll;
    // Fills the layer to its limit, so the popup's entry is the one too many.
    for (int i = 0; i < OverlayEbene::HoechsteEintraege; ++i) {
      voll.push_back(std::make_shared<OverlayEintrag>(w.Anderes.get()));
      w.Wurzel->Ebene()->Oeffne(voll.back());
    }
    test::TestSenke senke(behandelt);
    if (behandelt)
      w.Aufklapp->SetIsOpen(true);
    else
      EXPECT_EQ(basis::test::ErwarteFehler<std::exception>([&] { w.Aufklapp->SetIsOpen(true); }),
                "Mehr als 256 Overlays sind gleichzeitig offen.");
    EXPECT_FALSE(w.Aufklapp->IsOpen());
    EXPECT_FALSE(w.Aufklapp->IstOffen());
    // Opened is raised only after a successful opening, so the count stays at 0.
    EXPECT_EQ(w.Geoeffnet, 0);
    // Reported exactly once, also when the error is thrown on afterwards.
    EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Mehr als 256 Overlays sind gleichzeitig offen."});
  }
}

}  // namespace
}  // namespace varnek::ui
