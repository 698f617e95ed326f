/*
 * Pins the built-in profile byte by byte, then checks that the project's own reader and color
 * transform understand it, and finally tests the data sharing in Assemble with small made-up tags.
 * The expected offsets are literals that follow from the layout rules, so a change to a text, the
 * tag order or the padding shifts them and must be carried through the table and the ranges below.
 */
#include "imaging/other/IccStandardProfiles.h"

#include <gtest/gtest.h>

#include "imaging/other/IccColorTransform.h"
#include "imaging/other/IccProfile.h"

namespace varnek::imaging {
namespace {

// Big-endian like WriteUInt32, and unchecked: pos + 4 must lie within b.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t pos) {
  return std::uint32_t(b[pos]) << 24 | std::uint32_t(b[pos + 1]) << 16 | std::uint32_t(b[pos + 2]) << 8 | b[pos + 3];
}

std::string Zeichen(const std::vector<std::uint8_t>& b, std::size_t pos, std::size_t n) {
  return std::string(b.begin() + std::ptrdiff_t(pos), b.begin() + std::ptrdiff_t(pos + n));
}

TEST(IccStandardProfiles, BytesDesEingebautenProfils) {
  const std::vector<std::uint8_t> b = IccStandardProfiles::BuildMatrixTrcRgb();
  // ASSERT, not EXPECT, since the reads below index up to byte 575 without a check.
  ASSERT_EQ(b.size(), 576u);
  EXPECT_EQ(U32(b, 0), 576u);
  EXPECT_EQ(U32(b, 8), 0x02400000u);
  EXPECT_EQ(Zeichen(b, 12, 12), "mntrRGB XYZ ");
  EXPECT_EQ(Zeichen(b, 36, 4), "acsp");
  EXPECT_EQ(U32(b, 68), 0x0000F6D6u);
  EXPECT_EQ(U32(b, 72), 0x00010000u);
  EXPECT_EQ(U32(b, 76), 0x0000D32Du);
  EXPECT_EQ(U32(b, 128), 9u);
  // Every byte of the header not named is zero.
  for (std::size_t i = 0; i < 128; ++i) {
    const bool benannt = (i < 4) || (i >= 8 && i < 24) || (i >= 36 && i < 40) || (i >= 68 && i < 80);
    if (!benannt) {
      EXPECT_EQ(b[i], 0) << "Byte " << i;
    }
  }
  struct Eintrag {
    const char* signatur;
    std::uint32_t versatz, laenge;
  };
  // Each new offset is the previous one plus its length rounded up to 4: 240 + 116 = 356, 436 + 16
  // = 452, and 452 + 124 = 576 is the file size.
  const Eintrag tabelle[] = {{"desc", 240, 113}, {"wtpt", 356, 20}, {"rXYZ", 376, 20},
                             {"gXYZ", 396, 20},  {"bXYZ", 416, 20}, {"rTRC", 436, 14},
                             {"gTRC", 436, 14},  {"bTRC", 436, 14}, {"cprt", 452, 122}};
  for (std::size_t i = 0; i < 9; ++i) {
    const std::size_t pos = 132 + 12 * i;
    EXPECT_EQ(Zeichen(b, pos, 4), tabelle[i].signatur);
    EXPECT_EQ(U32(b, pos + 4), tabelle[i].versatz) << tabelle[i].signatur;
    EXPECT_EQ(U32(b, pos + 8), tabelle[i].laenge) << tabelle[i].signatur;
  }
  // Fixed-point words with 16 fraction bits, for example 0.436066 * 65536 = 28578.02, stored as
  // 0x6FA2.
  const std::pair<std::size_t, std::array<std::uint32_t, 3>> xyz[] = {{356, {0xF6D6, 0x10000, 0xD32D}},
                                                                      {376, {0x6FA2, 0x38F5, 0x0390}},
                                                                      {396, {0x6299, 0xB785, 0x18DA}},
                                                                      {416, {0x24A0, 0x0F85, 0xB6CF}}};
  for (const auto& [pos, werte] : xyz) {
    EXPECT_EQ(Zeichen(b, pos, 8), std::string("XYZ \0\0\0\0", 8));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(U32(b, pos + 8 + 4 * k), werte[k]) << pos;
  }
  // The explicit length keeps the embedded NULs; 16 covers the 14 curve bytes and 2 of padding.
  EXPECT_EQ(Zeichen(b, 436, 16), std::string("curv\0\0\0\0\0\0\0\1\x02\x33\0\0", 16));
  EXPECT_EQ(Zeichen(b, 240, 8), std::string("desc\0\0\0\0", 8));
  // The count at 240 + 8 includes the NUL: 22 characters give 23.
  EXPECT_EQ(U32(b, 248), 23u);
  EXPECT_EQ(Zeichen(b, 252, 23), std::string("sRGB (Varnek built-in)\0", 23));
  EXPECT_EQ(U32(b, 460), 32u);
  EXPECT_EQ(Zeichen(b, 464, 32), std::string("Public Domain ? frei verwendbar\0", 32));
  // After the texts only zeros: the empty Unicode and ScriptCode parts and the padding.
  for (std::size_t i = 275; i < 356; ++i) EXPECT_EQ(b[i], 0) << i;
  for (std::size_t i = 496; i < 576; ++i) EXPECT_EQ(b[i], 0) << i;
  // A second call must give the same bytes, so nothing variable such as a creation time may enter
  // the profile.
  EXPECT_EQ(IccStandardProfiles::BuildMatrixTrcRgb(), b);
}

TEST(IccStandardProfiles, GelesenUndUmgerechnet) {
  const IccProfile p = IccProfile::Parse(IccStandardProfiles::BuildMatrixTrcRgb());
  EXPECT_EQ(p.DeviceClass(), IccDeviceClass::Display);
  EXPECT_EQ(p.ColorSpace(), IccColorSpace::Rgb);
  EXPECT_EQ(p.ConnectionSpace(), IccColorSpace::Xyz);
  EXPECT_EQ(p.VersionMajor(), 2);
  EXPECT_EQ(p.VersionMinor(), 4);
  EXPECT_TRUE(p.HasMatrixTrc());
  EXPECT_EQ(p.TextOf("desc"), "sRGB (Varnek built-in)");
  EXPECT_EQ(p.TextOf("cprt"), "Public Domain ? frei verwendbar");
  EXPECT_EQ(p.Text(), "sRGB (Varnek built-in) \xE2\x80\x94 Display, Rgb (3 Kanaele) nach Xyz, v2.4");
  const auto t = IccColorTransform::FromMatrixTrc(&p);
  ASSERT_TRUE(t.has_value());
  // Exact comparison works because 563 / 256 is a binary fraction; 2.2 itself would not match.
  EXPECT_EQ(t->Curves()[1].Gamma(), 563 / 256.0);
}

TEST(IccStandardProfiles, AssembleTeiltGleicheTags) {
  const std::vector<std::uint8_t> eins{1, 2, 3, 4, 5};
  const std::vector<std::uint8_t> b =
      IccStandardProfiles::Assemble("scnr", "GRAY", "Lab ", {{"aaaa", eins}, {"bbbb", {9}}, {"cccc", eins}});
  // Header and count, three entries, then 5 bytes padded to 8 and 1 byte padded to 4: 180 in all.
  // The repeated tag adds no data.
  EXPECT_EQ(b.size(), 132u + 36 + 8 + 4);
  EXPECT_EQ(U32(b, 132 + 4), 168u);
  EXPECT_EQ(U32(b, 144 + 4), 176u);
  EXPECT_EQ(U32(b, 156 + 4), 168u);
  // The table gives the true length, not the padded 8.
  EXPECT_EQ(U32(b, 156 + 8), 5u);
  const IccProfile p = IccProfile::Parse(b);
  EXPECT_EQ(p.ColorSpace(), IccColorSpace::Gray);
  EXPECT_EQ(p.ConnectionSpace(), IccColorSpace::Lab);
}

}  // namespace
}  // namespace varnek::imaging
