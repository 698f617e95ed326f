// The substitution and positioning engines: lookup order, each substitution form with its
// tracking, the limits of building and nesting, marks by GDEF class.
#include <gtest/gtest.h>

#include <string_view>

#include "basis/testhilfe/ErwarteFehler.h"
#include "text/shaping/Formungsschriften.inc"
#include "text/shaping/GposEngine.h"
#include "text/shaping/GsubEngine.h"
#include "text/shaping/LayoutTabelle.h"
#include "text/shaping/testhilfe/Probebau.h"

namespace varnek::text {
namespace {

using basis::test::ErwarteFehler;

using namespace probe;
using Ids = std::vector<std::int32_t>;
using Tags = std::vector<std::string_view>;

// Single substitution format 1: three 16-bit fields, so the coverage starts at byte 6. The delta
// is added to the glyph id modulo 65,536.
Bytes Single1(std::vector<std::uint16_t> cov, std::uint16_t delta) {
  Bytes s;
  U16(s, 1);
  U16(s, 6);
  U16(s, delta);
  fonts::test::Anhaengen(s, Cov1(cov));
  return s;
}

// Multiple substitution for one glyph. The header takes 8 bytes, which is where the sequence
// starts; the coverage goes behind it and its offset is filled in once the length is known. Three
// replacement glyphs put it at 8 + 2 + 6 = 16. An empty list builds a sequence that deletes the
// glyph.
Bytes Multiple(std::uint16_t glyph, std::vector<std::uint16_t> ersatz) {
  Bytes s;
  U16(s, 1);
  U16(s, 0);
  U16(s, 1);
  U16(s, 8);
  U16(s, static_cast<std::uint32_t>(ersatz.size()));
  for (auto g : ersatz) U16(s, g);
  fonts::test::Setze16(s, 2, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, Cov1({glyph}));
  return s;
}

// One ligature of two glyphs. The component count of 2 includes the first glyph, which is named
// only by the coverage, so just the second is written out.
Bytes Ligatur(std::uint16_t erste, std::uint16_t zweite, std::uint16_t glyph) {
  Bytes s;
  U16(s, 1);
  U16(s, 0);
  U16(s, 1);
  U16(s, 8);
  U16(s, 1);  // set: one ligature
  // Counted from the start of the set at byte 8, so the ligature itself lies at byte 12.
  U16(s, 4);
  U16(s, glyph);
  U16(s, 2);
  U16(s, zweite);
  fonts::test::Setze16(s, 2, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, Cov1({erste}));
  return s;
}

// format 3: backtrack, input and lookahead coverages of one glyph each (0: none), one record
Bytes Kette3(std::uint16_t typ6Oder8Unbenutzt, std::vector<std::uint16_t> zurueck, std::vector<std::uint16_t> eingabe,
             std::vector<std::uint16_t> voraus, std::uint16_t lookup) {
  Bytes s;
  U16(s, 3);
  std::vector<std::size_t> felder;
  // Writes each glyph id into the slot meant for its coverage offset and remembers the slot, so no
  // second list of glyphs is needed.
  auto liste = [&](const std::vector<std::uint16_t>& g) {
    U16(s, static_cast<std::uint32_t>(g.size()));
    for (std::size_t k = 0; k < g.size(); ++k) {
      felder.push_back(s.size());
      U16(s, g[k]);
    }
  };
  // The format fixes this order: backtrack, input, lookahead.
  liste(zurueck);
  liste(eingabe);
  liste(voraus);
  U16(s, 1);
  U16(s, 0);
  U16(s, lookup);
  // Swaps each parked glyph id for the offset of a coverage appended at the end. With one
  // backtrack and one input glyph the fixed part is 18 bytes long, so the first coverage goes to
  // byte 18. The id has to be read before the slot is overwritten.
  for (std::size_t f : felder) {
    std::uint16_t glyph = static_cast<std::uint16_t>((s[f] << 8) | s[f + 1]);
    fonts::test::Setze16(s, f, static_cast<std::uint32_t>(s.size()));
    fonts::test::Anhaengen(s, Cov1({glyph}));
  }
  (void)typ6Oder8Unbenutzt;
  return s;
}

// Context substitution format 3 over the given coverages, one record (position, lookup).
Bytes Kontext3(std::vector<std::vector<std::uint16_t>> eingabe, std::uint16_t stelle, std::uint16_t lookup) {
  Bytes s;
  U16(s, 3);
  U16(s, static_cast<std::uint32_t>(eingabe.size()));
  U16(s, 1);
  // Length of the fixed part: three header fields, one offset per coverage and one record of two
  // fields. Two coverages give 6 + 4 + 4 = 14.
  std::size_t basis = 6 + 2 * eingabe.size() + 4;
  Bytes coverages;
  for (auto& e : eingabe) {
    U16(s, static_cast<std::uint32_t>(basis + coverages.size()));
    fonts::test::Anhaengen(coverages, Cov1(e));
  }
  U16(s, stelle);
  U16(s, lookup);
  fonts::test::Anhaengen(s, coverages);
  return s;
}

std::shared_ptr<GsubEngine> Gsub(const Probe& p) { return GsubEngine::Build(*p.font); }

// Build gives null when the features, the lookups or the whole table are missing, and when the
// lookups ask for too many subtables.
TEST(GsubEngine, BauenUndGrenzen) {
  auto eins = [] { return Single1({5}, 1); };
  EXPECT_EQ(Gsub(Laden(Schrift({{"GSUB", Layout({}, {{1, {eins()}}})}}))), nullptr);
  EXPECT_EQ(Gsub(Laden(Schrift({{"GSUB", Layout({{"liga", {0}}}, {})}}))), nullptr);
  EXPECT_EQ(Gsub(Laden(Schrift({}))), nullptr);
  // three LookupList entries share one lookup of n subtables, which share one subtable
  auto grenze = [&](std::uint32_t n) {
    Bytes t = Layout({{"liga", {0}}}, {{1, {eins()}, n}});
    // Bytes 8 and 9 of the table header hold the offset of the LookupList.
    std::size_t liste = (t[8] << 8) | t[9];
    Bytes neu(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(liste));
    U16(neu, 3);
    // The new list is 2 + 3 * 2 = 8 bytes long, so all three entries point just behind it. The old
    // list with its single entry took 4 bytes, which the copy below skips.
    for (int k = 0; k < 3; ++k) U16(neu, 8);
    neu.insert(neu.end(), t.begin() + static_cast<std::ptrdiff_t>(liste + 4), t.end());
    auto p = Laden(Schrift({{"GSUB", neu}}));
    return Gsub(p) != nullptr;
  };
  // 3 * 21,845 = 65,535 subtables still build.
  EXPECT_TRUE(grenze(21845));
  EXPECT_FALSE(grenze(21846));  // 65,538 subtables
  // duplicate records of a tag give the sorted union; one record keeps its order and repeats
  auto p = Laden(Schrift({{"GSUB", Layout({{"liga", {5, 2}}, {"liga", {2, 7}}, {"ccmp", {5, 2, 5}}, {"li\xE9g", {1}}},
                                          {{1, {eins()}}})}}));
  auto e = Gsub(p);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Features().at("liga"), (Ids{2, 5, 7}));
  EXPECT_EQ(e->Features().at("ccmp"), (Ids{5, 2, 5}));
  // A tag byte outside ASCII appears as a question mark in the key.
  EXPECT_TRUE(e->Features().count("li?g"));
  // rfind from position 0 tests for a prefix; the offsets that follow depend on how the table was
  // laid out.
  EXPECT_EQ(e->Lookups()[0].Text().rfind("Lookup { Type = 1, SubOffsets = [", 0), 0u);
}

// Only the features of the run's script and its default language system: Hindi text must
// not get the letter forms a font keeps for Marathi, nor the old Indic model beside the new.
TEST(GsubEngine, NurDasSprachsystemDesSkripts) {
  using layout::Tag;
  // features: 0 "locl" +1 (dev2), 1 "locl" +2 (deva), 2 "liga" +3 (latn), 3 "locl" +4 (DFLT);
  // the first lookup that applies shows in the glyph
  auto features = std::vector<std::pair<std::string, std::vector<std::uint16_t>>>{
      {"locl", {0}}, {"locl", {1}}, {"liga", {2}}, {"locl", {3}}};
  // Each lookup covers glyph 5 alone and moves it by its own delta. After the first hit no other
  // lookup covers the result, so 6, 7, 8 or 9 names the feature that applied, and 5 means none
  // did.
  auto lookups = std::vector<probe::Lookup>{
      {1, {Single1({5}, 1)}}, {1, {Single1({5}, 2)}}, {1, {Single1({5}, 3)}}, {1, {Single1({5}, 4)}}};
  // Tags in order of preference. No case has dev3 in its script list, so the choice must move on
  // to the next tag.
  const std::uint32_t dev2[] = {Tag("dev3"), Tag("dev2"), Tag("deva")}, deva[] = {Tag("deva")}, latn[] = {Tag("latn")},
                      arab[] = {Tag("arab")};
  struct Fall {
    const char* name;
    probe::Skriptliste skripte;
    layout::Skriptwahl wahl;
    Tags tags;
    Ids erwartet;
  };
  // An unknown script falls back to DFLT, then to latn, and otherwise gets no feature at all.
  // Without a choice, or without a script list in the font, all records count and the lowest
  // lookup wins, giving 6.
  std::vector<Fall> faelle = {
      {"neues Modell vor dem alten", {{"DFLT", {3}}, {"dev2", {0}}, {"deva", {1}}}, dev2, {"locl"}, {6}},
      {"altes Modell allein", {{"DFLT", {3}}, {"deva", {1}}}, dev2, {"locl"}, {7}},
      {"fremdes Skript: DFLT", {{"DFLT", {3}}, {"deva", {1}}}, arab, {"locl"}, {9}},
      {"ohne DFLT: latn", {{"deva", {1}}, {"latn", {2}}}, arab, {"liga", "locl"}, {8}},
      {"kein passendes Skript: nichts", {{"deva", {1}}}, latn, {"locl"}, {5}},
      {"ohne Wahl: alle Records", {{"deva", {1}}}, {}, {"locl"}, {6}},
      {"ohne Skriptliste: alle Records", {}, deva, {"locl"}, {6}},
  };
  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    auto p = Laden(Schrift({{"GSUB", Layout(features, lookups, fall.skripte)}}));
    auto e = Gsub(p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ApplyTracked(Ids{5}, nullptr, fall.tags, fall.wahl), fall.erwartet);
  }
}

// Each case builds a font of its own, without a script list, and checks the glyphs together with
// their clusters.
TEST(GsubEngine, Anwenden) {
  struct Fall {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::uint16_t>>> features;
    std::vector<probe::Lookup> lookups;
    Tags tags;
    Ids glyphen, tracking, erwartet, erwartetTracking;
  };
  // In the first case the lookups run by index and not by tag order: 5 becomes 6 through lookup 0,
  // then 7 through lookup 1. In tag order lookup 1 would meet glyph 5, do nothing, and the result
  // would be 6. Delta 0xFFFF works as minus one, 5 + 65,535 wrapping to 4. In the context cases
  // only the lookup at index 1 belongs to the feature, so lookup 0 acts solely where the context
  // calls it, and the last 6 of 5, 6, 6 stays.
  std::vector<Fall> faelle = {
      {"aufsteigende Reihenfolge",
       {{"liga", {1}}, {"ccmp", {0}}},
       {{1, {Single1({5}, 1)}}, {1, {Single1({6}, 1)}}},
       {"liga", "ccmp"},
       {5},
       {0},
       {7},
       {0}},
      {"einmal je Aufruf",
       {{"liga", {0}}, {"ccmp", {0}}},
       {{1, {Single1({5}, 1)}}},
       {"ccmp", "liga"},
       {5},
       {0},
       {6},
       {0}},
      {"Delta 0xFFFF", {{"liga", {0}}}, {{1, {Single1({5}, 0xFFFF)}}}, {"liga"}, {5}, {0}, {4}, {0}},
      {"unbekanntes Feature", {{"liga", {0}}}, {{1, {Single1({5}, 1)}}}, {"smcp"}, {5}, {0}, {5}, {0}},
      {"mehrfach",
       {{"ccmp", {0}}},
       {{2, {Multiple(5, {7, 8, 9})}}},
       {"ccmp"},
       {4, 5},
       {1, 2},
       {4, 7, 8, 9},
       {1, 2, 2, 2}},
      {"mehrfach zu nichts", {{"ccmp", {0}}}, {{2, {Multiple(5, {})}}}, {"ccmp"}, {5, 5, 6}, {0, 1, 2}, {5, 6}, {1, 2}},
      {"Ligatur nimmt das kleinste", {{"liga", {0}}}, {{4, {Ligatur(5, 6, 9)}}}, {"liga"}, {5, 6}, {4, 3}, {9}, {3}},
      {"Ligatur nicht ueber eine Marke",
       {{"liga", {0}}},
       {{4, {Ligatur(5, 6, 9)}}},
       {"liga"},
       {5, 16, 6},
       {0, 1, 2},
       {5, 16, 6},
       {0, 1, 2}},
      {"Kontext ohne Kette",
       {{"liga", {1}}},
       {{1, {Single1({6}, 1)}}, {5, {Kontext3({{5}, {6}}, 1, 0)}}},
       {"liga"},
       {5, 6, 6},
       {0, 1, 2},
       {5, 7, 6},
       {0, 1, 2}},
      {"Kontext passt nicht",
       {{"liga", {1}}},
       {{1, {Single1({6}, 1)}}, {5, {Kontext3({{5}, {6}}, 1, 0)}}},
       {"liga"},
       {6, 6},
       {0, 1},
       {6, 6},
       {0, 1}},
      {"Rueckblick am Anfang",
       {{"liga", {1}}},
       {{1, {Single1({6}, 1)}}, {6, {Kette3(6, {5}, {6}, {}, 0)}}},
       {"liga"},
       {6, 5, 6},
       {0, 1, 2},
       {6, 5, 7},
       {0, 1, 2}},
  };
  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    auto p = Laden(Schrift({{"GSUB", Layout(fall.features, fall.lookups)}}));
    auto e = Gsub(p);
    ASSERT_NE(e, nullptr);
    // ApplyTracked rewrites the list in place, so it gets a copy to compare afterwards.
    Ids tracking = fall.tracking;
    EXPECT_EQ(e->ApplyTracked(fall.glyphen, &tracking, fall.tags), fall.erwartet);
    EXPECT_EQ(tracking, fall.erwartetTracking);
  }
}

TEST(GsubEngine, FehlerUndSelbstruf) {
  auto p = Laden(Schrift({{"GSUB", Layout({{"liga", {0}}}, {{1, {Single1({5}, 1)}}})}}));
  auto e = Gsub(p);
  Ids kurz = {0};
  // Two glyphs with one cluster: the lengths must agree, and the mismatch is raised as an argument
  // error.
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] {
              e->ApplyTracked(Ids{5, 6}, &kurz, Tags{"liga"});
            }),
            "Je Glyphe ist genau ein Cluster noetig. (Parameter „cluster“)");
  // A null list means that no clusters are wanted, and the length check does not arise.
  EXPECT_EQ(e->ApplyTracked(Ids{5}, nullptr, Tags{"liga"}), Ids{6});
  // a chained lookup whose record calls itself stops after 16 levels
  auto selbst = GsubEngine::Build(*Laden(kSelbstruf, sizeof kSelbstruf));
  ASSERT_NE(selbst, nullptr);
  Ids t = {0, 1};
  EXPECT_EQ(selbst->ApplyTracked(Ids{5, 11}, &t, Tags{"liga"}), (Ids{5, 11}));
  // a subtable reading past the end does not apply, an earlier one still does
  Bytes kaputt = Single1({5}, 1);
  // Keeps the format and the coverage offset 6 but drops the delta and the coverage, so the offset
  // points past the subtable.
  kaputt.resize(4);
  auto q = Laden(Schrift({{"GSUB", Layout({{"liga", {0, 1}}}, {{1, {Single1({6}, 1)}}, {1, {kaputt}}})}}));
  // the broken subtable sits at the very end of the table, its coverage past the data
  auto f = Gsub(q);
  ASSERT_NE(f, nullptr);
  // Glyph 6 becomes 7 through the intact lookup 0, while 5 stays because the broken lookup 1 is
  // passed over without an error.
  EXPECT_EQ(f->ApplyTracked(Ids{6, 5}, nullptr, Tags{"liga"}), (Ids{7, 5}));
}

// --- positioning

Bytes Gdef(const std::vector<std::array<std::uint16_t, 3>>& bereiche) {
  Bytes g;
  U32(g, 0x00010000);
  // The header is a 4-byte version and four offsets, 4 + 4 * 2 = 12 bytes, with the class
  // definition right behind. The other three offsets are zero, meaning absent.
  U16(g, 12);
  U16(g, 0);
  U16(g, 0);
  U16(g, 0);
  U16(g, 2);
  U16(g, static_cast<std::uint32_t>(bereiche.size()));
  // Each triple is first glyph, last glyph and class, both ends included. Class 1 is a base and
  // class 3 a mark.
  for (auto& r : bereiche)
    for (auto v : r) U16(g, v);
  return g;
}

// mark-to-base or mark-to-mark format 1: marks 20, 21 (class 0, anchor (50, 10)); bases or
// mark2 glyphs `basen` with anchor (300, 700)
Bytes Anheften(std::vector<std::uint16_t> basen) {
  Bytes s;
  U16(s, 1);
  U16(s, 0);
  U16(s, 0);
  U16(s, 1);
  U16(s, 0);
  U16(s, 0);
  // The offset is taken before the part is appended; the other way round it would point at the end
  // of the part.
  auto setze = [&](std::size_t feld, const Bytes& t) {
    fonts::test::Setze16(s, feld, static_cast<std::uint32_t>(s.size()));
    fonts::test::Anhaengen(s, t);
  };
  setze(2, Cov1({20, 21}));
  setze(4, Cov1(basen));
  Bytes ma;
  // Two marks with a 4-byte record each: 2 + 2 * 4 = 10, so both records share the one anchor
  // behind them.
  U16(ma, 2);
  for (int k = 0; k < 2; ++k) {
    U16(ma, 0);
    U16(ma, 10);
  }
  U16(ma, 1);
  U16(ma, 50);
  U16(ma, 10);
  setze(8, ma);
  Bytes ba;
  U16(ba, static_cast<std::uint32_t>(basen.size()));
  // With a single mark class each base has one offset. All of them lead to the same anchor, at
  // byte 6 for two bases.
  std::uint32_t anker = static_cast<std::uint32_t>(2 + 2 * basen.size());
  for (std::size_t k = 0; k < basen.size(); ++k) U16(ba, anker);
  U16(ba, 1);
  U16(ba, 300);
  U16(ba, 700);
  setze(10, ba);
  return s;
}

// Single adjustment format 1. The values must match the bits set in format, lowest bit first:
// 0x0005 takes an x placement and an x advance, 4 only an x advance. Negative values are stored as
// their 16-bit two's complement.
Bytes SinglePos(std::uint16_t glyph, std::uint16_t format, std::vector<std::int16_t> werte) {
  Bytes s;
  U16(s, 1);
  U16(s, 0);
  U16(s, format);
  for (auto w : werte) U16(s, static_cast<std::uint16_t>(w));
  fonts::test::Setze16(s, 2, static_cast<std::uint32_t>(s.size()));
  fonts::test::Anhaengen(s, Cov1({glyph}));
  return s;
}

// The cached bit sets and ranks answer as the plain search in stored order does, whatever
// the coverage's order, numbering, overlaps, glyph ids or damage; where the search raises, so
// do they.
TEST(Abdeckung, ZwischenspeicherWieDieSuche) {
  Bytes gekuerzt = Cov1({3, 4, 5});
  fonts::test::Setze16(gekuerzt, 2, 10);  // ten glyphs announced, three there
  // The ranges of Cov2 are first glyph, last glyph and index of the first. In the case counted
  // differently, glyph 3 has index 7 + 1 = 8 while glyph 8 has index 0, so an index cannot be
  // derived by counting the glyphs before it.
  const std::vector<std::pair<const char*, Bytes>> faelle = {
      {"sortiert", Cov1({1, 2, 4, 7, 9, 11, 12, 13, 20, 25, 30, 31})},
      {"ungeordnet mit Doppel", Cov1({30, 2, 9, 2, 7, 1, 12, 13, 20, 25, 4, 31})},
      {"Bereiche nach Rang", Cov2({{2, 5, 0}, {8, 8, 4}, {10, 20, 5}})},
      {"Bereiche anders gezaehlt", Cov2({{2, 5, 7}, {8, 8, 0}, {10, 20, 40}})},
      {"ueberlappend", Cov2({{10, 20, 0}, {2, 12, 11}, {15, 30, 30}})},
      {"verkehrter Bereich", Cov2({{9, 3, 0}, {12, 14, 0}})},
      {"grosse Glyphen", Cov1({5, 9, 20000, 40000})},
      {"gekuerzt", gekuerzt},
      {"fremdes Format", Bytes{0, 3, 0, 1, 0, 5}},
  };
  for (const auto& [name, b] : faelle) {
    const fonts::ByteSpan d(b.data(), b.size());
    // One helper serves all glyphs of a case, so later queries meet whatever the earlier ones left
    // in it. It is renewed for each coverage.
    layout::Suchhilfe hilfe;
    for (std::int32_t g : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 14, 15, 19, 20, 21, 30, 31, 40, 20000, 40000, 65535}) {
      SCOPED_TRACE(std::string(name) + ", Glyphe " + std::to_string(g));
      std::int32_t erwartet = 0;
      bool wirft = false;
      // The plain search sets the expectation, be it an index or a range error, so the cases need
      // no expected values of their own.
      try {
        erwartet = layout::CoverageIndex(d, 0, g);
      } catch (const basis::BereichFehler&) {
        wirft = true;
      }
      if (wirft) {
        EXPECT_THROW(hilfe.Index(d, 0, g), basis::BereichFehler);
        EXPECT_THROW(hilfe.Deckt(d, 0, g), basis::BereichFehler);
        continue;
      }
      EXPECT_EQ(hilfe.Index(d, 0, g), erwartet);
      EXPECT_EQ(hilfe.Deckt(d, 0, g), erwartet >= 0);
    }
  }
}

// Glyphs with id and advance, all offsets zero.
std::vector<ShapedGlyph> G(std::vector<std::pair<std::int32_t, std::int32_t>> glyphen) {
  std::vector<ShapedGlyph> g;
  for (auto [id, adv] : glyphen) g.push_back({id, adv, 0, 0, 0});
  return g;
}

TEST(GposEngine, MarkenUndEinzelwerte) {
  // Glyphs 5 and 6 are bases, 20 and 21 marks, and 7 carries the single adjustment. The last
  // lookup is of type 2, and the cases expect glyph 5 to keep its advance of 600 all the same.
  std::vector<fonts::SfntWriter::Tabelle> tabellen = {
      {"GPOS", Layout({{"mark", {0}}, {"mkmk", {1}}, {"kern", {2, 3}}}, {{4, {Anheften({5, 6})}},
                                                                         {6, {Anheften({20, 21})}},
                                                                         {1, {SinglePos(7, 0x0005, {11, 22})}},
                                                                         {2, {SinglePos(5, 4, {-30})}}})},
      {"GDEF", Gdef({{20, 21, 3}, {5, 7, 1}})}};
  auto p = Laden(Schrift(tabellen));
  auto e = GposEngine::Build(*p.font);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->IsMark(20));
  EXPECT_FALSE(e->IsMark(5));
  Tags alle = {"mark", "mkmk", "kern"};
  struct Fall {
    const char* name;
    std::vector<ShapedGlyph> ein;
    bool rtl;
    std::vector<ShapedGlyph> aus;
  };
  // The anchors differ by 300 - 50 = 250 and 700 - 10 = 690. Left to right the base's advance is
  // taken back, so mark 20 lies at 250 - 600 = -350; mark 21 then stands on it at -350 + 250 - 40
  // = -140 and a height of 1,380. Right to left the 600 is not subtracted, which gives 250 and
  // 460. A mark with no glyph before it stays put, and value format 5 makes 100 + 22 = 122 with an
  // x offset of 11.
  std::vector<Fall> faelle = {
      // mark 2 attaches to the base with the advances of the base and mark 1; mkmk then
      // places mark 2 on mark 1
      {"links nach rechts",
       G({{5, 600}, {20, 40}, {21, 0}}),
       false,
       {{5, 600, 0, 0, 0}, {20, 40, 250 - 600, 690, 0}, {21, 0, 250 - 600 + 250 - 40, 690 + 690, 0}}},
      {"rechts nach links",
       G({{5, 600}, {20, 40}, {21, 0}}),
       true,
       {{5, 600, 0, 0, 0}, {20, 40, 250, 690, 0}, {21, 0, 250 + 250 - 40, 690 + 690, 0}}},
      {"Marke am Anfang", G({{20, 40}}), false, G({{20, 40}})},
      {"Wertformat 5", G({{7, 100}}), false, {{7, 122, 11, 0, 0}}},
  };
  for (auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    EXPECT_EQ(e->Apply(fall.ein, fall.rtl, alle), fall.aus);
  }
  // without GDEF no glyph is a mark
  auto ohneSchrift = Laden(Schrift({tabellen[0]}));
  auto ohne = GposEngine::Build(*ohneSchrift.font);
  ASSERT_NE(ohne, nullptr);
  EXPECT_EQ(ohne->Apply(G({{5, 600}, {20, 40}}), false, alle), G({{5, 600}, {20, 40}}));
  // class ranges of 65,537 glyphs leave the map empty
  auto gross = Laden(Schrift({tabellen[0], {"GDEF", Gdef({{0, 65000, 1}, {20, 556, 3}})}}));
  EXPECT_FALSE(GposEngine::Build(*gross.font)->IsMark(20));
  // 65,000 + 536 = 65,536 glyphs are still accepted. Glyph 20 lies in both ranges and counts as a
  // mark, so the later range wins.
  auto knapp = Laden(Schrift({tabellen[0], {"GDEF", Gdef({{0, 64999, 1}, {20, 555, 3}})}}));
  EXPECT_TRUE(GposEngine::Build(*knapp.font)->IsMark(20));
}

// Of the three chained subtables the first two have formats 1 and 2 and change nothing; the engine
// has to go on to the third, of format 3.
TEST(GposEngine, KettenNurFormat3UndSelbstruf) {
  Bytes k1;
  U16(k1, 1);
  U16(k1, 0);
  Bytes k2 = k1;
  fonts::test::Setze16(k2, 0, 2);
  auto p = Laden(Schrift(
      {{"GPOS", Layout({{"mark", {1}}}, {{1, {SinglePos(5, 1, {9})}}, {8, {k1, k2, Kette3(8, {}, {5}, {6}, 0)}}})}}));
  auto e = GposEngine::Build(*p.font);
  ASSERT_NE(e, nullptr);
  // Lookup 0 belongs to no feature and is reached only through the chain: glyph 5 followed by 6
  // gets an x offset of 9.
  EXPECT_EQ(e->Apply(G({{5, 10}, {6, 10}}), false, Tags{"mark"}),
            (std::vector<ShapedGlyph>{{5, 10, 9, 0, 0}, {6, 10, 0, 0, 0}}));
  // Without the lookahead glyph the chain does not match.
  EXPECT_EQ(e->Apply(G({{5, 10}}), false, Tags{"mark"}), G({{5, 10}}));
  // The same bytes as in the substitution test; here too the self-call has to end and leave the
  // glyphs as they were.
  auto selbst = GposEngine::Build(*Laden(kSelbstruf, sizeof kSelbstruf));
  ASSERT_NE(selbst, nullptr);
  EXPECT_EQ(selbst->Apply(G({{5, 10}, {11, 10}}), false, Tags{"mark"}), G({{5, 10}, {11, 10}}));
}

}  // namespace
}  // namespace varnek::text
