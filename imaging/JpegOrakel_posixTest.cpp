// libjpeg (JDCT_ISLOW, fancy upsampling, no block smoothing, raw CMYK) through its API is the
// reference here: files it writes with every sampling, colour space, restart interval,
// progressive and arithmetic coding, from the Adwaita icons and made-up pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t before it.
#include <jpeglib.h>

#include "basis/Fehler.h"
#include "imaging/JpegDecoder.h"
#include "imaging/LosslessJpegDecoder.h"
#include "imaging/PngDecoder.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// libjpeg's SIMD transforms agree with its C code only for coefficients that valid data gives;
// cut arithmetic data decodes zeros into anything. Its C code is the reference, so SIMD is off
// before the first call.
const bool kOhneSimd = ::setenv("JSIMD_FORCENONE", "1", 1) == 0;

// mgr has to stay the first member: libjpeg only hands back the pointer to it, and Abbruch casts
// that pointer to the whole struct to reach the jump target.
struct Fehlerfang {
  jpeg_error_mgr mgr;
  std::jmp_buf sprung;
};

// libjpeg expects error_exit never to return, and its own version ends the process. The jump leads
// back to the setjmp of Kodiere or MitLibjpeg, whose frame is still live because the error arises
// in a call made from there.
void Abbruch(j_common_ptr c) { std::longjmp(reinterpret_cast<Fehlerfang*>(c->err)->sprung, 1); }
// Takes the place of the handler that prints to stderr. The cut files of the truncation tests make
// libjpeg warn, and those warnings are neither shown nor counted as failures here.
void Still(j_common_ptr) {}

// The picture to encode: interleaved samples of `komponenten` per pixel.
struct Vorlage {
  // The rows lie back to back without padding, so proben holds breite * hoehe * komponenten bytes;
  // Kodiere works out its row addresses from that.
  int breite, hoehe, komponenten;
  Bytes proben;
};

// Einstellungen and the tests fill this aggregate by position, so the order of the fields is part
// of its use: a new field belongs at the end.
struct Einstellung {
  std::string name;
  J_COLOR_SPACE ein = JCS_RGB;
  J_COLOR_SPACE datei = JCS_YCbCr;
  std::vector<std::pair<int, int>> abtastung;  // per component; empty: libjpeg's default
  bool progressiv = false;
  bool arithmetisch = false;
  // Counted in MCUs, as libjpeg's restart_interval is; 0 writes no restart markers.
  int neustart = 0;
  int qualitaet = 85;
  bool bedingungen = false;  // arithmetic conditioning other than the defaults (a DAC segment)
};

// Writes the picture as a complete JPEG file in memory. A libjpeg error jumps back to the setjmp
// below, records a test failure and gives an empty result, so the calling test goes on.
Bytes Kodiere(const Vorlage& v, const Einstellung& e) {
  jpeg_compress_struct c;
  Fehlerfang f;
  // The error manager must be in place before jpeg_create_compress, which can already report
  // errors through it.
  c.err = jpeg_std_error(&f.mgr);
  f.mgr.error_exit = Abbruch;
  f.mgr.output_message = Still;
  unsigned char* puffer = nullptr;
  unsigned long laenge = 0;
  if (setjmp(f.sprung)) {
    jpeg_destroy_compress(&c);
    std::free(puffer);
    ADD_FAILURE() << "libjpeg kodiert nicht: " << e.name;
    return {};
  }
  jpeg_create_compress(&c);
  // With a null buffer and length 0 libjpeg allocates the memory itself and swaps it for a larger
  // block as the file grows. Both variables hold the final values only after jpeg_finish_compress,
  // and the block is then ours to free.
  jpeg_mem_dest(&c, &puffer, &laenge);
  c.image_width = static_cast<JDIMENSION>(v.breite);
  c.image_height = static_cast<JDIMENSION>(v.hoehe);
  c.input_components = v.komponenten;
  c.in_color_space = e.ein;
  // The order from here on matters. The defaults depend on in_color_space and reset the coding
  // options, and jpeg_set_colorspace resets the sampling factors, so everything taken from the
  // setting has to be written after these two calls.
  jpeg_set_defaults(&c);
  jpeg_set_colorspace(&c, e.datei);
  // TRUE keeps the quantiser steps at 255 or below, so they fit 8-bit tables even at a low
  // quality.
  jpeg_set_quality(&c, e.qualitaet, TRUE);
  // The factors count relative to the largest one: {2, 2}, {1, 1}, {1, 1} stores the second and
  // third component at half the width and half the height.
  for (std::size_t i = 0; i < e.abtastung.size(); ++i) {
    c.comp_info[i].h_samp_factor = e.abtastung[i].first;
    c.comp_info[i].v_samp_factor = e.abtastung[i].second;
  }
  c.dct_method = JDCT_ISLOW;
  c.arith_code = e.arithmetisch ? TRUE : FALSE;
  c.restart_interval = static_cast<unsigned>(e.neustart);
  if (e.bedingungen)
    for (int i = 0; i < NUM_ARITH_TBLS; ++i) {
      c.arith_dc_L[i] = 1;
      c.arith_dc_U[i] = 4;
      c.arith_ac_K[i] = 12;
    }
  // The scan script is built from the number of components and the file's colour space, so this
  // must come after jpeg_set_colorspace.
  if (e.progressiv) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  const std::size_t zeile = std::size_t(v.breite) * std::size_t(v.komponenten);
  // jpeg_write_scanlines advances next_scanline itself, which makes it the loop's counter.
  while (c.next_scanline < c.image_height) {
    // The API takes non-const rows although the encoder only reads them.
    JSAMPROW z = const_cast<JSAMPROW>(v.proben.data() + c.next_scanline * zeile);
    jpeg_write_scanlines(&c, &z, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes aus(puffer, puffer + laenge);
  std::free(puffer);
  return aus;
}

struct Referenz {
  int breite = 0, hoehe = 0, komponenten = 0;
  Bytes proben;
};

// Decodes a whole file with libjpeg under the settings our decoder is held to. When the data ends
// early, the memory source supplies an end marker, so a cut file still gives a full picture; a
// fatal error records a failure and returns an empty Referenz.
Referenz MitLibjpeg(const Bytes& datei) {
  jpeg_decompress_struct d;
  Fehlerfang f;
  d.err = jpeg_std_error(&f.mgr);
  f.mgr.error_exit = Abbruch;
  f.mgr.output_message = Still;
  Referenz r;
  if (setjmp(f.sprung)) {
    jpeg_destroy_decompress(&d);
    ADD_FAILURE() << "libjpeg dekodiert nicht";
    return {};
  }
  jpeg_create_decompress(&d);
  // The source reads straight from datei without copying, so the bytes must stay alive until the
  // decoder is destroyed.
  jpeg_mem_src(&d, datei.data(), static_cast<unsigned long>(datei.size()));
  jpeg_read_header(&d, TRUE);
  // jpeg_read_header fills in defaults, and jpeg_start_decompress acts on them, so the choices
  // belong between the two. Block smoothing would otherwise invent detail in progressive files
  // whose later scans are missing.
  d.dct_method = JDCT_ISLOW;
  d.do_fancy_upsampling = TRUE;
  d.do_block_smoothing = FALSE;
  if (d.jpeg_color_space == JCS_GRAYSCALE)
    d.out_color_space = JCS_GRAYSCALE;
  else if (d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK)
    d.out_color_space = JCS_CMYK;
  else
    d.out_color_space = JCS_RGB;
  // The output size and component count are final only after this call. For a file of several
  // scans it also reads all of them, so the rows fetched below are those of the finished picture.
  jpeg_start_decompress(&d);
  r.breite = static_cast<int>(d.output_width);
  r.hoehe = static_cast<int>(d.output_height);
  r.komponenten = d.output_components;
  const std::size_t zeile = std::size_t(r.breite) * std::size_t(r.komponenten);
  r.proben.resize(zeile * std::size_t(r.hoehe));
  while (d.output_scanline < d.output_height) {
    JSAMPROW z = r.proben.data() + d.output_scanline * zeile;
    jpeg_read_scanlines(&d, &z, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return r;
}

// Ours, the reference's and the difference times 32 side by side, as a PNG in the build tree.
// Both sample arrays in our convention (four components: 0 = no ink).
void Blatt(const std::string& name, int w, int h, int k, std::span<const std::uint8_t> ist,
           std::span<const std::uint8_t> soll) {
  // Three panels of width w with two gaps of 4 pixels: for w = 128 the sheet is 392 wide and the
  // panels start at columns 0, 132 and 264. The gaps keep the white the sheet is filled with.
  test::Bild b;
  b.breite = 3 * w + 8;
  b.hoehe = h;
  b.typ = 2;
  b.proben.assign(std::size_t(b.breite) * std::size_t(h) * 3, 255);
  // Works for k of 1, 3 or 4, reading up to p[2] in the latter two cases. FixtureSheets therefore
  // cuts two-component pictures down to one component before it calls Blatt.
  const auto rgb = [k](const std::uint8_t* p, int kanal) -> std::uint32_t {
    if (k == 1) return p[0];
    if (k == 3) return p[kanal];
    return 255u - p[kanal];  // the inks as a plain picture; K is left out
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * std::size_t(k);
      for (int kanal = 0; kanal < 3; ++kanal) {
        const std::uint32_t a = rgb(ist.data() + i, kanal), s = rgb(soll.data() + i, kanal);
        // The samples are unsigned, so the smaller is taken from the larger. A difference of 1
        // shows as 32, and from 8 upwards the panel is at its full 255.
        const std::uint32_t d = std::min<std::uint32_t>(255, (a > s ? a - s : s - a) * 32);
        const auto setze = [&](int spalte, std::uint32_t v) {
          b.proben[(std::size_t(y) * std::size_t(b.breite) + std::size_t(spalte)) * 3 + std::size_t(kanal)] = v;
        };
        setze(x, a);
        setze(w + 4 + x, s);
        setze(2 * w + 8 + x, d);
      }
    }
  fs::create_directories(VARNEK_JPEG_BILDER);
  const Bytes png = test::Png(b);
  // The name alone decides the file, so a second sheet of the same name replaces the first.
  std::ofstream(fs::path(VARNEK_JPEG_BILDER) / (name + ".png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The number of differing samples; 0 means equal.
std::size_t Vergleiche(const Bytes& datei, const std::string& name, bool blatt = false) {
  // Puts the name into every failure reported below, those inside MitLibjpeg included.
  SCOPED_TRACE(name);
  const Referenz soll = MitLibjpeg(datei);
  // Nothing here catches an exception from our decoder, so it fails the whole test. Where a
  // refusal is allowed, as with cut arithmetic data, the caller has to try the file beforehand.
  const DecodedImage ist = JpegDecoder::Decode(datei);
  EXPECT_EQ(ist.Width(), soll.breite);
  EXPECT_EQ(ist.Height(), soll.hoehe);
  EXPECT_EQ(ist.Components(), soll.komponenten);
  // The loop below indexes both arrays with one counter, so unequal sizes must end here. SIZE_MAX
  // cannot be mistaken for a count of differences.
  if (ist.Pixels().size() != soll.proben.size()) return SIZE_MAX;
  // libjpeg hands out four components as stored, Adobe-inverted.
  Bytes unsere = soll.proben;
  if (ist.Components() == 4)
    for (std::uint8_t& v : unsere) v = static_cast<std::uint8_t>(255 - v);
  // anders++ runs only for samples that differ, and its old value 0 marks the first of them. The
  // message turns the index into a pixel number: sample 400 of a three-component picture is pixel
  // 133, which at width 128 means row 1, column 5.
  std::size_t anders = 0, erster = 0;
  for (std::size_t i = 0; i < unsere.size(); ++i)
    if (ist.Pixels()[i] != unsere[i] && anders++ == 0) erster = i;
  EXPECT_EQ(anders, 0u) << "erster Unterschied bei Pixel " << erster / std::size_t(ist.Components());
  if (blatt) Blatt(name, ist.Width(), ist.Height(), ist.Components(), ist.Pixels(), unsere);
  return anders;
}

// Depends on its arguments alone, so each run encodes the same picture and a failure can be
// repeated.
Vorlage Muster(int breite, int hoehe, int komponenten) {
  Vorlage v{breite, hoehe, komponenten, {}};
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x)
      for (int k = 0; k < komponenten; ++k) {
        // Smooth gradients with a sprinkle of noise, so both flat and busy blocks occur.
        const std::uint32_t rauschen = ((x * 37 + y * 101 + k * 53) * 2654435761u >> 24) & 31;
        // std::max avoids a division by zero for pictures one pixel wide. The mask wraps the sum
        // instead of clamping it, which adds hard edges to the gradients. At width 17, x = 1, y =
        // 0, k = 0 gives 15 for the ramp and 30 for the noise, so 45.
        v.proben.push_back(
            static_cast<std::uint8_t>((x * 255 / std::max(1, breite - 1) + y * (k + 1) * 3 + rauschen) & 255));
      }
  return v;
}

// The icon on a grey ground, alpha dropped.
Vorlage AusPng(const RgbaImage& bild) {
  Vorlage v{bild.Width(), bild.Height(), 3, {}};
  const auto p = bild.Rgba();
  // Blends each colour with 128 by its alpha, rounding down: a value of 200 with alpha 51 gives
  // (200 * 51 + 128 * 204) / 255 = 142.
  for (std::size_t i = 0; i < p.size(); i += 4)
    for (std::size_t k = 0; k < 3; ++k)
      v.proben.push_back(static_cast<std::uint8_t>((p[i + k] * p[i + 3] + 128 * (255 - p[i + 3])) / 255));
  return v;
}

// All settings are for three-component pictures. The icon and emoji tests deal them out by index,
// and the Adwaita test picks its sheets by name, so renaming an entry can silently drop a sheet.
std::vector<Einstellung> Einstellungen() {
  std::vector<Einstellung> e;
  // In "gemischt" the second and third component differ from each other too, so a decoder cannot
  // get by with one upsampling for both.
  const std::pair<const char*, std::vector<std::pair<int, int>>> abtastungen[] = {
      {"444", {{1, 1}, {1, 1}, {1, 1}}}, {"422", {{2, 1}, {1, 1}, {1, 1}}}, {"440", {{1, 2}, {1, 1}, {1, 1}}},
      {"420", {{2, 2}, {1, 1}, {1, 1}}}, {"411", {{4, 1}, {1, 1}, {1, 1}}}, {"gemischt", {{2, 2}, {2, 1}, {1, 2}}},
      {"410", {{4, 2}, {1, 1}, {1, 1}}}};
  for (const auto& [name, a] : abtastungen) {
    e.push_back({std::string("ycc") + name, JCS_RGB, JCS_YCbCr, a});
    e.push_back({std::string("ycc") + name + "-progressiv", JCS_RGB, JCS_YCbCr, a, true});
    e.push_back({std::string("ycc") + name + "-arithmetisch", JCS_RGB, JCS_YCbCr, a, false, true});
    e.push_back({std::string("ycc") + name + "-arithmetisch-progressiv", JCS_RGB, JCS_YCbCr, a, true, true});
  }
  e.push_back({"ycc420-neustart", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, false, false, 3});
  e.push_back({"ycc420-neustart-progressiv", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, true, false, 2});
  e.push_back({"ycc420-neustart-arithmetisch", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, false, true, 1});
  e.push_back({"ycc420-neustart-arithmetisch-progressiv", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, true, true, 2});
  // The 0 and the 85 repeat the defaults only because the last field can be reached by position
  // alone.
  e.push_back({"ycc420-dac", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, false, true, 0, 85, true});
  e.push_back({"ycc420-dac-progressiv", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, true, true, 0, 85, true});
  e.push_back({"rgb", JCS_RGB, JCS_RGB, {}});
  e.push_back({"rgb-progressiv", JCS_RGB, JCS_RGB, {}, true});
  // Quality 100 gives quantiser steps of 1 and so the largest coefficients; quality 20 gives
  // coarse steps and many zeros.
  e.push_back({"ycc444-q100", JCS_RGB, JCS_YCbCr, {{1, 1}, {1, 1}, {1, 1}}, false, false, 0, 100});
  e.push_back({"ycc420-q20", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, false, false, 0, 20});
  return e;
}

TEST(JpegOrakel, MadeUpPicturesEqualLibjpeg) {
  // The sizes reach the edge cases: a single pixel, one pixel more than a 16 x 16 MCU, a picture
  // narrower than a block, odd edges, and one that fills its blocks exactly. Only this last one is
  // drawn as a sheet.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{17, 17}, std::pair{3, 40}, std::pair{61, 23}, std::pair{128, 96}}) {
    const Vorlage farbig = Muster(w, h, 3);
    for (const Einstellung& e : Einstellungen()) {
      const Bytes datei = Kodiere(farbig, e);
      if (e.bedingungen) {
        const Bytes dac{0xFF, 0xCC};
        // Makes sure the file really carries a DAC marker; without it the comparison would say
        // nothing about reading that segment.
        EXPECT_NE(std::search(datei.begin(), datei.end(), dac.begin(), dac.end()), datei.end());
      }
      Vergleiche(datei, e.name + "-" + std::to_string(w) + "x" + std::to_string(h), w == 128);
    }
    const Vorlage grau = Muster(w, h, 1);
    for (bool p : {false, true})
      for (bool a : {false, true})
        for (int r : {0, 2}) {
          Einstellung e{"grau", JCS_GRAYSCALE, JCS_GRAYSCALE, {}, p, a, r};
          e.name += std::string(p ? "-progressiv" : "") + (a ? "-arithmetisch" : "") + (r ? "-neustart" : "");
          Vergleiche(Kodiere(grau, e), e.name + "-" + std::to_string(w) + "x" + std::to_string(h), w == 128);
        }
    const Vorlage tinte = Muster(w, h, 4);
    for (J_COLOR_SPACE datei : {JCS_CMYK, JCS_YCCK})
      for (bool p : {false, true}) {
        Einstellung e{datei == JCS_CMYK ? "cmyk" : "ycck", JCS_CMYK, datei, {}, p};
        // The fourth component gets the same factors as the first, so it stays at full resolution
        // while the two between them are halved both ways.
        if (datei == JCS_YCCK) e.abtastung = {{2, 2}, {1, 1}, {1, 1}, {2, 2}};
        e.name += p ? "-progressiv" : "";
        Vergleiche(Kodiere(tinte, e), e.name + "-" + std::to_string(w) + "x" + std::to_string(h), w == 128);
      }
  }
}

TEST(JpegOrakel, AdwaitaIconsEqualLibjpeg) {
  std::vector<fs::path> dateien;
  if (fs::exists("/usr/share/icons/Adwaita"))
    for (const auto& e : fs::recursive_directory_iterator("/usr/share/icons/Adwaita"))
      if (e.path().extension() == ".png") dateien.push_back(e.path());
  if (dateien.empty()) GTEST_SKIP() << "Adwaita fehlt";
  // Directory iteration has no fixed order. Sorting ties each icon to the same setting on each
  // run.
  std::sort(dateien.begin(), dateien.end());
  const std::vector<Einstellung> alle = Einstellungen();
  std::size_t geprueft = 0;
  // Every 25th icon, each with a different setting in turn, and the largest with all of them.
  for (std::size_t i = 0; i < dateien.size(); i += 25) {
    std::ifstream f(dateien[i], std::ios::binary);
    const Bytes png((std::istreambuf_iterator<char>(f)), {});
    const RgbaImage bild = PngDecoder::Decode(png);
    // Icon 50 gets setting 2; once the list is used up it starts again from the front.
    const Einstellung& e = alle[(i / 25) % alle.size()];
    Vergleiche(Kodiere(AusPng(bild), e), dateien[i].filename().string() + "-" + e.name);
    ++geprueft;
  }
  // More than ten comparisons need at least 251 icons, so a nearly empty theme folder fails rather
  // than passing unnoticed.
  EXPECT_GT(geprueft, 10u);
  fs::path groesste = dateien[0];
  for (const auto& d : dateien)
    if (fs::file_size(d) > fs::file_size(groesste)) groesste = d;
  std::ifstream f(groesste, std::ios::binary);
  const RgbaImage bild = PngDecoder::Decode(Bytes((std::istreambuf_iterator<char>(f)), {}));
  for (const Einstellung& e : alle)
    Vergleiche(Kodiere(AusPng(bild), e), "adwaita-" + e.name,
               e.name == "ycc420" || e.name == "ycc420-progressiv" || e.name == "ycc411-arithmetisch");
}

TEST(JpegOrakel, EmojiEqualLibjpeg) {
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path emoji = fs::temp_directory_path() / ("varnek-jpeg-cbdt-" + std::to_string(::getpid()));
  const std::string befehl = "/usr/bin/python3 " VARNEK_QUELLEN
                             "/imaging/testdaten/cbdt_auszug.py "
                             "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf " +
                             emoji.string() + " >/dev/null 2>&1";
  // Any non-zero status skips the test, whether the font, the script or Python itself is what
  // fails.
  if (std::system(befehl.c_str()) != 0) GTEST_SKIP() << "Noto Color Emoji fehlt";
  std::vector<fs::path> dateien;
  for (const auto& e : fs::directory_iterator(emoji)) dateien.push_back(e.path());
  std::sort(dateien.begin(), dateien.end());
  const std::vector<Einstellung> alle = Einstellungen();
  std::size_t geprueft = 0;
  for (std::size_t i = 0; i < dateien.size(); i += 97, ++geprueft) {
    std::ifstream f(dateien[i], std::ios::binary);
    const RgbaImage bild = PngDecoder::Decode(Bytes((std::istreambuf_iterator<char>(f)), {}));
    const Einstellung& e = alle[geprueft % alle.size()];
    Vergleiche(Kodiere(AusPng(bild), e), "emoji-" + std::to_string(i) + "-" + e.name, geprueft < 3);
  }
  fs::remove_all(emoji);
  EXPECT_GT(geprueft, 20u);
}

// ImageMagick's four-component files (it writes YCCK with an Adobe segment).
TEST(JpegOrakel, ImageMagickCmykEqualsLibjpeg) {
  const fs::path ordner = fs::temp_directory_path() / ("varnek-jpeg-im-" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const Vorlage v = Muster(45, 31, 3);
  {
    // The block closes the stream, so the whole picture is on disk before convert reads it. The
    // size in the header is spelled out and has to match the Muster call above.
    std::ofstream f(ordner / "ein.ppm", std::ios::binary);
    f << "P6\n45 31\n255\n";
    f.write(reinterpret_cast<const char*>(v.proben.data()), static_cast<std::streamsize>(v.proben.size()));
  }
  std::size_t geprueft = 0;
  for (const char* art : {"", "-interlace JPEG", "-sampling-factor 2x2"}) {
    const std::string befehl = std::string("convert ") + (ordner / "ein.ppm").string() + " -colorspace CMYK " + art +
                               " " + (ordner / "aus.jpg").string() + " >/dev/null 2>&1";
    // A variant that convert refuses is passed over; the test is skipped only if none of the three
    // worked.
    if (std::system(befehl.c_str()) != 0) continue;
    std::ifstream f(ordner / "aus.jpg", std::ios::binary);
    Vergleiche(
        Bytes((std::istreambuf_iterator<char>(f)), {}),
        std::string("imagemagick-cmyk") + (*art ? "-" : "") + std::string(art).substr(0, std::string(art).find(' ')),
        geprueft == 0);
    ++geprueft;
  }
  // Comes before GTEST_SKIP, which returns from the test, so the folder goes in either case.
  fs::remove_all(ordner);
  if (geprueft == 0) GTEST_SKIP() << "ImageMagick fehlt";
}

// A progressive file may end after any scan once every component has been sent.
TEST(JpegOrakel, TruncatedProgressiveFilesEqualLibjpeg) {
  const Vorlage v = Muster(61, 45, 3);
  for (bool a : {false, true}) {
    Einstellung e{"abgeschnitten", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, true, a};
    const Bytes datei = Kodiere(v, e);
    std::vector<std::size_t> scans;
    // Coded data follows an FF byte with 00 or a restart marker, so FF DA does not turn up inside
    // a scan.
    for (std::size_t i = 0; i + 1 < datei.size(); ++i)
      if (datei[i] == 0xFF && datei[i + 1] == 0xDA) scans.push_back(i);
    ASSERT_GT(scans.size(), 3u);
    // Cut before the second scan and every later one; also cut right behind the EOI's
    // absence, at the file's end without its last two bytes.
    for (std::size_t s = 1; s < scans.size(); ++s) {
      // The prefix ends right before the marker of scan s and so holds s complete scans and no end
      // marker.
      const Bytes teil(datei.begin(), datei.begin() + static_cast<std::ptrdiff_t>(scans[s]));
      Vergleiche(teil, std::string(a ? "arithmetisch-" : "") + "bis-scan-" + std::to_string(s), s == 1 && !a);
    }
    Vergleiche(Bytes(datei.begin(), datei.end() - 2), "ohne-eoi");
  }
}

// Arithmetic data cut anywhere decodes on zeros to the frame's end, as libjpeg does, unless
// the zeros run into one of the coder's errors (libjpeg then warns and leaves the scan; we
// refuse the file).
TEST(JpegOrakel, TruncatedArithmeticFilesEqualLibjpeg) {
  ASSERT_TRUE(kOhneSimd);
  const Vorlage v = Muster(61, 45, 3);
  std::size_t verglichen = 0;
  for (bool p : {false, true}) {
    const Bytes datei = Kodiere(v, {"abgeschnitten", JCS_RGB, JCS_YCbCr, {{2, 2}, {1, 1}, {1, 1}}, p, true});
    std::size_t letzterScan = 0;
    for (std::size_t i = 0; i + 1 < datei.size(); ++i)
      if (datei[i] == 0xFF && datei[i + 1] == 0xDA) letzterScan = i;
    // Starting at 3 removes the two-byte end marker and at least one byte of data. The bound keeps
    // the cut inside the last scan, so all earlier scans stay whole.
    for (std::size_t weg = 3; datei.size() - weg > letzterScan + 16; weg += 37) {
      const Bytes teil(datei.begin(), datei.end() - static_cast<std::ptrdiff_t>(weg));
      // A trial run that sorts out the files we refuse, since Vergleiche would let the exception
      // through. Only messages that begin with "Arithmetische" count as an allowed refusal.
      try {
        (void)JpegDecoder::Decode(teil);
      } catch (const basis::DatenFehler& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Arithmetische", 0), 0u) << e.what();
        continue;
      }
      Vergleiche(teil, std::string(p ? "progressiv-" : "") + "arithmetisch-ohne-" + std::to_string(weg),
                 verglichen == 0);
      ++verglichen;
    }
  }
  EXPECT_GT(verglichen, 3u);
}

#include "imaging/JpegProben.inc"

// The committed fixtures (DCMTK's 12-bit and lossless files among them) as sheets too; their
// samples are checked in JpegDecoderTest.cpp.
TEST(JpegOrakel, FixtureSheets) {
  for (const JpegProbe& p : kJpegProben) {
    const std::string name = p.name;
    // The name decides how p.roh is read: lossless and 12-bit fixtures hold two bytes per sample,
    // high byte first, the others one byte.
    const bool verlustfrei = name.find("verlustfrei") != std::string::npos;
    if (!verlustfrei && name.rfind("12bit", 0) != 0) {
      const DecodedImage bild = JpegDecoder::Decode(p.jpg);
      Blatt("probe-" + name, bild.Width(), bild.Height(), bild.Components(), bild.Pixels(), p.roh);
      continue;
    }
    // 16-bit samples shown by their top eight of the precision.
    std::int32_t breite, hoehe, k, precision;
    std::vector<std::uint16_t> ist;
    if (verlustfrei) {
      const LosslessJpegImage l = LosslessJpegDecoder::Decode(p.jpg);
      breite = l.Width, hoehe = l.Height, k = l.Components, precision = l.Precision;
      ist = *l.Samples;
    } else {
      const DecodedImage d = JpegDecoder::Decode(p.jpg);
      // For the 12-bit fixtures our decoder gives 8-bit samples, so the reference is brought down
      // to 8 bits below and our side is used as it is.
      breite = d.Width(), hoehe = d.Height(), k = 1, precision = 8;
      ist.assign(d.Pixels().begin(), d.Pixels().end());
    }
    Bytes a, s;
    for (std::size_t i = 0; i + 1 < p.roh.size(); i += 2) {
      // The bytes 0A BC make 2748; a 12-bit fixture shifts that by 4 and shows 171. Lossless
      // samples are shifted by precision - 8, or not at all from 8 bits down.
      const std::uint32_t soll = std::uint32_t(p.roh[i]) << 8 | p.roh[i + 1];
      s.push_back(static_cast<std::uint8_t>(verlustfrei ? soll >> (precision - 8 > 0 ? precision - 8 : 0) : soll >> 4));
      a.push_back(static_cast<std::uint8_t>(verlustfrei && precision > 8 ? ist[i / 2] >> (precision - 8) : ist[i / 2]));
    }
    if (k == 2) {  // two components: the first one only
      Bytes a1, s1;
      for (std::size_t i = 0; i < a.size(); i += 2) a1.push_back(a[i]), s1.push_back(s[i]);
      a = a1, s = s1, k = 1;
    }
    Blatt("probe-" + name, breite, hoehe, k, a, s);
  }
}

}  // namespace
}  // namespace varnek::imaging
