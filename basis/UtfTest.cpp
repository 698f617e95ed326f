/*
 * Checks both conversion directions between UTF-8 and UTF-16 against tables of good and broken
 * text. Each broken sample must fail the validity check and raise DatenFehler in strict mode,
 * while the replacing mode is compared with exact output.
 */
#include "basis/Utf.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Utf, WohlgeformtHinUndZurueck) {
  const std::string texte[] = {"", "abc", "Grüße", "€ 𝄞 \u00A0", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF"};
  for (const auto& t : texte) {
    EXPECT_EQ(Utf8(Utf16(t, Schlecht::Ablehnen), Schlecht::Ablehnen), t);
    EXPECT_TRUE(IstUtf8(t));
  }
  // Above U+FFFF a surrogate pair is needed: 0x1D11E less 0x10000 is 0xD11E, whose upper ten bits
  // 0x34 give D834 and lower ten 0x11E give DD1E.
  EXPECT_EQ(Utf16("𝄞", Schlecht::Ablehnen), std::u16string(u"\xD834\xDD1E"));
}

// Each maximal ill-formed subsequence becomes one U+FFFD (Unicode's recommended practice).
TEST(Utf, SchlechtesUtf8) {
  // E2 82 could still become a character, so it counts once; in ED A0 80 the A0 cannot follow ED,
  // so each byte counts alone.
  struct Fall {
    std::string ein;
    std::u16string ersetzt;
  } const faelle[] = {
      {"\x80", u"\uFFFD"},
      {"a\xC0\xAFz", u"a\uFFFD\uFFFDz"},                  // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", u"\uFFFD"},                            // truncated
      {"\xE2\x82z", u"\uFFFDz"},
      {"\xF0\x9F\x98", u"\uFFFD"},
      {"\xFF\xFE", u"\uFFFD\uFFFD"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Utf16(f.ein, Schlecht::Ersetzen), f.ersetzt);
    EXPECT_FALSE(IstUtf8(f.ein));
    EXPECT_THROW(Utf16(f.ein, Schlecht::Ablehnen), DatenFehler);
  }
}

TEST(Utf, SchlechtesUtf16) {
  const std::u16string einzeln[] = {u"\xD800", u"a\xDC00", u"\xD800\xD800\xDC00"};
  EXPECT_EQ(Utf8(einzeln[0], Schlecht::Ersetzen), "\uFFFD");
  // The first high surrogate stands alone; the second pairs with DC00.
  EXPECT_EQ(Utf8(einzeln[2], Schlecht::Ersetzen), "\uFFFD𐀀");
  for (const auto& t : einzeln) {
    EXPECT_FALSE(IstUtf16(t));
    EXPECT_THROW(Utf8(t, Schlecht::Ablehnen), DatenFehler);
  }
}

TEST(Utf, AnhaengenLehntSurrogateAb) {
  std::string s;
  EXPECT_FALSE(HaengeUtf8An(s, 0xD800));
  EXPECT_FALSE(HaengeUtf8An(s, 0x110000));
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace varnek::basis
