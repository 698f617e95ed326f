// vergleich: -lcrypto
// SHA-256 over a 256 MiB package entry: our layer (libgcrypt) directly and through the ZIP
// reader and content hashing, beside OpenSSL's EVP, with the ratios at the end.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "trust/Krypto.h"
#include "trust/Paketinhalt.h"
#include "archiv/TestZip.h"
#include "archiv/ZipArchiv.h"

namespace {

using namespace varnek::trust;
using varnek::archiv::ZipArchiv;

constexpr std::size_t Groesse = 256u << 20;
constexpr std::size_t Stueck = 81'920;  // the package reader's buffer

const std::vector<std::uint8_t>& Daten() {
  static const std::vector<std::uint8_t> d = [] {
    std::vector<std::uint8_t> v(Groesse);
    std::uint32_t x = 0x9E3779B9;
    for (auto& b : v) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      b = static_cast<std::uint8_t>(x);
    }
    return v;
  }();
  return d;
}

std::vector<std::uint8_t> Eigen() {
  Hasher h(HashArt::Sha256);
  const auto& d = Daten();
  for (std::size_t i = 0; i < d.size(); i += Stueck) h.Dazu(std::span(d).subspan(i, std::min(Stueck, d.size() - i)));
  return h.Ende();
}

std::vector<std::uint8_t> OpenSsl() {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  const auto& d = Daten();
  for (std::size_t i = 0; i < d.size(); i += Stueck) EVP_DigestUpdate(ctx, d.data() + i, std::min(Stueck, d.size() - i));
  std::vector<std::uint8_t> aus(32);
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx, aus.data(), &n);
  EVP_MD_CTX_free(ctx);
  return aus;
}

const ZipArchiv& Archiv() {
  static const ZipArchiv zip = [] {
    varnek::archiv::test::TestZip bau;
    bau.Dazu("eintrag.bin", Daten(), false);
    return ZipArchiv::AusBytes(bau.Bytes());
  }();
  return zip;
}

void Eigen_Sha256_256MiB(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(Eigen());
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
void OpenSsl_Sha256_256MiB(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(OpenSsl());
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
// The whole road of a package entry: local header check, copy out of the archive, CRC-32, SHA-256.
void Paketeintrag_Sha256_256MiB(benchmark::State& s) {
  const ZipArchiv& zip = Archiv();
  for (auto _ : s) benchmark::DoNotOptimize(Paketinhalt::Lies(&zip));
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
BENCHMARK(Eigen_Sha256_256MiB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenSsl_Sha256_256MiB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Paketeintrag_Sha256_256MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

class Verhaeltnisse : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& laeufe) override {
    ConsoleReporter::ReportRuns(laeufe);
    for (const Run& r : laeufe) zeiten_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* paare[][2] = {{"Eigen_Sha256_256MiB/iterations:5", "OpenSsl_Sha256_256MiB/iterations:5"},
                              {"Paketeintrag_Sha256_256MiB/iterations:3", "OpenSsl_Sha256_256MiB/iterations:5"}};
    std::printf("\nZeit eigen / Zeit OpenSSL (Ziel: höchstens 1.2)\n");
    for (auto& p : paare)
      if (zeiten_.count(p[0]) && zeiten_.count(p[1]))
        std::printf("  %-40s %6.2f\n", p[0], zeiten_[p[0]] / zeiten_[p[1]]);
  }

private:
  std::map<std::string, double> zeiten_;
};

}  // namespace

int main(int argc, char** argv) {
  if (Eigen() != OpenSsl()) {
    std::fprintf(stderr, "SHA-256 weicht von OpenSSL ab\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  Verhaeltnisse bericht;
  benchmark::RunSpecifiedBenchmarks(&bericht);
  benchmark::Shutdown();
  return 0;
}
