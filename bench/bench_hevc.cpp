// vergleich: imaging -lde265
// One HEVC intra picture to planes beside libde265 on one thread (no worker threads), once with
// its scalar code and once with its default acceleration. The pictures are x265's from generated
// smooth pictures: 1920 x 1088 8-bit 4:2:0 and 10-bit 4:4:4, as a HEIF file would carry them.
#include <benchmark/benchmark.h>
#include <libde265/de265.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Glattbild.h"
#include "Vergleich.h"
#include "basis/Allokationen.h"
#include "basis/Allokationszaehler.h"
#include "imaging/av1/HevcPictureDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Encodes two generated pictures with x265, cuts each stream into its parameter sets and first
// slice, and times two decoders on them. Eigen gets the separated units, while Libde265 gets the
// whole stream and finds the units itself. main prints the allocation counts first, then runs the
// registered benchmarks, then the paired comparisons. Every decode adds its result to senke, which
// keeps the calls from being optimised away and decides the exit code at the end.
std::size_t senke = 0;

fs::path Mache(const fs::path& ordner, const std::string& name, bool zehnBit444) {
  const fs::path ein = ordner / (name + ".y4m"), aus = ordner / (name + ".hevc");
  glattbild::Schreibe(ein, 1920, 1088, zehnBit444, "420");
  const std::string befehl = "x265 --input '" + ein.string() + "' -o '" + aus.string() +
                             "' --frames 1 --no-info --min-cu-size 16" + (zehnBit444 ? " -D 10 --input-csp i444" : "") +
                             " >/dev/null 2>&1";
  if (std::system(befehl.c_str()) != 0) std::exit(1);
  return aus;
}

struct Szene {
  std::string name;
  Bytes strom, sps, pps, slice;
};

// Splits the stream at the start codes 00 00 01. HEVC escapes this pattern inside a unit, so a
// match is a real boundary. Of each kind the first unit wins, so s.slice holds one slice.
void Zerlege(Szene& s) {
  const Bytes& d = s.strom;
  std::vector<std::pair<std::size_t, std::size_t>> teile;
  std::size_t anfang = std::string::npos;
  for (std::size_t i = 0; i + 2 < d.size(); ++i) {
    if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 1) {
      if (anfang != std::string::npos) teile.emplace_back(anfang, i);
      anfang = i + 3;
    }
  }
  // No start code follows the last unit, so the end of the stream closes it.
  teile.emplace_back(anfang, d.size());
  // Trailing zeros belong to the next start code: before 00 00 00 01 the match begins at the
  // second zero, which leaves the first one on the unit in front.
  for (auto [a, e] : teile) {
    while (e > a && d[e - 1] == 0) --e;
    const Bytes n(d.begin() + static_cast<std::ptrdiff_t>(a), d.begin() + static_cast<std::ptrdiff_t>(e));
    // The type sits in bits 1 to 6 of the first header byte: 0x42 gives 33, a sequence parameter
    // set, and 0x44 gives 34, a picture parameter set. Types below 32 carry slice data.
    const int typ = (n[0] >> 1) & 0x3F;
    if (typ == 33 && s.sps.empty())
      s.sps = n;
    else if (typ == 34 && s.pps.empty())
      s.pps = n;
    else if (typ < 32 && s.slice.empty())
      s.slice = n;
  }
}

std::size_t Eigen(const Szene& s) {
  return varnek::imaging::HevcPictureDecoder::DecodePicture(s.sps, s.pps, s.slice).Luma.size();
}

std::size_t Libde265(const Szene& s, bool skalar) {
  de265_decoder_context* ctx = de265_new_decoder();
  if (skalar) de265_set_parameter_int(ctx, DE265_DECODER_PARAM_ACCELERATION_CODE, de265_acceleration_SCALAR);
  de265_push_data(ctx, s.strom.data(), static_cast<int>(s.strom.size()), 0, nullptr);
  // Marks the end of the input, so that the decoder hands out the last picture instead of waiting
  // for more data.
  de265_flush_data(ctx);
  int mehr = 1;
  std::size_t n = 0;
  while (mehr) {
    // An error ends the loop only when the decoder also reports no more work; otherwise decoding
    // goes on.
    if (de265_decode(ctx, &mehr) != DE265_OK && !mehr) break;
    if (const de265_image* bild = de265_get_next_picture(ctx)) {
      n += static_cast<std::size_t>(de265_get_image_width(bild, 0));
      de265_release_next_picture(ctx);
    }
  }
  de265_free_decoder(ctx);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path ordner = fs::temp_directory_path() / "varnek-bench-hevc";
  fs::create_directories(ordner);
  // Sized once and not resized later, because the benchmark lambdas below keep references to the
  // elements until they run.
  std::vector<Szene> szenen(2);
  szenen[0].name = "1920x1088 8 Bit 4:2:0";
  szenen[0].strom = glattbild::Lies(Mache(ordner, "acht420", false));
  szenen[1].name = "1920x1088 10 Bit 4:4:4";
  szenen[1].strom = glattbild::Lies(Mache(ordner, "zehn444", true));
  for (Szene& s : szenen) {
    Zerlege(s);
    const auto z = varnek::basis::allokationen::Zaehle([&] { senke += Eigen(s); });
    std::printf("%s: %ld Allokationen, %.1f MB\n", s.name.c_str(), z.Anforderungen, static_cast<double>(z.Bytes) / 1e6);
  }
  for (const Szene& s : szenen) {
    benchmark::RegisterBenchmark(("Eigen/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Eigen(s);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Libde265Skalar/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Libde265(s, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Libde265/" + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Libde265(s, false);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : szenen) {
    vergleich::Paar(
        "HEVC-Intra zu Ebenen: " + s.name, "libde265 skalar", [&] { senke += Eigen(s); },
        [&] { senke += Libde265(s, true); }, 1);
    vergleich::Paar(
        "HEVC-Intra zu Ebenen: " + s.name, "libde265", [&] { senke += Eigen(s); }, [&] { senke += Libde265(s, false); },
        1);
  }
  fs::remove_all(ordner);
  return senke == 0;
}
