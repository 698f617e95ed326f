// vergleich: -largon2 -lgcrypt -lsodium -lcrypto -ldeflate -lisal
// BLAKE2b, CRC-32 and Argon2id beside the fastest peers we have: OpenSSL and libsodium for
// BLAKE2b, zlib, libdeflate and ISA-L for CRC-32, libsodium (SIMD) and libargon2 (portable)
// for Argon2id at the product's parameters (m = 64 MiB, t = 3, p = 1, 32-byte tag).
#include <argon2.h>
#include <benchmark/benchmark.h>
#include <gcrypt.h>
#include <isa-l/crc.h>
#include <libdeflate.h>
#include <openssl/evp.h>
#include <sodium.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "Vergleich.h"
#include "archiv/Crc32.h"
#include "trust/Argon2.h"
#include "trust/Blake2b.h"

namespace {

namespace Crc32 = varnek::archiv::Crc32;
namespace Argon2 = varnek::trust::Argon2;
using varnek::trust::Argon2Typ;
using varnek::trust::Blake2b;

// The fixed seed gives the same bytes in every run, so timings and digests of different runs can
// be compared. Each byte is the low eight bits of one 64-bit draw.
std::vector<std::uint8_t> Zufall(std::size_t n) {
  std::mt19937_64 z(1);
  std::vector<std::uint8_t> d(n);
  for (auto& b : d) b = static_cast<std::uint8_t>(z());
  return d;
}

// Built on the first call and shared from then on. GleicheErgebnisse touches this buffer and the
// 64 MiB one before any timing starts, so generating them is never measured.
const std::vector<std::uint8_t>& MiB1() {
  static const auto d = Zufall(1 << 20);
  return d;
}

const std::vector<std::uint8_t>& MiB64() {
  static const auto d = Zufall(64u << 20);
  return d;
}

// The array ends in a NUL that isn't part of the password, hence `sizeof Kennwort - 1` in all
// three Argon2id calls: 34 bytes of 35.
const std::uint8_t Kennwort[] = "richtig pferd batterie heftklammer";
const std::uint8_t Salz[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr std::uint32_t SpeicherKiB = 65536, Durchlaeufe = 3;

// Volatile, so every checksum must really be stored and the compiler can't drop the computation as
// unused.
volatile std::uint32_t senke;
// Shared output of all hash functions: BLAKE2b fills the 64 bytes, Argon2id only the first 32.
std::uint8_t aus[64];

// Each side does the whole job from the caller's view: one call over the buffer.
void EigenBlake2b() { Blake2b::Hash(MiB1(), aus); }
void OpenSslBlake2b() {
  unsigned int n = 0;
  EVP_Digest(MiB1().data(), MiB1().size(), aus, &n, EVP_blake2b512(), nullptr);
}
// The length 64 matters beyond the buffer size: BLAKE2b mixes the digest length into its initial
// state, so a shorter output would be a different hash, not a prefix. The null key of length 0
// selects the unkeyed form.
void SodiumBlake2b() { crypto_generichash(aus, 64, MiB1().data(), MiB1().size(), nullptr, 0); }
void GcryptBlake2b() { gcry_md_hash_buffer(GCRY_MD_BLAKE2B_512, aus, MiB1().data(), MiB1().size()); }

void EigenCrc32() { senke = Crc32::Compute(MiB64()); }
void ZlibCrc32() { senke = static_cast<std::uint32_t>(crc32(0, MiB64().data(), static_cast<uInt>(MiB64().size()))); }
void DeflateCrc32() { senke = libdeflate_crc32(0, MiB64().data(), MiB64().size()); }
// ISA-L has several CRC-32 variants; this is the reflected one used by gzip, which matches zlib's
// crc32.
void IsalCrc32() { senke = crc32_gzip_refl(0, MiB64().data(), MiB64().size()); }

void EigenArgon2id() {
  Argon2::Berechne(Argon2Typ::Argon2id, {Kennwort, sizeof Kennwort - 1}, Salz, {}, {}, SpeicherKiB, Durchlaeufe, 1,
                   std::span<std::uint8_t>(aus, 32));
}
void SodiumArgon2id() {
  // libsodium takes the memory limit in bytes, the other two in KiB: 65,536 × 1,024 = 67,108,864.
  // It has no parameter for lanes and uses one, so the others pass 1.
  if (crypto_pwhash_argon2id(aus, 32, reinterpret_cast<const char*>(Kennwort), sizeof Kennwort - 1, Salz, Durchlaeufe,
                             std::size_t{SpeicherKiB} * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
    std::abort();
}
void Libargon2Argon2id() {
  argon2id_hash_raw(Durchlaeufe, SpeicherKiB, 1, Kennwort, sizeof Kennwort - 1, Salz, sizeof Salz, aus, 32);
}

// With `bytes` = 0, as for Argon2id, no throughput is reported.
void Lauf(benchmark::State& s, void (*f)(), std::int64_t bytes) {
  for (auto _ : s) {
    f();
    benchmark::ClobberMemory();
  }
  if (bytes) s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * bytes);
}

BENCHMARK_CAPTURE(Lauf, Eigen_Blake2b_1MiB, EigenBlake2b, 1 << 20);
BENCHMARK_CAPTURE(Lauf, OpenSsl_Blake2b_1MiB, OpenSslBlake2b, 1 << 20);
BENCHMARK_CAPTURE(Lauf, Sodium_Blake2b_1MiB, SodiumBlake2b, 1 << 20);
BENCHMARK_CAPTURE(Lauf, Gcrypt_Blake2b_1MiB, GcryptBlake2b, 1 << 20);
BENCHMARK_CAPTURE(Lauf, Eigen_Crc32_64MiB, EigenCrc32, 64 << 20);
BENCHMARK_CAPTURE(Lauf, Zlib_Crc32_64MiB, ZlibCrc32, 64 << 20);
BENCHMARK_CAPTURE(Lauf, Libdeflate_Crc32_64MiB, DeflateCrc32, 64 << 20);
BENCHMARK_CAPTURE(Lauf, Isal_Crc32_64MiB, IsalCrc32, 64 << 20);
BENCHMARK_CAPTURE(Lauf, Eigen_Argon2id, EigenArgon2id, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lauf, Sodium_Argon2id, SodiumArgon2id, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Lauf, Libargon2_Argon2id, Libargon2Argon2id, 0)->Unit(benchmark::kMillisecond);

// The same results first, so that the comparison compares like with like.
bool GleicheErgebnisse() {
  // A copy of its own, because each peer writes its result into `aus`.
  std::uint8_t eigen[64];
  Blake2b::Hash(MiB1(), eigen);
  for (void (*f)() : {OpenSslBlake2b, SodiumBlake2b, GcryptBlake2b}) {
    // Cleared before each peer, so a call that wrote nothing can't pass on the digest its
    // predecessor left there.
    std::memset(aus, 0, sizeof aus);
    f();
    if (std::memcmp(eigen, aus, 64) != 0) return false;
  }
  EigenCrc32();
  const std::uint32_t crc = senke;
  for (void (*f)() : {ZlibCrc32, DeflateCrc32, IsalCrc32}) {
    f();
    if (senke != crc) return false;
  }
  EigenArgon2id();
  // Only 32 bytes are replaced; the upper half of `eigen` still holds BLAKE2b output, so the
  // comparison below stops at 32.
  std::memcpy(eigen, aus, 32);
  for (void (*f)() : {SodiumArgon2id, Libargon2Argon2id}) {
    std::memset(aus, 0, sizeof aus);
    f();
    if (std::memcmp(eigen, aus, 32) != 0) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // libgcrypt expects the version check before its other functions, and then the notice that
  // initialization is finished.
  gcry_check_version(nullptr);
  gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  // A negative value is failure; 1 only means that the library was already initialized.
  if (sodium_init() < 0) return 1;
  if (!GleicheErgebnisse()) {
    std::fprintf(stderr, "Ergebnisse weichen von den Referenzen ab\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vergleich::Paar("BLAKE2b-512, 1 MiB (Ziel <= 1,0)", "OpenSSL", EigenBlake2b, OpenSslBlake2b, 20);
  vergleich::Paar("BLAKE2b-512, 1 MiB (Ziel <= 1,0)", "libsodium", EigenBlake2b, SodiumBlake2b, 20);
  vergleich::Paar("CRC-32, 64 MiB", "zlib", EigenCrc32, ZlibCrc32, 3);
  vergleich::Paar("CRC-32, 64 MiB", "libdeflate", EigenCrc32, DeflateCrc32, 3);
  vergleich::Paar("CRC-32, 64 MiB (Ziel <= 1,0)", "ISA-L", EigenCrc32, IsalCrc32, 3);
  vergleich::Paar("Argon2id m=64 MiB t=3 p=1 (Ziel <= 1,0)", "libsodium", EigenArgon2id, SodiumArgon2id);
  vergleich::Paar("Argon2id m=64 MiB t=3 p=1", "libargon2", EigenArgon2id, Libargon2Argon2id);
  return 0;
}
