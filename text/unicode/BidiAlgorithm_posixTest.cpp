// The conformance files of Unicode 15.0 from Debian's unicode-data, every line.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "text/unicode/BidiAlgorithm.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/testhilfe/UcdDatei.h"

namespace varnek::text {
namespace {

const std::string kDebian = "/usr/share/unicode";

// The range test relies on the embedding and override classes lying together from LRE to PDF.
// Isolate initiators and PDI are not removed by rule X9 and have to fall outside it.
bool Entfernt(std::uint8_t c) { return c == Bidi::BN || (c >= Bidi::LRE && c <= Bidi::PDF); }

// Levels with "x" (-1) for removed characters, and the visual order without them; true when
// both agree, else one failure naming the case.
bool Gleich(const std::vector<char32_t>& text, const BidiResult& r, const std::vector<int>& ebenen,
            const std::vector<int>& ordnung, const std::string& fall) {
  // For RLE, 'a' at direction 0, Levels is 0, 2 and becomes -1, 2, while the order keeps just
  // index 1. Indices stay those of the full text and are not renumbered after the removal.
  std::vector<int> ist, reihe;
  ist.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) ist.push_back(Entfernt(BidiClassTable::Of(text[i])) ? -1 : r.Levels[i]);
  for (const std::int32_t i : r.VisualOrder)
    if (!Entfernt(BidiClassTable::Of(text[i]))) reihe.push_back(i);
  if (ist == ebenen && reihe == ordnung) return true;
  // The failure is not fatal, so the caller can count it and go on to the next case.
  ADD_FAILURE() << fall << "\nEbenen " << ::testing::PrintToString(ist) << " statt " << ::testing::PrintToString(ebenen)
                << "\nReihenfolge " << ::testing::PrintToString(reihe) << " statt "
                << ::testing::PrintToString(ordnung);
  return false;
}

// "x 2" gives -1, 2, and blank text gives an empty list, as needed when every character of a case
// is removed.
std::vector<int> Zahlen(const std::string& text) {
  std::istringstream ein(text);
  std::vector<int> aus;
  std::string wort;
  while (ein >> wort) aus.push_back(wort == "x" ? -1 : std::stoi(wort));
  return aus;
}

TEST(BidiPruefdateien, BidiTest) {
  std::ifstream ein(kDebian + "/BidiTest.txt");
  if (!ein) GTEST_SKIP() << "unicode-data fehlt";
  // one code point per class; ON is not a bracket
  const std::map<std::string, char32_t> vertreter = {
      {"L", 0x41},     {"R", 0x5D0},    {"AL", 0x627},   {"EN", 0x30},    {"ES", 0x2B},    {"ET", 0x24},
      {"AN", 0x660},   {"CS", 0x2C},    {"NSM", 0x300},  {"BN", 0xAD},    {"B", 0x2029},   {"S", 0x09},
      {"WS", 0x20},    {"ON", 0x21},    {"LRE", 0x202A}, {"LRO", 0x202D}, {"RLE", 0x202B}, {"RLO", 0x202E},
      {"PDF", 0x202C}, {"LRI", 0x2066}, {"RLI", 0x2067}, {"FSI", 0x2068}, {"PDI", 0x2069}};
  // Both lists hold for all data lines that follow, until the next @Levels or @Reorder line
  // replaces them.
  std::vector<int> ebenen, ordnung;
  std::string zeile;
  int faelle = 0, fehler = 0;
  while (std::getline(ein, zeile) && fehler < 20) {
    if (zeile.empty() || zeile[0] == '#') continue;
    if (zeile.rfind("@Levels:", 0) == 0) {
      ebenen = Zahlen(zeile.substr(8));
      continue;
    }
    if (zeile.rfind("@Reorder:", 0) == 0) {
      ordnung = Zahlen(zeile.substr(9));
      continue;
    }
    if (zeile[0] == '@') continue;
    const auto f = ucd::Felder(zeile);
    std::vector<char32_t> text;
    std::istringstream klassen(f.at(0));
    std::string k;
    while (klassen >> k) text.push_back(vertreter.at(k));
    // The second field is a bit set of directions: 1 automatic, 2 left-to-right, 4 right-to-left.
    // A value of 5 runs the line twice, with -1 and with 1, against the same expected lists.
    const int menge = std::stoi(f.at(1));
    for (const auto& [bit, richtung] : {std::pair{1, -1}, std::pair{2, 0}, std::pair{4, 1}}) {
      if (!(menge & bit)) continue;
      ++faelle;
      const BidiResult r = BidiAlgorithm::Resolve(text, richtung);
      if (!Gleich(text, r, ebenen, ordnung, zeile + " / Richtung " + std::to_string(richtung))) ++fehler;
    }
  }
  // A low count means that the file was cut short or misread, or that the loop stopped after 20
  // failures; without this check an empty file would pass.
  EXPECT_GT(faelle, 700000);
}

TEST(BidiPruefdateien, BidiCharacterTest) {
  std::ifstream ein(kDebian + "/BidiCharacterTest.txt");
  if (!ein) GTEST_SKIP() << "unicode-data fehlt";
  // the file is of 15.0: each code point it uses must have the same class in 17.0
  const std::vector<int> alt = ucd::BidiKlassen(kDebian);
  // The table is indexed by code point below without a bounds check, so its size must be right
  // before the loop starts.
  ASSERT_EQ(alt.size(), 0x110000u);
  std::set<char32_t> geprueft;
  std::string zeile;
  int faelle = 0, fehler = 0;
  while (std::getline(ein, zeile) && fehler < 20) {
    if (zeile.empty() || zeile[0] == '#') continue;
    const auto f = ucd::Felder(zeile);
    std::vector<char32_t> text;
    std::istringstream punkte(f.at(0));
    std::string p;
    while (punkte >> p) {
      text.push_back(static_cast<char32_t>(std::stoul(p, nullptr, 16)));
      // insert reports true just for a new code point, so each is compared once however often the
      // file repeats it.
      if (geprueft.insert(text.back()).second) {
        ASSERT_EQ(alt[text.back()], BidiClassTable::Of(text.back())) << p;
      }
    }
    const int richtung = std::stoi(f.at(1));
    ++faelle;
    const BidiResult r = BidiAlgorithm::Resolve(text, richtung == 2 ? -1 : richtung);
    EXPECT_EQ(r.ParagraphLevel, std::stoi(f.at(2))) << zeile;
    // FirstStrongLevel knows no direction, so it can be compared only where the paragraph level
    // was found automatically.
    if (richtung == 2) {
      EXPECT_EQ(BidiAlgorithm::FirstStrongLevel(text), r.ParagraphLevel) << zeile;
    }
    // The buffer has exactly the text's length, the least ResolveLevels accepts. Comparing it
    // whole with r.Levels also covers the removed characters, which Gleich masks as -1.
    std::vector<std::int32_t> stufen(text.size());
    EXPECT_EQ(BidiAlgorithm::ResolveLevels(text, richtung == 2 ? -1 : richtung, stufen), r.ParagraphLevel) << zeile;
    EXPECT_EQ(stufen, r.Levels) << zeile;
    // Only mismatches found here count towards the limit of 20; the expectations above report
    // without ending the loop.
    if (!Gleich(text, r, Zahlen(f.at(3)), Zahlen(f.at(4)), zeile)) ++fehler;
  }
  EXPECT_GT(faelle, 90000);
}

}  // namespace
}  // namespace varnek::text
