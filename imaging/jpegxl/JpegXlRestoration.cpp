#include "imaging/jpegxl/JpegXlRestoration.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace varnek::imaging {

namespace {

constexpr std::array<std::array<std::int32_t, 2>, 12> KernGross = {
    {{-2, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {1, -1}, {1, 0}, {1, 1}, {2, 0}}};
constexpr std::array<std::array<std::int32_t, 2>, 4> KernKlein = {{{-1, 0}, {0, -1}, {0, 1}, {1, 0}}};
constexpr std::array<std::array<std::int32_t, 2>, 5> Form = {{{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

}  // namespace

std::int32_t JpegXlRestoration::Spiegel(std::int32_t x, std::int32_t n) {
  while (x < 0 || x >= n) x = x < 0 ? -x - 1 : 2 * n - x - 1;
  return x;
}

void JpegXlRestoration::Gaborish(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe,
                                 std::int32_t zeile, const JpegXlLoopFilter& f) {
  for (std::size_t c = 0; c < ebenen.size() && c < 3; ++c) {
    const float w1 = f.GabWeights[2 * c], w2 = f.GabWeights[2 * c + 1];
    const float n = 1 / (1 + 4 * w1 + 4 * w2);
    const auto& ein = ebenen[c];
    std::vector<float> aus(ein.size(), 0.0f);
    auto p = [&](std::int32_t y, std::int32_t x) {
      return ein[static_cast<std::size_t>(Spiegel(y, hoehe)) * static_cast<std::size_t>(zeile) +
                 static_cast<std::size_t>(Spiegel(x, breite))];
    };
    for (std::int32_t y = 0; y < hoehe; ++y)
      for (std::int32_t x = 0; x < breite; ++x) {
        const float seiten = p(y - 1, x) + p(y + 1, x) + p(y, x - 1) + p(y, x + 1);
        const float ecken = p(y - 1, x - 1) + p(y - 1, x + 1) + p(y + 1, x - 1) + p(y + 1, x + 1);
        aus[static_cast<std::size_t>(y) * static_cast<std::size_t>(zeile) + static_cast<std::size_t>(x)] =
            w1 * n * seiten + n * p(y, x) + w2 * n * ecken;
      }
    ebenen[c] = std::move(aus);
  }
}

std::vector<float> JpegXlRestoration::Sigma(const JpegXlLoopFilter& f, std::int32_t bx, std::int32_t by,
                                            const std::vector<std::int32_t>& quant,
                                            const std::vector<std::int32_t>& besitzer,
                                            const std::vector<std::uint8_t>& schaerfe, std::int32_t skala) {
  std::vector<float> s(static_cast<std::size_t>(bx) * static_cast<std::size_t>(by));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float q = static_cast<float>(quant[static_cast<std::size_t>(besitzer[i])]);
    const float v = f.EpfQuantMul * f.EpfSharpLut[std::min<std::size_t>(schaerfe[i], 7)] /
                    (static_cast<float>(skala) / 65536.0f * q * -1.1715729f);
    s[i] = 1 / std::min(-0.0001f, v);
  }
  return s;
}

void JpegXlRestoration::Epf(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe,
                            std::int32_t zeile, const std::vector<float>& sigma, std::int32_t bx,
                            const JpegXlLoopFilter& f, std::int32_t pass) {
  const float skala = (pass == 0 ? f.EpfPass0SigmaScale : pass == 1 ? 1.0f : f.EpfPass2SigmaScale) * 1.65f;
  const std::size_t z = static_cast<std::size_t>(zeile);
  std::array<std::vector<float>, 3> aus;
  for (std::size_t c = 0; c < 3; ++c) aus[c].assign(ebenen[c].size(), 0.0f);
  auto p = [&](std::size_t c, std::int32_t y, std::int32_t x) {
    return ebenen[c][static_cast<std::size_t>(Spiegel(y, hoehe)) * z + static_cast<std::size_t>(Spiegel(x, breite))];
  };
  const std::array<std::int32_t, 2>* kern = pass == 0 ? KernGross.data() : KernKlein.data();
  const std::size_t kernLaenge = pass == 0 ? KernGross.size() : KernKlein.size();
  for (std::int32_t y = 0; y < hoehe; ++y)
    for (std::int32_t x = 0; x < breite; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * z + static_cast<std::size_t>(x);
      float s = sigma[static_cast<std::size_t>(y / 8) * static_cast<std::size_t>(bx) + static_cast<std::size_t>(x / 8)];
      if (s < -3.90625f) {
        for (std::size_t c = 0; c < 3; ++c) aus[c][i] = ebenen[c][i];
        continue;
      }
      if (y % 8 == 0 || y % 8 == 7 || x % 8 == 0 || x % 8 == 7) s *= f.EpfBorderSadMul;
      std::array<float, 3> summe = {ebenen[0][i], ebenen[1][i], ebenen[2][i]};
      float gewichte = 1;
      for (std::size_t k = 0; k < kernLaenge; ++k) {
        const std::int32_t dy = kern[k][0], dx = kern[k][1];
        float d = 0;
        for (std::size_t c = 0; c < 3; ++c) {
          float dc = 0;
          if (pass == 2) {
            dc = std::abs(ebenen[c][i] - p(c, y + dy, x + dx));
          } else {
            for (const auto& o : Form) dc += std::abs(p(c, y + o[0], x + o[1]) - p(c, y + o[0] + dy, x + o[1] + dx));
          }
          d += f.EpfChannelScale[c] * dc;
        }
        const float w = std::max(0.0f, 1 + d * s * skala);
        for (std::size_t c = 0; c < 3; ++c) summe[c] += w * p(c, y + dy, x + dx);
        gewichte += w;
      }
      for (std::size_t c = 0; c < 3; ++c) aus[c][i] = summe[c] * (1 / gewichte);
    }
  for (std::size_t c = 0; c < 3; ++c) ebenen[c] = std::move(aus[c]);
}

void JpegXlRestoration::EpfAlle(std::vector<std::vector<float>>& ebenen, std::int32_t breite, std::int32_t hoehe,
                                std::int32_t zeile, const std::vector<float>& sigma, std::int32_t bx,
                                const JpegXlLoopFilter& f) {
  if (f.EpfIterations <= 0) return;
  if (f.EpfIterations > 2) Epf(ebenen, breite, hoehe, zeile, sigma, bx, f, 0);
  Epf(ebenen, breite, hoehe, zeile, sigma, bx, f, 1);
  if (f.EpfIterations > 1) Epf(ebenen, breite, hoehe, zeile, sigma, bx, f, 2);
}

}  // namespace varnek::imaging
