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
// One row of a chroma plane halved across, doubled: output x takes three quarters of source
// x / 2 and a quarter of its mirrored neighbour on x's side. `simd` false: without vector
// instructions, for the test that both give the same values.
void VerdoppleZeile(const float* source, std::int32_t sourceWidth, std::int32_t width, float* out, bool simd = true);
}  // namespace JpegXlUpsampling

}  // namespace varnek::imaging
