#include "imaging/jpegxl/JpegXlUpsampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlRestoration.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlVarDctTabellen.inc"

}  // namespace

std::vector<float> JpegXlUpsampling::BaueKern(const std::vector<float>& w, std::int32_t k) {
  const std::int32_t a = k / 2, n = 5 * a;
  auto matrix = [&](std::int32_t i, std::int32_t j) {
    const std::int32_t x = std::max(i, j), y = std::min(i, j);
    return w[static_cast<std::size_t>(n * y - y * (y - 1) / 2 + x - y)];
  };
  std::vector<float> kern(static_cast<std::size_t>(a * a * 25));
  for (std::int32_t r = 0; r < a; ++r)
    for (std::int32_t c = 0; c < a; ++c)
      for (std::int32_t u = 0; u < 5; ++u)
        for (std::int32_t v = 0; v < 5; ++v)
          kern[static_cast<std::size_t>(((r * a + c) * 5 + u) * 5 + v)] = matrix(5 * c + v, 5 * r + u);
  return kern;
}

const std::vector<float>& JpegXlUpsampling::Vorgabe(std::int32_t k) {
  static const std::vector<float> zwei(std::begin(HochrechnungsGewichte2), std::end(HochrechnungsGewichte2));
  static const std::vector<float> vier(std::begin(HochrechnungsGewichte4), std::end(HochrechnungsGewichte4));
  static const std::vector<float> acht(std::begin(HochrechnungsGewichte8), std::end(HochrechnungsGewichte8));
  return k == 2 ? zwei : k == 4 ? vier : acht;
}

std::vector<float> JpegXlUpsampling::Upsample(const std::vector<float>& ebene, std::int32_t breite, std::int32_t hoehe,
                                              std::int32_t zeile, std::int32_t k, std::int32_t ausBreite,
                                              std::int32_t ausHoehe, const std::vector<float>& eigene) {
  if (k != 2 && k != 4 && k != 8) throw basis::DatenFehler("JPEG XL: ungueltige Hochrechnung.");
  const std::int32_t a = k / 2;
  const auto& gewichte = eigene.size() == static_cast<std::size_t>(5 * a * (5 * a + 1) / 2) ? eigene : Vorgabe(k);
  const auto kern = BaueKern(gewichte, k);
  std::vector<float> aus(static_cast<std::size_t>(ausBreite) * static_cast<std::size_t>(ausHoehe), 0.0f);
  std::array<float, 25> nachbarn{};
  for (std::int32_t y = 0; y < hoehe; ++y)
    for (std::int32_t x = 0; x < breite; ++x) {
      float kleinst = INFINITY, groesst = -INFINITY;
      for (std::int32_t u = 0; u < 5; ++u)
        for (std::int32_t v = 0; v < 5; ++v) {
          const float s = ebene[static_cast<std::size_t>(JpegXlRestoration::Spiegel(y + u - 2, hoehe)) *
                                    static_cast<std::size_t>(zeile) +
                                static_cast<std::size_t>(JpegXlRestoration::Spiegel(x + v - 2, breite))];
          nachbarn[static_cast<std::size_t>(u * 5 + v)] = s;
          kleinst = std::min(kleinst, s);
          groesst = std::max(groesst, s);
        }
      for (std::int32_t r = 0; r < k; ++r) {
        const std::int32_t oy = k * y + r;
        if (oy >= ausHoehe) break;
        const std::int32_t rr = r < a ? r : k - 1 - r;
        for (std::int32_t c = 0; c < k; ++c) {
          const std::int32_t ox = k * x + c;
          if (ox >= ausBreite) break;
          const std::int32_t cc = c < a ? c : k - 1 - c;
          const float* kk = kern.data() + static_cast<std::ptrdiff_t>((rr * a + cc) * 25);
          float s = 0;
          for (std::int32_t u = 0; u < 5; ++u)
            for (std::int32_t v = 0; v < 5; ++v) {
              const std::int32_t uu = r < a ? u : 4 - u, vv = c < a ? v : 4 - v;
              s += kk[uu * 5 + vv] * nachbarn[static_cast<std::size_t>(u * 5 + v)];
            }
          aus[static_cast<std::size_t>(oy) * static_cast<std::size_t>(ausBreite) + static_cast<std::size_t>(ox)] =
              std::clamp(s, kleinst, groesst);
        }
      }
    }
  return aus;
}

}  // namespace varnek::imaging
