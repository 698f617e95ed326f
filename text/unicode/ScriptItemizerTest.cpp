/*
 * Runs tables of short texts through script itemising and Arabic joining and compares the complete
 * results, including empty input and null lists. Mirrored brackets are checked against every pair
 * in BidiMirroring.txt, so that file has to be readable when the test runs.
 */
#include "text/unicode/ScriptItemizer.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "text/unicode/BidiMirroring.h"
#include "text/unicode/Eigenschaftstabellen.h"
#include "text/unicode/testhilfe/UcdDatei.h"

namespace varnek::text {
namespace {

// Decodes UTF-8 so that the cases can be written as byte escapes: \xD8\xB3 becomes U+0633.
std::vector<char32_t> Punkte(std::string_view utf8) {
  std::vector<char32_t> aus;
  for (std::size_t pos = 0; pos < utf8.size();) aus.push_back(basis::LiesUtf8(utf8, pos));
  return aus;
}

constexpr std::uint8_t kLatin = Schrift::Latin, kArabic = Schrift::Arabic, kCommon = Schrift::Common;

TEST(ScriptItemizer, Laeufe) {
  struct Fall {
    const char* name;
    const char* text;
    // Start, length and script, counted in code points and not in bytes: the Arabic run of the
    // third case has length 4 for two letters, a space and a digit.
    std::vector<ScriptRun> laeufe;
  } faelle[] = {
      {"leer", "", {}},
      {"nur Ziffern", "12 ,", {{0, 4, kCommon}}},
      {"Ziffern und Leerzeichen zum Lauf davor", "ab 12 \xD8\xB3\xD9\x84 3", {{0, 6, kLatin}, {6, 4, kArabic}}},
      {"führendes Leerzeichen zum ersten Lauf", " ab", {{0, 3, kLatin}}},
      {"Marke bleibt im Lauf", "e\xCC\x81\xD0\xB1", {{0, 2, kLatin}, {2, 1, Schrift::Cyrillic}}},
      {"Klammer lateinisch, Inhalt kyrillisch",
       "a(\xD0\xB1\xD0\xB2)",
       {{0, 2, kLatin}, {2, 2, Schrift::Cyrillic}, {4, 1, kCommon}}},
      {"Klammer kehrt zur selben Schrift zurück", "a(b)c", {{0, 5, kLatin}}},
      {"führende Klammer nimmt die erste Schrift", "(\xD7\x90) a", {{0, 4, Schrift::Hebrew}, {4, 1, kLatin}}},
      {"Schliesser ohne Öffner", "a)\xD7\x90", {{0, 2, kLatin}, {2, 1, Schrift::Hebrew}}},
      {"Schliesser am Laufende wird gewöhnlich",
       "\xD7\x90(a)b",
       {{0, 2, Schrift::Hebrew}, {2, 1, kLatin}, {3, 2, kLatin}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ScriptItemizer::Itemize(Punkte(f.text)), f.laeufe);
  }
  EXPECT_EQ((ScriptRun{0, 2, 75}).Text(), "ScriptRun { Start = 0, Length = 2, Script = 75 }");
  // The cast selects the pointer overload, the only one that can receive a null list.
  EXPECT_THROW(ScriptItemizer::Itemize(static_cast<const std::vector<char32_t>*>(nullptr)), basis::ArgumentNullFehler);
}

TEST(ArabicJoiner, Formen) {
  using F = JoiningForm;
  // The five cover the joining types that matter here: Beh and Lam join on both sides, Alef only
  // to the letter before it, Fatha is transparent and ZWJ causes joining. Hence Beh Alef Beh ends
  // in an isolated Beh, as the Alef passes no connection on.
  constexpr char32_t beh = 0x628, alef = 0x627, fatha = 0x64B, zwj = 0x200D, lam = 0x644;
  struct Fall {
    const char* name;
    std::vector<char32_t> text;
    std::vector<F> formen;
  } faelle[] = {
      {"leer", {}, {}},
      {"Beh Alef Beh", {beh, alef, beh}, {F::Initial, F::Final, F::Isolated}},
      {"Beh Fatha Beh", {beh, fatha, beh}, {F::Initial, F::None, F::Final}},
      {"drei Beh", {beh, beh, beh}, {F::Initial, F::Medial, F::Final}},
      {"ZWJ davor", {zwj, beh}, {F::None, F::Final}},
      {"ZWJ danach", {lam, zwj}, {F::Initial, F::None}},
      {"lateinisch trennt", {beh, 'a', beh}, {F::Isolated, F::Isolated, F::Isolated}},
      {"Alef verbindet nicht nach vorn", {alef, beh}, {F::Isolated, F::Isolated}},
      {"Marken am Anfang", {fatha, fatha, beh, beh}, {F::None, F::None, F::Initial, F::Final}},
  };
  for (const auto& f : faelle) {
    // Adds the name of the case to a failure message, since all cases share one assertion.
    SCOPED_TRACE(f.name);
    EXPECT_EQ(ArabicJoiner::Join(f.text), f.formen);
  }
  EXPECT_THROW(ArabicJoiner::Join(static_cast<const std::vector<char32_t>*>(nullptr)), basis::ArgumentNullFehler);
}

TEST(BidiMirroring, JedesPaarDerDatei) {
  int paare = 0;
  ASSERT_TRUE(ucd::Lies(ucd::Pfad("BidiMirroring.txt"), [&](const ucd::Zeile& z) {
    ++paare;
    // The first column is the character, and the first field after it is its mirror image in hex.
    EXPECT_EQ(static_cast<std::uint32_t>(BidiMirroring::Of(z.von)), std::stoul(z.felder.at(0), nullptr, 16))
        << std::hex << z.von;
  }));
  // Guards against a file that opens but yields few or no pairs.
  EXPECT_GT(paare, 400);
  EXPECT_EQ(BidiMirroring::Of('('), U')');
  EXPECT_EQ(BidiMirroring::Of(U'\u00AB'), U'\u00BB');
  // Characters without a mirror image come back unchanged, even a value beyond the Unicode range.
  EXPECT_EQ(BidiMirroring::Of('a'), U'a');
  EXPECT_EQ(BidiMirroring::Of(0x110000), static_cast<char32_t>(0x110000));
}

}  // namespace
}  // namespace varnek::text
