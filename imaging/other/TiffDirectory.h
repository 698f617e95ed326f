#pragma once
// The structure of TIFF and BigTIFF files and TIFF-structured blocks: the header, one directory,
// the values of single tags. Positions count from the first byte of the data; every read is
// bounds-checked, damage is a DatenFehler.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "imaging/other/TiffTagEntry.h"

namespace varnek::imaging::TiffDirectory {

using Directory = std::map<std::uint16_t, TiffTagEntry>;

struct Header {
  bool BigEndian = false;
  std::int64_t FirstIfdOffset = 0;
  bool BigTiff = false;
};

// Never throws; false leaves the header all false and 0.
bool TryReadHeader(std::span<const std::uint8_t> data, Header& header) noexcept;
// The next-directory offset is not followed; sub-directories come from tags.
Directory Read(std::span<const std::uint8_t> data, std::int64_t offset, bool bigEndian, bool bigTiff);
std::int32_t TypeSize(std::int32_t type) noexcept;
// Signed types come back unsigned, as stored.
std::vector<std::int64_t> ReadValues(std::span<const std::uint8_t> data, const TiffTagEntry& entry, bool bigEndian);
std::vector<double> ReadRationals(std::span<const std::uint8_t> data, const TiffTagEntry& entry, bool bigEndian);
// Count bytes whatever the type; empty when the tag is absent or its count not above 0.
std::vector<std::uint8_t> ReadBytes(std::span<const std::uint8_t> data, const Directory& directory, std::uint16_t tag);
std::uint32_t ReadUInt16(std::span<const std::uint8_t> data, std::int64_t position, bool bigEndian);
std::uint32_t ReadUInt32(std::span<const std::uint8_t> data, std::int64_t position, bool bigEndian);
// 0 where the 8 bytes are not inside the data.
std::uint64_t ReadUInt64(std::span<const std::uint8_t> data, std::int64_t position, bool bigEndian) noexcept;
double Ratio(double numerator, double denominator) noexcept;

}  // namespace varnek::imaging::TiffDirectory
