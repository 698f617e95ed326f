/*
 * Compares the category lookup, the letter test and the cluster starts with the Unicode data
 * files, and adds a short table of hand-picked sequences. The expected values are parsed at run
 * time from the VARNEK_UCD directory, so a data file that cannot be opened fails its test.
 */
#include "text/unicode/Zeicheneigenschaften.h"

#include <gtest/gtest.h>

#include <sstream>

#include "text/unicode/testhilfe/UcdDatei.h"

namespace varnek::text {
namespace {

using K = Allgemeinkategorie;

TEST(Zeicheneigenschaften, KategorieWieUnicodeData) {
  // The enum value is used as an index into this list, so the names must stand in the order of the
  // enumerators.
  const char* namen[] = {"Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps",
                         "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co"};
  // Code points that the data file does not list keep Cn.
  std::vector<std::string> soll(0x110000, "Cn");
  std::ifstream ein(ucd::Pfad("UnicodeData.txt"));
  ASSERT_TRUE(ein);
  std::string zeile;
  std::uint32_t anfang = 0;
  while (std::getline(ein, zeile)) {
    const auto f = ucd::Felder(zeile);
    const auto cp = static_cast<std::uint32_t>(std::stoul(f[0], nullptr, 16));
    // Large blocks appear as a pair of lines: the First line only supplies the start, and the Last
    // line fills the whole range, both ends included.
    if (f[1].ends_with(", First>")) {
      anfang = cp;
      continue;
    }
    const std::uint32_t von = f[1].ends_with(", Last>") ? anfang : cp;
    for (std::uint32_t c = von; c <= cp; ++c) soll[c] = f[2];
  }
  for (std::uint32_t cp = 0; cp < 0x110000; ++cp) {
    // FAIL leaves the test at the first mismatch, with the code point in hex.
    if (namen[static_cast<int>(Zeicheneigenschaften::Kategorie(cp))] != soll[cp]) FAIL() << std::hex << cp;
    if (Zeicheneigenschaften::IstBuchstabe(cp) != (soll[cp][0] == 'L')) FAIL() << std::hex << cp;
  }
  EXPECT_EQ(Zeicheneigenschaften::Kategorie(0x110000), K::Cn);
  EXPECT_EQ(Zeicheneigenschaften::Kategorie(static_cast<char32_t>(-1)), K::Cn);
  // The low 16 bits of 0x110041 are those of 'A', so a lookup that dropped the high bits would
  // answer true.
  EXPECT_FALSE(Zeicheneigenschaften::IstBuchstabe(0x110041));
}

// Every line of the conformance file: "÷ 0020 × 0308 ÷" with the break marks between code points.
TEST(Graphemgrenzen, JedeZeileDerPruefdatei) {
  std::ifstream ein(ucd::Pfad("auxiliary/GraphemeBreakTest.txt"));
  ASSERT_TRUE(ein);
  std::string zeile;
  int zeilen = 0;
  while (std::getline(ein, zeile)) {
    zeile = zeile.substr(0, zeile.find('#'));
    if (ucd::Getrimmt(zeile).empty()) continue;
    std::istringstream woerter(zeile);
    std::vector<char32_t> text;
    std::vector<std::size_t> anfaenge;
    std::string wort;
    while (woerter >> wort) {
      if (wort == "\xC3\xB7") {  // ÷
        // The current length is the index of the next code point, so "÷ 0020 × 0308 ÷" collects 0
        // and 2, and dropping the 2 leaves the one cluster start.
        anfaenge.push_back(text.size());
      } else if (wort != "\xC3\x97") {  // ×
        text.push_back(static_cast<char32_t>(std::stoul(wort, nullptr, 16)));
      }
    }
    anfaenge.pop_back();  // the end of the text
    ++zeilen;
    SCOPED_TRACE(zeile);
    EXPECT_EQ(Graphemgrenzen::Anfaenge(text), anfaenge);
  }
  // Keeps an empty or cut-off file from passing with hardly a line compared.
  EXPECT_GT(zeilen, 700);
}

// Five regional indicators give starts 0, 2 and 4, as they pair up from the left and the last
// stays alone. A ZWJ after 'a' still attaches to it, but the pictograph behind it starts a new
// cluster at 2, since joining needs a pictograph before the ZWJ.
TEST(Graphemgrenzen, Randfaelle) {
  struct Fall {
    const char* name;
    std::vector<char32_t> text;
    std::vector<std::size_t> anfaenge;
  } faelle[] = {
      {"leer", {}, {}},
      {"CR LF", {0x0D, 0x0A, 0x41}, {0, 2}},
      {"Akzent", {0x61, 0x301, 0x62}, {0, 2}},
      {"Hangul-Silbe aus Jamo", {0x1100, 0x1161, 0x11A8, 0x1100}, {0, 3}},
      {"Fahnen paarweise", {0x1F1E9, 0x1F1EA, 0x1F1E6, 0x1F1F9, 0x1F1E6}, {0, 2, 4}},
      {"ZWJ-Folge", {0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467}, {0}},
      {"ZWJ nach Buchstabe", {0x61, 0x200D, 0x1F469}, {0, 2}},
      {"Devanagari-Konjunkt", {0x915, 0x94D, 0x937}, {0}},
      {"Virama ohne Konsonant davor", {0x61, 0x94D, 0x937}, {0, 2}},
      {"Ausserhalb des Bereichs", {0x110000, 0x41}, {0, 1}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Graphemgrenzen::Anfaenge(f.text), f.anfaenge);
  }
}

}  // namespace
}  // namespace varnek::text
