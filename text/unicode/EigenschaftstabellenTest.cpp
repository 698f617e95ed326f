/*
 * Checks the property lookups and the run decoder behind them in three ways. Chosen values, script
 * names and run counts are pinned by hand; the paged lookup is compared with the binary search
 * over the same runs; and the lookups are compared with the Unicode data files. The file
 * comparisons first fill a vector with one expected value per code point, starting from the
 * default for unlisted ones, and then walk the whole range. A small table encoded in the test
 * itself covers runs that begin inside a page or on its border.
 */
#include "text/unicode/Eigenschaftstabellen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "text/unicode/UnicodeTabellen.inc"
#include "text/unicode/testhilfe/UcdDatei.h"

namespace varnek::text {
namespace {

constexpr std::uint32_t kEnde = 0x110000;

// Sets the expected value for one line of a data file. The vector must already span all code
// points, because the range is written without a bounds check.
template <typename T>
void Fuelle(std::vector<T>& werte, const ucd::Zeile& z, T wert) {
  // z.bis is the last code point of the range, not the one after it, hence the + 1.
  std::fill(werte.begin() + z.von, werte.begin() + z.bis + 1, wert);
}

// The Indic numbers are packed: 0x50 is syllabic category 16 (Vowel_Dependent) plus positional
// category 1 (Left) shifted by six, and 0x111 is 17 (Virama) plus 4 (Bottom) shifted by six. The
// last rows ask for code points past 0x10FFFF, which must give 0 for each property.
TEST(Eigenschaftstabellen, Randfaelle) {
  // Both sides are int, so that enum and integer results fit one table and a failure prints
  // numbers.
  struct Fall {
    const char* name;
    int ist, soll;
  } faelle[] = {
      {"bidi A", BidiClassTable::Of(0x41), 0},
      {"bidi Alef hebräisch", BidiClassTable::Of(0x5D0), 1},
      {"bidi Alef arabisch", BidiClassTable::Of(0x627), 2},
      {"bidi RLI", BidiClassTable::Of(0x2067), 20},
      {"bidi U+07FB unbelegt", BidiClassTable::Of(0x7FB), 1},
      {"bidi U+20CF unbelegt", BidiClassTable::Of(0x20CF), Bidi::ET},
      {"bidi U+FDD0", BidiClassTable::Of(0xFDD0), 9},
      {"bidi U+10FFFF", BidiClassTable::Of(0x10FFFF), Bidi::BN},
      {"verbindung Beh", static_cast<int>(JoiningTypeTable::Of(0x628)), 3},
      {"verbindung Alef", static_cast<int>(JoiningTypeTable::Of(0x627)), 1},
      {"verbindung ZWJ", static_cast<int>(JoiningTypeTable::Of(0x200D)), 4},
      {"verbindung Fatha", static_cast<int>(JoiningTypeTable::Of(0x64B)), 5},
      {"verbindung A", static_cast<int>(JoiningTypeTable::Of(0x41)), 0},
      {"schrift U+0378", ScriptTable::Of(0x378), 0},
      {"schrift U+0300", ScriptTable::Of(0x300), 59},
      {"schrift Leerzeichen", ScriptTable::Of(0x20), 26},
      {"schrift A", ScriptTable::Of(0x41), 75},
      {"schrift Alef", ScriptTable::Of(0x627), 4},
      {"schrift Ka", ScriptTable::Of(0x915), 33},
      {"schrift Kanji", ScriptTable::Of(0x4E00), 51},
      {"indisch U+093F", IndicCategory::Raw(0x93F), 0x50},
      {"indisch U+094D", IndicCategory::Raw(0x94D), 0x111},
      {"indisch Reordering_Killer", IndicCategory::Raw(0x1BF2) & 0x3F, 36},
      {"bidi -1", BidiClassTable::Of(static_cast<char32_t>(-1)), 0},
      {"bidi 0x110000", BidiClassTable::Of(0x110000), 0},
      {"verbindung -1", static_cast<int>(JoiningTypeTable::Of(static_cast<char32_t>(-1))), 0},
      {"verbindung 0x110000", static_cast<int>(JoiningTypeTable::Of(0x110000)), 0},
      {"schrift -1", ScriptTable::Of(static_cast<char32_t>(-1)), 0},
      {"schrift 0x110000", ScriptTable::Of(0x110000), 0},
      {"indisch -1", IndicCategory::Raw(static_cast<char32_t>(-1)), 0},
      {"indisch 0x110000", IndicCategory::Raw(0x110000), 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.ist, f.soll);
  }
}

TEST(Eigenschaftstabellen, SchriftcodesGeordnet) {
  // Spot checks that tie the codes to names, among them the constants of Schrift. The ordering
  // test below would not notice a shift of all codes by an inserted script; these pairs would.
  const std::pair<int, const char*> bekannt[] = {
      {1, "Adlam"},       {4, "Arabic"},   {11, "Bengali"},  {12, "Beria_Erfe"}, {26, "Common"}, {31, "Cyrillic"},
      {33, "Devanagari"}, {46, "Greek"},   {51, "Han"},      {52, "Hangul"},     {56, "Hebrew"}, {57, "Hiragana"},
      {59, "Inherited"},  {64, "Kannada"}, {65, "Katakana"}, {70, "Khmer"},      {75, "Latin"},  {85, "Malayalam"},
      {100, "Myanmar"},   {154, "Tamil"},  {157, "Telugu"},  {159, "Thai"},      {173, "Yi"}};
  for (const auto& [code, name] : bekannt) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(tabellen::kSchriftnamen[code], name);
  }
  // Has to be an ASSERT: the loop below indexes up to 174 and must not run on a shorter array.
  ASSERT_EQ(std::size(tabellen::kSchriftnamen), 175u);
  // Starts by comparing 1 with 2, because code 0 is Unknown and stands outside the alphabetical
  // order. The strings are built so that the text is compared and not the pointers; the strict
  // comparison also rules out duplicates.
  for (std::size_t i = 2; i < 175; ++i)
    EXPECT_LT(std::string(tabellen::kSchriftnamen[i - 1]), std::string(tabellen::kSchriftnamen[i]));
}

TEST(Eigenschaftstabellen, LaufzahlenUndVarint) {
  // The counts belong to the present table data; regenerated tables with other runs need new
  // numbers here.
  EXPECT_EQ(Laufliste(tabellen::kBidiKlassen, 1).Laeufe(), 1267u);
  EXPECT_EQ(Laufliste(tabellen::kSchriften, 1).Laeufe(), 1717u);
  EXPECT_EQ(Laufliste(tabellen::kIndisch, 2).Laeufe(), 1464u);
  // Three numbers in a row: 0x05 is 5; 0xE5 0x8E 0x26 is 101 + (14 << 7) + (38 << 14) = 624485;
  // and 0x80 announces a further byte that does not come, so reading it must throw.
  const std::uint8_t bytes[] = {0x05, 0xE5, 0x8E, 0x26, 0x80};
  std::size_t pos = 0;
  // The wrappers of the different namespaces lead to the same LiesVarint, so they can take turns
  // on one position.
  EXPECT_EQ(BidiClassTable::ReadVarint(bytes, pos), 5u);
  EXPECT_EQ(ScriptTable::ReadVarint(bytes, pos), 624485u);
  EXPECT_EQ(pos, 4u);
  EXPECT_THROW(IndicCategory::ReadVarint(bytes, pos), basis::DatenFehler);
}

// The two-stage table against the runs it came from, on every code point and past the end.
TEST(Eigenschaftstabellen, SeitenWieDieLaeufe) {
  // Also covers tables that have no lookup function in Eigenschaftstabellen.h, since Laufliste can
  // be built from the raw data directly.
  const struct {
    const char* name;
    const char* daten;
    int breite;
  } tabellen_[] = {{"bidi", tabellen::kBidiKlassen, 1},     {"verbindung", tabellen::kVerbindungsarten, 1},
                   {"schrift", tabellen::kSchriften, 1},    {"indisch", tabellen::kIndisch, 2},
                   {"kategorie", tabellen::kKategorien, 1}, {"graphem", tabellen::kGraphem, 1}};
  for (const auto& t : tabellen_) {
    SCOPED_TRACE(t.name);
    const Laufliste liste(t.daten, t.breite);
    // A plain comparison with FAIL leaves the test at the first mismatch, instead of running an
    // expectation more than a million times per table.
    for (std::uint32_t cp = 0; cp < kEnde; ++cp)
      if (liste.Wert(cp) != liste.Laufwert(cp)) FAIL() << std::hex << cp;
    // The first value past the end, a large positive one and the one with all bits set; both
    // lookups must return before they index anything.
    for (char32_t cp : {char32_t{0x110000}, char32_t{0x7FFFFFFF}, static_cast<char32_t>(-1)}) {
      EXPECT_EQ(liste.Wert(cp), 0);
      EXPECT_EQ(liste.Laufwert(cp), 0);
    }
    // equal pages share a block: far fewer blocks than the 8704 pages
    EXPECT_LT(liste.Bloecke(), 2000u);
  }
}

// Runs that start inside a page, one page-long run and a one-code-point run at the end, with
// two-byte values.
TEST(Eigenschaftstabellen, SeitenRaender) {
  // Page 0 holds three runs, page 1 is exactly the run at 0x80, the pages after it hold only
  // zeros, and the last page has zeros with a 3 in its final place.
  const std::uint32_t starts[] = {0, 0x41, 0x42, 0x80, 0x100, 0x10FFFF};
  const std::uint16_t werte[] = {7, 0x1234, 9, 0xFFFF, 0, 3};
  std::vector<std::uint8_t> bytes;
  // The counterpart of LiesVarint: low seven bits first, with the high bit set while more follow.
  // The difference 0x80 becomes 0x80 0x01.
  const auto varint = [&](std::uint32_t w) {
    for (; w >= 0x80; w >>= 7) bytes.push_back(static_cast<std::uint8_t>(w | 0x80));
    bytes.push_back(static_cast<std::uint8_t>(w));
  };
  varint(std::size(starts));
  // Starts are stored as differences, the first against 0: here 0, 0x41, 1, 0x3E, 0x80 and
  // 0x10FEFF.
  for (std::size_t i = 0; i < std::size(starts); ++i) varint(starts[i] - (i ? starts[i - 1] : 0));
  for (const std::uint16_t w : werte) {
    // High byte first, the order in which the constructor puts two-byte values together.
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    bytes.push_back(static_cast<std::uint8_t>(w));
  }
  // The temporary string lives until the constructor returns, which is enough because the list
  // keeps only its decoded vectors.
  const Laufliste liste(basis::Base64(bytes).c_str(), 2);
  // Takes the code points on both sides of the run starts, where an error of one would show.
  const std::pair<char32_t, int> faelle[] = {{0, 7},        {0x40, 7},      {0x41, 0x1234}, {0x42, 9},
                                             {0x7F, 9},     {0x80, 0xFFFF}, {0xFF, 0xFFFF}, {0x100, 0},
                                             {0x10FFFE, 0}, {0x10FFFF, 3},  {0x110000, 0}};
  for (const auto& [cp, soll] : faelle) {
    SCOPED_TRACE(static_cast<std::uint32_t>(cp));
    EXPECT_EQ(liste.Wert(cp), soll);
    EXPECT_EQ(liste.Laufwert(cp), soll);
  }
  EXPECT_EQ(liste.Laeufe(), 6u);
  EXPECT_EQ(liste.Bloecke(), 4u);  // 0x00, 0x80, every page of zeros, the last page
}

TEST(Eigenschaftstabellen, BidiKlassenWieDieDatei) {
  const std::vector<int> soll = ucd::BidiKlassen(VARNEK_UCD);
  // Guards the indexing below, which goes up to the last code point.
  ASSERT_EQ(soll.size(), kEnde);
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (BidiClassTable::Of(cp) != soll[cp]) FAIL() << std::hex << cp;
}

TEST(Eigenschaftstabellen, VerbindungsartenWieDieDatei) {
  // The position of a letter is the number of its JoiningType: U 0, R 1, L 2, D 3, C 4, T 5. A
  // letter not in the string becomes -1, which no table value equals, so it surfaces as a
  // mismatch.
  const std::string namen = "URLDCT";
  // Code points the file does not list are non-joining, which is U and therefore 0.
  std::vector<int> soll(kEnde, 0);
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("extracted/DerivedJoiningType.txt"), [&](const ucd::Zeile& z) {
    ASSERT_EQ(z.felder.at(0).size(), 1u);
    Fuelle(soll, z, static_cast<int>(namen.find(z.felder[0][0])));
  }));
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (static_cast<int>(JoiningTypeTable::Of(cp)) != soll[cp]) FAIL() << std::hex << cp;
}

TEST(Eigenschaftstabellen, SchriftenWieDieDatei) {
  // Compares names instead of codes, so the test checks the script table and the name list
  // together; unlisted code points count as Unknown.
  std::vector<std::string> soll(kEnde, "Unknown");
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("Scripts.txt"), [&](const ucd::Zeile& z) { Fuelle(soll, z, z.felder.at(0)); }));
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (tabellen::kSchriftnamen[ScriptTable::Of(cp)] != soll[cp]) FAIL() << std::hex << cp;
}

TEST(Eigenschaftstabellen, IndischeKategorienWieDieDateien) {
  // The index in this list is the code in bits 0-5 of Raw, so the order is part of the table
  // format. With 37 names the codes fit in six bits.
  const std::vector<std::string> silben = {"Other",
                                           "Consonant",
                                           "Consonant_Dead",
                                           "Consonant_Placeholder",
                                           "Consonant_Preceding_Repha",
                                           "Consonant_Succeeding_Repha",
                                           "Consonant_Subjoined",
                                           "Consonant_Medial",
                                           "Consonant_Final",
                                           "Consonant_Head_Letter",
                                           "Consonant_Initial_Postfixed",
                                           "Consonant_With_Stacker",
                                           "Consonant_Prefixed",
                                           "Consonant_Killer",
                                           "Vowel",
                                           "Vowel_Independent",
                                           "Vowel_Dependent",
                                           "Virama",
                                           "Pure_Killer",
                                           "Invisible_Stacker",
                                           "Nukta",
                                           "Bindu",
                                           "Visarga",
                                           "Avagraha",
                                           "Cantillation_Mark",
                                           "Gemination_Mark",
                                           "Syllable_Modifier",
                                           "Tone_Mark",
                                           "Tone_Letter",
                                           "Register_Shifter",
                                           "Modifying_Letter",
                                           "Number",
                                           "Number_Joiner",
                                           "Brahmi_Joining_Number",
                                           "Non_Joiner",
                                           "Joiner",
                                           "Reordering_Killer"};
  // The index is the code in bits 6-9; the 16 names use up those four bits.
  const std::vector<std::string> lagen = {"NA",
                                          "Left",
                                          "Right",
                                          "Top",
                                          "Bottom",
                                          "Left_And_Right",
                                          "Top_And_Bottom",
                                          "Top_And_Right",
                                          "Top_And_Left",
                                          "Top_And_Left_And_Right",
                                          "Bottom_And_Right",
                                          "Bottom_And_Left",
                                          "Top_And_Bottom_And_Right",
                                          "Overstruck",
                                          "Visual_Order_Left",
                                          "Top_And_Bottom_And_Left"};
  // 0 stands for Other and NA, the values of code points that the two files leave out.
  std::vector<int> silbe(kEnde, 0), lage(kEnde, 0);
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("IndicSyllabicCategory.txt"), [&](const ucd::Zeile& z) {
    // An unknown name gives the length of the list, and the assertion then prints that name; this
    // catches a category the list does not have yet.
    const auto i = std::find(silben.begin(), silben.end(), z.felder.at(0)) - silben.begin();
    ASSERT_LT(i, static_cast<long>(silben.size())) << z.felder[0];
    Fuelle(silbe, z, static_cast<int>(i));
  }));
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("IndicPositionalCategory.txt"), [&](const ucd::Zeile& z) {
    const auto i = std::find(lagen.begin(), lagen.end(), z.felder.at(0)) - lagen.begin();
    ASSERT_LT(i, static_cast<long>(lagen.size())) << z.felder[0];
    Fuelle(lage, z, static_cast<int>(i));
  }));
  // The shift binds tighter than the bitwise or, so this packs the pair just as Raw returns it.
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (IndicCategory::Raw(cp) != (silbe[cp] | lage[cp] << 6)) FAIL() << std::hex << cp;
}

}  // namespace
}  // namespace varnek::text
