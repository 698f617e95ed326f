#pragma once
// Enlarging a plane by 2, 4 or 8 with 5 x 5 kernels, clamped to each neighbourhood's range.
#include <cstdint>
#include <vector>

namespace varnek::imaging {

namespace JpegXlUpsampling {
// kernel[((r * a + c) * 5 + u) * 5 + v] for sub-position (r, c) < a = factor / 2 and tap (u, v).
std::vector<float> BaueKern(const std::vector<float>& weights, std::int32_t factor);
const std::vector<float>& Vorgabe(std::int32_t factor);
// custom: the image's weights for this factor, empty for the defaults.
std::vector<float> Upsample(const std::vector<float>& plane, std::int32_t width, std::int32_t height,
                            std::int32_t rowWidth, std::int32_t factor, std::int32_t outWidth, std::int32_t outHeight,
                            const std::vector<float>& custom);
}  // namespace JpegXlUpsampling

}  // namespace varnek::imaging
