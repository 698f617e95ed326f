/*
 * Checks the accumulator against results worked out separately: pixel areas clipped in double
 * precision, coverages known by hand, and a plain running sum over the raw cells. The usual path
 * is Beginne for a band, closed outlines sent edge by edge through Kante, then Deckung row by row.
 * Edges add up in the accumulator until the next Beginne, so several shapes can share a band, and
 * the order of these calls matters. Random cases use fixed seeds and name the failing case and
 * pixel.
 */
#include "ui/graphics/Akkumulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace varnek::ui {
namespace {

struct P {
  double x, y;
};

// Signed area of polygon ∩ pixel square, by clipping against the four half-planes; equals the
// integral of the winding number over the pixel for any polygon.
double FlaecheImPixel(std::vector<P> poly, int px, int py) {
  // Walks the closed outline once, keeping inside corners and adding a crossing wherever an edge
  // changes sides. The four cuts run in turn on the by-value copy; once a cut leaves nothing, the
  // later ones loop zero times and the area is 0.
  auto schneide = [&](auto innen, auto kreuzung) {
    std::vector<P> aus;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const P a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = innen(a), ib = innen(b);
      if (ia) aus.push_back(a);
      if (ia != ib) aus.push_back(kreuzung(a, b));
    }
    poly = aus;
  };
  const double x0 = px, x1 = px + 1, y0 = py, y1 = py + 1;
  // The divisor cannot be 0: a crossing is asked for only when a and b lie on different sides, so
  // their x (or y below) differ.
  auto beiX = [](double x) { return [x](P a, P b) { return P{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)}; }; };
  auto beiY = [](double y) { return [y](P a, P b) { return P{a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), y}; }; };
  schneide([&](P p) { return p.x >= x0; }, beiX(x0));
  schneide([&](P p) { return p.x <= x1; }, beiX(x1));
  schneide([&](P p) { return p.y >= y0; }, beiY(y0));
  schneide([&](P p) { return p.y <= y1; }, beiY(y1));
  // Shoelace sum, signed by the outline's direction: corners in Rechteck's order give plus,
  // reversed ones minus. Callers therefore compare its absolute value.
  double f = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const P a = poly[i], b = poly[(i + 1) % poly.size()];
    f += a.x * b.y - b.x * a.y;
  }
  return f / 2;
}

// Needs a band already begun and adds to what it holds. The modulo closes each figure from its
// last corner to the first; without that edge the running sum would not return to 0. Subtracting
// y0 turns shape rows into band rows.
void Fuelle(Akkumulator& akku, const std::vector<std::vector<P>>& figuren, int y0 = 0) {
  for (const auto& f : figuren)
    for (std::size_t i = 0; i < f.size(); ++i) {
      const P a = f[i], b = f[(i + 1) % f.size()];
      akku.Kante(a.x, a.y - y0, b.x, b.y - y0);
    }
}

// Packs the rows without the two spare cells, so pixel (x, y) is at y * Breite + x.
std::vector<float> Zeilen(const Akkumulator& akku, FillRule regel) {
  std::vector<float> alle(static_cast<std::size_t>(akku.Breite * akku.Hoehe));
  for (int r = 0; r < akku.Hoehe; ++r) akku.Deckung(r, regel, alle.data() + r * akku.Breite);
  return alle;
}

std::vector<P> Rechteck(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(AkkumulatorTest, PixelgenauesUndHalbVerschobenesQuadrat) {
  Akkumulator akku;
  akku.Beginne(5, 5);
  Fuelle(akku, {Rechteck(1, 1, 3, 3)});
  auto d = Zeilen(akku, FillRule::Nonzero);
  // Equality can be exact: in row 1 the left side puts -1 into cell 1 and the right side +1 into
  // cell 3, so the sums are 0, -1, -1, 0, 0.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(d[y * 5 + x], (x >= 1 && x < 3 && y >= 1 && y < 3) ? 1.0f : 0.0f);

  akku.Beginne(5, 5);
  Fuelle(akku, {Rechteck(1.5, 1.5, 3.5, 3.5)});
  d = Zeilen(akku, FillRule::Nonzero);
  // The left side crosses only half of row 1 and splits that -0.5 evenly between cells 1 and 2, so
  // the sums are -0.25, then -0.5.
  EXPECT_FLOAT_EQ(d[1 * 5 + 1], 0.25f);
  EXPECT_FLOAT_EQ(d[1 * 5 + 2], 0.5f);
  EXPECT_FLOAT_EQ(d[2 * 5 + 1], 0.5f);
  EXPECT_FLOAT_EQ(d[2 * 5 + 2], 1.0f);
  EXPECT_FLOAT_EQ(d[3 * 5 + 3], 0.25f);
  EXPECT_FLOAT_EQ(d[0], 0.0f);
}

TEST(AkkumulatorTest, ZufaelligeSternpolygoneGleichenDerExaktenFlaeche) {
  std::mt19937 zufall(4711);
  std::uniform_real_distribution<double> mitte(-2, 22), radius(0.3, 12), winkel(0, 6.283185307179586);
  const int breite = 20, hoehe = 12;
  Akkumulator akku;
  for (int fall = 0; fall < 200; ++fall) {
    const int n = 3 + fall % 10;
    std::vector<double> w(n);
    for (double& a : w) a = winkel(zufall);
    // With sorted angles the winding number stays within -1 … 1, so neither fill rule folds or
    // caps a pixel and both must match the plain area.
    std::sort(w.begin(), w.end());
    // Centres reach past each border of the 20 × 12 band, so clipping and clamping are exercised
    // too.
    const P c{mitte(zufall), mitte(zufall) * 0.6};
    std::vector<P> poly;
    for (double a : w) {
      const double r = radius(zufall);
      poly.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    if (fall % 2) std::reverse(poly.begin(), poly.end());  // both orientations
    akku.Beginne(breite, hoehe);
    Fuelle(akku, {poly});
    const auto d = Zeilen(akku, fall % 3 ? FillRule::Nonzero : FillRule::EvenOdd);
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x)
        ASSERT_NEAR(d[y * breite + x], std::fabs(FlaecheImPixel(poly, x, y)), 2e-4)
            << "Fall " << fall << " Pixel " << x << "," << y;
  }
}

TEST(AkkumulatorTest, FuellregelnBeiUeberlappung) {
  struct Fall {
    bool gegenlaeufig;
    FillRule regel;
    float ueberlappung;
  };
  // Where both shapes run the same way the sum is -2: nonzero caps it to 1, even-odd folds it to
  // 0. Opposite directions cancel to 0 under both rules.
  const Fall faelle[] = {{false, FillRule::Nonzero, 1.0f},
                         {false, FillRule::EvenOdd, 0.0f},
                         {true, FillRule::Nonzero, 0.0f},
                         {true, FillRule::EvenOdd, 0.0f},
                         {false, static_cast<FillRule>(7), 0.0f}};  // anything but 1 is even-odd
  for (const Fall& f : faelle) {
    Akkumulator akku;
    akku.Beginne(6, 2);
    auto b = Rechteck(2, 0, 6, 2);
    if (f.gegenlaeufig) std::reverse(b.begin(), b.end());
    Fuelle(akku, {Rechteck(0, 0, 4, 2), b});
    const auto d = Zeilen(akku, f.regel);
    EXPECT_EQ(d[0], 1.0f);
    EXPECT_EQ(d[2], f.ueberlappung);
    EXPECT_EQ(d[3], f.ueberlappung);
    EXPECT_EQ(d[5], 1.0f);
  }
  // Three coinciding half-covered layers: |sum| 1.5 folds to 0.5 under even-odd.
  Akkumulator akku;
  akku.Beginne(1, 1);
  // The side at x = 2 lies beyond the one-pixel band and goes to the spare cells, so only the left
  // side's -0.5 counts, three times.
  for (int i = 0; i < 3; ++i) Fuelle(akku, {Rechteck(0.5, 0, 2, 1)});
  float v;
  akku.Deckung(0, FillRule::EvenOdd, &v);
  EXPECT_FLOAT_EQ(v, 0.5f);
  akku.Deckung(0, FillRule::Nonzero, &v);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(AkkumulatorTest, KantenAusserhalbUndWaagerechteTragenNichtsBei) {
  Akkumulator akku;
  akku.Beginne(4, 3);
  akku.Kante(0, 1, 4, 1);    // horizontal
  akku.Kante(1, -5, 2, 0);   // above
  akku.Kante(1, 3, 2, 9);    // below
  akku.Kante(NAN, 0, 1, 2);  // not a number
  akku.Kante(1, 0, INFINITY, 2);
  // Looks at the raw cells, 4 + 2 per row, because a stray deposit in the spare cells would not
  // show in Deckung.
  for (std::size_t i = 0; i < 6u * 3u; ++i) EXPECT_EQ(akku.Zellen[i], 0.0f) << i;
}

TEST(AkkumulatorTest, FormenJenseitsDerBandraender) {
  // Left of the band: the row is filled from x = 0; right of it: up to the border, and the
  // right edge's area stays in the spare cells of its own row.
  Akkumulator akku;
  akku.Beginne(4, 2);
  Fuelle(akku, {Rechteck(-10, 0, 1.5, 1)});
  // The far side is clamped to x = 4. Row 1 gets -0.5 in cells 2 and 3, giving 0.5 and then 1.
  Fuelle(akku, {Rechteck(2.5, 1, 1e12, 2)});
  const auto d = Zeilen(akku, FillRule::Nonzero);
  const float erwartet[] = {1, 0.5f, 0, 0, 0, 0, 0.5f, 1};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(d[i], erwartet[i]) << i;
}

TEST(AkkumulatorTest, BaenderSetzenSichNahtlosZusammen) {
  const std::vector<P> dreieck{{0.3, 0.2}, {9.7, 3.1}, {2.2, 11.6}};
  Akkumulator ganz;
  ganz.Beginne(10, 12);
  Fuelle(ganz, {dreieck});
  const auto soll = Zeilen(ganz, FillRule::Nonzero);
  Akkumulator band;
  // Bands start at rows 0, 5 and 10, the last only two rows high. Edges are cut at different
  // places than in the whole picture, hence a small tolerance instead of equality.
  for (int y0 = 0; y0 < 12; y0 += 5) {
    const int zeilen = std::min(5, 12 - y0);
    band.Beginne(10, zeilen);
    Fuelle(band, {dreieck}, y0);
    const auto ist = Zeilen(band, FillRule::Nonzero);
    for (int i = 0; i < zeilen * 10; ++i) EXPECT_NEAR(ist[i], soll[y0 * 10 + i], 1e-5) << y0 << "/" << i;
  }
}

TEST(AkkumulatorTest, WiederverwendetWieNeuUndLaeufeStimmenMitDerDeckung) {
  // Bands of changing size on one accumulator must see no trace of earlier ones; the runs must
  // hold exactly the coverage the pixels have. Shapes mix pixel-aligned verticals, slopes and
  // parts beyond the band, with gaps wide and narrow; against a plain sum over all cells.
  std::mt19937 zufall(7);
  auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
  Akkumulator alt;
  for (int versuch = 0; versuch < 200; ++versuch) {
    // Widths up to 159 take Beginne through both ways of clearing, whole bands and written ranges
    // only.
    const int breite = static_cast<int>(u(1, 160)), hoehe = static_cast<int>(u(1, 12));
    std::vector<std::vector<P>> figuren;
    for (int k = static_cast<int>(u(1, 4)); k > 0; --k) {
      const double x0 = std::round(u(-20, breite + 20)), x1 = x0 + std::round(u(0, 60));
      if (u(0, 1) < 0.5)
        figuren.push_back(Rechteck(x0, u(-3, hoehe), x1, u(0, hoehe + 3)));
      else
        figuren.push_back(
            {{x0 + u(-2, 2), u(-3, hoehe + 3)}, {x1, u(-3, hoehe + 3)}, {u(-20, breite + 20), u(-3, hoehe + 3)}});
    }
    const FillRule regel = versuch % 2 ? FillRule::Nonzero : FillRule::EvenOdd;
    Akkumulator neu;
    // Both get the same figures; alt carries over its earlier bands, while neu starts from zeros
    // and supplies the expected values.
    for (Akkumulator* a : {&alt, &neu}) {
      a->Beginne(breite, hoehe);
      Fuelle(*a, figuren);
    }
    std::vector<float> soll(breite), ist(breite), mitLaeufen(breite);
    std::vector<std::int32_t> laeufe(2 * (breite / 8 + 1));
    for (int r = 0; r < hoehe; ++r) {
      // The running sum over every cell, plainly.
      float summe = 0;
      for (int i = 0; i < breite; ++i) {
        summe += neu.Zellen[static_cast<std::size_t>(r * neu.Zeilenlaenge + i)];
        const float v = std::fabs(summe), w = v - 2 * std::floor(v * 0.5f);
        soll[i] = regel == FillRule::Nonzero ? std::min(1.0f, v) : (w <= 1 ? w : 2 - w);
      }
      alt.Deckung(r, regel, ist.data());
      // Exact equality holds because both sums add the same floats from left to right, and the
      // cells Deckung skips are zeros.
      for (int i = 0; i < breite; ++i) ASSERT_EQ(ist[i], soll[i]) << versuch << "/" << r << "/" << i;
      const int n = alt.Deckung(r, regel, mitLaeufen.data(), laeufe.data());
      int vorher = -1;
      // The extra round at l == n checks the pixels after the last run, then leaves before reading
      // a pair that was not written.
      for (int l = 0, i = 0; l <= n; ++l) {
        const int anfang = l < n ? laeufe[2 * l] : breite;
        for (; i < anfang; ++i) ASSERT_EQ(mitLaeufen[i], soll[i]) << versuch << "/" << r << "/" << i;
        if (l == n) break;
        const int ende = laeufe[2 * l + 1];
        ASSERT_GE(ende - anfang, 8);
        // Starting at -1 allows a run at pixel 0; afterwards a run must begin past the previous
        // end, so runs never touch.
        ASSERT_GT(anfang, vorher);
        // Within a run only the first entry is written, the others may be left from an earlier
        // row, so each expected pixel is compared with that first one.
        for (int j = anfang; j < ende; ++j) ASSERT_EQ(soll[j], mitLaeufen[anfang]) << versuch << "/" << r << "/" << j;
        vorher = i = ende;
      }
    }
  }
}

}  // namespace
}  // namespace varnek::ui
