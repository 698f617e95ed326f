// vergleich: imaging -lpng
// PNG to 8-bit RGBA beside libpng, the reference decoder, with the same conversion (palette
// and tRNS expanded, 16 bits cut to 8, grey to RGB, alpha added, Adam7 undone). The files are
// written by libpng itself with its default filter choice, as most PNGs in the wild are.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "Vergleich.h"
#include "imaging/PngDecoder.h"
#include "imaging/testhilfe/LibpngLeser.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace PngDecoder = varnek::imaging::PngDecoder;

// Encodes raw samples into a PNG in memory. proben must hold h rows without padding, 16-bit
// samples high byte first; palette holds RGB triples and trns one alpha value per palette entry,
// from entry 0 on.
Bytes Schreibe(int w, int h, int tiefe, int typ, bool interlace, const Bytes& proben, const Bytes& palette = {},
               const Bytes& trns = {}) {
  Bytes aus;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &aus,
      [](png_structp p, png_bytep d, png_size_t n) {
        // libpng hands back the pointer given to png_set_write_fn, here the address of aus, and
        // each block is appended to it.
        auto* a = static_cast<Bytes*>(png_get_io_ptr(p));
        a->insert(a->end(), d, d + n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), tiefe, typ,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency have to be set before png_write_info, which writes their chunks. 768
  // palette bytes make 256 entries.
  if (!palette.empty())
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(palette.data()), static_cast<int>(palette.size() / 3));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  png_write_info(png, info);
  const int kanaele = typ == PNG_COLOR_TYPE_RGB ? 3 : typ == PNG_COLOR_TYPE_RGBA ? 4 : 1;
  // Bytes per row: 1920 pixels of 16-bit RGB take 1920 * 3 * 16 / 8 = 11520. Below 8 bits the
  // division rounds down, so the width would have to fill whole bytes.
  const std::size_t zeile = static_cast<std::size_t>(w) * kanaele * tiefe / 8;
  std::vector<png_bytep> zeilen;
  for (int y = 0; y < h; ++y)
    zeilen.push_back(const_cast<png_bytep>(proben.data() + zeile * static_cast<std::size_t>(y)));
  // Takes the full rows for Adam7 too and runs the seven passes itself. The row pointers lead into
  // proben, which is only read; the const_cast is there for libpng's parameter type.
  png_write_image(png, zeilen.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return aus;
}

// A photograph-like picture: smooth shading with sensor noise.
Bytes Foto(int w, int h, int kanaele, int tiefe) {
  // The fixed seed makes the picture, and with it the encoded file, the same on each run with the
  // same libraries.
  std::mt19937 zufall(7);
  std::normal_distribution<double> rauschen(0, 3);
  Bytes b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < kanaele; ++k) {
        // The shading stays between 38 and 218, and noise with a deviation of 3 rarely leads far
        // from it, so the clamp below hardly ever flattens the picture.
        double v = 128 + 90 * std::sin(x * 0.004 * (k + 1) + y * 0.003) * std::cos(y * 0.002 - k) + rauschen(zufall);
        // The fourth channel is alpha and falls evenly from 255 at the left edge to 128 at the
        // right: x = 1919 gives 254 / 2 = 127, and 255 - 127 = 128.
        if (k == 3) v = 255 - (x * 255 / w) / 2;
        const int wert = std::clamp(static_cast<int>(v), 0, 255);
        // PNG stores 16-bit samples high byte first, so the picture value goes first and the
        // random byte fills the low half.
        if (tiefe == 16) {
          b.push_back(static_cast<std::uint8_t>(wert));
          b.push_back(static_cast<std::uint8_t>(zufall()));
        } else {
          b.push_back(static_cast<std::uint8_t>(wert));
        }
      }
  return b;
}

Bytes Libpng(const Bytes& datei) { return varnek::imaging::test::MitLibpng(datei).rgba; }

struct Szene {
  const char* name;
  std::vector<Bytes> dateien;
};

std::vector<Szene> Szenen() {
  std::vector<Szene> s;
  s.push_back({"RGB-Foto 1920x1080", {Schreibe(1920, 1080, 8, PNG_COLOR_TYPE_RGB, false, Foto(1920, 1080, 3, 8))}});
  s.push_back({"RGBA 1920x1080", {Schreibe(1920, 1080, 8, PNG_COLOR_TYPE_RGBA, false, Foto(1920, 1080, 4, 8))}});
  {
    Bytes idx = Foto(1920, 1080, 1, 8), pal, trns;
    // Rounds down to multiples of 16, 200 becoming 192, so at most 16 of the 256 palette entries
    // occur in the picture.
    for (auto& v : idx) v = static_cast<std::uint8_t>(v / 16 * 16);
    for (int i = 0; i < 256; ++i) pal.insert(pal.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)});
    // Only the first 64 entries get an alpha value, index 48 for example 192. By the PNG rules
    // entries beyond the tRNS chunk are opaque, so the picture mixes both kinds.
    for (int i = 0; i < 64; ++i) trns.push_back(static_cast<std::uint8_t>(i * 4));
    s.push_back(
        {"Palette mit tRNS 1920x1080", {Schreibe(1920, 1080, 8, PNG_COLOR_TYPE_PALETTE, false, idx, pal, trns)}});
  }
  s.push_back({"RGB 16 Bit 1920x1080", {Schreibe(1920, 1080, 16, PNG_COLOR_TYPE_RGB, false, Foto(1920, 1080, 3, 16))}});
  s.push_back({"RGBA Adam7 1920x1080", {Schreibe(1920, 1080, 8, PNG_COLOR_TYPE_RGBA, true, Foto(1920, 1080, 4, 8))}});
  Szene symbole{"Symbole (Adwaita)", {}};
  // The iterator throws if the directory is missing, so this icon theme must be installed. Its
  // order is unspecified, so with more than 400 icons the selection can differ between machines.
  for (const auto& e : std::filesystem::recursive_directory_iterator("/usr/share/icons/Adwaita")) {
    if (symbole.dateien.size() == 400) break;
    if (e.is_regular_file() && e.path().extension() == ".png") {
      std::ifstream f(e.path(), std::ios::binary);
      symbole.dateien.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
  }
  s.push_back(std::move(symbole));
  return s;
}

std::size_t senke = 0;

}  // namespace

int main(int argc, char** argv) {
  const auto szenen = Szenen();
  for (const Szene& s : szenen)
    for (const Bytes& d : s.dateien) {
      // Checks every file before any timing, so that the speeds compared belong to equal results.
      const auto ist = PngDecoder::Decode(d);
      const Bytes soll = Libpng(d);
      // The form with both end iterators also compares the lengths, so a result that is cut short
      // does not pass as equal.
      if (!std::equal(ist.Rgba().begin(), ist.Rgba().end(), soll.begin(), soll.end())) {
        std::fprintf(stderr, "%s: Ergebnisse weichen von libpng ab\n", s.name);
        return 1;
      }
    }
  for (const Szene& s : szenen) {
    benchmark::RegisterBenchmark((std::string("Eigen/") + s.name).c_str(), [&s](benchmark::State& st) {
      // One iteration decodes all files of the scene, so the icon scene's time covers up to 400
      // files and not one.
      for (auto _ : st)
        for (const Bytes& d : s.dateien) senke += PngDecoder::Decode(d).Rgba().size();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Libpng/") + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st)
        for (const Bytes& d : s.dateien) senke += Libpng(d).size();
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : szenen)
    vergleich::Paar(
        std::string("PNG zu RGBA: ") + s.name, "libpng",
        [&] {
          for (const Bytes& d : s.dateien) senke += PngDecoder::Decode(d).Rgba().size();
        },
        [&] {
          for (const Bytes& d : s.dateien) senke += Libpng(d).size();
        },
        3);
  // The sum of decoded bytes keeps the results in use; a run that decoded nothing ends with exit
  // code 1.
  return senke == 0;
}
