#pragma once
// The deltas of one glyph at one set of normalised coordinates, from a gvar table.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/variable/MutableGlyph.h"

namespace varnek::fonts {

class GvarReader {
public:
  // Deltas decoded for one instance, summed over the non-zero tuples. Real fonts stay far
  // below it; a damaged gvar whose tuples all read the same packed runs would not end.
  static constexpr std::int64_t kDeltaBudget = std::int64_t{1} << 28;

  // The reader keeps its own copy of the bytes.
  GvarReader(ByteSpan font, std::int64_t gvar, std::int32_t axisCount, std::int32_t glyphCount,
             std::int64_t budget = kDeltaBudget);

  // One entry per point of the glyph, its four phantom points included.
  std::pair<std::vector<double>, std::vector<double>> ComputeDeltas(std::int32_t glyphId,
                                                                    const std::vector<double>& coords,
                                                                    const MutableGlyph& glyph);

  static void AccumulateTuple(const MutableGlyph& glyph, bool allPoints, const std::vector<std::uint16_t>& points,
                              const std::vector<std::int32_t>& xDeltas, const std::vector<std::int32_t>& yDeltas,
                              double scalar, std::vector<double>& dx, std::vector<double>& dy);
  // start and end are null without an intermediate region.
  static double Scalar(const std::vector<double>& coords, const std::vector<double>& peak,
                       const std::vector<double>* start, const std::vector<double>* end);
  // None when all points are meant.
  std::optional<std::vector<std::uint16_t>> ReadPointNumbers(std::int64_t& position) const;
  std::vector<std::int32_t> ReadPackedDeltas(std::int64_t& position, std::int32_t count) const;

  std::uint16_t U16(std::int64_t offset) const { return lesen::U16(daten_, offset); }
  std::uint32_t U32(std::int64_t offset) const { return lesen::U32(daten_, offset); }

private:
  std::vector<double> Tupel(std::int64_t& position) const;

  std::vector<std::uint8_t> daten_;
  std::int32_t achsen_ = 0;
  std::int32_t sharedTupleCount_ = 0;
  std::vector<std::int16_t> shared_;
  std::vector<std::int64_t> offsets_;
  std::int64_t datenAnfang_ = 0;
  std::int64_t budget_ = kDeltaBudget;
};

}  // namespace varnek::fonts
