// vergleich: imaging -lwebpdemux -lwebpmux -lwebp
// WebP to 8-bit RGBA beside libwebp, the reference decoder: stills through WebPDecode with
// fancy upsampling off (the same pointwise chroma as ours), animations through its animation
// decoder. The files are made by libwebp's own encoder from generated 1920 x 1080 pictures.
#include <benchmark/benchmark.h>
#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Vergleich.h"
#include "imaging/WebPDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using varnek::imaging::WebPDecoder::Decode;
using varnek::imaging::WebPDecoder::DecodeAnimation;

// The encoders, the decoded buffers and the frame copies all take their size from here and never
// from a file, so one RGBA picture is 1920 * 1080 * 4 = 8,294,400 bytes throughout.
constexpr int kW = 1920, kH = 1080;

// The fixed seed repeats the picture on each call, and noise is drawn for the alpha channel too
// before it is overwritten, so both variants have the same colours and differ only in alpha.
Bytes Foto(bool alpha) {
  std::mt19937 zufall(7);
  std::normal_distribution<double> rauschen(0, 3);
  Bytes b;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int k = 0; k < 4; ++k) {
        double v = 128 + 90 * std::sin(x * 0.004 * (k + 1) + y * 0.003) * std::cos(y * 0.002 - k) + rauschen(zufall);
        // With alpha, opacity falls from 255 at the left edge to 128 at the right: x = 1919 gives
        // 1919 * 255 / 1920 = 254, halved 127. No pixel becomes fully transparent.
        if (k == 3) v = alpha ? 255 - (x * 255 / kW) / 2 : 255;
        // Noise has no upper bound, so the value is clamped before the cast, which would otherwise
        // wrap a bright pixel to a dark one.
        b.push_back(static_cast<std::uint8_t>(std::clamp(static_cast<int>(v), 0, 255)));
      }
  return b;
}

// Flat areas, hard edges and a few colours, like a screenshot.
Bytes Grafik() {
  Bytes b;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Tiles are 120 x 90, coloured where column plus row divides by three, and lines win over
      // tiles. At (250, 100) the tile is 2 + 1 = 3 and 250 % 240 = 10 is off the line, so the
      // pixel is orange.
      const bool feld = ((x / 120) + (y / 90)) % 3 == 0, linie = x % 240 < 3 || y % 180 < 2;
      const std::uint8_t r = linie  ? 20
                             : feld ? 230
                                    : 250,
                         g = linie  ? 20
                             : feld ? 120
                                    : 250,
                         bl = linie  ? 20
                              : feld ? 40
                                     : 252;
      b.insert(b.end(), {r, g, bl, 255});
    }
  return b;
}

Bytes Aus(std::uint8_t* daten, std::size_t n) {
  Bytes b(daten, daten + n);
  WebPFree(daten);
  return b;
}

// Without alpha the fourth byte of each pixel is dropped first, so the encoder gets three bytes
// per pixel and a stride of 5760. Quality is 75 in both branches.
Bytes Verlustbehaftet(const Bytes& rgba, bool alpha) {
  std::uint8_t* aus = nullptr;
  if (!alpha) {
    Bytes rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return Aus(aus, WebPEncodeRGB(rgb.data(), kW, kH, kW * 3, 75, &aus));
  }
  return Aus(aus, WebPEncodeRGBA(rgba.data(), kW, kH, kW * 4, 75, &aus));
}

Bytes Verlustfrei(const Bytes& rgba) {
  std::uint8_t* aus = nullptr;
  return Aus(aus, WebPEncodeLosslessRGBA(rgba.data(), kW, kH, kW * 4, &aus));
}

// Five lossless frames of a moving box over the graphics picture.
Bytes Animation(const Bytes& grund) {
  WebPAnimEncoderOptions o;
  WebPAnimEncoderOptionsInit(&o);
  WebPAnimEncoder* enc = WebPAnimEncoderNew(kW, kH, &o);
  WebPConfig c;
  WebPConfigInit(&c);
  c.lossless = 1;
  c.quality = 50;
  for (int i = 0; i < 5; ++i) {
    // Each frame starts from the plain background, so the previous box disappears and the change
    // between two frames covers its old and its new place.
    Bytes bild = grund;
    // The box is 400 x 300 and moves 150 right and 60 down per frame. The last one, i = 4, covers
    // x 800 to 1199 and y 340 to 639, so the index stays inside the picture.
    for (int y = 100 + 60 * i; y < 400 + 60 * i; ++y)
      for (int x = 200 + 150 * i; x < 600 + 150 * i; ++x) {
        std::uint8_t* p = &bild[(static_cast<std::size_t>(y) * kW + x) * 4];
        p[0] = 200, p[1] = static_cast<std::uint8_t>(40 * i), p[2] = 90, p[3] = 255;
      }
    WebPPicture pic;
    WebPPictureInit(&pic);
    // Lossless encoding works on ARGB samples, so this is set before the import allocates and
    // fills the picture.
    pic.use_argb = 1;
    pic.width = kW;
    pic.height = kH;
    WebPPictureImportRGBA(&pic, bild.data(), kW * 4);
    WebPAnimEncoderAdd(enc, &pic, i * 100, &c);
    WebPPictureFree(&pic);
  }
  // The null frame ends the animation at 500 ms; frames start at 0, 100, 200, 300 and 400, so the
  // last one also lasts 100 ms.
  WebPAnimEncoderAdd(enc, nullptr, 500, nullptr);
  WebPData d;
  WebPDataInit(&d);
  WebPAnimEncoderAssemble(enc, &d);
  // The bytes are copied out before WebPDataClear releases them.
  Bytes b(d.bytes, d.bytes + d.size);
  WebPDataClear(&d);
  WebPAnimEncoderDelete(enc);
  return b;
}

Bytes Libwebp(const Bytes& datei) {
  WebPDecoderConfig c;
  WebPInitDecoderConfig(&c);
  c.options.no_fancy_upsampling = 1;
  c.output.colorspace = MODE_RGBA;
  Bytes aus(static_cast<std::size_t>(kW) * kH * 4);
  // libwebp writes straight into the vector, so there is no output buffer of its own to free
  // afterwards.
  c.output.is_external_memory = 1;
  c.output.u.RGBA.rgba = aus.data();
  c.output.u.RGBA.stride = kW * 4;
  c.output.u.RGBA.size = aus.size();
  // A failed reference decode ends the program, so an error path is never timed as a decode.
  if (WebPDecode(datei.data(), datei.size(), &c) != VP8_STATUS_OK) std::abort();
  return aus;
}

// Returns the sum of each frame's first byte, so the caller has a result that depends on the
// decoding. In the generated animation that corner is always line colour, giving 5 * 20 = 100.
std::size_t LibwebpAnimation(const Bytes& datei, std::vector<Bytes>* frames = nullptr) {
  WebPData d{datei.data(), datei.size()};
  WebPAnimDecoderOptions o;
  WebPAnimDecoderOptionsInit(&o);
  o.color_mode = MODE_RGBA;
  WebPAnimDecoder* dec = WebPAnimDecoderNew(&d, &o);
  std::size_t summe = 0;
  while (WebPAnimDecoderHasMoreFrames(dec)) {
    std::uint8_t* buf = nullptr;
    int ts = 0;
    WebPAnimDecoderGetNext(dec, &buf, &ts);
    summe += buf[0];
    // The buffer belongs to the decoder and is reused for the next frame, so keeping a frame means
    // copying it. Timed runs pass no vector and skip the copy.
    if (frames) frames->emplace_back(buf, buf + static_cast<std::size_t>(kW) * kH * 4);
  }
  WebPAnimDecoderDelete(dec);
  return summe;
}

struct Szene {
  const char* name;
  Bytes datei;
};

// Every timed result is added here and decides the exit code, so the decoding cannot be dropped as
// unused.
std::size_t senke = 0;

}  // namespace

int main(int argc, char** argv) {
  const Bytes foto = Foto(false), fotoAlpha = Foto(true), grafik = Grafik();
  const std::vector<Szene> stills = {{"verlustbehaftet 1920x1080", Verlustbehaftet(foto, false)},
                                     {"verlustbehaftet mit Alpha 1920x1080", Verlustbehaftet(fotoAlpha, true)},
                                     {"verlustfrei Foto 1920x1080", Verlustfrei(foto)},
                                     {"verlustfrei Grafik 1920x1080", Verlustfrei(grafik)}};
  const Bytes animation = Animation(grafik);
  // Both decoders must agree byte for byte before anything is timed; a difference ends the program
  // with code 1 and no figures.
  for (const Szene& s : stills) {
    const auto ist = Decode(s.datei);
    const Bytes soll = Libwebp(s.datei);
    if (!std::equal(ist.Rgba().begin(), ist.Rgba().end(), soll.begin(), soll.end())) {
      std::fprintf(stderr, "%s: Ergebnisse weichen von libwebp ab\n", s.name);
      return 1;
    }
  }
  {
    std::vector<Bytes> soll;
    LibwebpAnimation(animation, &soll);
    const auto ist = DecodeAnimation(animation, 1'000'000'000);
    if (ist.Frames.size() != soll.size()) return 1;
    for (std::size_t i = 0; i < soll.size(); ++i)
      if (!std::equal(soll[i].begin(), soll[i].end(), ist.Frames[i].Image->Rgba().begin())) {
        std::fprintf(stderr, "Animation: Bild %zu weicht von libwebp ab\n", i);
        return 1;
      }
  }
  for (const Szene& s : stills) {
    // The lambda runs only in RunSpecifiedBenchmarks, after this loop, and holds a reference to
    // the element, so `stills` must stay alive and unchanged until then.
    benchmark::RegisterBenchmark((std::string("Eigen/") + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Decode(s.datei).Rgba().size();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Libwebp/") + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st) senke += Libwebp(s.datei).size();
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : stills)
    vergleich::Paar(
        std::string("WebP zu RGBA: ") + s.name, "libwebp", [&] { senke += Decode(s.datei).Rgba().size(); },
        [&] { senke += Libwebp(s.datei).size(); }, 1);
  vergleich::Paar(
      "WebP-Animation 5 Bilder 1920x1080", "libwebp",
      [&] { senke += DecodeAnimation(animation, 1'000'000'000).Frames.size(); },
      [&] { senke += LibwebpAnimation(animation); }, 1);
  return senke == 0;
}
