/*
 * Checks ExifCodec on TIFF blocks put together by TiffBauer: a well-formed block in both byte
 * orders and both TIFF variants, damaged blocks, and blocks lacking fields. Block makes the good
 * data, and most damage cases are that data with one thing altered.
 */
#include "imaging/ExifCodec.h"

#include <gtest/gtest.h>

#include "imaging/other/testhilfe/TiffBauer.h"

namespace varnek::imaging {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TiffBauer;

// IFD0 with its Exif and GPS directories; extra Exif entries come first, so they win over the usual ones.
Bytes Block(bool big, bool bigTiff, std::vector<TiffBauer::Eintrag> exifExtra = {},
            std::vector<TiffBauer::Eintrag> gps = {}) {
  TiffBauer b(big, bigTiff);
  // The aperture has type 10, which ReadRational refuses, and the lens name type 7, which
  // ReadAscii takes regardless. The explicit length 10 keeps the two trailing NULs in the text, so
  // that their removal is tested.
  std::vector<TiffBauer::Eintrag> exif = {b.Bruch(33434, {1, 250}), b.Bruch(33437, {28, 10}, 10),
                                          b.Kurz(34855, {400}),     b.Text(36867, "2024:05:06 07:08:09"),
                                          b.Bruch(37386, {50, 1}),  b.Text(42036, std::string("Objektiv\0\0", 10), 7)};
  exif.insert(exif.begin(), exifExtra.begin(), exifExtra.end());
  // The sub-directories are written first because IFD0 stores their offsets.
  const std::int64_t e = b.Ifd(exif);
  // The latitude is 47 + 22/60 + 30/3600 south, so -47.375. The longitude 8 + 30/60 has no
  // reference tag and seconds of 0/0, which count as 0, giving 8.5.
  if (gps.empty()) gps = {b.Text(1, "S"), b.Bruch(2, {47, 1, 22, 1, 30, 1}), b.Bruch(4, {8, 1, 30, 1, 0, 0})};
  const std::int64_t g = b.Ifd(gps);
  // 0xC4 in the model lies above 127 and must come back as '?'.
  const std::int64_t ifd0 =
      b.Ifd({b.Text(271, "Hersteller"), b.Text(272, "Modell \xC4"), b.Kurz(274, {6}), b.Text(305, "Programm"),
             b.Text(306, "2024:01:02 03:04:05"), b.Lang(34665, {static_cast<std::uint64_t>(e)}),
             b.Lang(34853, {static_cast<std::uint64_t>(g)})});
  b.Erstes(ifd0);
  return b.Daten();
}

TEST(ExifCodec, FieldsInEveryLayout) {
  for (const bool big : {false, true})
    for (const bool bigTiff : {false, true}) {
      SCOPED_TRACE(std::string(big ? "MM" : "II") + (bigTiff ? " BigTIFF" : ""));
      std::optional<ExifData> e;
      ASSERT_TRUE(ExifCodec::TryDecode(Block(big, bigTiff), e));
      ASSERT_TRUE(e);
      EXPECT_EQ(e->Make, "Hersteller");
      EXPECT_EQ(e->Model, "Modell ?");
      EXPECT_EQ(e->LensModel, "Objektiv");
      EXPECT_EQ(e->Orientation, 6);
      EXPECT_EQ(e->DateTime, "2024:01:02 03:04:05");
      EXPECT_EQ(e->DateTimeOriginal, "2024:05:06 07:08:09");
      EXPECT_EQ(e->ExposureTime, (ExifRational{1, 250}));
      EXPECT_DOUBLE_EQ(e->ExposureTime->Value(), 0.004);
      // An aperture stored as SRATIONAL is not read.
      EXPECT_EQ(e->FNumber, std::nullopt);
      EXPECT_EQ(e->Iso, 400);
      EXPECT_EQ(e->FocalLength, (ExifRational{50, 1}));
      EXPECT_EQ(e->Software, "Programm");
      ASSERT_TRUE(e->GpsLatitude);
      EXPECT_DOUBLE_EQ(e->GpsLatitude->DecimalDegrees(), -47.375);
      // No longitude reference: north, so positive.
      ASSERT_TRUE(e->GpsLongitude);
      EXPECT_EQ(e->GpsLongitude->Reference, "N");
      EXPECT_DOUBLE_EQ(e->GpsLongitude->DecimalDegrees(), 8.5);
    }
}

TEST(ExifCodec, DamageGivesFalse) {
  // Needed only to encode the offset for the GPS case below.
  TiffBauer b(false, false);
  const Bytes gut = Block(false, false);
  // Six bytes ahead of the TIFF header, so the block no longer starts with it.
  Bytes exifVorsatz = {'E', 'x', 'i', 'f', 0, 0};
  exifVorsatz.insert(exifVorsatz.end(), gut.begin(), gut.end());
  Bytes abgeschnitten(gut.begin(), gut.begin() + 40);
  Bytes ifdDraussen = gut;
  // Byte 4 is the low byte of the IFD0 offset in a little-endian classic header.
  ifdDraussen[4] = 0xF0;
  const struct {
    const char* name;
    Bytes daten;
  } faelle[] = {
      {"Exif-Vorsatz", exifVorsatz},
      {"abgeschnitten", abgeschnitten},
      {"IFD0 ausserhalb", ifdDraussen},
      {"GPS-Werte ausserhalb", Block(false, false, {}, {{2, 5, 3, b.Zahlen({0x7FFFFFF0}, 4)}})},
      {"ISO vom Typ DOUBLE", Block(false, false, {{34855, 12, 1, Bytes(8, 0)}})},
      {"leer", {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Starts filled, so that the check for none proves that TryDecode clears the old record.
    std::optional<ExifData> e = ExifData{};
    EXPECT_FALSE(ExifCodec::TryDecode(f.daten, e));
    EXPECT_FALSE(e);
  }
  // The first value of tag 34665 is the Exif directory's offset, here beyond the data.
  TiffBauer c(true, false);
  c.Erstes(c.Ifd({c.Lang(34665, {100000})}));
  std::optional<ExifData> e;
  EXPECT_FALSE(ExifCodec::TryDecode(c.Daten(), e));
}

TEST(ExifCodec, AbsentFieldsAreNone) {
  TiffBauer b(true, false);
  // A rational with 8 bytes but too few left for them, a GPS value of two numbers, an empty text.
  const std::int64_t g = b.Ifd({b.Bruch(2, {1, 1, 2, 1}), b.Text(3, "W"), b.Bruch(4, {1, 1, 0, 1, 0, 1})});
  // Kurz without values makes an entry of Count 0, the case ErsterWert turns into none before it
  // reads.
  b.Erstes(b.Ifd({b.Text(271, ""), b.Kurz(274, {}), b.Lang(34853, {static_cast<std::uint64_t>(g)})}));
  std::optional<ExifData> e;
  ASSERT_TRUE(ExifCodec::TryDecode(b.Daten(), e));
  EXPECT_EQ(e->Make, std::nullopt);
  EXPECT_EQ(e->Orientation, std::nullopt);
  EXPECT_EQ(e->GpsLatitude, std::nullopt);
  ASSERT_TRUE(e->GpsLongitude);
  // 1 degree, 0 minutes and 0 seconds with reference "W".
  EXPECT_DOUBLE_EQ(e->GpsLongitude->DecimalDegrees(), -1.0);
  // IFD0 has no tag 34665 here, so the fields of the Exif directory are not even looked for.
  EXPECT_EQ(e->LensModel, std::nullopt);
  EXPECT_EQ((ExifRational{3, 0}).Value(), 0.0);
  // A rational needs its 8 bytes: 4 before the end give none, not a failed record.
  const Bytes d(16, 1);
  // Offset 12 of 16 leaves 4 bytes, offset 8 leaves exactly the 8 needed. With each byte 1, both
  // numbers are 0x01010101 in either byte order.
  const TiffDirectory::Directory v = {{33434, TiffTagEntry{5, 1, 12, false}}, {33437, TiffTagEntry{5, 1, 8, false}}};
  EXPECT_EQ(ExifCodec::ReadRational(d, v, 33434, true), std::nullopt);
  EXPECT_EQ(ExifCodec::ReadRational(d, v, 33437, true), (ExifRational{0x01010101, 0x01010101}));
  EXPECT_EQ((ExifData{}).Text(),
            "ExifData { Make = , Model = , LensModel = , Orientation = , DateTime = , DateTimeOriginal = , "
            "ExposureTime = , FNumber = , Iso = , FocalLength = , GpsLatitude = , GpsLongitude = , Software =  }");
}

}  // namespace
}  // namespace varnek::imaging
