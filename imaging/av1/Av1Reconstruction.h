#pragma once
// The door to the AV1 still-picture decoder, and its RGB side: a decoded frame's YCbCr planes
// as 8-bit or 16-bit RGBA, nearest chroma sample, in double precision per pixel.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "imaging/RgbaImage.h"
#include "imaging/av1/Av1FramePlane.h"

namespace varnek::imaging::Av1Reconstruction {

// The frame of an AV1 item's OBUs, or empty with the reason why not (reason is empty on
// success). Data and not-supported errors become the reason; others pass.
std::optional<Av1DecodedFrame> Decode(std::span<const std::uint8_t> bytes, std::string& reason);

std::shared_ptr<RgbaImage> ToRgba(const Av1DecodedFrame* frame);
std::shared_ptr<Rgba64Image> ToRgba64(const Av1DecodedFrame* frame);

}  // namespace varnek::imaging::Av1Reconstruction
