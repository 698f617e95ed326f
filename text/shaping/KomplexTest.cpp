// The Arabic, Indic syllable and Thai shapers on small fontTools fonts: joining forms, ligatures
// and marks; syllable ends, reph, pre-base reordering and split vowel signs per variant; the
// Thai split, anchors, the bounds heuristic and stacking; the dispatch rows of the pipeline.
#include <gtest/gtest.h>

#include "text/shaping/ArabicShaper.h"
#include "text/shaping/BrahmicShaper.h"
#include "text/shaping/DevanagariShaper.h"
#include "text/shaping/Komplexschriften.inc"
#include "text/shaping/LayoutLesen.h"
#include "text/shaping/MotorSpeicher.h"
#include "text/shaping/TextShaper.h"
#include "text/shaping/ThaiShaper.h"
#include "text/shaping/testhilfe/Probebau.h"

namespace varnek::text {
namespace {

using Cps = std::vector<char32_t>;
using Ids = std::vector<std::int32_t>;

using probe::ClusterVon;
using probe::GlyphenVon;

// ---- Arabic ----

namespace ar {
// Lower-case names are glyph ids of the Arabic test font, upper-case names the code points typed
// into it. The expectations compare bare ids, so a test font with another glyph order needs new
// numbers here.
constexpr std::int32_t beh = 1, behInit = 2, behMedi = 3, behFina = 4, behIsol = 5, lam = 6, alef = 9, lamAlef = 11,
                       fatha = 12, shadda = 13, meem = 14, meemInit = 15, meemFina = 16;
constexpr char32_t BEH = 0x628, LAM = 0x644, ALEF = 0x627, MEEM = 0x645, FATHA = 0x64E, SHADDA = 0x651;
}  // namespace ar

// Checks glyph choice without positions. A tracking entry is the index of the character a glyph
// came from, and a ligature keeps that of its first character: beh, lam, alef, beh gives 0, 1, 3,
// as the alef's index 2 disappears into lamAlef.
TEST(ArabicShaper, FormenLigaturenUndTracking) {
  using namespace ar;
  auto font = probe::Laden(kArabisch, sizeof kArabisch);
  auto shaper = ArabicShaper::For(font);
  struct Fall {
    const char* name;
    Cps text;
    Ids glyphen, tracking;
  };
  // In this font behIsol is the result for a lone beh and for a final one alike, so a row that
  // ends in behIsol does not by itself show which of the two forms was chosen. The row with two
  // beh depends on the order of the lookups within fina. Meem has no medial form, which is why the
  // middle one of three keeps its nominal glyph.
  std::vector<Fall> faelle = {
      // fina's first lookup turns beh into beh.isol, which its second does not cover
      {"drei beh: init, medi, fina", {BEH, BEH, BEH}, {behInit, behMedi, behIsol}, {0, 1, 2}},
      {"fina: die Lookups nacheinander", {BEH, BEH}, {behInit, behIsol}, {0, 1}},
      {"isol", {BEH}, {behIsol}, {0}},
      {"init hinter einer Extension", {MEEM, BEH}, {meemInit, behIsol}, {0, 1}},
      {"medi fehlt: nominal", {MEEM, MEEM, MEEM}, {meemInit, meem, meemFina}, {0, 1, 2}},
      {"lam-alef wird eine Ligatur", {LAM, ALEF}, {lamAlef}, {0}},
      {"lam-alef in der Mitte", {BEH, LAM, ALEF, BEH}, {behInit, lamAlef, behIsol}, {0, 1, 3}},
      {"alef allein bleibt nominal", {ALEF}, {alef}, {0}},
      {"Marken: Form 0, nominal", {BEH, FATHA, SHADDA}, {behIsol, fatha, shadda}, {0, 1, 2}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Ids tracking;
    EXPECT_EQ(shaper.ShapeTracked(f.text, &tracking), f.glyphen);
    EXPECT_EQ(tracking, f.tracking);
    // Tracking is optional: a null list must be accepted and must not change the glyphs.
    EXPECT_EQ(shaper.ShapeTracked(f.text, nullptr), f.glyphen);
  }
  // The cast gives the null the type of a text pointer, so the call reaches the overload that
  // takes one and its argument check.
  EXPECT_THROW(shaper.ShapeTracked(static_cast<const Cps*>(nullptr), nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(shaper.ShapePositionedTracked(static_cast<const Cps*>(nullptr), nullptr), basis::ArgumentNullFehler);
}

TEST(ArabicShaper, MarkenAufDerNaechstenBasis) {
  using namespace ar;
  // The same text runs over a font with both tables and one with positioning only. Mark placement
  // must not depend on substitution, so the offsets expected below are the same for both fonts and
  // only the base glyph differs.
  for (bool mitGsub : {true, false}) {
    SCOPED_TRACE(mitGsub ? "mit GSUB" : "ohne GSUB");
    auto font =
        mitGsub ? probe::Laden(kArabisch, sizeof kArabisch) : probe::Laden(kArabischNurGpos, sizeof kArabischNurGpos);
    auto shaper = ArabicShaper::For(font);
    // Without substitutions there are no joining forms and beh keeps its nominal glyph; the mark
    // anchors have to be found for either glyph.
    const std::int32_t basis = mitGsub ? behIsol : beh;
    // both marks hang on beh (anchor 200 600), not on each other; no advance correction
    auto g = shaper.ShapePositionedTracked(Cps{BEH, FATHA, SHADDA}, nullptr);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0], (ShapedGlyph{basis, font->AdvanceWidth(basis), 0, 0, 0}));
    // The offset is the base anchor minus the mark's own anchor. With beh's anchor at (200, 600),
    // an offset of (100, 100) puts fatha's anchor at (100, 500), and shadda's (100, 150) puts its
    // anchor at (100, 450).
    EXPECT_EQ(g[1], (ShapedGlyph{fatha, 0, 100, 100, 0}));
    EXPECT_EQ(g[2], (ShapedGlyph{shadda, 0, 100, 150, 0}));
    // a mark that starts the run has no base
    auto anfang = shaper.ShapePositionedTracked(Cps{FATHA, BEH}, nullptr);
    EXPECT_EQ(anfang[0], (ShapedGlyph{fatha, 0, 0, 0, 0}));
  }
}

TEST(ArabicShaper, PfadeDerPipeline) {
  using namespace ar;
  auto font = probe::Laden(kArabisch, sizeof kArabisch);
  // right to left: joined, then reversed; the ligature keeps the lam's cluster
  auto g = TextShaper::ShapeVisual(Cps{BEH, LAM, ALEF, BEH, FATHA}, font, 1, false);
  EXPECT_EQ(GlyphenVon(g), (Ids{fatha, behIsol, lamAlef, behInit}));
  // Clusters are indexes into the typed text. The fatha, typed at index 4, reports 3, the beh it
  // stands on, and no glyph reports 2, because the alef went into the ligature.
  EXPECT_EQ(ClusterVon(g), (Ids{3, 3, 1, 0}));
  // After the reversal the fatha comes before its beh and has no advance, so both glyphs start at
  // the same pen position. The anchor offset of 100 therefore holds without subtracting a width.
  EXPECT_EQ(g[0].XOffset, 100);
  // inside a left-to-right override the generic path leaves the letters unjoined
  auto lro = TextShaper::ShapeVisual(Cps{0x202D, BEH, BEH, BEH, 0x202C}, font, 0, true);
  // The override U+202D and its closing U+202C yield no glyphs, so five characters give three.
  EXPECT_EQ(GlyphenVon(lro), (Ids{beh, beh, beh}));
  // the thread's kept tables give what fresh ones give
  Cps text{MEEM, BEH, FATHA, LAM, ALEF};
  Ids t1, t2;
  // Both calls fill their tracking lists while the comparison is evaluated, so t1 and t2 can only
  // be compared afterwards.
  EXPECT_EQ(ArabicShaper::For(font).ShapePositionedTracked(text, &t1),
            ArabicShaper::Gespeichert(font).ShapePositionedTracked(text, &t2));
  EXPECT_EQ(t1, t2);
}

// The tables a thread keeps for a font do not keep the font alive, and a hostile font's
// budget error is kept with them.
TEST(ArabicShaper, GespeicherteTabellenHaltenDieSchriftNicht) {
  using namespace ar;
  // A weak pointer watches the font without owning it, so the check at the end sees owners other
  // than this test.
  std::weak_ptr<const fonts::TrueTypeFont> schwach;
  {
    // The font must be local to this block: leaving it drops the test's only strong reference. The
    // two texts below, one Arabic and one Thai with a tone mark, make the thread read its tables
    // for this font first.
    auto font = probe::Laden(kArabisch, sizeof kArabisch);
    schwach = font;
    (void)TextShaper::ShapeVisual(Cps{BEH, BEH, FATHA}, font, 1, true);
    (void)TextShaper::ShapeVisual(Cps{0xE01, 0xE48}, font, 0, true);
    // These two checks show that tables really were kept. Without them the test would also pass if
    // nothing had been stored, since an empty store cannot hold a font.
    EXPECT_TRUE(MotorSpeicher::Hole(font).arabischGelesen);
    EXPECT_TRUE(MotorSpeicher::Hole(font).markenGelesen);
  }
  // This fails as soon as anything kept for the thread owns the font through a shared pointer.
  EXPECT_TRUE(schwach.expired());
}

// Feeds the reader of single substitutions with tables built by hand, first directly as bytes and
// then inside whole fonts, where lookups, features and extensions come into play.
TEST(ArabicShaper, FormkartenLesen) {
  using namespace probe;
  // format 2 over a coverage of format 2: entries beyond glyphCount are not mapped
  Bytes s;
  // The coverage 5 to 7 names three glyphs, but the table holds two substitutes: 5 becomes 30, 6
  // becomes 31 and 7 gets no entry.
  U16(s, 2);
  U16(s, 0);  // coverage offset, set below
  U16(s, 2);
  U16(s, 30);
  U16(s, 31);
  // The coverage goes behind the five 16-bit fields written so far, so its offset is 10. It has to
  // be patched in before the append, while the size still is the place where the coverage will
  // start.
  fonts::test::Setze16(s, 2, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, Cov2({{{5, 7, 0}}}));
  // The map starts with an entry for glyph 6 to show that reading adds to what is there and that a
  // later subtable wins: 99 gives way to 31.
  ArabicShaper::FormKarte karte{{6, 99}};
  layout::Ausdehnung budget;
  ArabicShaper::ReadSingleSubstTable(fonts::ByteSpan(s.data(), s.size()), 0, karte, budget);
  EXPECT_EQ(karte, (ArabicShaper::FormKarte{{5, 30}, {6, 31}}));
  // format 1: delta modulo 65536
  Bytes e;
  U16(e, 1);
  // The three fields of this format take 6 bytes, so the coverage appended next starts at offset
  // 6.
  U16(e, 6);
  // Added modulo 65536, this delta acts as minus one: 5 + 65535 = 65540 becomes 4, and 0 wraps
  // round to 65535.
  U16(e, 0xFFFF);
  fonts::test::Anhaengen(e, Cov1({5, 0}));
  // The reader does not empty the map itself, so the entries of the format 2 table would otherwise
  // remain and break the comparison.
  karte.clear();
  ArabicShaper::ReadSingleSubstTable(fonts::ByteSpan(e.data(), e.size()), 0, karte, budget);
  EXPECT_EQ(karte, (ArabicShaper::FormKarte{{5, 4}, {0, 0xFFFF}}));
  // a font without GSUB gives empty maps; a truncated table keeps what was read
  auto ohne = probe::Laden(kThaiOhneAnker, sizeof kThaiOhneAnker);
  EXPECT_TRUE(ArabicShaper::ReadSingleSubst(*ohne, "init").empty());
  // a subtable that reads past the data stops the reading; the map keeps what was read
  Bytes kaputt;
  U16(kaputt, 1);
  // The coverage offset 65520 lies far beyond the end of the small table, so reading this subtable
  // fails at its coverage.
  U16(kaputt, 0xFFF0);
  U16(kaputt, 1);
  // A valid subtable that maps 7 to 8. It stands behind the broken one, and the missing entry for
  // 7 in the result shows that reading stopped there instead of skipping ahead.
  Bytes spaeter;
  U16(spaeter, 1);
  U16(spaeter, 6);
  U16(spaeter, 1);
  fonts::test::Anhaengen(spaeter, Cov1({7}));
  auto p = Laden(Schrift({{"GSUB", Layout({{"init", {0}}}, {{1, {e, kaputt, spaeter}}})}}));
  EXPECT_EQ(ArabicShaper::ReadSingleSubst(*p.font, "init"), (ArabicShaper::FormKarte{{5, 4}, {0, 0xFFFF}}));
  // A feature tag must match as a whole; three letters of "init" find nothing.
  EXPECT_TRUE(ArabicShaper::ReadSingleSubst(*p.font, "ini").empty());
  // indexes past the lookup list are skipped; an extension read only when it wraps type 1
  auto ext = [](std::uint16_t typ, const Bytes& innen) {
    Bytes b;
    U16(b, 1);
    U16(b, typ);
    U32(b, 8);
    fonts::test::Anhaengen(b, innen);
    return b;
  };
  // Of the lookups 9, 1 and 0 that the feature names, the font has only two. 9 is skipped, 1 wraps
  // type 1 and maps 7 to 8, and 0 wraps type 4 and is ignored, although its bytes would read as a
  // mapping of 5 to 4.
  auto q = Laden(Schrift({{"GSUB", Layout({{"medi", {9, 1, 0}}}, {{7, {ext(4, e)}}, {7, {ext(1, spaeter)}}})}}));
  EXPECT_EQ(ArabicShaper::ReadSingleSubst(*q.font, "medi"), (ArabicShaper::FormKarte{{7, 8}}));
}

// Coverage ranges ask for one entry per glyph: a hostile font meets the readers' budget and
// the invalid-data error, on each request, instead of billions of entries.
TEST(ArabicShaper, FeindlicheBereicheErschoepfenDasBudget) {
  using namespace probe;
  // Each range is first glyph, last glyph and first coverage index, with both ends included. 0 to
  // 0xFFFF is thus 65,536 glyphs, and the extra range 0 to 10 adds 11, for 65,547 in one coverage.
  // The range 0 to 60000 has 60,001 glyphs and passes on its own; 200 such subtables ask for
  // 12,000,200.
  auto subst = [](std::vector<std::array<std::uint16_t, 3>> bereiche) {
    Bytes s;
    U16(s, 1);
    U16(s, 6);
    U16(s, 1);
    fonts::test::Anhaengen(s, Cov2(bereiche));
    return s;
  };
  // one coverage beyond 65,536 glyphs
  auto eine = Laden(Schrift({{"GSUB", Layout({{"init", {0}}}, {{1, {subst({{0, 0xFFFF, 0}, {0, 10, 0}})}}})}}));
  // many coverages within the limit whose sum passes the total
  auto viele = Laden(Schrift({{"GSUB", Layout({{"medi", {0}}}, {{1, {subst({{0, 60000, 0}})}, 200}})}}));
  for (auto* p : {&eine, &viele}) {
    EXPECT_THROW(ArabicShaper::For(p->font), basis::DatenFehler);
    // The second round meets whatever the first one left for this font. It must fail in the same
    // way and not go on with empty or half-read tables.
    for (int i = 0; i < 2; ++i)
      EXPECT_THROW(TextShaper::ShapeVisual(Cps{0x628, 0x628, 0x628}, p->font, 1, true), basis::DatenFehler);
    // other scripts are not touched
    EXPECT_EQ(TextShaper::ShapeVisual(Cps{U'a'}, p->font, 0, true).size(), 1u);
  }
  // exactly 65,536 glyphs in one coverage is still read
  auto genau = Laden(Schrift({{"GSUB", Layout({{"isol", {0}}}, {{1, {subst({{0, 0xFFFF, 0}})}}})}}));
  // The limit is inclusive, and each of the covered glyphs gets its own entry, glyph 65535 too,
  // whose substitute wraps round to 0.
  EXPECT_EQ(ArabicShaper::ReadSingleSubst(*genau.font, "isol").size(), 65536u);
}

// ---- Indic ----

namespace in {
// Glyph ids of the Indic test font. Names without a prefix belong to Devanagari; b, t and m mark
// the Bengali, Tamil and Myanmar glyphs.
constexpr std::int32_t ka = 1, ra = 2, virama = 3, isign = 4, aa = 6, anusvara = 7, reph = 9, kaHalf = 10, kSsa = 11,
                       bka = 12, bra = 13, bvirama = 14, besign = 15, baasign = 16, baulen = 17, breph = 19, tka = 20,
                       tra = 21, tvirama = 22, tesign = 23, taasign = 24, tausign = 25, mka = 27, mesign = 28, mra = 29,
                       mvirama = 30, zwj = 32, isignAlt = 34;
}  // namespace in

TEST(IndicShaper, SilbenenDen) {
  struct Fall {
    const char* name;
    Cps text;
    std::size_t start, ende;
  };
  // The expected end is the index after the syllable's last character, not a length: the ZWJ at
  // index 2 ends at 3. Conjuncts are held together by consonant and virama in turn, so after ka
  // and virama a vowel sign finds no consonant and the syllable ends at 2.
  std::vector<Fall> faelle = {
      {"Konsonant allein", {0x915, 0x915}, 0, 1},
      {"Nukta und Virama-Ketten mit Nachzeichen", {0x915, 0x93C, 0x94D, 0x937, 0x94D, 0x915, 0x93F, 0x902}, 0, 8},
      {"Nukta nach der Kette", {0x915, 0x94D, 0x915, 0x93C, 0x94D, 0x930}, 0, 6},
      // a sign out of the syllable's order begins a syllable of its own (a dotted circle's)
      {"Virama ohne Konsonant endet die Kette, das Vokalzeichen danach nicht", {0x915, 0x94D, 0x93F}, 0, 2},
      {"Vokalzeichen nach Bindu", {0x915, 0x902, 0x93F}, 0, 2},
      {"Vokalzeichen mit Virama", {0x915, 0x947, 0x94D, 0x902}, 0, 4},
      {"Bindu nach Betonungszeichen", {0x915, 0x951, 0x902}, 0, 2},
      {"unabhaengiger Vokal mit Virama", {0x90F, 0x94D, 0x941}, 0, 2},
      {"Virama vor ZWJ: ZWJ gehoert nicht dazu", {0x915, 0x94D, 0x200D, 0x937}, 0, 2},
      {"ZWJ allein", {0x915, 0x94D, 0x200D, 0x937}, 2, 3},
      {"Virama vor ZWNJ", {0x915, 0x94D, 0x200C}, 0, 2},
      {"unabhaengiger Vokal mit Bindu", {0x906, 0x902, 0x903}, 0, 3},
      {"Vokalzeichen am Anfang", {0x93F, 0x915}, 0, 1},
      {"Ziffer", {0x967, 0x902}, 0, 1},
      {"Betonungszeichen folgen", {0x915, 0x903, 0x951}, 0, 3},
      {"Myanmar U+1031 folgt dem Konsonanten", {0x1000, 0x1031}, 0, 2},
      {"Medial nach Konsonant steht allein", {0x1000, 0x103B}, 0, 1},
      {"Bengalisch zerlegt", {0x995, 0x9C7, 0x9BE}, 0, 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(DevanagariShaper::SyllableEnd(f.text, f.start), f.ende);
    // Both shapers must agree on each row, whatever its script, because the syllable rule works on
    // character categories and not on the script a shaper serves.
    EXPECT_EQ(BrahmicShaper::SyllableEnd(f.text, f.start), f.ende);
  }
  EXPECT_TRUE(DevanagariShaper::IsConsonant(0x915));
  // A medial counts as a consonant here, which agrees with the row above where U+103B after U+1000
  // is left to a syllable of its own: no virama links the two.
  EXPECT_TRUE(BrahmicShaper::IsConsonant(0x103B));  // Consonant_Medial
  EXPECT_FALSE(BrahmicShaper::IsConsonant(0x906));
  EXPECT_TRUE(BrahmicShaper::IsVirama(0x17D2));  // Invisible_Stacker
  EXPECT_TRUE(DevanagariShaper::IsVirama(0x94D));
}

TEST(IndicShaper, TeilvokaleJeVariante) {
  struct Fall {
    std::int32_t variant;
    char32_t zeichen;
    Cps teile;
  };
  // The variants are 0 Tamil, 1 Bengali, 2 Malayalam, 3 Telugu, 4 Kannada, 5 Khmer and 6 Myanmar.
  // An empty list means that the sign stays whole. The last two rows ask for another script's sign
  // and must get nothing. Kannada's U+CCB comes apart completely, into three parts, and not into
  // U+CCA and a rest.
  std::vector<Fall> faelle = {
      {0, 0xBCA, {0xBC6, 0xBBE}},
      {0, 0xBCB, {0xBC7, 0xBBE}},
      {0, 0xBCC, {0xBC6, 0xBD7}},
      {1, 0x9CB, {0x9C7, 0x9BE}},
      {1, 0x9CC, {0x9C7, 0x9D7}},
      {2, 0xD4A, {0xD46, 0xD3E}},
      {2, 0xD4B, {0xD47, 0xD3E}},
      {2, 0xD4C, {0xD46, 0xD57}},
      {3, 0xC48, {0xC46, 0xC56}},
      {4, 0xCC0, {0xCBF, 0xCD5}},
      {4, 0xCC7, {0xCC6, 0xCD5}},
      {4, 0xCC8, {0xCC6, 0xCD6}},
      {4, 0xCCA, {0xCC6, 0xCC2}},
      {4, 0xCCB, {0xCC6, 0xCC2, 0xCD5}},
      {5, 0x17C4, {}},
      {6, 0x1031, {}},
      {1, 0xBCA, {}},
      {0, 0x9CB, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.variant) + ": " + std::to_string(f.zeichen));
    auto t = BrahmicShaper::Decomposition(f.variant, f.zeichen);
    EXPECT_EQ(Cps(t.begin(), t.end()), f.teile);
  }
  // Both arrays are indexed by the loop counter. The eighth entry repeats Myanmar's value for the
  // unknown number 42.
  const char32_t ra[] = {0xBB0, 0x9B0, 0xD30, 0xC30, 0xCB0, 0x179A, 0x101B, 0x101B};
  const char32_t virama[] = {0xBCD, 0x9CD, 0xD4D, 0xC4D, 0xCCD, 0x17D2, 0x1039, 0x1039};
  for (std::int32_t v = 0; v < 8; ++v) {
    std::int32_t variante = v == 7 ? 42 : v;  // any other number is Myanmar
    EXPECT_EQ(BrahmicShaper::Ra(variante), ra[v]) << variante;
    EXPECT_EQ(BrahmicShaper::Virama(variante), virama[v]) << variante;
  }
}

TEST(IndicShaper, DevanagariSilben) {
  using namespace in;
  auto mit = probe::Laden(kIndisch, sizeof kIndisch);
  auto ohne = probe::Laden(kIndischOhneReph, sizeof kIndischOhneReph);
  struct Fall {
    const char* name;
    // Chooses the font: true for the one that can form a reph, false for the one that cannot.
    bool reph;
    Cps text;
    // Unlike in Arabic, a tracking entry is the index where the glyph's syllable starts. Glyphs
    // change places within a syllable, so they share one index: ka followed by ra, virama, ka
    // gives 0, 1, 1.
    Ids glyphen, tracking;
  };
  // In the row with reph, half form and i, six characters become four glyphs: ra and virama form
  // the reph, which goes to the end, the first ka and its virama become kaHalf, and the vowel sign
  // moves to the front. A final ka with virama keeps its visible virama, but a following ZWJ asks
  // for kaHalf, although the ZWJ is a syllable of its own with index 2.
  std::vector<Fall> faelle = {
      {"ra virama ka: Reph am Ende", true, {0x930, 0x94D, 0x915}, {ka, reph}, {0, 0}},
      {"ohne rphf: alles nominal", false, {0x930, 0x94D, 0x915}, {ra, virama, ka}, {0, 0, 0}},
      {"ra virama allein: kein Reph", true, {0x930, 0x94D}, {ra, virama}, {0, 0}},
      {"Vokalzeichen i kommt vor den Konsonanten", true, {0x915, 0x93F}, {isignAlt, ka}, {0, 0}},
      {"akhn", true, {0x915, 0x94D, 0x937}, {kSsa}, {0}},
      {"half", true, {0x915, 0x94D, 0x915}, {kaHalf, ka}, {0, 0}},
      {"Reph, half und i",
       true,
       {0x930, 0x94D, 0x915, 0x94D, 0x915, 0x93F},
       {isignAlt, kaHalf, ka, reph},
       {0, 0, 0, 0}},
      {"ZWJ ist eine Silbe fuer sich", true, {0x915, 0x94D, 0x200D}, {kaHalf, zwj}, {0, 2}},
      {"Virama am Ende: keine Halbform", true, {0x915, 0x94D}, {ka, virama}, {0, 0}},
      {"Halbform vor dem Konsonanten, Virama am Ende sichtbar",
       true,
       {0x915, 0x94D, 0x915, 0x94D},
       {kaHalf, ka, virama},
       {0, 0, 0}},
      {"Vokal mit Bindu, nicht umgestellt", true, {0x906, 0x902}, {aa, anusvara}, {0, 0}},
      {"Vokalzeichen am Anfang", true, {0x93F, 0x915}, {isignAlt, ka}, {0, 1}},
      {"zwei Silben", true, {0x915, 0x930, 0x94D, 0x915}, {ka, ka, reph}, {0, 1, 1}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Ids tracking;
    EXPECT_EQ(DevanagariShaper::For(f.reph ? mit : ohne).ShapeTracked(f.text, &tracking), f.glyphen);
    EXPECT_EQ(tracking, f.tracking);
  }
  EXPECT_THROW(DevanagariShaper::For(mit).ShapeTracked(static_cast<const Cps*>(nullptr), nullptr),
               basis::ArgumentNullFehler);
  // the pipeline positions Devanagari marks: anusvara on aa, left to right
  auto g = TextShaper::ShapeVisual(Cps{0x906, 0x902}, mit, 0, false);
  ASSERT_EQ(g.size(), 2u);
  // Here the mark follows its base and the pen already stands behind aa's advance of 700. That
  // width is taken off the anchor distance 310 - 40 = 270, which leaves -430; vertically 720 - 700
  // leaves 20.
  EXPECT_EQ(g[1], (ShapedGlyph{anusvara, 0, 310 - 40 - 700, 720 - 700, 0}));
  auto r = TextShaper::ShapeVisual(Cps{0x930, 0x94D, 0x915}, mit, 0, true);
  EXPECT_EQ(ClusterVon(r), (Ids{0, 0}));
}

TEST(IndicShaper, BrahmischeSilben) {
  using namespace in;
  auto font = probe::Laden(kIndisch, sizeof kIndisch);
  struct Fall {
    const char* name;
    std::int32_t variant;
    Cps text;
    Ids glyphen, tracking;
  };
  // A split sign is taken apart before the reordering, so only its left part moves: Bengali ka
  // with U+9CB becomes ka, U+9C7, U+9BE and then besign, bka, baasign. Glyph 18 in the last row is
  // the same sign left whole, because the Tamil variant does not split it.
  std::vector<Fall> faelle = {
      {"Bengalisch: Reph", 1, {0x9B0, 0x9CD, 0x995}, {bka, breph}, {0, 0}},
      {"Tamil: nie ein Reph", 0, {0xBB0, 0xBCD, 0xB95}, {tra, tvirama, tka}, {0, 0, 0}},
      {"Myanmar: nie ein Reph", 6, {0x101B, 0x1039, 0x1000}, {mra, mvirama, mka}, {0, 0, 0}},
      {"Bengalisch o: zerlegt und umgestellt", 1, {0x995, 0x9CB}, {besign, bka, baasign}, {0, 0, 0}},
      {"Bengalisch au", 1, {0x995, 0x9CC}, {besign, bka, baulen}, {0, 0, 0}},
      {"Tamil o", 0, {0xB95, 0xBCA}, {tesign, tka, taasign}, {0, 0, 0}},
      {"Tamil au nach einer Silbe", 0, {0xB95, 0xB95, 0xBCC}, {tka, tesign, tka, tausign}, {0, 1, 1, 1}},
      {"Myanmar U+1031 vorn", 6, {0x1000, 0x1031}, {mesign, mka}, {0, 0}},
      {"Bengalische Zerlegung gilt in Tamil nicht", 0, {0x995, 0x9CB}, {bka, 18}, {0, 0}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    auto shaper = BrahmicShaper::For(f.variant, font);
    Ids tracking;
    EXPECT_EQ(shaper.ShapeTracked(f.text, &tracking), f.glyphen);
    EXPECT_EQ(tracking, f.tracking);
    Ids t2;
    // The positioned path must choose the same glyphs and tracking as the plain one; a difference
    // would mean that the two shape syllables differently.
    auto g = shaper.ShapePositionedTracked(f.text, &t2);
    EXPECT_EQ(GlyphenVon(g), f.glyphen);
    EXPECT_EQ(t2, f.tracking);
  }
  // through the pipeline: every glyph of the split syllable carries the cluster of ka
  auto g = TextShaper::ShapeVisual(Cps{U' ', 0xB95, 0xBCA}, font, 0, true);
  EXPECT_EQ(GlyphenVon(g), (Ids{0, tesign, tka, taasign}));
  // The space moves the syllable to index 1. Clusters must therefore count in the whole text and
  // not from the start of the syllable.
  EXPECT_EQ(ClusterVon(g), (Ids{0, 1, 1, 1}));
  EXPECT_THROW(BrahmicShaper::For(1, font).ShapeTracked(static_cast<const Cps*>(nullptr), nullptr),
               basis::ArgumentNullFehler);
  EXPECT_THROW(BrahmicShaper::For(1, nullptr), basis::ArgumentNullFehler);
}

// Syllables of each variant's own script, seen through the tracking entries (a font without
// substitutions keeps one glyph per character).
TEST(IndicShaper, SilbenJeVariante) {
  auto font = probe::Laden(kThaiOhneAnker, sizeof kThaiOhneAnker);
  struct Fall {
    const char* name;
    std::int32_t variant;  // -1 Devanagari
    Cps text;
    Ids tracking;
  };
  // Each list has one entry per character after splitting, so its length shows the split and its
  // values the syllable starts. Telugu's five characters give six entries because U+C48 becomes
  // two, and Kannada's ka with U+CCB gives four. A joiner or non-joiner after a virama gets an
  // index of its own in each row that has one.
  std::vector<Fall> faelle = {
      {"Devanagari: Nukta, Virama-Kette, Vokalzeichen",
       -1,
       {0x915, 0x93C, 0x94D, 0x937, 0x93E, 0x915},
       {0, 0, 0, 0, 0, 5}},
      {"Devanagari: ZWJ und ZWNJ nach Virama", -1, {0x915, 0x94D, 0x200D, 0x915, 0x94D, 0x200C}, {0, 0, 2, 3, 3, 5}},
      {"Devanagari: Vokal mit Bindu, Vokalzeichen vorn", -1, {0x905, 0x901, U' ', 0x93F, 0x915}, {0, 0, 2, 3, 4}},
      {"Tamil: Kette und Vokalzeichen", 0, {0xB95, 0xBCD, 0xBB7, 0xBBE, 0xB95}, {0, 0, 0, 0, 4}},
      {"Tamil: ZWJ und ZWNJ", 0, {0xB95, 0xBCD, 0x200D, 0xB95, 0xBCD, 0x200C}, {0, 0, 2, 3, 3, 5}},
      {"Tamil: Vokal mit Anusvara, Vokalzeichen vorn", 0, {0xB85, 0xB82, U' ', 0xBC6, 0xB95}, {0, 0, 2, 3, 4}},
      {"Tamil: o geteilt", 0, {0xB95, 0xBCA, 0xB95}, {0, 0, 0, 2}},
      {"Bengalisch: Nukta und Kette", 1, {0x995, 0x9BC, 0x9CD, 0x9B7, 0x9BE}, {0, 0, 0, 0, 0}},
      {"Bengalisch: ZWJ und ZWNJ", 1, {0x995, 0x9CD, 0x200D, 0x995, 0x9CD, 0x200C}, {0, 0, 2, 3, 3, 5}},
      {"Bengalisch: Vokal mit Candrabindu, e vorn", 1, {0x985, 0x981, U' ', 0x9C7, 0x995}, {0, 0, 2, 3, 4}},
      {"Bengalisch: au geteilt", 1, {0x995, 0x9CC}, {0, 0, 0}},
      {"Malayalam: Kette", 2, {0xD15, 0xD4D, 0xD15, 0xD4D, 0xD24}, {0, 0, 0, 0, 0}},
      {"Malayalam: ZWJ", 2, {0xD15, 0xD4D, 0x200D}, {0, 0, 2}},
      {"Malayalam: Vokal mit Anusvara, o geteilt", 2, {0xD05, 0xD02, 0xD15, 0xD4A}, {0, 0, 2, 2, 2}},
      {"Telugu: Nukta, Kette, ai geteilt", 3, {0xC15, 0xC3C, 0xC4D, 0xC37, 0xC48}, {0, 0, 0, 0, 0, 0}},
      {"Telugu: ZWNJ, Vokal mit Candrabindu", 3, {0xC15, 0xC4D, 0x200C, 0xC05, 0xC01}, {0, 0, 2, 3, 3}},
      {"Kannada: Nukta und Kette", 4, {0xC95, 0xCBC, 0xCCD, 0xCB7}, {0, 0, 0, 0}},
      {"Kannada: oo dreiteilig", 4, {0xC95, 0xCCB}, {0, 0, 0, 0}},
      {"Kannada: Vokal mit Anusvara, ZWJ", 4, {0xC85, 0xC82, 0xC95, 0xCCD, 0x200D}, {0, 0, 2, 2, 4}},
      {"Khmer: Coeng-Kette und e vorn", 5, {0x1780, 0x17D2, 0x1780, 0x17C1, 0x1781}, {0, 0, 0, 0, 4}},
      {"Khmer: ZWJ nach Coeng", 5, {0x1780, 0x17D2, 0x200D}, {0, 0, 2}},
      {"Myanmar: U+1031 und Stapel", 6, {0x1000, 0x1039, 0x1000, 0x1031, 0x1001}, {0, 0, 0, 0, 4}},
      {"Myanmar: Vokal mit Anusvara, ZWNJ", 6, {0x1021, 0x1036, 0x1000, 0x1039, 0x200C}, {0, 0, 2, 2, 4}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Ids tracking;
    // Devanagari has no variant number. Passing -1 on to BrahmicShaper would not fail but choose
    // Myanmar, as any unknown number does there.
    if (f.variant < 0)
      DevanagariShaper::For(font).ShapeTracked(f.text, &tracking);
    else
      BrahmicShaper::For(f.variant, font).ShapeTracked(f.text, &tracking);
    EXPECT_EQ(tracking, f.tracking);
  }
}

// Each script reaches its shaper through the pipeline: split vowel signs come apart, a reph
// forms, SARA AM splits; the generic path would keep one glyph per character.
TEST(IndicShaper, PipelineWaehltDenShaper) {
  auto ohne = probe::Laden(kThaiOhneAnker, sizeof kThaiOhneAnker);
  auto indisch = probe::Laden(kIndisch, sizeof kIndisch);
  struct Fall {
    const char* name;
    // Points at the font variables above, so these have to stay alive as long as the table.
    const std::shared_ptr<const fonts::TrueTypeFont>* font;
    Cps text;
    std::size_t glyphen;
  };
  // Each count differs from the number of characters, so the generic path cannot pass by chance: a
  // split sign turns two characters into three glyphs, or four with Kannada's three-part sign, and
  // the reph turns three into two.
  std::vector<Fall> faelle = {
      {"Tamil", &ohne, {0xB95, 0xBCA}, 3},     {"Bengalisch", &ohne, {0x995, 0x9CB}, 3},
      {"Malayalam", &ohne, {0xD15, 0xD4A}, 3}, {"Telugu", &ohne, {0xC15, 0xC48}, 3},
      {"Kannada", &ohne, {0xC95, 0xCCB}, 4},   {"Devanagari", &indisch, {0x930, 0x94D, 0x915}, 2},
      {"Thai", &ohne, {0xE01, 0xE33}, 3},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(TextShaper::ShapeVisual(f.text, *f.font, 0, true).size(), f.glyphen);
  }
  // Myanmar's left vowel sign moves
  EXPECT_EQ(GlyphenVon(TextShaper::ShapeVisual(Cps{0x1000, 0x1031}, indisch, 0, true)), (Ids{in::mesign, in::mka}));
}

// ---- Thai ----

namespace th {
// Glyph ids of the Thai test fonts. leer is the glyph of U+0E47 and has no outline, which makes it
// the case of a mark without a box.
constexpr std::int32_t kokai = 1, popla = 2, dochada = 3, saraaa = 4, sarai = 6, maiek = 7, sarau = 8, nikhahit = 9,
                       leer = 11;
}

TEST(ThaiShaper, AnkerHeuristikUndStapel) {
  using namespace th;
  // The fonts separate the ways to place a mark: one has anchors for some of its glyphs, one has
  // none and relies on outlines, one has 16 units per em, and one stores its outlines as CFF.
  auto anker = probe::Laden(kThai, sizeof kThai);
  auto ohne = probe::Laden(kThaiOhneAnker, sizeof kThaiOhneAnker);
  auto klein = probe::Laden(kThaiKlein, sizeof kThaiKlein);
  auto cff = probe::Laden(kThaiCff, sizeof kThaiCff);
  using G = ShapedGlyph;
  struct Fall {
    const char* name;
    const std::shared_ptr<const fonts::TrueTypeFont>* font;
    Cps text;
    // The expected offsets are written as sums that show their parts. Without anchors x goes back
    // by half the base's advance, 300 of 600 for kokai, and then by a value of the mark itself,
    // 150 for sarai and 60 for maiek. An upper mark sits a gap of 50 above the base's top at 500,
    // hence 550; a lower one hangs a gap below its bottom, but not below the descender, here -200.
    std::vector<G> glyphen;
    Ids tracking;
  };
  // A stacked mark takes the x of the mark beneath it, so maiek on sarai stands at -450 instead of
  // its own -360. Its y is the lower mark's offset 550, plus the gap 50, plus that mark's top 650,
  // minus the 600 where maiek's own outline begins: 650. On leer the top counts as 0 and the
  // result is 0. A lower mark does not raise the next upper one.
  std::vector<Fall> faelle = {
      {"SARA I per Anker, MAI EK per Markanker darauf",
       &anker,
       {0xE01, 0xE34, 0xE48},
       {{kokai, 600, 0, 0, 0}, {sarai, 0, 170 - 600, -20, 0}, {maiek, 0, 170 - 600 + 120, -20 + 90, 0}},
       {0, 1, 2}},
      {"Basis mit Ankern, Marke ohne: Heuristik",
       &anker,
       {0xE01, 0xE48},
       {{kokai, 600, 0, 0, 0}, {maiek, 0, -300 - 60, 500 + 50, 0}},
       {0, 1}},
      {"SARA U und MAI EK: kein Stapel auf der unteren Marke",
       &anker,
       {0xE01, 0xE38, 0xE48},
       {{kokai, 600, 0, 0, 0}, {sarau, 0, -300 - 70, -50, 0}, {maiek, 0, -360, 550, 0}},
       {0, 1, 2}},
      {"untere Marke nie unter dem Descender",
       &anker,
       {0xE0E, 0xE38},
       {{dochada, 640, 0, 0, 0}, {sarau, 0, -320 - 70, -200, 0}},
       {0, 1}},
      {"SARA AM: NIKHAHIT auf dem Konsonanten, SARA AA eine Basis",
       &anker,
       {0xE01, 0xE33},
       {{kokai, 600, 0, 0, 0}, {nikhahit, 0, -300 - 80, 550, 0}, {saraaa, 400, 0, 0, 0}},
       {0, 1, 1}},
      {"obere Marke am Anfang", &anker, {0xE34, 0xE01}, {{sarai, 0, 0, 0, 0}, {kokai, 600, 0, 0, 0}}, {0, 1}},
      {"Basis ohne Anker",
       &anker,
       {0xE1B, 0xE34},
       {{popla, 620, 0, 0, 0}, {sarai, 0, -310 - 150, 700 + 50, 0}},
       {0, 1}},
      {"Stapel aus Umrissen",
       &ohne,
       {0xE01, 0xE34, 0xE48},
       {{kokai, 600, 0, 0, 0}, {sarai, 0, -450, 550, 0}, {maiek, 0, -450, 550 + 50 + 650 - 600, 0}},
       {0, 1, 2}},
      {"Stapel aus CFF-Umrissen",
       &cff,
       {0xE01, 0xE34, 0xE48},
       {{kokai, 600, 0, 0, 0}, {sarai, 0, -450, 550, 0}, {maiek, 0, -450, 550 + 50 + 650 - 600, 0}},
       {0, 1, 2}},
      {"CFF: untere Marke am Descender",
       &cff,
       {0xE0E, 0xE38},
       {{dochada, 640, 0, 0, 0}, {sarau, 0, -320 - 70, -200, 0}},
       {0, 1}},
      {"Stapel auf einer Marke ohne Umriss",
       &ohne,
       {0xE01, 0xE47, 0xE48},
       {{kokai, 600, 0, 0, 0}, {leer, 0, -300 - 55, 550, 0}, {maiek, 0, -355, 550 + 50 + 0 - 600, 0}},
       {0, 1, 2}},
      {"Basis ohne Umriss: Ascender und Null",
       &ohne,
       {0x41, 0xE34, 0xE38},
       {{0, 500, 0, 0, 0}, {sarai, 0, -250 - 150, 800 + 50, 0}, {sarau, 0, -250 - 70, -50, 0}},
       {0, 1, 2}},
      {"16 Einheiten je Geviert: Abstand 1",
       &klein,
       {0xE01, 0xE34, 0xE38},
       {{kokai, 600, 0, 0, 0}, {sarai, 0, -450, 501, 0}, {sarau, 0, -370, -1, 0}},
       {0, 1, 2}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Ids tracking;
    auto g = ThaiShaper::For(*f.font).ShapePositionedTracked(f.text, &tracking);
    EXPECT_EQ(g, f.glyphen) << g.size();
    EXPECT_EQ(tracking, f.tracking);
  }
  // CFF outlines give the same boxes as the same rectangles in glyf
  ASSERT_TRUE(fonts::GlyphBoundsReader::Create(cff)->IstCff());
  // These texts cover three upper marks in a stack, upper marks after a lower one, and a SARA AM
  // followed by a lower mark, so tops, bottoms and the descender limit all take part in the
  // comparison.
  for (const Cps& text : {Cps{0xE1B, 0xE34, 0xE48, 0xE4D}, Cps{0xE0E, 0xE38, 0xE47, 0xE49}, Cps{0xE01, 0xE33, 0xE38}}) {
    Ids t1, t2;
    EXPECT_EQ(ThaiShaper::For(cff).ShapePositionedTracked(text, &t1),
              ThaiShaper::For(ohne).ShapePositionedTracked(text, &t2));
    EXPECT_EQ(t1, t2);
  }
  auto shaper = ThaiShaper::For(ohne);
  EXPECT_EQ(shaper.Gap(), 50);
  EXPECT_EQ(shaper.AboveOffset(kokai), 550);
  EXPECT_EQ(shaper.BelowOffset(dochada), -200);
  EXPECT_EQ(ThaiShaper::For(klein).Gap(), 1);
  EXPECT_THROW(shaper.ShapePositionedTracked(static_cast<const Cps*>(nullptr), nullptr), basis::ArgumentNullFehler);
  // SARA AM at U+0E33 is no upper mark as a whole; only the NIKHAHIT split off from it is placed
  // like one.
  EXPECT_TRUE(ThaiShaper::IsAboveMark(0xE31) && ThaiShaper::IsAboveMark(0xE4E) && !ThaiShaper::IsAboveMark(0xE33));
  // U+0E3A is the last lower mark; the next code point must already fall outside the range.
  EXPECT_TRUE(ThaiShaper::IsBelowMark(0xE3A) && !ThaiShaper::IsBelowMark(0xE3B));
  // the pipeline: SARA AM's NIKHAHIT goes before the tone mark, and both halves join the
  // consonant's cluster with it
  auto g = TextShaper::ShapeVisual(Cps{0xE01, 0xE48, 0xE33}, anker, 0, false);
  EXPECT_EQ(ClusterVon(g), (Ids{0, 0, 0, 0}));
  // Stops the test before the accesses to g[1] and g[2]. Three characters give four glyphs: kokai,
  // nikhahit, maiek and saraaa.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[1].Glyph, nikhahit);
  EXPECT_EQ(g[2].Glyph, maiek);
  // The NIKHAHIT half is a mark and takes no width of its own; the advance of SARA AM comes from
  // its saraaa half.
  EXPECT_EQ(g[1].XAdvance, 0);
}

}  // namespace
}  // namespace varnek::text
