// vergleich: imaging -lopenjp2
// JPEG 2000 to planes beside libopenjp2 on one thread, the reference decoder. The files are
// written by its own encoder (opj_compress) from generated pictures: a 2048 x 1536 RGB photo
// lossless and at 1 bpp 9/7, a 4096 x 4096 grey image in 512 x 512 tiles, a 16-bit grey image.
// libopenjp2 reads its file stream (from the page cache), ours reads the bytes in memory.
#include <benchmark/benchmark.h>
#include <openjpeg-2.5/openjpeg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "basis/Allokationen.h"
#include "basis/Allokationszaehler.h"
#include "imaging/other/Jpeg2000ImageDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Writes four test images as raw samples, has opj_compress encode them, and times two decoders on
// the results. Each scene keeps both the path and the bytes of its file, because Openjpeg opens
// the file on every call while the project's decoder works from memory. main loads the bytes,
// prints the allocations of one decode per scene, and then runs the benchmarks and the paired
// comparisons. The decoded sizes are summed in senke, so a run without any output ends with exit
// code 1.
struct Szene {
  std::string name;
  fs::path datei;
  Bytes bytes;
};

std::size_t senke = 0;

// The raw file is planar, one whole component after the other, as the loop order shows.
fs::path Mache(const fs::path& ordner, const std::string& name, int w, int h, int n, int tiefe,
               const std::string& optionen) {
  Bytes roh;
  for (int c = 0; c < n; ++c)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The value stays between 0.08 and 0.92, so scaling it needs no clamp.
        const double v = 0.5 + 0.4 * std::sin(x * 0.01 * (c + 1) + y * 0.007) * std::cos(y * 0.004 - c) +
                         0.02 * std::sin(x * 1.3 + y * 0.7);
        const auto q = static_cast<std::uint32_t>(v * ((1 << tiefe) - 1));
        // Deeper samples go high byte first, the order opj_compress expects in a .raw file. At x =
        // y = c = 0 the value is 0.5: 127 at 8 bits, and 32767 at 16 bits, written as 7F FF.
        if (tiefe > 8) roh.push_back(static_cast<std::uint8_t>(q >> 8));
        roh.push_back(static_cast<std::uint8_t>(q));
      }
  const fs::path ein = ordner / (name + ".raw"), aus = ordner / (name + ".j2k");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // encoder starts.
  std::ofstream(ein, std::ios::binary)
      .write(reinterpret_cast<const char*>(roh.data()), static_cast<std::streamsize>(roh.size()));
  const std::string befehl = "opj_compress -i '" + ein.string() + "' -F " + std::to_string(w) + "," +
                             std::to_string(h) + "," + std::to_string(n) + "," + std::to_string(tiefe) + ",u -o '" +
                             aus.string() + "' " + optionen + " >/dev/null 2>&1";
  if (std::system(befehl.c_str()) != 0) std::exit(1);
  return aus;
}

Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Returns the width of the first component, or 0 if a step fails.
std::size_t Openjpeg(const fs::path& p) {
  opj_stream_t* strom = opj_stream_create_default_file_stream(p.c_str(), OPJ_TRUE);
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
  opj_dparameters_t par;
  opj_set_default_decoder_parameters(&par);
  opj_setup_decoder(codec, &par);
  opj_codec_set_threads(codec, 1);
  // Stays null if the header can't be read; opj_image_destroy accepts that.
  opj_image_t* bild = nullptr;
  std::size_t n = 0;
  // The order is fixed: the header creates the image, decoding fills it, and the end call finishes
  // the codestream. A failure skips the rest.
  if (opj_read_header(strom, codec, &bild) && opj_decode(codec, strom, bild) && opj_end_decompress(codec, strom))
    n = bild->comps[0].w;
  opj_image_destroy(bild);
  opj_destroy_codec(codec);
  opj_stream_destroy(strom);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path ordner = fs::temp_directory_path() / "varnek-bench-jpeg2000";
  fs::create_directories(ordner);
  // With three 8-bit components, -r 24 brings 24 bits per pixel down to 1. Tiles of 512 x 512 cut
  // the 4096 x 4096 image into 64.
  std::vector<Szene> szenen = {
      {"Foto 2048x1536 verlustfrei 5/3", Mache(ordner, "foto53", 2048, 1536, 3, 8, ""), {}},
      {"Foto 2048x1536 1 bpp 9/7", Mache(ordner, "foto97", 2048, 1536, 3, 8, "-I -r 24"), {}},
      {"Grau 4096x4096 Kacheln 512", Mache(ordner, "kacheln", 4096, 4096, 1, 8, "-t 512,512"), {}},
      {"Grau 16 Bit 2048x1536", Mache(ordner, "tief", 2048, 1536, 1, 16, ""), {}},
  };
  for (Szene& s : szenen) {
    s.bytes = Lies(s.datei);
    // Reset per scene, so each printed line stands for one decode alone.
    varnek::basis::allokationen::anforderungen = 0;
    varnek::basis::allokationen::bytes = 0;
    varnek::basis::allokationen::zaehlen = true;
    senke += varnek::imaging::Jpeg2000ImageDecoder::Decode(s.bytes).Samples->size();
    varnek::basis::allokationen::zaehlen = false;
    std::printf("%s: %ld Allokationen, %.1f MB\n", s.name.c_str(), varnek::basis::allokationen::anforderungen.load(),
                static_cast<double>(varnek::basis::allokationen::bytes.load()) / 1e6);
  }
  for (const Szene& s : szenen) {
    benchmark::RegisterBenchmark(("Eigen/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += varnek::imaging::Jpeg2000ImageDecoder::Decode(s.bytes).Samples->size();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Openjpeg/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Openjpeg(s.datei);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : szenen)
    vergleich::Paar(
        "JPEG 2000 zu Ebenen: " + s.name, "libopenjp2",
        [&] { senke += varnek::imaging::Jpeg2000ImageDecoder::Decode(s.bytes).Samples->size(); },
        [&] { senke += Openjpeg(s.datei); }, 1);
  // Openjpeg reads the files up to the last comparison, so the directory can't go earlier.
  fs::remove_all(ordner);
  return senke == 0;
}
