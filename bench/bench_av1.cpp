// vergleich: imaging -ldav1d
// One AV1 intra still to planes beside libdav1d on one thread, once with its C code and once
// with its default assembly. The stills are aomenc's from generated smooth pictures: 1920 x 1080
// 8-bit 4:2:0 and 10-bit 4:4:4 with the in-loop filters off, and 8-bit 4:2:0 with aomenc's
// deblocking, CDEF and loop restoration on.
#include <benchmark/benchmark.h>
#include <dav1d/dav1d.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Glattbild.h"
#include "Vergleich.h"
#include "basis/Allokationen.h"
#include "basis/Allokationszaehler.h"
#include "imaging/av1/Av1Reconstruction.h"

// Exported by libdav1d but not in its public headers (its command-line tool uses it to pick the
// C code): a mask of the CPU features the next opened decoder may use.
extern "C" void dav1d_set_cpu_flags_mask(unsigned mask);

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Collects the decoded widths, so that the decode results are used and main can tell from the sum
// whether anything was decoded.
std::size_t senke = 0;

// Writes the picture as y4m, has aomenc encode it through the shell and returns the path of the
// .obu file. aomenc must be on the PATH; its output goes to /dev/null, so a failing command shows
// only as exit code 1.
fs::path Mache(const fs::path& ordner, const std::string& name, bool zehnBit444, bool filter = false) {
  const fs::path ein = ordner / (name + ".y4m"), aus = ordner / (name + ".obu");
  glattbild::Schreibe(ein, 1920, 1080, zehnBit444, "420jpeg");
  const std::string befehl = std::string("aomenc --allintra --limit=1 --obu --cpu-used=6 ") +
                             (filter ? "--enable-cdef=1 --enable-restoration=1"
                                     : "--enable-cdef=0 --enable-restoration=0 --loopfilter-control=0") +
                             std::string(zehnBit444 ? " --profile=1 --bit-depth=10 --input-bit-depth=10" : "") +
                             " -o '" + aus.string() + "' '" + ein.string() + "' >/dev/null 2>&1";
  if (std::system(befehl.c_str()) != 0) std::exit(1);
  return aus;
}

struct Szene {
  std::string name;
  Bytes strom;
};

// Returns the picture width as proof of a result. A failed decode prints the reason and ends the
// process, so no failure is ever timed as a fast run.
std::size_t Eigen(const Szene& s) {
  std::string grund;
  const auto bild = varnek::imaging::Av1Reconstruction::Decode(s.strom, grund);
  if (!bild) {
    std::fprintf(stderr, "%s: %s\n", s.name.c_str(), grund.c_str());
    std::exit(1);
  }
  return static_cast<std::size_t>(bild->Width);
}

// Opens and closes a decoder on every call, so its setup and the copy of the stream are part of
// the measured time.
std::size_t Dav1d(const Szene& s, bool cWeg) {
  // Has to come before dav1d_open, since the mask applies to the next decoder opened. It is
  // process-wide and both variants run in turn, so each call sets it again: 0 leaves only the C
  // code, all bits set allow every CPU feature.
  dav1d_set_cpu_flags_mask(cWeg ? 0u : ~0u);
  Dav1dSettings einst;
  dav1d_default_settings(&einst);
  einst.n_threads = 1;
  // With a delay of one frame the decoder hands out a picture without waiting for further frames.
  einst.max_frame_delay = 1;
  Dav1dContext* ctx = nullptr;
  if (dav1d_open(&ctx, &einst) < 0) std::exit(1);
  Dav1dData daten{};
  std::uint8_t* puffer = dav1d_data_create(&daten, s.strom.size());
  std::memcpy(puffer, s.strom.data(), s.strom.size());
  std::size_t n = 0;
  Dav1dPicture bild{};
  // dav1d_send_data lowers daten.sz by what it consumed. EAGAIN means that pictures must be
  // fetched before more data is taken, so the loop fetches one and offers the rest again; another
  // error ends the loop.
  while (daten.sz > 0) {
    const int r = dav1d_send_data(ctx, &daten);
    if (r < 0 && r != DAV1D_ERR(EAGAIN)) break;
    if (dav1d_get_picture(ctx, &bild) == 0) {
      n += static_cast<std::size_t>(bild.p.w);
      dav1d_picture_unref(&bild);
    }
  }
  // Drains pictures still held back after the last data. One 1920-wide still gives n = 1920, and 0
  // means that no picture came out.
  while (dav1d_get_picture(ctx, &bild) == 0) {
    n += static_cast<std::size_t>(bild.p.w);
    dav1d_picture_unref(&bild);
  }
  // After a break on an error the data still holds its buffer, which is released here before the
  // decoder closes.
  dav1d_data_unref(&daten);
  dav1d_close(&ctx);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path ordner = fs::temp_directory_path() / "varnek-bench-av1";
  fs::create_directories(ordner);
  std::vector<Szene> szenen(3);
  szenen[0].name = "1920x1080 8 Bit 4:2:0";
  szenen[0].strom = glattbild::Lies(Mache(ordner, "acht420", false));
  szenen[1].name = "1920x1080 10 Bit 4:4:4";
  szenen[1].strom = glattbild::Lies(Mache(ordner, "zehn444", true));
  szenen[2].name = "1920x1080 8 Bit 4:2:0, alle Filter";
  szenen[2].strom = glattbild::Lies(Mache(ordner, "gefiltert", false, true));
  // Both decoders run once per scene before anything is timed, so an unusable stream stops the
  // program here.
  for (const Szene& s : szenen) {
    if (Dav1d(s, false) == 0) {
      std::fprintf(stderr, "%s: dav1d liefert kein Bild\n", s.name.c_str());
      return 1;
    }
    const auto z = varnek::basis::allokationen::Zaehle([&] { senke += Eigen(s); });
    std::printf("%s: %ld Allokationen, %.1f MB\n", s.name.c_str(), z.Anforderungen, static_cast<double>(z.Bytes) / 1e6);
  }
  // The lambdas keep references into szenen, so the vector must not grow or go away until the
  // benchmarks have run.
  for (const Szene& s : szenen) {
    benchmark::RegisterBenchmark(("Eigen/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Eigen(s);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Dav1dC/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Dav1d(s, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Dav1d/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Dav1d(s, false);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : szenen) {
    vergleich::Paar(
        "AV1-Intra zu Ebenen: " + s.name, "dav1d C", [&] { senke += Eigen(s); }, [&] { senke += Dav1d(s, true); }, 1);
    vergleich::Paar(
        "AV1-Intra zu Ebenen: " + s.name, "dav1d", [&] { senke += Eigen(s); }, [&] { senke += Dav1d(s, false); }, 1);
  }
  fs::remove_all(ordner);
  return senke == 0;
}
