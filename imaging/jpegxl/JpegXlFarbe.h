#pragma once
// Output colours of XYB frames: XYB to linear sRGB, then to the image's primaries, white
// point and transfer function, or to grey.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/jpegxl/JpegXlImageHeader.h"

namespace varnek::imaging {

namespace JpegXlFarbe {
using Matrix3 = std::array<std::array<double, 3>, 3>;

void XybNachLinear(std::vector<std::vector<float>>& planes, std::size_t count, const JpegXlImageInfo& info);
void LinearSrgbNachZiel(std::vector<std::vector<float>>& planes, std::size_t count,
                        const JpegXlFarbkodierung& encoding);
float Kodiere(float value, const JpegXlFarbkodierung& encoding, float intensityTarget);
// Kodiere on a whole plane whose values end on a grid of `grid` steps per unit (2^bits - 1, or
// 255 x 64 under dither): each value rounds to the same step as Kodiere's own.
void KodiereEbene(std::span<float> values, const JpegXlFarbkodierung& encoding, float intensityTarget, double grid);
// The same without vector instructions: KodiereEbene must give exactly its values.
void KodiereEbeneSkalar(std::span<float> values, const JpegXlFarbkodierung& encoding, float intensityTarget,
                        double grid);
// A value of nominal range 0..1 on the grid 0..hoch, rounded half up; NaN and below 0 give 0.
std::int32_t Farbwert(float value, double hoch);
// Farbwert of n values; simd = false: the scalar loop, which the vector one matches bit for bit.
void Farbwerte(const float* values, std::int32_t* samples, std::int64_t n, double hoch, bool simd = true);
// Farbwert of three planes' n values, interleaved (r, g, b, r, ...).
void Verschraenke(const float* r, const float* g, const float* b, std::int32_t* samples, std::int64_t n, double hoch,
                  bool simd = true);
// KodiereEbene in pieces (rows of a plane): the curve's table is built once.
class Ebenenkodierer {
public:
  Ebenenkodierer(const JpegXlFarbkodierung& encoding, float intensityTarget, double grid, bool simd = true);
  ~Ebenenkodierer();
  void Kodiere(std::span<float> values) const;

private:
  JpegXlFarbkodierung k_;
  float ziel_;
  bool simd_;
  std::unique_ptr<std::array<float, 3073>> tabelle_;
  float r_ = 0, band_ = 0;
};
std::array<float, 3> Leuchtdichte();
float Pq(float x);
float Hlg(float x);
Matrix3 RgbNachXyz(const std::array<std::array<double, 2>, 3>& primaries, double whiteX, double whiteY);
Matrix3 Bradford(double fromX, double fromY, double toX, double toY);
Matrix3 Mal(const Matrix3& a, const Matrix3& b);
Matrix3 Invertiere(const Matrix3& m);
// The built-in RGB profile's device value of a linear sample: its own curve, not sRGB's.
double EingebautKodiere(double linear);
// New planes in the device space of the embedded profile, min(its channels, colourChannels) of them.
std::vector<std::vector<float>> LinearSrgbNachIcc(const std::vector<std::vector<float>>& planes, std::size_t count,
                                                  std::span<const std::uint8_t> icc, std::int32_t colourChannels);
// Refuses an embedded profile that is not RGB for three colour channels or grey for one, and a
// black extra channel: neither can come out as the RGB or grey the caller shows.
void PruefeAusgabeprofil(const JpegXlImageInfo& info);
}  // namespace JpegXlFarbe

}  // namespace varnek::imaging
