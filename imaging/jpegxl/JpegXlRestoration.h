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
// The padded rows of Umrande a window at a time, so that a filter may write its output rows back
// into the plane: the rows the next window shares with the last are kept, the bottom mirror rows
// are taken before any write. Windows are fetched in order, From(0), From(rows), From(2 rows), ...
class Randfenster {
public:
  Randfenster(const float* plane, std::int32_t width, std::int32_t height, std::int32_t rowWidth, std::int32_t columns,
              std::int32_t r, std::int32_t rows);
  // Padded row a + i (source row a + i - r, mirrored) at From(a) + i * Width(), for the outputs
  // a to a + rows - 1.
  const float* From(std::int32_t a);
  std::int32_t Width() const { return rb_; }
  std::int32_t Rows() const { return k_; }

private:
  void Fuelle(std::int32_t padded, float* ziel) const;
  const float* ebene_;
  std::int32_t breite_, hoehe_, zeile_, r_, rb_, k_, untenAb_;
  std::vector<float> puffer_, unten_;
};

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
