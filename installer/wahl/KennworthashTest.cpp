/*
 * Tests the password rule, the hash value and the finished hash text, through both the UTF-8 and
 * the UTF-16 overloads. The hash is compared with a libgcrypt calculation, so the expected value
 * does not come from the code under test. Other cases show that composed and decomposed spellings
 * give one hash and that ill-formed text is refused.
 */
#include "installer/wahl/Kennworthash.h"

#include <gtest/gtest.h>

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "trust/testhilfe/TestGcrypt.h"

namespace varnek::fristwerk::installer {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;

// Spelled out here rather than built from Mindestlaenge, so that changing the constant makes the
// test fail.
const std::string ZuKurz = "Das Kennwort braucht mindestens 10 Zeichen.";
const std::string Ungueltig = "Das Kennwort enthält ungültige Zeichen.";

// Ten letters, each followed by a combining accent (20 UTF-16 units), and the same
// precomposed.
const std::u16string Zerlegt = u"a\u0301e\u0301i\u0301o\u0301u\u0301a\u0308o\u0308u\u0308n\u0303c\u0327";
// Ten UTF-16 units, one for each letter with its accent already attached.
const std::u16string Vorgesetzt = u"\u00E1\u00E9\u00ED\u00F3\u00FA\u00E4\u00F6\u00FC\u00F1\u00E7";

TEST(Kennworthash, Fehler) {
  struct Fall {
    std::optional<std::string> kennwort;
    std::optional<std::string> meldung;
  };
  // The nine- and ten-digit rows mark the limit. The emoji row has 20 bytes and 10 UTF-16 units
  // but only 5 code points, so it is too short. Both ill-formed rows have ten good letters first,
  // so length cannot be the reason for refusal.
  const Fall faelle[] = {
      {std::nullopt, "Bitte ein Kennwort eingeben."},
      {"", "Bitte ein Kennwort eingeben."},
      {"123456789", ZuKurz},
      {"1234567890", std::nullopt},
      {"          ", std::nullopt},  // blanks count
      {basis::Utf8(Zerlegt, basis::Schlecht::Ablehnen), std::nullopt},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", ZuKurz},
      {"abcdefghij\xFF", Ungueltig},
      {"abcdefghij\xED\xA0\x80", Ungueltig},  // an encoded surrogate
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Kennworthash::Fehler(f.kennwort), f.meldung) << f.kennwort.value_or("(keins)");
  }
  EXPECT_EQ(Kennworthash::Fehler(Zerlegt), std::nullopt);
  EXPECT_EQ(Kennworthash::Fehler(u"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"), ZuKurz);
  EXPECT_EQ(Kennworthash::Fehler(u""), "Bitte ein Kennwort eingeben.");
  // Unpaired surrogates are refused, not turned into U+FFFD.
  EXPECT_EQ(Kennworthash::Fehler(u"abcdefghij\xD800"), Ungueltig);
  // The literal is split because a hex escape takes in every hex digit that follows; joined, it
  // would swallow the letters a to f.
  EXPECT_EQ(Kennworthash::Fehler(u"\xDC00"
                                 u"abcdefghij"),
            Ungueltig);
}

TEST(Kennworthash, WertUeberDieNfcForm) {
  // A fixed salt makes the results comparable.
  const Bytes salz(16, 0x42);
  const auto zerlegt = Kennworthash::Wert(Zerlegt, salz);
  EXPECT_EQ(zerlegt, Kennworthash::Wert(Vorgesetzt, salz));
  // The UTF-8 overload must reach the same hash as the UTF-16 one.
  EXPECT_EQ(zerlegt,
            Kennworthash::Wert(std::optional<std::string>(basis::Utf8(Vorgesetzt, basis::Schlecht::Ablehnen)), salz));
  // The reference Argon2id over the NFC UTF-8 bytes.
  const std::string utf8 = basis::Utf8(Vorgesetzt, basis::Schlecht::Ablehnen);
  // Type 2 is Argon2id, and the last argument asks for 32 bytes, the size of the array returned by
  // Wert.
  const Bytes referenz = trust::test::GcryptArgon2(2, Bytes(utf8.begin(), utf8.end()), salz, {}, {}, 65536, 3, 1, 32);
  EXPECT_EQ(Bytes(zerlegt.begin(), zerlegt.end()), referenz);
}

TEST(Kennworthash, WertVerweigertFehlendeUndUngueltigeKennwoerter) {
  const Bytes salz(16, 1);
  EXPECT_THROW(Kennworthash::Wert(std::optional<std::string>(), salz), basis::ArgumentNullFehler);
  EXPECT_THROW(Kennworthash::Erzeuge(std::optional<std::string>()), basis::ArgumentNullFehler);
  // One high and one low surrogate, each without its partner.
  for (const std::u16string& schlecht : {std::u16string(u"a\xD800"), std::u16string(u"a\xDFFF")}) {
    // The message is the same sentence that Fehler returns, followed by the parameter name.
    EXPECT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Kennworthash::Wert(schlecht, salz); }),
              Ungueltig + " (Parameter „kennwort“)");
  }
  // C3 opens a two-byte UTF-8 sequence that never gets its second byte.
  EXPECT_THROW(Kennworthash::Wert(std::optional<std::string>("a\xC3"), salz), basis::ArgumentFehler);
}

TEST(Kennworthash, ErzeugtHashtext) {
  const std::string a = Kennworthash::Erzeuge(std::optional<std::string>("richtig pferd batterie"));
  const std::string b = Kennworthash::Erzeuge(std::optional<std::string>("richtig pferd batterie"));
  // The same password gives different texts because each call draws a new salt.
  EXPECT_NE(a, b);
  for (const std::string& text : {a, b}) {
    ASSERT_EQ(text.size(), 99u);
    ASSERT_EQ(text.substr(0, 30), "argon2id$v=19$m=65536,t=3,p=1$");
    // The 16 salt bytes take 24 Base64 characters, at 30 to 53, and end in "==".
    EXPECT_EQ(text.substr(52, 2), "==");
    EXPECT_EQ(text[54], '$');
    // The 32 hash bytes take 44 characters, at 55 to 98, and end in a single "=".
    EXPECT_EQ(text[98], '=');
  }
  // The parts read back: the hash is that of the salt written beside it.
  const Bytes salz = basis::LiesBase64(a.substr(30, 24));
  const Bytes hash = basis::LiesBase64(a.substr(55));
  ASSERT_EQ(salz.size(), 16u);
  // Hashing again with the salt read back is how a stored text can be matched against a password.
  const auto wert = Kennworthash::Wert(std::optional<std::string>("richtig pferd batterie"), salz);
  EXPECT_EQ(hash, Bytes(wert.begin(), wert.end()));
}

}  // namespace
}  // namespace varnek::fristwerk::installer
