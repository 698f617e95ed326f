#pragma once
// The OpenType item variation store with its optional delta-set index map: how far a varied
// value moves at given normalised axis coordinates. Knows nothing of the tables that use it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts {

class ItemVariationStore {
public:
  struct AxisEntry {
    double Start = 0, Peak = 0, End = 0;
    bool operator==(const AxisEntry&) const = default;
  };
  using Region = std::vector<AxisEntry>;

  // Rows are packed one after another in one array: a row of a subtable with no region
  // indexes takes no memory, however many items the header claims.
  struct ItemVariationData {
    std::vector<std::int32_t> RegionIndexes;
    std::int64_t ItemCount = 0;
    std::vector<std::int64_t> DeltaWerte;

    std::span<const std::int64_t> Row(std::int64_t item) const {
      auto n = RegionIndexes.size();
      return {DeltaWerte.data() + static_cast<std::size_t>(item) * n, n};
    }
    std::string Text() const;
  };

  std::vector<Region> Regions;
  // Subtables that share one offset share one parsed record.
  std::vector<std::shared_ptr<const ItemVariationData>> Data;
  std::optional<std::vector<std::pair<std::int32_t, std::int32_t>>> IndexMap;

  static ItemVariationStore Parse(ByteSpan data, std::int64_t storeOffset, std::int64_t indexMapOffset);
  double Delta(std::int64_t index, std::span<const double> coordinates) const;

  // For callers that ask many deltas at the same coordinates: every region's scalar once, the
  // (outer, inner) row an index names (-1, -1 for none), and a row's delta from the scalars.
  // Asking per row instead of per index keeps the work within the table's size.
  std::vector<double> RegionScalars(std::span<const double> coordinates) const;
  std::pair<std::int64_t, std::int64_t> Row(std::int64_t index) const;
  double RowDelta(std::pair<std::int64_t, std::int64_t> row, std::span<const double> scalars) const;

  static std::shared_ptr<const ItemVariationData> ReadItemVariationData(ByteSpan data, std::int64_t offset);
  static std::vector<std::pair<std::int32_t, std::int32_t>> ReadDeltaSetIndexMap(ByteSpan data, std::int64_t offset);
  static double SupportScalar(const Region& region, std::span<const double> coordinates);
};

}  // namespace varnek::fonts
