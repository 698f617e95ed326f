#pragma once
// What instancing needs of a CFF2 table: CharStrings, subroutines, Font DICTs, FDSelect and
// the region list of the variation store. Every position is an offset into the table copy.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/cff/CffStructures.h"

namespace varnek::fonts {

class Cff2VarStore {
public:
  using Region = std::vector<std::array<double, 3>>;  // per axis: start, peak, end
  using RegionIndexes = std::vector<std::int32_t>;
  using Scalars = std::vector<std::shared_ptr<const std::vector<double>>>;  // per data entry

  std::vector<Region> Regions;
  // Data entries that share one offset share one parsed list.
  std::vector<std::shared_ptr<const RegionIndexes>> Data;

  static Cff2VarStore Parse(ByteSpan span, std::int64_t offset);
  static Cff2VarStore Empty();
  Scalars ComputeScalars(std::span<const double> coordinates) const;
  static double SupportScalar(const Region& region, std::span<const double> coordinates);
};

class Cff2Tables {
public:
  using IndexEntry = cff::IndexEntry;
  using DictEntry = cff::DictEntry;
  using Dict = cff::Dict;

  std::vector<IndexEntry> CharStrings;
  std::vector<IndexEntry> GlobalSubrs;
  // Per Font DICT; Font DICTs that name the same subroutines share one list.
  std::vector<std::shared_ptr<const std::vector<IndexEntry>>> LocalSubrs;
  std::vector<std::int32_t> FdSelect;  // per glyph
  Cff2VarStore VarStore;

  // Invalid-data errors for a damaged table, out-of-range errors for truncated data.
  static Cff2Tables Parse(ByteSpan table);
  static Dict ParseDict(ByteSpan span);
  static std::int32_t DictInt(const Dict& dict, std::int32_t key, std::int32_t standard);
  struct Pair {
    bool found = false;
    std::int32_t first = 0, second = 0;
  };
  static Pair DictPair(const Dict& dict, std::int32_t op);
  static std::pair<std::vector<IndexEntry>, std::int64_t> ReadIndex32(ByteSpan span, std::int64_t position);
  static std::vector<std::int32_t> ParseFdSelect(ByteSpan span, std::int64_t offset, std::int64_t glyphCount);
};

}  // namespace varnek::fonts
