/*
 * Checks the outlines, points and boxes a GlyphBoundsReader returns, and the limits at which it
 * refuses. The fixture tests pick glyphs by name from one embedded font, while the others assemble
 * fonts in memory, many of them damaged or oversized on purpose. A recording sink turns the calls
 * it receives into text such as "M 0 0 L 10 0", so an expected string fixes the order and number
 * of calls as well as the coordinates. Counting sinks stand in where an outline is too long to
 * write down.
 */
#include "fonts/GlyphBoundsReader.h"

#include <gtest/gtest.h>

#include "fonts/Testschriften.inc"
#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using namespace test;

// An unknown name fails the test but does not stop it: the caller goes on with glyph 0, so later
// mismatches may only follow from this one.
int Gid(const char* name) {
  for (const auto& g : kUmrissPunkte)
    if (std::string(g.name) == name) return g.gid;
  ADD_FAILURE() << name;
  return 0;
}

// Members are initialised in the order written, so `font` has to stay above `leser`. GoogleTest
// builds a new fixture for each test, so work charged to the reader in one test does not count in
// the next.
struct Umrisse : ::testing::Test {
  TrueTypeFont::Zeiger font = TrueTypeFont::Parse(ByteSpan(kUmrisse, sizeof kUmrisse));
  std::shared_ptr<const GlyphBoundsReader> leser = GlyphBoundsReader::Create(font);

  // Returns the recorded text even when the reader refuses, which lets a test check that a refused
  // glyph sent nothing.
  std::string Umriss(int gid, bool* ergebnis = nullptr) const {
    Mitschrift m;
    bool ok = leser->TryGetOutline(gid, m);
    if (ergebnis) *ergebnis = ok;
    return m.Alles();
  }
};

// Between two off-curve points lies an implied on-curve point halfway: in b0123 the controls 0 0
// and 100 0 give 50 0. With no on-curve point at all, as in quad4, the contour starts at such a
// midpoint, 0 50 between the controls 0 100 and 0 0. Each contour returns to its start with an
// explicit segment, since the readers never call Close.
TEST_F(Umrisse, ContoursStartAtTheFirstOnCurvePoint) {
  struct Fall {
    const char* glyph;
    std::string erwartet;
  };
  const std::vector<Fall> faelle = {
      {"quad4", "M 0 50 Q 0 0 50 0 Q 100 0 100 50 Q 100 100 50 100 Q 0 100 0 50"},
      {"a012", "M 0 0 Q 50 100 100 0 L 0 0"},
      {"b0123", "M 100 100 L 0 100 Q 0 0 50 0 Q 100 0 100 100"},
      {"zwei", "M 0 0 L 10 0 L 10 10 L 0 0 M 20 20 Q 40 60 60 20 Q 40 -20 20 20"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.glyph);
    bool ok = false;
    EXPECT_EQ(Umriss(Gid(f.glyph), &ok), f.erwartet);
    EXPECT_TRUE(ok);
  }
}

// Raising a quadratic to a cubic moves each end two thirds of the way to the control point. From 0
// 0 with control 50 100 this gives 33.33 66.67, and from the end 100 0 it gives 66.67 66.67.
TEST_F(Umrisse, SinksWithoutQuadraticsGetExactCubics) {
  KubischeMitschrift k;
  ASSERT_TRUE(leser->TryGetOutline(Gid("a012"), k));
  EXPECT_EQ(k.innen.Alles(), "M 0 0 C 33.33333333 66.66666667 66.66666667 66.66666667 100 0 L 0 0");
}

TEST_F(Umrisse, PointsMatchFontTools) {
  for (const auto& g : kUmrissPunkte) {
    SCOPED_TRACE(g.name);
    // The expected coordinates lie flat as x, y, x, y, hence twice the point count. Both ASSERTs
    // must precede the inner loop, which dereferences the optional and indexes both lists.
    auto punkte = leser->GlyphPoints(g.gid);
    ASSERT_TRUE(punkte);
    ASSERT_EQ(punkte->size() * 2, g.punkte.size());
    for (std::size_t i = 0; i < punkte->size(); ++i) {
      EXPECT_NEAR((*punkte)[i].x, g.punkte[2 * i], 1e-9) << i;
      EXPECT_NEAR((*punkte)[i].y, g.punkte[2 * i + 1], 1e-9) << i;
    }
  }
}

// The glyph just past each limit sits directly after the one that still meets it, hence the `+ 1`
// on the looked-up number.
TEST_F(Umrisse, Limits) {
  bool ok = false;
  Umriss(Gid("p20000"), &ok);
  EXPECT_TRUE(ok) << "20,000 points are allowed";
  EXPECT_EQ(Umriss(Gid("p20000") + 1, &ok), "");
  EXPECT_FALSE(ok) << "20,001 points are not";

  Umriss(Gid("nest10"), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Umriss(Gid("nest10") + 1, &ok), "");
  EXPECT_FALSE(ok) << "the simple glyph would be drawn at depth 11";
  // Comparing with a plain vector holds only if the optional has a value: a part nested too deep
  // contributes no points, but the request itself is not answered with none.
  EXPECT_EQ(leser->GlyphPoints(Gid("nest10") + 1), std::vector<GlyphPunkt>{});

  EXPECT_FALSE(leser->TryGetOutline(-1, *std::make_unique<Mitschrift>()));
  EXPECT_FALSE(leser->TryGetOutline(font->NumGlyphs(), *std::make_unique<Mitschrift>()));
}

// The first part is moved by 5 and keeps its three points. The second asks to be placed by point
// numbers that do not exist, so its four points stay at their own coordinates.
TEST_F(Umrisse, PointNumbersOutOfRangePlaceAtZero) {
  auto punkte = leser->GlyphPoints(Gid("punkt") + 1);
  ASSERT_TRUE(punkte);
  std::vector<GlyphPunkt> erwartet = {{5, 0}, {55, 100}, {105, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_EQ(*punkte, erwartet);
}

TEST_F(Umrisse, Bounds) {
  // Filled with other values first, so the comparison with an empty box proves that a failed call
  // resets it.
  GlyphBox box{1, 2, 3, 4};
  EXPECT_FALSE(leser->TryGetBounds(Gid("space"), box));
  EXPECT_EQ(box, GlyphBox{});
  ASSERT_TRUE(leser->TryGetBounds(Gid("punkt") + 1, box));
  // The points of this glyph span 0 to 105 and 0 to 100, so this box can only come from the header
  // and not from a calculation.
  EXPECT_EQ(box, (GlyphBox{-1, -2, 3, 4})) << "a composite's header box, as stored";
  ASSERT_TRUE(leser->TryGetBounds(Gid("b0123"), box));
  EXPECT_EQ(box, (GlyphBox{0, 0, 100, 100}));
  EXPECT_FALSE(leser->TryGetBounds(font->NumGlyphs(), box));
  EXPECT_EQ(box.Text(), "GlyphBox { xMin = 0, yMin = 0, xMax = 0, yMax = 0 }");
}

std::shared_ptr<const GlyphBoundsReader> LeserFuer(const std::vector<Bytes>& glyphen,
                                                   std::vector<SfntWriter::Tabelle> weitere = {}) {
  auto daten = std::make_shared<Bytes>(GlyfSchrift(glyphen, std::move(weitere)));
  return GlyphBoundsReader::Create(TrueTypeFont::ParseEigene(*daten));
}

// One contour of three on-curve points, numbered 0 to 2 in this order; the point-matching case
// below relies on those numbers.
const Bytes kDreieck = EinfacherGlyph({{{0, 0, true}, {10, 0, true}, {0, 10, true}}});

// A part is written as flags, glyph number and arguments. Flag 2 makes the arguments an x and y
// offset; without it they are point numbers, first in the parts already placed, then in the new
// part.
TEST(GlyphBoundsReader, DamagedCompositesDrawWhatTheyCan) {
  struct Fall {
    const char* name;
    std::vector<Bytes> glyphen;
    int glyph;
    bool ergebnis;
    std::string erwartet;
  };
  // With both scale flags set, the single scale wins: 0x2000 is 0.5 in 2.14 fixed point, so 10
  // becomes 5. In the matching case, point 1 of the first triangle is 10 0 and point 2 of the
  // second is 0 10, so the second moves by 10 -10.
  const std::vector<Fall> faelle = {
      {"zweiter Teil ausserhalb",
       {kDreieck, ZusammengesetzterGlyph({{2, 0, {0, 0}}, {2, 999, {0, 0}}, {2, 0, {100, 0}}})},
       1,
       true,
       "M 0 0 L 10 0 L 0 10 L 0 0 M 100 0 L 110 0 L 100 10 L 100 0"},
      {"Skalierung vor 2x2",
       {kDreieck, ZusammengesetzterGlyph({{2 | 0x0008 | 0x0080, 0, {0, 0, 0x2000}}})},
       1,
       true,
       "M 0 0 L 5 0 L 0 5 L 0 0"},
      {"Teil abgeschnitten",
       {kDreieck,
        [] {
          // The second part announces four matrix values but the data ends after its two
          // arguments. It is dropped, and the first part, moved by 7, still counts as a result.
          auto g = ZusammengesetzterGlyph({{2, 0, {7, 0}}, {2 | 0x0080, 0, {0, 0}}});
          return g;
        }()},
       1,
       true,
       "M 7 0 L 17 0 L 7 10 L 7 0"},
      {"Punktnummern ausserhalb",
       {kDreieck, ZusammengesetzterGlyph({{2, 0, {3, 0}}, {0x0001, 0, {40, 1}}})},
       1,
       true,
       "M 3 0 L 13 0 L 3 10 L 3 0 M 0 0 L 10 0 L 0 10 L 0 0"},
      {"Punkte passen aufeinander",
       {kDreieck, ZusammengesetzterGlyph({{2, 0, {0, 0}}, {0x0001, 0, {1, 2}}})},
       1,
       true,
       "M 0 0 L 10 0 L 0 10 L 0 0 M 10 -10 L 20 -10 L 10 0 L 10 -10"},
      {"Konturzahl 0 mit Inhalt",
       {[] {
         auto g = kDreieck;
         // Byte 1 is the low half of the big-endian contour count, so the count drops from 1 to 0
         // while the point data stays.
         g[1] = 0;
         return g;
       }()},
       0,
       false,
       ""},
      {"Endpunkt ausserhalb",
       {[] {
         // end points 1, 0, 3: the second contour would end before it starts
         auto g = EinfacherGlyph({{{0, 0, true}, {10, 0, true}}, {{5, 5, true}}, {{6, 6, true}}});
         // The end points follow the 10-byte glyph header at two bytes each, so offset 12 is the
         // second one. The contour before it is still drawn, the ones from there on are not.
         Setze16(g, 12, 0);
         return g;
       }()},
       0,
       true,
       "M 0 0 L 10 0 L 0 0"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto leser = LeserFuer(f.glyphen);
    Mitschrift m;
    EXPECT_EQ(leser->TryGetOutline(f.glyph, m), f.ergebnis);
    EXPECT_EQ(m.Alles(), f.erwartet);
  }
}

TEST(GlyphBoundsReader, FanningCompositesStopAtTheBudget) {
  // Each level holds four copies of the one below: 4^10 simple glyphs at the bottom.
  std::vector<Bytes> glyphen = {kDreieck};
  // Glyph i refers only to glyph i - 1, so glyph 10 nests exactly as deep as allowed. It is
  // therefore the number of parts that stops it, not the depth.
  for (int i = 1; i <= 10; ++i) {
    std::uint16_t unten = static_cast<std::uint16_t>(i - 1);
    glyphen.push_back(
        ZusammengesetzterGlyph({{2, unten, {0, 0}}, {2, unten, {1, 0}}, {2, unten, {2, 0}}, {2, unten, {3, 0}}}));
  }
  auto leser = LeserFuer(glyphen);
  // Counts only MoveTo, which comes once per contour and so once per triangle drawn.
  struct Zaehler : IGlyphOutlineSink {
    std::int64_t n = 0;
    void MoveTo(double, double) override { ++n; }
    void LineTo(double, double) override {}
    void CubicTo(double, double, double, double, double, double) override {}
    void Close() override {}
  };
  Zaehler z;
  EXPECT_FALSE(leser->TryGetOutline(10, z)) << "answered like a damaged glyph";
  EXPECT_LE(z.n, GlyphBoundsReader::kMaxTeileJeAuftrag);
  EXPECT_FALSE(leser->GlyphPoints(10));
  Zaehler klein;
  EXPECT_TRUE(leser->TryGetOutline(5, klein)) << "4^5 = 1024 parts are within the budget";
  EXPECT_EQ(klein.n, 1024);
}

// The slow font of the fuzz campaign: 65,535 glyphs of 980,000 points each in 1.5 MB.
TEST(GlyphBoundsReader, HostileFaceStopsAtItsBudget) {
  const Bytes daten = PunkteSchrift();
  EXPECT_LT(daten.size(), 1600000u);
  auto leser = GlyphBoundsReader::Create(TrueTypeFont::Parse(daten));
  ASSERT_EQ(leser->Font().NumGlyphs(), 65535);
  EXPECT_EQ(leser->Meldung(), "");
  std::int32_t gezeichnet = 0, erste = -1;
  for (std::int32_t g = 0; g < 65535; ++g) {
    Zaehler z;
    if (leser->TryGetOutline(g, z)) {
      ++gezeichnet;
      // The glyph is 49 copies of a simple glyph with 20,000 points. Each copy takes 20,001 calls,
      // one more than its points because of the segment back to the start.
      if (g >= 2) {
        EXPECT_EQ(z.n, 49 * 20001) << g;
      }
    } else {
      EXPECT_EQ(z.n, 0) << g;
      if (erste < 0) erste = g;
    }
  }
  // glyph 0, glyph 1 and then 980,000 points a glyph until 2^25 are spent
  const std::int64_t erwartet = 2 + (GlyphBoundsReader::kMaxPunkteJeSchrift - 1000000) / 980000 + 1;
  // 2^25 is 33,554,432; less 1,000,000 and divided by 980,000 this leaves 33 whole glyphs. The
  // final 1 is the glyph that crosses the limit, which is still answered because cost is charged
  // after the work. That makes 36, so glyphs 0 to 35 are drawn. Both counts being equal shows that
  // no later glyph succeeds.
  EXPECT_EQ(gezeichnet, erwartet);
  EXPECT_EQ(erste, erwartet) << "every glyph after the budget answers none";
  EXPECT_TRUE(leser->Erschoepft());
  EXPECT_EQ(leser->Meldung(), GlyphBoundsReader::kErschoepft);
  // One request may overshoot the limit, for the same reason.
  EXPECT_LE(leser->VerbrauchtePunkte(),
            GlyphBoundsReader::kMaxPunkteJeSchrift + GlyphBoundsReader::kMaxPunkteJeAuftrag);
  // Glyph 3 was drawn above, yet a spent face refuses it as well.
  EXPECT_FALSE(leser->GlyphPoints(3));

  // Asking again for a glyph already paid for costs the face nothing more.
  auto zweiter = GlyphBoundsReader::Create(TrueTypeFont::ParseEigene(PunkteSchrift(4, 2)));
  for (int i = 0; i < 100; ++i) {
    Zaehler z;
    ASSERT_TRUE(zweiter->TryGetOutline(2, z));
  }
  // Two copies of 20,000 points, charged once for a hundred requests.
  EXPECT_EQ(zweiter->VerbrauchtePunkte(), 40000);
  EXPECT_TRUE(zweiter->GlyphPoints(2));
  EXPECT_EQ(zweiter->VerbrauchtePunkte(), 2 * 40000) << "points are a request of their own kind";
}

TEST(GlyphBoundsReader, RefusedOutlinesHandOverNothing) {
  // 51 copies of 20,000 points pass the request's budget at the 50th: nothing reaches the
  // sink, where before 49 copies did.
  auto leser = GlyphBoundsReader::Create(TrueTypeFont::ParseEigene(PunkteSchrift(3, 51)));
  Zaehler z;
  // 51 copies are 1,020,000 points against 1,000,000 per request. The face's own limit is far
  // larger and plays no part here.
  EXPECT_FALSE(leser->TryGetOutline(1, z));
  EXPECT_EQ(z.n, 0);
  Mitschrift m;
  EXPECT_TRUE(leser->TryGetOutline(0, m)) << "the simple glyph alone is within it";
  EXPECT_EQ(m.zeilen.size(), 20001u);
}

TEST(GlyphBoundsReader, SinkErrorsAndCreate) {
  // MoveTo is inherited and still records, so exactly one call is kept before the first LineTo
  // throws. The reader turns that error into a plain false.
  struct Werfer : Mitschrift {
    void LineTo(double, double) override { throw basis::DatenFehler("Senke: kaputt."); }
  };
  auto leser = LeserFuer({kDreieck});
  Werfer w;
  EXPECT_FALSE(leser->TryGetOutline(0, w));
  EXPECT_EQ(w.zeilen.size(), 1u) << "what was sent stays sent";
  EXPECT_THROW(GlyphBoundsReader::Create(nullptr), basis::ArgumentNullFehler);

  // A CFF font without glyf: nothing is found, nothing is raised.
  auto daten = std::make_shared<Bytes>(SfntWriter::Write(
      0x4F54544F, {{"head", Head()}, {"hhea", Hhea(1, 1, 1)}, {"maxp", Maxp(3)}, {"CFF ", Bytes{1, 2, 3}}}));
  // Three bytes are no usable CFF table, so Create falls back to glyf mode, where this font has no
  // outlines to offer.
  auto cff = GlyphBoundsReader::Create(TrueTypeFont::ParseEigene(*daten));
  for (int g = 0; g < 3; ++g) {
    Mitschrift m;
    GlyphBox box;
    EXPECT_FALSE(cff->TryGetOutline(g, m));
    EXPECT_FALSE(cff->TryGetBounds(g, box));
  }
}

}  // namespace
}  // namespace varnek::fonts
