#pragma once
// Writes a complete sfnt font from a list of tables.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

namespace SfntWriter {

using Tabelle = std::pair<std::string, std::vector<std::uint8_t>>;

std::vector<std::uint8_t> Write(std::uint32_t version, const std::vector<Tabelle>& tables);
inline std::uint32_t Checksum(ByteSpan bytes, std::size_t start, std::size_t length) {
  return TabellenPruefsumme(bytes, start, length);
}
}  // namespace SfntWriter

}  // namespace varnek::fonts
