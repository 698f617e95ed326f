#pragma once
// The multi-symbol arithmetic decoder of one AV1 tile. Past the tile's end it reads zeros,
// so decoding always ends; End() then tells whether the tile was whole.
#include <cstdint>
#include <span>

namespace varnek::imaging {

class Av1SymbolDecoder {
public:
  Av1SymbolDecoder(std::span<const std::uint8_t> tile, bool adaptationDisabled);

  std::int32_t ReadSymbol(std::span<std::uint16_t> cdf);
  bool ReadBool();
  std::uint32_t ReadLiteral(std::int32_t bits);
  // The conformance checks at a tile's end: a bit budget of at least -14, the trailing one
  // bit, zeros after it. A cut or damaged tile fails them with a data error.
  void End() const;

  static void UpdateCdf(std::span<std::uint16_t> cdf, std::int32_t symbol, std::int32_t n);
  static std::int32_t FloorLog2(std::int64_t x) noexcept;

  std::int64_t BitPosition() const noexcept { return position_; }
  std::int64_t SymbolValue() const noexcept { return wert_; }
  std::int64_t SymbolRange() const noexcept { return bereich_; }
  std::int64_t SymbolMaxBits() const noexcept { return budget_; }

private:
  std::int32_t Decode(std::span<std::uint16_t> cdf, bool adapt);
  std::uint32_t ReadBits(std::int32_t n);
  bool BitAt(std::int64_t k) const noexcept;

  std::span<const std::uint8_t> tile_;
  std::int64_t position_ = 0;
  std::int64_t wert_ = 0;
  std::int64_t bereich_ = 0;
  std::int64_t budget_ = 0;
  bool adaptationDisabled_;
};

}  // namespace varnek::imaging
