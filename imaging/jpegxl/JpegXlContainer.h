#pragma once
// Finds the codestream of a JPEG XL file: bare, or in a jxlc box or jxlp boxes of the container.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging::JpegXlContainer {

bool IsBareCodestream(std::span<const std::uint8_t> bytes);
bool IsContainer(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> ExtractCodestream(std::span<const std::uint8_t> data);
std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes);

}  // namespace varnek::imaging::JpegXlContainer
