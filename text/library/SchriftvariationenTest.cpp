/*
 * Runs Lies on short settings texts and compares the resulting map with the axis values written
 * beside each text. The cases cover how parts are split, which tags and numbers are accepted, and
 * the limit on the number of parts. Lies reports no error, so a rejected part shows only as a
 * missing entry, and a text without a usable part is recognised by pointer equality with the one
 * shared empty map.
 */
#include "text/library/Schriftvariationen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace varnek::text {
namespace {

using Werte = Variationswerte;

TEST(Schriftvariationen, ReadsPartsAndSkipsMalformedOnes) {
  struct Fall {
    const char* name;
    std::u16string text;
    Werte erwartet;
  };
  // In "group separator" the comma ends the part: "wght 1" is read, and "000" has no blank between
  // tag and value, so it is dropped. Both out-of-range numbers go through the exponent check:
  // 1e400 is too large and loses its entry, 1e-400 is too small and becomes 0.
  const Fall faelle[] = {
      {"bare", u"wght 700", {{"wght", 700}}},
      {"double quotes", u"\"wght\" 700", {{"wght", 700}}},
      {"apostrophes", u"'wght' 700", {{"wght", 700}}},
      {"quote without blank", u"'wght'700", {{"wght", 700}}},
      {"tab", u"wght\t700", {{"wght", 700}}},
      {"blanks around", u"  'wght'   700  ,  wdth 75 ", {{"wght", 700}, {"wdth", 75}}},
      {"unicode blanks at the ends", u"\u00A0wght 700\u2029", {{"wght", 700}}},
      {"ideographic space is no separator", u"wght\u3000700", {}},
      {"plus sign", u"wght +700", {{"wght", 700}}},
      {"minus and exponent", u"slnt -1.2e1", {{"slnt", -12}}},
      {"point forms", u"aaaa 5., bbbb .5", {{"aaaa", 5}, {"bbbb", 0.5}}},
      {"tag with blank inside quotes", u"'ab c' 1", {{"ab c", 1}}},
      {"five characters", u"wghtt 700", {}},
      {"three characters", u"'wgh' 700", {}},
      {"above U+007E", u"'wgh\u00E4' 700", {}},
      {"control character", u"'wgh\u0001' 700", {}},
      {"no value", u"wght", {}},
      {"empty value", u"'wght'", {}},
      {"unclosed quote", u"'wght 700", {}},
      {"mixed quotes", u"'wght\" 700", {}},
      {"infinity", u"wght Infinity", {}},
      {"inf", u"wght inf", {}},
      {"nan", u"wght NaN", {}},
      {"overflow", u"wght 1e400", {}},
      {"underflow", u"wght 1e-400", {{"wght", 0}}},
      {"two signs", u"wght +-7", {}},
      {"double plus", u"wght ++7", {}},
      {"sign then blank", u"wght - 7", {}},
      {"group separator", u"wght 1,000", {{"wght", 1}}},
      {"decimal comma", u"wght 7;5", {}},
      {"hex", u"wght 0x10", {}},
      {"trailing garbage", u"wght 700px", {}},
      {"arabic digits", u"wght \u0667", {}},
      {"same tag twice", u"wght 100, wght 200", {{"wght", 200}}},
      {"tags differ in case", u"wght 1, WGHT 2", {{"wght", 1}, {"WGHT", 2}}},
      {"empty parts", u",,wght 3,,", {{"wght", 3}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto werte = Schriftvariationen::Lies(f.text);
    ASSERT_NE(werte, nullptr);
    EXPECT_EQ(*werte, f.erwartet);
    // The maps were compared by content above; here the pointers are compared, so a newly made
    // empty map would fail.
    if (f.erwartet.empty()) {
      EXPECT_EQ(werte, Schriftvariationen::Keine());
    }
  }
}

TEST(Schriftvariationen, NoSettingsShareOneEmptyMap) {
  const auto leer = Schriftvariationen::Lies(u"");
  EXPECT_EQ(Schriftvariationen::Lies(u"   \t "), leer);
  // Each part fails for its own reason: five characters, two characters, no value.
  EXPECT_EQ(Schriftvariationen::Lies(u"wghtt 1, 'ab' 2, x"), leer);
  EXPECT_TRUE(leer->empty());
  EXPECT_NE(Schriftvariationen::Lies(u"wght 1"), leer);
}

TEST(Schriftvariationen, OnlyTheFirst64PartsCount) {
  std::u16string text;
  for (int i = 0; i < 70; ++i) {
    // The comma goes between parts only, because a leading one would add an empty part and shift
    // the count.
    if (i) text += u",";
    // Tags "a000" … "a069"; the value tells the part.
    const std::u16string tag = u"a0" + std::u16string(1, char16_t(u'0' + i / 10)) + char16_t(u'0' + i % 10);
    text += tag + u" " + std::u16string(1, u'1');
  }
  const auto werte = Schriftvariationen::Lies(text);
  EXPECT_EQ(werte->size(), 64u);
  EXPECT_TRUE(werte->contains("a063"));
  EXPECT_FALSE(werte->contains("a064"));
  // Empty parts count too: 63 commas, then the part that would count as the 65th.
  EXPECT_TRUE(Schriftvariationen::Lies(std::u16string(63, u',') + u"wght 1")->contains("wght"));
  // After 64 commas the wght part is the 65th and is not reached; after 63 it is the 64th and
  // still read.
  EXPECT_TRUE(Schriftvariationen::Lies(std::u16string(64, u',') + u"wght 1")->empty());
}

}  // namespace
}  // namespace varnek::text
