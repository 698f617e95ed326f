/*
 * Turns a block of 64 dequantised coefficients into samples with a fixed-point inverse DCT,
 * columns first and then rows. Both passes share one eight-point kernel, and intermediate values
 * keep a few fractional bits until the row pass removes them. Final values go through a lookup
 * table that adds the mid-level offset and clamps in one step. Transform narrows the result of
 * TransformRoh to bytes.
 */
#include "imaging/JpegIdct.h"

#include <algorithm>
#include <vector>

namespace varnek::imaging::JpegIdct {

namespace {

// Indexed by the sample before the offset, modulo 4n, so the upper half stands for negative
// numbers. With 8 bits, -10 becomes index 1014 and gives 128 + 1014 - 1024 = 118, while -200
// becomes 824 and gives 0. Values outside -2n to 2n - 1 wrap round but still hit the table.
std::vector<std::int32_t> BaueBegrenzung(std::int32_t bits) {
  const std::int32_t n = 1 << bits, h = n / 2;
  std::vector<std::int32_t> t(static_cast<std::size_t>(4 * n));
  for (std::int32_t i = 0; i < 4 * n; ++i) {
    std::int32_t v;
    if (i < n - h)
      v = h + i;
    else if (i < 2 * n)
      v = n - 1;
    else if (i < 4 * n - h)
      v = 0;
    else
      v = h + i - 4 * n;
    t[static_cast<std::size_t>(i)] = v;
  }
  return t;
}

// The pass itself, inlined into the transform.
inline std::array<std::int64_t, 8> Pass(const std::array<std::int64_t, 8>& in, std::int32_t shift) noexcept {
  // Multiplications instead of left shifts: the inputs may be negative.
  std::int64_t z1 = (in[2] + in[6]) * 4433;
  // z1 is shared by t2 and t3, which saves a multiplication in this rotation.
  const std::int64_t t2 = z1 - in[6] * 15137;
  const std::int64_t t3 = z1 + in[2] * 6270;
  const std::int64_t t0 = (in[0] + in[4]) * 8192;
  const std::int64_t t1 = (in[0] - in[4]) * 8192;
  const std::int64_t t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;

  z1 = in[7] + in[1];
  std::int64_t z2 = in[5] + in[3];
  std::int64_t z3 = in[7] + in[3];
  std::int64_t z4 = in[5] + in[1];
  const std::int64_t z5 = (z3 + z4) * 9633;
  std::int64_t o0 = in[7] * 2446, o1 = in[5] * 16819, o2 = in[3] * 25172, o3 = in[1] * 12299;
  z1 *= -7373;
  z2 *= -20995;
  z3 = z3 * -16069 + z5;
  z4 = z4 * -3196 + z5;
  o0 += z1 + z3;
  o1 += z2 + z4;
  o2 += z2 + z3;
  o3 += z1 + z4;

  // Outputs k and 7 - k are the sum and difference of the same even and odd parts.
  return {Descale(t10 + o3, shift), Descale(t11 + o2, shift), Descale(t12 + o1, shift), Descale(t13 + o0, shift),
          Descale(t13 - o0, shift), Descale(t12 - o1, shift), Descale(t11 - o2, shift), Descale(t10 - o3, shift)};
}

}  // namespace

// Both tables are built on the first call, which the language makes safe across threads. Any depth
// other than 8 gets the 12-bit table.
std::span<const std::int32_t> Begrenzung(std::int32_t bits) {
  static const std::vector<std::int32_t> acht = BaueBegrenzung(8);
  static const std::vector<std::int32_t> zwoelf = BaueBegrenzung(12);
  return bits == 8 ? std::span<const std::int32_t>(acht) : std::span<const std::int32_t>(zwoelf);
}

std::array<std::int64_t, 8> Rechne(const std::array<std::int64_t, 8>& in, std::int32_t shift) noexcept {
  return Pass(in, shift);
}

void TransformRoh(std::span<const std::int32_t, 64> c, std::span<std::int32_t, 64> out,
                  std::int32_t precision) noexcept {
  // Fractional bits kept between the passes. For 8 bits the column pass shifts by 13 - 2 = 11 and
  // the row pass by 13 + 2 + 3 = 18, where the 3 takes off the factor 8 of the two-dimensional
  // transform.
  const std::int32_t pass1 = precision == 8 ? 2 : 1;
  const std::span<const std::int32_t> tafel = Begrenzung(precision == 8 ? 8 : 12);
  // The table size is a power of two, so the mask also folds negative values into range.
  const std::int64_t maske = static_cast<std::int64_t>(tafel.size()) - 1;
  // Only a DC term: both passes take their shortcuts and every sample is the same.
  bool nurDc = true;
  for (std::size_t i = 1; i < 64 && nurDc; ++i) nurDc = c[i] == 0;
  if (nurDc) {
    // With 8 bits, c[0] = 80 gives w0 = 320, then (320 + 16) >> 5 = 10, and the table makes it
    // 138.
    const std::int64_t w0 = std::int64_t(c[0]) * (std::int64_t(1) << pass1);
    const std::int32_t v =
        tafel[static_cast<std::size_t>(((w0 + (std::int64_t(1) << (pass1 + 2))) >> (pass1 + 3)) & maske)];
    std::fill(out.begin(), out.end(), v);
    return;
  }
  std::array<std::int64_t, 64> w;
  for (std::size_t x = 0; x < 8; ++x) {
    std::array<std::int64_t, 8> in;
    bool nurDc = true;
    for (std::size_t k = 0; k < 8; ++k) {
      in[k] = c[x + 8 * k];
      if (k > 0 && in[k] != 0) nurDc = false;
    }
    if (nurDc) {
      // Matches the kernel: in[0] * 8192 brought down by 13 - pass1 bits.
      for (std::size_t k = 0; k < 8; ++k) w[x + 8 * k] = in[0] * (std::int64_t(1) << pass1);
      continue;
    }
    const auto o = Pass(in, 13 - pass1);
    for (std::size_t k = 0; k < 8; ++k) w[x + 8 * k] = o[k];
  }
  for (std::size_t y = 0; y < 8; ++y) {
    std::array<std::int64_t, 8> in;
    bool nurDc = true;
    for (std::size_t k = 0; k < 8; ++k) {
      in[k] = w[8 * y + k];
      if (k > 0 && in[k] != 0) nurDc = false;
    }
    if (nurDc) {
      // No kernel scale to remove here, so the shift is pass1 + 3, with half a unit added first to
      // round.
      const std::int32_t v =
          tafel[static_cast<std::size_t>(((in[0] + (std::int64_t(1) << (pass1 + 2))) >> (pass1 + 3)) & maske)];
      for (std::size_t k = 0; k < 8; ++k) out[8 * y + k] = v;
      continue;
    }
    const auto o = Pass(in, 13 + pass1 + 3);
    for (std::size_t k = 0; k < 8; ++k) out[8 * y + k] = tafel[static_cast<std::size_t>(o[k] & maske)];
  }
}

void Transform(std::span<const std::int32_t, 64> in, std::span<std::uint8_t, 64> out, std::int32_t precision) noexcept {
  std::array<std::int32_t, 64> roh;
  TransformRoh(in, roh, precision);
  // Keeps the top eight bits: the shift is 0 for precision 8, and for 12 it is 4, so 4095 becomes
  // 255.
  for (std::size_t i = 0; i < 64; ++i) out[i] = static_cast<std::uint8_t>(roh[i] >> (precision - 8));
}

}  // namespace varnek::imaging::JpegIdct
