#include "trust/Blake2b.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Nullen.h"

namespace varnek::trust {
namespace {

constexpr std::uint64_t IV[8] = {
    0x6A09E667F3BCC908ull, 0xBB67AE8584CAA73Bull, 0x3C6EF372FE94F82Bull, 0xA54FF53A5F1D36F1ull,
    0x510E527FADE682D1ull, 0x9B05688C2B3E6C1Full, 0x1F83D9ABFB41BD6Bull, 0x5BE0CD19137E2179ull,
};

constexpr std::uint8_t Sigma[10][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4}, {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13}, {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11}, {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5}, {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
};

inline std::uint64_t Rotr(std::uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

inline std::uint64_t Le64(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

[[gnu::always_inline]] inline void G(std::uint64_t* v, int a, int b, int c, int d, std::uint64_t x, std::uint64_t y) {
  v[a] = v[a] + v[b] + x;
  v[d] = Rotr(v[d] ^ v[a], 32);
  v[c] = v[c] + v[d];
  v[b] = Rotr(v[b] ^ v[c], 24);
  v[a] = v[a] + v[b] + y;
  v[d] = Rotr(v[d] ^ v[a], 16);
  v[c] = v[c] + v[d];
  v[b] = Rotr(v[b] ^ v[c], 63);
}

// One round with its schedule row known at compile time, so that the message words are
// addressed directly instead of through the table.
template <std::size_t R>
[[gnu::always_inline]] inline void Runde(std::uint64_t* v, const std::uint64_t* m) {
  constexpr const std::uint8_t* s = Sigma[R % 10];
  G(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
  G(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
  G(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
  G(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
  G(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
  G(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
  G(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
  G(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
}

template <std::size_t... R>
[[gnu::always_inline]] inline void Runden(std::uint64_t* v, const std::uint64_t* m, std::index_sequence<R...>) {
  (Runde<R>(v, m), ...);
}

// One message's rounds are a chain of dependent steps: the scalar form runs four G steps side
// by side in the integer units, while vectors of a row's four words add lane turns between the
// half-rounds to the chain. The SSE2 and AVX2 forms measured half its speed and were dropped.
void VerdichteBlock(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2], bool letzter) {
  std::uint64_t m[16];
  std::uint64_t v[16];
  for (int i = 0; i < 16; ++i) m[i] = Le64(block + 8 * i);
  for (int i = 0; i < 8; ++i) {
    v[i] = h[i];
    v[i + 8] = IV[i];
  }
  v[12] ^= zaehler[0];
  v[13] ^= zaehler[1];
  if (letzter) v[14] = ~v[14];
  Runden(v, m, std::make_index_sequence<12>{});
  for (int i = 0; i < 8; ++i) h[i] ^= v[i] ^ v[i + 8];
  // The working vector lives in registers once the rounds are inlined; clearing it would
  // force it into memory and cost 40 %. The message copy is cleared.
  basis::Nullen(m, sizeof m);
}

}  // namespace

Blake2b::Blake2b(int ausgabeLaenge) : laenge_(ausgabeLaenge) {
  if (ausgabeLaenge < 1 || ausgabeLaenge > 64) throw basis::BereichFehler("ausgabeLaenge");
  for (int i = 0; i < 8; ++i) h_[i] = IV[i];
  h_[0] ^= 0x01010000ull ^ static_cast<std::uint64_t>(ausgabeLaenge);
}

Blake2b::~Blake2b() {
  basis::Nullen(h_, sizeof h_);
  basis::Nullen(puffer_, sizeof puffer_);
}

void Blake2b::Fuege(std::span<const std::uint8_t> daten) {
  if (beendet_) throw basis::OperationFehler("Der Hash ist bereits beendet.");
  const std::uint8_t* p = daten.data();
  std::size_t rest = daten.size();
  while (rest > 0) {
    if (fuellung_ == sizeof puffer_) {
      zaehler_[0] += sizeof puffer_;
      if (zaehler_[0] < sizeof puffer_) ++zaehler_[1];
      Verdichte(false);
      fuellung_ = 0;
    }
    // Whole blocks straight from the input while more follows; the last one waits in the
    // buffer, for it may be the final block.
    if (fuellung_ == 0 && rest > sizeof puffer_) {
      do {
        zaehler_[0] += sizeof puffer_;
        if (zaehler_[0] < sizeof puffer_) ++zaehler_[1];
        VerdichteBlock(h_, p, zaehler_, false);
        p += sizeof puffer_;
        rest -= sizeof puffer_;
      } while (rest > sizeof puffer_);
    }
    const std::size_t n = std::min(rest, sizeof puffer_ - fuellung_);
    std::memcpy(puffer_ + fuellung_, p, n);
    fuellung_ += n;
    p += n;
    rest -= n;
  }
}

void Blake2b::Beende(std::span<std::uint8_t> ziel) {
  if (beendet_) throw basis::OperationFehler("Der Hash ist bereits beendet.");
  if (ziel.size() != static_cast<std::size_t>(laenge_)) {
    throw basis::ArgumentFehler("Ziel hat nicht die beim Start angegebene Länge.", "ziel");
  }
  zaehler_[0] += fuellung_;
  if (zaehler_[0] < fuellung_) ++zaehler_[1];
  std::memset(puffer_ + fuellung_, 0, sizeof puffer_ - fuellung_);
  Verdichte(true);
  std::uint8_t aus[64];
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 8; ++k) aus[i * 8 + k] = static_cast<std::uint8_t>(h_[i] >> (8 * k));
  }
  std::memcpy(ziel.data(), aus, ziel.size());
  basis::Nullen(aus, sizeof aus);
  basis::Nullen(puffer_, sizeof puffer_);
  basis::Nullen(h_, sizeof h_);
  fuellung_ = 0;
  beendet_ = true;
}

void Blake2b::Hash(std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel) {
  Blake2b b(ziel.size() > 64 ? 65 : static_cast<int>(ziel.size()));
  b.Fuege(daten);
  b.Beende(ziel);
}

void Blake2b::Verdichte(bool letzter) { VerdichteBlock(h_, puffer_, zaehler_, letzter); }

}  // namespace varnek::trust
