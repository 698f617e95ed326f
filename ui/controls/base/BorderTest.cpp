// The border: refused values, measuring and arranging with saturated sums, the child setter,
// drawing and hit testing, and the reuse of its two shape buffers.
#include "ui/controls/base/Border.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basis/Allokationen.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/graphics/DrawingContext.h"

namespace varnek::ui {
namespace {

using test::Knoten;

// Opens the drawing and hit test to the tests.
class OffenerRand : public Border {
public:
  using Border::HitTestCore;
  using Border::MeasureOverride;
  using Border::OnRender;
};

// The box is laid out at exactly w by h before a brush, thickness or radius is set, so what a test
// sets afterwards has to take effect without another layout pass.
std::shared_ptr<OffenerRand> Rand(double w, double h) {
  auto b = FrameworkElement::Neu<OffenerRand>();
  b->Measure({w, h});
  b->Arrange({0, 0, w, h});
  return b;
}

std::shared_ptr<const Brush> Voll(std::uint8_t a, std::uint8_t r) {
  return std::make_shared<SolidColorBrush>(Color{a, r, 0, 0});
}

// Calls OnRender directly on a fresh list, so the returned commands come from this one call and an
// empty list means the border drew nothing.
std::shared_ptr<const DrawingList> Aufnahme(OffenerRand& b) {
  DrawingContext dc;
  dc.Open(DrawingList::CreateReusable());
  b.OnRender(dc);
  return dc.Close();
}

// Good values go in first, all four sides different, so that the comparisons at the end would show
// a refused call that had written even one side.
TEST(Border, VerweigertUngueltigeWerteUndBehaeltDenAlten) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  auto b = FrameworkElement::Neu<Border>();
  const Thickness gut{1, 2, 3, 4};
  const CornerRadius rund{1, 2, 3, 4};
  b->SetBorderThickness(gut);
  b->SetPadding(gut);
  b->SetCornerRadius(rund);
  for (double schlecht : {nan, -1.0, inf, -inf}) {
    SCOPED_TRACE(schlecht);
    // One side at a time is bad while the other three stay valid; a setter that checked only some
    // of its sides or corners would fail here.
    for (int seite = 0; seite < 4; ++seite) {
      Thickness t = gut;
      (&t.Left)[seite] = schlecht;
      CornerRadius r = rund;
      (&r.TopLeft)[seite] = schlecht;
      EXPECT_THROW(b->SetBorderThickness(t), basis::ArgumentFehler);
      EXPECT_THROW(b->SetPadding(t), basis::ArgumentFehler);
      EXPECT_THROW(b->SetCornerRadius(r), basis::ArgumentFehler);
    }
  }
  EXPECT_EQ(b->BorderThickness(), gut);
  EXPECT_EQ(b->Padding(), gut);
  EXPECT_EQ(b->CornerRadius(), rund);
  // Enumeration values made by a cast are refused like bad numbers, and the horizontal alignment
  // still reads Stretch afterwards.
  EXPECT_THROW(b->SetHorizontalAlignment(static_cast<HorizontalAlignment>(4)), basis::ArgumentFehler);
  EXPECT_THROW(b->SetVerticalAlignment(static_cast<VerticalAlignment>(255)), basis::ArgumentFehler);
  EXPECT_EQ(b->HorizontalAlignment(), HorizontalAlignment::Stretch);
  // Only the wording is checked here, namely that the message names the property; that a NaN
  // padding throws is already asserted in the loop above.
  try {
    b->SetPadding({nan, 0, 0, 0});
  } catch (const basis::ArgumentFehler& f) {
    EXPECT_NE(std::string(f.what()).find("ist für Border.Padding ungültig."), std::string::npos) << f.what();
  }
}

// MeasureOverride is called directly, so the sizes compared are the border's own result for the
// space given.
TEST(Border, MisstKindPlusRandUndPolster) {
  constexpr double groesste = std::numeric_limits<double>::max();
  struct Fall {
    const char* name;
    Thickness dicke, polster;
    Size verfuegbar;
    Size kindWunsch;
    bool mitKind;
    Size angeboten;  // what the child is offered
    Size gewuenscht;
  };
  // Without a child the wish is frame plus padding: 1+3+5+7 = 16 wide, 2+4+6+8 = 20 high. With
  // one, 6 goes off each axis for the offer (100 to 94, 50 to 44) and comes back on the wish (30
  // to 36, 10 to 16). In the tight case 30 is needed and 20 is there: the offer stops at 0 instead
  // of -10, and the child's 7 by 3 adds nothing. Two sides of 1e308 exceed the largest double, so
  // the sum is held at that maximum instead of becoming infinite.
  const Fall faelle[] = {
      {"ohne Kind", {1, 2, 3, 4}, {5, 6, 7, 8}, {100, 100}, {}, false, {}, {16, 20}},
      {"mit Kind", {1, 1, 1, 1}, {2, 2, 2, 2}, {100, 50}, {30, 10}, true, {94, 44}, {36, 16}},
      {"zu eng", {10, 10, 10, 10}, {5, 5, 5, 5}, {20, 20}, {7, 3}, true, {0, 0}, {30, 30}},
      {"unendlich verfuegbar", {1, 0, 1, 0}, {}, {INFINITY, INFINITY}, {4, 4}, true, {INFINITY, INFINITY}, {6, 4}},
      {"riesiger Rand",
       {1e308, 1e308, 1e308, 1e308},
       {1e308, 0, 0, 0},
       {100, 100},
       {},
       false,
       {},
       {groesste, groesste}},
      {"riesiger Rand mit Kind", {1e308, 0, 1e308, 0}, {}, {INFINITY, 10}, {5, 5}, true, {INFINITY, 10}, {groesste, 5}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto b = FrameworkElement::Neu<OffenerRand>();
    b->SetBorderThickness(f.dicke);
    b->SetPadding(f.polster);
    auto kind = Knoten::Neu();
    // No expected offer is negative, so -1 shows that the child was never measured; starting at 0
    // would let the tight case pass without a call.
    Size angeboten{-1, -1};
    kind->Messen = [&](Size s) {
      angeboten = s;
      return f.kindWunsch;
    };
    if (f.mitKind) b->SetChild(kind);
    const Size gewuenscht = b->MeasureOverride(f.verfuegbar);
    if (f.mitKind) {
      EXPECT_EQ(angeboten, f.angeboten);
    }
    EXPECT_EQ(gewuenscht, f.gewuenscht);
    EXPECT_GT(gewuenscht.Width, 0);
  }
}

TEST(Border, OrdnetKindInnerhalbVonRandUndPolsterAn) {
  auto b = FrameworkElement::Neu<Border>();
  b->SetBorderThickness({1, 2, 3, 4});
  b->SetPadding({10, 10, 10, 10});
  b->SetCornerRadius({50, 50, 50, 50});
  auto kind = Knoten::Neu();
  b->SetChild(kind);
  b->Measure({100, 60});
  b->Arrange({0, 0, 100, 60});
  // x is 1+10, y is 2+10, the width 100-(1+3)-(10+10) = 76 and the height 60-(2+4)-(10+10) = 34.
  // The radius of 50 does not move the child.
  EXPECT_EQ(kind->Lage(), (Rect{11, 12, 76, 34}));
  // Frame and padding now need 24 by 26 in a box of 10 by 10, so the child's size must stop at
  // zero and not turn negative.
  b->Measure({10, 10});
  b->Arrange({0, 0, 10, 10});
  EXPECT_EQ(kind->Lage().Width, 0);
  EXPECT_EQ(kind->Lage().Height, 0);
}

TEST(Border, KindWechselnUndFehlschlagBehaeltDasAlte) {
  auto b = FrameworkElement::Neu<Border>();
  auto erstes = Knoten::Neu();
  b->SetChild(erstes);
  EXPECT_EQ(b->KinderZahl(), 1);
  EXPECT_EQ(erstes->VisualParent(), b.get());

  auto anderer = FrameworkElement::Neu<Border>();
  auto fremdes = Knoten::Neu();
  anderer->SetChild(fremdes);
  // The border is measured first so that its measure is valid; only then can the check below show
  // that a refused child leaves the layout untouched.
  b->Measure({10, 10});
  ASSERT_FALSE(b->MessungUngueltig());
  EXPECT_THROW(b->SetChild(fremdes), basis::OperationFehler);
  EXPECT_EQ(b->Child(), erstes);
  EXPECT_EQ(fremdes->VisualParent(), anderer.get());
  EXPECT_FALSE(b->MessungUngueltig());

  auto zweites = Knoten::Neu();
  b->SetChild(zweites);
  EXPECT_EQ(b->Child(), zweites);
  EXPECT_EQ(erstes->VisualParent(), nullptr);
  EXPECT_EQ(b->KinderZahl(), 1);
  EXPECT_TRUE(b->MessungUngueltig());
  // Setting the current child again must neither add it twice nor be refused because it already
  // has a parent, which is this border.
  b->SetChild(zweites);
  EXPECT_EQ(b->KinderZahl(), 1);
  b->SetChild(nullptr);
  EXPECT_EQ(b->KinderZahl(), 0);
  EXPECT_EQ(zweites->VisualParent(), nullptr);
}

TEST(Border, ZeichnetRechteckRundeFlaecheUndRing) {
  auto b = Rand(20, 10);
  EXPECT_TRUE(Aufnahme(*b)->Commands().empty());
  b->SetBackground(Voll(255, 10));
  auto liste = Aufnahme(*b);
  ASSERT_EQ(liste->Commands().size(), 1u);
  EXPECT_EQ(liste->Commands()[0].Kind, DrawingCommandKind::DrawGeometry);
  EXPECT_EQ(liste->Commands()[0].Geometry->Bounds(), (Rect{0, 0, 20, 10}));
  EXPECT_EQ(liste->Commands()[0].Pen, nullptr);

  // Radii larger than the box make a capsule: every radius scaled to 5.
  b->SetCornerRadius({10, 10, 10, 10});
  liste = Aufnahme(*b);
  ASSERT_EQ(liste->Commands().size(), 1u);
  EXPECT_EQ(liste->Commands()[0].Kind, DrawingCommandKind::DrawGeometry);
  // The command carries the very geometry that the border keeps, not a copy; the reuse test
  // further down builds on this sharing.
  EXPECT_EQ(liste->Commands()[0].Geometry.get(), b->Flaeche().get());
  // With radius 5 the corner centres are (5, 5) and (15, 5) on the left and right. The point (0.5,
  // 0.5) is about 6.4 from its centre and so outside, while (15, 9.5) is 4.5 away and inside.
  EXPECT_TRUE(b->Flaeche()->Contains({10, 5}));
  EXPECT_TRUE(b->Flaeche()->Contains({5, 0.5}));
  EXPECT_FALSE(b->Flaeche()->Contains({0.5, 0.5}));
  EXPECT_TRUE(b->Flaeche()->Contains({15, 9.5}));
  EXPECT_FALSE(b->Flaeche()->Contains({19.5, 9.5}));

  // A zero thickness draws no frame even with a frame brush.
  b->SetBorderBrush(Voll(255, 200));
  EXPECT_EQ(b->Ring(), nullptr);
  EXPECT_EQ(Aufnahme(*b)->Commands().size(), 1u);
  b->SetBorderThickness({1, 1, 1, 1});
  b->SetCornerRadius({4, 4, 4, 4});
  liste = Aufnahme(*b);
  ASSERT_EQ(liste->Commands().size(), 2u);
  EXPECT_EQ(liste->Commands()[1].Geometry.get(), b->Ring().get());
  EXPECT_EQ(liste->Commands()[1].Geometry->FillRule(), FillRule::EvenOdd);
  // The frame is the band of one unit; its inner corners have radius 3.
  EXPECT_TRUE(b->Ring()->Contains({10, 0.5}));
  EXPECT_FALSE(b->Ring()->Contains({10, 1.5}));
  // Measured from the corner centre (4, 4): (2.2, 2.2) is about 2.5 away and falls in the hole,
  // (1.3, 1.3) is about 3.8 away and lies between the radii 3 and 4, and (0.5, 0.5) is about 4.9
  // away, beyond the outer arc.
  EXPECT_FALSE(b->Ring()->Contains({2.2, 2.2}));
  EXPECT_TRUE(b->Ring()->Contains({1.3, 1.3}));
  EXPECT_FALSE(b->Ring()->Contains({0.5, 0.5}));

  // Transparent brushes draw nothing.
  b->SetBackground(Voll(0, 10));
  b->SetBorderBrush(Voll(0, 200));
  EXPECT_TRUE(Aufnahme(*b)->Commands().empty());
}

// Hits depend on a brush being set, not on its alpha: a fully transparent background or frame is
// hit although it draws nothing, whereas a missing brush lets the point through.
TEST(Border, Treffer) {
  struct Fall {
    const char* name;
    bool hinten, rand;
    std::uint8_t alpha;
    double dicke, radius;
    Point punkt;
    bool treffer;
  };
  // The box is 20 by 10 and its right edge does not belong to it, so x = 20 misses. A background
  // covers the middle; a frame alone counts only in its band, so with thickness 1 the point (10,
  // 0.5) hits and (10, 5) does not.
  const Fall faelle[] = {
      {"ohne Pinsel", false, false, 255, 1, 0, {5, 5}, false},
      {"durchsichtiger Hintergrund", true, false, 0, 0, 0, {5, 5}, true},
      {"ausserhalb", true, true, 255, 1, 0, {20, 5}, false},
      {"negativ", true, false, 255, 0, 0, {-0.1, 5}, false},
      {"runde Ecke ausserhalb der Flaeche", true, false, 255, 0, 5, {0.3, 0.3}, false},
      {"runde Flaeche innen", true, false, 255, 0, 5, {10, 5}, true},
      {"nur Rand, Mitte", false, true, 255, 1, 0, {10, 5}, false},
      {"nur Rand, Band", false, true, 255, 1, 0, {10, 0.5}, true},
      {"Rand ohne Dicke", false, true, 255, 0, 0, {10, 0.5}, false},
      {"durchsichtiger Rand trifft", false, true, 0, 2, 4, {10, 1}, true},
  };
  // Nothing is drawn before the hit test, so the shapes it needs must be brought up to date by the
  // hit test itself and not by an earlier OnRender.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto b = Rand(20, 10);
    if (f.hinten) b->SetBackground(Voll(f.alpha, 1));
    if (f.rand) b->SetBorderBrush(Voll(f.alpha, 2));
    b->SetBorderThickness({f.dicke, f.dicke, f.dicke, f.dicke});
    b->SetCornerRadius({f.radius, f.radius, f.radius, f.radius});
    EXPECT_EQ(b->HitTestCore(f.punkt), f.treffer);
  }
}

TEST(Border, FormenWerdenNurBeiGeaendertemSchluesselNeuGebaut) {
  auto b = Rand(40, 20);
  b->SetBackground(Voll(255, 1));
  b->SetBorderBrush(Voll(255, 2));
  b->SetBorderThickness({2, 2, 2, 2});
  b->SetCornerRadius({4, 4, 4, 4});
  Aufnahme(*b);
  // The raw pointers serve only as identities to compare later; they are not dereferenced and keep
  // no shape alive.
  const auto flaeche = b->Flaeche().get();
  const auto ring = b->Ring().get();
  EXPECT_EQ(b->Neuaufbauten(), 2);

  // The first recording into this list stays outside the count, since the list may still have to
  // grow. The three counted ones repeat the same drawing and must not allocate at all.
  DrawingContext dc;
  auto liste = DrawingList::CreateReusable();
  dc.Open(liste);
  b->OnRender(dc);
  dc.Close();
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              for (int i = 0; i < 3; ++i) {
                dc.Open(liste);
                b->OnRender(dc);
                dc.Close();
              }
            }).Anforderungen,
            0);
  EXPECT_EQ(b->Neuaufbauten(), 2);

  // A changed radius rewrites both in place; switching to square corners replaces them.
  b->SetCornerRadius({6, 6, 6, 6});
  Aufnahme(*b);
  // Two shapes were built at first and both are rebuilt for the new radius, hence 4; the unchanged
  // addresses below show that the objects were kept.
  EXPECT_EQ(b->Neuaufbauten(), 4);
  EXPECT_EQ(b->Flaeche().get(), flaeche);
  EXPECT_EQ(b->Ring().get(), ring);
  b->SetCornerRadius({});
  Aufnahme(*b);
  EXPECT_NE(b->Ring().get(), ring);
  // Size and radius both change after the square phase, so the round background has to come out 30
  // wide and not with the 40 of the earlier shape.
  b->Arrange({0, 0, 30, 20});
  b->SetCornerRadius({3, 3, 3, 3});
  Aufnahme(*b);
  EXPECT_EQ(b->Flaeche()->Bounds(), (Rect{0, 0, 30, 20}));
}

}  // namespace
}  // namespace varnek::ui
