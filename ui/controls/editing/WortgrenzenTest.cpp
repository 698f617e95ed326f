// Word boundaries: the conformance file's grapheme breaks over UTF-16, the White_Space list,
// the word stops of the edge cases, the bounded backward window, and no heap allocation.
#include "ui/controls/editing/Wortgrenzen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "basis/Allokationszaehler.h"
#include "basis/Utf.h"

namespace varnek::ui {
namespace {

namespace W = Wortgrenzen;

// VARNEK_UCD has to be a string literal naming the directory with the Unicode data files.
std::string Pfad(const char* name) { return std::string(VARNEK_UCD) + "/" + name; }

TEST(Wortgrenzen, GraphemgrenzenDerPruefdateiInUtf16) {
  std::ifstream ein(Pfad("auxiliary/GraphemeBreakTest.txt"));
  ASSERT_TRUE(ein);
  std::string zeile;
  int zeilen = 0;
  while (std::getline(ein, zeile)) {
    // Everything from the # on is a remark. Without one, find returns npos and the whole line is
    // kept.
    zeile = zeile.substr(0, zeile.find('#'));
    std::istringstream woerter(zeile);
    std::u16string text;
    std::vector<std::int32_t> grenzen;
    std::string wort;
    while (woerter >> wort) {
      // These bytes are the UTF-8 form of the division sign, which marks a boundary; the
      // multiplication sign marks its absence. Boundaries are recorded as UTF-16 offsets, so ÷
      // 1F600 ÷ 0061 ÷ gives 0, 2, 3.
      if (wort == "\xC3\xB7")
        grenzen.push_back(static_cast<std::int32_t>(text.size()));
      else if (wort != "\xC3\x97")
        basis::HaengeUtf16An(text, static_cast<char32_t>(std::stoul(wort, nullptr, 16)));
    }
    // Blank lines and pure remarks yield no boundaries and are skipped.
    if (grenzen.size() < 2) continue;
    ++zeilen;
    SCOPED_TRACE(zeile);
    // The forward walk returns only the ends of clusters, so 0 is put in beforehand. The backward
    // walk returns only starts, so the text's length is added afterwards. Both lists must then
    // equal the expected one.
    std::vector<std::int32_t> vor{0}, zurueck;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(text.size());) vor.push_back(i = W::NaechsteGrenze(text, i));
    EXPECT_EQ(vor, grenzen);
    for (std::int32_t i = static_cast<std::int32_t>(text.size()); i > 0;)
      zurueck.insert(zurueck.begin(), i = W::VorigeGrenze(text, i));
    zurueck.push_back(static_cast<std::int32_t>(text.size()));
    EXPECT_EQ(zurueck, grenzen);
  }
  // Guards against a file that opens but yields hardly any usable lines, which would let the test
  // pass without checking much.
  EXPECT_GT(zeilen, 700);
}

TEST(Wortgrenzen, LeerraumWieInPropList) {
  std::ifstream ein(Pfad("PropList.txt"));
  ASSERT_TRUE(ein);
  // One flag per code point, all false at first; the index is the code point itself.
  std::vector<bool> weiss(0x110000);
  std::string zeile;
  while (std::getline(ein, zeile)) {
    if (zeile.find("; White_Space") == std::string::npos) continue;
    const auto punkte = zeile.find("..");
    // stoul stops at the first character that is no hex digit, so 0009..000D gives 9.
    const auto von = std::stoul(zeile, nullptr, 16);
    // Dots count as a range only before the semicolon, because the remark behind it may contain
    // some too. A line without a range stands for one code point.
    const auto bis = punkte != std::string::npos && punkte < zeile.find(';')
                         ? std::stoul(zeile.substr(punkte + 2), nullptr, 16)
                         : von;
    for (auto c = von; c <= bis; ++c) weiss[c] = true;
  }
  for (char32_t c = 0; c < 0x110000; ++c) {
    // Both are White_Space in the file but have a class of their own here.
    if (c == 0x0A || c == 0x0D) continue;
    // Stops at the first mismatch and prints that code point in hex.
    if ((W::Von(c) == W::kLeerraum) != weiss[c]) FAIL() << std::hex << static_cast<std::uint32_t>(c);
  }
  EXPECT_EQ(W::Von(0x0A), W::kZeilenumbruch);
  EXPECT_EQ(W::Von(U'_'), W::kWort);
  EXPECT_EQ(W::Von(U'\u0301'), W::kWort);
  EXPECT_EQ(W::Von(U'\u200D'), W::kWort);
  EXPECT_EQ(W::Von(U','), W::kAnderes);
  EXPECT_EQ(W::Von(0xE000), W::kAnderes);
  // An unpaired half is judged as U+FFFD, a symbol and so neither word nor whitespace.
  EXPECT_EQ(W::Art(u"\xD800", 0), W::kAnderes);
}

TEST(Wortgrenzen, Wortstopps) {
  struct Fall {
    const char* name;
    std::u16string_view text;
    std::int32_t von;
    std::int32_t naechstes, voriges;
  };
  // Each row holds the starting position, then the expected next and previous stop. In "ab cd", -7
  // is treated as 0, so the next stop is 3, behind the space; 99 is treated as 5, so the previous
  // one is 3.
  const Fall faelle[] = {
      {"hello world ab 0", u"hello world", 0, 6, 0},
      {"hello world ab 11", u"hello world", 11, 11, 6},
      {"hello world ab 6", u"hello world", 6, 11, 0},
      {"Komma ist ein Lauf", u"a, b", 0, 1, 0},
      {"nach dem Komma", u"a, b", 1, 3, 0},
      {"CR LF ein Schritt", u"x\r\ny", 1, 3, 0},
      {"nach Leerzeichen hinter LF", u"x\n  y", 4, 5, 2},
      {"direkt hinter LF", u"x\n  y", 2, 4, 1},
      {"Positionen geklemmt", u"ab cd", -7, 3, 0},
      {"am Ende", u"ab cd", 99, 5, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(W::NaechstesWort(f.text, f.von), f.naechstes);
    EXPECT_EQ(W::VorigesWort(f.text, f.von), f.voriges);
  }
  EXPECT_EQ(W::NaechsteGrenze(u"x\r\ny", 1), 3);
}

TEST(Wortgrenzen, WortBei) {
  struct Fall {
    std::u16string_view text;
    std::int32_t position, start, ende;
  };
  // Whitespace forms runs just as words do: position 2 in "ab  cd" selects both spaces. At the end
  // of the text the last cluster counts, so "ab" at 2 gives (0, 2).
  for (const Fall& f :
       {Fall{u"foo_bar", 2, 0, 7}, Fall{u"a.b", 1, 1, 2}, Fall{u"a.b", 2, 2, 3}, Fall{u"ab  cd", 2, 2, 4},
        Fall{u"ab\ncd", 2, 0, 2}, Fall{u"\nab", 0, 0, 0}, Fall{u"ab", 2, 0, 2}, Fall{u"", 0, 0, 0}}) {
    SCOPED_TRACE(basis::Utf8(f.text, basis::Schlecht::Ersetzen) + " @" + std::to_string(f.position));
    EXPECT_EQ(W::WortBei(f.text, f.position), std::make_pair(f.start, f.ende));
  }
}

TEST(Wortgrenzen, FamilieIstEinSchritt) {
  // Three surrogate pairs and two joiners make 8 units but a single cluster, so the caret jumps
  // from 1 straight to 9 and back.
  const std::u16string familie = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::u16string text = u"a" + familie + u"b";
  EXPECT_EQ(W::NaechsteGrenze(text, 1), 1 + static_cast<std::int32_t>(familie.size()));
  EXPECT_EQ(W::VorigeGrenze(text, static_cast<std::int32_t>(text.size()) - 1), 1);
  // The middle of a pair is no boundary of its own.
  EXPECT_EQ(W::VorigeGrenze(text, 2), 1);
}

TEST(Wortgrenzen, RueckwaertsNurEinFensterUndOhneHeap) {
  std::u16string lang(5000, u'a');
  std::int32_t anfaenge[W::kHoechstAnfaenge];
  // Every unit is a cluster of its own, so the window of 1025 units gives exactly as many starts,
  // the first at 5000 - 1025 = 3975.
  EXPECT_EQ(W::Sammle(lang, 5000, anfaenge), W::kFenster);
  EXPECT_EQ(anfaenge[0], 5000 - W::kFenster);
  EXPECT_EQ(W::VorigeGrenze(lang, 5000), 4999);
  // 100,000 combining marks on one base: one cluster, found without a hang.
  std::u16string marken = u"e" + std::u16string(100000, u'\u0301') + u"x";
  EXPECT_EQ(W::GraphemBreite(marken, 0), 100001);
  std::int32_t a = 0, b = 0, d = 0;
  std::pair<std::int32_t, std::int32_t> c;
  EXPECT_EQ(basis::allokationen::Zaehle([&] {
              a = W::VorigeGrenze(lang, 5000);
              // The concatenation allocates a copy on purpose. It proves that the counter is
              // working, so the expected total is 1 and not 0.
              b = W::VorigesWort(lang + u"", 5000);
              c = W::WortBei(lang, 2500);
              d = W::NaechstesWort(marken, 0);
            }).Anforderungen,
            1);  // the one copy made above
  EXPECT_EQ(a, 4999);
  // The text is one word of 5000 units, so the search has to chain five windows, over 3975, 2950,
  // 1925 and 900, to reach 0.
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, std::make_pair(0, 5000));
  // The marks and the final x both belong to the word class, so the next stop is the end of the
  // text.
  EXPECT_EQ(d, static_cast<std::int32_t>(marken.size()));
}

}  // namespace
}  // namespace varnek::ui
