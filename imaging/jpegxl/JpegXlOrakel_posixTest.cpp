// Lossless files of the reference encoder decode to exactly the samples of its decoder.
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "imaging/Rasterbild.h"
#include "imaging/jpegxl/JpegXlContainer.h"
#include "imaging/jpegxl/JpegXlDecoder.h"
#include "imaging/jpegxl/JpegXlImageHeader.h"
#include "imaging/testhilfe/LibpngLeser.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no error, so a missing file only shows up
// in the checks of the caller.
Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The shell returns 0 only when both programs are on the path. The tests use this to skip, not
// fail, on machines without the reference tools.
bool Werkzeuge() { return std::system("command -v cjxl >/dev/null 2>&1 && command -v djxl >/dev/null 2>&1") == 0; }

// The sources are generated once per process, on the first call. If the script fails, the failure
// is charged to the test that happened to call first; later tests still get the folder and skip
// wherever their source is missing.
fs::path Ordner() {
  static const fs::path ordner = [] {
    const auto o = basis::test::Ausgabepfad("jpegxl_orakel");
    fs::create_directories(o);
    // Without the environment variable the script is looked for in the working directory.
    const std::string skript =
        std::string(std::getenv("VARNEK_TESTDATEN") ? std::getenv("VARNEK_TESTDATEN") : ".") + "/erzeuge.py";
    const std::string befehl = "/usr/bin/python3 '" + skript + "' '" + o.string() + "'";
    if (std::system(befehl.c_str()) != 0) ADD_FAILURE() << befehl;
    return o;
  }();
  return ordner;
}

// Samples lie interleaved, row by row, and hoechst is the value that stands for full intensity
// (255 or 65535). A picture whose header cannot be read keeps all zeros, which then fails the size
// assertions of the tests.
struct Referenz {
  int breite = 0, hoehe = 0, kanaele = 0, hoechst = 0;
  std::vector<std::int32_t> werte;
};

// Reads the header with libpng's simplified API to learn size and channels, then takes one of two
// ways: 8-bit pictures are finished through that API, 16-bit ones are read a second time with the
// classic API.
Referenz AusPng(const Bytes& datei) {
  Referenz r;
  png_image bild;
  std::memset(&bild, 0, sizeof bild);
  bild.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&bild, datei.data(), datei.size())) return r;
  // The simplified API sets the linear flag for files with 16 bits per channel, so here it tells
  // the bit depth.
  const bool sechzehn = (bild.format & PNG_FORMAT_FLAG_LINEAR) != 0;
  const bool farbig = (bild.format & PNG_FORMAT_FLAG_COLOR) != 0;
  const bool alpha = (bild.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  r.kanaele = (farbig ? 3 : 1) + (alpha ? 1 : 0);
  // Asking for just these two flags yields 8-bit grey or RGB with optional alpha last. Dropping
  // the palette flag makes libpng expand indexed pictures to real colours.
  bild.format = (farbig ? PNG_FORMAT_FLAG_COLOR : 0) | (alpha ? PNG_FORMAT_FLAG_ALPHA : 0);
  r.breite = static_cast<int>(bild.width);
  r.hoehe = static_cast<int>(bild.height);
  const std::size_t n = static_cast<std::size_t>(r.breite) * r.hoehe * r.kanaele;
  if (sechzehn) {
    // The simplified API would linearise; read the raw rows instead.
    png_image_free(&bild);
    // The classic reader starts again at byte 0 of the same data; nothing of the simplified read
    // is reused except the size and channel count already stored in r.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    struct Quelle {
      const Bytes* d;
      std::size_t pos;
    } q{&datei, 0};
    // libpng asks for the file in consecutive pieces, so the position has to advance by exactly
    // the number of bytes handed out.
    png_set_read_fn(png, &q, [](png_structp p, png_bytep ziel, png_size_t m) {
      auto* s = static_cast<Quelle*>(png_get_io_ptr(p));
      std::memcpy(ziel, s->d->data() + s->pos, m);
      s->pos += m;
    });
    png_read_info(png, info);
    // No transformation was requested, so the rows keep the file's own sample values and byte
    // order. The row size is asked for only after this call.
    png_read_update_info(png, info);
    std::vector<std::uint8_t> roh(png_get_rowbytes(png, info) * r.hoehe);
    std::vector<png_bytep> zeilen(static_cast<std::size_t>(r.hoehe));
    for (int y = 0; y < r.hoehe; ++y)
      zeilen[static_cast<std::size_t>(y)] = roh.data() + y * png_get_rowbytes(png, info);
    png_read_image(png, zeilen.data());
    png_destroy_read_struct(&png, &info, nullptr);
    r.hoechst = 65535;
    // PNG stores 16-bit samples with the high byte first: the bytes 0x12 0x34 become 0x1234 =
    // 4660.
    for (std::size_t i = 0; i < n; ++i) r.werte.push_back(roh[2 * i] << 8 | roh[2 * i + 1]);
    return r;
  }
  std::vector<std::uint8_t> puffer(n);
  // A row stride of 0 means tightly packed rows, which is what the size n of the buffer assumes.
  png_image_finish_read(&bild, nullptr, puffer.data(), 0, nullptr);
  r.hoechst = 255;
  r.werte.assign(puffer.begin(), puffer.end());
  return r;
}

// The reference decoder writes 10- and 12-bit images to 16-bit PNMs (whatever their maximum says)
// but to PNGs with wrong samples, so those come as PNM.
Referenz AusPnm(const Bytes& d) {
  Referenz r;
  // Parsing starts behind the two characters of the magic number.
  std::size_t pos = 2;
  // Skips white space, then collects decimal digits and stops in front of the first other byte. At
  // the end of the data it returns 0.
  auto zahl = [&] {
    while (pos < d.size() && std::isspace(d[pos])) ++pos;
    int v = 0;
    while (pos < d.size() && std::isdigit(d[pos])) v = v * 10 + (d[pos++] - '0');
    return v;
  };
  // P6 is the binary RGB format; everything else is taken as one grey channel.
  r.kanaele = d[1] == '6' ? 3 : 1;
  // The calls consume the header from left to right, so width, height and maximum must be read in
  // exactly this order.
  r.breite = zahl();
  r.hoehe = zahl();
  const bool zwei = zahl() > 255;
  // Exactly one white-space byte separates the maximum from the samples. Skipping more would
  // swallow samples whose value happens to be that of a space or line break.
  ++pos;
  r.hoechst = zwei ? 65535 : 255;
  const std::size_t n = static_cast<std::size_t>(r.breite) * r.hoehe * r.kanaele;
  for (std::size_t i = 0; i < n && pos + 2 * i + 1 < d.size(); ++i)
    r.werte.push_back(zwei ? d[pos + 2 * i] << 8 | d[pos + 2 * i + 1] : d[pos + i]);
  return r;
}

// The name becomes both the suffix of the gtest name and the stem of the files in the shared
// folder. It must therefore be unique across all lists and consist of letters, digits and
// underscores only.
struct Fall {
  const char* name;
  const char* quelle;
  const char* optionen;
  const char* referenz = ".png";
};

// (name, source, encoder options): efforts, predictors, channel and group options, palettes,
// patches, the container; grey, alpha and 1 to 16 bits.
const Fall faelle[] = {
    {"e1", "farbe.png", "-e 1"},
    {"e2", "farbe.png", "-e 2"},
    {"e3", "farbe.png", "-e 3"},
    {"e4", "farbe.png", "-e 4"},
    {"e5", "farbe.png", "-e 5"},
    {"e6", "farbe.png", "-e 6"},
    {"e7", "farbe.png", "-e 7"},
    {"e8", "farbe.png", "-e 8"},
    {"e9", "farbe.png", "-e 9"},
    {"gross_e3", "gross.png", "-e 3"},
    {"gross_e7", "gross.png", "-e 7"},
    {"gross_g0", "gross.png", "-e 7 -g 0"},
    {"gross_g3", "gross.png", "-e 5 -g 3"},
    {"rauschen_e7", "rauschen.png", "-e 7"},
    {"praediktor_wp", "farbe.png", "-e 7 -P 6"},
    {"praediktor_gradient", "farbe.png", "-e 7 -P 5"},
    {"praediktor_mix", "farbe.png", "-e 7 -P 15"},
    {"kanal_c0", "farbe.png", "-e 7 -C 0"},
    {"kanal_c1", "farbe.png", "-e 7 -C 1"},
    {"squeeze", "gross.png", "-e 7 -R 1"},
    {"squeeze_alpha", "alpha.png", "-e 5 -R 1"},
    {"extra_e", "farbe.png", "-e 7 -E 3"},
    {"palette", "wenig.png", "-e 7"},
    {"palette_aus", "wenig.png", "-e 7 --modular_palette_colors=0"},
    {"kanalpalette", "farbe.png", "-e 7 -X 100 -Y 100"},
    {"patches", "schirm.png", "-e 7 --patches=1"},
    {"patches_e9", "schirm.png", "-e 9 --patches=1"},
    {"grau", "grau.png", "-e 7"},
    {"grau_e1", "grau.png", "-e 1"},
    {"alpha", "alpha.png", "-e 7"},
    {"alpha_e1", "alpha.png", "-e 1"},
    {"alpha_vormultipliziert", "alpha.png", "-e 5 --premultiply=1"},
    {"grau_alpha", "grau_alpha.png", "-e 7"},
    {"zehn_bit", "zehn.png", "-e 7", ".ppm"},
    {"zwoelf_bit", "zwoelf.png", "-e 7", ".pgm"},
    {"zwoelf_bit_e1", "zwoelf.png", "-e 1", ".pgm"},
    {"sechzehn_bit", "sechzehn.png", "-e 7"},
    {"sechzehn_grau", "sechzehn_grau.png", "-e 7"},
    {"sechzehn_grau_e2", "sechzehn_grau.png", "-e 2"},
    {"behaelter", "farbe.png", "-e 7 --container=1"},
    {"gemischt", "mischen.png", "-e 7"},
    {"icc", "icc.png", "-e 7"},
    {"teilrahmen", "teil.png", "-e 7"},
    {"gemischt_e1", "mischen.png", "-e 1"},
};

// Holds no state of its own; the cases are attached by the instantiation at the end of the file.
class JpegXlOrakel : public ::testing::TestWithParam<Fall> {};

// Encodes the source with cjxl, decodes the result once with djxl and once with our decoder, and
// compares sample by sample. PNG cases then go through the general picture interface as well and
// leave a comparison sheet.
TEST_P(JpegXlOrakel, EqualsReferenceDecoder) {
  if (!Werkzeuge()) GTEST_SKIP() << "cjxl/djxl fehlen";
  const Fall& f = GetParam();
  const auto o = Ordner();
  if (!fs::exists(o / f.quelle)) GTEST_SKIP() << f.quelle << " fehlt";
  const auto jxl = o / (std::string(f.name) + ".jxl");
  const auto ref = o / (std::string(f.name) + f.referenz);
  // Distance 0 asks for lossless coding. The two commands are joined by &&, so one exit status
  // covers both and djxl never runs on the output of a failed encoding.
  const std::string befehl = "cjxl -d 0 " + std::string(f.optionen) + " '" + (o / f.quelle).string() + "' '" +
                             jxl.string() + "' >/dev/null 2>&1 && djxl '" + jxl.string() + "' '" + ref.string() +
                             "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
  // The file extension chosen in the case selects the reader, since djxl picks its output format
  // by the same extension.
  const auto referenz = std::string(f.referenz) == ".png" ? AusPng(Lies(ref)) : AusPnm(Lies(ref));
  const auto bild = JpegXlDecoder::Decode(Lies(jxl), false);
  // The three assertions must come before the loop, which uses the index of the reference samples
  // for ours too.
  ASSERT_EQ(bild.Width, referenz.breite);
  ASSERT_EQ(bild.Height, referenz.hoehe);
  ASSERT_EQ(bild.SamplesPerPixel(), referenz.kanaele);
  // The largest value of our bit depth: 255 for 8 bits, 1023 for 10, 65535 for 16.
  const std::int64_t hoch = (1ll << bild.BitsPerSample) - 1;
  std::size_t falsch = 0, erster = 0;
  for (std::size_t i = 0; i < referenz.werte.size(); ++i) {
    // 10- and 12-bit references come scaled to 16 bits; scaled back they must hit our sample.
    const std::int64_t unseres = (*bild.Samples)[i];
    // Adding half the divisor rounds to the nearest value. A 10-bit 500 is stored as 32031 in 16
    // bits; (32031 * 1023 + 32767) / 65535 gives 500 again. When both maxima agree the values are
    // compared as they are.
    const std::int64_t erwartet = referenz.hoechst == hoch
                                      ? referenz.werte[i]
                                      : (referenz.werte[i] * hoch + referenz.hoechst / 2) / referenz.hoechst;
    // The increment runs only for a differing sample, and the old count of 0 marks the first one,
    // whose index is kept for the message.
    if (erwartet != unseres && falsch++ == 0) erster = i;
  }
  // The streamed text is evaluated only when the expectation fails, so erster then points at a
  // real difference.
  EXPECT_EQ(falsch, 0u) << "erster Unterschied bei Wert " << erster << ": " << referenz.werte[erster] << " gegen "
                        << (*bild.Samples)[erster];
  // The format dispatch: 8-bit images as the reference's 8-bit PNG, deeper ones by their high byte.
  if (std::string(f.referenz) != ".png") return;
  // Decodes the same file again through the general entry point, which delivers RGBA whatever the
  // channels of the source.
  const auto rgba = Rasterbild::Dekodiere(Rasterformat::JpegXl, Lies(jxl));
  const auto png = test::MitLibpng(Lies(ref));
  // std::equal below takes no end for the second range, so equal sizes have to be established
  // first.
  ASSERT_EQ(rgba.Rgba().size(), png.rgba.size());
  EXPECT_TRUE(std::equal(png.rgba.begin(), png.rgba.end(), rgba.Rgba().begin()));
  // For a person: ours on the left, the reference on the right, on a grey checkerboard.
  const int w = rgba.Width(), h = rgba.Height();
  // Two pictures with a gap of 4 columns: a width of 100 gives 204 columns. Filling with 255 makes
  // the gap white and every pixel opaque, as the loop writes only the three colour bytes.
  std::vector<std::uint8_t> blatt(static_cast<std::size_t>(2 * w + 4) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 2 * w + 4; ++x) {
      // The column within the picture being drawn. For w = 100, x = 99 is our last column, x = 102
      // gives -2 and lies in the gap, x = 104 is column 0 of the reference.
      const int q = x < w ? x : x - w - 4;
      std::uint8_t* o = &blatt[(static_cast<std::size_t>(y) * (2 * w + 4) + x) * 4];
      if (q < 0) continue;
      const std::uint8_t* i =
          (x < w ? rgba.Rgba().data() : png.rgba.data()) + (static_cast<std::size_t>(y) * w + q) * 4;
      // Squares of 4 pixels, counted from the left edge of each half so that both halves have the
      // same background.
      const int grund = ((q / 4 + y / 4) & 1) ? 200 : 140;
      // Straight alpha over the background, rounded: value 100 with alpha 128 on 200 gives (12800
      // + 25400 + 127) / 255 = 150.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((i[c] * i[3] + grund * (255 - i[3]) + 127) / 255);
    }
  // The expectations above do not end the test, so the sheet is also written when samples differ,
  // which is when it is needed.
  basis::test::SchreibePng(o / (std::string(f.name) + "_blatt.png"), blatt, 2 * w + 4, h);
}

// Reads just the headers of an encoded file and compares the embedded profile with the one the
// script put beside the picture; no pixels are decoded.
TEST(JpegXlIccOrakel, ProfileComesBackByteForByte) {
  if (!Werkzeuge()) GTEST_SKIP() << "cjxl/djxl fehlen";
  const auto o = Ordner();
  if (!fs::exists(o / "icc.png")) GTEST_SKIP() << "kein ICC-Profil";
  const auto jxl = o / "icc_profil.jxl";
  const std::string befehl = "cjxl -d 0 -e 3 '" + (o / "icc.png").string() + "' '" + jxl.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  // The header reader wants the bare codestream, so a container has to be unwrapped first.
  const auto strom = JpegXlContainer::ExtractCodestream(Lies(jxl));
  const auto [info, leser] = JpegXlImageHeader::ReadHeaders(strom);
  ASSERT_TRUE(info.WantsIccProfile);
  // Must be an assertion that ends the test, because the next line dereferences the profile.
  ASSERT_TRUE(info.IccBytes);
  // Were icc.icc missing, Lies would return nothing and a real profile would fail the comparison.
  EXPECT_EQ(*info.IccBytes, Lies(o / "icc.icc"));
}

// Lossy files: 8-bit samples within 1 of the reference decoder's, with a sheet for a person
// (ours, the reference, the difference times 16).
const Fall verlustbehaftet[] = {
    {"vardct_d1", "farbe.png", "-d 1 -e 7"},
    {"vardct_d03_e9", "gross.png", "-d 0.3 -e 9"},
    {"vardct_d3_e3", "gross.png", "-d 3 -e 3"},
    {"vardct_d8", "rauschen.png", "-d 8 -e 7"},
    {"vardct_ohne_filter", "farbe.png", "-d 2 -e 7 --epf=0 --gaborish=0"},
    {"vardct_epf3", "gross.png", "-d 2 -e 7 --epf=3"},
    {"vardct_epf1", "gross.png", "-d 2 -e 7 --epf=1 --gaborish=1"},
    {"vardct_d15", "gross.png", "-d 15 -e 7"},
    {"vardct_hoch4", "gross.png", "-d 1 -e 7 --resampling=4"},
    {"vardct_hoch8", "gross.png", "-d 1 -e 7 --resampling=8"},
    {"vardct_fortschreitend", "gross.png", "-d 1 -e 7 -p"},
    {"vardct_progressive_ac", "gross.png", "-d 1 -e 7 --progressive_ac"},
    {"vardct_progressive_dc", "gross.png", "-d 1 -e 7 --progressive_dc=1"},
    {"vardct_grau", "grau.png", "-d 1 -e 7"},
    {"vardct_alpha", "alpha.png", "-d 1 -e 7"},
    {"vardct_patches", "schirm.png", "-d 1 -e 7 --patches=1"},
    {"modular_verlust", "farbe.png", "-m 1 -d 1 -e 7"},
    {"glatt_d05_e3", "glatt.png", "-d 0.5 -e 3"},
    {"glatt_d1_e5", "glatt.png", "-d 1 -e 5"},
    {"glatt_d2_e8", "glatt.png", "-d 2 -e 8"},
    {"glatt_d4_e9", "glatt.png", "-d 4 -e 9"},
    {"glatt_hell", "glatt.png", "-d 1 -e 7 --intensity_target=1000"},
    {"glatt_zusatz_hoch", "alpha.png", "-d 1 -e 7 --ec_resampling=4"},
    {"sanft_d4_e9", "sanft.png", "-d 4 -e 9"},
    {"sanft_d8_e8", "sanft.png", "-d 8 -e 8"},
    {"sanft_d1_e9", "sanft.png", "-d 1 -e 9"},
    {"jpeg_420", "j420.jpg", ""},
    {"jpeg_422", "j422.jpg", ""},
    {"jpeg_444", "j444.jpg", ""},
    {"jpeg_grau", "jgrau.jpg", ""},
    // Photon noise: groups of 256 (full ones and a rest), grey, very strong, on a lossless RGB frame,
    // upsampled, on layers (hidden frames seed it by their count since the last shown one),
    // modular with groups of 128 and 1024, alpha.
    {"rauschen_iso3200", "gross.png", "-d 1 -e 7 --photon_noise=ISO3200"},
    {"rauschen_iso12800", "sanft.png", "-d 2 -e 7 --photon_noise=ISO12800"},
    {"rauschen_grau", "grau.png", "-d 1 -e 7 --photon_noise=ISO6400"},
    {"rauschen_iso409600", "glatt.png", "-d 1 -e 7 --photon_noise=ISO409600"},
    {"rauschen_verlustfrei", "farbe.png", "-d 0 -e 7 --photon_noise=ISO3200"},
    {"rauschen_hoch4", "gross.png", "-d 1 -e 7 --resampling=4 --photon_noise=ISO6400"},
    {"rauschen_zwei_rahmen", "mischen.png", "-d 1 -e 7 --photon_noise=ISO12800"},
    {"rauschen_schichten", "schichten.png", "-d 1 -e 7 --photon_noise=ISO51200"},
    {"rauschen_modular_g0", "gross.png", "-m 1 -d 1 -e 7 -g 0 --photon_noise=ISO6400"},
    {"rauschen_modular_g3", "glatt.png", "-m 1 -d 2 -e 7 -g 3 --photon_noise=ISO6400"},
    {"rauschen_alpha", "alpha.png", "-d 1 -e 7 --photon_noise=ISO3200"},
};

// Photographs and illustrations of the desktop backgrounds, made smaller, as PNG and as JPEG.
const Fall echte[] = {
    {"echt_holz_d1", "holz.png", "-d 1 -e 7"},          {"echt_holz_jpeg", "holz.jpg", ""},
    {"echt_adwaita_d03", "adwaita.png", "-d 0.3 -e 7"}, {"echt_adwaita_jpeg", "adwaita.jpg", ""},
    {"echt_pixel_d2", "pixel.png", "-d 2 -e 5"},
};

// Runs once per process, and its result is kept: after a failure every background case is skipped.
// The folder of the first call is the one that counts.
bool MacheEchteQuellen(const fs::path& o) {
  static const bool da = [&] {
    const std::string quelle = "/usr/share/backgrounds/gnome/";
    if (std::system("command -v dwebp >/dev/null 2>&1 && command -v cjpeg >/dev/null 2>&1") != 0) return false;
    const std::pair<const char*, const char*> bilder[] = {
        {"holz", "wood-d.webp"}, {"adwaita", "adwaita-l.webp"}, {"pixel", "pixels-l.webp"}};
    for (const auto& [name, datei] : bilder) {
      const std::string ziel = (o / name).string();
      // Each picture is scaled to 480 x 270 and written twice: as PPM, because cjpeg needs that as
      // input, and as PNG for the lossy cases.
      const std::string befehl = "dwebp -scale 480 270 '" + quelle + datei + "' -ppm -o '" + ziel +
                                 ".ppm' >/dev/null 2>&1 && dwebp -scale 480 270 '" + quelle + datei + "' -o '" + ziel +
                                 ".png' >/dev/null 2>&1 && cjpeg -quality 85 '" + ziel + ".ppm' > '" + ziel + ".jpg'";
      // One missing background gives up on the whole group, even if earlier pictures were already
      // written.
      if (std::system(befehl.c_str()) != 0) return false;
    }
    return true;
  }();
  return da;
}

// A separate fixture, because these cases share the parameter type but allow a tolerance.
class JpegXlVarDctOrakel : public ::testing::TestWithParam<Fall> {};

// The same round trip as the lossless test, but a sample may be off by 1, and the reference is
// always a PNG.
TEST_P(JpegXlVarDctOrakel, WithinOneOfReferenceDecoder) {
  if (!Werkzeuge()) GTEST_SKIP() << "cjxl/djxl fehlen";
  const Fall& f = GetParam();
  const auto o = Ordner();
  // Has to stand before the existence check, since it creates the files that are looked for there.
  // The name prefix alone decides whether the backgrounds are needed.
  if (std::string(f.name).starts_with("echt_") && !MacheEchteQuellen(o)) GTEST_SKIP() << "keine Hintergrundbilder";
  if (!fs::exists(o / f.quelle)) GTEST_SKIP() << f.quelle << " fehlt";
  const auto jxl = o / (std::string(f.name) + ".jxl");
  const auto ref = o / (std::string(f.name) + ".png");
  const std::string befehl = "cjxl " + std::string(f.optionen) + " '" + (o / f.quelle).string() + "' '" + jxl.string() +
                             "' >/dev/null 2>&1 && djxl '" + jxl.string() + "' '" + ref.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
  const auto referenz = AusPng(Lies(ref));
  const auto bild = JpegXlDecoder::Decode(Lies(jxl), false);
  ASSERT_EQ(bild.Width, referenz.breite);
  ASSERT_EQ(bild.Height, referenz.hoehe);
  ASSERT_EQ(bild.SamplesPerPixel(), referenz.kanaele);
  // The tolerance and the sheet both count in 8-bit steps; no rescaling takes place here.
  ASSERT_EQ(bild.BitsPerSample, 8);
  std::size_t falsch = 0, erster = 0;
  std::int32_t groesst = 0;
  for (std::size_t i = 0; i < referenz.werte.size(); ++i) {
    const std::int32_t d = std::abs(referenz.werte[i] - (*bild.Samples)[i]);
    groesst = std::max(groesst, d);
    // The largest difference is tracked for all samples, while only those beyond 1 count as wrong.
    if (d > 1 && falsch++ == 0) erster = i;
  }
  EXPECT_EQ(falsch, 0u) << "erster Unterschied bei Wert " << erster << ": " << referenz.werte[erster] << " gegen "
                        << (*bild.Samples)[erster] << ", groesster " << groesst;
  // A lone frame goes to the samples row by row; through full planes it must give the same.
  EXPECT_TRUE(*JpegXlDecoder::Decode(Lies(jxl), false, false).Samples == *bild.Samples);
  const int w = bild.Width, h = bild.Height, k = bild.SamplesPerPixel();
  // Three pictures and two gaps of 4 columns. For a width of 100 they start at columns 0, 104 and
  // 208, and the sheet is 308 wide.
  const int breite = 3 * w + 8;
  std::vector<std::uint8_t> blatt(static_cast<std::size_t>(breite) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        // With a single channel all three colours read sample 0, so grey stays grey. With four
        // channels c stops at 2 and alpha is left out.
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * k + static_cast<std::size_t>(std::min(c, k - 1));
        const int a = (*bild.Samples)[i], b = referenz.werte[i];
        // Clamping matters for the difference picture, whose values can leave the range of a byte.
        auto setze = [&](int spalte, int v) {
          blatt[(static_cast<std::size_t>(y) * breite + spalte) * 4 + c] =
              static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        };
        setze(x, a);
        setze(w + 4 + x, b);
        // Medium grey 128 means equal. One step brighter than the reference gives 144, one darker
        // 112; from 8 steps on the result saturates.
        setze(2 * w + 8 + x, 128 + 16 * (a - b));
      }
  basis::test::SchreibePng(o / (std::string(f.name) + "_blatt.png"), blatt, breite, h);
}

// The case name completes the test name, as in
// Dateien/JpegXlVarDctOrakel.WithinOneOfReferenceDecoder/vardct_d1, so single cases can be
// filtered.
INSTANTIATE_TEST_SUITE_P(Dateien, JpegXlVarDctOrakel, ::testing::ValuesIn(verlustbehaftet),
                         [](const auto& info) { return std::string(info.param.name); });
// The same test body with a second list; the prefix has to differ from the first instantiation.
INSTANTIATE_TEST_SUITE_P(Hintergruende, JpegXlVarDctOrakel, ::testing::ValuesIn(echte),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Dateien, JpegXlOrakel, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnek::imaging
