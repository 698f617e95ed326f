#pragma once
// The inverse JPEG 2000 wavelets, reversible 5/3 on integers and irreversible 9/7 on doubles, on
// one tile-component. The buffer holds the bands in the decomposition layout (at every level the
// low-pass part first); the phase of every line comes from its first coordinate on the grid.
#include <cstdint>
#include <span>

namespace varnek::imaging::Jpeg2000Dwt {

// The tile-component covers x0..x1 - 1, y0..y1 - 1 on the reference grid; the buffer holds
// (x1 - x0) x (y1 - y0) values row-major.
struct Bereich {
  std::int64_t x0, y0, x1, y1;
};

// One line of n values at first coordinate `start`, low-pass values at even coordinates.
void Inverse1D(std::int32_t* line, std::int64_t n, std::int64_t start);
void Inverse1D97(double* line, std::int64_t n, std::int64_t start);

void Inverse(std::span<std::int32_t> px, Bereich bereich, std::int32_t levels);
void Inverse97(std::span<double> px, Bereich bereich, std::int32_t levels);

}  // namespace varnek::imaging::Jpeg2000Dwt
