#pragma once
// Synthetic grain whose strength follows the luminance: random planes from seeded xorshift128+
// generators, one per group, high-passed and added to the XYB (or plain) colour planes.
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"
#include "imaging/jpegxl/JpegXlReferenz.h"

namespace varnek::imaging {

namespace JpegXlNoise {
// The strength at luminance 0, 1/6, ..., 7/6.
using Parameter = std::array<float, 8>;
// Eight generators' outputs, read as sixteen 32-bit halves.
using Woerter = std::array<std::uint64_t, 8>;

Parameter Read(JpegXlBitReader& reader);
// Planes 0, 1, 2 of width x height in place; planes shared with another are copied first.
void Apply(std::vector<JpegXlEbene>& colour, std::int32_t width, std::int32_t height, const Parameter& parameters,
           std::int32_t groupDim, float xFactor, float bFactor, std::uint32_t displayed, std::uint32_t hidden);

float Staerke(const Parameter& parameters, float luminance);
// Half i of the words as a float in [1, 2).
float BitsNachFloat(const Woerter& words, std::int32_t i);
std::int32_t Spiegel(std::int32_t index, std::int32_t size);
std::uint64_t SplitMix64(std::uint64_t z);

// Eight xorshift128+ generators side by side.
class Xorshift128Plus {
public:
  Xorshift128Plus(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  void Fill(Woerter& out);

private:
  Woerter s0_{}, s1_{};
};
}  // namespace JpegXlNoise

}  // namespace varnek::imaging
