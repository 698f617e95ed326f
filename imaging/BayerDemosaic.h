#pragma once
// Bilinear demosaicing of a 2 x 2 colour filter array: a missing colour is the mean of the
// in-plane neighbours (3 x 3) of that colour.
#include <cstdint>
#include <span>
#include <vector>

namespace varnek::imaging::BayerDemosaic {

// Red, green and blue per cell, cells row by row.
std::vector<double> Bilinear(std::span<const double> plane, std::int32_t width, std::int32_t height,
                             std::span<const std::int32_t> pattern);
double Neighbourhood(std::span<const double> plane, std::int32_t width, std::int32_t height,
                     std::span<const std::int32_t> pattern, std::int32_t x, std::int32_t y, std::int32_t channel);

// The same estimate where only rows y - 1 .. y + 1 are at hand: zeile(r) gives row r's values.
template <typename Zeile>
double Nachbarn(Zeile&& zeile, std::int32_t width, std::int32_t height, std::span<const std::int32_t> pattern,
                std::int32_t x, std::int32_t y, std::int32_t channel) {
  double summe = 0;
  int anzahl = 0;
  for (std::int32_t r = y - 1; r <= y + 1; ++r) {
    if (r < 0 || r >= height) continue;
    const double* z = zeile(r);
    for (std::int32_t c = x - 1; c <= x + 1; ++c) {
      if (c < 0 || c >= width || pattern[static_cast<std::size_t>((r & 1) * 2 + (c & 1))] != channel) continue;
      summe += z[c];
      ++anzahl;
    }
  }
  return anzahl == 0 ? zeile(y)[x] : summe / anzahl;
}

}  // namespace varnek::imaging::BayerDemosaic
