#include "ui/controls/base/ScrollViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ui/controls/base/VirtualizingStackPanel.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/controls/base/testhilfe/Testbesitzer.h"
#include "ui/controls/more/ScrollBar.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

struct Sicht {
  std::shared_ptr<ScrollViewer> Viewer = FrameworkElement::Neu<ScrollViewer>();
  std::shared_ptr<test::Knoten> Inhalt;
  std::shared_ptr<Fensterwurzel> Wurzel;
  std::unique_ptr<EingabeVerwaltung> Verwaltung;

  explicit Sicht(Size inhalt = {200, 1000}) {
    Viewer->SetUseLayoutRounding(false);
    Inhalt = test::Fest(inhalt.Width, inhalt.Height);
    Viewer->SetContent(Inhalt);
    Wurzel = std::make_shared<Fensterwurzel>(Viewer);
    Wurzel->SetUseLayoutRounding(false);
    Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
    Lege();
  }
  void Lege() { LayoutManager::Aktualisiere(Wurzel.get(), {200, 200}); }
  bool Rad(double x, double y, ModifierKeys m = ModifierKeys::None) {
    PointerWheelEventArgs e(UIElement::PointerWheelChangedEvent);
    e.SetRadX(x);
    e.SetRadY(y);
    e.SetModifikatoren(m);
    Inhalt->RaiseEvent(e);
    Lege();
    return e.Handled();
  }
  void Finger(EingabeArt art, Point wo, std::int64_t zeit) {
    EingabeEreignis e;
    e.Art = art;
    e.ZeigerId = 7;
    e.ZeigerArt = ZeigerArt::Touch;
    e.Position = wo;
    e.Zeit = zeit;
    e.GeaenderteTaste = art == EingabeArt::ZeigerBewegt ? ZeigerTasten::None : ZeigerTasten::Links;
    e.Tasten = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::None : ZeigerTasten::Links;
    Verwaltung->Verarbeite(e);
  }
};

TEST(ScrollViewer, Wheel) {
  struct Fall {
    const char* name;
    double vorY, radX, radY;
    ModifierKeys tasten;
    Point nachher;
    bool behandelt;
  };
  const Fall faelle[] = {
      {"a notch down", 0, 0, -1, ModifierKeys::None, {0, 48}, true},
      {"a notch up", 100, 0, 1, ModifierKeys::None, {0, 52}, true},
      {"at the end: left to an outer viewer", 800, 0, -1, ModifierKeys::None, {0, 800}, false},
      {"at the start going up", 0, 0, 2, ModifierKeys::None, {0, 0}, false},
      {"shift turns the wheel sideways", 0, 0, -1, ModifierKeys::Shift, {48, 0}, true},
      {"not finite: nothing", 100, 0, nan, ModifierKeys::None, {0, 100}, false},
      {"infinite: nothing", 100, INFINITY, 1, ModifierKeys::None, {0, 100}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Sicht s({600, 1000});
    s.Viewer->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Auto);
    s.Lege();
    s.Viewer->ScrolleZu({0, f.vorY});
    s.Lege();
    EXPECT_EQ(s.Rad(f.radX, f.radY, f.tasten), f.behandelt);
    EXPECT_EQ(s.Viewer->Offset(), f.nachher);
  }
}

TEST(ScrollViewer, OffsetsKeepTheirAxisOrClamp) {
  Sicht s({600, 1000});
  s.Viewer->SetHorizontalScrollBarVisibility(ScrollBarVisibility::Visible);
  s.Lege();
  s.Viewer->ScrolleZu({50, 60});
  s.Viewer->ScrolleZu({nan, 70});
  EXPECT_EQ(s.Viewer->Offset(), (Point{50, 70}));
  s.Viewer->ScrolleZu({INFINITY, -INFINITY});
  EXPECT_EQ(s.Viewer->Offset(), (Point{400, 0}));
  s.Viewer->ScrolleZu({nan, nan});
  EXPECT_EQ(s.Viewer->Offset(), (Point{400, 0}));
  // A rectangle taller than the viewport is aligned to its top.
  s.Viewer->ScrollIntoView({0, 300, 10, 500});
  EXPECT_EQ(s.Viewer->Offset(), (Point{0, 300}));
  s.Viewer->ScrollIntoView({0, 600, 10, 50});
  EXPECT_EQ(s.Viewer->Offset(), (Point{0, 450}));
  s.Lege();
  EXPECT_EQ(s.Inhalt->Lage().Y, -450);
}

TEST(ScrollViewer, ContentResetsOffsetAndLayer) {
  Sicht s;
  EXPECT_EQ(s.Viewer->Ebene(), nullptr);
  s.Viewer->ScrolleUm(0, 10);
  EXPECT_NE(s.Viewer->Ebene(), nullptr);  // made by the first scroll
  s.Lege();
  s.Viewer->SetContent(test::Fest(100, 500));
  EXPECT_EQ(s.Viewer->Offset(), (Point{0, 0}));
  EXPECT_EQ(s.Viewer->Ebene(), nullptr);
  s.Lege();
  // The bars stay above the content.
  ASSERT_NE(s.Viewer->VertikaleLeiste(), nullptr);
  EXPECT_EQ(s.Viewer->GetVisualChild(s.Viewer->KinderZahl() - 1), s.Viewer->VertikaleLeiste());
}

TEST(ScrollViewer, DisabledAxisMeasuresWithTheAvailableWidth) {
  Sicht s({900, 1000});
  s.Viewer->ScrolleZu({300, 0});
  s.Lege();
  EXPECT_EQ(s.Viewer->Extent().Width, 200);
  EXPECT_EQ(s.Viewer->Offset().X, 0);
  EXPECT_EQ(s.Viewer->HorizontaleLeiste(), nullptr);
}

TEST(ScrollViewer, BarsAreFedAndDriveTheOffset) {
  Sicht s;
  ScrollBar* l = s.Viewer->VertikaleLeiste();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Maximum(), 800);
  EXPECT_EQ(l->ViewportSize(), 200);
  EXPECT_EQ(l->LargeChange(), 200);
  EXPECT_EQ(l->SmallChange(), 16);
  EXPECT_TRUE(l->IsEnabled());
  EXPECT_EQ(l->Lage(), (Rect{184, 0, 16, 200}));
  l->SetValue(300);
  EXPECT_EQ(s.Viewer->Offset(), (Point{0, 300}));
  s.Lege();
  EXPECT_EQ(l->Value(), 300);
  // Auto: no bar while everything fits.
  Sicht klein({100, 100});
  klein.Viewer->SetVerticalScrollBarVisibility(ScrollBarVisibility::Auto);
  klein.Lege();
  EXPECT_EQ(klein.Viewer->VertikaleLeiste()->Visibility(), Visibility::Collapsed);
}

TEST(ScrollViewer, ScrollChangedOncePerChangeWithDifferences) {
  Sicht s;
  std::vector<ScrollChangedEventArgs> meldungen;
  s.Viewer->AddHandler(ScrollViewer::ScrollChangedEvent,
                       RoutedEventHandler<ScrollChangedEventArgs>::Neu(
                           [&](UIElement&, ScrollChangedEventArgs& e) { meldungen.push_back(e); }));
  s.Lege();
  EXPECT_TRUE(meldungen.empty());
  s.Viewer->ScrolleUm(0, 30);
  s.Lege();
  s.Lege();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].Offset, (Point{0, 30}));
  EXPECT_EQ(meldungen[0].OffsetChange, (Point{0, 30}));
  EXPECT_EQ(meldungen[0].ExtentChange, (Size{0, 0}));
  EXPECT_EQ(meldungen[0].Extent, (Size{200, 1000}));
}

TEST(ScrollViewer, TouchPanning) {
  struct Fall {
    const char* name;
    double weg;
    bool schiebt;
  };
  for (Fall f :
       {Fall{"8 units: still slop", -8, false}, {"9 units pan", -9, true}, {"towards the limit it is at", 20, false}}) {
    SCOPED_TRACE(f.name);
    Sicht s;
    s.Finger(EingabeArt::ZeigerGedrueckt, {50, 100}, 0);
    s.Finger(EingabeArt::ZeigerBewegt, {50, 100 + f.weg}, 10);
    EXPECT_EQ(s.Viewer->Schiebt(), f.schiebt);
    s.Lege();
    EXPECT_EQ(s.Viewer->Offset().Y, f.schiebt ? -f.weg : 0);
    s.Finger(EingabeArt::ZeigerLosgelassen, {50, 100 + f.weg}, 20);
    EXPECT_FALSE(s.Viewer->Schiebt());
  }
  // A press on a bar never pans.
  Sicht s;
  s.Finger(EingabeArt::ZeigerGedrueckt, {192, 100}, 0);
  s.Finger(EingabeArt::ZeigerBewegt, {192, 50}, 10);
  EXPECT_FALSE(s.Viewer->Schiebt());
}

TEST(ScrollViewer, FlickInertiaDecaysAndStops) {
  Sicht s;
  s.Finger(EingabeArt::ZeigerGedrueckt, {50, 150}, 0);
  s.Finger(EingabeArt::ZeigerBewegt, {50, 130}, 10);
  s.Finger(EingabeArt::ZeigerBewegt, {50, 110}, 20);
  s.Finger(EingabeArt::ZeigerLosgelassen, {50, 110}, 30);
  ASSERT_TRUE(s.Viewer->Traege());
  EXPECT_EQ(s.Viewer->Geschwindigkeit().Y, 2000);
  const double vorher = s.Viewer->Offset().Y;
  EXPECT_TRUE(s.Viewer->Takt(46));
  EXPECT_DOUBLE_EQ(s.Viewer->Offset().Y, vorher + 0.016 * 2000);
  EXPECT_DOUBLE_EQ(s.Viewer->Geschwindigkeit().Y, 2000 * std::exp(-4 * 0.016));
  // Ticks without time: at most 16 wait.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(s.Viewer->Takt(46));
  EXPECT_FALSE(s.Viewer->Takt(46));
  EXPECT_FALSE(s.Viewer->Traege());

  // A release long after the last move: no inertia.
  Sicht spaet;
  spaet.Finger(EingabeArt::ZeigerGedrueckt, {50, 150}, 0);
  spaet.Finger(EingabeArt::ZeigerBewegt, {50, 110}, 10);
  spaet.Finger(EingabeArt::ZeigerLosgelassen, {50, 110}, 111);
  EXPECT_FALSE(spaet.Viewer->Traege());

  // The flick runs into the end: that axis stops.
  Sicht ende;
  ende.Viewer->ScrolleZu({0, 790});
  ende.Lege();
  ende.Finger(EingabeArt::ZeigerGedrueckt, {50, 150}, 0);
  ende.Finger(EingabeArt::ZeigerBewegt, {50, 140}, 10);
  ende.Finger(EingabeArt::ZeigerLosgelassen, {50, 140}, 12);
  ASSERT_TRUE(ende.Viewer->Traege());
  ende.Lege();
  ende.Viewer->Takt(112);
  ende.Lege();
  EXPECT_EQ(ende.Viewer->Offset().Y, 800);
  EXPECT_FALSE(ende.Viewer->Traege());
}

TEST(ScrollViewer, BringIntoViewNestsThroughAtMost24Viewers) {
  // 30 viewers inside each other, the innermost holding a tall content.
  std::vector<std::shared_ptr<ScrollViewer>> kette;
  for (int i = 0; i < 30; ++i) {
    auto v = FrameworkElement::Neu<ScrollViewer>();
    v->SetUseLayoutRounding(false);
    v->SetHeight(200);
    if (!kette.empty()) kette.back()->SetContent(v);
    kette.push_back(v);
  }
  auto ziel = test::Fest(50, 2000);
  kette.back()->SetContent(ziel);
  auto wurzel = std::make_shared<Fensterwurzel>(kette.front());
  std::int32_t anfragen = 0;
  wurzel->AddHandler(FrameworkElement::RequestBringIntoViewEvent,
                     RoutedEventHandler<RequestBringIntoViewEventArgs>::Neu(
                         [&](UIElement&, RequestBringIntoViewEventArgs&) { ++anfragen; }),
                     true);
  LayoutManager::Aktualisiere(wurzel.get(), {200, 200});
  for (int runde = 0; runde < 2; ++runde) {
    anfragen = 0;
    ziel->BringIntoView({0, 1500.0 + runde * 100, 50, 20});
    // The request and one from each of the first 24 viewers.
    EXPECT_EQ(anfragen, 25);
  }
  EXPECT_EQ(kette.back()->Offset().Y, 1420);
}

TEST(ScrollViewer, VirtualisingContentScrollsItselfAndForbidsALayerOverAGradient) {
  test::Testbesitzer besitzer;
  besitzer.Anzahl = 1000;
  auto p = FrameworkElement::Neu<VirtualizingStackPanel>();
  p->SetUseLayoutRounding(false);
  p->SetItemsOwner(&besitzer);
  p->SetZeilenhoehe(20);
  auto v = FrameworkElement::Neu<ScrollViewer>();
  v->SetUseLayoutRounding(false);
  v->SetContent(p);
  auto wurzel = std::make_shared<Fensterwurzel>(v);
  LayoutManager::Aktualisiere(wurzel.get(), {200, 200});
  EXPECT_EQ(v->Extent().Height, 20000);
  v->ScrolleUm(0, 100);
  EXPECT_EQ(p->Offset().Y, 100);
  LayoutManager::Aktualisiere(wurzel.get(), {200, 200});
  EXPECT_NE(v->Ebene(), nullptr);
  EXPECT_EQ(v->EbenenUrsprung(), (Point{0, -100}));
  EXPECT_EQ(v->VertikaleLeiste()->Value(), 100);

  const GradientStop stops[] = {{0, Color{255, 0, 0, 0}}, {1, Color{255, 255, 255, 255}}};
  auto q = FrameworkElement::Neu<VirtualizingStackPanel>();
  q->SetItemsOwner(&besitzer);
  q->SetBackground(std::make_shared<LinearGradientBrush>(stops, Point{0, 0}, Point{1, 0}));
  v->SetContent(q);
  LayoutManager::Aktualisiere(wurzel.get(), {200, 200});
  v->ScrolleUm(0, 100);
  LayoutManager::Aktualisiere(wurzel.get(), {200, 200});
  EXPECT_EQ(v->Ebene(), nullptr);
}

}  // namespace
}  // namespace varnek::ui
