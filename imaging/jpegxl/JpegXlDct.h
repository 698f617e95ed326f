#pragma once
// Inverse transforms of VarDCT: separable DCTs of 8 to 256 samples as matrix products over
// cached cosine matrices, the special 8 x 8 transforms, and the lowest frequencies of a large
// transform rebuilt from its blocks' DC values.
#include <cstdint>
#include <span>

namespace varnek::imaging {

namespace JpegXlDct {
// n x n, row i = sample, column k = frequency, followed by its transpose; filled once per size and
// never changed.
const float* Matrix(std::int32_t n);
bool IsTransposed(std::int32_t type);
float Mittelungsfaktor(std::int32_t i, std::int32_t n);
void ForwardScaled(std::span<const double> input, std::span<double> output);

// Coefficient (u down, v across) at u * columns + v, or at v * rows + u when transposed.
// simd = false: the loops the vector forms (8, 16 and 32 columns) must match bit for bit.
void Idct2D(const float* coefficients, std::int32_t rows, std::int32_t columns, bool transposed, float* output,
            std::int32_t rowWidth, bool simd = true);
void TransformToPixels(std::int32_t type, const float* coefficients, float* output, std::int32_t rowWidth);
void LowestFrequenciesFromDc(std::int32_t type, const float* dc, std::int32_t dcRowWidth, float* coefficients);

void Identitaet(const float* coefficients, float* output, std::int32_t rowWidth);
void Dct2(const float* coefficients, float* output, std::int32_t rowWidth);
void Dct4(const float* coefficients, float* output, std::int32_t rowWidth);
void Dct4X8(const float* coefficients, float* output, std::int32_t rowWidth);
void Dct8X4(const float* coefficients, float* output, std::int32_t rowWidth);
void Afv(std::int32_t orientation, const float* coefficients, float* output, std::int32_t rowWidth);
}  // namespace JpegXlDct

}  // namespace varnek::imaging
