/*
 * Checks normalisation from single helpers up to the whole code point range. Hand-picked cases and
 * direct calls cover the composition rules, a generated table supplies the conformance columns,
 * and a second list names the characters that the test of unchanged code points leaves out. Random
 * UTF-16, including lone surrogates, must give well-formed output that stays the same when
 * normalised again. Combining classes are compared with UnicodeData.txt, which has to be readable
 * at run time.
 */
#include "text/unicode/Normalform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "basis/Utf.h"
#include "text/unicode/testhilfe/UcdDatei.h"

namespace varnek::text {
namespace {

#include "text/unicode/NormalformPruefung.inc"

// Goes through the UTF-16 encoder, so a value such as 0x1D15E becomes a surrogate pair and the
// tables can be written in code points.
std::u16string Aus(std::initializer_list<char32_t> zeichen) {
  std::u16string text;
  for (char32_t c : zeichen) basis::HaengeUtf16An(text, c);
  return text;
}

// Turns text into code point numbers so that a failed comparison shows marks that would be
// invisible in print; U+00C1 appears as "00C1 ". Eight hex digits, the blank and the terminator
// fit in the 16 bytes.
std::string Hex(const std::u16string& text) {
  std::string aus;
  for (std::size_t pos = 0; pos < text.size();) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%04X ", static_cast<unsigned>(basis::LiesUtf16(text, pos)));
    aus += puffer;
  }
  return aus;
}

TEST(Normalform, TextOhneMarkenKommtAlsDasselbeObjektZurueck) {
  // 200 characters are far too many for the buffer inside a string object, so the data sits on the
  // heap and a move keeps its address. With a short string the pointer comparison below would fail
  // even after a move.
  std::u16string lang(200, u'x');
  lang += u"Straße \u00FF";  // all below U+0300
  const char16_t* puffer = lang.data();
  std::u16string ergebnis = Normalform::Nfc(std::move(lang));
  EXPECT_EQ(ergebnis.data(), puffer);
  EXPECT_EQ(Normalform::Nfc(u""), u"");
  EXPECT_TRUE(Normalform::BrauchtNichts(u""));
  EXPECT_FALSE(Normalform::BrauchtNichts(u"a\u0301"));
  EXPECT_FALSE(Normalform::BrauchtNichts(u"\xD800"));
}

TEST(Normalform, Faelle) {
  struct Fall {
    std::u16string ein, aus;
  };
  // Each row is input and expected form. For U+1E0A with U+0323 the split gives D, U+0307, U+0323;
  // sorting puts U+0323 (220) before U+0307 (230), D takes the dot below to become U+1E0C, and the
  // dot above is left over.
  const Fall faelle[] = {
      {Aus({'A', 0x301}), Aus({0xC1})},
      {Aus({0xC1}), Aus({0xC1})},
      {Aus({0x212B}), Aus({0xC5})},         // singleton
      {Aus({0x958}), Aus({0x915, 0x93C})},  // excluded from composition
      {Aus({0x1100, 0x1161, 0x11A8}), Aus({0xAC01})},
      {Aus({0xAC00, 0x11A8}), Aus({0xAC01})},
      {Aus({0xAC01, 0x11A8}), Aus({0xAC01, 0x11A8})},  // syllable already has a final
      {Aus({0xD7A3}), Aus({0xD7A3})},
      {Aus({'a', 0x323, 0x302}), Aus({0x1EAD})},
      {Aus({'a', 0x302, 0x323}), Aus({0x1EAD})},       // reordered, then composed
      {Aus({'A', 0x301, 0x301}), Aus({0xC1, 0x301})},  // second mark blocked
      {Aus({0x1D15E}), Aus({0x1D157, 0x1D165})},       // outside the BMP, excluded
      {Aus({0x344}), Aus({0x308, 0x301})},             // non-starter decomposition
      {Aus({0x1F600, 0x301}), Aus({0x1F600, 0x301})},
      {Aus({0x301, 'a'}), Aus({0x301, 'a'})},  // leading mark stays
      {Aus({0x1E0A, 0x323}), Aus({0x1E0C, 0x307})},
      {std::u16string(u"\xD800"), Aus({0xFFFD})},
      {std::u16string(u"a\xDC00\x0301"), Aus({'a', 0xFFFD, 0x301})},
      {std::u16string(u"\xDBFF\x0301\xD800"), Aus({0xFFFD, 0x301, 0xFFFD})},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(Hex(Normalform::Nfc(f.ein)), Hex(f.aus)) << "ein: " << Hex(f.ein);
  }
}

TEST(Normalform, TeileEinzeln) {
  EXPECT_EQ(Normalform::Klasse(0x41), 0);
  EXPECT_EQ(Normalform::Klasse(0x300), 230);
  EXPECT_EQ(Normalform::Klasse(0x323), 220);
  EXPECT_EQ(Normalform::Klasse(0x1D165), 216);
  EXPECT_EQ(Normalform::Klasse(0x10FFFF), 0);

  EXPECT_EQ(Normalform::Zusammen(0x1100, 0x1161), 0xAC00);
  EXPECT_EQ(Normalform::Zusammen(0x1112, 0x1175), 0xD788);
  EXPECT_EQ(Normalform::Zusammen(0xAC00, 0x11A7), -1);  // no trailing consonant slot 0
  EXPECT_EQ(Normalform::Zusammen(0xAC00, 0x11C2), 0xAC1B);
  EXPECT_EQ(Normalform::Zusammen('e', 0x301), 0xE9);
  // U+0958 splits into exactly this pair, but as a composition exclusion it must not be formed
  // again.
  EXPECT_EQ(Normalform::Zusammen(0x915, 0x93C), -1);
  EXPECT_EQ(Normalform::Zusammen('x', 0x301), -1);

  std::vector<char32_t> liste;
  Normalform::ZerlegeZeichen(0x1E69, liste);  // s with dot below and dot above, two levels
  EXPECT_EQ(liste, (std::vector<char32_t>{'s', 0x323, 0x307}));
  liste.clear();
  Normalform::ZerlegeZeichen(0xAC01, liste);
  EXPECT_EQ(liste, (std::vector<char32_t>{0x1100, 0x1161, 0x11A8}));
  EXPECT_EQ(Normalform::Zerlege(Aus({'a', 0x302, 0x301, 0x323})),
            (std::vector<char32_t>{'a', 0x323, 0x302, 0x301}));  // equal classes keep order
  EXPECT_EQ(Normalform::AlsText(std::vector<char32_t>{'a', 0x1F600}), Aus({'a', 0x1F600}));

  // The keys 1, 3 and 8 ascend above eight payload bits. The payloads must not take part in the
  // search: key 1 has to be found at index 0, although the last entry carries 1 as its payload.
  const std::uint64_t tabelle[] = {1u << 8 | 7, 3u << 8 | 9, 8u << 8 | 1};
  EXPECT_EQ(Normalform::Suche(tabelle, 3, 8), 1);
  EXPECT_EQ(Normalform::Suche(tabelle, 8, 8), 2);
  EXPECT_EQ(Normalform::Suche(tabelle, 1, 8), 0);
  EXPECT_EQ(Normalform::Suche(tabelle, 4, 8), -1);
  EXPECT_EQ(Normalform::Suche(std::span<const std::uint64_t>(), 4, 8), -1);
}

// The conformance file: c2 = NFC(c1) = NFC(c2) = NFC(c3) and c4 = NFC(c4) = NFC(c5).
TEST(Normalform, Konformitaet) {
  std::size_t pos = 0;
  std::size_t faelle = 0;
  const std::size_t ende = std::size(PruefFaelle);
  while (pos < ende) {
    std::u16string spalte[5];
    // A case is five columns in a row, each closed by a 0 that the ++pos after the inner loop
    // steps over. U+0000 therefore cannot appear inside a column.
    for (auto& s : spalte) {
      while (PruefFaelle[pos] != 0) basis::HaengeUtf16An(s, PruefFaelle[pos++]);
      ++pos;
    }
    ++faelle;
    for (int i : {0, 1, 2}) {
      // The assertion ends the test at the first wrong case, and column 1 in the message
      // identifies it.
      ASSERT_EQ(Hex(Normalform::Nfc(spalte[i])), Hex(spalte[1])) << "Spalte " << i + 1 << " von " << Hex(spalte[0]);
    }
    for (int i : {3, 4}) {
      ASSERT_EQ(Hex(Normalform::Nfc(spalte[i])), Hex(spalte[3])) << "Spalte " << i + 1 << " von " << Hex(spalte[0]);
    }
  }
  // Without a lower bound, an empty or shortened table would let the test pass with little or
  // nothing checked.
  EXPECT_GT(faelle, 19000u);
}

// Every code point the file does not list by itself is its own NFC form.
TEST(Normalform, NichtGelisteteZeichenBleiben) {
  const std::set<char32_t> gelistet(std::begin(EinzelnGeprueft), std::end(EinzelnGeprueft));
  ASSERT_GT(gelistet.size(), 10000u);
  std::size_t geprueft = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are no characters of their own and cannot survive the round trip through UTF-16,
    // so they are left out.
    if ((c >= 0xD800 && c <= 0xDFFF) || gelistet.count(c)) continue;
    std::u16string text;
    basis::HaengeUtf16An(text, c);
    if (Normalform::Nfc(text) != text) {
      ADD_FAILURE() << "U+" << Hex(text);
      // Counts failures, not checked characters: the test gives up at the 21st, so that a bad
      // table does not flood the log.
      if (++geprueft > 20) return;
    }
  }
}

TEST(Normalform, BeliebigeUtf16EinheitenUndLangeMarkenfolgen) {
  // The fixed seed gives the same texts on every run, so a failure can be reproduced.
  std::mt19937 zufall(7);
  const char16_t vorrat[] = {u'a',   u'A',   0x300,  0x301,  0x323,  0x1100, 0x1161, 0x11A8, 0xAC00,
                             0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x0F71, 0x0F72, 0x0F73, 0x1E0A, 0xFFFD};
  for (int runde = 0; runde < 3000; ++runde) {
    std::u16string text(zufall() % 24, u' ');
    for (auto& e : text) {
      // About one unit in four is an arbitrary 16-bit value. The others come from the pool, which
      // makes marks, Hangul parts and surrogate halves meet far more often than pure chance would.
      e = zufall() % 4 == 0 ? static_cast<char16_t>(zufall()) : vorrat[zufall() % std::size(vorrat)];
    }
    const std::u16string nfc = Normalform::Nfc(text);
    ASSERT_TRUE(basis::IstUtf16(nfc));
    ASSERT_EQ(Normalform::Nfc(nfc), nfc) << Hex(text);
  }
  // Alternating classes 230 and 220 over a long run: must stay near-linear.
  std::u16string marken = u"a";
  for (int i = 0; i < 100000; ++i) marken += (i % 2 ? u'\u0301' : u'\u0316');
  const std::u16string nfc = Normalform::Nfc(marken);
  // Sorting puts 50000 times U+0316 before 50000 times U+0301. The first U+0301 still reaches the
  // a, since 220 is below 230, and is absorbed, so 100001 units become 100000.
  ASSERT_EQ(nfc.size(), marken.size() - 1);
  EXPECT_EQ(nfc[0], 0xE1);  // a + acute composed once the grave-below marks moved in front
  EXPECT_EQ(nfc[1], 0x316);
  EXPECT_EQ(nfc.back(), 0x301);
}

// The class of every code point as UnicodeData gives it (missing lines and ranges are 0).
TEST(Normalform, KlasseJedesZeichensWieUnicodeData) {
  std::vector<int> soll(0x110000, 0);
  std::ifstream ein(ucd::Pfad("UnicodeData.txt"));
  ASSERT_TRUE(ein);
  for (std::string zeile; std::getline(ein, zeile);) {
    const auto f = ucd::Felder(zeile);
    ASSERT_GT(f.size(), 3u);
    // In UnicodeData.txt field 0 is the code point in hex and field 3 the combining class; the
    // size check above protects the access to field 3.
    soll[std::stoul(f[0], nullptr, 16)] = std::stoi(f[3]);
  }
  for (char32_t c = 0; c < 0x110000; ++c)
    if (Normalform::Klasse(c) != soll[c]) FAIL() << std::hex << static_cast<std::uint32_t>(c);
  // The first value past Unicode and the largest possible one must both yield 0 without reaching
  // the page table.
  EXPECT_EQ(Normalform::Klasse(0x110000), 0);
  EXPECT_EQ(Normalform::Klasse(static_cast<char32_t>(-1)), 0);
}

}  // namespace
}  // namespace varnek::text
