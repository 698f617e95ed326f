#pragma once
// AV1 dequantisation and inverse transforms. All arithmetic in 64 bits; the clamps between
// and inside the passes bound every value, whatever the levels are.
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/av1/Av1TransformSize.h"

namespace varnek::imaging {

namespace Av1Dequantization {

std::int32_t DcQuant(std::int32_t qindex, std::int32_t bitDepth);
std::int32_t AcQuant(std::int32_t qindex, std::int32_t bitDepth);
std::int32_t Denominator(std::int32_t width, std::int32_t height) noexcept;
bool IsTransformEdge(std::int32_t n) noexcept;
// Levels row-major with stride min(txWidth, 32), min(txHeight, 32) rows of them.
std::vector<std::int32_t> Dequantize(std::span<const std::int32_t> coefficients, std::int32_t txWidth,
                                     std::int32_t txHeight, std::int32_t dcQindex, std::int32_t acQindex,
                                     std::int32_t bitDepth);
// The same into out (at least the level count), allocating nothing.
void Dequantize(std::span<const std::int32_t> coefficients, std::int32_t txWidth, std::int32_t txHeight,
                std::int32_t dcQindex, std::int32_t acQindex, std::int32_t bitDepth, std::span<std::int32_t> out);

}  // namespace Av1Dequantization

namespace Av1InverseTransform {

bool RowIsDct(Av1TransformType t) noexcept;
bool RowIsAdst(Av1TransformType t) noexcept;
bool ColumnIsDct(Av1TransformType t) noexcept;
bool ColumnIsAdst(Av1TransformType t) noexcept;
bool FlipUpDown(Av1TransformType t) noexcept;
bool FlipLeftRight(Av1TransformType t) noexcept;

std::int32_t WidthLog2(Av1TransformSize s);
std::int32_t HeightLog2(Av1TransformSize s);

// The kernels work in place on the first 2^n values of t; r is the clamp range in bits.
void InverseDct(std::span<std::int64_t> t, std::int32_t n, std::int32_t r);
void InverseAdst(std::span<std::int64_t> t, std::int32_t n, std::int32_t r);
void InverseIdentity(std::span<std::int64_t> t, std::int32_t n);
void InverseWalshHadamard(std::span<std::int64_t> t, std::int32_t shift);

// Dequantised values row-major with stride width (only the top-left 32 x 32 are read);
// returns the residual of width x height, not yet flipped.
std::vector<std::int64_t> Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                                    std::int32_t bitDepth, bool lossless);
// The same into residual (at least width x height values), allocating nothing.
void Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
               std::int32_t bitDepth, bool lossless, std::span<std::int64_t> residual);
// Without the AVX2 column pass the processor may allow; the same residual (tested).
void Inverse2DSkalar(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                     std::int32_t bitDepth, bool lossless, std::span<std::int64_t> residual);
bool Vektorisiert() noexcept;

}  // namespace Av1InverseTransform

}  // namespace varnek::imaging
