/*
 * Writes small fonts and reads the bytes back to check directory order, padding, checksums, search
 * fields and the head adjustment. Offsets are worked out by hand from a 12-byte header and 16
 * bytes per directory entry.
 */
#include "fonts/SfntWriter.h"

#include <gtest/gtest.h>

#include "fonts/testhilfe/TestHilfen.h"

namespace varnek::fonts {
namespace {

using namespace test;

std::string TagBei(const Bytes& d, std::size_t i) {
  return std::string(d.begin() + 12 + 16 * i, d.begin() + 16 + 16 * i);
}

TEST(SfntWriter, SortsByTagAndPads) {
  auto d = SfntWriter::Write(
      0x00010000,
      {{"name", Bytes{1, 2, 3, 4, 5}}, {"head", Head()}, {"cmap", Bytes{9}}, {"OS/2", {}}, {"cvt", Bytes{7, 7}}});
  ASSERT_EQ(lesen::U16(d, 4), 5);
  EXPECT_EQ(TagBei(d, 0), "OS/2") << "upper case sorts first";
  EXPECT_EQ(TagBei(d, 1), "cmap");
  EXPECT_EQ(TagBei(d, 2), "cvt ") << "a 3-character tag gets a blank";
  EXPECT_EQ(TagBei(d, 3), "head");
  EXPECT_EQ(TagBei(d, 4), "name");
  // name: 5 bytes, 3 zero bytes after it, length 5, checksum with the missing bytes as zero
  std::size_t r = 12 + 16 * 4;
  std::uint32_t o = lesen::U32(d, static_cast<std::int64_t>(r + 8));
  EXPECT_EQ(lesen::U32(d, static_cast<std::int64_t>(r + 12)), 5u);
  EXPECT_EQ(o % 4, 0u);
  // The five bytes sum as two big-endian words, 01 02 03 04 and 05 00 00 00.
  EXPECT_EQ(lesen::U32(d, static_cast<std::int64_t>(r + 4)), 0x01020304u + 0x05000000u);
  EXPECT_EQ(d.size(), o + 8u);
  EXPECT_EQ(d[o + 5] | d[o + 6] | d[o + 7], 0);
  EXPECT_EQ(lesen::U32(d, 12 + 8), 12u + 16 * 5) << "the empty OS/2 table comes first, at the end of the directory";
}

// For three tables the largest power of two is 2: range 2 * 16 = 32, selector 1, shift 48 - 32 =
// 16. With none, the range stays 16 and the shift 0 - 16 wraps to 0xFFF0.
TEST(SfntWriter, SearchFields) {
  struct Fall {
    std::size_t anzahl;
    Suchfelder erwartet;
  };
  for (const auto& f : std::vector<Fall>{
           {0, {16, 0, 0xFFF0}}, {1, {16, 0, 0}}, {3, {32, 1, 16}}, {16, {256, 4, 0}}, {17, {256, 4, 16}}}) {
    SCOPED_TRACE(f.anzahl);
    std::vector<SfntWriter::Tabelle> t;
    for (std::size_t i = 0; i < f.anzahl; ++i) t.push_back({"t" + std::to_string(100 + i), Bytes{1}});
    auto d = SfntWriter::Write(1, t);
    EXPECT_EQ((Suchfelder{lesen::U16(d, 6), lesen::U16(d, 8), lesen::U16(d, 10)}), f.erwartet);
    // Each table costs 16 bytes of directory and one byte padded to 4.
    EXPECT_EQ(d.size(), 12 + 20 * f.anzahl);
  }
}

TEST(SfntWriter, HeadAdjustment) {
  auto head = Head();
  // A stale adjustment in the input, which must not affect the sums below.
  Setze32(head, 8, 0x12345678);
  auto d = SfntWriter::Write(0x00010000, {{"head", head}, {"maxp", Maxp(3)}, {"head", Head(7)}});
  EXPECT_EQ(SfntWriter::Checksum(d, 0, d.size()), 0xB1B0AFBAu);
  std::uint32_t o = lesen::U32(d, 12 + 8);
  auto ohne = head;
  Setze32(ohne, 8, 0);
  EXPECT_EQ(lesen::U32(d, 12 + 4), SfntWriter::Checksum(ohne, 0, ohne.size())) << "checksum with the adjustment zeroed";
  // Offset 18 holds the units per em, which tells the two heads apart: the second was made with 7.
  EXPECT_EQ(lesen::U16(d, o + 18), 1000) << "equal tags keep their order; the first head gets the adjustment";
  EXPECT_EQ(TagBei(d, 1), "head");

  auto kurz = SfntWriter::Write(1, {{"head", Bytes(11, 0xAA)}});
  // Bytes 8 to 10 keep their 0xAA, and the fourth byte read is padding.
  EXPECT_EQ(lesen::U32(kurz, 12 + 16 + 8), 0xAAAAAA00u) << "a head shorter than 12 bytes is left alone";
}

}  // namespace
}  // namespace varnek::fonts
