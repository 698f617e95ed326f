/*
 * Runs the frame decoder behind a boundary that turns data and not-supported errors into a text,
 * and converts decoded planes to RGBA. Both depths share one conversion that yields integers
 * already clamped to the target's maximum; the two public functions only narrow them and build the
 * image. The decoder and the conversion share no state, so a frame built by hand converts just as
 * well.
 */
#include "imaging/av1/Av1Reconstruction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/av1/Av1FrameReconstructor.h"

namespace varnek::imaging::Av1Reconstruction {
namespace {

// The weights of red and blue in luma; green has the rest, 1 - Kr - Kb.
struct Matrix {
  double Kr;
  double Kb;
};

// The numbers are the matrix codes of the stream's colour description: 1 is BT.709, 9 and 10 are
// BT.2020. Unlisted codes get the BT.601 weights. Code 0 lands there too, but the pixel loop then
// ignores the matrix.
Matrix MatrixFuer(std::int32_t koeffizienten) {
  switch (koeffizienten) {
    case 1: return {0.2126, 0.0722};
    case 7: return {0.212, 0.087};
    case 9:
    case 10: return {0.2627, 0.0593};
    default: return {0.299, 0.114};
  }
}

// Half away from zero; NaN becomes 0, values beyond the int range saturate.
std::int32_t Runde(double v, std::int32_t hoechst) {
  // Must come first: a NaN passes through the clamp, and its conversion to an integer is
  // undefined.
  if (std::isnan(v)) return 0;
  const double r = v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  return static_cast<std::int32_t>(std::clamp(r, 0.0, static_cast<double>(hoechst)));
}

std::vector<std::int32_t> Wandle(const Av1DecodedFrame& f, std::int32_t hoechst) {
  // Sides below 1 are refused by the image the caller builds.
  if (f.Width <= 0 || f.Height <= 0) return {};
  if (f.Planes.empty()) throw basis::ArgumentFehler("AV1: Das Bild hat keine Ebene.", "frame");
  const std::int64_t punkte = std::int64_t{f.Width} * f.Height;
  std::vector<std::int32_t> rgba(static_cast<std::size_t>(punkte) * 4);
  const bool farbig = !f.Monochrome && f.Planes.size() >= 3;
  const double skala = hoechst / (std::ldexp(1.0, f.BitDepth) - 1);
  // The stored chroma value that means no colour, 512 at 10 bits.
  const double mitte = std::ldexp(1.0, f.BitDepth - 1);
  const Matrix m = MatrixFuer(f.MatrixCoefficients);
  const double rCr = 2 * (1 - m.Kr);
  const double bCb = 2 * (1 - m.Kb);
  // Green follows from solving the luma sum for it. With the BT.601 weights the factors are about
  // 0.714 for Cr and 0.344 for Cb.
  const double gCr = 2 * m.Kr * (1 - m.Kr) / (1 - m.Kr - m.Kb);
  const double gCb = 2 * m.Kb * (1 - m.Kb) / (1 - m.Kr - m.Kb);
  std::size_t i = 0;
  for (std::int32_t y = 0; y < f.Height; ++y) {
    for (std::int32_t x = 0; x < f.Width; ++x) {
      double r = 0;
      double g = 0;
      double b = 0;
      const double luma = f.Planes[0].At(x, y) * skala;
      if (!farbig) {
        r = g = b = luma;
      } else if (f.MatrixCoefficients == 0) {
        // Code 0 means the planes hold green, blue and red in this order.
        r = f.Planes[2].At(x, y) * skala;
        g = luma;
        b = f.Planes[1].At(x, y) * skala;
      } else {
        // The shift picks the chroma sample that covers the pixel: with subsampling 1, columns 4
        // and 5 both read column 2.
        const std::int32_t cx = x >> f.SubsamplingX;
        const std::int32_t cy = y >> f.SubsamplingY;
        double yy = luma;
        double cb = (f.Planes[1].At(cx, cy) - mitte) * skala;
        double cr = (f.Planes[2].At(cx, cy) - mitte) * skala;
        if (!f.FullRangeColor) {
          // The nominal ranges 16..235 and 16..240 scale with the depth (64..940 at 10 bits);
          // at 8 bits this is (Y - 16) * 255 / 219 of the full scale.
          const double stufe = std::ldexp(1.0, f.BitDepth - 8);
          const double voll = std::ldexp(1.0, f.BitDepth) - 1;
          // The chroma already carries the full-range scale, so this factor only swaps the
          // divisor: at 10 bits 1023 / 896.
          cb *= voll / (224.0 * stufe);
          cr *= voll / (224.0 * stufe);
          yy = (f.Planes[0].At(x, y) - 16.0 * stufe) * hoechst / (219.0 * stufe);
        }
        r = yy + rCr * cr;
        b = yy + bCb * cb;
        g = yy - gCr * cr - gCb * cb;
      }
      rgba[i++] = Runde(r, hoechst);
      rgba[i++] = Runde(g, hoechst);
      rgba[i++] = Runde(b, hoechst);
      rgba[i++] = hoechst;
    }
  }
  return rgba;
}

}  // namespace

std::optional<Av1DecodedFrame> Decode(std::span<const std::uint8_t> bytes, std::string& reason) {
  reason.clear();
  try {
    return Av1FrameReconstructor::Run(bytes, reason);
  } catch (const basis::DatenFehler& e) {
    reason = e.what();
  } catch (const basis::NichtUnterstuetztFehler& e) {
    reason = e.what();
  }
  return std::nullopt;
}

std::shared_ptr<RgbaImage> ToRgba(const Av1DecodedFrame* frame) {
  const Av1DecodedFrame& f = basis::NichtNull(frame, "frame");
  const std::vector<std::int32_t> werte = Wandle(f, 255);
  // The values lie in 0..255 already, so narrowing them loses nothing.
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(werte.begin(), werte.end());
  return std::make_shared<RgbaImage>(f.Width, f.Height, std::move(bytes));
}

std::shared_ptr<Rgba64Image> ToRgba64(const Av1DecodedFrame* frame) {
  const Av1DecodedFrame& f = basis::NichtNull(frame, "frame");
  const std::vector<std::int32_t> werte = Wandle(f, 65535);
  auto feld = std::make_shared<std::vector<std::uint16_t>>(werte.size());
  std::transform(werte.begin(), werte.end(), feld->begin(),
                 [](std::int32_t v) { return static_cast<std::uint16_t>(v); });
  return std::make_shared<Rgba64Image>(f.Width, f.Height, std::move(feld));
}

}  // namespace varnek::imaging::Av1Reconstruction
