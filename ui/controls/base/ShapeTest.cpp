/*
 * Exercises the shape properties, drawing and layout through Ellipse, from geometry and hit tests
 * to refused values and an observed dash list. Tests usually take an ellipse from Neu, which sets
 * it up and lays it out once; a test that then changes the stretch or the offered size lays it out
 * again before it reads the result. The counters Stiftbauten and Geometriebauten are compared
 * before and after a step, so a needless rebuild fails even when the outcome looks the same.
 */
#include "ui/controls/base/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/controls/base/Ellipse.h"
#include "ui/controls/base/testhilfe/Feste.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

// Layout rounding is switched off so that the expected coordinates hold without snapping. A brush
// that is not wanted stays unset, while the thickness is set in either case; the tests use this to
// show that thickness without a stroke counts for nothing.
std::shared_ptr<Ellipse> Neu(Size groesse, double dicke = 1, bool fuellung = true, bool strich = true) {
  auto e = std::make_shared<Ellipse>();
  e->SetUseLayoutRounding(false);
  if (fuellung) e->SetFill(test::Knoten::Farbe(10));
  if (strich) e->SetStroke(test::Knoten::Farbe(20));
  e->SetStrokeThickness(dicke);
  test::Lege(*e, groesse);
  return e;
}

bool Trifft(Ellipse& e, Point p) { return e.TrifftSelbst(p); }

TEST(Ellipse, GeometryFollowsStretchAndStroke) {
  struct Fall {
    Stretch Art;
    Rect Grenzen;
  };
  // The stroke of 4 lies half inside each edge, so the geometry starts at 2 and loses 4 in each
  // direction: Fill gives 100 - 4 by 50 - 4. Uniform takes the shorter side for both, 46, and
  // UniformToFill the longer one, 96, which reaches beyond the slot's height of 50.
  for (const Fall f : {Fall{Stretch::Fill, {2, 2, 96, 46}}, Fall{Stretch::Uniform, {2, 2, 46, 46}},
                       Fall{Stretch::UniformToFill, {2, 2, 96, 96}}}) {
    SCOPED_TRACE(static_cast<int>(f.Art));
    auto e = Neu({100, 50}, 4);
    e->SetStretch(f.Art);
    // Neu laid the ellipse out with the default stretch, so a second pass is needed for bounds
    // that belong to f.Art.
    test::Lege(*e, {100, 50});
    // Fatal on failure, because the next line dereferences the geometry.
    ASSERT_TRUE(e->Gerendert());
    const Rect b = e->Gerendert()->Bounds();
    EXPECT_NEAR(b.X, f.Grenzen.X, 1e-9);
    EXPECT_NEAR(b.Y, f.Grenzen.Y, 1e-9);
    EXPECT_NEAR(b.Width, f.Grenzen.Width, 1e-9);
    EXPECT_NEAR(b.Height, f.Grenzen.Height, 1e-9);
  }
  EXPECT_EQ(Ellipse().Stretch(), Stretch::Fill);
  EXPECT_EQ(Ellipse().Automation().Rolle(), AutomationRolle::Bild);
}

TEST(Ellipse, StretchNoneDrawsNothingAndIsNeverHit) {
  auto e = Neu({100, 50}, 4);
  e->SetStretch(Stretch::None);
  test::Lege(*e, {100, 50});
  EXPECT_FALSE(e->Gerendert());
  EXPECT_FALSE(Trifft(*e, {50, 25}));
  // A missing command list and an empty one both count as drawing nothing.
  auto liste = e->EigeneZeichnung(false);
  EXPECT_TRUE(!liste || liste->Commands().empty());
}

TEST(Ellipse, HitTests) {
  // With neither brush there is nothing to hit, even at the centre.
  auto beides = Neu({100, 50}, 4, false, false);
  EXPECT_FALSE(Trifft(*beides, {50, 25}));
  auto liste = beides->EigeneZeichnung(false);
  EXPECT_TRUE(!liste || liste->Commands().empty());

  auto voll = Neu({100, 50}, 4, true, false);
  EXPECT_TRUE(Trifft(*voll, {50, 25}));
  // Without a stroke the thickness takes no room: the ellipse reaches the slot's edge.
  EXPECT_TRUE(Trifft(*voll, {0.5, 25}));
  EXPECT_FALSE(Trifft(*voll, {50, 50.5}));
  // The point lies in the bounding box but outside the curve: (45/50)² + (20/25)² = 0.81 + 0.64,
  // which is more than 1.
  EXPECT_FALSE(Trifft(*voll, {5, 5}));

  // The outline runs from 2 to 98 across and from 2 to 48 down, and its band covers 0 to 4 at the
  // left edge. The first two points lie on that line; the centre and x = 10 lie inside the ring,
  // where no fill catches them.
  auto strich = Neu({100, 50}, 4, false, true);
  EXPECT_TRUE(Trifft(*strich, {2, 25}));
  EXPECT_TRUE(Trifft(*strich, {50, 48}));
  EXPECT_FALSE(Trifft(*strich, {50, 25}));
  EXPECT_FALSE(Trifft(*strich, {10, 25}));
}

TEST(Ellipse, PenCacheAndZeroStroke) {
  auto e = Neu({40, 40}, 0);
  // A stroke brush alone makes no pen; at thickness 0 there is none.
  EXPECT_FALSE(e->HoleStift());
  e->SetStrokeThickness(3);
  auto stift = e->HoleStift();
  ASSERT_TRUE(stift);
  EXPECT_EQ(stift->Thickness(), 3);
  // Asking again without a change returns the very same pen object.
  EXPECT_EQ(e->HoleStift(), stift);
  const auto bauten = e->Stiftbauten();
  e->SetStrokeLineCap(PenLineCap::Round);
  // stift still holds the old pen, so a new one cannot reuse its address and the comparison of
  // pointers is reliable. This call also does the one rebuild that the next line counts.
  EXPECT_NE(e->HoleStift(), stift);
  EXPECT_EQ(e->Stiftbauten(), bauten + 1);
  EXPECT_EQ(e->HoleStift()->LineCap(), PenLineCap::Round);
}

TEST(Ellipse, InkBoundsShrinkFromMiterToRound) {
  auto e = Neu({100, 50}, 4);
  const Rect b = e->Gerendert()->Bounds();
  // The miter limit is 10 by default, so a mitered corner may reach 10 times half the thickness:
  // 10 * 2 = 20 on each side, 40 over the width.
  EXPECT_NEAR(e->Tinte().X, b.X - 5 * 4, 1e-9);
  EXPECT_NEAR(e->Tinte().Width, b.Width + 10 * 4, 1e-9);
  e->SetStrokeLineJoin(PenLineJoin::Round);
  // Round joins need a margin of only about 0.71 times the thickness, here 2.83.
  EXPECT_NEAR(e->Tinte().X, b.X - std::sqrt(2.0) / 2 * 4, 1e-9);
  // With round joins the miter limit has no say, so the margin stays as it was.
  e->SetStrokeMiterLimit(1);
  EXPECT_NEAR(e->Tinte().X, b.X - std::sqrt(2.0) / 2 * 4, 1e-9);
  e->SetStretch(Stretch::UniformToFill);
  test::Lege(*e, {100, 50});
  // The geometry is now 96 high in a slot of 50, and for this case the ink bounds are the empty
  // rectangle.
  EXPECT_EQ(e->Tinte(), (Rect{}));
}

TEST(Ellipse, ArrangingAgainWithTheSameKeyBuildsNothing) {
  auto e = Neu({100, 50}, 4);
  const auto bauten = e->Geometriebauten();
  const auto g = e->Gerendert();
  // Invalidating makes the second Arrange do its work again, so it is the geometry's own cache
  // that has to prevent the build.
  e->InvalidateArrange();
  e->Arrange({0, 0, 100, 50});
  EXPECT_EQ(e->Geometriebauten(), bauten);
  EXPECT_EQ(e->Gerendert(), g);
  e->Arrange({0, 0, 100, 60});
  EXPECT_EQ(e->Geometriebauten(), bauten + 1);
}

TEST(Ellipse, MeasureRule) {
  struct Fall {
    Stretch Art;
    Size Verfuegbar;
    Size Erwartet;
  };
  // Fill asks only for the room of its stroke. UniformToFill takes what is offered; if one side is
  // infinite the finite one serves for both, 30 by 30, and if both are, only the stroke's 4 by 4
  // remains.
  const Fall faelle[] = {{Stretch::Fill, {100, 50}, {4, 4}},
                         {Stretch::UniformToFill, {100, 50}, {100, 50}},
                         {Stretch::UniformToFill, {INFINITY, 30}, {30, 30}},
                         {Stretch::UniformToFill, {INFINITY, INFINITY}, {4, 4}}};
  for (const Fall& f : faelle) {
    auto e = Neu({10, 10}, 4);
    e->SetStretch(f.Art);
    e->Measure(f.Verfuegbar);
    EXPECT_EQ(e->GemesseneGroesse(), f.Erwartet) << static_cast<int>(f.Art) << " " << f.Verfuegbar.Width;
  }
  auto ohne = Neu({10, 10}, 4, true, false);
  ohne->InvalidateMeasure();
  ohne->Measure({50, 50});
  // Without a stroke brush the thickness of 4 asks for no room. The parentheses keep the comma in
  // the braces from splitting the macro's arguments.
  EXPECT_EQ(ohne->GemesseneGroesse(), (Size{0, 0}));
}

TEST(Ellipse, BadValuesAreRefusedAndTheOldOneStays) {
  Ellipse e;
  e.SetStrokeThickness(2);
  for (double schlecht : {10000.5, std::nan(""), double(INFINITY), -1.0})
    EXPECT_THROW(e.SetStrokeThickness(schlecht), basis::ArgumentFehler);
  EXPECT_EQ(e.StrokeThickness(), 2);
  // The upper limit itself is allowed; 10000.5 above is just past it.
  e.SetStrokeThickness(10000);
  for (double schlecht : {0.5, std::nan(""), double(INFINITY)})
    EXPECT_THROW(e.SetStrokeMiterLimit(schlecht), basis::ArgumentFehler);
  EXPECT_EQ(e.StrokeMiterLimit(), 10);
  EXPECT_THROW(e.SetStrokeDashOffset(std::nan("")), basis::ArgumentFehler);
  EXPECT_THROW(e.SetStrokeLineJoin(static_cast<PenLineJoin>(3)), basis::ArgumentFehler);
  EXPECT_THROW(e.SetStrokeLineCap(static_cast<PenLineCap>(-1)), basis::ArgumentFehler);
  EXPECT_THROW(e.SetStretch(static_cast<Stretch>(4)), basis::ArgumentFehler);
  EXPECT_EQ(e.Stretch(), Stretch::Fill);
}

TEST(Ellipse, HugeSizesKeepGeometryAndInkFinite) {
  for (Stretch art : {Stretch::Fill, Stretch::Uniform, Stretch::UniformToFill}) {
    auto e = Neu({10, 10}, 10000);
    e->SetStretch(art);
    e->Measure({1e308, 1e308});
    // Doubling the largest double already gives infinity, so careless arithmetic on this slot
    // would show up in the bounds.
    e->Arrange({0, 0, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()});
    const Rect t = e->Tinte();
    EXPECT_TRUE(std::isfinite(t.X) && std::isfinite(t.Y) && std::isfinite(t.Width) && std::isfinite(t.Height));
    // Having no geometry is acceptable at these sizes; one that exists must be finite.
    if (e->Gerendert()) {
      const Rect b = e->Gerendert()->Bounds();
      EXPECT_TRUE(std::isfinite(b.Width) && std::isfinite(b.Height));
    }
  }
}

TEST(Ellipse, DashListChangedOnAWorkerReachesTheShapeThroughOnePostedCallback) {
  auto d = Dispatcher::Erzeuge();
  auto e = Neu({100, 50}, 2);
  auto muster = std::make_shared<DoubleCollection>(std::initializer_list<double>{2, 1});
  e->SetStrokeDashArray(muster);
  // This first request also builds the pen, so the count taken next includes it.
  ASSERT_EQ(e->HoleStift()->DashArray(), (std::vector<double>{2, 1}));
  const auto bauten = e->Stiftbauten();
  // Runs whatever the setup has queued, so that the counts below concern the worker's changes
  // alone.
  d->Abarbeiten();
  const auto vorher = d->Anzahl();
  // Two changes follow each other before the dispatcher runs, yet they must share one callback.
  // The join puts both before the checks.
  std::thread([&] {
    muster->Add(3);
    muster->Set(0, 4);
  }).join();
  EXPECT_EQ(d->Anzahl(), vorher + 1);
  // The pen is not rebuilt from the worker; that waits for the callback and the next request.
  EXPECT_EQ(e->Stiftbauten(), bauten);
  EXPECT_EQ(d->Abarbeiten(), 1);
  // Add makes {2, 1, 3} of the list, then Set replaces the first entry by 4.
  EXPECT_EQ(e->HoleStift()->DashArray(), (std::vector<double>{4, 1, 3}));
  EXPECT_EQ(e->Stiftbauten(), bauten + 1);
  // Replaced lists are no longer followed.
  auto neu = std::make_shared<DoubleCollection>();
  e->SetStrokeDashArray(neu);
  EXPECT_EQ(muster->Beobachterzahl(), 0);
  EXPECT_EQ(neu->Beobachterzahl(), 1);
  muster->Add(1);
  EXPECT_EQ(d->Anzahl(), 0);
  // The list outlives the shape here, so the shape has to sign off when it is destroyed.
  e.reset();
  EXPECT_EQ(neu->Beobachterzahl(), 0);
  d->Dispose();
}

TEST(Ellipse, TheShapeBeyond1024ObserversIsReported) {
  test::TestSenke senke(true);
  auto muster = std::make_shared<DoubleCollection>();
  // Keeps the shapes alive; a destroyed one would give its place back and the limit would not be
  // reached.
  std::vector<std::shared_ptr<Ellipse>> formen;
  for (int i = 0; i < DoubleCollection::HoechstBeobachter + 1; ++i) {
    formen.push_back(std::make_shared<Ellipse>());
    formen.back()->SetStrokeDashArray(muster);
  }
  EXPECT_EQ(senke.Texte(), std::vector<std::string>{"Die Liste wird schon von 1024 Elementen beobachtet; diese Form "
                                                    "folgt ihren Änderungen nicht."});
  EXPECT_EQ(muster->Beobachterzahl(), 1024);
  // Destroying the first shape frees one of the 1024 places, so the newcomer is accepted without a
  // second message.
  formen.erase(formen.begin());
  formen.push_back(std::make_shared<Ellipse>());
  formen.back()->SetStrokeDashArray(muster);
  EXPECT_EQ(senke.Texte().size(), 1u);
}

}  // namespace
}  // namespace varnek::ui
