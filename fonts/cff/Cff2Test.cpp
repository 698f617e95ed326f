/*
 * Tests CFF2 instancing from whole fonts down to single encoded numbers. Fixture fonts are
 * instanced, parsed again and compared with stored outlines and advances, while hand-made byte
 * arrays drive the table reader, the charstring interpreter, the axis normalisation and the static
 * CFF writer. Charstring cases are put together with N and operator+, and Lauf runs them and
 * prints the path as text, so an expected result is one string. Error cases compare the message
 * from ErwarteFehler, where "kein Fehler" stands for a call that did not throw.
 */
#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/Cff2Instancer.h"
#include "fonts/cff/Cff2schriften.inc"
#include "fonts/testhilfe/TestHilfen.h"
#include "fonts/variable/VariableFont.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using namespace test;

TrueTypeFont::Zeiger Schrift(const unsigned char* d, std::size_t n) { return TrueTypeFont::Parse(ByteSpan(d, n)); }

// --- the fontTools fixture, instanced beside fontTools' mutator ---

TEST(Cff2Instanz, OutlinesAndAdvancesAreFontTools) {
  auto font = Schrift(kCff2Pruef, sizeof kCff2Pruef);
  for (const auto& inst : kCff2Instanzen) {
    VariableFont::Koordinaten k;
    std::string name;
    for (const auto& [tag, wert] : inst.koordinaten) {
      k[tag] = wert;
      name += std::string(tag) + "=" + std::to_string(wert) + " ";
    }
    SCOPED_TRACE(name);
    // The written font is parsed again, so the comparison covers the file an instance ends up as
    // and not just the outlines in memory.
    auto aus = TrueTypeFont::ParseEigene(VariableFont::Instantiate(font, k));
    auto leser = GlyphBoundsReader::Create(aus);
    ASSERT_TRUE(leser->IstCff());
    // The loop indexes the stored outlines and advances by glyph, so a different count has to stop
    // the test here.
    ASSERT_EQ(aus->NumGlyphs(), static_cast<std::int32_t>(inst.umrisse.size()));
    for (std::size_t g = 0; g < inst.umrisse.size(); ++g) {
      SCOPED_TRACE(g);
      // A new recorder per glyph keeps outlines apart. The return value of TryGetOutline is
      // dropped because the recorded path itself is compared.
      KubischeMitschrift m;
      (void)leser->TryGetOutline(static_cast<std::int32_t>(g), m);
      EXPECT_EQ(m.innen.Alles(), inst.umrisse[g]);
      EXPECT_EQ(aus->AdvanceWidth(static_cast<std::int32_t>(g)), inst.vorschuebe[g]);
    }
  }
}

TEST(Cff2Instanz, KeepsEveryTableButTheVariationOnes) {
  auto font = Schrift(kCff2Pruef, sizeof kCff2Pruef);
  auto aus = TrueTypeFont::ParseEigene(VariableFont::Instantiate(font, {{"wght", 900}}));
  std::vector<std::string> tags;
  // The expected list is complete and in ASCII order, capitals first, so a CFF2, fvar or avar
  // table left behind fails the comparison just as a lost table does.
  for (const auto& [tag, ort] : aus->Tables()) tags.push_back(tag);
  EXPECT_EQ(tags, (std::vector<std::string>{"CFF ", "GPOS", "GSUB", "OS/2", "cmap", "head", "hhea", "hmtx", "maxp",
                                            "name", "post"}));
  // These tables must come through byte for byte. CFF, head, hhea and hmtx are left out of this
  // comparison; the checks below look into the metrics instead.
  for (const char* tag : {"GSUB", "GPOS", "cmap", "name", "OS/2", "post", "maxp"}) {
    SCOPED_TRACE(tag);
    std::int32_t o1, l1, o2, l2;
    ASSERT_TRUE(font->TryGetTable(tag, o1, l1) && aus->TryGetTable(tag, o2, l2));
    EXPECT_TRUE(std::equal(font->FontData().begin() + o1, font->FontData().begin() + o1 + l1,
                           aus->FontData().begin() + o2, aus->FontData().begin() + o2 + l2));
  }
  // With a full metric for each glyph, hmtx consists of 4-byte records alone, which the offset in
  // the next check depends on.
  EXPECT_EQ(aus->NumberOfHMetrics(), aus->NumGlyphs());
  // the side bearing is the instance's left edge: "quad" starts at x = 108
  std::int32_t h, hl;
  ASSERT_TRUE(aus->TryGetTable("hmtx", h, hl));
  // A record is the advance followed by the side bearing, so the bearing of glyph 2 lies 4 * 2 + 2
  // = 10 bytes into hmtx.
  EXPECT_EQ(lesen::S16(aus->FontData(), h + 4 * 2 + 2), 108);
  // the search fields of eleven tables
  EXPECT_EQ(lesen::U16(aus->FontData(), 4), 11);
  // The largest power of two not above 11 is 8: 8 * 16 = 128, its logarithm is 3, and 11 * 16 -
  // 128 = 48 remains.
  EXPECT_EQ(lesen::U16(aus->FontData(), 6), 128);
  EXPECT_EQ(lesen::U16(aus->FontData(), 8), 3);
  EXPECT_EQ(lesen::U16(aus->FontData(), 10), 48);
}

TEST(Cff2Instanz, TokenBudgetsPerGlyphAndPerInstance) {
  // A glyph whose subroutines fan out to 131,070 tokens; 2,048 glyphs of 65,534 tokens
  // each stay within the instance's budget, 2,049 do not.
  struct Fall {
    const char* name;
    const unsigned char* d;
    std::size_t n;
    std::string fehler;
  };
  // One glyph of 131,070 tokens fails where glyphs of 65,534 pass, so the glyph limit lies between
  // them. For the instance, 2,048 * 65,534 = 134,213,632 tokens pass and one more glyph,
  // 134,279,166 in total, does not.
  for (const Fall& f :
       {Fall{"tief", kCff2FaecherTief, sizeof kCff2FaecherTief, "CFF2: zu viele CharString-Operationen."},
        Fall{"genug", kCff2FaecherGenug, sizeof kCff2FaecherGenug, "kein Fehler"},
        Fall{"viele", kCff2FaecherViele, sizeof kCff2FaecherViele, "CFF2: zu viele CharString-Operationen."}}) {
    SCOPED_TRACE(f.name);
    auto font = Schrift(f.d, f.n);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { VariableFont::Instantiate(font, {}); }), f.fehler);
  }
}

// --- hand-made tables ---

TEST(Cff2Tabellen, HeaderIndexAndDict) {
  // Four bytes are too few even with the right major version, since the header with its Top DICT
  // length takes five.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              Cff2Tables::Parse(Bytes{2, 0, 5, 0});
            }),
            "CFF2: kein Header (major != 2).");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              Cff2Tables::Parse(Bytes{1, 0, 5, 0, 0});
            }),
            "CFF2: kein Header (major != 2).");
  // A header of 5 bytes and a Top DICT of 9 would need 14 bytes; the table has 5.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              Cff2Tables::Parse(Bytes{2, 0, 5, 0, 9});
            }),
            "CFF2: Top DICT jenseits der Tabelle.");
  // 139 encodes 0 and 17 is CharStrings, so CharStrings is present at offset 0 and the missing
  // FDArray alone causes the error.
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              Cff2Tables::Parse(Bytes{2, 0, 5, 0, 2, 139, 17});
            }),
            "CFF2: CharStrings/FDArray fehlt.");
  auto [leer, ende] = Cff2Tables::ReadIndex32(Bytes{0, 0, 0, 0}, 0);
  EXPECT_TRUE(leer.empty());
  EXPECT_EQ(ende, 4);
  struct Fall {
    Bytes b;
    std::string fehler;
  };
  // The bytes are a 32-bit count, offSize, the offsets and the data. One item needs two offsets,
  // and offsets count from 1, so a first offset of 0 is refused. The offsets 1 and 3 claim two
  // bytes: 'a' alone fails, 'a' and 'b' pass.
  for (const Fall& f :
       {Fall{{0, 0, 0}, "CFF2: INDEX-Header jenseits der Tabelle."}, Fall{{0, 0, 0, 1}, "CFF2: INDEX ohne offSize."},
        Fall{{0, 0, 0, 1, 0, 1, 1}, "CFF2: ungueltige offSize."},
        Fall{{0, 0, 0, 1, 1, 1}, "CFF2: INDEX-Offsets abgeschnitten."},
        Fall{{0, 0, 0, 1, 1, 0, 1}, "CFF2: INDEX-Objekt jenseits der Tabelle."},
        Fall{{0, 0, 0, 1, 1, 1, 3, 'a'}, "CFF2: INDEX-Objekt jenseits der Tabelle."},
        Fall{{0, 0, 0, 1, 1, 1, 3, 'a', 'b'}, "kein Fehler"}}) {
    SCOPED_TRACE(testing::PrintToString(f.b));
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Cff2Tables::ReadIndex32(f.b, 0); }), f.fehler);
  }
  // reals read as 0, 31 and 255 skipped, 12 as the last byte ends the DICT
  Bytes d = {0x1e, 0x12, 0x3f, 0x1e, 0xf0, 31, 140, 255, 17, 28, 1, 2, 12, 36, 139, 12};
  auto dict = Cff2Tables::ParseDict(d);
  ASSERT_EQ(dict.size(), 2u);
  // Both reals end at their first f nibble, the second one right at its start. 140 is 140 - 139 =
  // 1, which gives the operands 0, 0, 1.
  EXPECT_EQ(dict[0], (Cff2Tables::DictEntry{17, {0, 0, 1}}));
  // 28 introduces a 16-bit number, 1 * 256 + 2 = 258. The trailing 139 has no complete operator
  // behind it and yields no entry.
  EXPECT_EQ(dict[1], (Cff2Tables::DictEntry{1236, {258}}));
  EXPECT_EQ(Cff2Tables::ParseDict(Bytes{139, 17, 28, 1}).size(), 1u);  // a cut number ends the DICT
  // DictInt takes the last of the operands 0, 0, 1.
  EXPECT_EQ(Cff2Tables::DictInt(dict, 17, -1), 1);
  EXPECT_FALSE(Cff2Tables::DictPair(dict, 18).found);
}

TEST(Cff2Tabellen, FdSelectAndRegionScalars) {
  // Two ranges, glyph 0 on with Font DICT 1 and glyph 2 on with 2. The sentinel 9 lies beyond the
  // four glyphs, so the last range has to be clipped.
  Bytes fd3 = {3, 0, 2, 0, 0, 1, 0, 2, 2, 0, 9};
  EXPECT_EQ(Cff2Tables::ParseFdSelect(fd3, 0, 4), (std::vector<std::int32_t>{1, 1, 2, 2}));
  // An unknown format leaves the glyphs on Font DICT 0, and the cut format 0 array in the next
  // check does so from where its bytes end.
  EXPECT_EQ(Cff2Tables::ParseFdSelect(Bytes{4, 0, 0, 0, 1}, 0, 2), (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(Cff2Tables::ParseFdSelect(Bytes{0, 3}, 0, 3), (std::vector<std::int32_t>{3, 0, 0}));
  EXPECT_THROW(([] { Cff2Tables::ParseFdSelect(Bytes{3, 0, 2, 0, 0, 1}, 0, 3); })(), basis::BereichFehler);
  // ranges whose firsts go down: the last range that covers a glyph wins
  Bytes zickzack = {3, 0, 3, 0, 2, 1, 0, 0, 2, 0, 1, 3, 0, 4};
  // The ranges start at 2, 0 and 1 and the sentinel is 4: glyph 0 gets 2, glyphs 1 to 3 get 3, and
  // the value 1 of the first range shows nowhere.
  EXPECT_EQ(Cff2Tables::ParseFdSelect(zickzack, 0, 4), (std::vector<std::int32_t>{2, 3, 3, 3}));

  using R = Cff2VarStore::Region;
  struct Fall {
    R region;
    std::vector<double> coords;
    double skalar;
  };
  // The first case lies on the falling side: (0 + 0.25) / (0 + 0.5) = 0.5. In the third, the axis
  // with peak 0 is passed over and the other gives 0.5. In the fifth, the second coordinate is
  // missing, counts as 0 and lies at the region's start, so the product is 0.
  for (const Fall& f : {Fall{{{-1, -0.5, 0}}, {-0.25}, 0.5}, Fall{{{-1, -0.5, 0}}, {0}, 0},
                        Fall{{{0, 0, 1}, {0, 1, 1}}, {0.7, 0.5}, 0.5}, Fall{{{-1, 1, 1}}, {0.3}, 1},
                        Fall{{{0, 1, 1}, {0, 1, 1}}, {0.5}, 0}, Fall{{{0, 0.5, 1}}, {0.75}, 0.5}}) {
    SCOPED_TRACE(testing::PrintToString(f.coords));
    EXPECT_DOUBLE_EQ(Cff2VarStore::SupportScalar(f.region, f.coords), f.skalar);
  }
  Cff2VarStore s;
  s.Regions = {{{0, 1, 1}}};
  // Index 5 names no region, and its scalar must be 0 in second place rather than be left out.
  s.Data = {std::make_shared<const Cff2VarStore::RegionIndexes>(Cff2VarStore::RegionIndexes{0, 5})};
  auto sk = s.ComputeScalars(std::vector<double>{0.25});
  ASSERT_EQ(sk.size(), 1u);
  EXPECT_EQ(*sk[0], (std::vector<double>{0.25, 0}));
  EXPECT_EQ(Cff2VarStore::Empty().Data.size(), 1u);
  // The first two bytes are the store's length; the format 2 follows them.
  Bytes format2 = {0, 0, 0, 2};
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { Cff2VarStore::Parse(format2, 0); }),
            "CFF2: unbekanntes ItemVariationStore-Format 2.");
}

// One charstring in a table of its own, run with the given scalars per data entry.
std::string Lauf(const Bytes& cs, std::vector<std::vector<double>> skalare = {{}}, std::vector<Bytes> gsubrs = {}) {
  // Subroutines are appended behind the charstring, and the entries hold their positions in t, so
  // t has to be complete before the interpreter gets it.
  Bytes t = cs;
  Cff2Tables tab;
  tab.CharStrings = {{0, static_cast<std::int32_t>(cs.size())}};
  for (const auto& s : gsubrs) {
    tab.GlobalSubrs.push_back({static_cast<std::int32_t>(t.size()), static_cast<std::int32_t>(s.size())});
    Anhaengen(t, s);
  }
  tab.FdSelect = {0};
  Cff2VarStore::Scalars sk;
  for (auto& s : skalare) sk.push_back(std::make_shared<const std::vector<double>>(s));
  auto o = Cff2CharstringInterpreter(t, tab, sk).Run(0);
  std::string text;
  for (const auto& c : o.Commands) {
    text += text.empty() ? "" : " ";
    text += c.Kind == Cff2PathKind::MoveTo   ? "M"
            : c.Kind == Cff2PathKind::LineTo ? "L"
            : c.Kind == Cff2PathKind::Curve  ? "C"
                                             : "Z";
    for (std::size_t i = 0; i < c.PointCount(); ++i)
      for (double v : {c.Points[i].x, c.Points[i].y}) {
        text += " ";
        text += basis::Textform::Wert(v);
      }
  }
  return text;
}

// Numbers take the one-byte form v + 139, which covers -107 to 107. An op from 1200 on becomes the
// escape 12 and op - 1200, so 1237 is written as 12 37; -1 writes operands alone.
Bytes N(std::initializer_list<int> zahlen, int op = -1) {
  Bytes b;
  for (int v : zahlen) b.push_back(static_cast<std::uint8_t>(v + 139));
  if (op >= 1200) {
    b.push_back(12);
    b.push_back(static_cast<std::uint8_t>(op - 1200));
  } else if (op >= 0) {
    b.push_back(static_cast<std::uint8_t>(op));
  }
  return b;
}
Bytes operator+(Bytes a, const Bytes& b) {
  Anhaengen(a, b);
  return a;
}

TEST(Cff2Interpreter, Operators) {
  struct Fall {
    const char* name;
    Bytes cs;
    // The outer index is the data entry that vsindex picks, the inner one the region.
    std::vector<std::vector<double>> skalare;
    std::string erwartet;
  };
  // In "blend", the defaults 10 and 20 are followed by two deltas each: 10 + 1 * 0.5 + 2 * 1 =
  // 12.5 and 20 + 3 * 0.5 + 4 * 1 = 25.5. "blend short" has five operands where six are needed and
  // "vsindex 1" four, so both keep the defaults. "vsindex 1 one region" has enough: 10 + 4 * 0.25
  // = 11.
  const std::vector<Fall> faelle = {
      {"no endchar", N({1, 2}, 21) + N({5}, 6), {{}}, "M 1 2 L 6 2 Z"},
      {"two moves", N({1, 2}, 21) + N({3}, 4), {{}}, "M 1 2 Z M 1 5 Z"},
      {"line before move", N({5, 5}, 5), {{}}, "L 5 5"},
      {"rmoveto with one", N({7}, 21), {{}}, "M 7 0 Z"},
      {"hmoveto with none", N({4, 4}, 21) + N({}, 22), {{}}, "M 4 4 Z M 4 4 Z"},
      // blend with the count 2 on six operands and two regions leaves two
      {"blend", N({10, 20, 1, 2, 3, 4, 2}, 16) + N({}, 21), {{0.5, 1}}, "M 12.5 25.5 Z"},
      {"blend short", N({10, 20, 1, 2, 3, 2}, 16) + N({}, 21), {{0.5, 1}}, "M 10 20 Z"},
      {"vsindex outside", N({3}, 15) + N({10, 20, 2}, 16) + N({}, 21), {{0.5}, {1}}, "M 10 20 Z"},
      {"vsindex 1", N({1}, 15) + N({10, 20, 4, 6, 2}, 16) + N({}, 21), {{0.5}, {0.5, 2}}, "M 10 20 Z"},
      {"vsindex 1 one region", N({1}, 15) + N({10, 4, 1}, 16) + N({}, 22), {{0.5, 2}, {0.25}}, "M 11 0 Z"},
      {"bad subr index", N({0, 0}, 21) + N({7, 7, 50}, 10) + N({}, 5), {{}}, "M 0 0 L 7 7 Z"},
      {"empty call", N({}, 29) + N({1, 1}, 21), {{}}, "M 1 1 Z"},
      {"vvcurveto 5", N({0, 0}, 21) + N({5, 10, 20, 30, 40}, 26), {{}}, "M 0 0 C 5 10 25 40 25 80 Z"},
      {"vvcurveto 7", N({0, 0}, 21) + N({10, 20, 30, 40, 1, 2, 3}, 26), {{}}, "M 0 0 C 0 10 20 40 20 80 Z"},
      {"rlinecurve", N({0, 0}, 21) + N({1, 1, 2, 2, 1, 1, 1, 1, 1, 1}, 25), {{}}, "M 0 0 L 1 1 L 3 3 C 4 4 5 5 6 6 Z"},
      {"hintmask skip", N({1, 2, 3, 4}, 18) + N({}, 19) + Bytes{0xFF} + N({2, 2}, 21), {{}}, "M 2 2 Z"},
      {"escape last byte", N({3, 3}, 21) + Bytes{12}, {{}}, "M 3 3 Z"},
      {"flex1",
       N({0, 0}, 21) + N({10, 1, 10, 1, 10, 1, 10, -1, 10, -1, 4}, 1237),
       {{}},
       "M 0 0 C 10 1 20 2 30 3 C 40 2 50 1 54 0 Z"},
      {"endchar ends", N({1, 1}, 21) + N({}, 14) + N({5, 5}, 5), {{}}, "M 1 1 Z"},
  };
  // Some expected strings need arithmetic. In "flex1" the deltas add up to 50 across and 1 up; the
  // larger one decides that the last operand 4 moves x, to 54, while y returns to the start. In
  // "hintmask skip" four operands make two stems, so one mask byte is skipped. In "vvcurveto 5"
  // the odd operand in front is the first x delta.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Lauf(f.cs, f.skalare), f.erwartet);
  }
  // Moves fill in missing operands with 0, but the mixed line and curve operators 24 and 25 throw
  // when operands run short, as does a number cut off by the end of the charstring.
  EXPECT_THROW(([] { Lauf(N({0, 0}, 21) + N({1}, 24)); })(), basis::BereichFehler);
  EXPECT_THROW(([] { Lauf(N({0, 0}, 21) + N({1, 2, 3, 4, 5}, 25)); })(), basis::BereichFehler);
  EXPECT_THROW(([] { Lauf(N({0, 0}, 21) + Bytes{28, 1}); })(), basis::BereichFehler);
  // a subroutine nested deeper than 64 levels is skipped: global subroutine 0 calls itself
  std::string linien;
  for (int i = 1; i <= 64; ++i) linien += (i > 1 ? " L " : "L ") + std::to_string(i) + " 0";
  // Subroutine numbers are stored less a bias of 107 in small INDEXes, so -107 calls number 0. A
  // level draws its line before it calls the next, so 64 lines prove 64 levels entered.
  EXPECT_EQ(Lauf(N({-107}, 29), {{}}, {N({1, 0}, 5) + N({-107}, 29)}), linien);
}

TEST(Cff2Normalisierung, AxesAndAvar) {
  const VariationAxis wght{"wght", 100, 400, 900}, wdth{"wdth", 75, 100, 100};
  struct Fall {
    VariationAxis achse;
    double wert, erwartet;
  };
  // 700 gives (700 - 400) / (900 - 400) = 0.6 and 250 gives (250 - 400) / (400 - 100) = -0.5; 1000
  // is clamped to the maximum first. The default of wdth is also its maximum, so 120 has to become
  // 0 without a division by the empty upper range.
  for (const Fall& f : {Fall{wght, 700, 0.6}, Fall{wght, 250, -0.5}, Fall{wght, 1000, 1}, Fall{wght, 400, 0},
                        Fall{wdth, 100, 0}, Fall{wdth, 120, 0}, Fall{wdth, 87.5, -0.5}}) {
    SCOPED_TRACE(f.wert);
    EXPECT_DOUBLE_EQ(Cff2Instancer::NormalizeAxis(f.achse, f.wert), f.erwartet);
  }
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([] {
              Cff2Instancer::NormalizeAxis({"wght", 900, 400, 100}, 500);
            }),
            "fvar: Achse 'wght' hat Min > Max.");
  const std::vector<double> von = {-1, 0, 0.5, 1}, nach = {-1, 0, 0.8, 1};
  // 0.25 is halfway from 0 to 0.5 and so lands halfway from 0 to 0.8.
  EXPECT_DOUBLE_EQ(Cff2Instancer::PiecewiseMap(0.25, von, nach), 0.4);
  EXPECT_DOUBLE_EQ(Cff2Instancer::PiecewiseMap(0.5, von, nach), 0.8);
  EXPECT_DOUBLE_EQ(Cff2Instancer::PiecewiseMap(0.3, {}, {}), 0.3);
  // The two ends differ: a value below the first pair comes back unchanged, while one above the
  // last pair takes that pair's target, 0.5.
  EXPECT_DOUBLE_EQ(Cff2Instancer::PiecewiseMap(-2, {-1, 1}, {0, 1}), -2);
  EXPECT_DOUBLE_EQ(Cff2Instancer::PiecewiseMap(2, {-1, 1}, {0, 0.5}), 0.5);
  EXPECT_THROW(([] { Cff2Instancer::F2Dot14(Bytes{1}, 0); })(), basis::BereichFehler);
  // A cut avar maps the axes before the cut and stops quietly: axis 0 (-1 -> -1, 0 -> 0.5,
  // 1 -> 1) is mapped, axis 1 claims three pairs and has one.
  Bytes avar = {0, 1, 0, 0, 0, 0, 0, 2, 0, 3, 0xC0, 0, 0xC0, 0, 0, 0, 0x20, 0, 0x40, 0, 0x40, 0, 0, 3, 0, 0, 0x40, 0};
  // written under a tag that sorts last, so that the font's bytes end with it, then renamed
  Bytes fb = SfntWriter::Write(0x4F54544F,
                               {{"head", Head()}, {"hhea", Hhea(800, -200, 1)}, {"maxp", Maxp(1)}, {"zzzz", avar}});
  // The table directory starts at byte 12 with 16-byte records that begin with the tag. Changing
  // the tag in place leaves the table's bytes at the end of the font.
  for (std::size_t i = 12; i + 4 <= fb.size(); i += 16)
    if (std::string(fb.begin() + static_cast<std::ptrdiff_t>(i), fb.begin() + static_cast<std::ptrdiff_t>(i) + 4) ==
        "zzzz")
      std::copy_n("avar", 4, fb.begin() + static_cast<std::ptrdiff_t>(i));
  auto ohneEnde = TrueTypeFont::Parse(fb);
  std::vector<double> k = {0, 0.5};
  Cff2Instancer::ApplyAvar(*ohneEnde, k);
  // Axis 0 moves from 0 to 0.5 by its middle pair, and axis 1 keeps the 0.5 it came with.
  EXPECT_EQ(k, (std::vector<double>{0.5, 0.5}));
  // The fixture's avar maps wght 0.5 to 0.75; an axis not named takes its default.
  auto font = Schrift(kCff2Pruef, sizeof kCff2Pruef);
  auto c = Cff2Instancer::NormalizeCoords(*font, VariableFont::Axes(*font), {{"wght", 650}, {"ital", 1}});
  EXPECT_EQ(c, (std::vector<double>{0.75, 0}));
}

TEST(Cff2Schreiber, Encodings) {
  struct Zahl {
    std::int32_t v;
    Bytes b;
  };
  // The values sit on the borders between encodings: up to 107 in one byte, 108 to 1131 in two,
  // beyond that 28 with 16 bits. 1131 is (250 - 247) * 256 + 255 + 108.
  for (const Zahl& z :
       {Zahl{0, {139}}, Zahl{-107, {32}}, Zahl{107, {246}}, Zahl{108, {247, 0}}, Zahl{1131, {250, 255}},
        Zahl{-108, {251, 0}}, Zahl{-1131, {254, 255}}, Zahl{1132, {28, 0x04, 0x6C}}, Zahl{-32768, {28, 0x80, 0}},
        Zahl{40000, {0xFF, 0x9C, 0x40, 0, 0}}, Zahl{-40000, {0xFF, 0x63, 0xC0, 0, 0}}}) {
    SCOPED_TRACE(z.v);
    Bytes b;
    Cff2StaticFontBuilder::EncodeNumber(b, z.v);
    EXPECT_EQ(b, z.b);
  }
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeIndex({}), (Bytes{0, 0}));
  // Count 2, offSize 1, then the offsets 1, 3, 3: the empty second item shows as a repeated
  // offset. A 300-byte item ends at offset 301, which no longer fits one byte, hence offSize 2 in
  // the next check.
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeIndex({{'a', 'b'}, {}}), (Bytes{0, 2, 1, 1, 3, 3, 'a', 'b'}));
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeIndex({Bytes(300, 7)})[2], 2);
  // Format 0 leaves out glyph 0. The others get 391 and 392, the first string numbers behind the
  // 391 standard strings of CFF.
  EXPECT_EQ(Cff2StaticFontBuilder::BuildCharset(3), (Bytes{0, 0x01, 0x87, 0x01, 0x88}));
  EXPECT_EQ(Cff2StaticFontBuilder::BuildTopDict(1, 2, 3).size(), 23u);
  // An empty outline is still a width and an endchar: 250 - 108 = 142 = 0x8E behind 0xF7.
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeCharString({}, 250), (Bytes{0xF7, 0x8E, 0x0E}));
  Cff2GlyphOutline o;
  o.Commands = {
      {Cff2PathKind::MoveTo, {{{10.5, -0.5}}}}, {Cff2PathKind::LineTo, {{{-1.5, -0.5}}}}, {Cff2PathKind::Close, {}}};
  // Halves round upwards, so the points become (11, 0) and (-1, 0). The line is the difference of
  // the rounded points, -12, written as 127, and Close writes nothing.
  EXPECT_EQ(Cff2StaticFontBuilder::EncodeCharString(o, 0), (Bytes{139, 150, 139, 21, 127, 139, 5, 14}));
  EXPECT_EQ(Cff2StaticFontBuilder::SanitizeName("My Font (Bold)"), "MyFontBold");
  EXPECT_EQ(Cff2StaticFontBuilder::SanitizeName("()<>"), "Instanced");
  // the table of a three-glyph instance: g1 and g2 in the String INDEX
  Cff2InstanceResult r;
  r.Glyphs.resize(3);
  auto t = Cff2StaticFontBuilder::BuildCff(r, {1, 2, 3}, "");
  const std::string text(t.begin(), t.end());
  EXPECT_NE(text.find("Instanced"), std::string::npos);
  // INDEX data has no separators, so the two names stand side by side; glyph 0 adds no name.
  EXPECT_NE(text.find("g1g2"), std::string::npos);
}

}  // namespace
}  // namespace varnek::fonts
