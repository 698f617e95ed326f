// vergleich: imaging -ljpeg
// JPEG to 8-bit samples beside libjpeg (JDCT_ISLOW, fancy upsampling, the same output), on
// files libjpeg itself writes from a photograph-like picture: 1920 x 1080 in 4:2:0 baseline
// and progressive, 4:4:4, grey and arithmetic, and a batch of small photos.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t before it.
#include <jpeglib.h>

#include "Vergleich.h"
#include "imaging/JpegDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using varnek::imaging::JpegDecoder::Decode;

// Builds JPEG files in memory with libjpeg, checks that Decode gives the same bytes as libjpeg,
// and then times both. Szenen makes the files through Foto and Kodiere before anything is
// measured. main compares every file once and stops with an error at the first difference, so the
// timings are for equal output. Both libjpeg functions share this error handler, which turns a
// library error into a jump back to their setjmp and so into an abort.
struct Fang {
  // Must stay the first member: libjpeg knows just the address of mgr, and Abbruch casts it back
  // to the whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf sprung;
};

// libjpeg requires that error_exit does not return, so it leaves by longjmp.
void Abbruch(j_common_ptr c) { std::longjmp(reinterpret_cast<Fang*>(c->err)->sprung, 1); }

// Interleaved samples, w * h * k bytes. The same seed and size give the same picture, so the large
// colour scenes differ in coding alone.
Bytes Foto(int w, int h, int k, unsigned saat) {
  std::mt19937 zufall(saat);
  std::normal_distribution<double> rauschen(0, 3);
  Bytes b;
  b.reserve(std::size_t(w) * std::size_t(h) * std::size_t(k));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < k; ++c) {
        // The waves stay between 38 and 218; the noise can go beyond that, and the clamp keeps the
        // cast to a byte from wrapping.
        const double v = 128 + 90 * std::sin(x * 0.004 * (c + 1) + y * 0.003) * std::cos(y * 0.005 - x * 0.001 * c) +
                         rauschen(zufall);
        b.push_back(static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)));
      }
  return b;
}

Bytes Kodiere(int w, int h, int k, bool h2v2, bool progressiv, bool arithmetisch, unsigned saat) {
  const Bytes proben = Foto(w, h, k, saat);
  jpeg_compress_struct c;
  Fang f;
  c.err = jpeg_std_error(&f.mgr);
  f.mgr.error_exit = Abbruch;
  // Starting from null makes jpeg_mem_dest allocate the buffer itself with malloc, and the caller
  // has to free it.
  unsigned char* puffer = nullptr;
  unsigned long laenge = 0;
  if (setjmp(f.sprung)) std::abort();
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &puffer, &laenge);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = k;
  c.in_color_space = k == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  // The defaults sample luma 2 x 2 against chroma 1 x 1, which is 4:2:0. Luma at 1 x 1 gives
  // 4:4:4. This has to follow jpeg_set_defaults, which would overwrite it.
  if (k == 3 && !h2v2) c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
  c.arith_code = arithmetisch ? TRUE : FALSE;
  if (progressiv) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW z = const_cast<JSAMPROW>(proben.data() + std::size_t(c.next_scanline) * std::size_t(w) * std::size_t(k));
    jpeg_write_scanlines(&c, &z, 1);
  }
  // Writes out the rest and sets the final puffer and laenge, so the copy below must come after
  // it.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes aus(puffer, puffer + laenge);
  std::free(puffer);
  return aus;
}

Bytes Libjpeg(const Bytes& datei) {
  jpeg_decompress_struct d;
  Fang f;
  d.err = jpeg_std_error(&f.mgr);
  f.mgr.error_exit = Abbruch;
  if (setjmp(f.sprung)) std::abort();
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, datei.data(), static_cast<unsigned long>(datei.size()));
  jpeg_read_header(&d, TRUE);
  // jpeg_read_header fills in default decoding parameters, so these settings stand after it and
  // before jpeg_start_decompress.
  d.dct_method = JDCT_ISLOW;
  d.do_fancy_upsampling = TRUE;
  d.do_block_smoothing = FALSE;
  d.out_color_space = d.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&d);
  // The output size is read after jpeg_start_decompress, which has settled it.
  const std::size_t zeile = std::size_t(d.output_width) * std::size_t(d.output_components);
  Bytes aus(zeile * d.output_height);
  while (d.output_scanline < d.output_height) {
    JSAMPROW z = aus.data() + std::size_t(d.output_scanline) * zeile;
    jpeg_read_scanlines(&d, &z, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return aus;
}

struct Szene {
  const char* name;
  std::vector<Bytes> dateien;
};

std::vector<Szene> Szenen() {
  std::vector<Szene> s;
  s.push_back({"1920x1080 4:2:0", {Kodiere(1920, 1080, 3, true, false, false, 1)}});
  s.push_back({"1920x1080 4:2:0 progressiv", {Kodiere(1920, 1080, 3, true, true, false, 1)}});
  s.push_back({"1920x1080 4:4:4", {Kodiere(1920, 1080, 3, false, false, false, 1)}});
  s.push_back({"1920x1080 grau", {Kodiere(1920, 1080, 1, false, false, false, 1)}});
  s.push_back({"1920x1080 4:2:0 arithmetisch", {Kodiere(1920, 1080, 3, true, false, true, 1)}});
  Szene klein{"60 Fotos 160x120", {}};
  // Every third photo is progressive, 20 of the 60, and each has its own seed.
  for (unsigned i = 0; i < 60; ++i) klein.dateien.push_back(Kodiere(160, 120, 3, true, i % 3 == 0, false, i));
  s.push_back(std::move(klein));
  return s;
}

std::size_t senke = 0;

}  // namespace

int main(int argc, char** argv) {
  const auto szenen = Szenen();
  for (const Szene& s : szenen)
    for (const Bytes& d : s.dateien) {
      const auto ist = Decode(d);
      const Bytes soll = Libjpeg(d);
      // With both ends given, a different length counts as a difference too.
      if (!std::equal(ist.Pixels().begin(), ist.Pixels().end(), soll.begin(), soll.end())) {
        std::fprintf(stderr, "%s: Ergebnisse weichen von libjpeg ab\n", s.name);
        return 1;
      }
    }
  for (const Szene& s : szenen) {
    benchmark::RegisterBenchmark((std::string("Eigen/") + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st)
        for (const Bytes& d : s.dateien) senke += Decode(d).Pixels().size();
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Libjpeg/") + s.name).c_str(), [&s](benchmark::State& st) {
      for (auto _ : st)
        for (const Bytes& d : s.dateien) senke += Libjpeg(d).size();
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const Szene& s : szenen)
    vergleich::Paar(
        std::string("JPEG dekodieren: ") + s.name, "libjpeg",
        [&] {
          for (const Bytes& d : s.dateien) senke += Decode(d).Pixels().size();
        },
        [&] {
          for (const Bytes& d : s.dateien) senke += Libjpeg(d).size();
        },
        1);
  // An empty sink means that no decode gave any samples, and the exit code becomes 1.
  return senke == 0;
}
