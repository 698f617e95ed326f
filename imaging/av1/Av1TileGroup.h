#pragma once
// Cuts the bytes of one tile group into its tiles. Damage never raises: the list then holds
// the tiles before it, and the caller treats missing tiles as failure.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

struct Av1FrameHeader;

struct Av1TileData {
  std::int32_t Index = 0;
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t Offset = 0;
  std::int32_t Length = 0;

  bool operator==(const Av1TileData&) const = default;
  std::string Text() const;
};

namespace Av1TileGroup {

std::vector<Av1TileData> Split(std::span<const std::uint8_t> bytes, const Av1FrameHeader* header);
std::vector<Av1TileData> Split(std::span<const std::uint8_t> bytes, std::int32_t tileCols, std::int32_t tileRows,
                               std::int32_t tileBits, std::int32_t tileSizeBytes);

}  // namespace Av1TileGroup

}  // namespace varnek::imaging
