// vergleich: -larchive
// Unpacking a gzip-compressed tar package of 5,000 files (200 MB) into a fresh folder:
// our reader against libarchive's extraction to disk, side by side. Both read the package
// where it lies in memory (our stream reads the string in place, no copy), and both
// folders are removed outside the time.
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <istream>
#include <random>
#include <streambuf>

#include "Vergleich.h"
#include "basis/Zufall.h"
#include "installer/archiv/Archive.h"
#include "installer/testhilfe/TarBauer.h"

namespace {

namespace fs = std::filesystem;
namespace Archive = varnek::fristwerk::installer::Archive;
using varnek::fristwerk::installer::test::TarBauer;

const std::string& Paket() {
  static const std::string gz = [] {
    std::mt19937 zufall(7);
    TarBauer t;
    std::string inhalt(40000, '\0');
    for (int i = 0; i < 5000; ++i) {
      // Half text-like, half random: roughly what a program folder compresses like.
      for (std::size_t k = 0; k < inhalt.size(); ++k)
        inhalt[k] = k % 2 ? static_cast<char>('a' + k % 26) : static_cast<char>(zufall());
      if (i % 100 == 0) t.Ordner("ordner" + std::to_string(i / 100) + "/");
      t.Datei("ordner" + std::to_string(i / 100) + "/datei" + std::to_string(i) + ".bin", inhalt);
    }
    t.Ende();
    return t.Gz();
  }();
  return gz;
}

// Reads a string in place.
class Speicherpuffer : public std::streambuf {
public:
  explicit Speicherpuffer(const std::string& s) {
    char* anfang = const_cast<char*>(s.data());
    setg(anfang, anfang, anfang + s.size());
  }
};

const fs::path& Ziel() {
  static const fs::path ziel = fs::temp_directory_path() / ("bench-entpacken-" + varnek::basis::ZufallsKennung());
  return ziel;
}

void Entferne() { fs::remove_all(Ziel()); }

void EigenesEntpacken() {
  Speicherpuffer puffer(Paket());
  std::istream ein(&puffer);
  Archive::EntpackeTarGzAsync(&ein, Ziel(), {});
}

// Returns an error text, empty when all went well.
std::string LibarchiveEntpacken() {
  const std::string& gz = Paket();
  const fs::path& ziel = Ziel();
  fs::create_directories(ziel);
  archive* a = archive_read_new();
  archive_read_support_filter_gzip(a);
  archive_read_support_format_tar(a);
  archive_read_open_memory(a, gz.data(), gz.size());
  archive* aus = archive_write_disk_new();
  // The entry names are made absolute below the target, so absolute paths must pass.
  archive_write_disk_set_options(aus, ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
  std::string fehler;
  archive_entry* e;
  while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
    const std::string pfad = (ziel / archive_entry_pathname(e)).string();
    archive_entry_set_pathname(e, pfad.c_str());
    if (archive_write_header(aus, e) != ARCHIVE_OK) {
      fehler = archive_error_string(aus);
      break;
    }
    const void* block;
    size_t groesse;
    la_int64_t versatz;
    while (archive_read_data_block(a, &block, &groesse, &versatz) == ARCHIVE_OK)
      archive_write_data_block(aus, block, groesse, versatz);
    archive_write_finish_entry(aus);
  }
  archive_write_free(aus);
  archive_read_free(a);
  return fehler;
}

void Eigenes(benchmark::State& state) {
  Paket();  // built once, outside the time of either side
  for (auto _ : state) {
    state.PauseTiming();
    Entferne();
    state.ResumeTiming();
    EigenesEntpacken();
  }
  Entferne();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 5000 * 40000);
}

void Libarchive(benchmark::State& state) {
  Paket();
  for (auto _ : state) {
    state.PauseTiming();
    Entferne();
    state.ResumeTiming();
    if (const std::string fehler = LibarchiveEntpacken(); !fehler.empty()) {
      state.SkipWithError(fehler.c_str());
      break;
    }
  }
  Entferne();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 5000 * 40000);
}

BENCHMARK(Eigenes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Libarchive)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vergleich::Paar(
      "tar.gz entpacken, 5.000 Dateien, 200 MB", "libarchive", EigenesEntpacken, [] { LibarchiveEntpacken(); }, 1,
      Entferne);
  Entferne();
  return 0;
}
