/*
 * Walks a tile group front to back with one byte position. With more than one tile, a bit header
 * may name the first and last tile; then a little-endian size precedes each tile but the last,
 * which takes the remaining bytes. The overload with a frame header just passes that header's
 * values on. A fault before the loop gives an empty list, a fault inside it keeps the tiles
 * already cut.
 */
#include "imaging/av1/Av1TileGroup.h"

#include <algorithm>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "imaging/av1/Av1BitReader.h"
#include "imaging/av1/Av1FrameHeader.h"

namespace varnek::imaging {

std::string Av1TileData::Text() const {
  return basis::Textform("Av1TileData")
      .Feld("Index", Index)
      .Feld("Row", Row)
      .Feld("Column", Column)
      .Feld("Offset", Offset)
      .Feld("Length", Length)
      .Ende();
}

namespace Av1TileGroup {

std::vector<Av1TileData> Split(std::span<const std::uint8_t> bytes, const Av1FrameHeader* header) {
  const Av1FrameHeader& h = basis::NichtNull(header, "header");
  return Split(bytes, h.TileCols, h.TileRows, h.TileColsLog2 + h.TileRowsLog2, h.TileSizeBytes);
}

std::vector<Av1TileData> Split(std::span<const std::uint8_t> bytes, std::int32_t tileCols, std::int32_t tileRows,
                               std::int32_t tileBits, std::int32_t tileSizeBytes) {
  std::vector<Av1TileData> kacheln;
  const std::int64_t anzahl = std::int64_t{tileCols} * tileRows;
  // The size limit keeps later offsets and lengths within 32 bits.
  if (anzahl <= 0 || tileCols <= 0 || bytes.empty() || bytes.size() > 0x7FFFFFFF) return kacheln;
  std::int64_t erste = 0;
  std::int64_t letzte = 0;
  std::int64_t p = 0;
  if (anzahl > 1) {
    try {
      Av1BitReader r(bytes);
      if (r.ReadFlag()) {
        erste = r.Read(tileBits);
        letzte = r.Read(tileBits);
      } else {
        letzte = anzahl - 1;
      }
      // Tile data starts on a byte border: a header of 5 bits gives (5 + 7) / 8 = 1.
      p = (r.Position() + 7) / 8;
    } catch (const basis::DatenFehler&) {
      return kacheln;
    }
  }
  const std::int64_t ende = static_cast<std::int64_t>(bytes.size());
  if (erste < 0 || letzte >= anzahl || letzte < erste || p > ende) return kacheln;
  for (std::int64_t nummer = erste; nummer <= letzte; ++nummer) {
    std::int64_t laenge = ende - p;
    if (nummer != letzte) {
      if (tileSizeBytes < 1 || tileSizeBytes > 4 || p + tileSizeBytes > ende) break;
      std::int64_t wert = 0;
      for (std::int32_t i = 0; i < tileSizeBytes; ++i)
        wert |= std::int64_t{bytes[static_cast<std::size_t>(p + i)]} << (8 * i);
      p += tileSizeBytes;
      // The stored size is one less than the length, so 0 means one byte.
      laenge = std::min<std::int64_t>(wert + 1, 0x7FFFFFFF);
    }
    if (laenge <= 0 || laenge > ende - p) break;
    kacheln.push_back({static_cast<std::int32_t>(nummer), static_cast<std::int32_t>(nummer / tileCols),
                       static_cast<std::int32_t>(nummer % tileCols), static_cast<std::int32_t>(p),
                       static_cast<std::int32_t>(laenge)});
    p += laenge;
  }
  return kacheln;
}

}  // namespace Av1TileGroup

}  // namespace varnek::imaging
