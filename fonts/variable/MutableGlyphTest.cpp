/*
 * Checks parsing, varying and encoding of single glyphs on hand-built byte strings. Dreieck
 * supplies a simple glyph and Zusammengesetzt the start of a composite, to which each test appends
 * the transform and instruction bytes its flags call for. Most tests parse such bytes, then
 * compare coordinates, components or the encoded bytes with values worked out by hand.
 */
#include "fonts/variable/MutableGlyph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basis/Fehler.h"

namespace varnek::fonts {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends big-endian and drops the bits above 16, as the font format stores its words.
void U16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}

// x 30, 100, 200 in the short forms (X_SHORT with and without the sign bit, and a word).
Bytes Dreieck() {
  Bytes g;
  U16(g, 1);
  // The box in the header is all zero, yet the test below expects XMin 30: Parse takes it from the
  // points.
  for (int i = 0; i < 4; ++i) U16(g, 0);
  U16(g, 2);  // end point
  U16(g, 2);  // instructions
  g.push_back(0xB0);
  g.push_back(0x01);
  g.push_back(0x01 | 0x02 | 0x10 | 0x20);  // x +30, y same
  g.push_back(0x00 | 0x02 | 0x10);         // x +70, y word
  g.push_back(0x01 | 0x20);                // x word, y same
  g.push_back(30);
  g.push_back(70);
  U16(g, 100);
  // The only y step: point 1 rises to 50, and point 2 repeats that value through its flag.
  U16(g, 50);
  return g;
}

TEST(MutableGlyph, EinfacheGlypheMitPhantompunkten) {
  const Bytes g = Dreieck();
  MutableGlyph m = MutableGlyph::Parse(g, 0, 500, 20);
  EXPECT_FALSE(m.IsComposite());
  EXPECT_EQ(m.PointCount(), 3);
  EXPECT_EQ(m.XMin(), 30);
  // The phantom points follow the outline: 30 - 20 = 10 for the origin, 10 + 500 = 510 for the
  // advance.
  EXPECT_EQ(m.X(), (std::vector<std::int32_t>{30, 100, 200, 10, 510, 0, 0}));
  EXPECT_EQ(m.Y(), (std::vector<std::int32_t>{0, 50, 50, 0, 0, 0, 0}));
  EXPECT_EQ(m.OnCurve(), (std::vector<bool>{true, false, true, false, false, false, false}));
  EXPECT_EQ(m.Instructions(), (Bytes{0xB0, 0x01}));

  // the long form: flags 0 or 1, word deltas, the box from the points
  const Bytes e = m.Encode();
  Bytes erwartet;
  // One contour, the box 30, 0, 200, 50, the end point 2 and the instruction length 2.
  for (int v : {1, 30, 0, 200, 50, 2, 2}) U16(erwartet, static_cast<std::uint32_t>(v));
  erwartet.insert(erwartet.end(), {0xB0, 0x01, 1, 0, 1});
  for (int v : {30, 70, 100, 0, 50, 0}) U16(erwartet, static_cast<std::uint32_t>(v));
  EXPECT_EQ(e, erwartet);
  // Advance and bearing are not part of the glyph bytes, so the same values must be passed again
  // to get equal phantom points.
  MutableGlyph wieder = MutableGlyph::Parse(e, 0, 500, 20);
  EXPECT_EQ(wieder.X(), m.X());
  EXPECT_EQ(wieder.Y(), m.Y());
  EXPECT_EQ(wieder.EndPoints(), m.EndPoints());
  EXPECT_EQ(wieder.OnCurve(), m.OnCurve());
}

// The repeat count of 200 far exceeds the two points left, and parsing must stop at the third.
TEST(MutableGlyph, WiederholungEndetAmLetztenPunkt) {
  Bytes g;
  U16(g, 1);
  for (int i = 0; i < 4; ++i) U16(g, 0);
  U16(g, 2);
  U16(g, 0);
  g.push_back(0x01 | 0x08 | 0x10 | 0x20);  // on, repeat, x and y same
  g.push_back(200);
  MutableGlyph m = MutableGlyph::Parse(g, 0, 100, 0);
  EXPECT_EQ(m.PointCount(), 3);
  EXPECT_EQ(m.X(), (std::vector<std::int32_t>{0, 0, 0, 0, 100, 0, 0}));

  // Without the count byte the repeat flag leads to a read past the end.
  Bytes kurz(g.begin(), g.end() - 1);
  EXPECT_THROW(MutableGlyph::Parse(kurz, 0, 100, 0), basis::BereichFehler);
}

// Zero contours with two instruction bytes: the instructions are read, but encoding yields
// nothing.
TEST(MutableGlyph, OhnePunkteKeineBytes) {
  Bytes g;
  U16(g, 0);
  for (int i = 0; i < 4; ++i) U16(g, 0);
  U16(g, 2);
  g.push_back(1);
  g.push_back(2);
  MutableGlyph m = MutableGlyph::Parse(g, 0, 300, 0);
  EXPECT_EQ(m.Instructions().size(), 2u);
  EXPECT_TRUE(m.Encode().empty());
  MutableGlyph leer = MutableGlyph::Empty(640);
  EXPECT_TRUE(leer.IsEmpty());
  // With bearing 0 the origin lies at 0 and the advance point at 640.
  EXPECT_EQ(leer.X(), (std::vector<std::int32_t>{0, 640, 0, 0}));
  EXPECT_TRUE(leer.Encode().empty());
}

TEST(MutableGlyph, DeltasRundenHalbeAuf) {
  const Bytes g = Dreieck();
  MutableGlyph m = MutableGlyph::Parse(g, 0, 500, 20);
  const double nan = std::nan("");
  // In x, 0.5 rounds to 1, -0.5 to 0 and -1.5 to -1, so 510 becomes 509; NaN adds nothing and 1e12
  // saturates. In y, -0.49 rounds to 0 and 2.5 to 3.
  m.ApplyDeltas({0.5, -0.5, nan, 1e12, -1.5, 0, 0}, {-0.49, 2.5, 0, 0, 0, 0, -1e12});
  EXPECT_EQ(m.X(), (std::vector<std::int32_t>{31, 100, 200, std::numeric_limits<std::int32_t>::max(), 509, 0, 0}));
  EXPECT_EQ(m.Y(), (std::vector<std::int32_t>{0, 53, 50, 0, 0, 0, std::numeric_limits<std::int32_t>::min()}));
  // One delta for seven coordinates is rejected.
  EXPECT_THROW(m.ApplyDeltas({0}, {0}), basis::ArgumentFehler);
}

// Two components: glyph 4 at (3, -4) as bytes, glyph 5 placed by points 2 and 1; the second
// carries a two-by-two transform and WE_HAVE_INSTRUCTIONS.
Bytes Zusammengesetzt(std::uint16_t zweiteFlags) {
  Bytes g;
  // Read as a signed word this is -1, which sends Parse to ParseComposite.
  U16(g, 0xFFFF);
  U16(g, static_cast<std::uint32_t>(-7) & 0xFFFF);
  // Filler for the rest of the box; the encoded glyph must not carry these values over.
  for (int i = 0; i < 3; ++i) U16(g, 99);
  U16(g, 0x0002 | 0x0020);
  U16(g, 4);
  g.push_back(3);
  g.push_back(0xFC);
  // None of the values passed here contains 0x0020, so this component ends the list.
  U16(g, zweiteFlags);
  U16(g, 5);
  g.push_back(2);
  g.push_back(1);
  return g;
}

TEST(MutableGlyph, ZusammengesetzteGlyphe) {
  Bytes g = Zusammengesetzt(0x0080 | 0x0100);
  // In 2.14 fixed point these are 1, 0.25, -0.25 and 0.5.
  for (int v : {0x4000, 0x1000, 0xF000, 0x2000}) U16(g, static_cast<std::uint32_t>(v));
  U16(g, 1);
  g.push_back(0x2A);
  MutableGlyph m = MutableGlyph::Parse(g, 0, 600, -7);
  ASSERT_TRUE(m.IsComposite());
  EXPECT_EQ(m.PointCount(), 2);
  EXPECT_EQ(m.XMin(), -7);
  // The first two values are the arguments 3 and 2. The origin is xMin minus bearing, -7 - (-7) =
  // 0.
  EXPECT_EQ(m.X(), (std::vector<std::int32_t>{3, 2, 0, 600, 0, 0}));
  EXPECT_EQ(m.Instructions(), (Bytes{0x2A}));
  const auto teile = m.Components();
  ASSERT_EQ(teile.size(), 2u);
  EXPECT_EQ(teile[0], (MutableGlyph::Component{4, 1, 0, 0, 1, 3, -4, true, false}));
  EXPECT_EQ(teile[1], (MutableGlyph::Component{5, 1, 0.25, -0.25, 0.5, 2, 1, false, false}));
  EXPECT_EQ(
      teile[0].Text(),
      "Component { GlyphIndex = 4, A = 1, B = 0, C = 0, D = 1, Ex = 3, Ey = -4, IsXy = True, ArgsAreWords = False }");

  // +200 on the offset: now words; the point numbers stay bytes; no bounds: a zero box
  std::vector<double> dx(6, 0), dy(6, 0);
  dx[0] = 200;
  m.ApplyDeltas(dx, dy);
  Bytes erwartet;
  for (int v : {-1, 0, 0, 0, 0}) U16(erwartet, static_cast<std::uint32_t>(v) & 0xFFFF);
  // 0x0023 is the stored 0x0022 plus the bit for word arguments, needed because 3 + 200 = 203
  // exceeds 127.
  for (int v : {0x0023, 4, 203, -4}) U16(erwartet, static_cast<std::uint32_t>(v) & 0xFFFF);
  U16(erwartet, 0x0180);
  U16(erwartet, 5);
  erwartet.insert(erwartet.end(), {2, 1, 0x40, 0x00, 0x10, 0x00, 0xF0, 0x00, 0x20, 0x00, 0, 1, 0x2A});
  EXPECT_EQ(m.Encode(), erwartet);

  // 70000 does not fit 16 bits; 70000 - 65536 = 4464, which is 0x1170 in the bytes below.
  m.SetBounds(-1, -2, 3, 70000);
  const Bytes mitKasten = m.Encode();
  EXPECT_EQ(Bytes(mitKasten.begin() + 2, mitKasten.begin() + 10), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0, 3, 0x11, 0x70}));
}

TEST(MutableGlyph, TransformformenDerKomponente) {
  struct Fall {
    const char* name;
    std::uint16_t flags;
    Bytes transform;
    double a, b, c, d;
  };
  // The first case sets two transform flags but supplies only two bytes, so it parses correctly
  // only if the single scale takes precedence.
  const std::vector<Fall> faelle = {
      {"scale before two-by-two", 0x0008 | 0x0080, {0x20, 0x00}, 0.5, 0, 0, 0.5},
      {"x and y scale", 0x0040, {0x20, 0x00, 0xC0, 0x00}, 0.5, 0, 0, -1},
      {"none", 0, {}, 1, 0, 0, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bytes g = Zusammengesetzt(f.flags);
    g.insert(g.end(), f.transform.begin(), f.transform.end());
    MutableGlyph m = MutableGlyph::Parse(g, 0, 0, 0);
    const auto teil = m.Components().at(1);
    EXPECT_EQ(teil.A, f.a);
    EXPECT_EQ(teil.B, f.b);
    EXPECT_EQ(teil.C, f.c);
    EXPECT_EQ(teil.D, f.d);
    // the transform bytes go back as stored, right after the arguments
    const Bytes e = m.Encode();
    // Ten header bytes, then six per component for flags, glyph index and two byte arguments.
    EXPECT_EQ(e.size(), 10u + 6 + 6 + f.transform.size());
    EXPECT_EQ(Bytes(e.end() - static_cast<std::ptrdiff_t>(f.transform.size()), e.end()), f.transform);
  }
  // without an instruction length where WE_HAVE_INSTRUCTIONS says there is one
  EXPECT_THROW(MutableGlyph::Parse(Zusammengesetzt(0x0100), 0, 0, 0), basis::BereichFehler);
}

// A length of 0 must be written back, because the component flag still announces the field; equal
// sizes show that it was.
TEST(MutableGlyph, LeereAnweisungenBehaltenIhrLaengenfeld) {
  Bytes g = Zusammengesetzt(0x0100);
  U16(g, 0);
  MutableGlyph m = MutableGlyph::Parse(g, 0, 0, 0);
  EXPECT_TRUE(m.Instructions().empty());
  const Bytes e = m.Encode();
  MutableGlyph wieder = MutableGlyph::Parse(e, 0, 0, 0);
  EXPECT_EQ(wieder.Components(), m.Components());
  EXPECT_EQ(e.size(), g.size());
}

TEST(MutableGlyph, MinUndMax) {
  EXPECT_EQ(MutableGlyph::Min({5, -3, 9}, 2), -3);
  EXPECT_EQ(MutableGlyph::Max({5, -3, 9}, 2), 5);
  // A count of 0 still yields the first value; only an empty vector throws.
  EXPECT_EQ(MutableGlyph::Max({5, -3, 9}, 0), 5);
  EXPECT_THROW(MutableGlyph::Min({}, 0), std::out_of_range);
}

}  // namespace
}  // namespace varnek::fonts
