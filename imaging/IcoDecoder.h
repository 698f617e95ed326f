#pragma once
// Windows icons and cursors: a directory of PNG files and DIBs with AND masks. A damaged
// entry costs only itself.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/IconImage.h"
#include "imaging/RgbaImage.h"

namespace varnek::imaging::IcoDecoder {

// The entry of the largest area, the first among equals.
RgbaImage Decode(std::span<const std::uint8_t> bytes);
// Every usable entry in directory order.
std::vector<IconImage> DecodeAll(std::span<const std::uint8_t> bytes);

// What one call may decode in all, entries and files together: a decoder of many pictures
// (an icon's entries, a cursor's frames) attempts the first always and a later one only while
// the pixels attempted so far and its own stay within PixelCap.
struct Budget {
  std::int64_t Versucht = 0;
  bool Begonnen = false;

  // Takes the picture's pixels when it may be decoded.
  bool Nimm(std::int64_t pixel) noexcept;
};

// The pixels a PNG or DIB entry claims, 0 when its header says nothing usable.
std::int64_t Flaeche(std::span<const std::uint8_t> eintrag) noexcept;
// DecodeAll on a shared budget; with nurErstes the walk ends at the first usable entry.
std::vector<IconImage> DecodeAll(std::span<const std::uint8_t> bytes, Budget& budget, bool nurErstes);

}  // namespace varnek::imaging::IcoDecoder
