/*
 * Checks building, bounds, fill hits and stroke hits of vector shapes against hand-computed
 * values. Shapes come from PathBuilder, the ready factories, an in-place buffer or parsed text,
 * and are then queried through their verbs, points, bounds and hit tests. Stroke cases take their
 * pens from the Stift helper, mostly with thickness 2, so the outline reaches exactly 1 to either
 * side. Probe points sit just inside or just outside an edge, so a small change of geometry flips
 * an expectation.
 */
#include "ui/graphics/PathGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/graphics/PathBuilder.h"
#include "ui/graphics/Pen.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(PathBuilder, OffeneFigurUndBuild) {
  PathBuilder b;
  // The message text is compared as a whole, so rewording it in the builder breaks this test.
  EXPECT_EQ(ErwarteFehler<basis::OperationFehler>([&] { b.LineTo(1, 1); }),
            "Vor LineTo, QuadraticTo, CubicTo und Close muss MoveTo stehen.");
  b.MoveTo(0, 0).MoveTo(5, 5).LineTo(6, 5).Close();
  // Close ends the open figure, so a second Close and a curve are refused until the next MoveTo.
  EXPECT_THROW(b.Close(), basis::OperationFehler);
  EXPECT_THROW(b.CubicTo(1, 1, 2, 2, 3, 3), basis::OperationFehler);
  auto eins = b.Build(FillRule::Nonzero);
  // Build leaves the builder filled: the second result holds the first 4 verbs and 3 points plus 2
  // verbs and 3 points. The first result must not grow along with it.
  b.MoveTo(9, 9).QuadraticTo(10, 10, 11, 9);
  auto zwei = b.Build(FillRule::EvenOdd);
  EXPECT_EQ(eins->Verbs().size(), 4u);  // the failed calls left nothing behind
  EXPECT_EQ(eins->Points().size(), 3u);
  EXPECT_EQ(zwei->Verbs().size(), 6u);
  EXPECT_EQ(zwei->Points().size(), 6u);
  // The control point (10, 10) sets the bottom edge, as Bounds counts control points too.
  EXPECT_EQ(zwei->Bounds(), (Rect{0, 0, 11, 10}));
  EXPECT_EQ(zwei->FillRule(), FillRule::EvenOdd);
}

TEST(PathGeometry, FertigeFormenTeilenTabellen) {
  auto leer = PathBuilder().Build(FillRule::Nonzero);
  EXPECT_EQ(leer->Bounds(), Rect{});
  auto r = PathGeometry::Rectangle({1, 2, 3, 4});
  EXPECT_TRUE(r->IstForm(Form::Rechteck));
  EXPECT_EQ(r->VerbTabelle(), PathGeometry::Rectangle({})->VerbTabelle());
  EXPECT_EQ(r->Bounds(), (Rect{1, 2, 3, 4}));
  // One radius that is zero, negative or NaN is enough to fall back to the plain rectangle,
  // whatever the other one is.
  for (auto [rx, ry] : {std::pair{0.0, 5.0}, {-1.0, 5.0}, {NaN, 5.0}, {5.0, 0.0}})
    EXPECT_TRUE(PathGeometry::RoundedRectangle({0, 0, 10, 10}, rx, ry)->IstForm(Form::Rechteck)) << rx << " " << ry;
  auto rund = PathGeometry::RoundedRectangle({0, 0, 10, 20}, 8, 3);
  ASSERT_TRUE(rund->IstForm(Form::RundesRechteck));
  EXPECT_EQ(rund->Points()[1], (Point{5, 0}));  // rx clamped to half the width
  // The radius 3 is below half the height, 10, and stays, so the first corner ends 3 below the top
  // on the right edge.
  EXPECT_EQ(rund->Points()[4], (Point{10, 3}));
  EXPECT_EQ(PathGeometry::Radien({0, 0, 10, 20}, 8, NaN).first, 5);
  EXPECT_TRUE(std::isnan(PathGeometry::Radien({0, 0, 10, 20}, 8, NaN).second));
  auto e = PathGeometry::Ellipse({10, 10}, 5, 2);
  EXPECT_TRUE(e->IstForm(Form::Ellipse));
  // One start point plus four cubics of three points each. The first quarter ends at the bottom
  // (10, 12), the second at the left (5, 10).
  EXPECT_EQ(e->Points().size(), 13u);
  EXPECT_EQ(e->Points()[3], (Point{10, 12}));
  EXPECT_EQ(e->Points()[6], (Point{5, 10}));
  EXPECT_TRUE(PathGeometry::Linie({0, 0}, {1, 1})->IstForm(static_cast<Form>(9)));
  // Points that do not match the verbs would send every walk past the array.
  auto tabelle =
      std::make_shared<const std::vector<PathVerb>>(std::vector<PathVerb>{PathVerb::MoveTo, PathVerb::CubicTo});
  // MoveTo takes one point and CubicTo three, so the table needs four: three are refused here,
  // four pass below. An unknown verb value is refused as well.
  EXPECT_THROW(PathGeometry(tabelle, std::vector<Point>(3), FillRule::Nonzero), basis::ArgumentFehler);
  EXPECT_THROW(
      PathGeometry(std::make_shared<const std::vector<PathVerb>>(1, static_cast<PathVerb>(9)), {}, FillRule::Nonzero),
      basis::ArgumentFehler);
  EXPECT_NO_THROW(PathGeometry(tabelle, std::vector<Point>(4), FillRule::Nonzero));
  // Same content, other table: not the shape.
  auto nachgebaut = PathBuilder().MoveTo(0, 0).LineTo(1, 0).LineTo(1, 1).LineTo(0, 1).Close().Build(FillRule::EvenOdd);
  // IstForm compares the table's address, so an equal verb sequence from the builder does not
  // count.
  EXPECT_FALSE(nachgebaut->IstForm(Form::Rechteck));
}

TEST(PathGeometry, SetzeRundEcken) {
  auto p = PathGeometry::EigenerPuffer(true, 1, FillRule::Nonzero);
  // The twelve radii come in pairs of x and y, in the order top-left, top-right, bottom-right,
  // bottom-left.
  EXPECT_TRUE(p->IstEigen());
  // top-left sharp, top-right cut (one radius 0), bottom corners round
  p->SetzeRund(0, 0, 0, 100, 50, 0, 0, 10, 0, 5, 5, 5, 5);
  p->Fertig();
  const auto q = p->Points();
  // A sharp corner keeps its curve but collapses it: points 14 and 16 both land on the corner,
  // where the figure also starts. The point count thus stays 17 for any radii, which lets one verb
  // table serve them all.
  EXPECT_EQ(q[0], (Point{0, 0}));
  EXPECT_EQ(q[16], (Point{0, 0}));
  EXPECT_EQ(q[14], (Point{0, 0}));
  EXPECT_EQ(q[1], (Point{90, 0}));
  EXPECT_EQ(q[2], (Point{90, 0}));
  EXPECT_EQ(q[4], (Point{90, 0}));  // the cut corner runs straight on to (100, 0)
  EXPECT_EQ(q[5], (Point{100, 45}));
  EXPECT_EQ(q[8], (Point{95, 50}));
  // The control point lies about 0.5523 of the radius past the curve's start: 45 + 2.76 = 47.76.
  EXPECT_NEAR(q[6].Y, 45 + 0.5522847498307936 * 5, 1e-12);
  // The edge from point 4 (90, 0) to point 5 (100, 45) has y = 40.5 at x = 99, so (99, 1) lies
  // outside it.
  EXPECT_FALSE(p->Contains({99, 1}));  // the cut-off triangle
  EXPECT_TRUE(p->Contains({1, 1}));    // the sharp corner
  // The buffer was made for one figure, so index 0 is the only valid one.
  EXPECT_THROW(p->SetzeRund(1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0), basis::BereichFehler);
  EXPECT_THROW(PathGeometry::EigenerPuffer(false, 3, FillRule::EvenOdd), basis::BereichFehler);
}

TEST(PathGeometry, KopieBleibtWennDasOriginalSichAendert) {
  auto eigen = PathGeometry::Eigene(Form::Rechteck);
  eigen->AlsRechteck({0, 0, 5, 5});
  auto kopie = eigen->Kopie();
  // The copy needs its own points, because the owner rewrites the original in place. It does share
  // the verb table, or IstForm would fail below.
  eigen->AlsRechteck({10, 10, 1, 1});
  EXPECT_EQ(kopie->Bounds(), (Rect{0, 0, 5, 5}));
  EXPECT_FALSE(kopie->IstEigen());
  EXPECT_TRUE(kopie->IstForm(Form::Rechteck));
  // This call fills the cache of tight bounds; without it the next edit would have nothing stale
  // to clear.
  EXPECT_EQ(eigen->EngeGrenzen(), (Rect{10, 10, 1, 1}));
  eigen->AlsRechteck({20, 20, 2, 2});  // clears the cache
  EXPECT_EQ(eigen->EngeGrenzen(), (Rect{20, 20, 2, 2}));
}

TEST(PathGeometry, EngeGrenzen) {
  auto quad = PathBuilder().MoveTo(0, 0).QuadraticTo(100, 100, 200, 0).Build(FillRule::Nonzero);
  // At t = 0.5 the curve reaches y = 2 · 0.25 · 100 = 50, half the height of its control point.
  EXPECT_EQ(quad->EngeGrenzen(), (Rect{0, 0, 200, 50}));
  EXPECT_EQ(quad->Bounds(), (Rect{0, 0, 200, 100}));
  // Cubic with both extremes inside: y(t) = 90·t(1-t)(1-2t), extremes ±5√3 at t = 0.5 ∓ √3/6.
  auto kub = PathBuilder().MoveTo(0, 0).CubicTo(10, 30, 20, -30, 30, 0).Build(FillRule::Nonzero);
  const Rect r = kub->EngeGrenzen();
  EXPECT_NEAR(r.Y, -r.Bottom(), 1e-12);
  EXPECT_NEAR(r.Bottom(), 8.660254037844386, 1e-9);  // 90·√3/18
  EXPECT_EQ(r.X, 0);
  EXPECT_EQ(r.Width, 30);
  // Nearly linear derivative (h ~ 0) and a curve with a non-finite control point.
  auto fast = PathBuilder().MoveTo(0, 0).CubicTo(10, 0, 20, 0, 30, 0).Build(FillRule::Nonzero);
  EXPECT_EQ(fast->EngeGrenzen(), (Rect{0, 0, 30, 0}));
  auto unendlich = PathBuilder().MoveTo(0, 0).CubicTo(NaN, 5, 1, 1, 4, 4).Build(FillRule::Nonzero);
  // The NaN control point leaves no trace here, and the box is that of the end points (0, 0) and
  // (4, 4).
  EXPECT_EQ(unendlich->EngeGrenzen(), (Rect{0, 0, 4, 4}));
  EXPECT_EQ(PathBuilder().Build(FillRule::Nonzero)->EngeGrenzen(), Rect{});
}

TEST(PathGeometry, ContainsWindungszahl) {
  auto r = PathGeometry::Rectangle({0, 0, 10, 10});
  // Edges are half-open: a point on the left edge is inside, one on the right edge is not.
  // Adjoining rectangles therefore never both claim a point on their shared vertical edge.
  EXPECT_TRUE(r->Contains({0, 5}));
  EXPECT_FALSE(r->Contains({10, 5}));
  EXPECT_FALSE(r->Contains({NaN, 5}));
  // Two overlapping squares of the same direction, without Close.
  PathBuilder b;
  b.MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10).LineTo(0, 10);
  b.MoveTo(5, 5).LineTo(15, 5).LineTo(15, 15).LineTo(5, 15);
  // (7, 7) lies in both squares and has winding number 2: filled under non-zero, a hole under
  // even-odd. (2, 2) lies in one square only and is filled under both.
  EXPECT_TRUE(b.Build(FillRule::Nonzero)->Contains({7, 7}));
  EXPECT_FALSE(b.Build(FillRule::EvenOdd)->Contains({7, 7}));
  EXPECT_TRUE(b.Build(FillRule::EvenOdd)->Contains({2, 2}));
  EXPECT_TRUE(b.Build(static_cast<FillRule>(2))->Contains({2, 2}));
  EXPECT_FALSE(b.Build(static_cast<FillRule>(2))->Contains({7, 7}));  // anything but 1 is even-odd
  auto kreis = PathGeometry::Ellipse({0, 0}, 10, 10);
  // The distances from the centre are about 9.76 and 10.18, on either side of the radius 10.
  EXPECT_TRUE(kreis->Contains({6.9, 6.9}));
  EXPECT_FALSE(kreis->Contains({7.2, 7.2}));
  EXPECT_FALSE(PathBuilder().Build(FillRule::Nonzero)->Contains({0, 0}));
}

// Gives an undashed pen. The brush plays no part in hit testing but must be there, since Pen
// refuses a null one.
std::shared_ptr<Pen> Stift(double dicke, PenLineJoin join, PenLineCap cap, double grenze = 10) {
  return std::make_shared<Pen>(std::make_shared<const SolidColorBrush>(Color{255, 0, 0, 0}), dicke, join, cap, grenze,
                               std::span<const double>{}, 0);
}

TEST(PathGeometry, StrokeContainsEndenUndPunkte) {
  // A line of zero length has no direction, so only its caps can paint. With half thickness 1, the
  // round cap misses (5.8, 5.8) at distance 1.13, the square one covers it up to 6 on each axis,
  // and a flat one paints nothing.
  auto punkt = PathBuilder().MoveTo(5, 5).LineTo(5, 5).Build(FillRule::Nonzero);
  struct Fall {
    PenLineCap cap;
    Point p;
    bool treffer;
  } faelle[] = {
      {PenLineCap::Round, {5, 5.9}, true},    {PenLineCap::Round, {5.8, 5.8}, false},
      {PenLineCap::Square, {5.9, 5.9}, true}, {PenLineCap::Square, {6.1, 5}, false},
      {PenLineCap::Flat, {5, 5}, false},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(punkt->StrokeContains(*Stift(2, PenLineJoin::Miter, f.cap), f.p), f.treffer) << f.p.Text();
  auto geschlossen = PathBuilder().MoveTo(5, 5).LineTo(5, 5).Close().Build(FillRule::Nonzero);
  // Closing removes the ends and with them the caps, so the dot vanishes even with a round join.
  EXPECT_FALSE(geschlossen->StrokeContains(*Stift(2, PenLineJoin::Round, PenLineCap::Round), {5, 5}));

  auto linie = PathGeometry::Linie({0, 0}, {10, 0});
  struct Kappe {
    PenLineCap cap;
    Point p;
    bool treffer;
  } kappen[] = {
      {PenLineCap::Flat, {5, 0.99}, true},      {PenLineCap::Flat, {5, 1.01}, false},
      {PenLineCap::Flat, {-0.5, 0}, false},     {PenLineCap::Square, {-0.9, 0.9}, true},
      {PenLineCap::Square, {10.9, -0.9}, true}, {PenLineCap::Round, {-0.7, 0.7}, true},
      {PenLineCap::Round, {-0.8, 0.8}, false},
  };
  for (const auto& k : kappen)
    EXPECT_EQ(linie->StrokeContains(*Stift(2, PenLineJoin::Miter, k.cap), k.p), k.treffer)
        << static_cast<int>(k.cap) << " " << k.p.Text();
  // Zero thickness is valid for a pen but hits nothing, not even a point on the line itself.
  EXPECT_FALSE(linie->StrokeContains(*Stift(0, PenLineJoin::Miter, PenLineCap::Round), {0, 0}));
  EXPECT_THROW(linie->StrokeContains(nullptr, {0, 0}), basis::ArgumentNullFehler);
  EXPECT_FALSE(
      PathBuilder().Build(FillRule::Nonzero)->StrokeContains(*Stift(2, PenLineJoin::Round, PenLineCap::Round), {0, 0}));
}

TEST(PathGeometry, StrokeContainsEcken) {
  // A right angle at (10, 0): in along +x, out along +y; the outer side lies at x > 10, y < 0.
  auto winkel = PathBuilder().MoveTo(0, 0).LineTo(10, 0).LineTo(10, 10).Build(FillRule::Nonzero);
  const Point spitzeNah{10.95, -0.95};  // near the miter tip (11, -1), outside the bevel
  EXPECT_TRUE(winkel->StrokeContains(*Stift(2, PenLineJoin::Miter, PenLineCap::Flat, 10), spitzeNah));
  // A right angle needs a miter ratio of √2 ≈ 1.414, so a limit of 1.4 just fails and the corner
  // falls back to a bevel.
  EXPECT_FALSE(winkel->StrokeContains(*Stift(2, PenLineJoin::Miter, PenLineCap::Flat, 1.4), spitzeNah));
  // The bevel edge runs from (10, -1) to (11, 0), where x - y = 11. This point gives 10.8 and is
  // inside; spitzeNah gives 11.9.
  EXPECT_TRUE(winkel->StrokeContains(*Stift(2, PenLineJoin::Miter, PenLineCap::Flat, 1.4), {10.4, -0.4}));  // bevel
  EXPECT_FALSE(winkel->StrokeContains(*Stift(2, PenLineJoin::Bevel, PenLineCap::Flat), spitzeNah));
  EXPECT_FALSE(winkel->StrokeContains(*Stift(2, PenLineJoin::Round, PenLineCap::Flat), spitzeNah));
  // At distance 0.98 from the corner but with x - y = 11.38, this point is hit by a round join and
  // would be missed by a bevel.
  EXPECT_TRUE(winkel->StrokeContains(*Stift(2, PenLineJoin::Round, PenLineCap::Flat), {10.69, -0.69}));
  // A reversal never gets a miter.
  auto kehre = PathBuilder().MoveTo(0, 0).LineTo(10, 0).LineTo(0, 0).Build(FillRule::Nonzero);
  EXPECT_FALSE(kehre->StrokeContains(*Stift(2, PenLineJoin::Miter, PenLineCap::Flat, 1000), {10.5, 0}));
  // A closed square gets its closing corner joined.
  auto quadrat = PathGeometry::Rectangle({0, 0, 10, 10});
  EXPECT_TRUE(quadrat->StrokeContains(*Stift(2, PenLineJoin::Miter, PenLineCap::Flat), {-0.95, -0.95}));
  EXPECT_FALSE(quadrat->StrokeContains(*Stift(2, PenLineJoin::Bevel, PenLineCap::Flat), {-0.95, -0.95}));
}

TEST(PathGeometry, StrokeContainsKurven) {
  auto bogen = PathBuilder().MoveTo(0, 0).QuadraticTo(50, 100, 100, 0).Build(FillRule::Nonzero);
  auto stift = Stift(2, PenLineJoin::Round, PenLineCap::Flat);
  EXPECT_TRUE(bogen->StrokeContains(*stift, {50, 50.5}));  // the apex lies at (50, 50)
  EXPECT_FALSE(bogen->StrokeContains(*stift, {50, 52}));
  // Lies under the arch, far from the curve: the stroke test must not count the filled area.
  EXPECT_FALSE(bogen->StrokeContains(*stift, {50, 25}));
  // Far control points: the subdivision stays bounded and the answer sane.
  auto weit = PathBuilder().MoveTo(0, 0).CubicTo(1e12, 1e12, -1e12, 1e12, 0, 0).Build(FillRule::Nonzero);
  // The curve leaves and re-enters the origin upwards in y, so nothing of it comes near y = -5.
  EXPECT_FALSE(weit->StrokeContains(*stift, {1, -5}));
  EXPECT_TRUE(weit->StrokeContains(*stift, {0, 0}));
}

TEST(PathGeometry, StrokeContainsOhneSpitzeAusRundungsresten) {
  // An icon whose relative steps close the figure 1e-15 beside its start: that leftover
  // has no direction, so it must not grow a miter spike far beside the outline.
  auto symbol = PathGeometry::Parse(
      u"m 3 2 c -0.265625 0 -0.519531 0.105469 -0.707031 0.292969 c -0.390625 0.390625 -0.390625 1.023437 0 1.414062 l "
      u"4.292969 4.292969 l -4.292969 4.292969 c -0.390625 0.390625 -0.390625 1.023437 0 1.414062 s 1.023437 0.390625 "
      u"1.414062 0 l 4.292969 -4.292969 l 4.292969 4.292969 c 0.390625 0.390625 1.023437 0.390625 1.414062 0 s "
      u"0.390625 -1.023437 0 -1.414062 l -4.292969 -4.292969 l 4.292969 -4.292969 c 0.390625 -0.390625 0.390625 "
      u"-1.023437 0 -1.414062 c -0.1875 -0.1875 -0.441406 -0.292969 -0.707031 -0.292969 s -0.519531 0.105469 -0.707031 "
      u"0.292969 l -4.292969 4.292969 l -4.292969 -4.292969 c -0.1875 -0.1875 -0.441406 -0.292969 -0.707031 -0.292969 "
      u"z m 0 0");
  auto stift = Stift(1.28, PenLineJoin::Miter, PenLineCap::Flat);
  // The point is about 2.7 from the start (3, 2), while half the thickness is 0.64. The limit 10
  // would allow a tip up to 6.4 away, so the limit alone cannot prevent the spike.
  EXPECT_FALSE(symbol->StrokeContains(*stift, {0.64844120690958562, 0.74309113807860672}));
  EXPECT_TRUE(symbol->StrokeContains(*stift, {3, 2.3}));
}

}  // namespace
}  // namespace varnek::ui
