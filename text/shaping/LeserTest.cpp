// The pair kerning, ligature and mark anchor readers: their precedence, their limits and
// damaged tables.
#include <gtest/gtest.h>

#include "text/shaping/Formungsschriften.inc"
#include "text/shaping/GlyphKerning.h"
#include "text/shaping/GlyphSubstitution.h"
#include "text/shaping/MarkPositioning.h"
#include "text/shaping/testhilfe/Probebau.h"

namespace varnek::text {
namespace {

using namespace probe;

// glyph ids of the fontTools fixtures
constexpr std::int32_t A = 2, T = 3, V = 4, a = 5, b = 6, c = 7, f = 8, i = 9, l = 10, o = 11;
// These ids hold for the fixture fonts only. The tables built by hand further down use plain
// numbers in their own sense: 20 is bet here, but the first covered mark in MarkBase.
constexpr std::int32_t f_i = 12, f_f = 13, f_f_i = 14, f_l = 15, acute = 16, grave = 17, alef = 19, bet = 20;

// Builds a pair subtable of format 1 with one first glyph and one second glyph. `werte` needs one
// entry per bit set in `vf1`, lowest bit first, because a reader derives the record size from that
// mask: `vf1` 5 (XPlacement and XAdvance) goes with {7, -33}. Nothing here checks the count.
Bytes PairPos1(std::uint16_t vf1, std::uint16_t erste, std::uint16_t zweite, std::vector<std::int16_t> werte) {
  Bytes s;
  U16(s, 1);
  U16(s, 0);  // coverage, set below
  U16(s, vf1);
  U16(s, 0);
  U16(s, 1);
  // Six 16-bit fields make a header of 12 bytes, so the pair set follows directly.
  U16(s, 12);  // the pair set
  U16(s, 1);
  U16(s, zweite);
  for (auto w : werte) U16(s, static_cast<std::uint16_t>(w));
  // The coverage goes last because the number of values varies. Its offset is the size before
  // appending: with one value 12 + 2 + 2 + 2 = 18.
  fonts::test::Setze16(s, 2, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, Cov1({erste}));
  return s;
}

// format 2: one first glyph in class 1, the second in class 1 of classDef2, value at [1][1]
Bytes PairPos2(std::uint16_t vf1, std::uint16_t erste, std::uint16_t zweite, std::int16_t wert) {
  // The eight header fields take 16 bytes. The three offsets start as zero and are filled in by
  // `setze` once the value matrix has been written; the two class counts of 2 give the matrix four
  // cells.
  Bytes s;
  U16(s, 2);
  U16(s, 0);
  U16(s, vf1);
  U16(s, 0);
  U16(s, 0);
  U16(s, 0);
  U16(s, 2);
  U16(s, 2);
  // Each cell holds one value per bit of `vf1`. Cells run row by row, class of the first glyph
  // times 2 plus class of the second, so k == 3 is [1][1]; there every value of the record is
  // `wert`, whichever fields the mask names.
  int n = __builtin_popcount(vf1);
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < n; ++m) U16(s, k == 3 ? static_cast<std::uint16_t>(wert) : 0);
  // Stores the current end of `s` as the offset in the header field and then appends the part. The
  // offset must be taken before the append, and the matrix must already be complete, since readers
  // expect it right behind the header.
  auto setze = [&](std::size_t feld, const Bytes& t) {
    fonts::test::Setze16(s, feld, static_cast<std::uint32_t>(s.size()));
    fonts::test::Anhaengen(s, t);
  };
  setze(2, Cov1({erste}));
  Bytes cd1, cd2;
  // Both class definitions are format 1 with a single glyph in class 1. Any other glyph falls into
  // class 0, whose cells hold zeros.
  for (auto [cd, g] : {std::pair{&cd1, erste}, std::pair{&cd2, zweite}}) {
    U16(*cd, 1);
    U16(*cd, g);
    U16(*cd, 1);
    U16(*cd, 1);
  }
  setze(8, cd1);
  setze(10, cd2);
  return s;
}

// Builds a "kern" table from (coverage, pairs) entries, each pair being left glyph, right glyph,
// value. A version other than 0 switches the table header to 32-bit version and count; the
// subtables keep the same 16-bit layout either way.
Bytes Kern(const std::vector<std::pair<std::uint16_t, std::vector<std::array<std::int32_t, 3>>>>& tabellen,
           std::uint32_t version = 0) {
  Bytes t;
  if (version) {
    U32(t, version);
    U32(t, static_cast<std::uint32_t>(tabellen.size()));
  } else {
    U16(t, 0);
    U16(t, static_cast<std::uint32_t>(tabellen.size()));
  }
  for (auto& [coverage, paare] : tabellen) {
    U16(t, 0);
    // The length counts the 14 bytes of subtable header and 6 per pair, so one pair gives 20.
    U16(t, static_cast<std::uint32_t>(14 + 6 * paare.size()));
    U16(t, coverage);
    U16(t, static_cast<std::uint32_t>(paare.size()));
    // The three binary search fields stay zero. The cases that expect -12 therefore also require
    // that the reader finds pairs without them.
    U16(t, 0);
    U16(t, 0);
    U16(t, 0);
    for (auto& p : paare)
      for (auto v : p) U16(t, static_cast<std::uint16_t>(v));
  }
  return t;
}

// Each case is a whole font made of the listed tables, asked for the pair (5, 6). The distinct
// values show which table or subtable supplied the answer: -30 rather than -99 means GPOS was
// preferred to "kern".
TEST(GlyphKerning, VorrangUndFormate) {
  struct Fall {
    const char* name;
    std::vector<fonts::SfntWriter::Tabelle> tabellen;
    std::int32_t erwartet;  // Between(5, 6)
  };
  // Wraps the lookups in a GPOS whose "kern" feature names all of them by index, in order, so no
  // lookup is left unreachable.
  auto gpos = [](std::vector<probe::Lookup> l) {
    std::vector<std::uint16_t> alle;
    for (std::size_t k = 0; k < l.size(); ++k) alle.push_back(static_cast<std::uint16_t>(k));
    return fonts::SfntWriter::Tabelle{"GPOS", Layout({{"kern", alle}}, l)};
  };
  // In the "kern" cases the coverage word decides: bit 0 is horizontal, bit 2 cross-stream, and
  // the high byte is the format. So 0x0005 is read, 0x0000 is vertical and 0x0101 is format 1, and
  // neither of those two gives a value.
  std::vector<Fall> faelle = {
      {"GPOS vor kern", {gpos({{2, {PairPos1(4, 5, 6, {-30})}}}), {"kern", Kern({{1, {{5, 6, -99}}}})}}, -30},
      {"zuletzt gelesen gewinnt", {gpos({{2, {PairPos1(4, 5, 6, {-30}), PairPos1(4, 5, 6, {-45})}}})}, -45},
      {"Paar vor Klasse, Klasse zuerst", {gpos({{2, {PairPos2(4, 5, 6, -70), PairPos1(4, 5, 6, {-20})}}})}, -20},
      {"Klasse 0 sucht weiter", {gpos({{2, {PairPos2(4, 5, 6, 0), PairPos2(4, 5, 6, -40)}}})}, -40},
      {"XPlacement und XAdvance", {gpos({{2, {PairPos1(5, 5, 6, {7, -33})}}})}, -33},
      {"nur XPlacement", {gpos({{2, {PairPos1(1, 5, 6, {-50})}}})}, 0},
      {"nur Extension", {gpos({{9, {PairPos1(4, 5, 6, {-30})}}})}, 0},
      {"kern waagrecht und quer", {{"kern", Kern({{0x0005, {{5, 6, -12}}}})}}, -12},
      {"kern senkrecht", {{"kern", Kern({{0x0000, {{5, 6, -12}}}})}}, 0},
      {"kern Format 1", {{"kern", Kern({{0x0101, {{5, 6, -12}}}})}}, 0},
      {"kern erstes bleibt", {{"kern", Kern({{1, {{5, 6, -12}}}, {1, {{5, 6, -13}}}})}}, -12},
      {"kern 32-Bit-Version", {{"kern", Kern({{1, {{5, 6, -12}}}}, 0x00010000)}}, 0},
  };
  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    auto p = Laden(Schrift(fall.tabellen));
    auto k = GlyphKerning::Build(*p.font);
    // For these cases both a null result and a kerning object that answers 0 are accepted. They
    // are picked by name, so a renamed case drops into the stricter branch below, which demands an
    // object; a new case expecting no object has to be added here.
    if (std::string(fall.name) == "nur XPlacement" || std::string(fall.name) == "kern Format 1" ||
        std::string(fall.name) == "kern senkrecht" || std::string(fall.name) == "kern 32-Bit-Version" ||
        std::string(fall.name) == "nur Extension") {
      EXPECT_TRUE(k == nullptr || k->Between(5, 6) == 0);
      continue;
    }
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Between(5, 6), fall.erwartet);
    // Pairs are ordered: kerning 5 before 6 says nothing about 6 before 5.
    EXPECT_EQ(k->Between(6, 5), 0);
  }
}

TEST(GlyphKerning, NullkassenZaehlenUndNichtsGibtNull) {
  // Value format 1 stores only XPlacement, so the -9 is no advance and the pair kerns by 0,
  // although the subtable itself is accepted.
  auto nurPlatz = Laden(Schrift({{"GPOS", Layout({{"kern", {0}}}, {{2, {PairPos2(1, 5, 6, -9)}}})}}));
  auto k = GlyphKerning::Build(*nurPlatz.font);
  ASSERT_NE(k, nullptr);  // a class-pair subtable of zeros still counts
  EXPECT_TRUE(k->HasAny());
  EXPECT_EQ(k->Between(5, 6), 0);
  EXPECT_EQ(GlyphKerning::Build(*Laden(Schrift({})).font), nullptr);
}

// A GPOS that is present but unreadable ends the search. The null result shows that the intact
// "kern" table with its -12 was not used as a substitute.
TEST(GlyphKerning, BeschaedigtesGposLaesstKernUngelesen) {
  Bytes gpos = Layout({{"kern", {0}}}, {{2, {PairPos1(4, 5, 6, {-30})}}});
  fonts::test::Setze16(gpos, 8, 0xFFF0);  // the LookupList beyond the file
  auto p = Laden(Schrift({{"GPOS", gpos}, {"kern", Kern({{1, {{5, 6, -12}}}})}}));
  EXPECT_EQ(GlyphKerning::Build(*p.font), nullptr);
}

TEST(GlyphKerning, FixturenWieFontTools) {
  auto latein = Laden(kLatein, sizeof kLatein);
  auto k = GlyphKerning::Build(*latein);
  ASSERT_NE(k, nullptr);
  // The two directions differ, -80 and -70, so swapped arguments would be noticed.
  EXPECT_EQ(k->Between(A, V), -80);
  EXPECT_EQ(k->Between(V, A), -70);
  EXPECT_EQ(k->Between(a, o), -30);  // class pair
  EXPECT_EQ(k->Between(b, c), -30);
  EXPECT_EQ(k->Between(c, a), 0);
  EXPECT_EQ(k->Between(alef, bet), -40);
  auto beide = GlyphKerning::Build(*Laden(kGposUndKern, sizeof kGposUndKern));
  EXPECT_EQ(beide->Between(A, V), -80);
  EXPECT_EQ(beide->Between(T, o), -50);
  auto nurKern = GlyphKerning::Build(*Laden(kNurKern, sizeof kNurKern));
  EXPECT_EQ(nurKern->Between(A, V), -70);
  EXPECT_EQ(nurKern->Between(V, A), -20);
}

// Ranges asking for billions of entries: a data error, kept in the font and raised again.
TEST(GlyphKerning, FeindlicheBereicheErschoepfenDasBudget) {
  // Coverage and both class definitions point at offset 16 and thus share the bytes appended
  // there. As a coverage they are 2000 ranges of 0 to 65535, which is 131,072,000 glyphs from
  // about 12 KB; 200 subtables ask for 26,214,400,000.
  Bytes s;
  U16(s, 2);
  U16(s, 16);
  U16(s, 4);
  U16(s, 0);
  U16(s, 16);
  U16(s, 16);
  U16(s, 1);
  U16(s, 1);
  Bytes cov;
  U16(cov, 2);
  U16(cov, 2000);
  for (int r = 0; r < 2000; ++r) {
    U16(cov, 0);
    U16(cov, 0xFFFF);
    U16(cov, 0);
  }
  fonts::test::Anhaengen(s, cov);
  std::vector<Bytes> viele(200, s);
  auto p = Laden(Schrift({{"GPOS", Layout({{"kern", {0}}}, {{2, viele}})}}));
  EXPECT_THROW(GlyphKerning::Build(*p.font), basis::DatenFehler);
  EXPECT_THROW(GlyphKerning::Of(*p.font), basis::DatenFehler);
  EXPECT_THROW(GlyphKerning::Of(*p.font), basis::DatenFehler);
  // a single coverage beyond 65,536 glyphs
  Bytes breit;
  // Two full ranges name 2 × 65,536 = 131,072 glyphs, so this coverage is over the limit by
  // itself, without many subtables adding up.
  U16(breit, 2);
  U16(breit, 2);
  for (int r = 0; r < 2; ++r) {
    U16(breit, 0);
    U16(breit, 0xFFFF);
    U16(breit, 0);
  }
  Bytes t = PairPos1(4, 5, 6, {-1});
  // Redirects the coverage offset to the new end of the subtable. The small coverage that PairPos1
  // wrote stays in the bytes but nothing points to it any more.
  fonts::test::Setze16(t, 2, static_cast<std::uint32_t>(t.size()));
  fonts::test::Anhaengen(t, breit);
  auto q = Laden(Schrift({{"GPOS", Layout({{"kern", {0}}}, {{2, {t}}})}}));
  EXPECT_THROW(GlyphKerning::Build(*q.font), basis::DatenFehler);
}

TEST(GlyphKerning, SchriftBehaeltDasErgebnis) {
  auto p = Laden(Schrift({}));
  EXPECT_EQ(GlyphKerning::Of(*p.font), nullptr);
  // The font holds an entry even though the answer was null. That tells "looked and found nothing"
  // apart from "not looked yet", so this check has to come after the call to Of.
  ASSERT_NE(p.font->Kerning(), nullptr);
  auto latein = Laden(kLatein, sizeof kLatein);
  auto erstes = GlyphKerning::Of(*latein);
  EXPECT_EQ(GlyphKerning::Of(*latein), erstes);
}

// --- ligatures

Bytes LigSubst(std::uint16_t format, std::uint16_t erste,
               const std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>>& ligs) {
  // The header is 8 bytes with one ligature set right behind it; the coverage comes last, as in
  // PairPos1. `format` is written unchecked so that a test can ask for a format other than 1.
  Bytes s;
  U16(s, format);
  U16(s, 0);
  U16(s, 1);
  U16(s, 8);
  Bytes set;
  U16(set, static_cast<std::uint32_t>(ligs.size()));
  Bytes koerper;
  for (auto& [glyph, teile] : ligs) {
    // Ligature offsets count from the start of the set: the count, one offset per ligature, then
    // the bodies so far. With two ligatures, the first having one further component, they are 6
    // and 12. The offset must be written before its body is appended.
    U16(set, static_cast<std::uint32_t>(2 + 2 * ligs.size() + koerper.size()));
    U16(koerper, glyph);
    // The component count includes the first glyph, which stands only in the coverage. An empty
    // `teile` therefore gives a ligature of one component.
    U16(koerper, static_cast<std::uint32_t>(teile.size() + 1));
    for (auto t : teile) U16(koerper, t);
  }
  fonts::test::Anhaengen(set, koerper);
  fonts::test::Anhaengen(s, set);
  fonts::test::Setze16(s, 2, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, Cov1({erste}));
  return s;
}

// Puts the 8-byte extension header before a subtable. The inner offsets count from the inner
// start, so they stay valid without change.
Bytes Extension(std::uint16_t typ, const Bytes& innen) {
  Bytes e;
  U16(e, 1);
  U16(e, typ);
  U32(e, 8);
  fonts::test::Anhaengen(e, innen);
  return e;
}

TEST(GlyphSubstitution, Anwenden) {
  using Run = GlyphSubstitution::Run;
  auto latein = Laden(kLatein, sizeof kLatein);
  auto s = GlyphSubstitution::Build(*latein);
  ASSERT_NE(s, nullptr);
  // A Run is the output glyph, the index of its first input glyph and the number of input glyphs
  // it replaces.
  EXPECT_EQ(s->Apply(std::vector<std::int32_t>{f, f, i}), (std::vector<Run>{{f_f_i, 0, 3}}));
  EXPECT_EQ(s->Apply(std::vector<std::int32_t>{a, f, i, f}), (std::vector<Run>{{a, 0, 1}, {f_i, 1, 2}, {f, 3, 1}}));
  // a mark between the components prevents the ligature
  EXPECT_EQ(s->Apply(std::vector<std::int32_t>{f, acute, i}).size(), 3u);
  EXPECT_EQ(s->Apply(std::vector<std::int32_t>{f}), (std::vector<Run>{{f, 0, 1}}));
  EXPECT_EQ(GlyphSubstitution::Build(*latein, {"rlig"}), nullptr);
  EXPECT_EQ(GlyphSubstitution::Build(*Laden(kOhneLayout, sizeof kOhneLayout)), nullptr);
  EXPECT_EQ((Run{1, 2, 3}.Text()), "Run { Glyph = 1, FirstIndex = 2, Length = 3 }");
}

TEST(GlyphSubstitution, KettenEinerUndSelbstbezug) {
  using Run = GlyphSubstitution::Run;
  struct Fall {
    const char* name;
    std::vector<probe::Lookup> lookups;
    std::vector<std::int32_t> eingabe;
    std::vector<Run> erwartet;
  };
  // In the chain case 8 8 becomes 13, and 13 with the following 9 becomes 14, so one run covers
  // all three inputs. The ligature that yields its own first glyph must still come to an end, with
  // one run per input.
  std::vector<Fall> faelle = {
      {"Kette", {{4, {LigSubst(1, 8, {{13, {8}}}), LigSubst(1, 13, {{14, {9}}})}}}, {8, 8, 9}, {{14, 0, 3}}},
      {"ein Teil", {{4, {LigSubst(1, 8, {{20, {}}})}}}, {8, 9}, {{20, 0, 1}, {9, 1, 1}}},
      {"auf sich selbst", {{4, {LigSubst(1, 8, {{8, {}}})}}}, {8, 8}, {{8, 0, 1}, {8, 1, 1}}},
      {"hinter Extension", {{7, {Extension(4, LigSubst(1, 8, {{12, {9}}}))}}}, {8, 9}, {{12, 0, 2}}},
      {"Format 2", {{4, {LigSubst(2, 8, {{12, {9}}})}}}, {8, 9}, {}},
      {"zu kurz", {{4, {LigSubst(1, 8, {{14, {8, 9}}})}}}, {8, 8}, {}},
  };
  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    std::vector<std::uint16_t> alle;
    for (std::size_t k = 0; k < fall.lookups.size(); ++k) alle.push_back(static_cast<std::uint16_t>(k));
    auto p = Laden(Schrift({{"GSUB", Layout({{"liga", alle}}, fall.lookups)}}));
    auto s = GlyphSubstitution::Build(*p.font);
    // An empty expectation means that nothing is substituted: either no object is built, or the
    // output has as many runs as the input has glyphs.
    if (fall.erwartet.empty()) {
      if (s) {
        EXPECT_EQ(s->Apply(fall.eingabe).size(), fall.eingabe.size());
      }
      continue;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Apply(fall.eingabe), fall.erwartet);
  }
}

// --- mark anchors

TEST(MarkPositioning, AnkerAusDerFixtur) {
  auto latein = Laden(kLatein, sizeof kLatein);
  auto m = MarkPositioning::Build(*latein);
  ASSERT_NE(m, nullptr);
  std::int32_t dx = 1, dy = 1;
  EXPECT_TRUE(m->TryOffset(a, acute, dx, dy));
  EXPECT_EQ(dx, 250);
  EXPECT_EQ(dy, 20);
  EXPECT_TRUE(m->TryOffset(alef, grave, dx, dy));
  EXPECT_EQ(dx, 280);
  EXPECT_EQ(dy, 170);
  // A failed lookup also clears the outputs: the 280 and 170 left by the call before must become
  // 0.
  EXPECT_FALSE(m->TryOffset(f, acute, dx, dy));
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  // The first argument is the mark attached to, the second the mark being placed. The offset is
  // the first one's anchor minus the second one's, here (-15, 220).
  EXPECT_TRUE(m->TryMarkOffset(acute, grave, dx, dy));
  EXPECT_EQ(dx, 5 - 20);
  EXPECT_EQ(dy, 700 - 480);
  EXPECT_EQ(MarkPositioning::Build(*latein, {"mkmk"}), nullptr);  // "mkmk" has no mark-to-base
  EXPECT_EQ(MarkPositioning::Build(*latein, {"kern"}), nullptr);
}

// markCount, classes, anchors: a mark with anchor (100, 0), a base with (300, 700) in class 0
// and a null anchor in class 1
Bytes MarkBase(std::uint16_t markAnker0, std::uint16_t markRecords) {
  // Glyphs 20 and 21 are the covered marks and 5 is the only base. `markAnker0` is a switch, not a
  // position: 0 gives the first mark record a null anchor offset. `markRecords` may exceed the two
  // covered marks.
  Bytes s;
  U16(s, 1);
  U16(s, 0);  // mark coverage
  U16(s, 0);  // base coverage
  U16(s, 2);
  U16(s, 0);  // mark array
  U16(s, 0);  // base array
  auto setze = [&](std::size_t feld, const Bytes& t) {
    fonts::test::Setze16(s, feld, static_cast<std::uint32_t>(s.size()));
    fonts::test::Anhaengen(s, t);
  };
  setze(2, Cov1({20, 21}));
  setze(4, Cov1({5}));
  Bytes ma;
  U16(ma, markRecords);
  // The anchor follows the records, at 2 + 4 × 2 = 10 for two of them, and all records with an
  // anchor share it. The first record is in class 0, the rest in class 1.
  std::uint32_t anker = 2 + 4 * markRecords;
  for (std::uint16_t r = 0; r < markRecords; ++r) {
    U16(ma, r == 0 ? 0 : 1);
    U16(ma, r == 0 ? (markAnker0 ? anker : 0) : anker);
  }
  U16(ma, 1);
  U16(ma, 100);
  U16(ma, 0);
  setze(8, ma);
  Bytes ba;
  U16(ba, 1);
  U16(ba, 6);
  U16(ba, 0);
  U16(ba, 1);
  U16(ba, 300);
  U16(ba, 700);
  setze(10, ba);
  return s;
}

TEST(MarkPositioning, Randfaelle) {
  std::int32_t dx, dy;
  auto p = Laden(Schrift({{"GPOS", Layout({{"mark", {0}}}, {{4, {MarkBase(1, 2)}}})}}));
  auto m = MarkPositioning::Build(*p.font);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->TryOffset(5, 20, dx, dy));
  // Base anchor (300, 700) minus mark anchor (100, 0).
  EXPECT_EQ(dx, 200);
  EXPECT_EQ(dy, 700);
  EXPECT_FALSE(m->TryOffset(5, 21, dx, dy));  // class 1: a null base anchor
  // a null mark anchor: no entry; more records than coverage glyphs: the extra one is unread
  auto q = Laden(Schrift({{"GPOS", Layout({{"mark", {0}}}, {{4, {MarkBase(0, 3)}}})}}));
  auto n = MarkPositioning::Build(*q.font);
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->TryOffset(5, 20, dx, dy));
  EXPECT_FALSE(n->TryOffset(5, 22, dx, dy));
  // a wanted feature whose lookups are mark-to-mark
  auto r = Laden(Schrift({{"GPOS", Layout({{"mark", {0}}}, {{6, {MarkBase(1, 2)}}})}}));
  EXPECT_EQ(MarkPositioning::Build(*r.font), nullptr);
  // behind an extension
  auto e = Laden(Schrift({{"GPOS", Layout({{"mark", {0}}}, {{9, {Extension(4, MarkBase(1, 2))}}})}}));
  ASSERT_NE(MarkPositioning::Build(*e.font), nullptr);
}

// One class, one mark, one base (or ligature of two components) and their anchors.
Bytes Anheftung(std::uint16_t mark, std::int16_t mx, std::int16_t my, std::uint16_t basis,
                std::vector<std::pair<std::int16_t, std::int16_t>> anker) {
  // All offsets are fixed because each part has a fixed size: a 12-byte header, two coverages of 6
  // bytes, and a mark array of 12 with its anchor. Only the last part, from 36 on, varies.
  Bytes s;
  U16(s, 1);
  U16(s, 12);  // mark coverage
  U16(s, 18);  // base coverage
  U16(s, 1);
  U16(s, 24);  // mark array
  U16(s, 36);  // base or ligature array
  fonts::test::Anhaengen(s, Cov1({mark}));
  fonts::test::Anhaengen(s, Cov1({basis}));
  U16(s, 1);  // mark array: one record, class 0, its anchor at +6
  U16(s, 0);
  U16(s, 6);
  U16(s, 1);
  U16(s, static_cast<std::uint16_t>(mx));
  U16(s, static_cast<std::uint16_t>(my));
  // The number of anchors picks the layout: one gives a base array, which also serves
  // mark-to-mark, and more give a ligature array. A ligature with a single component cannot be
  // built this way.
  if (anker.size() == 1) {
    U16(s, 1);  // base array: one record, its anchor at +4
    U16(s, 4);
  } else {
    U16(s, 1);  // ligature array: one attach table at +4 with a record per component
    U16(s, 4);
    U16(s, static_cast<std::uint16_t>(anker.size()));
    // Offsets count from the attach table: its count, one offset per component, then anchors of 6
    // bytes. Two components give 6 and 12.
    for (std::size_t k = 0; k < anker.size(); ++k) U16(s, static_cast<std::uint16_t>(2 + 2 * anker.size() + 6 * k));
  }
  for (auto [x, y] : anker) {
    U16(s, 1);
    U16(s, static_cast<std::uint16_t>(x));
    U16(s, static_cast<std::uint16_t>(y));
  }
  return s;
}

// A font may keep the lower anchors in one lookup and the upper ones in another, both in
// class 0: each mark takes its anchor from the subtable that holds it.
TEST(MarkPositioning, AnkerJeLookupUndSubtabelle) {
  constexpr std::int32_t ain = 5, kasra = 20, fatha = 21, lamAlef = 8;
  auto p = Laden(Schrift({{"GPOS", Layout({{"mark", {0, 1, 2}}, {"mkmk", {3}}},
                                          {{4, {Anheftung(kasra, 0, 0, ain, {{300, -100}})}},
                                           {4, {Anheftung(fatha, 0, 0, ain, {{300, 700}})}},
                                           {5, {Anheftung(fatha, 10, 0, lamAlef, {{200, 600}, {500, 650}})}},
                                           {6, {Anheftung(fatha, 0, 0, kasra, {{0, 900}})}}})}}));
  auto m = MarkPositioning::Build(*p.font);
  ASSERT_NE(m, nullptr);
  struct Fall {
    const char* name;
    std::int32_t basis, mark, komponente;
    bool gesetzt;
    std::int32_t dx, dy;
  };
  // The ligature cases subtract the mark anchor (10, 0): component 0 gives 200 - 10 = 190, the
  // last 500 - 10 = 490. Component -1 and one past the end both select the last component.
  const Fall faelle[] = {
      {"kasra unten", ain, kasra, -1, true, 300, -100},
      {"fatha oben", ain, fatha, -1, true, 300, 700},
      {"Ligatur, letzte Komponente", lamAlef, fatha, -1, true, 490, 650},
      {"Ligatur, erste Komponente", lamAlef, fatha, 0, true, 190, 600},
      {"Ligatur, Komponente ausserhalb", lamAlef, fatha, 7, true, 490, 650},
      {"kasra nicht auf der Ligatur", lamAlef, kasra, -1, false, 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Starting from 1 makes the failing case prove that zeros are written.
    std::int32_t dx = 1, dy = 1;
    EXPECT_EQ(m->TryOffset(f.basis, f.mark, dx, dy, f.komponente), f.gesetzt);
    EXPECT_EQ(dx, f.dx);
    EXPECT_EQ(dy, f.dy);
  }
  EXPECT_TRUE(m->IstLigatur(lamAlef));
  std::int32_t dx, dy;
  EXPECT_TRUE(m->TryMarkOffset(kasra, fatha, dx, dy));
  EXPECT_EQ(dy, 900);
}

TEST(MarkPositioning, FeindlicheAnkerplaetze) {
  // 65,535 classes of absent anchors, read again by 100 subtables that share the bytes
  Bytes s = MarkBase(1, 2);
  // Field 6 is the class count. The base array must then hold 65,535 offsets per base, so a larger
  // one of zeros is appended and field 10 redirected to it.
  fonts::test::Setze16(s, 6, 0xFFFF);
  Bytes ba;
  U16(ba, 1);
  ba.resize(2 + 2 * 0xFFFF, 0);
  fonts::test::Setze16(s, 10, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, ba);
  auto ein = Laden(Schrift({{"GPOS", Layout({{"mark", {0}}}, {{4, {s}}})}}));
  // One subtable with 65,535 slots stays within the budget; a hundred make 6,553,500 and must
  // raise the data error, even though the file hardly grows.
  EXPECT_NO_THROW(MarkPositioning::Build(*ein.font));
  auto p = Laden(Schrift({{"GPOS", Layout({{"mark", {0}}}, {{4, {s}, 100}})}}));
  EXPECT_THROW(MarkPositioning::Build(*p.font), basis::DatenFehler);
}

}  // namespace
}  // namespace varnek::text
