/*
 * Runs the break rules over short texts, each with its expected class per code point, then checks
 * the result buffer and the character tests. The rules are exercised through `Bestimme`, while
 * four private predicates are reached through a friend class. The letter and mark tests are
 * compared with the general category over the whole code space, and the whitespace and hard-break
 * tests with hand-picked values on both sides of their limits.
 */
#include "text/unicode/Zeilenumbruch.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "text/unicode/Zeicheneigenschaften.h"

namespace varnek::text {

// The friend declaration names this class in varnek::text, so it must stay outside the anonymous
// namespace to keep its access.
class ZeilenumbruchPruefung {
public:
  static bool Buchstabe(char32_t c) { return Zeilenumbruch::IstBuchstabe(c); }
  static bool Kombinierend(char32_t c) { return Zeilenumbruch::IstKombinierend(c); }
  static bool Schliessend(char32_t c) { return Zeilenumbruch::IstSchliessend(c); }
  static bool Oeffnend(char32_t c) { return Zeilenumbruch::IstOeffnend(c); }
};

namespace {

using basis::test::ErwarteFehler;

// Short names keep each expected list as readable as the text beside it.
constexpr Umbruch K = Umbruch::Keiner, E = Umbruch::Erlaubt, P = Umbruch::Pflicht;

std::vector<Umbruch> Klassen(const std::vector<char32_t>& text) {
  // 7 is none of the enumerators, so an entry that `Bestimme` left unwritten would show up in the
  // comparison.
  std::vector<Umbruch> nach(text.size(), Umbruch{7});
  Zeilenumbruch::Bestimme(text, nach);
  return nach;
}

TEST(Zeilenumbruch, JedeRegelUndIhrKnapperFehlgriff) {
  constexpr char32_t han = 0x4E00, han2 = 0x4E8C;
  // Each expected list has one entry per code point and, unless empty, ends in P, since the text
  // ends there. For 'a', U+0301, space, 'b' the 'a' is held by the accent and the accent by the
  // space; the space allows a break, which gives K, K, E, P.
  struct Fall {
    const char* name;
    std::vector<char32_t> text;
    std::vector<Umbruch> soll;
  } faelle[] = {
      {"leer", {}, {}},
      {"ein Zeichen", {'a'}, {P}},
      {"1: CR LF bleibt zusammen", {0x0D, 0x0A}, {K, P}},
      {"1: CR allein", {0x0D, 'a'}, {P, P}},
      {"2: LF", {0x0A, 'a'}, {P, P}},
      {"2: Zeilen- und Absatztrenner", {0x2028, 0x2029, 'a'}, {P, P, P}},
      {"2: NEL ist kein harter Umbruch", {0x85, 'a'}, {K, P}},
      {"3: vor hartem Umbruch", {' ', 0x0D, 0x0A}, {K, K, P}},
      {"3: vor Akzent", {'a', 0x301, ' ', 'b'}, {K, K, E, P}},
      {"3: vor Hautton", {0x1F44D, 0x1F3FD, han}, {K, E, P}},
      {"3: ZWJ-Folge", {0x1F468, 0x200D, 0x1F469}, {K, K, P}},
      {"3: Ideogramm vor Schliessendem", {han, 0x3002, han}, {K, E, P}},
      {"3: vor Leerraum", {'a', ' ', ' ', 'b'}, {K, K, E, P}},
      {"3: kein Komma-Umbruch ohne Leerzeichen", {'a', ',', 'b'}, {K, K, P}},
      {"4: nach Öffnendem", {'(', 'a', ')'}, {K, K, P}},
      {"4: nach öffnender Ecke vor Ideogramm", {0x300C, han, 0x300D, han}, {K, K, E, P}},
      {"5: nach Leerraum", {'a', ' ', 'b'}, {K, E, P}},
      {"5: nach ideografischem Leerraum", {'a', 0x3000, 'b'}, {K, E, P}},
      {"5: geschützte Leerzeichen", {'a', 0xA0, 'b', 0x2007, 'c', 0x202F, 'd'}, {K, K, K, K, K, K, P}},
      {"6: nach Nullbreite-Leerzeichen", {'a', 0x200B, 'b'}, {K, E, P}},
      {"6: Wortverbinder", {'a', 0x2060, 'b'}, {K, K, P}},
      {"7: Bindestrich zwischen Buchstaben", {'x', '-', 'y', 0x2010, 'z', 0x2013, 'w'}, {K, E, K, E, K, E, P}},
      {"7: zwischen Ziffern", {'1', '-', '2'}, {K, K, P}},
      {"7: am Textanfang", {'-', 'y'}, {K, P}},
      {"7: Geviertstrich", {'x', 0x2014, 'y'}, {K, K, P}},
      {"8: zwischen Ideogrammen", {han, han2, 0xAC00, 'a', 0x20000}, {E, E, E, E, P}},
      {"8: knapp ausserhalb", {0xD7A4, 0x4DC0, 0x3FFFF + 1, 'a'}, {K, K, K, P}},
      {"9: sonst keiner", {'a', 'b', '1', '.'}, {K, K, K, P}},
  };
  for (const auto& f : faelle) {
    // Names the failing row, as all rows share one assertion.
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Klassen(f.text), f.soll);
  }
}

// A buffer that is too short is refused, and one that is too long is accepted with its surplus
// left alone.
TEST(Zeilenumbruch, Ergebnispuffer) {
  const std::vector<char32_t> text = {'a', ' ', 'b'};
  // The 9 marks the surplus entry: three code points fill three entries, and the fourth must still
  // hold 9 afterwards.
  std::vector<Umbruch> kurz(2), lang(4, Umbruch{9});
  ASSERT_EQ(ErwarteFehler<basis::ArgumentFehler>([&] { Zeilenumbruch::Bestimme(text, kurz); }),
            "Der Ergebnispuffer ist kürzer als der Text. (Parameter „nach“)");
  Zeilenumbruch::Bestimme(text, lang);
  EXPECT_EQ(lang, (std::vector<Umbruch>{K, E, P, Umbruch{9}}));
}

// The predicates have their own validity check and skin tone range, so they are held against the
// plain category for every code point.
TEST(Zeilenumbruch, ZeichentestsWieDieAllgemeineKategorie) {
  for (char32_t c = 0; c < 0x110000; ++c) {
    const auto k = Zeicheneigenschaften::Kategorie(c);
    const bool buchstabe = k >= Allgemeinkategorie::Lu && k <= Allgemeinkategorie::Lo;
    // The skin tones are added by hand because their category alone would not make them marks.
    const bool marke = k == Allgemeinkategorie::Mn || k == Allgemeinkategorie::Mc || k == Allgemeinkategorie::Me ||
                       (c >= 0x1F3FB && c <= 0x1F3FF);
    // Ends at the first mismatch, which keeps a broken table from printing up to a million
    // failures.
    if (ZeilenumbruchPruefung::Buchstabe(c) != buchstabe || ZeilenumbruchPruefung::Kombinierend(c) != marke)
      FAIL() << std::hex << static_cast<std::uint32_t>(c);
  }
  // The edges of the surrogate block, the first value past U+10FFFF, and -1, which the rule
  // receives as the predecessor at the start of a text.
  for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, static_cast<char32_t>(-1)}) {
    EXPECT_FALSE(ZeilenumbruchPruefung::Buchstabe(c));
    EXPECT_FALSE(ZeilenumbruchPruefung::Kombinierend(c));
    EXPECT_FALSE(Zeilenumbruch::IstLeerraum(c));
  }
  // U+2006 and U+2008 enclose the excluded U+2007, and U+2000 and U+200A are the ends of the
  // range.
  const char32_t leer[] = {0x09, 0x20, 0x1680, 0x2000, 0x2006, 0x2008, 0x200A, 0x205F, 0x3000};
  for (const char32_t c : leer) EXPECT_TRUE(Zeilenumbruch::IstLeerraum(c)) << std::hex << static_cast<std::uint32_t>(c);
  // U+1FFF and U+200B lie directly outside the range. U+200B still allows a break, but through its
  // own rule and not as whitespace.
  const char32_t nicht[] = {0xA0, 0x2007, 0x200B, 0x202F, 0x0A, 0x1FFF, 0x200C};
  for (const char32_t c : nicht)
    EXPECT_FALSE(Zeilenumbruch::IstLeerraum(c)) << std::hex << static_cast<std::uint32_t>(c);
  for (const char32_t c : {0x0A, 0x0D, 0x2028, 0x2029}) EXPECT_TRUE(Zeilenumbruch::IstHarterUmbruch(c));
  // Vertical tab, form feed and NEL do not force a new line here.
  for (const char32_t c : {0x0B, 0x0C, 0x85}) EXPECT_FALSE(Zeilenumbruch::IstHarterUmbruch(c));
  // every listed punctuation mark is punctuation
  for (char32_t c = 0; c < 0x10000; ++c) {
    // Goes through the whole BMP, which covers both lists, as their highest entry is U+FF63.
    if (!ZeilenumbruchPruefung::Schliessend(c) && !ZeilenumbruchPruefung::Oeffnend(c)) continue;
    const auto k = Zeicheneigenschaften::Kategorie(c);
    // The punctuation categories form one block in the enum, from Pc to Po, so two comparisons
    // cover them all.
    EXPECT_TRUE(k >= Allgemeinkategorie::Pc && k <= Allgemeinkategorie::Po)
        << std::hex << static_cast<std::uint32_t>(c);
  }
}

}  // namespace
}  // namespace varnek::text
