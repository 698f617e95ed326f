// The RGB conversion of planes that the reference decoder reads from AVIF files equals, within
// 1, what the reference AVIF decoder writes with nearest chroma upsampling. On limited-range
// files its 8-bit output takes a fixed-point path whose blue factor stops at 2 (up to 12 levels
// below ours where Cb is high: Y 80, Cb 182 gives 182 there, 189 exactly); its 16-bit output
// agrees with ours, so our 8 bits are held to that, scaled.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1Reconstruction.h"
#include "imaging/av1/Av1SequenceHeader.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The shell chain exits with 0 only when all three tools are found; otherwise the test is skipped
// instead of failing.
bool Werkzeuge() {
  return std::system(
             "command -v avifenc >/dev/null 2>&1 && command -v avifdec >/dev/null 2>&1 && "
             "command -v dav1d >/dev/null 2>&1") == 0;
}

// A file that cannot be opened gives an empty vector, which surfaces later: Mdat then returns
// nothing and LiesPng no samples.
Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

void Schreibe(const fs::path& p, const Bytes& b) {
  // The stream closes on return, so the data is handed over before the next external tool opens
  // the file.
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The payload of the top-level mdat box: the item's OBUs in a single-item AVIF.
Bytes Mdat(const Bytes& avif) {
  // Walks from box to box by their big-endian length, which counts the 8 header bytes: an mdat of
  // length 24 yields 16 bytes.
  std::size_t p = 0;
  while (p + 8 <= avif.size()) {
    const std::size_t n =
        (std::size_t{avif[p]} << 24) | (std::size_t{avif[p + 1]} << 16) | (std::size_t{avif[p + 2]} << 8) | avif[p + 3];
    // A length below 8 would not even pass the box's own header, and one beyond the file would
    // read out of bounds. Either ends the walk with an empty result, which the test rejects.
    if (n < 8 || p + n > avif.size()) break;
    if (std::memcmp(&avif[p + 4], "mdat", 4) == 0)
      return Bytes(avif.begin() + static_cast<std::ptrdiff_t>(p + 8),
                   avif.begin() + static_cast<std::ptrdiff_t>(p + n));
    p += n;
  }
  return {};
}

// The planes of a y4m file as written by the reference decoder (little-endian above 8 bits).
bool LiesY4m(const Bytes& d, Av1DecodedFrame& f) {
  const auto zeilenende = std::find(d.begin(), d.end(), '\n');
  std::istringstream kopf(std::string(d.begin(), zeilenende));
  // Applies when the header line has no C tag.
  std::string farbe = "420";
  for (std::string t; kopf >> t;) {
    if (t[0] == 'W') f.Width = std::stoi(t.substr(1));
    if (t[0] == 'H') f.Height = std::stoi(t.substr(1));
    if (t[0] == 'C') farbe = t.substr(1);
  }
  const bool mono = farbe.rfind("mono", 0) == 0;
  // sx and sy are shift amounts: 422 gives 1 and 0, 444 gives 0 and 0. Comparing only the prefix
  // also accepts tags with a suffix, such as 420jpeg.
  const int sx = farbe.rfind("444", 0) == 0 ? 0 : 1;
  const int sy = farbe.rfind("420", 0) == 0 || mono ? 1 : 0;
  // The sample size comes from f and not from the file, so the caller must set f.BitDepth first.
  const int breit = f.BitDepth > 8 ? 2 : 1;
  // Steps over the header line and the 6 bytes of a frame marker without parameters; only the
  // first frame is read.
  std::size_t p = static_cast<std::size_t>(zeilenende - d.begin()) + 1 + 6;  // "FRAME\n"
  for (int e = 0; e < (mono ? 1 : 3); ++e) {
    // Chroma sizes round up: a width of 70 gives 35, and 71 would give 36.
    const int w = e == 0 ? f.Width : (f.Width + sx) >> sx;
    const int h = e == 0 ? f.Height : (f.Height + sy) >> sy;
    Av1FramePlane ebene(w, h);
    // Tested once for the whole plane, so the sample loops need no bounds check of their own.
    if (p + static_cast<std::size_t>(w) * h * breit > d.size()) return false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ebene.Set(x, y, breit == 1 ? d[p] : d[p] | (d[p + 1] << 8));
        p += static_cast<std::size_t>(breit);
      }
    }
    f.Planes.push_back(std::move(ebene));
  }
  return true;
}

// RGB(A) PNG of 8 or 16 bits into values per channel, alpha ignored.
std::vector<int> LiesPng(const Bytes& datei, int& breite, int& hoehe, int& kanaele) {
  png_image bild;
  std::memset(&bild, 0, sizeof bild);
  bild.version = PNG_IMAGE_VERSION;
  std::vector<int> werte;
  // On failure the out parameters stay untouched. The test starts them at 0, so its size check
  // fails before a sample is indexed.
  if (!png_image_begin_read_from_memory(&bild, datei.data(), datei.size())) return werte;
  // The simplified API flags 16-bit files as linear. It serves only to learn the depth; the
  // low-level reader below delivers the stored samples without gamma conversion.
  const bool sechzehn = (bild.format & PNG_FORMAT_FLAG_LINEAR) != 0;
  png_image_free(&bild);
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  struct Quelle {
    const Bytes* d;
    std::size_t pos;
  } q{&datei, 0};
  // libpng takes a plain function pointer, so the lambda captures nothing and gets the read
  // position through the io pointer.
  png_set_read_fn(png, &q, [](png_structp p, png_bytep ziel, png_size_t m) {
    auto* s = static_cast<Quelle*>(png_get_io_ptr(p));
    std::memcpy(ziel, s->d->data() + s->pos, m);
    s->pos += m;
  });
  png_read_info(png, info);
  // Expands a grey file to three equal channels, so the test can index R, G and B in each case.
  png_set_gray_to_rgb(png);
  // Must follow the transform request and precede the queries, or the channel count and row size
  // would describe the file instead of the output.
  png_read_update_info(png, info);
  breite = static_cast<int>(png_get_image_width(png, info));
  hoehe = static_cast<int>(png_get_image_height(png, info));
  kanaele = png_get_channels(png, info);
  const std::size_t zeile = png_get_rowbytes(png, info);
  std::vector<std::uint8_t> roh(zeile * static_cast<std::size_t>(hoehe));
  std::vector<png_bytep> zeiger(static_cast<std::size_t>(hoehe));
  for (std::size_t y = 0; y < zeiger.size(); ++y) zeiger[y] = roh.data() + y * zeile;
  png_read_image(png, zeiger.data());
  png_destroy_read_struct(&png, &info, nullptr);
  // PNG stores 16-bit samples high byte first: bytes 0x12, 0x34 become 0x1234.
  for (std::size_t i = 0; i < roh.size(); i += sechzehn ? 2 : 1)
    werte.push_back(sechzehn ? (roh[i] << 8) | roh[i + 1] : roh[i]);
  return werte;
}

// One encoder setting: the fields go into the avifenc command line as text. The name also forms
// file names and the test name, so it must be unique and made of letters, digits and underscores.
struct Fall {
  const char* name;
  int tiefe;
  const char* yuv;
  const char* cicp;
  const char* bereich;
};

class Av1RgbOrakel : public testing::TestWithParam<Fall> {};

TEST_P(Av1RgbOrakel, WithinOneOfTheReference) {
  if (!Werkzeuge()) GTEST_SKIP() << "avifenc, avifdec oder dav1d fehlt";
  const Fall& c = GetParam();
  const fs::path ordner = basis::test::Ausgabepfad("av1_rgb_orakel");
  fs::create_directories(ordner);
  const std::string n = (ordner / c.name).string();
  // Neither side is a multiple of 8, and 4:2:0 chroma becomes 35 x 23, so odd plane sizes are
  // covered too.
  const int w = 70;
  const int h = 46;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The casts wrap modulo 256, which puts hard edges into the ramps: red at x 69, y 45 is 528,
      // stored as 16.
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 11 + (x / 9) * 40),
                               static_cast<std::uint8_t>(x * 3 + y * 5), 255});
    }
  }
  const std::string png = basis::test::PngBytes(rgba, w, h);
  Schreibe(n + ".png", Bytes(png.begin(), png.end()));
  // Loss in encoding does not matter, because both sides of the comparison start from the same
  // encoded file and never from the source image. The quotes keep paths with spaces whole.
  const std::string kodieren = "avifenc -d " + std::to_string(c.tiefe) + " -y " + c.yuv + " --cicp " + c.cicp + " -r " +
                               c.bereich + " -a loopfilter-control=0 '" + n + ".png' '" + n + ".avif' >/dev/null 2>&1";
  ASSERT_EQ(std::system(kodieren.c_str()), 0) << kodieren;
  const Bytes obus = Mdat(Lies(n + ".avif"));
  ASSERT_FALSE(obus.empty());
  Schreibe(n + ".obu", obus);
  // The mdat payload is already a plain OBU stream, which the section5 demuxer reads without a
  // container.
  const std::string planen =
      "dav1d -q --threads 1 --demuxer section5 -i '" + n + ".obu' -o '" + n + ".y4m' >/dev/null 2>&1";
  ASSERT_EQ(std::system(planen.c_str()), 0) << planen;
  // Both depths are written for every case; limited-range cases later use just the 16-bit file.
  for (int tiefe : {8, 16}) {
    const std::string ziel = n + "_" + std::to_string(tiefe) + ".png";
    const std::string ref =
        "avifdec -u nearest -d " + std::to_string(tiefe) + " '" + n + ".avif' '" + ziel + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(ref.c_str()), 0) << ref;
  }

  Av1ObuInfo sq;
  ASSERT_TRUE(Av1Obu::TryFind(obus, Av1ObuType::SequenceHeader, sq));
  const Av1SequenceHeader s = Av1SequenceHeader::Parse(std::span<const std::uint8_t>(obus).subspan(
      static_cast<std::size_t>(sq.PayloadOffset), static_cast<std::size_t>(sq.PayloadLength)));
  // The y4m supplies size and samples, the sequence header the colour description. These fields
  // must be set before LiesY4m and the conversions run.
  Av1DecodedFrame f;
  f.BitDepth = s.BitDepth;
  f.SubsamplingX = s.SubsamplingX;
  f.SubsamplingY = s.SubsamplingY;
  f.MatrixCoefficients = s.MatrixCoefficients;
  f.Monochrome = s.Monochrome;
  f.FullRangeColor = s.FullRangeColor;
  ASSERT_TRUE(LiesY4m(Lies(n + ".y4m"), f));
  ASSERT_EQ(f.Width, w);

  const auto acht = Av1Reconstruction::ToRgba(&f);
  const auto tief = Av1Reconstruction::ToRgba64(&f);
  for (int tiefe : {8, 16}) {
    int rb = 0;
    int rh = 0;
    int k = 0;
    const bool begrenzt = std::string(c.bereich) == "l";
    std::vector<int> ref = LiesPng(Lies(n + "_" + std::to_string(begrenzt ? 16 : tiefe) + ".png"), rb, rh, k);
    // 65535 / 255 is 257, and adding 128 rounds to nearest: 46774 becomes 182, 46903 becomes 183.
    if (begrenzt && tiefe == 8)
      for (int& v : ref) v = (v + 128) / 257;
    ASSERT_EQ(rb, w);
    ASSERT_EQ(rh, h);
    int abweichung = 0;
    for (int i = 0; i < w * h; ++i) {
      for (int j = 0; j < 3; ++j) {
        // Ours has four values per pixel, the reference k. For pixel 2, green is at index 9 here
        // and at 7 in a three-channel reference.
        const int unser = tiefe == 8 ? acht->Rgba()[static_cast<std::size_t>(4 * i + j)]
                                     : tief->Rgba()[static_cast<std::size_t>(4 * i + j)];
        const int d = std::abs(unser - ref[static_cast<std::size_t>(k * i + j)]);
        abweichung = std::max(abweichung, d);
      }
    }
    EXPECT_LE(abweichung, 1) << tiefe << " Bit";
    // The sheet is 210 pixels wide, three panels of 70, and its alpha keeps the initial 255. A
    // difference of 1 shows as 16; from 16 on it saturates at 255.
    if (tiefe == 8) {
      // For a person: ours, the reference, their difference times 16.
      std::vector<std::uint8_t> blatt(static_cast<std::size_t>(3 * w * h * 4), 255);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const auto i = static_cast<std::size_t>(y * w + x);
          for (std::size_t j = 0; j < 3; ++j) {
            const int unser = acht->Rgba()[4 * i + j];
            const int fremd = ref[static_cast<std::size_t>(k) * i + j];
            const auto zeile = static_cast<std::size_t>(y * 3 * w);
            blatt[(zeile + static_cast<std::size_t>(x)) * 4 + j] = static_cast<std::uint8_t>(unser);
            blatt[(zeile + static_cast<std::size_t>(w + x)) * 4 + j] = static_cast<std::uint8_t>(fremd);
            blatt[(zeile + static_cast<std::size_t>(2 * w + x)) * 4 + j] =
                static_cast<std::uint8_t>(std::min(255, 16 * std::abs(unser - fremd)));
          }
        }
      }
      basis::test::SchreibePng(ordner / (std::string(c.name) + "_blatt.png"), blatt, 3 * w, h);
    }
  }
}

// The cicp text is primaries/transfer/matrix. The cases cover full and limited range, 8, 10 and 12
// bits, grey and the three chroma layouts; 1/13/0 takes the branch of ReadColorConfig that reads
// neither range nor subsampling.
const Fall faelle[] = {
    {"bt709_voll_420", 8, "420", "1/13/1", "f"},         {"bt601_voll_444", 8, "444", "1/13/6", "f"},
    {"bt2020_voll_422_10", 10, "422", "9/16/9", "f"},    {"smpte240_voll_420_10", 10, "420", "1/13/7", "f"},
    {"identitaet_444_12", 12, "444", "1/13/0", "f"},     {"grau_voll", 8, "400", "1/13/1", "f"},
    {"bt709_voll_444_12", 12, "444", "1/13/1", "f"},     {"bt709_begrenzt_420", 8, "420", "1/13/1", "l"},
    {"bt601_begrenzt_444", 8, "444", "1/13/6", "l"},     {"bt2020_begrenzt_422_10", 10, "422", "9/16/9", "l"},
    {"bt709_begrenzt_444_12", 12, "444", "1/13/1", "l"},
};

// Appends the case name to the test name, so a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Avif, Av1RgbOrakel, testing::ValuesIn(faelle),
                         [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace varnek::imaging
