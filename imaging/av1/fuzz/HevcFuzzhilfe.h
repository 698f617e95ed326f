#pragma once
// The HEVC fuzz targets' rule: damaged bytes end in a result or the invalid-data error (the
// HEVC decoder refuses with it too), never another error.
#include <cstdint>
#include <span>

#include "basis/Fehler.h"

namespace varnek::imaging::fuzz {

template <typename F>
void NurDatenfehler(F&& f) {
  try {
    f();
  } catch (const basis::DatenFehler&) {
  }
}

// Input: two NAL units with a 2-byte big-endian length each, the rest the third.
struct DreiNal {
  std::span<const std::uint8_t> Sps, Pps, Slice;
};

inline DreiNal Zerlege(std::span<const std::uint8_t> d) {
  DreiNal n;
  std::span<const std::uint8_t>* teile[2] = {&n.Sps, &n.Pps};
  for (auto* t : teile) {
    if (d.size() < 2) return n;
    const std::size_t laenge = std::min<std::size_t>((std::size_t{d[0]} << 8) | d[1], d.size() - 2);
    *t = d.subspan(2, laenge);
    d = d.subspan(2 + laenge);
  }
  n.Slice = d;
  return n;
}

}  // namespace varnek::imaging::fuzz
