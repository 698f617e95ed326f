#pragma once
// The one profile the system carries: RGB with D50-adapted sRGB colorants and a gamma of 2.2,
// version 2.4, written byte by byte on every call.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnek::imaging::IccStandardProfiles {

// 576 bytes, described as "sRGB (Varnek built-in)".
std::vector<std::uint8_t> BuildMatrixTrcRgb();

// A version 2.4 profile of the given signatures and tags in list order; tags with the same
// bytes as an earlier one share its data.
std::vector<std::uint8_t> Assemble(std::string_view deviceClass, std::string_view colorSpace,
                                   std::string_view connectionSpace,
                                   const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& tags);

std::vector<std::uint8_t> XyzType(double x, double y, double z);
std::vector<std::uint8_t> GammaCurve(double gamma);
// textDescriptionType of version 2; characters above 127 become '?'.
std::vector<std::uint8_t> TextDescription(std::string_view text);

void WriteAsciiInto(std::span<std::uint8_t> bytes, std::size_t position, std::string_view text);
void WriteUInt32(std::span<std::uint8_t> bytes, std::size_t position, std::uint32_t value);

}  // namespace varnek::imaging::IccStandardProfiles
