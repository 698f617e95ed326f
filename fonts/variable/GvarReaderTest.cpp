/*
 * Tests the decoding steps of GvarReader one by one, then Iup, and last whole glyphs from the
 * embedded font kVariabel. Packer wraps packed bytes in an otherwise empty gvar, so the run
 * decoders can be called directly, and Kontur builds a simple glyph from a list of points. Many
 * cases check the end position too, because the reader finds the next packed run only by where the
 * last one stopped.
 */
#include "fonts/variable/GvarReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fonts/TrueTypeFont.h"
#include "fonts/variable/Iup.h"
#include "fonts/variable/Variabelschriften.inc"

namespace varnek::fonts {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A gvar without glyphs whose packed data follow its header at byte 22.
GvarReader Packer(const Bytes& nutzlast) {
  // The header takes 20 bytes, and the constructor reads one 16-bit offset even for zero glyphs.
  // All are zero, so there are no shared tuples and the payload begins at 22.
  Bytes b(22, 0);
  b.insert(b.end(), nutzlast.begin(), nutzlast.end());
  return GvarReader(b, 0, 1, 0);
}

// One contour, all points on the curve, with a glyph's unvaried coordinates.
MutableGlyph Kontur(const std::vector<std::pair<int, int>>& punkte) {
  // The glyph header: one contour and a bounding box of zeros.
  Bytes g = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  g.push_back(0);
  // The contour's end point is the index of its last point, in one byte here, so the list needs 1
  // to 256 points.
  g.push_back(static_cast<std::uint8_t>(punkte.size() - 1));
  g.push_back(0);
  g.push_back(0);
  // Flag 1 means on the curve with neither the short nor the same bits, so both coordinates follow
  // as 16-bit differences from the previous point, first all x and then all y.
  for (std::size_t i = 0; i < punkte.size(); ++i) g.push_back(1);
  int vorher = 0;
  for (const auto& [x, y] : punkte) {
    g.push_back(static_cast<std::uint8_t>((x - vorher) >> 8));
    g.push_back(static_cast<std::uint8_t>(x - vorher));
    vorher = x;
  }
  vorher = 0;
  for (const auto& [x, y] : punkte) {
    g.push_back(static_cast<std::uint8_t>((y - vorher) >> 8));
    g.push_back(static_cast<std::uint8_t>(y - vorher));
    vorher = y;
  }
  return MutableGlyph::Parse(g, 0, 500, 0);
}

TEST(GvarReader, Skalar) {
  struct Fall {
    const char* name;
    double c, peak;
    std::vector<double> start, ende;
    double erwartet;
  };
  const std::vector<Fall> faelle = {
      {"half way to the peak", 0.5, 1, {}, {}, 0.5},
      {"other side of zero", -0.5, 1, {}, {}, 0},
      {"at the peak", 1, 1, {}, {}, 1},
      {"negative peak", -0.25, -1, {}, {}, 0.25},
      {"intermediate rising", 0.35, 0.5, {0.2}, {0.8}, 0.5},
      {"intermediate falling", 0.7, 0.5, {0.2}, {0.8}, 1.0 / 3},
      {"outside the region", 0.9, 0.5, {0.2}, {0.8}, 0},
      // stored as it is: start above the peak is used, not ignored
      {"reversed region", 0.6, 0.5, {0.7}, {0.8}, 0},
      {"peak equals start", 0.6, 0.5, {0.5}, {0.8}, 2.0 / 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // An empty start stands for a tuple without a region and is passed as null, which makes Scalar
    // derive the range from the peak.
    const bool region = !f.start.empty();
    EXPECT_NEAR(GvarReader::Scalar({f.c}, {f.peak}, region ? &f.start : nullptr, region ? &f.ende : nullptr),
                f.erwartet, 1e-12);
  }
  // an axis with peak 0 takes no part; the factors multiply
  EXPECT_DOUBLE_EQ(GvarReader::Scalar({0.5, 0.9}, {1, 0}, nullptr, nullptr), 0.5);
  EXPECT_DOUBLE_EQ(GvarReader::Scalar({0.5, -0.5}, {1, -1}, nullptr, nullptr), 0.25);
}

TEST(GvarReader, GepackteDeltas) {
  struct Fall {
    const char* name;
    Bytes daten;
    std::int32_t anzahl;
    std::vector<std::int32_t> erwartet;
    std::int64_t ende;
  };
  // The control byte holds the run length less one. 0x41 announces two words, 0x8000 and 0x012C,
  // which are -32768 and 300. 0x83 gives four zeros, and of the two bytes 0x01 announces only the
  // first is needed, so reading stops at 3.
  const std::vector<Fall> faelle = {
      {"0xC2 zeros", {0xC2}, 3, {0, 0, 0}, 1},
      {"bytes", {0x02, 0xFF, 0x05, 0x80}, 3, {-1, 5, -128}, 4},
      {"words", {0x41, 0x80, 0x00, 0x01, 0x2C}, 2, {-32768, 300}, 5},
      {"run cut at the count", {0x83, 0x01, 0x07}, 5, {0, 0, 0, 0, 7}, 3},
      {"mixed", {0x80, 0x40, 0x12, 0x34}, 2, {0, 0x1234}, 4},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    GvarReader r = Packer(f.daten);
    std::int64_t p = 22;
    EXPECT_EQ(r.ReadPackedDeltas(p, f.anzahl), f.erwartet);
    // The y deltas start right behind the x deltas, so a wrong end position would spoil them even
    // if the values were right.
    EXPECT_EQ(p - 22, f.ende);
  }
  // Six bytes are announced and one is there: the reader throws rather than returning a shorter
  // list.
  GvarReader kurz = Packer({0x05, 1});
  std::int64_t p = 22;
  EXPECT_THROW(kurz.ReadPackedDeltas(p, 6), basis::BereichFehler);
}

TEST(GvarReader, Gepacktepunktnummern) {
  // 0x81 0x02: 258 numbers, in runs of 128 bytes, 128 words and 2 bytes
  Bytes d = {0x81, 0x02, 0x7F};
  for (int i = 0; i < 128; ++i) d.push_back(1);
  d.push_back(0xFF);
  for (int i = 0; i < 128; ++i) {
    d.push_back(0);
    d.push_back(2);
  }
  d.push_back(0x01);
  d.push_back(3);
  d.push_back(4);
  GvarReader r = Packer(d);
  std::int64_t p = 22;
  auto punkte = r.ReadPointNumbers(p);
  ASSERT_TRUE(punkte.has_value());
  ASSERT_EQ(punkte->size(), 258u);
  EXPECT_EQ((*punkte)[0], 1);
  EXPECT_EQ((*punkte)[127], 128);
  // The first run adds up to 128, and each word of the second adds 2: 130 here, 128 + 256 = 384 at
  // index 255. The last two bytes add 3 and 4, which gives 391.
  EXPECT_EQ((*punkte)[128], 130);
  EXPECT_EQ((*punkte)[255], 384);
  EXPECT_EQ((*punkte)[257], 391);
  EXPECT_EQ(p - 22, static_cast<std::int64_t>(d.size()));

  GvarReader alle = Packer({0x00});
  p = 22;
  EXPECT_FALSE(alle.ReadPointNumbers(p).has_value());
  EXPECT_EQ(p, 23);
  // a run longer than the count is cut
  GvarReader lang = Packer({0x02, 0x05, 1, 1, 1, 1, 1, 1});
  p = 22;
  EXPECT_EQ(*lang.ReadPointNumbers(p), (std::vector<std::uint16_t>{1, 2}));
  // The count, the control byte and the two differences used make four bytes; the other four of
  // the run aren't read.
  EXPECT_EQ(p, 26);
}

TEST(Iup, Segment) {
  EXPECT_DOUBLE_EQ(Iup::Segment(50, 0, 0, 100, 20), 10);
  EXPECT_DOUBLE_EQ(Iup::Segment(50, 100, 20, 0, 0), 10);  // references swapped
  // Outside the two references a point takes the delta of the nearer one; nothing is extrapolated.
  EXPECT_DOUBLE_EQ(Iup::Segment(-5, 0, 3, 100, 20), 3);
  EXPECT_DOUBLE_EQ(Iup::Segment(150, 0, 3, 100, 20), 20);
  // References at the same coordinate give no slope: differing deltas yield 0, equal ones are
  // kept.
  EXPECT_DOUBLE_EQ(Iup::Segment(7, 100, 10, 100, 30), 0);
  EXPECT_DOUBLE_EQ(Iup::Segment(7, 100, 10, 100, 10), 10);
}

TEST(Iup, KonturenUndPhantompunkte) {
  struct Fall {
    const char* name;
    std::vector<std::pair<int, int>> punkte;
    std::vector<int> beruehrt;
    std::vector<double> dx;  // the touched entries set, the rest what they should become
  };
  // In the wrapping case the gap after point 3 runs over the contour's end to point 0. Its x of
  // 100 is halfway between 200 and 0, so it gets 10, half of 20.
  const std::vector<Fall> faelle = {
      // references 1 and 3 share x 100: the points between get 0 where their deltas differ
      {"equal references", {{0, 0}, {100, 100}, {200, 0}, {100, -100}}, {1, 3}, {0, 10, 0, 30}},
      {"one touched point", {{0, 0}, {100, 100}, {200, 0}}, {1}, {7, 7, 7}},
      {"between and outside", {{0, 0}, {50, 10}, {100, 0}, {150, 5}}, {0, 2}, {0, 10, 20, 20}},
      {"wrapping", {{100, 0}, {0, 0}, {50, 0}, {200, 0}}, {1, 3}, {10, 0, 5, 20}},
      {"none touched", {{0, 0}, {1, 1}}, {}, {0, 0}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    MutableGlyph g = Kontur(f.punkte);
    const std::size_t P = g.X().size();
    std::vector<double> dx(P, 0), dy(P, 0);
    std::vector<bool> t(P, false);
    for (int i : f.beruehrt) {
      // Only touched points are seeded and the others start at 0, so their expected values must
      // come from the interpolation.
      dx[static_cast<std::size_t>(i)] = f.dx[static_cast<std::size_t>(i)];
      t[static_cast<std::size_t>(i)] = true;
    }
    Iup::Interpolate(g, dx, dy, t);
    for (std::size_t i = 0; i < f.dx.size(); ++i) EXPECT_DOUBLE_EQ(dx[i], f.dx[i]) << i;
    for (std::size_t i = f.dx.size(); i < P; ++i) EXPECT_EQ(dx[i], 0) << "phantom " << i;
  }
}

TEST(GvarReader, TupelMitPunktlisteLaesstPhantomeStehen) {
  MutableGlyph g = Kontur({{0, 0}, {100, 0}, {100, 100}});
  std::vector<double> dx(g.X().size(), 0), dy(g.X().size(), 0);
  // Point 9 lies past the glyph's seven points, so its 99s are dropped. That leaves point 0 as the
  // only touched one, and the whole contour takes its deltas: 4 * 0.5 = 2 and 2 * 0.5 = 1.
  GvarReader::AccumulateTuple(g, false, {0, 9}, {4, 99}, {2, 99}, 0.5, dx, dy);
  EXPECT_EQ(dx, (std::vector<double>{2, 2, 2, 0, 0, 0, 0}));
  EXPECT_EQ(dy, (std::vector<double>{1, 1, 1, 0, 0, 0, 0}));
  // all points: the phantom points too, as far as deltas reach
  GvarReader::AccumulateTuple(g, true, {}, {1, 1, 1, 1, 6}, {0, 0, 0, 0, 0}, 1.0 / 3, dx, dy);
  // The fifth delta adds 6 / 3 to an advance phantom that was still 0; index 5 has no delta and
  // stays.
  EXPECT_DOUBLE_EQ(dx[4], 2.0);
  EXPECT_EQ(dx[5], 0);
}

TEST(GvarReader, GlyphOhneDatenHatNullDeltas) {
  Bytes b(kVariabel, kVariabel + sizeof kVariabel);
  auto f = TrueTypeFont::ParseEigene(b);
  std::int32_t o = 0, l = 0;
  ASSERT_TRUE(f->TryGetTable("gvar", o, l));
  GvarReader r(f->FontData(), o, 2, f->NumGlyphs());
  MutableGlyph g = Kontur({{0, 0}, {1, 1}, {2, 0}});
  // Glyphs 0 and 1 have no variation data; the glyph count and 60000 lie past the offsets. Both
  // kinds give zeros for 3 points and 4 phantom points, without an error.
  for (std::int32_t gid : {0, 1, f->NumGlyphs(), 60000}) {
    SCOPED_TRACE(gid);
    auto [dx, dy] = r.ComputeDeltas(gid, {1, -1}, g);
    EXPECT_EQ(dx, std::vector<double>(7, 0));
    EXPECT_EQ(dy, std::vector<double>(7, 0));
  }
  // dreieck at wght 1: every point +10, the advance phantom +20
  auto [dx, dy] = r.ComputeDeltas(2, {1, 0}, g);
  EXPECT_EQ(dx, (std::vector<double>{10, 10, 10, 0, 20, 0, 0}));

  // the decoding budget: one all-points tuple of 7 points costs 3 x 7
  GvarReader knapp(f->FontData(), o, 2, f->NumGlyphs(), 21);
  // The first call uses up the 21 exactly, which is still allowed. The budget isn't refilled, so
  // the same call then fails.
  EXPECT_NO_THROW(knapp.ComputeDeltas(2, {1, 0}, g));
  EXPECT_THROW(knapp.ComputeDeltas(2, {1, 0}, g), basis::DatenFehler);
  // a zero scalar costs nothing
  GvarReader leer(f->FontData(), o, 2, f->NumGlyphs(), 0);
  // At the default position the tuples have no weight and are skipped before the budget is
  // charged, so even a budget of 0 is enough.
  EXPECT_NO_THROW(leer.ComputeDeltas(2, {0, 0}, g));
}

}  // namespace
}  // namespace varnek::fonts
