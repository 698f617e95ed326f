/*
 * Checks the CFF outline reader against a fontTools fixture and against tables built byte by byte.
 * Charstrings are written with a small token builder, packed into a table and a font, and read
 * back through the reader; the outline is then compared as text such as "M 0 0 L 7 3". Table
 * errors are tested by calling CreateCff directly, because the facade Create turns them into a
 * reader without CFF data. The last tests pin the limits on tokens and operations, and the
 * rounding of boxes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/cff/Cffschriften.inc"
#include "fonts/cff/testhilfe/CffTestTable.h"

namespace varnek::fonts {
namespace {

using basis::test::ErwarteFehler;

using namespace test;

// A charstring written token by token.
struct Cs {
  Bytes b;
  // One byte holds -107 to 107 as the value plus 139, so n(0) writes 139 and n(-107) writes 32.
  // Other values take a 28 and two bytes of two's complement: n(500) writes 28, 1, 244. Values
  // must fit 16 bits, since the mask drops the rest.
  Cs& n(int v) {
    if (v >= -107 && v <= 107) {
      b.push_back(static_cast<std::uint8_t>(v + 139));
    } else {
      b.push_back(28);
      U16(b, static_cast<std::uint32_t>(v) & 0xFFFF);
    }
    return *this;
  }
  // fix(1.5) writes 98304, the bytes 0, 1, 128, 0. The step through int32 keeps the sign: -0.25
  // becomes -16384, written as FF FF C0 00.
  Cs& fix(double v) {  // 16.16
    b.push_back(255);
    U32(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 65536))));
    return *this;
  }
  // Escaped operators use the numbering of the DICT reader: 1235 is written as 12, 35.
  Cs& op(int o) {
    if (o >= 1200) {
      b.push_back(12);
      b.push_back(static_cast<std::uint8_t>(o - 1200));
    } else {
      b.push_back(static_cast<std::uint8_t>(o));
    }
    return *this;
  }
  // Bytes that are no tokens, such as hint masks, or tokens cut short on purpose.
  Cs& roh(std::initializer_list<std::uint8_t> bytes) {
    b.insert(b.end(), bytes);
    return *this;
  }
  // Lets a chain of calls stand directly in a list of charstrings.
  operator Bytes() const { return b; }
};

enum : int {
  kHstem = 1,
  kVmoveto = 4,
  kRlineto = 5,
  kHlineto = 6,
  kRrcurveto = 8,
  kCallsubr = 10,
  kReturn = 11,
  kEndchar = 14,
  kHstemhm = 18,
  kHintmask = 19,
  kRmoveto = 21,
  kHmoveto = 22,
  kRcurveline = 24,
  kVvcurveto = 26,
  kCallgsubr = 29,
  kAnd = 1203,
  kFlex = 1235
};

// The font bytes go into the caller's halter so that they last as long as the caller works with
// the reader. Create does not throw for a damaged CFF table, so tests assert IstCff before they
// trust an outline.
std::shared_ptr<const GlyphBoundsReader> Leser(const CffTestTable& bau, Bytes* halter) {
  *halter = CffSchrift(bau.Tabelle(), static_cast<std::uint32_t>(bau.charStrings.size()));
  return GlyphBoundsReader::Create(TrueTypeFont::Parse(*halter));
}

// Returns what reached the sink even when the call failed, so a test can check that a refused
// glyph handed over nothing.
std::string Umriss(const GlyphBoundsReader& l, int gid, bool* ok = nullptr) {
  KubischeMitschrift m;
  bool r = l.TryGetOutline(gid, m);
  if (ok) *ok = r;
  return m.innen.Alles();
}

// --- the fontTools fixture ---

struct Pruefschrift : ::testing::Test {
  // Declared before leser, whose initializer uses it; members are initialized in this order.
  TrueTypeFont::Zeiger font = TrueTypeFont::Parse(ByteSpan(kCffPruef, sizeof kCffPruef));
  std::shared_ptr<const GlyphBoundsReader> leser = GlyphBoundsReader::Create(font);
};

TEST_F(Pruefschrift, OutlinesAndBoxesAreFontTools) {
  ASSERT_TRUE(leser->IstCff());
  for (const auto& g : kCffErwartet) {
    // Entries without an expected outline are left to the other tests.
    if (!g.umriss) continue;
    SCOPED_TRACE(g.name);
    bool ok = false;
    EXPECT_EQ(Umriss(*leser, g.gid, &ok), g.umriss);
    EXPECT_EQ(ok, g.ok);
    double b[4];
    EXPECT_EQ(leser->TryGetCffExactBounds(g.gid, b[0], b[1], b[2], b[3]), g.ok);
    // Compared for refused glyphs as well, so the values written on failure are pinned too.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[i], g.box[i], 1e-6) << i;
  }
}

TEST_F(Pruefschrift, LimitsRefuseTheGlyph) {
  struct Fall {
    const char* name;
    bool ok;
  };
  // tief10 nests ten subroutine levels, tief11 eleven; token100000 has 100,000 tokens.
  for (const Fall& f : {Fall{"tief10", true}, Fall{"tief11", false}, Fall{"token100000", true},
                        Fall{"token100001", false}, Fall{"flex11", true}}) {
    SCOPED_TRACE(f.name);
    // Stays -1 if the fixture has no glyph of that name, which the assertion below reports.
    int gid = -1;
    for (const auto& g : kCffErwartet)
      if (std::string(g.name) == f.name) gid = g.gid;
    ASSERT_GE(gid, 0);
    // Starts with ones so that a box reset on failure can be told from one left alone.
    GlyphBox box{1, 1, 1, 1};
    EXPECT_EQ(leser->TryGetBounds(gid, box), f.ok);
    if (!f.ok) {
      EXPECT_EQ(box, GlyphBox{});
    }
    bool ok = false;
    std::string u = Umriss(*leser, gid, &ok);
    EXPECT_EQ(ok, f.ok);
    // flex with 11 operands draws nothing; the line after it is drawn
    if (std::string(f.name) == "flex11") {
      EXPECT_EQ(u, "M 0 0 L 0 0");
    }
  }
}

TEST_F(Pruefschrift, FacadeBoxesAreTheExactBoxesRounded) {
  GlyphBox box;
  ASSERT_TRUE(leser->TryGetBounds(4, box));  // Aacute: the accent's top at 780.62
  EXPECT_EQ(box, (GlyphBox{0, 0, 600, 781}));
  EXPECT_FALSE(leser->TryGetBounds(1, box));  // space: no point
  // Glyph indices end at NumGlyphs - 1, so this is the first invalid one.
  EXPECT_FALSE(leser->TryGetBounds(font->NumGlyphs(), box));
}

// --- hand-made tables ---

TEST(CffTabelle, IndexDictAndRealBytes) {
  // A count of 0 is the whole INDEX: it ends after two bytes, with no offSize, and the 9 is not
  // read.
  Bytes leer = {0, 0, 9};
  auto [e, ende] = GlyphBoundsReader::ReadIndex(leer, 0);
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(ende, 2);
  // The third byte is the offset size, where 1 to 4 are allowed.
  Bytes fuenf = {0, 1, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 7};
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { GlyphBoundsReader::ReadIndex(fuenf, 0); }),
            "CFF: ungueltige offSize.");
  Bytes zwei = {0, 2, 1, 3, 4, 6, 'x', 'x', 'a', 'b', 'c'};  // offsets need not start at 1
  auto [z, zEnde] = GlyphBoundsReader::ReadIndex(zwei, 0);
  // The offsets 3, 4, 6 occupy bytes 3 to 5 and count from the byte before the data, position 5.
  // The entries therefore start at 5 + 3 = 8 and 5 + 4 = 9, and the INDEX ends at 5 + 6 = 11.
  EXPECT_EQ(z, (std::vector<GlyphBoundsReader::IndexEntry>{{8, 1}, {9, 2}}));
  EXPECT_EQ(zEnde, 11);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] {
              // The offsets 1 and 5 claim four bytes of data where none follow.
              GlyphBoundsReader::ReadIndex(Bytes{0, 1, 1, 1, 5}, 0);
            }),
            "CFF: INDEX-Eintrag jenseits der Tabelle.");
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { GlyphBoundsReader::ReadIndex(Bytes{0}, 0); }),
            "CFF: Zugriff jenseits der Tabelle.");

  struct Real {
    Bytes bytes;
    double wert;
  };
  // Each half-byte is a character: digits, a for the point, b for E, c for E-, e for minus, f for
  // the end. So 1c 3f reads 1E-3. The reserved d is skipped, while a number without an end mark, a
  // lone point or two points give 0.
  for (const Real& r : {Real{{0xe2, 0xa5, 0xff}, -2.5}, Real{{0x1c, 0x3f}, 0.001}, Real{{0xaf}, 0},
                        Real{{0xd1, 0xff}, 1}, Real{{0x12}, 0}, Real{{0x1b, 0x2f}, 100}, Real{{0x1a, 0x2a, 0x3f}, 0}}) {
    SCOPED_TRACE(testing::PrintToString(r.bytes));
    std::int64_t p = 0;
    EXPECT_EQ(GlyphBoundsReader::ParseReal(r.bytes, p), r.wert);
  }
  // The byte 1e opens a real. The second one is cut off and has no operator after it, so one entry
  // remains.
  Bytes real = {0x1e, 0xe2, 0xa5, 0xff, 17, 0x1e, 0x12};
  auto dict = GlyphBoundsReader::ParseDict(real);
  ASSERT_EQ(dict.size(), 1u);
  EXPECT_EQ(dict[0], (GlyphBoundsReader::DictEntry{17, {-2.5}}));

  struct Fall {
    Bytes bytes;
    std::string fehler;
  };
  // Bytes 22 and 255 begin nothing in a DICT. A 28 needs two more bytes and a 29 four.
  for (const Fall& f : {Fall{{139, 12}, "CFF: abgeschnittener Escape-Operator im DICT."},
                        Fall{{139, 22}, "CFF: ungueltiges DICT-Byte."}, Fall{{255}, "CFF: ungueltiges DICT-Byte."},
                        Fall{{28, 1}, "CFF: Zugriff jenseits der Tabelle."},
                        Fall{{29, 1, 2, 3}, "CFF: Zugriff jenseits der Tabelle."}}) {
    SCOPED_TRACE(f.fehler);
    EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { GlyphBoundsReader::ParseDict(f.bytes); }), f.fehler);
  }
  // Numbers of every width; an operator without operands; operands left over are dropped.
  Bytes zahlen = {28, 0xFF, 0x9C, 29, 0x80, 0, 0, 0, 247, 0, 254, 0, 32, 17, 17, 12, 30, 139, 139};
  auto d = GlyphBoundsReader::ParseDict(zahlen);
  // The second 17 has no operands but is still an entry, 12 30 is the third, and the two closing
  // zeros belong to no operator.
  ASSERT_EQ(d.size(), 3u);
  // In order: 28 with FF9C is -100, 29 with 80000000 is the lowest int32, 247 0 is 108, 254 0 is
  // -(3 * 256) - 108 = -876, and 32 is 32 - 139 = -107.
  EXPECT_EQ(d[0].Operands, (std::vector<double>{-100, -2147483648.0, 108, -876, -107}));
  EXPECT_EQ(d[2].Operator, 1230);
  // The first entry with operands counts; its last operand.
  EXPECT_EQ(GlyphBoundsReader::SingleOperand(d, 17, -1), -107);
  // The empty first entry must be passed over for the second.
  GlyphBoundsReader::Dict ohne = {{17, {}}, {17, {5, 9}}};
  EXPECT_EQ(GlyphBoundsReader::SingleOperand(ohne, 17, -1), 9);
  std::int32_t a, b;
  EXPECT_TRUE(GlyphBoundsReader::TryTwoOperands(ohne, 17, a, b));
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(5, 9));
  // Operands are doubles and the results int32: out-of-range values stop at the limits, NaN gives
  // 0 rather than the standard 7, and fractions are cut toward zero, so -2.9 gives -2.
  GlyphBoundsReader::Dict gross = {{17, {3e9}}, {18, {-3e9}}, {19, {std::nan("")}}, {20, {-2.9}}};
  EXPECT_EQ(GlyphBoundsReader::SingleOperand(gross, 17, 0), 2147483647);
  EXPECT_EQ(GlyphBoundsReader::SingleOperand(gross, 18, 0), -2147483647 - 1);
  EXPECT_EQ(GlyphBoundsReader::SingleOperand(gross, 19, 7), 0);
  EXPECT_EQ(GlyphBoundsReader::SingleOperand(gross, 20, 7), -2);
  // The bias changes at counts of 1240 and 33900.
  EXPECT_EQ(GlyphBoundsReader::Bias(1239), 107);
  EXPECT_EQ(GlyphBoundsReader::Bias(1240), 1131);
  EXPECT_EQ(GlyphBoundsReader::Bias(33900), 32768);
}

TEST(CffTabelle, StandardEncodingIsAppendixB) {
  struct Fall {
    int code, sid;
  };
  // Mostly the ends of runs and the codes just outside them, where a wrong bound would show: 175
  // ends a run at 96 + 14 = 110, and 176 is in a gap.
  for (const Fall& f : {Fall{31, 0}, Fall{32, 1}, Fall{126, 95}, Fall{127, 0}, Fall{161, 96}, Fall{175, 110},
                        Fall{176, 0}, Fall{191, 123}, Fall{192, 0}, Fall{200, 131}, Fall{208, 137}, Fall{225, 138},
                        Fall{227, 139}, Fall{235, 143}, Fall{241, 144}, Fall{245, 145}, Fall{251, 149}, Fall{252, 0}}) {
    SCOPED_TRACE(f.code);
    EXPECT_EQ(GlyphBoundsReader::StandardEncodingSid(f.code), f.sid);
  }
}

TEST(CffTabelle, CreateFailuresFallBackToGlyfMode) {
  // Goes to CreateCff, since Create would swallow the message.
  auto fehler = [](Bytes cff) {
    Bytes f = CffSchrift(cff, 1);
    return ErwarteFehler<basis::DatenFehler>([&] { GlyphBoundsReader::CreateCff(TrueTypeFont::Parse(f)); });
  };
  CffTestTable gut;
  gut.charStrings = {Cs().op(kEndchar)};
  Bytes t = gut.Tabelle();
  EXPECT_EQ(fehler({}), "CFF: Tabelle fehlt.");
  EXPECT_EQ(fehler({1, 0, 4}), "CFF: zu kurz.");
  Bytes kopf3 = t;
  // Byte 2 is the header size, and 4 is the smallest accepted.
  kopf3[2] = 3;
  EXPECT_EQ(fehler(kopf3), "CFF: ungueltige hdrSize.");
  EXPECT_EQ(fehler({1, 0, 4, 4}), "CFF: Zugriff jenseits der Tabelle.");
  // The header is followed by an empty Name INDEX and an empty Top DICT INDEX; the error comes
  // before the missing string INDEX is needed.
  EXPECT_EQ(fehler({1, 0, 4, 4, 0, 0, 0, 0}), "CFF: leerer Top-DICT-INDEX.");
  Bytes ohneCs = {1, 0, 4, 4, 0, 0, 0, 1, 1, 1, 2, 17, 0, 0, 0, 0};  // CharStrings without operands
  EXPECT_EQ(fehler(ohneCs), "CFF: kein CharStrings-Operator.");
  // The facade answers a damaged table with a reader that finds nothing.
  Bytes f = CffSchrift(kopf3, 1);
  auto leser = GlyphBoundsReader::Create(TrueTypeFont::Parse(f));
  EXPECT_FALSE(leser->IstCff());
  KubischeMitschrift m;
  EXPECT_FALSE(leser->TryGetOutline(0, m));
}

TEST(CffTabelle, CidFontDictsAndFdSelect) {
  // Glyph g draws a line by local subroutine 0 of its Font DICT; every Font DICT shares
  // the one Private DICT, so FDSelect decides only whether an index is valid.
  auto bau = [](int fds, Bytes fdSelect, int glyphen) {
    CffTestTable b;
    for (int i = 0; i < glyphen; ++i)
      b.charStrings.push_back(Cs().n(0).n(0).op(kRmoveto).n(-107).op(kCallsubr).op(kEndchar));
    b.localSubrs = {Cs().n(7).n(3).op(kRlineto).op(kReturn)};
    b.fontDicts = fds;
    b.fdSelect = std::move(fdSelect);
    return b;
  };
  Bytes halter;
  // format 3: glyphs 0-1 in Font DICT 0, glyph 2 in Font DICT 5 (none), ranges past the glyphs ignored
  auto l = Leser(bau(2, {3, 0, 3, 0, 0, 0, 0, 2, 5, 0, 9, 1, 0, 40}, 3), &halter);
  ASSERT_TRUE(l->IstCff());
  EXPECT_EQ(Umriss(*l, 0), "M 0 0 L 7 3");
  EXPECT_EQ(Umriss(*l, 1), "M 0 0 L 7 3");
  bool ok = true;
  EXPECT_EQ(Umriss(*l, 2, &ok), "");  // the call fails: no local subroutines, and nothing is handed over
  EXPECT_FALSE(ok);
  // format 0
  l = Leser(bau(1, {0, 0, 1}, 2), &halter);
  EXPECT_EQ(Umriss(*l, 0), "M 0 0 L 7 3");
  // Glyph 1 names Font DICT 1 where just number 0 exists. The font still loads; the glyph alone
  // fails.
  EXPECT_EQ(Umriss(*l, 1), "");

  auto fehler = [](const CffTestTable& b) {
    Bytes f = CffSchrift(b.Tabelle(), static_cast<std::uint32_t>(b.charStrings.size()));
    return ErwarteFehler<basis::DatenFehler>([&] { GlyphBoundsReader::CreateCff(TrueTypeFont::Parse(f)); });
  };
  EXPECT_EQ(fehler(bau(257, {0, 0}, 1)), "CFF: FDArray leer oder zu gross.");
  // The helper's answer when nothing was thrown: 256 Font DICTs are still accepted.
  EXPECT_EQ(fehler(bau(256, {0, 0}, 1)), "kein Fehler");
  EXPECT_EQ(fehler(bau(1, {4, 0, 0}, 1)), "CFF: FDSelect-Format nicht unterstuetzt.");
  // Format 0 without a single index byte for its two glyphs.
  EXPECT_EQ(fehler(bau(1, {0}, 2)), "CFF: Zugriff jenseits der Tabelle.");
  // Two ranges and the sentinel need 8 bytes; three are present after the count.
  EXPECT_EQ(fehler(bau(1, {3, 0, 2, 0, 0, 0}, 2)), "CFF: Zugriff jenseits der Tabelle.");

  // seac in a CID-keyed font draws nothing and ends the glyph
  CffTestTable seac = bau(1, {0, 0, 0}, 2);
  // Four operands make endchar a seac. The move after it would give "M 0 0" if the glyph ran on.
  seac.charStrings[1] = Cs().n(0).n(0).n(65).n(65).op(kEndchar).n(0).n(0).op(kRmoveto);
  l = Leser(seac, &halter);
  EXPECT_EQ(Umriss(*l, 1, &ok), "");
  EXPECT_FALSE(ok);
}

TEST(CffTabelle, CharsetsForSeac) {
  // Glyph 1 is the base, glyph 2 the accent; glyph 3 composes them from the codes 65 and 194
  // (string ids 34 and 125).
  auto bau = [](std::optional<Bytes> charset, std::int32_t fest = -1) {
    // With a charset the builder writes one; without it, fest can name a predefined charset by
    // number.
    CffTestTable b;
    // Glyph 3 reads as offset 100, 50, base code 65 and accent code 194.
    b.charStrings = {Cs().op(kEndchar), Cs().n(0).n(0).op(kRmoveto).n(10).n(0).op(kRlineto).op(kEndchar),
                     Cs().n(0).n(0).op(kRmoveto).n(0).n(10).op(kRlineto).op(kEndchar),
                     Cs().n(100).n(50).n(65).n(194).op(kEndchar)};
    b.charset = std::move(charset);
    b.charsetOffset = fest;
    return b;
  };
  // The base line as it is, then the accent from 0 0 to 0 10 moved by 100 50.
  const std::string beide = "M 0 0 L 10 0 M 100 50 L 100 60";
  struct Fall {
    const char* name;
    CffTestTable bau;
    std::string erwartet;
  };
  // In "format 9" no glyph receives an id, and in "ISOAdobe" the four glyphs have ids 0 to 3, so
  // neither reaches 34 and nothing is drawn. In "doppelt" the base is found and drawn although the
  // accent is missing.
  const std::vector<Fall> faelle = {
      {"format 0", bau(Bytes{0, 0, 34, 0, 125, 0, 7}), beide},
      {"format 1", bau(Bytes{1, 0, 34, 0, 0, 125, 0, 0, 7, 0}), beide},
      // the range runs past the glyphs: only the existing ones take ids
      {"format 2", bau(Bytes{2, 0, 34, 0, 0, 0, 125, 0, 9}), beide},
      // two glyphs share id 34: the lower one is the base; no glyph has the accent's id
      {"doppelt", bau(Bytes{0, 0, 34, 0, 34, 0, 7}), "M 0 0 L 10 0"},
      {"expert", bau(std::nullopt, 1), ""},
      {"format 9", bau(Bytes{9, 0, 34}), ""},
      {"ISOAdobe", bau(std::nullopt), ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Bytes halter;
    auto l = Leser(f.bau, &halter);
    ASSERT_TRUE(l->IstCff());
    EXPECT_EQ(Umriss(*l, 3), f.erwartet);
  }
}

// Each row: the charstring of glyph 1 and what the sink gets, or that the request fails (and
// the sink gets nothing).
TEST(CffCharString, Operators) {
  struct Fall {
    const char* name;
    Bytes cs;
    std::string erwartet;
    // True by default, so a row spells it out just where the request must fail.
    bool ok = true;
  };
  // An operand more than the first move needs is the width: 500 10 20 rmoveto moves to 10 20.
  // "vvcurveto 4" goes from 0 0 via 0 10 and 20 40 to 20 80; the fifth operand in the next row
  // shifts the first control point to x = 5. In "hstemhm and hintmask" three stems plus the pair
  // left before hintmask make four, so one mask byte is skipped; a wrong count would read FF as a
  // token. The 50 in "flex 13" is the flex depth and draws nothing.
  const std::vector<Fall> faelle = {
      {"endchar only", Cs().op(kEndchar), "", false},
      {"width before rmoveto", Cs().n(500).n(10).n(20).op(kRmoveto).op(kEndchar), "M 10 20"},
      {"width before hmoveto", Cs().n(500).n(30).op(kHmoveto).op(kEndchar), "M 30 0"},
      {"hmoveto alone", Cs().n(500).op(kHmoveto).op(kEndchar), "M 500 0"},
      {"hmoveto without operand", Cs().op(kHmoveto).op(kEndchar), "", false},
      {"rmoveto with one", Cs().n(5).op(kRmoveto).op(kEndchar), "", false},
      {"no endchar, two moves", Cs().n(1).n(2).op(kRmoveto).n(3).op(kVmoveto), "M 1 2 M 1 5"},
      {"line before move", Cs().n(5).n(5).op(kRlineto).n(1).op(kHlineto), "L 5 5 L 6 5"},
      {"odd rlineto", Cs().n(0).n(0).op(kRmoveto).n(1).n(2).n(3).op(kRlineto), "M 0 0 L 1 2"},
      {"hlineto alternates", Cs().n(0).n(0).op(kRmoveto).n(1).n(2).n(3).op(kHlineto), "M 0 0 L 1 0 L 1 2 L 4 2"},
      {"rrcurveto remainder", Cs().n(0).n(0).op(kRmoveto).n(1).n(1).n(1).n(1).n(1).n(1).n(9).op(kRrcurveto),
       "M 0 0 C 1 1 2 2 3 3"},
      {"vvcurveto 4", Cs().n(0).n(0).op(kRmoveto).n(10).n(20).n(30).n(40).op(kVvcurveto), "M 0 0 C 0 10 20 40 20 80"},
      {"vvcurveto 5", Cs().n(0).n(0).op(kRmoveto).n(5).n(10).n(20).n(30).n(40).op(kVvcurveto),
       "M 0 0 C 5 10 25 40 25 80"},
      {"rcurveline one", Cs().n(0).n(0).op(kRmoveto).n(4).op(kRcurveline), "", false},
      {"hstemhm and hintmask",
       Cs().n(1).n(2).n(3).n(4).n(5).n(6).op(kHstemhm).n(7).n(8).op(kHintmask).roh({0xFF}).n(0).n(0).op(kRmoveto).op(
           kEndchar),
       "M 0 0"},
      // five stems take a mask byte; the charstring ends inside it
      {"hintmask past the end", Cs().n(1).n(2).n(3).n(4).n(5).n(6).n(7).n(8).n(9).n(10).op(kHstem).op(kHintmask), "",
       false},
      {"hintmask ending at the end", Cs().n(1).n(2).op(kHstem).op(kHintmask).roh({0x80}), "", false},
      {"escaped and", Cs().n(0).n(0).op(kRmoveto).n(3).n(4).op(kAnd).n(1).n(1).op(kRlineto), "M 0 0 L 1 1"},
      {"flex 13",
       Cs().n(0).n(0).op(kRmoveto).n(1).n(1).n(1).n(1).n(1).n(1).n(1).n(1).n(1).n(1).n(1).n(1).n(50).op(kFlex),
       "M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6"},
      {"fixed number", Cs().fix(1.5).fix(-0.25).op(kRmoveto).op(kEndchar), "M 1.5 -0.25"},
      {"callsubr without index", Cs().op(kCallsubr), "", false},
      {"callgsubr beyond", Cs().n(0).op(kCallgsubr), "", false},
      {"reserved clears", Cs().n(0).n(0).op(kRmoveto).n(9).n(9).op(15).n(1).n(1).op(kRlineto), "M 0 0 L 1 1"},
      {"number cut by the table", Cs().n(0).n(0).op(kRmoveto).roh({28}), "", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    CffTestTable b;
    // The glyph under test is number 1; glyph 0 is a bare filler.
    b.charStrings = {Cs().op(kEndchar), f.cs};
    Bytes halter;
    auto l = Leser(b, &halter);
    ASSERT_TRUE(l->IstCff());
    bool ok = false;
    EXPECT_EQ(Umriss(*l, 1, &ok), f.erwartet);
    EXPECT_EQ(ok, f.ok);
  }
}

// The fan-out font of the fuzz campaign, 1.1 MB: a glyph costs 100,000 operations.
TEST(CffCharString, FanningSubroutinesStopAtTheFaceBudget) {
  const CffTestTable b = FaecherTabelle();
  Bytes halter;
  auto l = Leser(b, &halter);
  ASSERT_TRUE(l->IstCff());
  std::int32_t gelaufen = 0;
  // The loop goes on past exhaustion, so it also proves that later glyphs are refused without
  // output.
  for (std::int32_t g = 0; g < 65535; ++g) {
    KubischeMitschrift m;
    EXPECT_FALSE(l->TryGetOutline(g, m));
    EXPECT_EQ(m.innen.Alles(), "") << g;
    if (!l->Erschoepft()) ++gelaufen;
  }
  const std::int64_t jeGlyph = GlyphBoundsReader::kCffMaxOperationen;
  // Each glyph runs until its own limit, so the budget divided by that limit is the number of
  // glyphs that run before the reader reports exhaustion.
  EXPECT_EQ(gelaufen, GlyphBoundsReader::kMaxOperationenJeSchrift / jeGlyph);
  EXPECT_EQ(l->Meldung(), GlyphBoundsReader::kErschoepft);
  // Some overshoot is allowed, but no more than three glyphs' worth.
  EXPECT_LE(l->VerbrauchteOperationen(), GlyphBoundsReader::kMaxOperationenJeSchrift + 3 * jeGlyph);
  GlyphBox box;
  EXPECT_FALSE(l->TryGetBounds(0, box)) << "bounds answer none too";

  // Bounds are charged on their own and once per glyph.
  Bytes halter2;
  // A second reader on the same table starts with a budget of its own.
  auto zweiter = Leser(b, &halter2);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(zweiter->TryGetBounds(5, box));
  // Ten requests cost as much as one, so even a failed result is remembered, not computed again.
  EXPECT_EQ(zweiter->VerbrauchteOperationen(), jeGlyph);
}

TEST(CffCharString, ExactBoundsAndRounding) {
  CffTestTable b;
  b.charStrings = {Cs().n(0).n(0).op(kRmoveto).op(kEndchar),
                   Cs().n(0).n(0).op(kRmoveto).n(0).n(100).n(100).n(0).n(0).n(-100).op(kRrcurveto).op(kEndchar),
                   Cs().fix(10.5).fix(11.5).op(kRmoveto).fix(1).fix(1).op(kRlineto).op(kEndchar)};
  Bytes halter;
  auto l = Leser(b, &halter);
  double x0, y0, x1, y1;
  ASSERT_TRUE(l->TryGetCffExactBounds(0, x0, y0, x1, y1));
  // A lone move counts as a point, so the call succeeds with an empty box at the origin; a glyph
  // with no point fails.
  EXPECT_EQ((std::vector<double>{x0, y0, x1, y1}), (std::vector<double>{0, 0, 0, 0}));
  ASSERT_TRUE(l->TryGetCffExactBounds(1, x0, y0, x1, y1));
  // The control points reach y = 100, but the curve itself peaks halfway at 3/8 * 100 + 3/8 * 100
  // = 75.
  EXPECT_DOUBLE_EQ(y1, 75);
  GlyphBox box;
  ASSERT_TRUE(l->TryGetBounds(2, box));
  // Halves go to the even neighbour: 10.5 gives 10, while 11.5 and 12.5 both give 12.
  EXPECT_EQ(box, (GlyphBox{10, 12, 12, 12}));
  EXPECT_FALSE(l->TryGetCffExactBounds(3, x0, y0, x1, y1));
}

TEST(CffCharString, SubroutinesShareTheTokenCountOfTheGlyph) {
  // A global subroutine of 50,000 tokens called twice spends 100,000 with the call tokens:
  // the glyph fails; called once, it passes.
  Cs lang;
  // 24,999 pairs of a number and hstem, plus the return, are 49,999 tokens. Each hstem clears the
  // operands, so the stack never fills.
  for (int i = 0; i < 24999; ++i) lang.n(1).op(kHstem);
  lang.op(kReturn);
  for (int mal : {1, 2}) {
    SCOPED_TRACE(mal);
    CffTestTable b;
    Cs cs;
    cs.n(0).n(0).op(kRmoveto);
    // Each call adds two tokens. One call comes to 3 + 50,001 + 1 = 50,005 for the glyph; two come
    // to 100,006, above the limit of 100,000. Counting per subroutine instead of per glyph would
    // let both pass.
    for (int i = 0; i < mal; ++i) cs.n(-107).op(kCallgsubr);
    b.charStrings = {cs.op(kEndchar)};
    b.globalSubrs = {lang};
    Bytes halter;
    auto l = Leser(b, &halter);
    GlyphBox box;
    EXPECT_EQ(l->TryGetBounds(0, box), mal == 1);
  }
}

}  // namespace
}  // namespace varnek::fonts
