#pragma once
// CRC-32 of ISO-HDLC (zlib, PNG, ZIP): reflected 0xEDB88320, register starts all ones,
// final complement.
#include <cstdint>
#include <span>

namespace varnek::archiv {

namespace Crc32 {

std::uint32_t Compute(std::span<const std::uint8_t> daten);
// Advances a raw (not complemented) register; start from 0xFFFFFFFF, complement at the end.
std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> daten);
}  // namespace Crc32

}  // namespace varnek::archiv
