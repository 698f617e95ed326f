#include "text/unicode/Eigenschaftstabellen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "basis/Fehler.h"
#include "text/unicode/UcdDatei.h"
#include "text/unicode/UnicodeTabellen.inc"

namespace varnek::text {
namespace {

constexpr std::uint32_t kEnde = 0x110000;

template <typename T>
void Fuelle(std::vector<T>& werte, const ucd::Zeile& z, T wert) {
  std::fill(werte.begin() + z.von, werte.begin() + z.bis + 1, wert);
}

TEST(Eigenschaftstabellen, Randfaelle) {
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
  const std::pair<int, const char*> bekannt[] = {
      {1, "Adlam"},       {4, "Arabic"},   {11, "Bengali"},  {12, "Beria_Erfe"}, {26, "Common"}, {31, "Cyrillic"},
      {33, "Devanagari"}, {46, "Greek"},   {51, "Han"},      {52, "Hangul"},     {56, "Hebrew"}, {57, "Hiragana"},
      {59, "Inherited"},  {64, "Kannada"}, {65, "Katakana"}, {70, "Khmer"},      {75, "Latin"},  {85, "Malayalam"},
      {100, "Myanmar"},   {154, "Tamil"},  {157, "Telugu"},  {159, "Thai"},      {173, "Yi"}};
  for (const auto& [code, name] : bekannt) {
    SCOPED_TRACE(name);
    EXPECT_STREQ(tabellen::kSchriftnamen[code], name);
  }
  ASSERT_EQ(std::size(tabellen::kSchriftnamen), 175u);
  for (std::size_t i = 2; i < 175; ++i)
    EXPECT_LT(std::string(tabellen::kSchriftnamen[i - 1]), std::string(tabellen::kSchriftnamen[i]));
}

TEST(Eigenschaftstabellen, LaufzahlenUndVarint) {
  EXPECT_EQ(Laufliste(tabellen::kBidiKlassen, 1).Laeufe(), 1267u);
  EXPECT_EQ(Laufliste(tabellen::kSchriften, 1).Laeufe(), 1717u);
  EXPECT_EQ(Laufliste(tabellen::kIndisch, 2).Laeufe(), 1464u);
  const std::uint8_t bytes[] = {0x05, 0xE5, 0x8E, 0x26, 0x80};
  std::size_t pos = 0;
  EXPECT_EQ(BidiClassTable::ReadVarint(bytes, pos), 5u);
  EXPECT_EQ(ScriptTable::ReadVarint(bytes, pos), 624485u);
  EXPECT_EQ(pos, 4u);
  EXPECT_THROW(IndicCategory::ReadVarint(bytes, pos), basis::DatenFehler);
}

TEST(Eigenschaftstabellen, BidiKlassenWieDieDatei) {
  const std::vector<int> soll = ucd::BidiKlassen(VARNEK_UCD);
  ASSERT_EQ(soll.size(), kEnde);
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (BidiClassTable::Of(cp) != soll[cp]) FAIL() << std::hex << cp;
}

TEST(Eigenschaftstabellen, VerbindungsartenWieDieDatei) {
  const std::string namen = "URLDCT";
  std::vector<int> soll(kEnde, 0);
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("extracted/DerivedJoiningType.txt"), [&](const ucd::Zeile& z) {
    ASSERT_EQ(z.felder.at(0).size(), 1u);
    Fuelle(soll, z, static_cast<int>(namen.find(z.felder[0][0])));
  }));
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (static_cast<int>(JoiningTypeTable::Of(cp)) != soll[cp]) FAIL() << std::hex << cp;
}

TEST(Eigenschaftstabellen, SchriftenWieDieDatei) {
  std::vector<std::string> soll(kEnde, "Unknown");
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("Scripts.txt"), [&](const ucd::Zeile& z) { Fuelle(soll, z, z.felder.at(0)); }));
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (tabellen::kSchriftnamen[ScriptTable::Of(cp)] != soll[cp]) FAIL() << std::hex << cp;
}

TEST(Eigenschaftstabellen, IndischeKategorienWieDieDateien) {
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
  std::vector<int> silbe(kEnde, 0), lage(kEnde, 0);
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("IndicSyllabicCategory.txt"), [&](const ucd::Zeile& z) {
    const auto i = std::find(silben.begin(), silben.end(), z.felder.at(0)) - silben.begin();
    ASSERT_LT(i, static_cast<long>(silben.size())) << z.felder[0];
    Fuelle(silbe, z, static_cast<int>(i));
  }));
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("IndicPositionalCategory.txt"), [&](const ucd::Zeile& z) {
    const auto i = std::find(lagen.begin(), lagen.end(), z.felder.at(0)) - lagen.begin();
    ASSERT_LT(i, static_cast<long>(lagen.size())) << z.felder[0];
    Fuelle(lage, z, static_cast<int>(i));
  }));
  for (std::uint32_t cp = 0; cp < kEnde; ++cp)
    if (IndicCategory::Raw(cp) != (silbe[cp] | lage[cp] << 6)) FAIL() << std::hex << cp;
}

}  // namespace
}  // namespace varnek::text
