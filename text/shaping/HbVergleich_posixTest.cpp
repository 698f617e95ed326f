// HarfBuzz's hb-shape as the oracle, on the fontTools fixtures and on Debian's DejaVu and Noto
// fonts: glyph ids, clusters, advances and offsets, level run by level run (hb-shape does no
// bidi). Its default features are switched off so that only ours remain. And every Debian
// face is read whole by the readers within their budget.
#include <gtest/gtest.h>

#include <filesystem>

#include "text/shaping/Formungsschriften.inc"
#include "text/shaping/GlyphKerning.h"
#include "text/shaping/GlyphSubstitution.h"
#include "text/shaping/MarkPositioning.h"
#include "text/shaping/TextShaper.h"
#include "text/shaping/testhilfe/HbOrakel.h"
#include "text/unicode/BidiAlgorithm.h"

namespace varnek::text {
namespace {

namespace fs = std::filesystem;
using Cps = std::vector<char32_t>;

// The features hb-shape would add to ours, per path.
const char* kAusGenerisch = "-calt,-curs,-dist,-rclt,-abvm,-blwm,-rlig,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";
// Against the generic list, this one switches off liga, clig and mkmk but leaves calt, dist and
// rlig alone; the other twelve tags are the same in both. Whoever changes the features one of our
// paths applies must change its list too, or hb-shape compares with a different set.
const char* kAusHebraeisch =
    "-liga,-clig,-mkmk,-curs,-rclt,-abvm,-blwm,-rvrn,-ltra,-ltrm,-rtla,-rtlm,-frac,-numr,-dnom";

// The Hebrew list needs both a right-to-left run and the script "hebr". The Latin part of a mixed
// "hebr" row is a left-to-right run and so takes the generic list.
std::vector<ShapedGlyph> HbShape(const fs::path& font, std::span<const char32_t> cps, bool rtl, const char* script) {
  return hb::Shape(font, cps, rtl, script, rtl && std::string(script) == "hebr" ? kAusHebraeisch : kAusGenerisch);
}

using hb::Lies;
using hb::Zeige;

// One text with its expected outcome. Only the exact word "equal" in ergebnis is tested; anything
// else means that a difference is expected, and its wording only appears in the failure message.
struct Zeile {
  const char* name;
  std::u32string text;
  std::int32_t richtung;
  const char* script;    // of the level runs that are not Common
  const char* ergebnis;  // "equal" or "differs: <the reduction>"
};

// Compares level run by level run; true when all runs are equal.
bool Gleich(const fs::path& datei, const std::shared_ptr<const fonts::TrueTypeFont>& font, const Zeile& z,
            std::string& bericht) {
  Cps cps(z.text.begin(), z.text.end());
  auto bidi = BidiAlgorithm::Resolve(cps, z.richtung);
  bool gleich = true;
  for (std::size_t i = 0; i < cps.size();) {
    // The run is [i, j), the longest stretch of one level. In "ab (", two Hebrew letters, ") 12",
    // the letters start a run of their own at index 4, which is the number the report prints.
    std::size_t j = i + 1;
    while (j < cps.size() && bidi.Levels[j] == bidi.Levels[i]) ++j;
    std::span<const char32_t> lauf(cps.data() + i, j - i);
    // Odd embedding levels are right-to-left.
    bool rtl = bidi.Levels[i] % 2;
    auto unsere = TextShaper::ShapeRun(lauf, bidi.Levels[i], font, true);
    // HarfBuzz lists a right-to-left run in visual order, leftmost glyph first. Ours is turned
    // round to match, since the comparison below goes glyph by glyph.
    if (rtl) std::reverse(unsere.begin(), unsere.end());
    // Both shapers get the same slice of text, so neither sees context from beyond the run.
    auto hb = HbShape(datei, lauf, rtl, z.script);
    // A difference does not end the loop: the report collects each differing run of the row.
    if (unsere != hb) {
      gleich = false;
      bericht += "Lauf ab " + std::to_string(i) + "\nunsere:\n" + Zeige(unsere) + "hb-shape:\n" + Zeige(hb);
    }
    i = j;
  }
  return gleich;
}

// Checks all rows against one font file. A fatal assertion leaves only this function, so the
// calling test goes on with its next font.
void Pruefe(const fs::path& datei, const std::vector<Zeile>& zeilen) {
  auto bytes = Lies(datei);
  // An unreadable font is a failure here, not a skip, and it stops before the parser sees an empty
  // buffer.
  ASSERT_FALSE(bytes.empty()) << datei;
  auto font = fonts::TrueTypeFont::Parse(bytes);
  for (const auto& z : zeilen) {
    SCOPED_TRACE(datei.filename().string() + ": " + z.name);
    std::string bericht;
    bool gleich = Gleich(datei, font, z, bericht);
    if (std::string(z.ergebnis) == "equal") {
      EXPECT_TRUE(gleich) << bericht;
    } else {
      // A documented difference has to stay one. When a change makes the row equal, this fails, so
      // that the row is set to "equal" and the outdated reason goes.
      EXPECT_FALSE(gleich) << "documented as " << z.ergebnis << " but equal";
    }
  }
}

class HbVergleich : public testing::Test {
protected:
  static fs::path Fixtur(const char* name, const unsigned char* d, std::size_t n) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // fixtures.
    fs::path p = fs::temp_directory_path() / ("formung-" + std::to_string(::getpid()) + "-" + name + ".ttf");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so
    // hb-shape finds the whole file once the path is returned.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(d), static_cast<std::streamsize>(n));
    return p;
  }
  // A skip in SetUp also keeps the test body from running, so without hb-shape no row is reported
  // as a difference.
  void SetUp() override {
    if (basis::Befehlsausgabe("hb-shape --version").find("HarfBuzz") == std::string::npos)
      GTEST_SKIP() << "hb-shape fehlt";
  }
};

TEST_F(HbVergleich, Fixturen) {
  // d points to the embedded font array and does not own it; n is its size in bytes.
  struct Satz {
    const char* name;
    const unsigned char* d;
    std::size_t n;
    std::vector<Zeile> zeilen;
  };
  // The two mixed rows of the first font differ in one Hebrew letter, U+05D1 against U+05D2. Only
  // the first forms a pair, which pins the documented difference on pair kerning and not on the
  // mixed direction or the brackets.
  std::vector<Satz> saetze = {
      {"latein",
       kLatein,
       sizeof kLatein,
       {{"Ligaturen", U"ffi fi fl ff", 0, "latn", "equal"},
        {"Paare und Klassen", U"AVATo ab bo", 0, "latn", "equal"},
        {"Marken", U"a\u0301\u0300 o\u0323 A\u0301", 0, "latn", "equal"},
        {"Hebraeisch punktiert", U"\u05D0\u05B8\u05D1\u05D2", 1, "hebr", "equal"},
        {"gemischt mit Klammern", U"ab (\u05D0\u05D1) 12", 0, "hebr",
         "differs: a right-to-left pair narrows its own gap; HarfBuzz adds the x-advance to the right glyph"},
        {"gemischt ohne Paar", U"ab (\u05D0\u05D2) 12", 0, "hebr", "equal"}}},
      {"ketten",
       kKetten,
       sizeof kKetten,
       {{"Ketten, mehrfach, Extension", U"abc T 1a2 2o1 fl", 0, "latn", "equal"},
        {"Einzelpositionen", U"ao\u0301 c o", 0, "latn", "equal"}}},
      {"gposundkern",
       kGposUndKern,
       sizeof kGposUndKern,
       {{"GPOS vor kern", U"AV", 0, "latn", "equal"},
        {"kern ergaenzt GPOS", U"AVTo", 0, "latn", "differs: the kern table adds its pairs beside GPOS"}}},
      {"nurkern",
       kNurKern,
       sizeof kNurKern,
       {{"kern-Tabelle", U"AVTo", 0, "latn",
         "differs: HarfBuzz sums the kern subtables and splits each pair over both glyphs"},
        {"Hebraeisch ohne Positionierung", U"\u05D0\u05D1", 1, "hebr",
         "differs: the Hebrew path kerns only with a positioning engine"}}},
  };
  for (auto& s : saetze) {
    auto p = Fixtur(s.name, s.d, s.n);
    Pruefe(p, s.zeilen);
    fs::remove(p);
  }
}

TEST_F(HbVergleich, DebianSchriften) {
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const fs::path noto = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  const fs::path hebrew = "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf";
  std::vector<Zeile> latein = {
      {"Ligaturen", U"office affine fluff", 0, "latn", "equal"},
      {"Kerning", U"AVATAR Type Wolf", 0, "latn", "equal"},
      {"Kyrillisch", U"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0451\u0449\u0451", 0, "cyrl", "equal"},
      {"Griechisch",
       U"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u1F04\u03BD\u03B8\u03C1\u03C9\u03C0\u03BF\u03C2", 0, "grek",
       "equal"},
      {"Klammern und Ziffern", U"(1) [2] {3}", 0, "latn", "equal"},
  };
  Pruefe(dejavu, latein);
  Pruefe(noto, latein);
  Pruefe(dejavu, {{"kombinierende Zeichen", U"e\u0301 a\u0300 n\u0303 q\u0307\u0323", 0, "latn", "equal"},
                  {"zusammengesetzt, wo die Schrift es hat", U"u\u0306 M\u0307 T\u0323", 0, "latn", "equal"},
                  {"zerlegt, wo sie nur die Teile hat", U"\u1E72 q\u0307", 0, "latn", "equal"}});
  // Shared by the Hebrew rows whose only expected difference is where the pair adjustment lands.
  const char* paare = "differs: x-advance only, on the visually left glyph; no pairs across marks";
  // The last row has a single letter with one point. No pair can form there, so it must be equal
  // although the longer words differ.
  Pruefe(hebrew, {{"punktiert", U"\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", 1, "hebr", paare},
                  {"gemischte Richtung", U"abc (\u05E9\u05DC\u05D5\u05DD) 123 [x]", -1, "hebr", paare},
                  {"mehrere Punkte", U"\u05D1\u05BC\u05B8\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA", 1, "hebr",
                   "differs: HarfBuzz's normalisation reorders the marks"},
                  {"ein Punkt", U"\u05D1\u05B8", 1, "hebr", "equal"}});
}

// Canonically equivalent text gives the same glyphs, composed where the font has the
// composite.
TEST(Normalisierung, AequivalenterTextGleicheGlyphen) {
  auto bytes = Lies("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (bytes.empty()) GTEST_SKIP() << "DejaVu Sans fehlt";
  auto font = fonts::TrueTypeFont::Parse(bytes);
  struct Fall {
    std::u32string a, b;
  };
  // The first three pairs set a decomposed text against its composite. The rest vary the order of
  // marks: the dot below has combining class 220 and the dot above 230, so T, U+0307, U+0323 and
  // T, U+0323, U+0307 have the same canonical form.
  const Fall faelle[] = {{U"u\u0306", U"\u016D"},
                         {U"M\u0307", U"\u1E40"},
                         {U"T\u0323", U"\u1E6C"},
                         {U"T\u0307\u0323", U"T\u0323\u0307"},
                         {U"\u1E6C\u0307", U"T\u0307\u0323"},
                         {U"a\u0301\u0323", U"a\u0323\u0301"}};
  for (const auto& f : faelle) {
    Cps a(f.a.begin(), f.a.end()), b(f.b.begin(), f.b.end());
    auto ga = TextShaper::ShapeVisual(a, font, 0, true), gb = TextShaper::ShapeVisual(b, font, 0, true);
    // Fatal, because the loop below indexes gb by the size of ga.
    ASSERT_EQ(ga.size(), gb.size()) << hb::Zeige(ga) << hb::Zeige(gb);
    for (std::size_t i = 0; i < ga.size(); ++i) {
      // Clusters are not compared: the two texts can differ in length, as with U+016D against u
      // and U+0306, so positions in them need not agree.
      EXPECT_EQ(ga[i].Glyph, gb[i].Glyph);
      EXPECT_EQ(ga[i].XOffset, gb[i].XOffset);
      EXPECT_EQ(ga[i].YOffset, gb[i].YOffset);
    }
  }
  // the composite is one glyph
  EXPECT_EQ(TextShaper::ShapeVisual(Cps{U'u', 0x306}, font, 0, true).size(), 1u);
}

// Default ignorables join emoji sequences and are then hidden: no advance, no outline,
// never .notdef.
TEST_F(HbVergleich, UnsichtbareZeichen) {
  const fs::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const fs::path noto = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  // Emoji belong to no single script, hence "zyyy", the tag for Common. The first row is six code
  // points: man, joiner, heart, variation selector, joiner, woman.
  Pruefe(emoji, {{"Paar mit Herz", U"\U0001F468\u200D\u2764\uFE0F\u200D\U0001F469", 0, "zyyy", "equal"},
                 {"Tastenkappe", U"5\uFE0F\u20E3", 0, "zyyy", "equal"},
                 {"Hautton", U"\U0001F44D\U0001F3FD", 0, "zyyy", "equal"}});
  for (const auto& f : {dejavu, noto})
    Pruefe(f, {{"weiches Trennzeichen", U"co\u00ADop", 0, "latn", "equal"},
               {"ZWNJ und ZWJ", U"a\u200Cb\u200Dc", 0, "latn", "equal"},
               {"Variationsselektor", U"a\uFE0Fb", 0, "latn", "equal"},
               {"Wortverbinder", U"a\u2060b\uFEFFc", 0, "latn", "equal"}});
}

// The expansion budget is far above what real fonts need: every Debian face reads whole.
TEST(Formungsbudget, JedeDebianSchriftLiestGanz) {
  std::size_t gelesen = 0;
  for (const char* ordner : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto"}) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (auto& e : fs::directory_iterator(ordner, ec)) {
      auto bytes = Lies(e.path());
      std::shared_ptr<const fonts::TrueTypeFont> font;
      try {
        font = fonts::TrueTypeFont::Parse(bytes);
      } catch (const basis::DatenFehler&) {
        // A file the parser rejects is passed over and not counted. Any other exception type still
        // fails the test.
        continue;
      }
      SCOPED_TRACE(e.path().string());
      // The built objects are dropped at once; only an exception from a reader counts as a
      // failure.
      EXPECT_NO_THROW(GlyphKerning::Build(*font));
      EXPECT_NO_THROW(GlyphSubstitution::Build(*font, {"liga", "rlig"}));
      EXPECT_NO_THROW(MarkPositioning::Build(*font));
      ++gelesen;
    }
  }
  // Guards against passing on nothing: with missing folders or too many rejected files the loop
  // checks little or no font. At least 21 faces must have been read.
  EXPECT_GT(gelesen, 20u);
}

}  // namespace
}  // namespace varnek::text
