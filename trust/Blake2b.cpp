/*
 * Computes unkeyed BLAKE2b hashes of 1 to 64 bytes from input that may arrive in pieces. Fuege
 * gathers input into 128-byte blocks and compresses them, and Beende pads and compresses the last
 * one, writes the result and closes the object for good. The compression runs through a function
 * pointer set at construction, so the scalar and the AVX2 form share the buffering and counting.
 * The second half holds the scalar form and the choice between the two.
 */
#include "trust/Blake2b.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Nullen.h"
#include "trust/Blake2bWege.h"

namespace varnek::trust {
namespace {

using blake2b_wege::IV;
using blake2b_wege::Sigma;

// n must lie between 1 and 63; 0 would shift by 64, which is undefined.
inline std::uint64_t Rotr(std::uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

// Copies instead of casting, because the input may lie at any address.
inline std::uint64_t Le64(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// The indices a to d select the four state words to mix; x and y are the two message words fed in.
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
  // There are 12 rounds but 10 schedule rows, so rounds 10 and 11 use rows 0 and 1 again.
  constexpr const std::uint8_t* s = Sigma[R % 10];
  G(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
  G(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
  G(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
  G(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
  // The first four steps mix the columns of the 4 x 4 state, these four its diagonals. The
  // diagonals need the finished columns, so the two groups must not be interleaved.
  G(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
  G(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
  G(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
  G(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
}

// The fold over the comma operator runs the rounds strictly in order, 0 to 11.
template <std::size_t... R>
[[gnu::always_inline]] inline void Runden(std::uint64_t* v, const std::uint64_t* m, std::index_sequence<R...>) {
  (Runde<R>(v, m), ...);
}

blake2b_wege::Verdichtung Gewaehlt() {
  // Chosen on first use and then kept; the language makes this initialisation run once even with
  // several threads.
  static const blake2b_wege::Verdichtung verdichte = blake2b_wege::Funktion(blake2b_wege::Schnellster());
  return verdichte;
}

}  // namespace

Blake2b::Blake2b(int ausgabeLaenge) : Blake2b(ausgabeLaenge, Gewaehlt()) {}

Blake2b::Blake2b(int ausgabeLaenge, Verdichtung verdichte) : verdichte_(verdichte), laenge_(ausgabeLaenge) {
  if (ausgabeLaenge < 1 || ausgabeLaenge > 64) throw basis::BereichFehler("ausgabeLaenge");
  for (int i = 0; i < 8; ++i) h_[i] = IV[i];
  // The output length enters the starting state, so a 32-byte hash is not the beginning of the
  // 64-byte hash of the same data.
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
    // A full buffer is compressed only once more input is at hand, because the final block needs a
    // different flag. After exactly 128 bytes nothing has been compressed yet.
    if (fuellung_ == sizeof puffer_) {
      zaehler_[0] += sizeof puffer_;
      // The byte count spans two words. A sum smaller than what was just added means the low word
      // wrapped, so one is carried.
      if (zaehler_[0] < sizeof puffer_) ++zaehler_[1];
      verdichte_(h_, puffer_, zaehler_, false);
      fuellung_ = 0;
    }
    // Whole blocks straight from the input while more follows; the last one waits in the
    // buffer, for it may be the final block.
    if (fuellung_ == 0 && rest > sizeof puffer_) {
      // Stops with 1 to 128 bytes left: 300 bytes give two direct blocks and 44 for the buffer,
      // 256 give one and 128.
      do {
        zaehler_[0] += sizeof puffer_;
        if (zaehler_[0] < sizeof puffer_) ++zaehler_[1];
        verdichte_(h_, p, zaehler_, false);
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
  // Checked before anything changes, so after a wrong target size the hash can still be finished
  // properly.
  if (ziel.size() != static_cast<std::size_t>(laenge_)) {
    throw basis::ArgumentFehler("Ziel hat nicht die beim Start angegebene Länge.", "ziel");
  }
  // Counts only real input, not the zeros filled in below. For empty input the count stays 0 and
  // one block of zeros is compressed.
  zaehler_[0] += fuellung_;
  if (zaehler_[0] < fuellung_) ++zaehler_[1];
  std::memset(puffer_ + fuellung_, 0, sizeof puffer_ - fuellung_);
  verdichte_(h_, puffer_, zaehler_, true);
  std::uint8_t aus[64];
  for (int i = 0; i < 8; ++i) {
    // Shifts put out the lowest byte first whatever the processor's byte order.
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
  // Larger sizes become 65, which the constructor refuses. A plain cast to int could turn a huge
  // size into one that looks valid. An empty target gives 0 and is refused too.
  Blake2b b(ziel.size() > 64 ? 65 : static_cast<int>(ziel.size()));
  b.Fuege(daten);
  b.Beende(ziel);
}

void blake2b_wege::VerdichteSkalar(std::uint64_t (&h)[8], const std::uint8_t* block, const std::uint64_t (&zaehler)[2],
                                   bool letzter) {
  std::uint64_t m[16];
  std::uint64_t v[16];
  for (int i = 0; i < 16; ++i) m[i] = Le64(block + 8 * i);
  for (int i = 0; i < 8; ++i) {
    v[i] = h[i];
    v[i + 8] = IV[i];
  }
  v[12] ^= zaehler[0];
  v[13] ^= zaehler[1];
  // Inverting this word marks the final block, so it compresses differently from the same bytes in
  // the middle of a message.
  if (letzter) v[14] = ~v[14];
  Runden(v, m, std::make_index_sequence<12>{});
  // Folds both halves of the working state into the old chaining value, which therefore has to
  // stay untouched until here.
  for (int i = 0; i < 8; ++i) h[i] ^= v[i] ^ v[i + 8];
  // The working vector lives in registers once the rounds are inlined; clearing it would
  // force it into memory and cost 40 %. The message copy is cleared.
  basis::Nullen(m, sizeof m);
}

bool blake2b_wege::Moeglich(Weg weg) {
#if defined(__x86_64__) || defined(_M_X64)
  if (weg == Weg::Avx2) {
    // The processor is asked once and the answer kept for later calls.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
  }
#endif
  return weg == Weg::Skalar;
}

// The vector form keeps the lane turns off the chain of dependent steps, so it runs ahead of
// the scalar one, four G steps side by side in the integer units.
blake2b_wege::Weg blake2b_wege::Schnellster() { return Moeglich(Weg::Avx2) ? Weg::Avx2 : Weg::Skalar; }

blake2b_wege::Verdichtung blake2b_wege::Funktion(Weg weg) {
  // Does not test whether the way is possible, so the caller has to ask Moeglich first, as Hash
  // does below.
  return weg == Weg::Avx2 ? &VerdichteAvx2 : &VerdichteSkalar;
}

void blake2b_wege::Hash(Weg weg, std::span<const std::uint8_t> daten, std::span<std::uint8_t> ziel) {
  if (!Moeglich(weg)) throw basis::NichtUnterstuetztFehler("Dieser Prozessor bietet den gewählten Weg nicht.");
  Blake2b b(ziel.size() > 64 ? 65 : static_cast<int>(ziel.size()), Funktion(weg));
  b.Fuege(daten);
  b.Beende(ziel);
}

}  // namespace varnek::trust
