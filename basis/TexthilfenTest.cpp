#include "basis/Texthilfen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace varnek::basis {
namespace {

TEST(Texthilfen, BuchstabenfallAscii) {
  EXPECT_EQ(KleinAscii("HTTPS://Fristwerk.ZIP"), "https://fristwerk.zip");
  EXPECT_EQ(KleinAscii("ÄÖÜ"), "ÄÖÜ");  // UTF-8 bytes stay
  EXPECT_TRUE(GleichOhneFallAscii("Content-Length", "content-LENGTH"));
  EXPECT_FALSE(GleichOhneFallAscii("Ä", "ä"));
  EXPECT_FALSE(GleichOhneFallAscii("ab", "abc"));
  EXPECT_FALSE(GleichOhneFallAscii("[", "{"));  // 0x5B and 0x7B differ by 32 but are no letters
  EXPECT_TRUE(EndetMitOhneFallAscii("paket.ZIP", ".zip"));
  EXPECT_FALSE(EndetMitOhneFallAscii("zip", ".zip"));
}

TEST(Texthilfen, Hex) {
  const std::vector<std::uint8_t> b = {0x00, 0xAB, 0x7F};
  EXPECT_EQ(Hex(b), "00ab7f");
  EXPECT_EQ(Hex(b, true), "00AB7F");
  EXPECT_EQ(Hex(b.data(), 2), "00ab");
  EXPECT_EQ(Hex(std::vector<std::uint8_t>{}), "");
}

TEST(Texthilfen, Getrimmt) {
  EXPECT_EQ(Getrimmt("\t a b \u00A0\u3000"), "a b");
  EXPECT_EQ(Getrimmt("   "), "");
  EXPECT_EQ(Getrimmt("é"), "é");
  // The ASCII form leaves other white space alone.
  EXPECT_EQ(GetrimmtAscii(" \t\r\n\v\fa b\r\n"), "a b");
  EXPECT_EQ(GetrimmtAscii("\u00A0a\u00A0"), "\u00A0a\u00A0");
  EXPECT_EQ(GetrimmtAscii(" \t "), "");
}

}  // namespace
}  // namespace varnek::basis
