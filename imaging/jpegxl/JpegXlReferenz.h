#pragma once
// One of the four reference slots a frame can be saved into.
#include <cstdint>
#include <memory>
#include <vector>

namespace varnek::imaging {

using JpegXlEbene = std::shared_ptr<std::vector<float>>;

struct JpegXlReferenz {
  std::int32_t Breite = 0;
  std::int32_t Hoehe = 0;
  std::vector<JpegXlEbene> Farbe;
  std::vector<JpegXlEbene> Zusatz;
  bool VorFarbtransformation = false;
  bool Belegt = false;
};

}  // namespace varnek::imaging
