#include "imaging/av1/Av1InverseTransform.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "basis/Fehler.h"

namespace varnek::imaging {
namespace {
#include "imaging/av1/Av1Tabellen.inc"

std::int64_t Round2(std::int64_t x, std::int32_t n) {
  if (n <= 0) return x;
  return (x + (std::int64_t{1} << (n - 1))) >> n;
}

std::int32_t DepthRow(std::int32_t bitDepth) {
  switch (bitDepth) {
    case 8: return 0;
    case 10: return 1;
    case 12: return 2;
    default: throw basis::BereichFehler("AV1: nur 8, 10 oder 12 Bit.", "bitDepth", std::to_string(bitDepth));
  }
}

std::int32_t Brev(std::int32_t bits, std::int32_t x) {
  std::int32_t t = 0;
  for (std::int32_t i = 0; i < bits; ++i) t |= ((x >> i) & 1) << (bits - 1 - i);
  return t;
}

std::int64_t Cos128(std::int32_t angle) {
  const std::int32_t a = angle & 255;
  if (a <= 64) return Cos128_Lookup[a];
  if (a <= 128) return -Cos128_Lookup[128 - a];
  if (a <= 192) return -Cos128_Lookup[a - 128];
  return Cos128_Lookup[256 - a];
}

std::int64_t Sin128(std::int32_t angle) { return Cos128(angle - 64); }

// The butterfly rotation, with the pair exchanged afterwards when flip is set.
void B(std::span<std::int64_t> t, std::int32_t a, std::int32_t b, std::int32_t angle, bool flip) {
  auto& ta = t[static_cast<std::size_t>(a)];
  auto& tb = t[static_cast<std::size_t>(b)];
  const std::int64_t x = ta * Cos128(angle) - tb * Sin128(angle);
  const std::int64_t y = ta * Sin128(angle) + tb * Cos128(angle);
  ta = Round2(x, 12);
  tb = Round2(y, 12);
  if (flip) std::swap(ta, tb);
}

// The Hadamard step, saturated to r bits.
void H(std::span<std::int64_t> t, std::int32_t a, std::int32_t b, bool flip, std::int32_t r) {
  if (flip) std::swap(a, b);
  auto& ta = t[static_cast<std::size_t>(a)];
  auto& tb = t[static_cast<std::size_t>(b)];
  const std::int64_t lo = -(std::int64_t{1} << (r - 1));
  const std::int64_t hi = (std::int64_t{1} << (r - 1)) - 1;
  const std::int64_t x = ta;
  const std::int64_t y = tb;
  ta = std::clamp(x + y, lo, hi);
  tb = std::clamp(x - y, lo, hi);
}

void DctPermutation(std::span<std::int64_t> t, std::int32_t n) {
  std::array<std::int64_t, 64> kopie{};
  const std::int32_t n0 = 1 << n;
  std::copy_n(t.begin(), n0, kopie.begin());
  for (std::int32_t i = 0; i < n0; ++i) t[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>(Brev(n, i))];
}

void AdstInputPermutation(std::span<std::int64_t> t, std::int32_t n) {
  std::array<std::int64_t, 16> kopie{};
  const std::int32_t n0 = 1 << n;
  std::copy_n(t.begin(), n0, kopie.begin());
  for (std::int32_t i = 0; i < n0; ++i) {
    const std::int32_t idx = (i & 1) != 0 ? i - 1 : n0 - i - 1;
    t[static_cast<std::size_t>(i)] = kopie[static_cast<std::size_t>(idx)];
  }
}

void AdstOutputPermutation(std::span<std::int64_t> t, std::int32_t n) {
  std::array<std::int64_t, 16> kopie{};
  const std::int32_t n0 = 1 << n;
  std::copy_n(t.begin(), n0, kopie.begin());
  for (std::int32_t i = 0; i < n0; ++i) {
    const std::int32_t a = (i >> 3) & 1;
    const std::int32_t b = ((i >> 2) & 1) ^ ((i >> 3) & 1);
    const std::int32_t c = ((i >> 1) & 1) ^ ((i >> 2) & 1);
    const std::int32_t d = (i & 1) ^ ((i >> 1) & 1);
    const std::int32_t idx = ((d << 3) | (c << 2) | (b << 1) | a) >> (4 - n);
    const std::int64_t v = kopie[static_cast<std::size_t>(idx)];
    t[static_cast<std::size_t>(i)] = (i & 1) != 0 ? -v : v;
  }
}

void InverseAdst4(std::span<std::int64_t> t) {
  constexpr std::int64_t s1 = 1321, s2 = 2482, s3 = 3344, s4 = 3803;
  std::int64_t s[7] = {s1 * t[0], s2 * t[0], s3 * t[1], s4 * t[2], s1 * t[2], s2 * t[3], s4 * t[3]};
  const std::int64_t a7 = t[0] - t[2];
  const std::int64_t b7 = a7 + t[3];
  s[0] += s[3];
  s[1] -= s[4];
  s[3] = s[2];
  s[2] = s3 * b7;
  s[0] += s[5];
  s[1] -= s[6];
  const std::int64_t x0 = s[0] + s[3];
  const std::int64_t x1 = s[1] + s[3];
  const std::int64_t x2 = s[2];
  const std::int64_t x3 = s[0] + s[1] - s[3];
  t[0] = Round2(x0, 12);
  t[1] = Round2(x1, 12);
  t[2] = Round2(x2, 12);
  t[3] = Round2(x3, 12);
}

void InverseAdst8(std::span<std::int64_t> t, std::int32_t r) {
  AdstInputPermutation(t, 3);
  for (int i = 0; i < 4; ++i) B(t, 2 * i, 2 * i + 1, 60 - 16 * i, true);
  for (int i = 0; i < 4; ++i) H(t, i, 4 + i, false, r);
  for (int i = 0; i < 2; ++i) B(t, 4 + 3 * i, 5 + i, 48 - 32 * i, true);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) H(t, 4 * j + i, 2 + 4 * j + i, false, r);
  }
  for (int i = 0; i < 2; ++i) B(t, 2 + 4 * i, 3 + 4 * i, 32, true);
  AdstOutputPermutation(t, 3);
}

void InverseAdst16(std::span<std::int64_t> t, std::int32_t r) {
  AdstInputPermutation(t, 4);
  for (int i = 0; i < 8; ++i) B(t, 2 * i, 2 * i + 1, 62 - 8 * i, true);
  for (int i = 0; i < 8; ++i) H(t, i, 8 + i, false, r);
  for (int i = 0; i < 2; ++i) {
    B(t, 8 + 2 * i, 9 + 2 * i, 56 - 32 * i, true);
    B(t, 13 + 2 * i, 12 + 2 * i, 8 + 32 * i, true);
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 2; ++j) H(t, 8 * j + i, 4 + 8 * j + i, false, r);
  }
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) B(t, 4 + 8 * j + 3 * i, 5 + 8 * j + i, 48 - 32 * i, true);
  }
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 4; ++j) H(t, 4 * j + i, 2 + 4 * j + i, false, r);
  }
  for (int i = 0; i < 4; ++i) B(t, 2 + 4 * i, 3 + 4 * i, 32, true);
  AdstOutputPermutation(t, 4);
}

void Pruefe(std::span<std::int64_t> t, std::int32_t n, std::int32_t kleinst, std::int32_t groesst) {
  if (n < kleinst || n > groesst || t.size() < (std::size_t{1} << n)) {
    throw basis::BereichFehler("AV1: Die Transformation braucht 2^" + std::to_string(n) + " Werte.", "n");
  }
}

}  // namespace

namespace Av1Dequantization {

std::int32_t DcQuant(std::int32_t qindex, std::int32_t bitDepth) {
  return Dc_Qlookup[DepthRow(bitDepth) * 256 + std::clamp(qindex, 0, 255)];
}

std::int32_t AcQuant(std::int32_t qindex, std::int32_t bitDepth) {
  return Ac_Qlookup[DepthRow(bitDepth) * 256 + std::clamp(qindex, 0, 255)];
}

std::int32_t Denominator(std::int32_t width, std::int32_t height) noexcept {
  const auto ist = [&](std::int32_t w, std::int32_t h) { return width == w && height == h; };
  if (ist(32, 64) || ist(64, 32) || ist(64, 64)) return 4;
  if (ist(16, 32) || ist(16, 64) || ist(32, 16) || ist(32, 32) || ist(64, 16)) return 2;
  return 1;
}

bool IsTransformEdge(std::int32_t n) noexcept { return n == 4 || n == 8 || n == 16 || n == 32 || n == 64; }

std::vector<std::int32_t> Dequantize(std::span<const std::int32_t> coefficients, std::int32_t txWidth,
                                     std::int32_t txHeight, std::int32_t dcQindex, std::int32_t acQindex,
                                     std::int32_t bitDepth) {
  if (!IsTransformEdge(txWidth)) {
    throw basis::BereichFehler("AV1: 4 bis 64 als Zweierpotenz.", "txWidth", std::to_string(txWidth));
  }
  if (!IsTransformEdge(txHeight)) {
    throw basis::BereichFehler("AV1: 4 bis 64 als Zweierpotenz.", "txHeight", std::to_string(txHeight));
  }
  const std::int32_t tw = std::min(txWidth, 32);
  const std::int32_t th = std::min(txHeight, 32);
  const std::size_t anzahl = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th);
  if (coefficients.size() < anzahl) {
    throw basis::BereichFehler("AV1: " + std::to_string(txWidth) + "x" + std::to_string(txHeight) + " braucht " +
                                   std::to_string(anzahl) + " Koeffizienten.",
                               "coefficients", std::to_string(coefficients.size()));
  }
  const std::int64_t dc = DcQuant(dcQindex, bitDepth);
  const std::int64_t ac = AcQuant(acQindex, bitDepth);
  const std::int64_t nenner = Denominator(txWidth, txHeight);
  const std::int64_t grenze = std::int64_t{1} << (bitDepth + 7);
  std::vector<std::int32_t> aus(anzahl);
  for (std::size_t k = 0; k < anzahl; ++k) {
    const std::int64_t p = coefficients[k] * (k == 0 ? dc : ac);
    std::int64_t m = ((p < 0 ? -p : p) & 0xFFFFFF) / nenner;
    if (p < 0) m = -m;
    aus[k] = static_cast<std::int32_t>(std::clamp(m, -grenze, grenze - 1));
  }
  return aus;
}

}  // namespace Av1Dequantization

namespace Av1InverseTransform {

using T = Av1TransformType;

bool RowIsDct(T t) noexcept { return t == T::DctDct || t == T::AdstDct || t == T::FlipadstDct || t == T::HDct; }
bool RowIsAdst(T t) noexcept {
  return t == T::DctAdst || t == T::AdstAdst || t == T::DctFlipadst || t == T::FlipadstFlipadst ||
         t == T::AdstFlipadst || t == T::FlipadstAdst || t == T::HAdst || t == T::HFlipadst;
}
bool ColumnIsDct(T t) noexcept { return t == T::DctDct || t == T::DctAdst || t == T::DctFlipadst || t == T::VDct; }
bool ColumnIsAdst(T t) noexcept {
  return t == T::AdstDct || t == T::AdstAdst || t == T::FlipadstDct || t == T::FlipadstFlipadst ||
         t == T::AdstFlipadst || t == T::FlipadstAdst || t == T::VAdst || t == T::VFlipadst;
}
bool FlipUpDown(T t) noexcept {
  return t == T::FlipadstDct || t == T::FlipadstFlipadst || t == T::FlipadstAdst || t == T::VFlipadst;
}
bool FlipLeftRight(T t) noexcept {
  return t == T::DctFlipadst || t == T::FlipadstFlipadst || t == T::AdstFlipadst || t == T::HFlipadst;
}

std::int32_t WidthLog2(Av1TransformSize s) { return Tx_Width_Log2[static_cast<std::size_t>(s)]; }
std::int32_t HeightLog2(Av1TransformSize s) { return Tx_Height_Log2[static_cast<std::size_t>(s)]; }

void InverseDct(std::span<std::int64_t> t, std::int32_t n, std::int32_t r) {
  Pruefe(t, n, 2, 6);
  DctPermutation(t, n);
  if (n == 6) {
    for (int i = 0; i < 16; ++i) B(t, 32 + i, 63 - i, 63 - 4 * Brev(4, i), false);
  }
  if (n >= 5) {
    for (int i = 0; i < 8; ++i) B(t, 16 + i, 31 - i, 6 + (Brev(3, 7 - i) << 3), false);
  }
  if (n == 6) {
    for (int i = 0; i < 16; ++i) H(t, 32 + i * 2, 33 + i * 2, (i & 1) != 0, r);
  }
  if (n >= 4) {
    for (int i = 0; i < 4; ++i) B(t, 8 + i, 15 - i, 12 + (Brev(2, 3 - i) << 4), false);
  }
  if (n >= 5) {
    for (int i = 0; i < 8; ++i) H(t, 16 + 2 * i, 17 + 2 * i, (i & 1) != 0, r);
  }
  if (n == 6) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 2; ++j) B(t, 62 - i * 4 - j, 33 + i * 4 + j, 60 - 16 * Brev(2, i) + 64 * j, true);
    }
  }
  if (n >= 3) {
    for (int i = 0; i < 2; ++i) B(t, 4 + i, 7 - i, 56 - 32 * i, false);
  }
  if (n >= 4) {
    for (int i = 0; i < 4; ++i) H(t, 8 + 2 * i, 9 + 2 * i, (i & 1) != 0, r);
  }
  if (n >= 5) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) B(t, 30 - 4 * i - j, 17 + 4 * i + j, 24 + (j << 6) + ((1 - i) << 5), true);
    }
  }
  if (n == 6) {
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 2; ++j) H(t, 32 + i * 4 + j, 35 + i * 4 - j, (i & 1) != 0, r);
    }
  }
  for (int i = 0; i < 2; ++i) B(t, 2 * i, 2 * i + 1, 32 + 16 * i, i == 0);
  if (n >= 3) {
    for (int i = 0; i < 2; ++i) H(t, 4 + 2 * i, 5 + 2 * i, i != 0, r);
  }
  if (n >= 4) {
    for (int i = 0; i < 2; ++i) B(t, 14 - i, 9 + i, 48 + 64 * i, true);
  }
  if (n >= 5) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 2; ++j) H(t, 16 + 4 * i + j, 19 + 4 * i - j, (i & 1) != 0, r);
    }
  }
  if (n == 6) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 4; ++j) B(t, 61 - i * 8 - j, 34 + i * 8 + j, 56 - i * 32 + (j >> 1) * 64, true);
    }
  }
  for (int i = 0; i < 2; ++i) H(t, i, 3 - i, false, r);
  if (n >= 3) B(t, 6, 5, 32, true);
  if (n >= 4) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 2; ++j) H(t, 8 + 4 * i + j, 11 + 4 * i - j, i != 0, r);
    }
  }
  if (n >= 5) {
    for (int i = 0; i < 4; ++i) B(t, 29 - i, 18 + i, 48 + (i >> 1) * 64, true);
  }
  if (n == 6) {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) H(t, 32 + 8 * i + j, 39 + 8 * i - j, (i & 1) != 0, r);
    }
  }
  if (n >= 3) {
    for (int i = 0; i < 4; ++i) H(t, i, 7 - i, false, r);
  }
  if (n >= 4) {
    for (int i = 0; i < 2; ++i) B(t, 13 - i, 10 + i, 32, true);
  }
  if (n >= 5) {
    for (int i = 0; i < 2; ++i) {
      for (int j = 0; j < 4; ++j) H(t, 16 + i * 8 + j, 23 + i * 8 - j, i != 0, r);
    }
  }
  if (n == 6) {
    for (int i = 0; i < 8; ++i) B(t, 59 - i, 36 + i, i < 4 ? 48 : 112, true);
  }
  if (n >= 4) {
    for (int i = 0; i < 8; ++i) H(t, i, 15 - i, false, r);
  }
  if (n >= 5) {
    for (int i = 0; i < 4; ++i) B(t, 27 - i, 20 + i, 32, true);
  }
  if (n == 6) {
    for (int i = 0; i < 8; ++i) {
      H(t, 32 + i, 47 - i, false, r);
      H(t, 48 + i, 63 - i, true, r);
    }
  }
  if (n >= 5) {
    for (int i = 0; i < 16; ++i) H(t, i, 31 - i, false, r);
  }
  if (n == 6) {
    for (int i = 0; i < 8; ++i) B(t, 55 - i, 40 + i, 32, true);
  }
  if (n == 6) {
    for (int i = 0; i < 32; ++i) H(t, i, 63 - i, false, r);
  }
}

// Longer than 16 does not occur in a valid stream; it then transforms the first 16 values.
void InverseAdst(std::span<std::int64_t> t, std::int32_t n, std::int32_t r) {
  Pruefe(t, std::min(n, 4), 2, 4);
  if (n == 2) {
    InverseAdst4(t);
  } else if (n == 3) {
    InverseAdst8(t, r);
  } else {
    InverseAdst16(t, r);
  }
}

void InverseIdentity(std::span<std::int64_t> t, std::int32_t n) {
  Pruefe(t, n, 2, 6);
  for (std::size_t i = 0; i < (std::size_t{1} << n); ++i) {
    if (n == 2) {
      t[i] = Round2(t[i] * 5793, 12);
    } else if (n == 3) {
      t[i] *= 2;
    } else if (n == 4) {
      t[i] = Round2(t[i] * 11586, 12);
    } else {
      t[i] *= 4;
    }
  }
}

void InverseWalshHadamard(std::span<std::int64_t> t, std::int32_t shift) {
  if (t.size() < 4) throw basis::BereichFehler("AV1: Die Transformation braucht 2^2 Werte.", "t");
  std::int64_t a = t[0] >> shift;
  std::int64_t c = t[1] >> shift;
  std::int64_t d = t[2] >> shift;
  std::int64_t b = t[3] >> shift;
  a += c;
  d -= b;
  const std::int64_t e = (a - d) >> 1;
  b = e - b;
  c = e - c;
  a -= b;
  d += c;
  t[0] = a;
  t[1] = b;
  t[2] = c;
  t[3] = d;
}

std::vector<std::int64_t> Inverse2D(std::span<const std::int64_t> dequant, Av1TransformSize size, Av1TransformType type,
                                    std::int32_t bitDepth, bool lossless) {
  const auto index = static_cast<std::size_t>(size);
  if (index > 18) throw basis::BereichFehler("AV1: unbekannte Transformationsgroesse.", "size");
  const std::int32_t log2W = Tx_Width_Log2[index];
  const std::int32_t log2H = Tx_Height_Log2[index];
  const std::int32_t w = 1 << log2W;
  const std::int32_t h = 1 << log2H;
  if (dequant.size() < static_cast<std::size_t>(w * h)) {
    throw basis::DatenFehler("AV1: der Koeffizientensatz ist mit " + std::to_string(dequant.size()) +
                             " Werten zu klein fuer einen Block von " + std::to_string(w) + " mal " +
                             std::to_string(h) + ".");
  }
  const std::int32_t zeilenSchiebung = lossless ? 0 : Transform_Row_Shift[index];
  const std::int32_t zeilenBereich = bitDepth + 8;
  const std::int32_t spaltenBereich = std::max(bitDepth + 6, 16);
  const std::int64_t lo = -(std::int64_t{1} << (spaltenBereich - 1));
  const std::int64_t hi = (std::int64_t{1} << (spaltenBereich - 1)) - 1;
  std::vector<std::int64_t> rest(static_cast<std::size_t>(w * h));
  std::array<std::int64_t, 64> t{};
  const std::span<std::int64_t> tt(t);
  for (std::int32_t i = 0; i < h; ++i) {
    for (std::int32_t j = 0; j < w; ++j) {
      t[static_cast<std::size_t>(j)] = i < 32 && j < 32 ? dequant[static_cast<std::size_t>(i * w + j)] : 0;
      if (std::abs(log2W - log2H) == 1)
        t[static_cast<std::size_t>(j)] = Round2(t[static_cast<std::size_t>(j)] * 2896, 12);
    }
    if (lossless) {
      InverseWalshHadamard(tt, 2);
    } else if (RowIsDct(type)) {
      InverseDct(tt, log2W, zeilenBereich);
    } else if (RowIsAdst(type)) {
      InverseAdst(tt, log2W, zeilenBereich);
    } else {
      InverseIdentity(tt, log2W);
    }
    for (std::int32_t j = 0; j < w; ++j) {
      rest[static_cast<std::size_t>(i * w + j)] =
          std::clamp(Round2(t[static_cast<std::size_t>(j)], zeilenSchiebung), lo, hi);
    }
  }
  for (std::int32_t j = 0; j < w; ++j) {
    for (std::int32_t i = 0; i < h; ++i) t[static_cast<std::size_t>(i)] = rest[static_cast<std::size_t>(i * w + j)];
    if (lossless) {
      InverseWalshHadamard(tt, 0);
    } else if (ColumnIsDct(type)) {
      InverseDct(tt, log2H, spaltenBereich);
    } else if (ColumnIsAdst(type)) {
      InverseAdst(tt, log2H, spaltenBereich);
    } else {
      InverseIdentity(tt, log2H);
    }
    for (std::int32_t i = 0; i < h; ++i) {
      rest[static_cast<std::size_t>(i * w + j)] =
          lossless ? t[static_cast<std::size_t>(i)] : Round2(t[static_cast<std::size_t>(i)], 4);
    }
  }
  return rest;
}

}  // namespace Av1InverseTransform

}  // namespace varnek::imaging
