// vergleich: imaging -lgif
// A 4000 x 3000 BMP (24-bit) and an animated GIF to 8-bit RGBA beside stb_image, the GIF also
// beside giflib with its palette expanded onto the canvas, each frame a copy of it: the same
// output as ours. The GIF is written by giflib itself.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#include <stb/stb_image.h>

#include "Vergleich.h"
#include "imaging/BmpDecoder.h"
#include "imaging/GifDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace varnek::imaging;

// Appends the low n bytes of v, least significant first, the order in which BMP stores its header
// fields: Le(z, 40, 4) appends 40, 0, 0, 0. n may be at most 4, because a larger shift would
// exceed the width of v.
void Le(Bytes& z, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) z.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Smooth shading with sensor noise, bottom-up rows padded to 4 bytes.
Bytes Bmp24(int w, int h) {
  std::mt19937 zufall(7);
  std::normal_distribution<double> rauschen(0, 3);
  // Row length in bytes, rounded up to a multiple of 4: a width of 5 gives 18 / 4 * 4 = 16 for 15
  // bytes of pixels, while 4000 gives exactly 12,000 and needs no padding.
  const std::uint32_t zeile = std::uint32_t(w * 3 + 3) / 4 * 4;
  Bytes z = {'B', 'M'};
  // File size: 14 bytes of file header and 40 of info header, then the rows. For 4000 x 3000 that
  // is 54 + 36,000,000. The same 54 is written below as the offset of the pixels.
  Le(z, 54 + zeile * std::uint32_t(h), 4);
  Le(z, 0, 4);
  Le(z, 54, 4);
  Le(z, 40, 4);
  Le(z, std::uint32_t(w), 4);
  Le(z, std::uint32_t(h), 4);
  Le(z, 1, 2);
  Le(z, 24, 2);
  // Zero in the first of these fields means uncompressed pixels; the others may stay zero for a
  // 24-bit image without a palette.
  for (int i = 0; i < 6; ++i) Le(z, 0, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k)
        z.push_back(std::uint8_t(std::clamp(
            128 + 90 * std::sin(x * 0.004 * (k + 1) + y * 0.003) * std::cos(y * 0.002 - k) + rauschen(zufall), 0.0,
            255.0)));
    // Appends the zero bytes that fill the row up to zeile, between 0 and 3 of them.
    z.resize(z.size() + zeile - std::uint32_t(w) * 3);
  }
  return z;
}

// 24 frames of 800 x 600 over a 256-colour palette: a moving pattern, each frame covering
// the screen, as screen recordings and animations made from video usually are.
Bytes GifAnimiert(int w, int h, int frames) {
  Bytes aus;
  int fehler = 0;
  // giflib hands over its output piece by piece; the callback finds aus through UserData and
  // returns n to report that everything was taken. aus must therefore stay in place until
  // EGifCloseFile has written the end of the file.
  GifFileType* gif = EGifOpen(
      &aus,
      [](GifFileType* g, const GifByteType* d, int n) {
        auto* a = static_cast<Bytes*>(g->UserData);
        a->insert(a->end(), d, d + n);
        return n;
      },
      &fehler);
  GifColorType farben[256];
  // Every entry differs from the others, so a wrongly decoded index shows up as a wrong colour:
  // index 100 becomes (100, 188, 155).
  for (int i = 0; i < 256; ++i) farben[i] = {GifByteType(i), GifByteType((i * 7) & 255), GifByteType(255 - i)};
  ColorMapObject* karte = GifMakeMapObject(256, farben);
  // Has to come before the screen descriptor, since the version is part of the header written with
  // it, and graphics control extensions belong to GIF89a.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, w, h, 8, 0, karte);
  std::vector<GifByteType> zeile(static_cast<std::size_t>(w));
  for (int f = 0; f < frames; ++f) {
    GraphicsControlBlock gcb{};
    gcb.DelayTime = 4;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType gce[4];
    EGifGCBToExtension(&gcb, gce);
    // A graphics control extension applies to the image that follows, so it goes out before the
    // image descriptor. The delay of 4 is in hundredths of a second.
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
    EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
    for (int y = 0; y < h; ++y) {
      // The two waves and the 128 span 0 to 256 and the XOR term adds up to 7, so the sum can pass
      // 255; the mask wraps it back into the palette. At x = y = f = 0 the index is 64 + 128 =
      // 192.
      for (int x = 0; x < w; ++x)
        zeile[std::size_t(x)] = GifByteType(
            int(64 * std::sin((x + f * 9) * 0.02) + 64 * std::cos((y - f * 5) * 0.03) + 128 + ((x ^ y) & 7)) & 255);
      EGifPutLine(gif, zeile.data(), w);
    }
  }
  EGifCloseFile(gif, &fehler);
  GifFreeMapObject(karte);
  return aus;
}

// Read position in a borrowed file: giflib asks for bytes through a callback, which advances pos.
// The bytes must outlive the decoding.
struct Leser {
  const Bytes* d;
  std::size_t pos = 0;
};

// giflib: every frame composited onto the canvas through its palette, then copied.
std::vector<Bytes> MitGiflib(const Bytes& datei) {
  Leser l{&datei};
  int fehler = 0;
  GifFileType* gif = DGifOpen(
      &l,
      [](GifFileType* g, GifByteType* z, int n) {
        auto* l = static_cast<Leser*>(g->UserData);
        // Near the end fewer than n bytes are left; returning the smaller count tells giflib that
        // the data has run out, and the copy never passes the end of the file.
        const int k = int(std::min<std::size_t>(std::size_t(n), l->d->size() - l->pos));
        std::memcpy(z, l->d->data() + l->pos, std::size_t(k));
        l->pos += std::size_t(k);
        return k;
      },
      &fehler);
  DGifSlurp(gif);
  const int w = gif->SWidth, h = gif->SHeight;
  // Starts as transparent black and is carried from frame to frame without clearing. That suits
  // files such as GifAnimiert's, which leave the disposal mode unspecified.
  Bytes leinwand(std::size_t(w) * std::size_t(h) * 4, 0);
  std::vector<Bytes> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& s = gif->SavedImages[i];
    // A frame's own palette takes precedence over the global one; GifAnimiert's frames have none
    // and use the global one.
    const ColorMapObject* karte = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    for (int y = 0; y < s.ImageDesc.Height; ++y)
      for (int x = 0; x < s.ImageDesc.Width; ++x) {
        const int idx = s.RasterBits[y * s.ImageDesc.Width + x];
        // A transparent index leaves the canvas pixel from the earlier frames. GifAnimiert sets no
        // transparent colour, so with its file every pixel is painted.
        if (idx == gcb.TransparentColor) continue;
        std::uint8_t* p =
            &leinwand[(std::size_t(s.ImageDesc.Top + y) * std::size_t(w) + std::size_t(s.ImageDesc.Left + x)) * 4];
        const GifColorType c = karte->Colors[idx];
        p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 255;
      }
    // A full copy, so that later frames cannot alter this one: 1,920,000 bytes for each frame at
    // 800 x 600.
    frames.push_back(leinwand);
  }
  DGifCloseFile(gif, &fehler);
  return frames;
}

std::size_t senke = 0;

// Returns the output size plus the first byte, so that the result depends on decoded data. With
// animiert, stb_image delivers all frames in one buffer; otherwise frames stays 1 and delays stays
// null, which freeing accepts.
std::size_t MitStb(const Bytes& d, bool animiert) {
  int w = 0, h = 0, n = 0, frames = 1;
  int* delays = nullptr;
  stbi_uc* p = animiert ? stbi_load_gif_from_memory(d.data(), int(d.size()), &delays, &w, &h, &frames, &n, 4)
                        : stbi_load_from_memory(d.data(), int(d.size()), &w, &h, &n, 4);
  const std::size_t groesse = std::size_t(w) * std::size_t(h) * 4 * std::size_t(frames) + p[0];
  stbi_image_free(p);
  stbi_image_free(delays);
  return groesse;
}

}  // namespace

int main(int argc, char** argv) {
  const Bytes bmp = Bmp24(4000, 3000);
  const Bytes gif = GifAnimiert(800, 600, 24);
  {
    // All decoders must agree before anything is timed; a difference ends the program with status
    // 1.
    const RgbaImage ist = BmpDecoder::Decode(bmp);
    int w, h, n;
    stbi_uc* soll = stbi_load_from_memory(bmp.data(), int(bmp.size()), &w, &h, &n, 4);
    if (!std::equal(ist.Rgba().begin(), ist.Rgba().end(), soll)) {
      std::fprintf(stderr, "BMP: Ergebnisse weichen von stb_image ab\n");
      return 1;
    }
    stbi_image_free(soll);
    const GifAnimation a = GifDecoder::DecodeAnimation(gif, 32'000'000);
    const std::vector<Bytes> giflib = MitGiflib(gif);
    int* delays = nullptr;
    int frames = 0;
    stbi_uc* stb = stbi_load_gif_from_memory(gif.data(), int(gif.size()), &delays, &w, &h, &frames, &n, 4);
    // With equal counts, index i is valid in all three results below.
    if (a.Frames.size() != giflib.size() || int(a.Frames.size()) != frames) {
      std::fprintf(stderr, "GIF: Zahl der Bilder weicht ab\n");
      return 1;
    }
    for (std::size_t i = 0; i < giflib.size(); ++i) {
      const auto r = a.Frames[i].Image->Rgba();
      // The first comparison also checks the length against giflib's frame. stb_image's frames lie
      // back to back, so frame i begins at i * r.size(), frame 2 at byte 3,840,000.
      if (!std::equal(r.begin(), r.end(), giflib[i].begin(), giflib[i].end()) ||
          !std::equal(r.begin(), r.end(), stb + i * r.size())) {
        std::fprintf(stderr, "GIF: Bild %zu weicht ab\n", i);
        return 1;
      }
    }
    stbi_image_free(stb);
    stbi_image_free(delays);
  }
  // These lambdas serve both the registered benchmarks and the pairs, so both time the same work.
  // They hold references to bmp and gif and must not outlive main's locals.
  const auto eigenBmp = [&] { senke += BmpDecoder::Decode(bmp).Rgba().size(); };
  const auto stbBmp = [&] { senke += MitStb(bmp, false); };
  const auto eigenGif = [&] {
    for (const auto& f : GifDecoder::DecodeAnimation(gif, 32'000'000).Frames) senke += f.Image->Rgba().size();
  };
  const auto stbGif = [&] { senke += MitStb(gif, true); };
  const auto giflibGif = [&] {
    for (const auto& f : MitGiflib(gif)) senke += f.size();
  };
  benchmark::RegisterBenchmark("Eigen/BMP 24 Bit 4000x3000", [&](benchmark::State& s) {
    for (auto _ : s) eigenBmp();
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("stb_image/BMP 24 Bit 4000x3000", [&](benchmark::State& s) {
    for (auto _ : s) stbBmp();
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Eigen/GIF 24 Bilder 800x600", [&](benchmark::State& s) {
    for (auto _ : s) eigenGif();
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("stb_image/GIF 24 Bilder 800x600", [&](benchmark::State& s) {
    for (auto _ : s) stbGif();
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("giflib/GIF 24 Bilder 800x600", [&](benchmark::State& s) {
    for (auto _ : s) giflibGif();
  })->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vergleich::Paar("BMP zu RGBA: 24 Bit 4000x3000", "stb_image", eigenBmp, stbBmp);
  vergleich::Paar("GIF-Animation zu RGBA: 24 Bilder 800x600", "stb_image", eigenGif, stbGif);
  vergleich::Paar("GIF-Animation zu RGBA: 24 Bilder 800x600", "giflib", eigenGif, giflibGif);
  // Gives exit status 0 once any work has been summed, and makes the sum an observable result.
  return senke == 0;
}
