#pragma once
// The merged image of a Photoshop document, PSD or PSB, to 8-bit RGBA. Layers, masks, image
// resources and profiles are skipped; the colour mode data serves as the palette of indexed images.
#include <cstdint>
#include <span>

#include "imaging/RgbaImage.h"

namespace varnek::imaging::PsdDecoder {

RgbaImage Decode(std::span<const std::uint8_t> bytes);

// The fewest bytes of image data (after the compression code) that the header's sizes allow.
// The sizes are those that passed the pixel cap, so the products fit in 64 bits.
std::uint64_t MindestBytes(std::uint32_t compression, std::uint64_t rowBytes, std::uint64_t height,
                           std::uint64_t channels, bool psb) noexcept;

// PackBits. Stops when the row is full or the source is used up; the rest of the row is kept.
// Returns the bytes written.
std::size_t UnpackBits(std::span<const std::uint8_t> source, std::span<std::uint8_t> row) noexcept;

}  // namespace varnek::imaging::PsdDecoder
