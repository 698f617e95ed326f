// vergleich: imaging -lstb
// TGA (run-length encoded, 24 bits, bottom-up), PPM (P6) and PSD (PackBits, RGB) of 4000 × 3000
// pixels to 8-bit RGBA, beside stb_image with four channels asked for. The picture has flat
// areas, gradients and noise, so runs and literal packets alternate as in real files.
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "imaging/other/PnmDecoder.h"
#include "imaging/other/PsdDecoder.h"
#include "imaging/other/TgaDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int W = 4000, H = 3000;

// RGB, row-major from the top.
Bytes Bild() {
  Bytes b(static_cast<std::size_t>(W) * H * 3);
  // A fixed seed, so every run encodes and decodes the same noise.
  std::mt19937 zufall(7);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      std::uint8_t* p = &b[(static_cast<std::size_t>(y) * W + x) * 3];
      // Fields of 200 × 150 pixels in diagonal order: x = 200, y = 150 gives (1 + 1) % 3 = 2,
      // noise.
      const int feld = (x / 200 + y / 150) % 3;
      if (feld == 0) {
        p[0] = 30, p[1] = 120, p[2] = 200;
      } else if (feld == 1) {
        // The divisors keep the values within a byte: 3999 / 16 and 2999 / 12 are both 249.
        p[0] = static_cast<std::uint8_t>(x / 16), p[1] = static_cast<std::uint8_t>(y / 12), p[2] = 90;
      } else {
        const auto r = zufall();
        p[0] = static_cast<std::uint8_t>(r), p[1] = static_cast<std::uint8_t>(r >> 8),
        p[2] = static_cast<std::uint8_t>(r >> 16);
      }
    }
  return b;
}

Bytes Tga(const Bytes& rgb) {
  // Type 10 is run-length coded true colour. Sizes are low byte first, so 4000 becomes 160, 15.
  // The last byte, 0, puts the origin at the bottom left, which is why the loop below starts with
  // the last row.
  Bytes d = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, W & 255, W >> 8, H & 255, H >> 8, 24, 0};
  for (int y = H - 1; y >= 0; --y) {
    const std::uint8_t* z = &rgb[static_cast<std::size_t>(y) * W * 3];
    int x = 0;
    while (x < W) {
      // Packets end with the row and hold at most 128 pixels, because the count is stored less one
      // in seven bits. A flat stretch of 200 pixels becomes 128 (byte 0xFF) and 72 (byte 0xC7).
      // Pixels are written blue first.
      int lauf = 1;
      while (x + lauf < W && lauf < 128 && std::memcmp(z + 3 * x, z + 3 * (x + lauf), 3) == 0) ++lauf;
      if (lauf > 1) {
        d.insert(d.end(), {static_cast<std::uint8_t>(0x80 | (lauf - 1)), z[3 * x + 2], z[3 * x + 1], z[3 * x]});
        x += lauf;
        continue;
      }
      // The literal packet stops between two equal pixels, so it still takes the first of them: A
      // B B B becomes the literal A B and a run of two B.
      int roh = 1;
      while (x + roh < W && roh < 128 && std::memcmp(z + 3 * (x + roh - 1), z + 3 * (x + roh), 3) != 0) ++roh;
      d.push_back(static_cast<std::uint8_t>(roh - 1));
      for (int k = 0; k < roh; ++k) d.insert(d.end(), {z[3 * (x + k) + 2], z[3 * (x + k) + 1], z[3 * (x + k)]});
      x += roh;
    }
  }
  return d;
}

Bytes Ppm(const Bytes& rgb) {
  const std::string kopf = "P6\n" + std::to_string(W) + " " + std::to_string(H) + "\n255\n";
  Bytes d(kopf.begin(), kopf.end());
  d.insert(d.end(), rgb.begin(), rgb.end());
  return d;
}

// Packs one row of one channel. A run is stored as 1 - length in a signed byte, so three equal
// bytes give -2, written as 254. With runs capped at 128 the lowest value is -127; -128, which
// PackBits reserves as a no-op, never appears.
Bytes PackBits(const std::uint8_t* z, int n) {
  Bytes aus;
  int i = 0;
  while (i < n) {
    int lauf = 1;
    while (i + lauf < n && lauf < 128 && z[i + lauf] == z[i]) ++lauf;
    if (lauf > 1) {
      aus.insert(aus.end(), {static_cast<std::uint8_t>(1 - lauf), z[i]});
      i += lauf;
      continue;
    }
    int roh = 1;
    while (i + roh < n && roh < 128 && z[i + roh] != z[i + roh - 1]) ++roh;
    aus.push_back(static_cast<std::uint8_t>(roh - 1));
    aus.insert(aus.end(), z + i, z + i + roh);
    i += roh;
  }
  return aus;
}

Bytes Psd(const Bytes& rgb) {
  Bytes d = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
  // PSD stores big-endian numbers and the height before the width. Both fit 16 bits, so the upper
  // two bytes are zero.
  for (int v : {H, W}) d.insert(d.end(), {0, 0, static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  // Depth 8, mode 3 (RGB), three empty sections of length 0, then compression 1 for PackBits.
  d.insert(d.end(), {0, 8, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  std::vector<Bytes> zeilen;
  Bytes ebene(W);
  // The channels lie one after another, all rows of red first, so each row is packed once per
  // channel.
  for (int k = 0; k < 3; ++k)
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x)
        ebene[static_cast<std::size_t>(x)] = rgb[(static_cast<std::size_t>(y) * W + x) * 3 + k];
      zeilen.push_back(PackBits(ebene.data(), W));
    }
  // The byte counts of all 9000 packed rows come before any row data. Two bytes suffice: a packet
  // is at most twice as long as what it covers, so a row stays within 8000 bytes.
  for (const Bytes& z : zeilen)
    d.insert(d.end(), {static_cast<std::uint8_t>(z.size() >> 8), static_cast<std::uint8_t>(z.size())});
  for (const Bytes& z : zeilen) d.insert(d.end(), z.begin(), z.end());
  return d;
}

// Empty when stb_image can't read the data, which then fails the comparison in `main`.
Bytes Stb(const Bytes& d) {
  int w = 0, h = 0, n = 0;
  stbi_uc* p = stbi_load_from_memory(d.data(), static_cast<int>(d.size()), &w, &h, &n, 4);
  if (p == nullptr) return {};
  Bytes aus(p, p + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(p);
  return aus;
}

// For the timing: no copy, as a caller would use stb's buffer as it is.
std::size_t StbNur(const Bytes& d) {
  int w = 0, h = 0, n = 0;
  stbi_uc* p = stbi_load_from_memory(d.data(), static_cast<int>(d.size()), &w, &h, &n, 4);
  stbi_image_free(p);
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// Takes the size of each timed result, so that the decoding has a visible use and isn't optimised
// away.
std::size_t senke = 0;

}  // namespace

int main(int argc, char** argv) {
  using namespace varnek::imaging;
  const Bytes rgb = Bild();
  struct Fall {
    const char* name;
    Bytes datei;
    RgbaImage (*eigen)(std::span<const std::uint8_t>);
  };
  const std::vector<Fall> faelle = {{"TGA RLE", Tga(rgb), &TgaDecoder::Decode},
                                    {"PPM", Ppm(rgb), &PnmDecoder::Decode},
                                    {"PSD RLE", Psd(rgb), &PsdDecoder::Decode}};
  // Correctness comes before speed: a single differing byte or a different length ends the program
  // before anything is timed.
  for (const Fall& f : faelle) {
    const RgbaImage ist = f.eigen(f.datei);
    const Bytes soll = Stb(f.datei);
    if (!std::equal(ist.Rgba().begin(), ist.Rgba().end(), soll.begin(), soll.end())) {
      std::fprintf(stderr, "%s: Ergebnisse weichen von stb_image ab\n", f.name);
      return 1;
    }
  }
  for (const Fall& f : faelle) {
    // Registering only stores the lambda, which runs later in `RunSpecifiedBenchmarks`. It holds
    // `f` by reference, so `faelle` has to stay alive and unchanged until then.
    benchmark::RegisterBenchmark((std::string("Eigen/") + f.name).c_str(), [&f](benchmark::State& st) {
      for (auto _ : st) senke += f.eigen(f.datei).Rgba().size();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Stb/") + f.name).c_str(), [&f](benchmark::State& st) {
      for (auto _ : st) senke += StbNur(f.datei);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Fall& f : faelle)
    vergleich::Paar(
        std::string(f.name) + " zu RGBA (4000 x 3000)", "stb_image", [&] { senke += f.eigen(f.datei).Rgba().size(); },
        [&] { senke += StbNur(f.datei); }, 1);
  // Reading the sum here gives exit code 0 once anything was decoded.
  return senke == 0;
}
