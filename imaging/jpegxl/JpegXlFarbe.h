#pragma once
// Output colours of XYB frames: XYB to linear sRGB, then to the image's primaries, white
// point and transfer function, or to grey.
#include <array>
#include <cstdint>
#include <vector>

#include "imaging/jpegxl/JpegXlImageHeader.h"

namespace varnek::imaging {

namespace JpegXlFarbe {
using Matrix3 = std::array<std::array<double, 3>, 3>;

void XybNachLinear(std::vector<std::vector<float>>& planes, std::size_t count, const JpegXlImageInfo& info);
void LinearSrgbNachZiel(std::vector<std::vector<float>>& planes, std::size_t count,
                        const JpegXlFarbkodierung& encoding);
float Kodiere(float value, const JpegXlFarbkodierung& encoding, float intensityTarget);
std::array<float, 3> Leuchtdichte();
float Pq(float x);
float Hlg(float x);
Matrix3 RgbNachXyz(const std::array<std::array<double, 2>, 3>& primaries, double whiteX, double whiteY);
Matrix3 Bradford(double fromX, double fromY, double toX, double toY);
Matrix3 Mal(const Matrix3& a, const Matrix3& b);
Matrix3 Invertiere(const Matrix3& m);
}  // namespace JpegXlFarbe

}  // namespace varnek::imaging
