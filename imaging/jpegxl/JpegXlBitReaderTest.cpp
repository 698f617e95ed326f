/*
 * Checks the bit order and the width limit of the reader on six fixed bytes.
 */
#include "imaging/jpegxl/JpegXlBitReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/jpegxl/JpegXlContainer.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using Bytes = std::vector<std::uint8_t>;

// 0xB5 is 1011 0101, taken from the right: 1, then 010, then 1011. The 33-bit request fails on its
// width before the exhausted stream matters.
TEST(JpegXlBitReader, ReadsLeastSignificantBitFirst) {
  const Bytes b = {0xB5, 0x0F, 0xFF, 0xFF, 0xFF, 0x01};
  JpegXlBitReader r(b);
  EXPECT_EQ(r.Read(0), 0u);
  EXPECT_EQ(r.Read(1), 1u);
  EXPECT_EQ(r.Read(3), 2u);
  EXPECT_EQ(r.Read(4), 0xBu);
  EXPECT_EQ(r.Read(32), 0xFFFFFF0Fu);
  EXPECT_EQ(r.Read(8), 0x01u);
  EXPECT_EQ(r.Position(), r.BitCount());
  ASSERT_EQ(ErwarteFehler<basis::DatenFehler>([&] { r.Read(33); }),
            "JPEG XL: 33 Bits sind keine gueltige Leseanforderung.");
}

}  // namespace
}  // namespace varnek::imaging
