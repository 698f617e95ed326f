// vergleich: -largon2 -lgcrypt
// BLAKE2b, CRC-32 and Argon2id beside libgcrypt, zlib and libargon2, with the ratios at the end.
#include <argon2.h>
#include <benchmark/benchmark.h>
#include <gcrypt.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "trust/Argon2.h"
#include "trust/Blake2b.h"
#include "trust/Crc32.h"

namespace {

using varnek::trust::Argon2;
using varnek::trust::Argon2Typ;
using varnek::trust::Blake2b;
using varnek::trust::Crc32;

std::vector<std::uint8_t> Zufall(std::size_t n) {
  std::mt19937_64 z(1);
  std::vector<std::uint8_t> d(n);
  for (auto& b : d) b = static_cast<std::uint8_t>(z());
  return d;
}

const std::vector<std::uint8_t>& MiB1() {
  static const auto d = Zufall(1 << 20);
  return d;
}

const std::vector<std::uint8_t>& MiB64() {
  static const auto d = Zufall(64u << 20);
  return d;
}

const std::uint8_t Kennwort[] = "richtig pferd batterie heftklammer";
const std::uint8_t Salz[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void Eigen_Blake2b_1MiB(benchmark::State& s) {
  std::uint8_t aus[64];
  for (auto _ : s) {
    Blake2b::Hash(MiB1(), aus);
    benchmark::DoNotOptimize(aus);
  }
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * (1 << 20));
}

void Gcrypt_Blake2b_1MiB(benchmark::State& s) {
  std::uint8_t aus[64];
  for (auto _ : s) {
    gcry_md_hash_buffer(GCRY_MD_BLAKE2B_512, aus, MiB1().data(), MiB1().size());
    benchmark::DoNotOptimize(aus);
  }
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * (1 << 20));
}

void Eigen_Crc32_64MiB(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(Crc32::Compute(MiB64()));
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * (64 << 20));
}

void Zlib_Crc32_64MiB(benchmark::State& s) {
  for (auto _ : s) {
    benchmark::DoNotOptimize(crc32(0, MiB64().data(), static_cast<uInt>(MiB64().size())));
  }
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * (64 << 20));
}

void Gcrypt_Crc32_64MiB(benchmark::State& s) {
  std::uint8_t aus[4];
  for (auto _ : s) {
    gcry_md_hash_buffer(GCRY_MD_CRC32, aus, MiB64().data(), MiB64().size());
    benchmark::DoNotOptimize(aus);
  }
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * (64 << 20));
}

void Eigen_Argon2id(benchmark::State& s) {
  std::uint8_t tag[32];
  for (auto _ : s) {
    Argon2::Berechne(Argon2Typ::Argon2id, {Kennwort, sizeof Kennwort - 1}, Salz, {}, {}, 65536, 3,
                     1, tag);
    benchmark::DoNotOptimize(tag);
  }
}

void Libargon2_Argon2id(benchmark::State& s) {
  std::uint8_t tag[32];
  for (auto _ : s) {
    argon2id_hash_raw(3, 65536, 1, Kennwort, sizeof Kennwort - 1, Salz, sizeof Salz, tag, 32);
    benchmark::DoNotOptimize(tag);
  }
}

BENCHMARK(Eigen_Blake2b_1MiB);
BENCHMARK(Gcrypt_Blake2b_1MiB);
BENCHMARK(Eigen_Crc32_64MiB);
BENCHMARK(Zlib_Crc32_64MiB);
BENCHMARK(Gcrypt_Crc32_64MiB);
BENCHMARK(Eigen_Argon2id)->Unit(benchmark::kMillisecond);
BENCHMARK(Libargon2_Argon2id)->Unit(benchmark::kMillisecond);

// The same results first, so that the comparison compares like with like.
bool GleicheErgebnisse() {
  MiB64();
  std::uint8_t a[64], b[64];
  Blake2b::Hash(MiB1(), a);
  gcry_md_hash_buffer(GCRY_MD_BLAKE2B_512, b, MiB1().data(), MiB1().size());
  if (std::memcmp(a, b, 64) != 0) return false;
  const std::uint32_t eigen = Crc32::Compute(MiB1());
  gcry_md_hash_buffer(GCRY_MD_CRC32, b, MiB1().data(), MiB1().size());
  const std::uint32_t gcrypt = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 |
                               std::uint32_t{b[2]} << 8 | b[3];  // libgcrypt writes it big-endian
  if (eigen != gcrypt || eigen != crc32(0, MiB1().data(), static_cast<uInt>(MiB1().size()))) {
    return false;
  }
  Argon2::Berechne(Argon2Typ::Argon2id, {Kennwort, sizeof Kennwort - 1}, Salz, {}, {}, 65536, 3, 1,
                   std::span<std::uint8_t>(a, 32));
  argon2id_hash_raw(3, 65536, 1, Kennwort, sizeof Kennwort - 1, Salz, sizeof Salz, b, 32);
  return std::memcmp(a, b, 32) == 0;
}

class Verhaeltnisse : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& laeufe) override {
    ConsoleReporter::ReportRuns(laeufe);
    for (const Run& r : laeufe) zeiten_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* paare[][2] = {{"Eigen_Blake2b_1MiB", "Gcrypt_Blake2b_1MiB"},
                              {"Eigen_Crc32_64MiB", "Zlib_Crc32_64MiB"},
                              {"Eigen_Crc32_64MiB", "Gcrypt_Crc32_64MiB"},
                              {"Eigen_Argon2id", "Libargon2_Argon2id"}};
    std::printf("\nZeit eigen / Zeit Referenz (unter 1: schneller als die Referenz)\n");
    for (auto& p : paare) {
      if (zeiten_.count(p[0]) && zeiten_.count(p[1])) {
        std::printf("  %-22s / %-22s %6.2f\n", p[0], p[1], zeiten_[p[0]] / zeiten_[p[1]]);
      }
    }
  }

private:
  std::map<std::string, double> zeiten_;
};

}  // namespace

int main(int argc, char** argv) {
  gcry_check_version(nullptr);
  gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
  if (!GleicheErgebnisse()) {
    std::fprintf(stderr, "Ergebnisse weichen von den Referenzen ab\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  Verhaeltnisse bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  return 0;
}
