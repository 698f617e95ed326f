#pragma once
// The 27 transform types of VarDCT frames: sizes, covered blocks, coefficient orders.
#include <cstdint>
#include <vector>

namespace varnek::imaging {

struct JpegXlTransformArt {
  std::int32_t Hoehe, Breite;  // pixels
  std::int32_t BloeckeX, BloeckeY;
  std::int32_t Reihenfolge;  // order kind
  std::int32_t Tabelle;      // dequantisation table
};

namespace JpegXlAcStrategy {
inline constexpr std::int32_t Arten = 27;
inline constexpr std::int32_t Reihenfolgen = 13;
inline constexpr std::int32_t OrderSize = 393984;

// Refuses a type outside 0..26 with the invalid-data error.
const JpegXlTransformArt& Art(std::int32_t type);
std::int32_t Bloecke(std::int32_t type);
// Coefficients stored with the larger dimension along the row: every square and tall type.
bool IsTransposed(std::int32_t type);
const std::vector<std::int32_t>& NaturalOrder(std::int32_t type);
std::int32_t OrderOffset(std::int32_t kind, std::int32_t channel);
}  // namespace JpegXlAcStrategy

}  // namespace varnek::imaging
