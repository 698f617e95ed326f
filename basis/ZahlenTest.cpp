/*
 * Fixes the exact text of written numbers and the limits of the strict readers. The samples sit on
 * the edges, such as the smallest 64-bit integer and the first value too large.
 */
#include "basis/Zahlen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basis/Fehler.h"

namespace varnek::basis {
namespace {

TEST(Zahlen, Text) {
  EXPECT_EQ(ZahlText(0.1), "0.1");
  EXPECT_EQ(ZahlText(-2.5), "-2.5");
  EXPECT_EQ(ZahlText(1e20), "1e+20");
  EXPECT_EQ(ZahlText(std::nan("")), "NaN");
  EXPECT_EQ(Dezimal(12.46, 1, ','), "12,5");
  EXPECT_EQ(Dezimal(0.04, 1, ','), "0,0");
  // Negative zero after rounding loses its sign.
  EXPECT_EQ(Dezimal(-0.04, 1), "0.0");
  EXPECT_EQ(Dezimal(1023.95, 1, ','), "1024,0");
  EXPECT_EQ(Dezimal(7, 0), "7");
}

TEST(Zahlen, StrengesLesen) {
  EXPECT_EQ(LiesNatuerlich("18080"), 18080u);
  EXPECT_EQ(LiesNatuerlich("007"), 7u);
  // Blanks, signs, fractions, overflow and non-ASCII digits each yield no value rather than a
  // partial one.
  for (const char* schlecht : {"", " 1", "1 ", "+1", "-1", "1.0", "18446744073709551616", "１"})
    EXPECT_FALSE(LiesNatuerlich(schlecht)) << schlecht;
  EXPECT_EQ(LiesGanzzahl("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(LiesGanzzahl("9223372036854775808"));
  EXPECT_FALSE(LiesGanzzahl("-"));
  EXPECT_EQ(LiesZahl("2.5e3"), 2500.0);
  EXPECT_FALSE(LiesZahl("2,5"));
  EXPECT_FALSE(LiesZahl("+1"));
  EXPECT_EQ(LiesHex("fF10"), 0xFF10u);
  EXPECT_FALSE(LiesHex("0x10"));
  // One digit more than 64 bits can hold.
  EXPECT_FALSE(LiesHex("11111111111111111"));
}

}  // namespace
}  // namespace varnek::basis
