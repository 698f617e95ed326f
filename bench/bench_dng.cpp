// vergleich: imaging -lraw
// DNG raw reading and development beside libraw: a 24-megapixel file (6000 x 4000) as
// uncompressed 14-bit strips and as lossless-JPEG tiles of two components; libraw's `unpack`
// against ReadRaw, its bilinear processing with the same settings against Develop.
#include <benchmark/benchmark.h>
#include <libraw/libraw.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "Vergleich.h"
#include "basis/Allokationszaehler.h"
#include "imaging/DngReader.h"
#include "imaging/other/testhilfe/TiffBauer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using varnek::imaging::test::TiffBauer;
namespace dng = varnek::imaging::DngReader;

// Both sizes shape the layouts built below. A row of 6000 samples at 14 bits is exactly 10500
// bytes, so strip rows need no padding bits, while neither side is a multiple of the 256-pixel
// tile, so the right and bottom tiles reach past the picture.
constexpr std::uint32_t W = 6000, H = 4000;

// The seed is fixed, so every run builds the same picture and times the same bits.
std::vector<std::uint16_t> Szene() {
  std::mt19937 zufall(7);
  std::vector<std::uint16_t> v(std::size_t(W) * H);
  for (std::uint32_t y = 0; y < H; ++y)
    for (std::uint32_t x = 0; x < W; ++x) {
      // The phase added on odd columns and odd rows gives the four positions of the 2 x 2 filter
      // pattern different levels, as a real mosaic has. The factor a stays between 0.1 and 0.9.
      const double a = 0.5 + 0.4 * std::sin(x * 0.003 + (x & 1) * 0.7) * std::cos(y * 0.002 + (y & 1) * 0.4);
      // The values lie between 2000 and about 13263: above the black level of 512, below the white
      // level of 15000 and within 14 bits, which the packing in Datei relies on because it does
      // not mask. The six random low bits keep the differences from compressing to almost nothing.
      v[std::size_t(y) * W + x] = static_cast<std::uint16_t>(600 + a * 14000 + (zufall() & 63));
    }
  return v;
}

// Lossless JPEG, predictor 1, every category as a 5-bit code; lines of `k` interleaved values.
Bytes Ljpeg(const std::vector<std::uint16_t>& s, std::uint32_t x0, std::uint32_t y0, std::uint32_t tw, std::uint32_t th,
            int k) {
  // The table: 0 codes of lengths 1 to 4, 17 of length 5, then the categories 0 to 16.
  Bytes a = {0xFF, 0xD8, 0xFF, 0xC4, 0, 36, 0};
  // The segment length 36 in the header is 2 length bytes, 1 table id, these 16 counts and the 17
  // symbols. Since the codes of one length are handed out in ascending order, the code of a
  // category is the category itself in 5 bits, and the encoder needs no lookup table.
  for (std::uint8_t l = 1; l <= 16; ++l) a.push_back(l == 5 ? 17 : 0);
  for (std::uint8_t i = 0; i < 17; ++i) a.push_back(i);
  // The frame counts columns per component: a tile of 256 values with k = 2 is declared as 128
  // columns of two components. tw must be a multiple of k.
  const std::uint32_t breite = tw / static_cast<std::uint32_t>(k);
  a.insert(a.end(), {0xFF, 0xC3, 0, static_cast<std::uint8_t>(8 + 3 * k), 14, static_cast<std::uint8_t>(th >> 8),
                     static_cast<std::uint8_t>(th), static_cast<std::uint8_t>(breite >> 8),
                     static_cast<std::uint8_t>(breite), static_cast<std::uint8_t>(k)});
  for (int c = 0; c < k; ++c) a.insert(a.end(), {static_cast<std::uint8_t>(c + 1), 0x11, 0});
  a.insert(a.end(), {0xFF, 0xDA, 0, static_cast<std::uint8_t>(6 + 2 * k), static_cast<std::uint8_t>(k)});
  for (int c = 0; c < k; ++c) a.insert(a.end(), {static_cast<std::uint8_t>(c + 1), 0});
  // The scan header ends with the predictor number 1 (the left neighbour), then two zero bytes; no
  // point transform is applied.
  a.insert(a.end(), {1, 0, 0});
  std::uint32_t bits = 0;
  int n = 0;
  // Appends the lowest `laenge` bits of `wert`, highest bit first. `bits` and `n` carry the
  // unfinished byte from one call to the next.
  const auto schreibe = [&](std::uint32_t wert, int laenge) {
    for (int i = laenge - 1; i >= 0; --i) {
      bits = bits << 1 | ((wert >> i) & 1);
      if (++n == 8) {
        a.push_back(static_cast<std::uint8_t>(bits));
        // Within the scan data a byte FF would read as the start of a marker, so a zero byte must
        // follow it.
        if ((bits & 255) == 255) a.push_back(0);
        bits = 0, n = 0;
      }
    }
  };
  // Samples outside the picture read as 0. The last tile column starts at 5888, so 112 of its
  // columns are real and 144 are filler; the last tile row starts at 3840 and has 160 real rows.
  const auto wert = [&](std::uint32_t x, std::uint32_t y) {
    return x0 + x < W && y0 + y < H ? int(s[std::size_t(y0 + y) * W + x0 + x]) : 0;
  };
  for (std::uint32_t y = 0; y < th; ++y)
    for (std::uint32_t x = 0; x < tw; ++x) {
      const std::uint32_t px = x / static_cast<std::uint32_t>(k);
      // The prediction comes from the same component, k values to the left. The first column of a
      // row has no left neighbour and takes the value above, and the very first row starts from
      // half the 14-bit range, 8192. A decoder follows the same three cases, so any change here
      // breaks the round trip.
      const int p = px > 0 ? wert(x - static_cast<std::uint32_t>(k), y) : y > 0 ? wert(x, y - 1) : 1 << 13;
      const int d = wert(x, y) - p;
      // The category is the bit length of the absolute difference: 5 and -5 both give 3, and 0
      // gives 0, with no further bits.
      const int kat = d == 0 ? 0 : static_cast<int>(std::bit_width(static_cast<unsigned>(std::abs(d))));
      schreibe(static_cast<std::uint32_t>(kat), 5);
      // Negative differences are shifted so that their top bit is 0, which is how a decoder tells
      // the sign: with category 3, 5 is written as 101 and -5 as -5 + 8 - 1 = 2, thus 010.
      if (kat > 0) schreibe(static_cast<std::uint32_t>(d > 0 ? d : d + (1 << kat) - 1), kat);
    }
  // Fills the last byte with one bits, since the end marker must start on a byte boundary. With n
  // = 3 this writes five ones; with n = 0 nothing is open.
  if (n) schreibe((1u << (8 - n)) - 1, 8 - n);
  a.insert(a.end(), {0xFF, 0xD9});
  return a;
}

// Writes the same samples either as tiles or as a single strip; all the tags that steer
// development are shared, so both files describe the same picture.
Bytes Datei(const std::vector<std::uint16_t>& s, bool kacheln) {
  TiffBauer b(false, false);
  std::vector<TiffBauer::Eintrag> e = {
      b.Roh(50706, 1, 4, {1, 4, 0, 0}),
      b.Lang(256, {W}),
      b.Lang(257, {H}),
      b.Kurz(258, {14}),
      b.Kurz(262, {32803}),
      b.Kurz(277, {1}),
      b.Roh(33422, 1, 4, {0, 1, 1, 2}),
      b.Kurz(50714, {512}),
      b.Kurz(50717, {15000}),
      b.Bruch(50728, {5, 10, 1, 1, 7, 10}),
      b.Text(271, std::string("Probe\0", 6)),
      b.Text(272, std::string("Bank\0", 5)),
      b.Bruch(50721,
              {9000, 10000, std::uint32_t(-3000), 10000, std::uint32_t(-500), 10000, std::uint32_t(-4000), 10000, 12500,
               10000, 1500, 10000, std::uint32_t(-500), 10000, 2000, 10000, 6000, 10000},
              10)};
  if (kacheln) {
    std::vector<std::uint64_t> offs, laengen;
    // Tiles are listed left to right, then top to bottom, the order in which a TIFF reader numbers
    // them: 24 columns by 16 rows, 384 tiles. Offsets and lengths must stay in step.
    for (std::uint32_t ty = 0; ty < H; ty += 256)
      for (std::uint32_t tx = 0; tx < W; tx += 256) {
        const Bytes t = Ljpeg(s, tx, ty, 256, 256, 2);
        offs.push_back(static_cast<std::uint64_t>(b.Blob(t)));
        laengen.push_back(t.size());
      }
    e.insert(e.end(),
             {b.Kurz(259, {7}), b.Lang(322, {256}), b.Lang(323, {256}), b.Lang(324, offs), b.Lang(325, laengen)});
  } else {
    Bytes roh;
    roh.reserve(std::size_t(W) * H * 14 / 8);
    std::uint64_t acc = 0;
    int n = 0;
    for (std::uint16_t v : s) {
      // Only the lowest n bits of `acc` are still pending; older bits drift upwards and are cut
      // off by the cast to a byte. After the first sample n is 14, one byte goes out and 6 bits
      // wait. Four samples fill 7 bytes, so the whole picture ends on a byte boundary and needs no
      // final flush.
      acc = acc << 14 | v;
      n += 14;
      while (n >= 8) roh.push_back(static_cast<std::uint8_t>(acc >> (n -= 8)));
    }
    const auto o = static_cast<std::uint64_t>(b.Blob(roh));
    e.insert(e.end(), {b.Kurz(259, {1}), b.Lang(273, {o}), b.Lang(279, {roh.size()})});
  }
  // The directory comes after the image data because its entries carry the offsets that storing
  // the blobs returned.
  b.Erstes(b.Ifd(e));
  Bytes d = b.Daten();
  d.resize(d.size() + 64, 0);
  return d;
}

// Collects a number from each timed run, so that the compiler can't drop the work; main's exit
// status depends on it.
std::size_t senke = 0;

// Recycling first releases the previous picture, so one LibRaw object serves all runs. The object
// goes on using the caller's buffer, which must therefore outlive it or the next recycle.
void Unpack(const Bytes& d, LibRaw& p) {
  p.recycle();
  // libraw only reads the buffer, though its signature takes it mutable.
  if (p.open_buffer(const_cast<std::uint8_t*>(d.data()), d.size()) != LIBRAW_SUCCESS || p.unpack() != LIBRAW_SUCCESS)
    std::abort();
}

// The caller owns the returned picture and must release it with dcraw_clear_mem. The settings ask
// for bilinear interpolation, the white balance from the file, no automatic brightening, clipped
// highlights, and 8-bit sRGB with its tone curve; no rotation is allowed, so the size stays W x H
// for the comparison in main.
libraw_processed_image_t* Entwickle(const Bytes& d, LibRaw& p) {
  Unpack(d, p);
  auto& o = p.imgdata.params;
  o.user_qual = 0;
  o.use_camera_wb = 1;
  o.no_auto_bright = 1;
  o.highlight = 0;
  o.output_color = 1;
  o.output_bps = 8;
  o.gamm[0] = 1 / 2.4;
  o.gamm[1] = 12.92;
  o.user_flip = 0;
  if (p.dcraw_process() != LIBRAW_SUCCESS) std::abort();
  int fehler = 0;
  libraw_processed_image_t* bild = p.dcraw_make_mem_image(&fehler);
  if (!bild) std::abort();
  return bild;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::uint16_t> szene = Szene();
  const Bytes gepackt = Datei(szene, false), kacheln = Datei(szene, true);
  LibRaw p;
  // Before anything is timed, both readers must return the exact scene from both files. This also
  // checks the encoder above.
  for (const Bytes* d : {&gepackt, &kacheln}) {
    const auto raw = dng::ReadRaw(*d);
    if (*raw.Samples != szene) {
      std::fprintf(stderr, "ReadRaw weicht von der Szene ab\n");
      return 1;
    }
    Unpack(*d, p);
    const std::uint16_t* lr = p.imgdata.rawdata.raw_image;
    if (!lr || !std::equal(szene.begin(), szene.end(), lr)) {
      std::fprintf(stderr, "libraw unpack weicht ab\n");
      return 1;
    }
  }
  const auto raw = dng::ReadRaw(gepackt);
  varnek::basis::allokationen::bytes = 0;
  varnek::basis::allokationen::zaehlen = true;
  const auto bild = dng::Develop(raw);
  varnek::basis::allokationen::zaehlen = false;
  std::printf("Develop: %.1f MB angefordert (Ergebnis %.1f MB), Rohwerte %.1f MB\n",
              varnek::basis::allokationen::bytes.load() / 1e6, bild.Rgba().size() / 1e6, raw.Samples->size() * 2 / 1e6);
  libraw_processed_image_t* ihr = Entwickle(gepackt, p);
  int abweichung = 0;
  // Our pixels are four bytes wide and libraw's three, hence the two strides. If size or channel
  // count differ, the result is 256, one more than two 8-bit values can differ.
  if (ihr->width == W && ihr->height == H && ihr->colors == 3)
    for (std::size_t i = 0; i < std::size_t(W) * H; ++i)
      for (std::size_t k = 0; k < 3; ++k)
        abweichung = std::max(abweichung, std::abs(int(bild.Rgba()[4 * i + k]) - int(ihr->data[3 * i + k])));
  else
    abweichung = 256;
  std::printf("Develop gegen libraw: groesste Abweichung %d\n", abweichung);
  LibRaw::dcraw_clear_mem(ihr);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::pair<const char*, const Bytes*> faelle[] = {{"14 Bit gepackt", &gepackt}, {"LJPEG-Kacheln", &kacheln}};
  for (const auto& [name, d] : faelle)
    vergleich::Paar(
        std::string("DNG ReadRaw 24 MP: ") + name, "libraw unpack", [&] { senke += dng::ReadRaw(*d).Samples->size(); },
        [&] {
          // Opening is part of the timed work, as ReadRaw also starts from the bytes of the file.
          Unpack(*d, p);
          senke += p.imgdata.rawdata.raw_image[0];
        });
  vergleich::Paar(
      "DNG ReadRaw + Develop 24 MP", "libraw unpack + bilinear",
      [&] { senke += dng::Develop(dng::ReadRaw(gepackt)).Rgba().size(); },
      [&] {
        libraw_processed_image_t* b = Entwickle(gepackt, p);
        senke += b->data_size;
        LibRaw::dcraw_clear_mem(b);
      });
  return senke == 0;
}
