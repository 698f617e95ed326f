// The shaping pipeline: level and script runs, clusters, run order, the paths by script and
// the per-thread engine cache.
#include <gtest/gtest.h>

#include <thread>

#include "basis/testhilfe/ErwarteFehler.h"
#include "text/shaping/Formungsschriften.inc"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/TextShaper.h"
#include "text/shaping/testhilfe/Probebau.h"
#include "text/unicode/BidiAlgorithm.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using Cps = std::vector<char32_t>;
using Ids = std::vector<std::int32_t>;

// Glyph ids in the kLatein fixture, the values the tests expect back. f_i is the ligature that f
// followed by i turns into when features are applied.
constexpr std::int32_t A = 2, T = 3, V = 4, a = 5, b = 6, f = 8, i = 9, o = 11, f_i = 12, acute = 16;
constexpr std::int32_t alef = 19, bet = 20, gimel = 21, qamats = 22, parenleft = 23, parenright = 24;

// The marks 16, 17, 18 and 22 have no width; other glyphs grow with their id, so A (2) gives 440,
// V (4) 480 and a (5) 500. The expectations below add kerning to these values.
std::int32_t Vorschub(std::int32_t gid) {  // the fixtures' advances
  return gid == acute || gid == 17 || gid == 18 || gid == qamats ? 0 : 400 + 20 * gid;
}

using probe::ClusterVon;
using probe::GlyphenVon;

TEST(TextShaper, LaeufeClusterUndSpiegelung) {
  auto latein = probe::Laden(kLatein, sizeof kLatein);
  // glyphen and cluster are both in visual order; a cluster is the index into text as passed in,
  // controls included.
  struct Fall {
    const char* name;
    Cps text;
    std::int32_t richtung;
    Ids glyphen, cluster;
  };
  // Clusters show how the runs were put together. In the last row the controls at 1 and 4 yield no
  // glyph but still count, so b and o keep 2 and 3 and come out swapped by the override. A mark
  // shares the cluster of the base before it, and one with no base keeps its own. A ligature takes
  // its first index, so the a after f and i has 2.
  std::vector<Fall> faelle = {
      {"leer", {}, 0, {}, {}},
      {"nur Steuerzeichen", {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069}, 0, {}, {}},
      {"a b und drei hebraeische", {U'a', U'b', 0x5D0, 0x5D1, 0x5D2}, 0, {a, b, gimel, bet, alef}, {0, 1, 4, 3, 2}},
      {"Buchstabe und Akut", {U'a', 0x301}, 0, {a, acute}, {0, 0}},
      {"Marke am Laufanfang", {0x301, U'a'}, 0, {acute, a}, {0, 1}},
      {"Ligatur fi", {U'f', U'i', U'a'}, 0, {f_i, a}, {0, 2}},
      {"Klammern gespiegelt", {0x5D0, U'(', 0x5D1, U')'}, 1, {parenleft, bet, parenright, alef}, {3, 2, 1, 0}},
      {"Steuerzeichen behalten ihren Index", {U'a', 0x202E, U'b', U'o', 0x202C, U'f'}, 0, {a, o, b, f}, {0, 3, 2, 5}},
  };
  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    auto g = TextShaper::ShapeVisual(fall.text, latein, fall.richtung, true);
    EXPECT_EQ(GlyphenVon(g), fall.glyphen);
    EXPECT_EQ(ClusterVon(g), fall.cluster);
  }
}

TEST(TextShaper, KerningUndMarken) {
  auto latein = probe::Laden(kLatein, sizeof kLatein);
  // GPOS pairs and mark anchors in one generic run
  auto g = TextShaper::ShapeVisual(Cps{U'A', U'V', U'a', 0x301}, latein, 0, true);
  ASSERT_EQ(g.size(), 4u);
  // The pair A V narrows the first glyph's advance: 440 - 80 = 360. V keeps its own 480.
  EXPECT_EQ(g[0], (ShapedGlyph{A, Vorschub(A) - 80, 0, 0, 0}));
  EXPECT_EQ(g[1].XAdvance, Vorschub(V));
  // In a left-to-right run the pen has already passed the base when the mark is drawn, so the
  // base's advance is taken back: 250 - 500 = -250. Cluster 2 is the index of the a.
  EXPECT_EQ(g[3], (ShapedGlyph{acute, 0, 250 - Vorschub(a), 20, 2}));
  // without features: nominal glyphs, nominal advances, no kerning
  auto roh = TextShaper::ShapeVisual(Cps{U'A', U'V', U'f', U'i'}, latein, 0, false);
  EXPECT_EQ(GlyphenVon(roh), (Ids{A, V, f, i}));
  EXPECT_EQ(roh[0].XAdvance, Vorschub(A));
  // Hebrew runs take their path whatever applyFeatures says: qamats on bet
  auto heb = TextShaper::ShapeVisual(Cps{0x5D1, 0x5B8}, latein, 1, false);
  ASSERT_EQ(heb.size(), 2u);
  EXPECT_EQ(heb[0].Glyph, qamats);
  // The mark comes first in visual order, before the advance of bet, so the plain anchor
  // difference of 270 remains.
  EXPECT_EQ(heb[0].XOffset, 280 - 10);  // right to left: no advance correction
  EXPECT_EQ(heb[0].YOffset, -60 + 30);
  EXPECT_EQ(heb[0].Cluster, 0);

  auto nurKern = probe::Laden(kNurKern, sizeof kNurKern);
  auto k = TextShaper::ShapeVisual(Cps{U'A', U'V'}, nurKern, 0, true);
  EXPECT_EQ(k[0].XAdvance, Vorschub(A) - 70);
  // Hebrew without a positioning engine stays unkerned
  auto h = TextShaper::ShapeVisual(Cps{0x5D0, 0x5D1}, nurKern, 1, true);
  EXPECT_EQ(h[0].XAdvance, Vorschub(bet));
  EXPECT_EQ(h[1].XAdvance, Vorschub(alef));
  // a right-to-left generic run asks the pair in logical order and moves the advance of the
  // visually left glyph: logical A V takes the pair A V (-70), logical V A the pair V A (-20)
  auto rtl = TextShaper::ShapeVisual(Cps{0x202E, U'A', U'V', 0x202C}, nurKern, 0, true);
  ASSERT_EQ(rtl.size(), 2u);
  // 480 - 70 = 410. The clusters are 2 and 1 because the override control occupies index 0.
  EXPECT_EQ(rtl[0], (ShapedGlyph{V, Vorschub(V) - 70, 0, 0, 2}));
  EXPECT_EQ(rtl[1], (ShapedGlyph{A, Vorschub(A), 0, 0, 1}));
  auto verkehrt = TextShaper::ShapeVisual(Cps{0x202E, U'V', U'A', 0x202C}, nurKern, 0, true);
  ASSERT_EQ(verkehrt.size(), 2u);
  EXPECT_EQ(verkehrt[0], (ShapedGlyph{A, Vorschub(A) - 20, 0, 0, 2}));
  EXPECT_EQ(verkehrt[1], (ShapedGlyph{V, Vorschub(V), 0, 0, 1}));
}

TEST(TextShaper, ReihenfolgeDerLaeufe) {
  struct Fall {
    Ids levels, reihe;
  };
  // Reversal runs from the highest level down to the lowest odd one. For 0, 1, 2, 1 the last three
  // runs are reversed together, giving 0, 3, 2, 1. For 2, 3, 2 the lowest odd level is 3, which
  // covers a single run, so nothing moves.
  for (auto& fall : std::vector<Fall>{{{0, 1, 2, 1}, {0, 3, 2, 1}},
                                      {{0, 2, 0}, {0, 1, 2}},
                                      {{}, {}},
                                      {{1}, {0}},
                                      {{1, 0, 1}, {0, 1, 2}},
                                      {{1, 2, 1}, {2, 1, 0}},
                                      {{2, 3, 2}, {0, 1, 2}}}) {
    SCOPED_TRACE(testing::PrintToString(fall.levels));
    EXPECT_EQ(TextShaper::ReorderRuns(fall.levels), fall.reihe);
  }
  // levels 0, 2, 0: the level-2 run keeps its glyph order
  auto latein = probe::Laden(kLatein, sizeof kLatein);
  // The right-to-left embedding opens level 1 and the left-to-right one inside it level 2, so b
  // and o stand at level 2 with no text at level 1.
  auto g = TextShaper::ShapeVisual(Cps{U'a', 0x202B, 0x202A, U'b', U'o', 0x202C, 0x202C, U'f'}, latein, 0, true);
  EXPECT_EQ(GlyphenVon(g), (Ids{a, b, o, f}));
}

TEST(TextShaper, ArgumenteUndHilfen) {
  auto latein = probe::Laden(kLatein, sizeof kLatein);
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { TextShaper::ShapeVisual(static_cast<const Cps*>(nullptr), latein, 0, true); }),
            "Der Wert darf nicht fehlen. (Parameter „codepoints“)");
  ASSERT_EQ(ErwarteFehler<basis::ArgumentNullFehler>([&] { TextShaper::ShapeVisual(Cps{U'a'}, nullptr, 0, true); }),
            "Der Wert darf nicht fehlen. (Parameter „font“)");
  EXPECT_THROW(TextShaper::ResolveParagraphBaseDirection(static_cast<const Cps*>(nullptr)), basis::ArgumentNullFehler);
  EXPECT_EQ(TextShaper::ResolveParagraphBaseDirection(Cps{}), 0);
  // The digit is not a strong character and is passed over; the Hebrew letter after it decides.
  EXPECT_EQ(TextShaper::ResolveParagraphBaseDirection(Cps{U'1', 0x5D0, U'a'}), 1);
  EXPECT_EQ(TextShaper::ResolveParagraphBaseDirection(Cps{U'a', 0x5D0}), 0);
  EXPECT_TRUE(TextShaper::IsCombining(0x200D));
  EXPECT_TRUE(TextShaper::IsCombining(0x20DD));  // Me
  EXPECT_TRUE(TextShaper::IsCombining(0x0903));  // Mc
  EXPECT_FALSE(TextShaper::IsCombining(0x200C));
  // One past the last Unicode code point, 0x10FFFF: the answer is false, not an error.
  EXPECT_FALSE(TextShaper::IsCombining(0x110000));
  EXPECT_FALSE(TextShaper::IsInvisibleFormatControl(0x200E));
  EXPECT_TRUE(TextShaper::IsInvisibleFormatControl(0x2069));
  EXPECT_EQ((ShapedGlyph{1, 2, -3, 4, 5}.Text()),
            "ShapedGlyph { Glyph = 1, XAdvance = 2, XOffset = -3, YOffset = 4, Cluster = 5 }");
  EXPECT_EQ(std::hash<ShapedGlyph>{}({1, 2, 3, 4, 5}), std::hash<ShapedGlyph>{}({1, 2, 3, 4, 5}));
}

TEST(TextShaper, FeindlicheSchriftGibtDenDatenfehler) {
  using namespace probe;
  Bytes s;
  // These eight words fill 16 bytes, so the offsets of 16 point just behind them, to the range
  // table written next. Coverage and both class definitions share that table.
  for (std::uint16_t v : {2, 16, 4, 0, 16, 16, 1, 1}) U16(s, v);
  U16(s, 2);
  U16(s, 2000);
  // Every range spans all glyph ids, so 200 subtables of 2000 ranges bring 400,000 overlapping
  // ranges.
  for (int r = 0; r < 2000; ++r)
    for (std::uint16_t v : {0, 0xFFFF, 0}) U16(s, v);
  auto p = Laden(Schrift({{"GPOS", Layout({{"kern", {0}}}, {{2, std::vector<Bytes>(200, s)}})}}));
  EXPECT_THROW(TextShaper::ShapeVisual(Cps{U'a', U'b'}, p.font, 0, true), basis::DatenFehler);
  // The second call must fail like the first: a failed attempt may not leave behind state that
  // lets the next one through.
  EXPECT_THROW(TextShaper::ShapeVisual(Cps{U'a', U'b'}, p.font, 0, true), basis::DatenFehler);
  // Without features this run takes nominal glyphs and advances, so the layout table does not stop
  // it.
  EXPECT_NO_THROW(TextShaper::ShapeVisual(Cps{U'a', U'b'}, p.font, 0, false));
}

TEST(MotorSpeicher, JeSchriftUndThread) {
  auto latein = probe::Laden(kLatein, sizeof kLatein);
  GsubEngine* gsub = MotorSpeicher::Gsub(latein);
  ASSERT_NE(gsub, nullptr);
  EXPECT_EQ(MotorSpeicher::Gsub(latein), gsub);
  EXPECT_EQ(&MotorSpeicher::Hole(latein), &MotorSpeicher::Hole(latein));
  auto ohne = probe::Laden(kOhneLayout, sizeof kOhneLayout);
  EXPECT_EQ(MotorSpeicher::Gsub(ohne), nullptr);
  // The flag records that the attempt was made, which tells a font without an engine apart from
  // one not asked for yet.
  EXPECT_TRUE(MotorSpeicher::Hole(ohne).gsubGebaut);
  GsubEngine* anderer = nullptr;
  // The join must come before anderer is read. Afterwards only the pointer values are compared;
  // the other thread's engine is not used.
  std::thread([&] { anderer = MotorSpeicher::Gsub(latein); }).join();
  EXPECT_NE(anderer, nullptr);
  EXPECT_NE(anderer, gsub);
  EXPECT_THROW(MotorSpeicher::Hole(nullptr), basis::ArgumentNullFehler);
  // a dead font's entry goes; a new font, even at the same address, starts afresh
  std::size_t vorher = MotorSpeicher::Eintraege();
  ohne.reset();
  auto neu = probe::Laden(kKetten, sizeof kKetten);
  auto& e = MotorSpeicher::Hole(neu);
  // Hole alone builds no engine. The entry of ohne had this flag set, so a reused entry would show
  // up here as true.
  EXPECT_FALSE(e.gsubGebaut);
  EXPECT_EQ(MotorSpeicher::Eintraege(), vorher);
}

}  // namespace
}  // namespace varnek::text

namespace varnek::text {
namespace {

// Text without right-to-left characters, Arabic numbers and explicit controls takes a short
// way as one level-0 run; the full algorithm gives level 0 to every such character.
TEST(TextShaper, LinksOhneSteuerungIstEinLauf) {
  // 0x6F1 belongs here although it is an Arabic-script digit: its bidi class is that of European
  // numbers, not Arabic numbers.
  const char32_t vorrat[] = {U'a', U'Z',  0xE9,   0x416,  U'1', 0x6F1,  U'+',   U'-',  U'$',  U'%',  U',',   U'.',
                             U':', 0x301, 0x200D, 0x200B, 0xAD, U'\n',  0x2029, U'\t', 0x1F,  U' ',  0x3000, U'(',
                             U')', U'[',  U']',   U'!',   U'"', 0x2018, 0x2039, 0x915, 0x93F, 0xE01, 0xE48};
  // A fixed seed keeps the texts the same on every run, so a failing case number can be
  // reproduced.
  std::uint32_t zufall = 12345;
  auto latein = probe::Laden(kLatein, sizeof kLatein);
  for (int fall = 0; fall < 400; ++fall) {
    Cps text;
    // Lengths go from 1 to 23 and start over: case 22 has 23 characters, case 23 has one.
    std::size_t n = 1 + fall % 23;
    for (std::size_t i = 0; i < n; ++i) {
      // Unsigned arithmetic wraps by definition. The index is taken from the upper half because
      // the low bits of such a generator repeat after short periods.
      zufall = zufall * 1103515245u + 12345u;
      text.push_back(vorrat[(zufall >> 16) % std::size(vorrat)]);
    }
    // With -1 the first strong character decides; the pool has no right-to-left one, so both
    // directions must end at base level 0.
    for (std::int32_t richtung : {0, -1}) {
      SCOPED_TRACE(std::to_string(fall) + "/" + std::to_string(richtung));
      auto bidi = BidiAlgorithm::Resolve(text, richtung);
      EXPECT_EQ(bidi.Levels, std::vector<std::int32_t>(text.size(), 0));
      // Comparing whole glyphs includes the clusters. ShapeRun counts them relative to its run,
      // which matches here only because the single run begins at index 0.
      EXPECT_EQ(TextShaper::ShapeVisual(text, latein, richtung, true), TextShaper::ShapeRun(text, 0, latein, true));
    }
  }
}

}  // namespace
}  // namespace varnek::text
