/*
 * Pins down the path reader: messages with exact positions, number syntax, implicit commands,
 * smooth curves and arcs. Fehler and Gut wrap the call for refused and accepted texts, and both
 * also check that a message and a geometry exclude each other. Expected points are compared
 * exactly where the reader only adds or mirrors, and with a tolerance where arcs bring in
 * trigonometry.
 */
#include "ui/graphics/Pfadleser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/graphics/PathGeometry.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

std::string Fehler(std::u16string_view text) {
  std::string meldung;
  auto g = Pfadleser::Lies(text, meldung);
  // Null and a non-empty message must go together, in both directions.
  EXPECT_EQ(g == nullptr, !meldung.empty());
  return meldung;
}

// For texts that must parse; on a refusal the message is shown, and the callers go on to
// dereference the null result.
std::shared_ptr<PathGeometry> Gut(std::u16string_view text) {
  std::string meldung;
  auto g = Pfadleser::Lies(text, meldung);
  EXPECT_NE(g, nullptr) << meldung;
  EXPECT_EQ(meldung, "");
  return g;
}

// Positions count from 0 and are where the reader stood: behind the offending token for a missing
// number, at the start of the token for a number out of range, at the start of the group for an
// overflowing sum.
TEST(Pfadleser, Fehlermeldungen) {
  struct Fall {
    const char16_t* text;
    const char* meldung;
  } faelle[] = {
      {u"F2", "Nach F muss 0 oder 1 stehen; Stelle 1."},
      {u"f", "Nach F muss 0 oder 1 stehen; Stelle 1."},
      {u"L 1 2", "Der Pfad muss mit M beginnen; Stelle 2."},
      {u"M 10", "Zahl erwartet; Stelle 4."},
      {u"M1,2,3", "Zahl erwartet; Stelle 6."},
      {u"M1, Z", "Nach dem Komma fehlt eine Zahl; Stelle 4."},
      {u"M1 2,", "Nach dem Komma fehlt eine Zahl; Stelle 5."},
      {u"M0 0 Z Z", "Z ohne offene Teilfigur; Stelle 8."},
      {u"Z", "Z ohne offene Teilfigur; Stelle 1."},
      {u"M0 0 Z 5", "Befehl erwartet, nicht „5“; Stelle 7."},
      {u"M0 0 X1", "Unbekannter Befehl „X“; Stelle 6."},
      {u"M0 0 ä", "Befehl erwartet, nicht „ä“; Stelle 5."},
      {u"M0 0 L1e999 0", "Zahl ausserhalb des Bereichs; Stelle 6."},
      {u"M0 0 A1 1 0 2 0 5 5", "Bogenflagge 0 oder 1 erwartet; Stelle 12."},
      {u"M0 0 L.e5 1", "Zahl erwartet; Stelle 6."},
      {u"M0 0 L-", "Zahl erwartet; Stelle 6."},
      {u"M0\v0", "Zahl erwartet; Stelle 2."},  // a vertical tab is no whitespace
      {u"M1e308 0 l1e308 0", "Koordinate wird zu gross (nicht endlich); Stelle 10."},
      {u"M0 0 C1e308 0 -1e308 0 1e308 0 S 1e308 0 1 1",
       "Koordinate wird zu gross (nicht endlich); Stelle 44."},  // only the reflected control: found at the end
  };
  for (const auto& f : faelle) EXPECT_EQ(Fehler(f.text), f.meldung) << f.meldung;
}

// One character above the limit is refused, exactly 1,000,000 is read; blanks alone give an empty
// geometry.
TEST(Pfadleser, ZuLang) {
  std::u16string text(1000001, u' ');
  EXPECT_EQ(Fehler(text), "Pfad zu lang (1000001 Zeichen, erlaubt 1000000); Stelle 0.");
  text.pop_back();
  EXPECT_EQ(Gut(text)->Verbs().size(), 0u);
}

// Parse turns the refusal into an exception with a prefix. The valid path has two subpaths of five
// verbs each: one move, three lines, one close.
TEST(Pfadleser, ParseWirftDatenfehler) {
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] { PathGeometry::Parse(u"M 10"); }), "Pfad: Zahl erwartet; Stelle 4.");
  EXPECT_EQ(PathGeometry::Parse(u"M4 3H7V13H4Z M9 3H12V13H9Z")->Verbs().size(), 10u);
}

using V = PathVerb;

TEST(Pfadleser, Grammatik) {
  auto leer = Gut(u"  \t\r\n\f");
  EXPECT_EQ(leer->FillRule(), FillRule::Nonzero);
  EXPECT_EQ(leer->Verbs().size(), 0u);
  EXPECT_EQ(Gut(u"F1")->Verbs().size(), 0u);

  auto f0 = Gut(u"F0 M0 0 L10 0 L0 10Z");
  EXPECT_EQ(f0->FillRule(), FillRule::EvenOdd);
  EXPECT_EQ(f0->Verbs(), (std::vector<PathVerb>{V::MoveTo, V::LineTo, V::LineTo, V::Close}));

  // A drawing command after Z opens a subpath at the old start, hence the second MoveTo at (0, 0).
  auto zweite = Gut(u"M0 0 Z L5 5");
  EXPECT_EQ(zweite->Verbs(), (std::vector<PathVerb>{V::MoveTo, V::Close, V::MoveTo, V::LineTo}));
  EXPECT_EQ(zweite->Points()[1], (Point{0, 0}));

  // The second pair of a relative m is a line relative to (1, 1).
  auto m = Gut(u"m1 1 1 1");
  EXPECT_EQ(m->Verbs(), (std::vector<PathVerb>{V::MoveTo, V::LineTo}));
  EXPECT_EQ(m->Points()[1], (Point{2, 2}));

  auto hv = Gut(u"M1 1 h4 v-2 H0 V7");
  std::vector<Point> erwartet{{1, 1}, {5, 1}, {5, -1}, {0, -1}, {0, 7}};
  EXPECT_EQ(std::vector<Point>(hv->Points().begin(), hv->Points().end()), erwartet);
}

TEST(Pfadleser, Zahlensyntax) {
  // Numbers that touch: a second point or a sign ends the one before, so 1.5.5 is 1.5 and 0.5.
  // -.5e1 is -5, "2." needs no digit behind the point, and 7e-400 is too small and becomes 0.
  auto p = Gut(u"M1.5.5L1-2L-.5e1,+3E-1L2. 7e-400");
  std::vector<Point> erwartet{{1.5, 0.5}, {1, -2}, {-5, 0.3}, {2, 0}};
  EXPECT_EQ(std::vector<Point>(p->Points().begin(), p->Points().end()), erwartet);
  // An "e" without digits is left unread and becomes the next command.
  EXPECT_EQ(Fehler(u"M1 2e L3 4"), "Unbekannter Befehl „e“; Stelle 6.");
  EXPECT_EQ(Fehler(u"M1e 2"), "Zahl erwartet; Stelle 2.");
}

TEST(Pfadleser, GlatteKurven) {
  auto s = Gut(u"M0 0 C1 2 3 4 5 5 S9 9 10 10 s1 1 2 2");
  // Ten points: one for M and three per curve, so the mirrored controls stand at 4 and 7.
  const auto q = s->Points();
  ASSERT_EQ(q.size(), 10u);
  EXPECT_EQ(q[4], (Point{7, 6}));    // reflection of (3, 4) about (5, 5)
  EXPECT_EQ(q[7], (Point{11, 11}));  // reflection of (9, 9) about (10, 10)
  EXPECT_EQ(q[8], (Point{11, 11}));  // relative to (10, 10)
  auto t = Gut(u"M0 0 T2 0 Q3 3 4 0 T8 0 T10 2");
  const auto r = t->Points();
  EXPECT_EQ(r[1], (Point{0, 0}));  // T without a preceding Q: the control is the current point
  // (3, 3) mirrored about (4, 0); the next T mirrors this result about (8, 0), which gives (11,
  // 3).
  EXPECT_EQ(r[5], (Point{5, -3}));
  EXPECT_EQ(r[7], (Point{11, 3}));
  // Implicit repetition of S reflects from the second group on.
  auto wieder = Gut(u"M0 0 L1 1 S2 2 3 3 4 4 5 5");
  EXPECT_EQ(wieder->Points()[2], (Point{1, 1}));
  EXPECT_EQ(wieder->Points()[5], (Point{4, 4}));
}

// Point at t on the cubic with ends a and d and controls b and c, in Bernstein form.
Point Kubik(Point a, Point b, Point c, Point d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.X + 3 * u * u * t * b.X + 3 * u * t * t * c.X + t * t * t * d.X,
          u * u * u * a.Y + 3 * u * u * t * b.Y + 3 * u * t * t * c.Y + t * t * t * d.Y};
}

TEST(Pfadleser, Boegen) {
  auto halb = Gut(u"M8 1.5A6.5 6.5 0 1 1 8 14.5");
  ASSERT_EQ(halb->Verbs(), (std::vector<PathVerb>{V::MoveTo, V::CubicTo, V::CubicTo}));
  // Move, then three points for each of the two quarter turns, so the arc ends at index 6. That
  // end is compared exactly because the reader puts in the given point instead of a computed one.
  const auto q = halb->Points();
  EXPECT_EQ(q[6], (Point{8, 14.5}));
  // Every sampled point lies on the circle around (8, 8) within the cubic's error.
  Point vorher = q[0];
  for (int k = 0; k < 2; ++k) {
    for (double t = 0; t <= 1; t += 0.125) {
      const Point p = Kubik(vorher, q[1 + 3 * k], q[2 + 3 * k], q[3 + 3 * k], t);
      EXPECT_NEAR(std::hypot(p.X - 8, p.Y - 8), 6.5, 6.5 * 3e-4);
      EXPECT_GE(p.X, 8 - 1e-9);  // sweep 1 from the top runs through the right side
    }
    vorher = q[3 + 3 * k];
  }
  EXPECT_NEAR(q[3].X, 14.5, 1e-12);
  EXPECT_NEAR(q[3].Y, 8, 1e-12);

  // Radii too small: scaled until the arc just reaches the end, a half circle of radius 5.
  auto klein = Gut(u"M0 0 A1 1 0 0 1 10 0");
  EXPECT_EQ(klein->Verbs().size(), 3u);
  EXPECT_NEAR(klein->EngeGrenzen().Height, 5, 1e-3);
  EXPECT_NEAR(klein->EngeGrenzen().Y, -5, 1e-3);  // sweep 1 in y-down coordinates goes up

  // A zero radius degrades to a line, and equal end points draw nothing.
  auto linie = Gut(u"M0 0 A0 5 0 0 0 10 0");
  EXPECT_EQ(linie->Verbs(), (std::vector<PathVerb>{V::MoveTo, V::LineTo}));
  auto nichts = Gut(u"M3 3 A5 5 0 0 0 3 3");
  EXPECT_EQ(nichts->Verbs(), (std::vector<PathVerb>{V::MoveTo}));
  // Two half circles make the full one: its centre is inside, a corner point beyond the radius is
  // not.
  auto voll = Gut(u"M8 1.5A6.5 6.5 0 1 1 8 14.5A6.5 6.5 0 1 1 8 1.5Z");
  EXPECT_TRUE(voll->Contains({8, 8}));
  EXPECT_FALSE(voll->Contains({1.3, 1.3}));
  // Flags may touch the following number; rotation turns the ellipse.
  auto gedreht = Gut(u"M0 0a10 5 90 0110 0");
  // Turned by 90 degrees the radius of 5 lies along x and just spans the chord of 10, so the arc
  // rises by the other radius, 10.
  EXPECT_NEAR(gedreht->EngeGrenzen().Height, 10, 1e-2) << gedreht->EngeGrenzen().Text();
}

}  // namespace
}  // namespace varnek::ui
