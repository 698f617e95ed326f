/*
 * Holds the fields of one configuration record as a plain value: Parse builds it from bytes or
 * throws, and the defaulted comparison covers the fields including the raw ConfigObus bytes.
 */
#pragma once
// The av1C record of an AVIF item.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnek::imaging {

struct Av1Configuration {
  std::int32_t Profile = 0;
  std::int32_t LevelIndex = 0;
  std::int32_t Tier = 0;
  std::int32_t BitDepth = 8;
  bool Monochrome = false;
  std::int32_t SubsamplingX = 0;
  std::int32_t SubsamplingY = 0;
  std::int32_t ChromaSamplePosition = 0;
  std::vector<std::uint8_t> ConfigObus;

  static Av1Configuration Parse(std::span<const std::uint8_t> bytes);

  bool operator==(const Av1Configuration&) const = default;
  std::string Text() const;
};

}  // namespace varnek::imaging
