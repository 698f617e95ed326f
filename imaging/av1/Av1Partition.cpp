/*
 * One table of widths and heights carries the block side: an enum value indexes it directly, and a
 * pair of sides is searched for in it. Splitting a block computes the sides of a part and searches
 * for them, so a shape the table lacks counts as an impossible partition. The transform classes
 * come from the log2 sides that Av1InverseTransform gives. Enum values outside their range throw
 * BereichFehler before they reach a table.
 */
#include "imaging/av1/Av1Partition.h"

#include <algorithm>
#include <array>
#include <string>

#include "basis/Fehler.h"
#include "imaging/av1/Av1InverseTransform.h"

namespace varnek::imaging {

namespace {

struct Masse {
  std::int32_t breite;
  std::int32_t hoehe;
};

// The position is the numeric value of Av1BlockSize, so the order must follow the enumerators,
// with the 1:4 and 4:1 shapes last, from index 16.
constexpr std::array<Masse, 22> blockmasse{
    {{4, 4},   {4, 8},   {8, 4},    {8, 8},    {8, 16},    {16, 8}, {16, 16}, {16, 32}, {32, 16}, {32, 32}, {32, 64},
     {64, 32}, {64, 64}, {64, 128}, {128, 64}, {128, 128}, {4, 16}, {16, 4},  {8, 32},  {32, 8},  {16, 64}, {64, 16}}};

const Masse& MasseVon(Av1BlockSize b) {
  const auto i = static_cast<std::int32_t>(b);
  if (i < 0 || i >= static_cast<std::int32_t>(blockmasse.size()))
    throw basis::BereichFehler("AV1: Blockgroesse 0 bis 21.", "blockSize", std::to_string(i));
  return blockmasse[static_cast<std::size_t>(i)];
}

void PruefeGroesse(Av1TransformSize s) {
  const auto i = static_cast<std::int32_t>(s);
  if (i < 0 || i > 18) throw basis::BereichFehler("AV1: Transformgroesse 0 bis 18.", "txSize", std::to_string(i));
}

}  // namespace

std::int32_t Av1Partition::Width(Av1BlockSize b) { return MasseVon(b).breite; }
std::int32_t Av1Partition::Height(Av1BlockSize b) { return MasseVon(b).hoehe; }

std::optional<Av1BlockSize> Av1Partition::Find(std::int32_t width, std::int32_t height) noexcept {
  for (std::size_t i = 0; i < blockmasse.size(); ++i)
    if (blockmasse[i].breite == width && blockmasse[i].hoehe == height)
      return static_cast<Av1BlockSize>(static_cast<std::int32_t>(i));
  return std::nullopt;
}

// Horizontal4 turns 64x64 into 64x16; on 128x128 it would need 128x32, which the table lacks, so
// the result is empty.
std::optional<Av1BlockSize> Av1Partition::Subsize(Av1PartitionType partition, Av1BlockSize b) {
  const auto [w, h] = MasseVon(b);
  Masse teil{w, h};
  bool dreiteilig = false;
  switch (partition) {
    case Av1PartitionType::None: break;
    case Av1PartitionType::HorizontalA:
    case Av1PartitionType::HorizontalB: dreiteilig = true; [[fallthrough]];
    case Av1PartitionType::Horizontal: teil = {w, h / 2}; break;
    case Av1PartitionType::VerticalA:
    case Av1PartitionType::VerticalB: dreiteilig = true; [[fallthrough]];
    case Av1PartitionType::Vertical: teil = {w / 2, h}; break;
    case Av1PartitionType::Split: teil = {w / 2, h / 2}; break;
    case Av1PartitionType::Horizontal4: teil = {w, h / 4}; break;
    case Av1PartitionType::Vertical4: teil = {w / 4, h}; break;
    default:
      throw basis::BereichFehler("AV1: Aufteilung 0 bis 9.", "partition",
                                 std::to_string(static_cast<std::int32_t>(partition)));
  }
  if (teil.breite < 4 || teil.hoehe < 4) return std::nullopt;
  // The A and B types also hold two blocks of a quarter each.
  if (dreiteilig && (w < 16 || h < 16 || !Find(w / 2, h / 2))) return std::nullopt;
  return Find(teil.breite, teil.hoehe);
}

std::int32_t Av1TransformSizeInfo::Square(Av1TransformSize s) {
  PruefeGroesse(s);
  return std::min(Av1InverseTransform::WidthLog2(s), Av1InverseTransform::HeightLog2(s)) - 2;
}

std::int32_t Av1TransformSizeInfo::SquareUp(Av1TransformSize s) {
  PruefeGroesse(s);
  return std::max(Av1InverseTransform::WidthLog2(s), Av1InverseTransform::HeightLog2(s)) - 2;
}

// The mean of both classes, rounded up: Tx16x64 has 2 and 4 and gives 3, Tx8x4 has 0 and 1 and
// gives 1.
std::int32_t Av1TransformSizeInfo::SizeContext(Av1TransformSize s) { return (Square(s) + SquareUp(s) + 1) >> 1; }

// Rounds up: 5 gives 3, and 1 or less gives 0. The limit of 62 keeps the shift inside a signed
// 64-bit value.
std::int32_t Av1TransformSizeInfo::Log2(std::int64_t n) noexcept {
  std::int32_t k = 0;
  while (k < 62 && (std::int64_t{1} << k) < n) ++k;
  return k;
}

}  // namespace varnek::imaging
