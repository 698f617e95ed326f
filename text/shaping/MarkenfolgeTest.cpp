// Long runs of marks and ligatures: each shaper handles them in one pass (a walk back to the
// base per mark made 100,000 marks take 22 s), and a long run shapes its start exactly as
// the start alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/shaping/Formungsschriften.inc"
#include "text/shaping/Komplexschriften.inc"
#include "text/shaping/TextShaper.h"
#include "text/shaping/testhilfe/Probebau.h"

namespace varnek::text {
namespace {

struct Fall {
  const char* name;
  const unsigned char* daten;
  unsigned long laenge;
  std::u32string anfang;  // once
  std::u32string muster;  // repeated
  std::int32_t richtung;
};

// Glyphs in logical order.
std::vector<ShapedGlyph> Logisch(std::vector<ShapedGlyph> g, std::int32_t richtung) {
  if (richtung == 1) std::reverse(g.begin(), g.end());
  return g;
}

TEST(Markenfolge, LangeLaeufeInEinemGang) {
  const Fall faelle[] = {
      {"Latein, Akzente auf a", kLatein, sizeof kLatein, U"a", U"\u0301", 0},
      {"Latein, Ligaturen fi", kLatein, sizeof kLatein, U"", U"fi", 0},
      {"Latein, Akut und Gravis", kLatein, sizeof kLatein, U"o", U"\u0301\u0300", 0},
      {"Latein, Unterpunkte", kLatein, sizeof kLatein, U"c", U"\u0323", 0},
      {"Arabisch, Fatha auf Beh", kArabisch, sizeof kArabisch, U"\u0628", U"\u064E", 1},
      {"Devanagari, Anusvara auf Ka", kIndisch, sizeof kIndisch, U"\u0915", U"\u0902", 0},
      {"Thai mit Ankern", kThai, sizeof kThai, U"\u0E01", U"\u0E34\u0E48", 0},
      {"Thai ohne Anker", kThaiOhneAnker, sizeof kThaiOhneAnker, U"\u0E01", U"\u0E34\u0E48\u0E38", 0},
  };
  constexpr std::size_t kLang = 200000, kKurz = 60;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto font = probe::Laden(f.daten, f.laenge);
    std::u32string text = f.anfang;
    while (text.size() < kLang) text += f.muster;
    const auto lang =
        Logisch(TextShaper::ShapeVisual(std::span<const char32_t>(text), font, f.richtung, true), f.richtung);
    const std::u32string kurzText = text.substr(0, kKurz);
    const auto kurz =
        Logisch(TextShaper::ShapeVisual(std::span<const char32_t>(kurzText), font, f.richtung, true), f.richtung);
    ASSERT_GT(lang.size(), kurz.size());
    ASSERT_GT(kurz.size(), 4u);
    // the short run's last glyph may still join what follows it in the long run
    for (std::size_t i = 0; i + 1 < kurz.size(); ++i) ASSERT_EQ(lang[i].Text(), kurz[i].Text()) << i;
    EXPECT_LT(lang.back().Cluster, static_cast<std::int32_t>(text.size()));
  }
}

}  // namespace
}  // namespace varnek::text
