#pragma once
// The RGB side of the AV1 still-picture decoder: a decoded frame's YCbCr planes as 8-bit or
// 16-bit RGBA, nearest chroma sample, in double precision per pixel.
#include <memory>

#include "imaging/RgbaImage.h"
#include "imaging/av1/Av1FramePlane.h"

namespace varnek::imaging::Av1Reconstruction {

std::shared_ptr<RgbaImage> ToRgba(const Av1DecodedFrame* frame);
std::shared_ptr<Rgba64Image> ToRgba64(const Av1DecodedFrame* frame);

}  // namespace varnek::imaging::Av1Reconstruction
