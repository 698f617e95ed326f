// vergleich: -lcrypto -larchive
// SHA-256 over 256 MiB: our layer (libgcrypt) beside OpenSSL's EVP; and the whole road of a
// deflated 256 MiB package entry (inflate, CRC-32, SHA-256) through the ZIP reader and
// content hashing beside the same work done by libarchive's ZIP reader and OpenSSL.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "archiv/ZipArchiv.h"
#include "archiv/testhilfe/TestZip.h"
#include "basis/Texthilfen.h"
#include "basis/Zahlen.h"
#include "trust/Krypto.h"
#include "trust/Paketinhalt.h"

namespace {

using namespace varnek::trust;
using varnek::archiv::ZipArchiv;

constexpr std::size_t Groesse = 256u << 20;
constexpr std::size_t Stueck = 81'920;  // the package reader's buffer

// Built once from a fixed start value, so every run and both hash implementations see the same
// bytes. The 256 MiB then stay in memory until the process ends.
const std::vector<std::uint8_t>& Daten() {
  static const std::vector<std::uint8_t> d = [] {
    std::vector<std::uint8_t> v(Groesse);
    // The generator must start from a nonzero value: shifts and XOR turn 0 into 0 again, and every
    // byte would be the same.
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
  // The last piece is shorter: 268,435,456 bytes make 3,276 full pieces of 81,920 and a rest of
  // 65,536, which std::min picks. Without it subspan would reach past the end.
  for (std::size_t i = 0; i < d.size(); i += Stueck) h.Dazu(std::span(d).subspan(i, std::min(Stueck, d.size() - i)));
  return h.Ende();
}

std::vector<std::uint8_t> OpenSsl() {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  const auto& d = Daten();
  // Same piece size as in Eigen, so both sides pay for the same number of update calls.
  for (std::size_t i = 0; i < d.size(); i += Stueck)
    EVP_DigestUpdate(ctx, d.data() + i, std::min(Stueck, d.size() - i));
  // A SHA-256 digest is 32 bytes long, so the final call fills the vector exactly and it can be
  // compared directly with the result of Eigen.
  std::vector<std::uint8_t> aus(32);
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx, aus.data(), &n);
  EVP_MD_CTX_free(ctx);
  return aus;
}

// Compresses about as a program folder does: half the bytes random, half text.
const std::vector<std::uint8_t>& Zipbytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    // A copy, because the loop below overwrites bytes and Daten must stay as the hash benchmarks
    // use it.
    std::vector<std::uint8_t> v(Daten());
    // Only even positions are replaced, and since 26 is even too, k % 26 takes just the 13 even
    // values: k = 24 gives 'y', k = 26 gives 'a' again. The odd positions keep their random bytes.
    for (std::size_t k = 0; k < v.size(); k += 2) v[k] = static_cast<std::uint8_t>('a' + k % 26);
    varnek::archiv::test::TestZip bau;
    bau.Dazu("eintrag.bin", std::move(v), true);
    return bau.Bytes();
  }();
  return bytes;
}

const ZipArchiv& Archiv() {
  // Zipbytes finishes its own static while this one is being initialised, so it is destroyed after
  // the archive and the bytes outlive the reader.
  static const ZipArchiv zip = ZipArchiv::AusBytes(Zipbytes());
  return zip;
}

// libarchive checks the entry's CRC-32 while it inflates; OpenSSL hashes what comes out.
std::vector<std::uint8_t> LibarchiveOpenSsl() {
  archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  // libarchive reads from this memory without copying it; the static in Zipbytes keeps it alive.
  // The ZIP format has to be enabled before opening.
  archive_read_open_memory(a, Zipbytes().data(), Zipbytes().size());
  std::vector<std::uint8_t> aus(32);
  archive_entry* e;
  std::vector<char> puffer(Stueck);
  // Anything but ARCHIVE_OK, including the normal end of the archive, ends the walk. Each entry
  // writes its digest over the previous one, so the result describes the last entry; the archive
  // built here has one.
  while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    la_ssize_t n;
    while ((n = archive_read_data(a, puffer.data(), puffer.size())) > 0)
      EVP_DigestUpdate(ctx, puffer.data(), static_cast<std::size_t>(n));
    // A read returns 0 at the end of the entry and a negative value on trouble. Aborting keeps the
    // digest of a partly read entry from being timed or compared.
    if (n < 0) std::abort();
    unsigned int laenge = 0;
    EVP_DigestFinal_ex(ctx, aus.data(), &laenge);
    EVP_MD_CTX_free(ctx);
  }
  archive_read_free(a);
  return aus;
}

void Eigen_Sha256_256MiB(benchmark::State& s) {
  // main has already called Eigen once before the benchmarks run, so building the test data does
  // not fall into the first iteration.
  for (auto _ : s) benchmark::DoNotOptimize(Eigen());
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
void OpenSsl_Sha256_256MiB(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(OpenSsl());
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
// The whole road of a package entry: local header check, inflate, CRC-32, SHA-256.
void Paketeintrag_Deflate_256MiB(benchmark::State& s) {
  const ZipArchiv& zip = Archiv();
  for (auto _ : s) benchmark::DoNotOptimize(Paketinhalt::Lies(&zip));
  // The rate counts the unpacked bytes, not the smaller compressed ones, so it can be set beside
  // the plain hashing rows.
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
void LibarchiveOpenSsl_Deflate_256MiB(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(LibarchiveOpenSsl());
  s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) * Groesse);
}
// The iteration count is fixed, since a single pass already covers 256 MiB.
BENCHMARK(Eigen_Sha256_256MiB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenSsl_Sha256_256MiB)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Paketeintrag_Deflate_256MiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LibarchiveOpenSsl_Deflate_256MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Results are compared before anything is timed, and a mismatch ends the program with 1. These
  // calls also build the shared data and the archive ahead of the measurements.
  if (Eigen() != OpenSsl()) {
    std::fprintf(stderr, "SHA-256 weicht von OpenSSL ab\n");
    return 1;
  }
  const auto eintrag = Paketinhalt::Lies(&Archiv());
  const std::vector<std::uint8_t> fremd = LibarchiveOpenSsl();
  // The size test comes first, so eintrag[0] is touched only if there is exactly one entry. The
  // peer's raw digest is turned into hex because the entry carries its hash as text.
  if (eintrag.size() != 1 || eintrag[0].Sha256 != varnek::basis::Hex(fremd.data(), fremd.size())) {
    std::fprintf(stderr, "Der Paketeintrag weicht von libarchive + OpenSSL ab\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The pairs run after the registered benchmarks, on the same static data. Their lambdas drop the
  // digests, which were already compared above.
  vergleich::Paar(
      "SHA-256, 256 MiB", "OpenSSL", [] { Eigen(); }, [] { OpenSsl(); });
  vergleich::Paar(
      "Paketeintrag deflate 256 MiB: entpacken, CRC-32, SHA-256", "libarchive + OpenSSL",
      [] { Paketinhalt::Lies(&Archiv()); }, [] { LibarchiveOpenSsl(); });
  return 0;
}
