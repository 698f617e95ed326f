#pragma once
// The OBUs of an AV1 byte range. The walk never fails: damage ends the list early.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

enum class Av1ObuType : std::int32_t {
  SequenceHeader = 1,
  TemporalDelimiter = 2,
  FrameHeader = 3,
  TileGroup = 4,
  Metadata = 5,
  Frame = 6,
  RedundantFrameHeader = 7,
  TileList = 8,
  Padding = 15,
};

std::string Text(Av1ObuType typ);

struct Av1ObuInfo {
  Av1ObuType Type = Av1ObuType::Padding;
  std::int32_t TemporalId = 0;
  std::int32_t SpatialId = 0;
  std::int32_t PayloadOffset = 0;
  std::int32_t PayloadLength = 0;

  bool operator==(const Av1ObuInfo&) const = default;
  std::string Text() const;
};

namespace Av1Obu {

inline constexpr std::size_t HoechstzahlObus = 4096;

std::vector<Av1ObuInfo> Enumerate(std::span<const std::uint8_t> bytes);
bool TryFind(std::span<const std::uint8_t> bytes, Av1ObuType typ, Av1ObuInfo& gefunden);
bool TryReadLeb128(std::span<const std::uint8_t> bytes, std::size_t& position, std::uint64_t& wert);

}  // namespace Av1Obu

}  // namespace varnek::imaging
