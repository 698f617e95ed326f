#pragma once
// The restoration filters after reconstruction: Gaborish smoothing and the edge-preserving
// filter with one inverse sigma per 8 x 8 block. Both read the coded area with mirrored
// edges and replace the planes by new ones that are 0 outside it.
#include <cstdint>
#include <vector>

#include "imaging/jpegxl/JpegXlFrameHeader.h"

namespace varnek::imaging {

namespace JpegXlRestoration {
std::int32_t Spiegel(std::int32_t x, std::int32_t n);
// Plane c with r mirrored samples on every side and its rows mirrored on to `columns`: a
// filter then reads its neighbours at fixed offsets. Returns the new row width.
std::int32_t Umrande(const std::vector<std::vector<float>>& planes, std::size_t c, std::int32_t width,
                     std::int32_t height, std::int32_t rowWidth, std::int32_t columns, std::int32_t r,
                     std::vector<float>& out);
// Zero outside width x height, as a filter leaves its plane.
void Nulle(std::vector<float>& plane, std::int32_t width, std::int32_t height, std::int32_t rowWidth);

void Gaborish(std::vector<std::vector<float>>& planes, std::int32_t width, std::int32_t height, std::int32_t rowWidth,
              const JpegXlLoopFilter& filter);
std::vector<float> Sigma(const JpegXlLoopFilter& filter, std::int32_t blocksPerRow, std::int32_t blockRows,
                         const std::vector<std::int32_t>& quantField, const std::vector<std::int32_t>& owners,
                         const std::vector<std::uint8_t>& sharpness, std::int32_t globalScale);
void Epf(std::vector<std::vector<float>>& planes, std::int32_t width, std::int32_t height, std::int32_t rowWidth,
         const std::vector<float>& sigma, std::int32_t blocksPerRow, const JpegXlLoopFilter& filter, std::int32_t pass);
// Passes 0 (three iterations), 1 (any) and 2 (two or more), in that order.
void EpfAlle(std::vector<std::vector<float>>& planes, std::int32_t width, std::int32_t height, std::int32_t rowWidth,
             const std::vector<float>& sigma, std::int32_t blocksPerRow, const JpegXlLoopFilter& filter);
}  // namespace JpegXlRestoration

}  // namespace varnek::imaging
