#pragma once
// What the CFF mode of the outline reader keeps of a font: built once, read-only afterwards.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "fonts/GlyphBoundsReader.h"

namespace varnek::fonts {

struct GlyphBoundsReader::CffData {
  std::vector<std::uint8_t> tabelle;  // every position is an offset into this copy
  std::vector<IndexEntry> charStrings;
  std::vector<IndexEntry> globalSubrs;
  std::vector<IndexEntry> localSubrs;
  std::int32_t globalBias = 107;
  std::int32_t localBias = 107;
  // CID-keyed fonts only.
  std::vector<std::vector<IndexEntry>> fdSubrs;
  std::vector<std::int32_t> fdBias;
  std::vector<std::uint8_t> fdSelect;
  bool cid = false;
  // Standard Encoding code to glyph, for seac.
  std::optional<std::array<std::int32_t, 256>> standardGids;
};

}  // namespace varnek::fonts
