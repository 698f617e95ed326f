/*
 * Rebuilds red, green and blue for each cell of a sensor plane that holds one colour sample per
 * cell. Both functions check their input first and then leave the estimate to Nachbarn, passing a
 * small callback that turns a row number into a pointer to that row.
 */
#include "imaging/BayerDemosaic.h"

#include "basis/Fehler.h"

namespace varnek::imaging::BayerDemosaic {

namespace {

void Pruefe(std::span<const double> plane, std::int32_t width, std::int32_t height,
            std::span<const std::int32_t> pattern) {
  // The product is formed in size_t, since two int32 sides could overflow. A plane longer than
  // that passes and its tail is not read.
  if (width <= 0 || height <= 0 || plane.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw basis::ArgumentFehler("Die Masse passen nicht zur Sensorebene.", "plane");
  if (pattern.size() != 4) throw basis::ArgumentFehler("Das Filtergitter muss vier Eintraege haben (2x2).", "pattern");
}

}  // namespace

std::vector<double> Bilinear(std::span<const double> plane, std::int32_t width, std::int32_t height,
                             std::span<const std::int32_t> pattern) {
  Pruefe(plane, width, height, pattern);
  const auto w = static_cast<std::size_t>(width);
  const auto zeile = [&](std::int32_t r) { return plane.data() + static_cast<std::size_t>(r) * w; };
  std::vector<double> rgb(w * static_cast<std::size_t>(height) * 3);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
      // The pattern is read row by row and chosen by parity, so x = 3, y = 2 uses entry 1.
      const std::int32_t eigen = pattern[static_cast<std::size_t>((y & 1) * 2 + (x & 1))];
      // The measured colour is copied exactly; the others are averaged, or take this cell's own
      // value where no neighbour has that colour, as in a 1 x 1 plane.
      for (std::int32_t k = 0; k < 3; ++k)
        rgb[i * 3 + static_cast<std::size_t>(k)] =
            k == eigen ? plane[i] : Nachbarn(zeile, width, height, pattern, x, y, k);
    }
  return rgb;
}

double Neighbourhood(std::span<const double> plane, std::int32_t width, std::int32_t height,
                     std::span<const std::int32_t> pattern, std::int32_t x, std::int32_t y, std::int32_t channel) {
  Pruefe(plane, width, height, pattern);
  // Nachbarn clips the neighbours but not x and y themselves, so its fallback would read outside
  // the plane.
  if (x < 0 || x >= width || y < 0 || y >= height) throw basis::BereichFehler("x");
  const auto w = static_cast<std::size_t>(width);
  return Nachbarn([&](std::int32_t r) { return plane.data() + static_cast<std::size_t>(r) * w; }, width, height,
                  pattern, x, y, channel);
}

}  // namespace varnek::imaging::BayerDemosaic
