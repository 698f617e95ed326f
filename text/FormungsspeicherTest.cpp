/*
 * Checks the shaping cache through its public calls: lookup by text and direction, the key length
 * limit, replacement of the least recently used run, and hits without allocation. Results are
 * compared as shared pointers, so a match means the very object that was stored and not an equal
 * one.
 */
#include "text/Formungsspeicher.h"

#include <gtest/gtest.h>

#include <string>

#include "basis/Allokationszaehler.h"
#include "text/testhilfe/Schriftproben.h"

namespace varnek::text {
namespace {

// The glyph number tells the results of different stores apart.
Glyphenfolge Folge(std::int32_t glyph) {
  return std::make_shared<const std::vector<ShapedGlyph>>(std::vector<ShapedGlyph>{{glyph, 100, 0, 0, 0}});
}

// The last character depends on `i`, so each number up to 256 gives a key of its own.
std::u32string Lauf(int i) { return U"lauf" + std::u32string(1, static_cast<char32_t>(0x4E00 + i)); }

TEST(Formungsspeicher, RichtungenUndLeererLauf) {
  Formungsspeicher speicher;
  const std::u32string text = U"abc";
  auto ltr = Folge(1), rtl = Folge(2);
  speicher.Merke(text, 0, ltr);
  speicher.Merke(text, 1, rtl);
  Glyphenfolge g;
  ASSERT_TRUE(speicher.Versuche(text, 0, g));
  EXPECT_EQ(g, ltr);
  ASSERT_TRUE(speicher.Versuche(text, 1, g));
  EXPECT_EQ(g, rtl);
  // Same length with a different last character; the lookup with `ab` below tries a mere prefix.
  EXPECT_FALSE(speicher.Versuche(U"abd", 0, g));
  EXPECT_EQ(g, Formungsspeicher::KeineGlyphen());
  EXPECT_FALSE(speicher.Versuche(U"ab", 0, g));

  // A second store refreshes the entry and keeps the first result.
  speicher.Merke(text, 0, Folge(9));
  ASSERT_TRUE(speicher.Versuche(text, 0, g));
  EXPECT_EQ(g, ltr);

  // The empty run is a key like others, and it too is stored per direction.
  auto leer = Folge(3);
  speicher.Merke(std::u32string(), 1, leer);
  EXPECT_FALSE(speicher.Versuche(std::u32string(), 0, g));
  ASSERT_TRUE(speicher.Versuche(std::u32string(), 1, g));
  EXPECT_EQ(g, leer);
  auto eintraege = speicher.Eintraege();
  ASSERT_EQ(eintraege.size(), 3u);
  // An empty run is stored with the shared empty array, not with a new one.
  EXPECT_EQ(eintraege[2].Codepoints, Formungsspeicher::KeineCodepunkte());
  EXPECT_EQ(eintraege[2].Richtung, 1);
  EXPECT_EQ(eintraege[2].Text().rfind("Eintrag { Streuwert = ", 0), 0u);
  EXPECT_NE(eintraege[0].Text().find("Codepoints = [3], Glyphen = [1], Zeit = "), std::string::npos);
  EXPECT_EQ(eintraege[0], eintraege[0]);
  EXPECT_FALSE(eintraege[0] == eintraege[1]);
}

TEST(Formungsspeicher, GrenzeDerSchluessellaenge) {
  Formungsspeicher speicher;
  // One code point over the limit and exactly at it; the longer run is silently not stored.
  const std::u32string lang(513, U'x'), passt(512, U'x');
  speicher.Merke(lang, 0, Folge(1));
  speicher.Merke(passt, 0, Folge(2));
  Glyphenfolge g;
  EXPECT_FALSE(speicher.Versuche(lang, 0, g));
  EXPECT_TRUE(speicher.Versuche(passt, 0, g));
  EXPECT_EQ(speicher.Eintraege().size(), 1u);
}

TEST(Formungsspeicher, VerdraengtDenAmLaengstenUngenutzten) {
  Formungsspeicher speicher;
  // Fills all slots, run `i` in slot `i`, with run 0 the oldest.
  for (int i = 0; i < 256; ++i) speicher.Merke(Lauf(i), 0, Folge(i));
  Glyphenfolge g;
  // Run 0 is used again, so run 1 is now the oldest.
  ASSERT_TRUE(speicher.Versuche(Lauf(0), 0, g));
  // The table is full, so this store evicts one run: run 1, from slot 1.
  speicher.Merke(Lauf(256), 0, Folge(256));
  EXPECT_TRUE(speicher.Versuche(Lauf(0), 0, g));
  EXPECT_FALSE(speicher.Versuche(Lauf(1), 0, g));
  EXPECT_TRUE(speicher.Versuche(Lauf(256), 0, g));
  EXPECT_EQ((*g)[0].Glyph, 256);
  EXPECT_TRUE(speicher.Versuche(Lauf(2), 0, g));
  // The new run took the freed slot.
  EXPECT_EQ(speicher.Eintraege().size(), 256u);
  const std::u32string neu = Lauf(256);
  EXPECT_EQ(*speicher.Eintraege()[1].Codepoints, std::vector<char32_t>(neu.begin(), neu.end()));
}

TEST(Formungsspeicher, TrefferBrauchtKeinenSpeicher) {
  auto schrift = testhilfe::Lade(schriftproben::kGrund);
  const std::u32string text = U"AOA OA";
  // The first call shapes and stores, so that the counted call can be a hit.
  auto erste = schrift->Forme(text, 0);
  decltype(erste) zweite;
  EXPECT_EQ(basis::allokationen::Zaehle([&] { zweite = schrift->Forme(text, 0); }).Anforderungen, 0);
  // The same object, so the second call did not shape again.
  EXPECT_EQ(zweite, erste);
}

}  // namespace
}  // namespace varnek::text
