/*
 * Checks the block-size table against its own reverse lookup, the sub-sizes against a list of
 * expected results, and the transform classes against worked values. The expected results are
 * written out by hand, so they do not lean on the code under test. Values one past the end of each
 * enum must throw.
 */
#include "imaging/av1/Av1Partition.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "basis/Fehler.h"

namespace varnek::imaging {
namespace {

using B = Av1BlockSize;
using P = Av1PartitionType;

TEST(Av1Partition, SizesAndLookup) {
  for (std::int32_t i = 0; i < 22; ++i) {
    const auto b = static_cast<B>(i);
    // A round trip through both directions proves that no two entries share the same sides, since
    // Find returns the first match.
    EXPECT_EQ(Av1Partition::Find(Av1Partition::Width(b), Av1Partition::Height(b)), b) << i;
  }
  EXPECT_EQ(Av1Partition::Width(B::Block64x16), 64);
  EXPECT_EQ(Av1Partition::Height(B::Block64x16), 16);
  // A ratio of 1:8 has no block size, and neither has 128x32, although each side occurs in other
  // sizes.
  EXPECT_EQ(Av1Partition::Find(4, 32), std::nullopt);
  EXPECT_EQ(Av1Partition::Find(128, 32), std::nullopt);
  EXPECT_THROW(Av1Partition::Width(static_cast<B>(22)), basis::BereichFehler);
}

// Rows of the reference's sub-size table, and the cases it marks invalid.
TEST(Av1Partition, SubsizeMatchesTheReferenceTable) {
  struct Fall {
    P teilung;
    B block;
    std::optional<B> ergebnis;
  };
  // An empty result has several causes: a side under 4 (8x8 in four strips), a shape without a
  // block size (128x128 in four), or an A or B type on a block under 16, where 8x4 itself would
  // exist.
  const std::vector<Fall> faelle = {
      {P::None, B::Block8x8, B::Block8x8},
      {P::Horizontal, B::Block8x8, B::Block8x4},
      {P::Vertical, B::Block128x128, B::Block64x128},
      {P::Split, B::Block8x8, B::Block4x4},
      {P::Split, B::Block128x128, B::Block64x64},
      {P::HorizontalA, B::Block128x128, B::Block128x64},
      {P::HorizontalB, B::Block16x16, B::Block16x8},
      {P::VerticalA, B::Block32x32, B::Block16x32},
      {P::VerticalB, B::Block64x64, B::Block32x64},
      {P::Horizontal4, B::Block64x64, B::Block64x16},
      {P::Horizontal4, B::Block16x16, B::Block16x4},
      {P::Vertical4, B::Block32x32, B::Block8x32},
      {P::Vertical4, B::Block16x16, B::Block4x16},
      {P::Horizontal, B::Block4x4, std::nullopt},
      {P::Split, B::Block4x4, std::nullopt},
      {P::HorizontalA, B::Block8x8, std::nullopt},
      {P::VerticalB, B::Block8x8, std::nullopt},
      {P::Horizontal4, B::Block8x8, std::nullopt},
      {P::Vertical4, B::Block128x128, std::nullopt},
      {P::Horizontal4, B::Block128x128, std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Av1Partition::Subsize(f.teilung, f.block), f.ergebnis)
        << static_cast<int>(f.teilung) << " " << static_cast<int>(f.block);
  EXPECT_THROW(Av1Partition::Subsize(static_cast<P>(10), B::Block8x8), basis::BereichFehler);
}

TEST(Av1TransformSizeInfo, SquareClasses) {
  struct Fall {
    Av1TransformSize groesse;
    std::int32_t quadrat;
    std::int32_t hoch;
    std::int32_t kontext;
  };
  // The context column is the rounded-up mean of the two before it: Tx4x16 has 0 and 2, hence 1.
  const std::vector<Fall> faelle = {
      {Av1TransformSize::Tx4x4, 0, 0, 0},   {Av1TransformSize::Tx8x4, 0, 1, 1},   {Av1TransformSize::Tx4x16, 0, 2, 1},
      {Av1TransformSize::Tx32x32, 3, 3, 3}, {Av1TransformSize::Tx16x64, 2, 4, 3}, {Av1TransformSize::Tx64x64, 4, 4, 4},
      {Av1TransformSize::Tx32x8, 1, 3, 2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.groesse));
    EXPECT_EQ(Av1TransformSizeInfo::Square(f.groesse), f.quadrat);
    EXPECT_EQ(Av1TransformSizeInfo::SquareUp(f.groesse), f.hoch);
    EXPECT_EQ(Av1TransformSizeInfo::SizeContext(f.groesse), f.kontext);
  }
  EXPECT_THROW(Av1TransformSizeInfo::Square(static_cast<Av1TransformSize>(19)), basis::BereichFehler);
}

}  // namespace
}  // namespace varnek::imaging
