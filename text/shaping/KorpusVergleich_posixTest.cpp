// A seeded corpus against hb-shape with its default features: per script and face the share
// of strings that give the same picture (the same glyphs at the same places within one unit,
// invisible glyphs left out, marks on one spot in any order). Each row holds the share
// reached, which must not drop, and the goal. The strings are made anew on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "basis/testhilfe/Ausgabe.h"
#include "text/shaping/TextShaper.h"
#include "text/shaping/testhilfe/HbOrakel.h"
#include "text/unicode/BidiAlgorithm.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/ScriptItemizer.h"

namespace varnek::text {
namespace {

namespace fs = std::filesystem;
using Cps = std::vector<char32_t>;

// Appears in the printed report only; what decides the test is the reached share in each row.
constexpr double kZiel = 0.97;
constexpr int kJeZeile = 300;

// Both ends belong to the range; Aus counts bis - von + 1 characters.
struct Bereich {
  char32_t von, bis;
};

// What one script's strings are made of.
struct Zutaten {
  std::vector<Bereich> buchstaben, marken, ziffern;
  std::vector<char32_t> extra;  // joiners, signs and such, now and then
};

// Draws evenly over characters, not over ranges, so a long range comes up more often. For the
// Hebrew marks, 14 and 2 characters, k = 15 is past the first range, becomes 1 and gives U+05C2.
// The list must not be empty, or summe - 1 would wrap around; the callers test marks and digits
// for that, while letters have to be present.
char32_t Aus(std::mt19937& z, const std::vector<Bereich>& b) {
  std::uint32_t summe = 0;
  for (auto& x : b) summe += x.bis - x.von + 1;
  std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, summe - 1)(z);
  for (auto& x : b) {
    if (k <= x.bis - x.von) return x.von + k;
    k -= x.bis - x.von + 1;
  }
  return b.front().von;
}

// Words of letters with random marks, digits, joiners and spaces; now and then a Latin word
// or number for a second direction.
Cps Zeichenkette(std::mt19937& z, const Zutaten& t) {
  // Each draw advances the one generator, so a draw added, dropped or moved here changes all
  // strings that follow it and with them the shares measured.
  Cps s;
  std::uniform_int_distribution<int> w(0, 99);
  int woerter = 1 + w(z) % 4;
  for (int i = 0; i < woerter; ++i) {
    if (i) s.push_back(U' ');
    int art = w(z);
    // Of 100 values, 0 to 7 give a number and 8 to 11 the Latin piece. A script without digits, as
    // Hebrew here, doesn't enter this branch, so its values 0 to 7 fall to the Latin one too,
    // which makes that 12 in 100.
    if (art < 8 && !t.ziffern.empty()) {
      for (int k = 0, n = 1 + w(z) % 4; k < n; ++k) s.push_back(Aus(z, t.ziffern));
      continue;
    }
    if (art < 12) {
      for (char32_t c : std::u32string_view(U"abc 12")) s.push_back(c);
      continue;
    }
    for (int k = 0, n = 1 + w(z) % 6; k < n; ++k) {
      s.push_back(Aus(z, t.buchstaben));
      // Each further mark has a chance of 30 in 100, so a letter gets about 0.43 marks on average,
      // with no upper limit. That also yields stacks and orders that no real word has.
      if (!t.marken.empty())
        while (w(z) < 30) s.push_back(Aus(z, t.marken));
      if (!t.extra.empty() && w(z) < 6) s.push_back(t.extra[static_cast<std::size_t>(w(z)) % t.extra.size()]);
    }
  }
  return s;
}

Cps Emoji(std::mt19937& z) {
  static const char32_t kPersonen[] = {0x1F468, 0x1F469, 0x1F467, 0x1F466, 0x1F9D1};
  static const char32_t kDinge[] = {0x2764, 0x1F525, 0x1F680, 0x1F600, 0x1F44D, 0x2600, 0x1F4BB, 0x1F308};
  std::uniform_int_distribution<int> w(0, 99);
  Cps s;
  for (int i = 0, n = 1 + w(z) % 3; i < n; ++i) {
    int art = w(z);
    // Drawn for each emoji, though only the family branch uses it. Moving it there would shift the
    // random sequence and change the strings.
    auto person = kPersonen[static_cast<std::size_t>(w(z)) % 5];
    if (art < 20) {  // family or couple
      s.push_back(person);
      // Adds one to three people, each joined by U+200D; in 30 of 100 cases a red heart with its
      // own joiner goes in between. With one more person and a heart that is U+1F468 U+200D U+2764
      // U+FE0F U+200D U+1F469.
      for (int k = 0, m = 1 + w(z) % 3; k < m; ++k) {
        s.push_back(0x200D);
        if (w(z) < 30) {
          s.push_back(0x2764);
          s.push_back(0xFE0F);
          s.push_back(0x200D);
        }
        s.push_back(kPersonen[static_cast<std::size_t>(w(z)) % 5]);
      }
    } else if (art < 35) {  // keycap
      s.push_back(U'0' + static_cast<char32_t>(w(z) % 10));
      s.push_back(0xFE0F);
      s.push_back(0x20E3);
    } else if (art < 50) {  // skin tone
      s.push_back(0x1F44D);
      s.push_back(0x1F3FB + static_cast<char32_t>(w(z) % 5));
    } else if (art < 60) {  // flag
      // Two regional letters drawn independently. Many pairs are no country's flag, and then both
      // sides have to agree on showing the letters separately.
      s.push_back(0x1F1E6 + static_cast<char32_t>(w(z) % 26));
      s.push_back(0x1F1E6 + static_cast<char32_t>(w(z) % 26));
    } else {
      s.push_back(kDinge[static_cast<std::size_t>(w(z)) % 8]);
      if (w(z) < 40) s.push_back(0xFE0F);
    }
  }
  return s;
}

// Assigned, drawable code points of the BMP's letters, marks, symbols and punctuation.
Cps Zufall(std::mt19937& z, const fonts::TrueTypeFont& font) {
  Cps s;
  std::uniform_int_distribution<std::uint32_t> w(0x20, 0x2FFF);
  // Runs until six characters are accepted. Default-ignorable ones count even without a glyph, so
  // that their hiding is tested as well. As the font's own character map decides, the strings
  // depend on the installed face.
  while (s.size() < 6) {
    char32_t c = w(z);
    if (font.GidForCodepoint(c) != 0 || TextShaper::IsDefaultIgnorable(c)) s.push_back(c);
  }
  return s;
}

struct Zeile {
  const char* name;
  const char* datei;
  const char* script;  // hb-shape's for the runs that are not Common
  Zutaten zutaten;
  int art;  // 0 letters, 1 emoji, 2 random
  // The floor for this row, as a fraction of its strings. It is to be raised when the shaper gets
  // better, not lowered to let a change pass.
  double erreicht;
};

const Zutaten kLatein{{{U'a', U'z'}, {U'A', U'Z'}, {0xE0, 0xFF}},
                      {{0x300, 0x36F}},
                      {{U'0', U'9'}},
                      {0x200D, 0x200C, 0xAD, U'-', U'.', U'(', U')'}};
// Lam and two alefs stand again among the extras, which makes lam-alef pairs, and lam-alef with
// something in between, more frequent than the letters alone would.
const Zutaten kArabisch{
    {{0x621, 0x64A}}, {{0x64B, 0x652}}, {{0x660, 0x669}}, {0x200D, 0x200C, 0x640, 0x644, 0x627, 0x623}};
const Zutaten kHebraeisch{{{0x5D0, 0x5EA}}, {{0x5B0, 0x5BD}, {0x5C1, 0x5C2}}, {}, {0x5BE, 0x5F3}};
const Zutaten kDevanagari{{{0x915, 0x939}, {0x905, 0x914}},
                          {{0x93E, 0x94C}, {0x901, 0x903}, {0x93C, 0x93C}, {0x94D, 0x94D}},
                          {{0x966, 0x96F}},
                          {0x200D, 0x200C, 0x94D}};
const Zutaten kBengalisch{{{0x995, 0x9B9}, {0x985, 0x994}},
                          {{0x9BE, 0x9CC}, {0x981, 0x983}, {0x9BC, 0x9BC}, {0x9CD, 0x9CD}},
                          {{0x9E6, 0x9EF}},
                          {0x200D, 0x200C, 0x9CD}};
const Zutaten kThai{{{0xE01, 0xE2E}, {0xE40, 0xE44}},
                    {{0xE31, 0xE31}, {0xE34, 0xE3A}, {0xE47, 0xE4E}},
                    {{0xE50, 0xE59}},
                    {0xE33, 0xE30, 0xE32}};
const Zutaten kCjk{{{0x4E00, 0x9FA5}, {0x3041, 0x3096}, {0x30A1, 0x30FA}}, {}, {{0xFF10, 0xFF19}}, {0x3001, 0x3002}};

// The order counts: the seed of a row comes from its number, so a row put in the middle gives all
// later rows new strings. A new one is best added at the end.
std::vector<Zeile> Zeilen() {
  // Left empty, since the emoji and random rows don't read their ingredients.
  const Zutaten keine;
  return {
      {"Latein", "truetype/dejavu/DejaVuSans.ttf", "latn", kLatein, 0, 0.97},
      {"Latein", "truetype/noto/NotoSerif-Regular.ttf", "latn", kLatein, 0, 0.97},
      {"Arabisch", "truetype/noto/NotoNaskhArabic-Regular.ttf", "arab", kArabisch, 0, 0.97},
      {"Arabisch", "truetype/noto/NotoSansArabic-Regular.ttf", "arab", kArabisch, 0, 0.97},
      {"Arabisch", "truetype/dejavu/DejaVuSans.ttf", "arab", kArabisch, 0, 0.97},
      {"Hebraeisch", "truetype/noto/NotoSansHebrew-Regular.ttf", "hebr", kHebraeisch, 0, 0.95},
      {"Devanagari", "truetype/noto/NotoSansDevanagari-Regular.ttf", "deva", kDevanagari, 0, 0.97},
      {"Bengalisch", "truetype/noto/NotoSansBengali-Regular.ttf", "beng", kBengalisch, 0, 0.97},
      {"Thai", "truetype/noto/NotoSansThai-Regular.ttf", "thai", kThai, 0, 0.97},
      {"CJK", "opentype/noto/NotoSansCJK-Regular.ttc", "hani", kCjk, 0, 0.97},
      {"Emoji", "truetype/noto/NotoColorEmoji.ttf", "zyyy", keine, 1, 0.97},
      {"Zufall", "truetype/dejavu/DejaVuSans.ttf", "zyyy", keine, 2, 0.95},
  };
}

// One piece: a level run cut to one script run, shaped by both sides.
struct Stueck {
  // Index of the string the piece was cut from; one differing piece marks that whole string as
  // failed.
  std::size_t kette;
  Cps text;
  bool rtl;
  std::string script;
};

struct Punkt {
  std::int32_t glyph;
  std::int64_t x, y;
};

// The glyphs that draw something, where they land; sorted, so that marks on one spot may
// come in any order.
std::vector<Punkt> Bild(const std::vector<ShapedGlyph>& g, std::int32_t leer, std::int64_t& breite) {
  std::vector<Punkt> p;
  std::int64_t stift = 0;
  for (const auto& x : g) {
    // A glyph with the space's id and no advance is how a hidden character shows up, and the two
    // sides need not agree on keeping it. A real space has an advance and stays in. The pen moves
    // on in either case, so later places are unaffected.
    if (!(x.Glyph == leer && x.XAdvance == 0)) p.push_back({x.Glyph, stift + x.XOffset, x.YOffset});
    stift += x.XAdvance;
  }
  breite = stift;
  std::sort(p.begin(), p.end(),
            [](const Punkt& a, const Punkt& b) { return std::tie(a.x, a.y, a.glyph) < std::tie(b.x, b.y, b.glyph); });
  return p;
}

// Compares total width as well as places, because a wrong advance on the last glyph moves no other
// glyph. One unit of play on each value allows for rounding.
bool GleichesBild(const std::vector<ShapedGlyph>& a, const std::vector<ShapedGlyph>& b, std::int32_t leer) {
  std::int64_t ba = 0, bb = 0;
  auto pa = Bild(a, leer, ba), pb = Bild(b, leer, bb);
  if (pa.size() != pb.size() || std::llabs(ba - bb) > 1) return false;
  for (std::size_t i = 0; i < pa.size(); ++i)
    if (pa[i].glyph != pb[i].glyph || std::llabs(pa[i].x - pb[i].x) > 1 || std::llabs(pa[i].y - pb[i].y) > 1)
      return false;
  return true;
}

// Encodes by hand for the text file: U+0628 gives 0xD8 0xA8. Surrogates aren't looked for, and the
// generators above don't make any.
std::string Utf8(const Cps& s) {
  std::string o;
  for (char32_t c : s) {
    if (c < 0x80) {
      o += static_cast<char>(c);
    } else if (c < 0x800) {
      o += static_cast<char>(0xC0 | (c >> 6));
      o += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      o += static_cast<char>(0xE0 | (c >> 12));
      o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      o += static_cast<char>(0xF0 | (c >> 18));
      o += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return o;
}

std::string Hex(const Cps& s) {
  std::string o;
  char u[16];
  for (char32_t c : s) {
    std::snprintf(u, sizeof u, "%s%04X", o.empty() ? "" : " ", static_cast<unsigned>(c));
    o += u;
  }
  return o;
}

// glyph+advance@offsets, one glyph after the other
std::string Kurz(const std::vector<ShapedGlyph>& g) {
  std::string o;
  for (const auto& x : g)
    o += std::to_string(x.Glyph) + "+" + std::to_string(x.XAdvance) + "@" + std::to_string(x.XOffset) + "," +
         std::to_string(x.YOffset) + " ";
  return o;
}

// hb-shape over many pieces at once, one line each.
std::vector<std::vector<ShapedGlyph>> HbStapel(const fs::path& font, const std::vector<const Stueck*>& stuecke,
                                               bool rtl, const std::string& script, const fs::path& datei) {
  {
    // The inner block closes the stream, so that the text is fully written before hb-shape opens
    // the file. A piece must not contain a line feed, as each line is one piece.
    std::ofstream aus(datei, std::ios::binary);
    for (const Stueck* s : stuecke) aus << Utf8(s->text) << "\n";
  }
  std::string befehl =
      "hb-shape --no-glyph-names --output-format=json --direction=" + std::string(rtl ? "rtl" : "ltr") +
      " --script=" + script + " --text-file='" + datei.string() + "' '" + font.string() + "'";
  std::istringstream zeilen(basis::Befehlsausgabe(befehl));
  std::vector<std::vector<ShapedGlyph>> alle;
  for (std::string zeile; std::getline(zeilen, zeile);) {
    if (zeile.empty()) continue;
    std::vector<ShapedGlyph> g;
    // The ids are numbers here because of --no-glyph-names. The order of the five values has to
    // follow the fields of ShapedGlyph: glyph, advance, both offsets, cluster.
    for (auto& e : nlohmann::json::parse(zeile)) g.push_back({e["g"], e["ax"], e["dx"], e["dy"], e["cl"]});
    alle.push_back(std::move(g));
  }
  return alle;
}

TEST(KorpusVergleich, AnteileJeSkriptUndSchrift) {
  if (!hb::Vorhanden()) GTEST_SKIP() << "hb-shape fehlt";
  std::ostringstream bericht;
  std::ostringstream unterschiede;
  int zeilenNummer = 0;
  for (const Zeile& z : Zeilen()) {
    const fs::path pfad = fs::path("/usr/share/fonts") / z.datei;
    auto bytes = hb::Lies(pfad);
    if (bytes.empty()) {
      ADD_FAILURE() << pfad;
      continue;
    }
    // A collection holds several fonts; the first is taken, the same one hb-shape opens when it is
    // given no face index.
    auto font = pfad.extension() == ".ttc" ? fonts::TrueTypeFont::ParseCollectionMember(bytes, 0)
                                           : fonts::TrueTypeFont::Parse(bytes);
    // A fixed seed per row, so a failure comes back on the next run. The number goes up only here,
    // after the face was read, so a face that can't be read shifts the seeds of the rows behind
    // it. The standard leaves the algorithm of uniform_int_distribution open, so another standard
    // library may produce other strings.
    std::mt19937 zufall(static_cast<std::uint32_t>(0xF0A1 + 977 * zeilenNummer++));
    std::vector<Cps> ketten;
    for (int i = 0; i < kJeZeile; ++i)
      ketten.push_back(z.art == 1   ? Emoji(zufall)
                       : z.art == 2 ? Zufall(zufall, *font)
                                    : Zeichenkette(zufall, z.zutaten));
    // level runs, then script runs, as the shaper cuts them
    std::vector<Stueck> stuecke;
    for (std::size_t k = 0; k < ketten.size(); ++k) {
      const Cps& cps = ketten[k];
      auto bidi = BidiAlgorithm::Resolve(cps, -1);
      for (std::size_t i = 0; i < cps.size();) {
        std::size_t j = i + 1;
        while (j < cps.size() && bidi.Levels[j] == bidi.Levels[i]) ++j;
        // The script runs are cut within one level run, so r.Start counts from the start of lauf
        // and not of the whole string.
        Cps lauf(cps.begin() + static_cast<std::ptrdiff_t>(i), cps.begin() + static_cast<std::ptrdiff_t>(j));
        for (const auto& r : ScriptItemizer::Itemize(lauf)) {
          Cps teil(lauf.begin() + r.Start, lauf.begin() + r.Start + r.Length);
          // Runs of digits, spaces or signs alone go to hb-shape as "zyyy", and Latin ones as
          // "latn" whatever the row's script. In an Arabic row the piece "abc" is therefore not
          // shaped as Arabic.
          const bool eigen = r.Script != Schrift::Common && r.Script != Schrift::Inherited;
          const bool latein = r.Script == Schrift::Latin;
          stuecke.push_back({k, teil, bidi.Levels[i] % 2 != 0, latein ? "latn" : eigen ? z.script : "zyyy"});
        }
        i = j;
      }
    }
    // One call of hb-shape takes a single direction and script, so the pieces are grouped by both,
    // which also saves a process per piece. The lists point into stuecke, which must not grow from
    // here on.
    std::map<std::pair<bool, std::string>, std::vector<const Stueck*>> stapel;
    for (const auto& s : stuecke) stapel[{s.rtl, s.script}].push_back(&s);
    std::vector<bool> gleich(ketten.size(), true);
    const std::int32_t leer = font->GidForCodepoint(U' ');
    std::map<std::string, int> beispiele;
    for (auto& [schluessel, liste] : stapel) {
      // All groups of a row write to the same file, one after the other; HbStapel has read its
      // result before the next call overwrites it.
      auto hb = HbStapel(pfad, liste, schluessel.first, schluessel.second,
                         basis::test::Ausgabepfad("korpus-" + std::to_string(zeilenNummer) + ".txt"));
      // Result i belongs to piece i only if each piece gave exactly one line. After a mismatch all
      // later comparisons would be off, so the test ends here.
      ASSERT_EQ(hb.size(), liste.size()) << z.datei;
      for (std::size_t i = 0; i < liste.size(); ++i) {
        auto unsere = TextShaper::ShapeRun(liste[i]->text, liste[i]->rtl ? 1 : 0, font, true);
        // ShapeRun gives logical order, hb-shape visual order. Bild adds up the advances from left
        // to right, so both lists need the visual one.
        if (liste[i]->rtl) std::reverse(unsere.begin(), unsere.end());
        if (GleichesBild(unsere, hb[i], leer)) continue;
        gleich[liste[i]->kette] = false;
        // KORPUS_ALLE=1 lists every difference, not the first few per script
        if (beispiele[z.name]++ < (std::getenv("KORPUS_ALLE") ? 100000 : 6))
          unterschiede << z.name << " " << pfad.filename().string() << (liste[i]->rtl ? " rtl: " : ": ")
                       << Hex(liste[i]->text) << "\n  unsere:   " << Kurz(unsere) << "\n  hb-shape: " << Kurz(hb[i])
                       << "\n";
      }
    }
    double anteil = static_cast<double>(std::count(gleich.begin(), gleich.end(), true)) / kJeZeile;
    char zeile[200];
    std::snprintf(zeile, sizeof zeile, "%-11s %-36s %5.1f %%  (Ziel %.0f %%)\n", z.name, pfad.filename().c_str(),
                  100 * anteil, 100 * kZiel);
    bericht << zeile;
    // The small addend absorbs rounding, so that exactly 291 of 300 passes a floor of 0.97. A row
    // below its floor doesn't stop the others, and the report stays complete.
    EXPECT_GE(anteil + 1e-9, z.erreicht) << z.name << " " << z.datei;
  }
  std::ofstream(basis::test::Ausgabepfad("korpus-unterschiede.txt")) << unterschiede.str();
  std::printf("%s", bericht.str().c_str());
}

}  // namespace
}  // namespace varnek::text
