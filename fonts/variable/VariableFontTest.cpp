/*
 * Checks normalising, avar mapping, rounding and instancing of variable fonts against literal
 * values and stored instances. Fonts begin as embedded byte arrays: a test copies one, may patch
 * bytes in the copy, parses it, and then reads the resulting instance glyph by glyph or expects a
 * particular error. Patch positions come from parsing the copy first, so they have to be looked up
 * while its table directory is still readable.
 */
#include "fonts/variable/VariableFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <limits>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/variable/GlyfReader.h"
#include "fonts/variable/Variabelschriften.inc"
#include "fonts/variable/testhilfe/Instanzvergleich.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;
// Spelled out instead of using kVariationsdatenBeschaedigt, so a change to that constant's wording
// makes these tests fail.
const std::string kBeschaedigt = "Die Variationsdaten (glyf/gvar) der Schrift sind abgeschnitten oder beschaedigt.";

// Takes the array by reference so that its length comes with it; a bare pointer would not compile.
// Patching the returned copy leaves the embedded font intact for the other tests.
template <std::size_t N>
Bytes Kopie(const unsigned char (&d)[N]) {
  return Bytes(d, d + N);
}

TrueTypeFont::Zeiger Schrift(Bytes b) { return TrueTypeFont::ParseEigene(std::move(b)); }

// The offset counts from the start of the file. A missing tag is recorded as a failure but does
// not end the test.
std::int64_t TabelleBei(const Bytes& b, const char* tag) {
  auto f = Schrift(b);
  std::int32_t o = 0, l = 0;
  EXPECT_TRUE(f->TryGetTable(tag, o, l)) << tag;
  return o;
}

// OpenType numbers are big-endian: 0xFFF0 is stored as FF F0. The checked access throws if a patch
// lies outside the font.
void Setze16(Bytes& b, std::int64_t o, std::uint32_t v) {
  b.at(static_cast<std::size_t>(o)) = static_cast<std::uint8_t>(v >> 8);
  b.at(static_cast<std::size_t>(o) + 1) = static_cast<std::uint8_t>(v);
}
// High half first: 900u << 16 becomes 03 84 00 00, which is 900 in 16.16 fixed point.
void Setze32(Bytes& b, std::int64_t o, std::uint32_t v) {
  Setze16(b, o, v >> 16);
  Setze16(b, o + 2, v & 0xFFFF);
}

// The tag of a directory record renamed, so that the font lacks that table.
Bytes OhneTabelle(Bytes b, const char* tag) {
  const std::uint16_t n = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
  // Directory records of 16 bytes follow the 12-byte header, each starting with its tag. Changing
  // the fourth letter turns fvar into fvaQ; offsets, lengths and the table count stay valid.
  for (std::size_t r = 12; r < 12 + 16u * n; r += 16)
    if (std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(r))) b[r + 3] = 'Q';
  return b;
}

// The default is off centre, 300 above the minimum and 500 below the maximum, so a mix-up of the
// two sides shows in the results.
const VariationAxis kWght{"wght", 100, 400, 900};

TEST(VariableFont, NormalisiertAufDieAchse) {
  struct Fall {
    double wert, erwartet;
  };
  // Each side is scaled by its own span: (700 - 400) / 500 = 0.6, but (250 - 400) / 300 = -0.5.
  // 1000 and 50 lie outside the axis and clamp to its ends.
  for (const Fall& f :
       {Fall{700, 0.6}, Fall{250, -0.5}, Fall{1000, 1}, Fall{50, -1}, Fall{400, 0}, Fall{100, -1}, Fall{900, 1}}) {
    SCOPED_TRACE(f.wert);
    EXPECT_DOUBLE_EQ(VariableFont::Normalize(kWght, f.wert), f.erwartet);
  }
  // the default at the maximum, as with a slant axis
  EXPECT_DOUBLE_EQ(VariableFont::Normalize({"slnt", -10, 0, 0}, -5), -0.5);
  // 3 clamps to the maximum, which is also the default, so the upper span of zero must not end up
  // as a divisor.
  EXPECT_DOUBLE_EQ(VariableFont::Normalize({"slnt", -10, 0, 0}, 3), 0);
}

TEST(VariableFont, AchseMitMinUeberMaxIstBeschaedigt) {
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              VariableFont::Normalize({"wght", 900, 400, 100}, 500);
            }),
            kBeschaedigt);
  // in fvar: the axis list cannot be had, and instancing says why
  Bytes b = Kopie(kVariabel);
  const std::int64_t fvar = TabelleBei(b, "fvar");
  // Bytes 4 and 5 of fvar give the distance from the table start to the first axis record. In that
  // record the minimum lies at 4, the default at 8 and the maximum at 12.
  const std::int64_t achse = fvar + ((b[fvar + 4] << 8) | b[fvar + 5]);
  Setze32(b, achse + 4, 900u << 16);
  Setze32(b, achse + 12, 100u << 16);
  auto f = Schrift(b);
  const std::string erwartet = "fvar: Achse 'wght' hat Min > Max.";
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] { VariableFont::Axes(*f); }), erwartet);
  // The axis list has to be read before anything is normalised, or the general message from
  // Normalize would appear instead of the one naming the axis.
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] { VariableFont::Instantiate(f, {}); }), erwartet);
}

TEST(VariableFont, RundetAufDasF2Dot14Raster) {
  struct Fall {
    double wert, erwartet;
  };
  // 0.30001 * 16384 is about 4915.36 and goes down to 4915; 1.5 and 2.5 grid steps both land on 2.
  // Grid values are exact in a double, hence the exact comparison.
  for (const Fall& f : {Fall{0.30001, 4915.0 / 16384}, Fall{0.5 / 16384, 0}, Fall{1.5 / 16384, 2.0 / 16384},
                        Fall{2.5 / 16384, 2.0 / 16384}, Fall{-1.5 / 16384, -2.0 / 16384}, Fall{-1, -1}}) {
    SCOPED_TRACE(f.wert);
    EXPECT_EQ(VariableFont::Runde(f.wert), f.erwartet);
  }
}

TEST(VariableFont, AvarBildetAbschnittsweiseAb) {
  const std::vector<double> von{-1, 0, 0.5, 1}, nach{-1, 0, 0.8, 1};
  // 0.25 is halfway from 0 to 0.5, so it lands halfway from 0 to 0.8. Inputs beyond the first or
  // last entry take that entry's target.
  EXPECT_DOUBLE_EQ(VariableFont::RemapSegment(von, nach, 0.25), 0.4);
  EXPECT_DOUBLE_EQ(VariableFont::RemapSegment(von, nach, 0.75), 0.9);
  EXPECT_DOUBLE_EQ(VariableFont::RemapSegment(von, nach, -2), -1);
  EXPECT_DOUBLE_EQ(VariableFont::RemapSegment(von, nach, 2), 1);
  // two equal from values: the later target
  EXPECT_DOUBLE_EQ(VariableFont::RemapSegment({-1, 0, 0, 1}, {-1, 0.2, 0.6, 1}, 0), 0.2);
  EXPECT_TRUE(std::isnan(VariableFont::RemapSegment(von, nach, std::nan(""))));

  auto f = Schrift(Kopie(kVariabel));
  const auto karten = VariableFont::AvarSegments(*f);
  ASSERT_EQ(karten.size(), 2u);
  EXPECT_EQ(karten[0].first, von);
  std::vector<double> k{0.25, 0.25, 0.7};  // a third coordinate without a map stays
  VariableFont::ApplyAvar(*f, k);
  EXPECT_NEAR(k[0], 0.4, 1.0 / 16384);  // 0.8 is stored as 13107/16384
  EXPECT_DOUBLE_EQ(k[1], 0.25);
  EXPECT_DOUBLE_EQ(k[2], 0.7);
  std::vector<double> ohne{0.25};
  VariableFont::ApplyAvar(*Schrift(Kopie(kVariabelOhneAvar)), ohne);
  EXPECT_DOUBLE_EQ(ohne[0], 0.25);
}

TEST(VariableFont, ListetDieAchsen) {
  auto f = Schrift(Kopie(kVariabel));
  EXPECT_TRUE(VariableFont::IsVariable(*f));
  const auto achsen = VariableFont::Axes(*f);
  ASSERT_EQ(achsen.size(), 2u);
  EXPECT_EQ(achsen[0], kWght);
  EXPECT_EQ(achsen[1], (VariationAxis{"wdth", 75, 100, 100}));
  EXPECT_EQ(achsen[0].Text(), "VariationAxis { Tag = wght, Min = 100, Default = 400, Max = 900 }");
  const double nan = std::nan("");
  // Equality has to treat two NaN fields as the same, unlike the built-in comparison, and the hash
  // has to agree with it.
  EXPECT_EQ((VariationAxis{"x", nan, 0, 1}), (VariationAxis{"x", nan, 0, 1}));
  EXPECT_EQ(std::hash<VariationAxis>{}({"x", nan, 0, 1}), std::hash<VariationAxis>{}({"x", nan, 0, 1}));
  EXPECT_NE((VariationAxis{"x", 0, 0, 1}), (VariationAxis{"x", 0, 0, 2}));

  auto statisch = Schrift(OhneTabelle(Kopie(kVariabel), "fvar"));
  EXPECT_FALSE(VariableFont::IsVariable(*statisch));
  EXPECT_TRUE(VariableFont::Axes(*statisch).empty());

  Bytes kurz = Kopie(kVariabel);
  // Axes passes the bounds error on as it is, whereas ErwarteBeschaedigt expects Instantiate to
  // wrap one in a DatenFehler.
  Setze16(kurz, TabelleBei(kurz, "fvar") + 4, 0xFFF0);  // the axes past the end
  EXPECT_THROW(VariableFont::Axes(*Schrift(kurz)), basis::BereichFehler);
}

TEST(VariableFont, InstanzenWieFontTools) {
  auto f = Schrift(Kopie(kVariabel));
  for (const auto& punkt : kRaster) {
    std::string name;
    for (const auto& [tag, wert] : punkt.koord) name += tag + "=" + std::to_string(wert) + " ";
    SCOPED_TRACE(name);
    // Both fonts are parsed and compared by glyph content, so table order or a different glyph
    // encoding does not matter.
    auto unsere = Schrift(VariableFont::Instantiate(f, punkt.koord));
    auto orakel = Schrift(Bytes(punkt.instanz, punkt.instanz + punkt.laenge));
    test::VergleicheInstanzen(unsere, orakel);
    // An instance that kept fvar would still count as variable for IsVariable.
    for (const char* tag : {"fvar", "gvar", "avar", "STAT"}) EXPECT_FALSE(unsere->HatTabelle(tag)) << tag;
    EXPECT_TRUE(unsere->HatTabelle("GPOS"));
    EXPECT_EQ(unsere->Tables().size(), 11u);
  }
}

TEST(VariableFont, PhantompunkteTragenDieMetriken) {
  auto f = Schrift(Kopie(kVariabel));
  const auto standard = test::Glyphen(Schrift(VariableFont::Instantiate(f, {})));
  // dreieck (glyph 2): at wght 900 every point moves +10 and the advance phantom +20
  const auto schwer = test::Glyphen(Schrift(VariableFont::Instantiate(f, {{"wght", 900}})));
  EXPECT_EQ(standard[2].advance, 500);
  EXPECT_EQ(standard[2].lsb, 20);
  // The outline starts at x 30 with a bearing of 20, which puts the left phantom point at 10. It
  // stays there while the outline moves to 40, so the bearing becomes 30.
  EXPECT_EQ(schwer[2].advance, 520);
  EXPECT_EQ(schwer[2].lsb, 30);
  // at wght 100 the points move left by 10, the phantom points stay
  const auto leicht = test::Glyphen(Schrift(VariableFont::Instantiate(f, {{"wght", 100}, {"nicht", 5}})));
  // The tag "nicht" matches no axis and must change nothing. The outline now starts at 20, which
  // leaves a bearing of 10.
  EXPECT_EQ(leicht[2].advance, 500);
  EXPECT_EQ(leicht[2].lsb, 10);
}

TEST(VariableFont, SelbstbezugEndetNachAchtEbenen) {
  auto f = Schrift(Kopie(kSelbstbezug));
  const auto g = test::Glyphen(Schrift(VariableFont::Instantiate(f, {})));
  // space holds dreieck at +1 and itself at +3; the spaces at depths 0 to 7 bring their dreieck
  // (x 30..200, y 0..200), the one at depth 8 brings none
  EXPECT_EQ(g[1].kasten[0], 31);
  // The triangle at depth 7 reaches furthest right: seven self-references of +3 and its own +1
  // give 222. The left edge comes from depth 0, at 30 + 1.
  EXPECT_EQ(g[1].kasten[2], 200 + 1 + 7 * 3);
  EXPECT_EQ(g[1].kasten[1], 0);
  EXPECT_EQ(g[1].kasten[3], 200);
}

TEST(VariableFont, FaechernderVerbundHatEinBudget) {
  // 40^4 x 3 points for the deepest composite: more than one composite may collect
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] { VariableFont::Instantiate(Schrift(Kopie(kFaecher)), {}); }),
            kBeschaedigt);
  // the levels below stay within it
  VariableFont::BoundsAccumulator acc;
  std::int64_t budget = VariableFont::kVisitBudget;
  auto f = Schrift(Kopie(kFaecher));
  GlyfReader r(f);
  std::vector<MutableGlyph> glyphen;
  // Components name glyphs by index, so the vector has to hold each glyph at its own id before the
  // visit starts.
  for (std::int32_t g = 0; g < r.NumGlyphs(); ++g) glyphen.push_back(r.Read(g));
  VariableFont::VisitPoints(5, glyphen, {}, acc, 0, budget);
  // Three levels of 40 collect 192,000 points through 65,640 components, well below 2^20 =
  // 1,048,576. One more level would need 7,680,000 points.
  EXPECT_GE(budget, 0);
  EXPECT_EQ(acc.Points().size(), 40u * 40 * 40 * 3);
  EXPECT_EQ(acc.MaxX(), 200 + 3 * 39);
}

TEST(VariableFont, SammlungsmitgliedWirdEinzelschrift) {
  Bytes ttc = Kopie(kVariabelSammlung);
  auto mitglied = TrueTypeFont::ParseCollectionMember(ttc, 1);
  auto aus = VariableFont::Instantiate(mitglied, {{"wght", 700}});
  // A single font starts with version 00 01 00 00, a collection with the letters ttcf.
  EXPECT_EQ(aus[0], 0);
  EXPECT_EQ(aus[1], 1);
  auto einzeln = Schrift(Kopie(kVariabel));
  test::VergleicheInstanzen(Schrift(aus), Schrift(VariableFont::Instantiate(einzeln, {{"wght", 700}})));
}

void ErwarteBeschaedigt(const Bytes& b) {
  try {
    // Both values lie off their defaults, normalising to 0.6 and -0.8, so variation deltas matter
    // for the result.
    VariableFont::Instantiate(Schrift(b), {{"wght", 700}, {"wdth", 80}});
    FAIL() << "kein Fehler";
  } catch (const basis::DatenFehler& e) {
    EXPECT_EQ(std::string(e.what()), kBeschaedigt);
    // the caught bounds error rides along
    bool innen = false;
    // Without a nested exception the call simply returns and innen stays false, which fails the
    // check below.
    try {
      std::rethrow_if_nested(e);
    } catch (const basis::BereichFehler&) {
      innen = true;
    } catch (const std::out_of_range&) {
      innen = true;
    } catch (...) {
    }
    EXPECT_TRUE(innen);
  }
}

TEST(VariableFont, BeschaedigteVariationsdaten) {
  const Bytes heil = Kopie(kVariabel);
  const std::int64_t gvar = TabelleBei(heil, "gvar");
  {
    SCOPED_TRACE("shared tuples past the end");
    Bytes b = heil;
    // Added to the table's own position, this offset exceeds a signed 32-bit integer, so the
    // bounds check has to hold for large sums too.
    Setze32(b, gvar + 8, 0x7FFFFFF0);
    ErwarteBeschaedigt(b);
  }
  {
    SCOPED_TRACE("glyph data past the end");
    Bytes b = heil;
    Setze32(b, gvar + 16, 0x7FFFFFF0);
    ErwarteBeschaedigt(b);
  }
  {
    SCOPED_TRACE("offset array past the end of the file");
    // gvar is the file's last table: cut it after its header
    Bytes b = heil;
    std::int32_t o = 0, l = 0;
    ASSERT_TRUE(Schrift(heil)->TryGetTable("gvar", o, l));
    // Table lengths are padded to a multiple of four. If gvar were not last, the cut below would
    // remove other tables as well.
    ASSERT_EQ(static_cast<std::size_t>(o + ((l + 3) & ~3)), heil.size());
    // Keeps the 20-byte header and 4 bytes of the offset array. The directory length is set to 24
    // to match, so the record itself still fits the file.
    b.resize(static_cast<std::size_t>(gvar) + 24);
    const std::uint16_t n = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
    for (std::size_t r = 12; r < 12 + 16u * n; r += 16)
      if (std::equal(b.begin() + static_cast<std::ptrdiff_t>(r), b.begin() + static_cast<std::ptrdiff_t>(r) + 4,
                     "gvar"))
        Setze32(b, static_cast<std::int64_t>(r) + 12, 24);
    ErwarteBeschaedigt(b);
  }
  {
    SCOPED_TRACE("shared tuple index beyond the shared tuples");
    Bytes b = heil;
    // Sets the count of shared tuples to 0 while the glyph data still refers to them by index.
    Setze16(b, gvar + 6, 0);
    ErwarteBeschaedigt(b);
  }
  {
    SCOPED_TRACE("no loca");
    ErwarteBeschaedigt(OhneTabelle(heil, "loca"));
  }
  // Lacking one of these three gets its own message, while a missing loca counts as damage.
  for (const char* tag : {"gvar", "glyf", "fvar"}) {
    SCOPED_TRACE(tag);
    ASSERT_EQ(
        ErwarteFehler<basis::DatenFehler>([&] { VariableFont::Instantiate(Schrift(OhneTabelle(heil, tag)), {}); }),
        "Keine instanzierbare Variable Font (fvar/gvar/glyf noetig).");
  }
  EXPECT_THROW(VariableFont::Instantiate(nullptr, {}), basis::ArgumentNullFehler);
}

TEST(VariableFont, Punktsammlung) {
  // Point matching: the component's point 0 lands on the parent's point 2.
  auto f = Schrift(Kopie(kVariabel));
  const auto g = test::Glyphen(Schrift(VariableFont::Instantiate(f, {})));
  const auto& punkt = g[8];
  ASSERT_EQ(punkt.teile.size(), 2u);
  EXPECT_FALSE(punkt.teile[1].IsXy);
  // dreieck x 30..200; iup4 (x 0..200, y -100..100) moved so that its point 0 is at (200, 0)
  EXPECT_EQ(punkt.kasten[0], 30);
  EXPECT_EQ(punkt.kasten[1], -100);
  // The shift of 200 puts iup4 at x 200..400; the top edge still comes from dreieck.
  EXPECT_EQ(punkt.kasten[2], 400);
  EXPECT_EQ(punkt.kasten[3], 200);

  VariableFont::BoundsAccumulator acc;
  // The bounds of an empty accumulator are all 0, so only HasPoints tells it from a box at the
  // origin.
  EXPECT_FALSE(acc.HasPoints());
  acc.Add(3, -1);
  acc.Add(-2, 5);
  EXPECT_EQ(acc.MinX(), -2);
  EXPECT_EQ(acc.MaxY(), 5);
  EXPECT_EQ(acc.MinY(), -1);
  EXPECT_EQ(acc.Points().size(), 2u);
}

}  // namespace
}  // namespace varnek::fonts
