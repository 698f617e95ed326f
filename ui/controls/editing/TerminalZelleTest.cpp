// Terminal colours and cells: kinds, text forms, equality and the wrapping hash.
#include "ui/controls/editing/TerminalZelle.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnek::ui {
namespace {

TEST(TerminalFarbe, ArtenUndText) {
  struct Fall {
    std::uint32_t wert;
    bool vorgabe, palette, rgb;
  };
  // A kind of 0 is the default even with colour bits set below it; the kinds 3 and 0xFF match none
  // of the three questions.
  for (const Fall f : {Fall{0x00ABCDEF, true, false, false}, Fall{0x01000007, false, true, false},
                       Fall{0x02112233, false, false, true}, Fall{0x03000000, false, false, false},
                       Fall{0xFF123456, false, false, false}}) {
    const TerminalFarbe c{f.wert};
    EXPECT_EQ(c.IstVorgabe(), f.vorgabe) << f.wert;
    EXPECT_EQ(c.IstPalette(), f.palette) << f.wert;
    EXPECT_EQ(c.IstRgb(), f.rgb) << f.wert;
    EXPECT_EQ(std::hash<TerminalFarbe>()(c), f.wert);
  }
  // 16777223 is 0x01000000 + 7: Wert shows the whole word, Index and Rgb only their own bits.
  EXPECT_EQ(TerminalFarbe{0x01000007}.Text(),
            "TerminalFarbe { Wert = 16777223, IstVorgabe = False, IstPalette = True, IstRgb = False, Index = 7, "
            "Rgb = 7 }");
}

TEST(TerminalZelle, TextGleichheitUndHash) {
  // Schwach | Geschuetzt is 2 + 1024 = 1026, the number the worked formula below adds for the
  // attributes.
  TerminalZelle a{-1, TerminalMerkmale::Schwach | TerminalMerkmale::Geschuetzt, {0x02FF0000}, {0}, 4};
  EXPECT_TRUE(a.IstFortsetzung());
  EXPECT_EQ(a.Text(),
            "TerminalZelle { Zeichen = -1, Merkmale = Schwach, Geschuetzt, Vordergrund = TerminalFarbe { Wert = "
            "50266112, IstVorgabe = False, IstPalette = False, IstRgb = True, Index = 0, Rgb = 16711680 }, "
            "Hintergrund = TerminalFarbe { Wert = 0, IstVorgabe = True, IstPalette = False, IstRgb = False, Index = "
            "0, Rgb = 0 }, Verweis = 4, IstFortsetzung = True }");
  TerminalZelle b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  b.Verweis = 5;
  EXPECT_NE(a, b);
  // Verweis is added last, so raising it by 1 moves the hash by exactly 1; this inequality does
  // not hang on chance.
  EXPECT_NE(a.Hash(), b.Hash());
  // Extreme values wrap without undefined behaviour.
  TerminalZelle c{std::numeric_limits<std::int32_t>::max(),
                  static_cast<TerminalMerkmale>(0xFFFF),
                  {0xFFFFFFFF},
                  {0xFFFFFFFF},
                  std::numeric_limits<std::int32_t>::min()};
  (void)c.Hash();
  // The formula, worked in 64 bits and cut to 32.
  const std::int64_t m = -1521134295;
  std::uint32_t h = static_cast<std::uint32_t>(-1);
  // A 32-bit value times m stays below 2^63 in size, so the signed product cannot overflow, and
  // its low 32 bits are those of the unsigned calculation.
  h = static_cast<std::uint32_t>(std::int64_t(h) * m + 1026);
  h = static_cast<std::uint32_t>(std::int64_t(h) * m + 0x02FF0000);
  // The default background adds 0, yet its multiplication still counts.
  h = static_cast<std::uint32_t>(std::int64_t(h) * m + 0);
  h = static_cast<std::uint32_t>(std::int64_t(h) * m + 4);
  EXPECT_EQ(static_cast<std::uint32_t>(a.Hash()), h);
  // The comma after Keine shows that no other name follows it.
  EXPECT_NE(TerminalZelle{}.Text().find("Merkmale = Keine,"), std::string::npos);
}

}  // namespace
}  // namespace varnek::ui
