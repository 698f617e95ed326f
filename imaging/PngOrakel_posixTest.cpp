// libpng (classic API, expanded to 8-bit RGBA) and apngdis are the references here.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "basis/Datei.h"
#include "basis/testhilfe/Ausgabe.h"
#include "imaging/ApngImage.h"
#include "imaging/PngDecoder.h"
#include "imaging/testhilfe/LibpngLeser.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

using test::LibpngBild;
using test::MitLibpng;

// ASSERT leaves just this function, so a loop over many files goes on with the next file after a
// mismatch; SCOPED_TRACE adds the name to each failure.
void VergleicheMitLibpng(const Bytes& datei, const std::string& name) {
  SCOPED_TRACE(name);
  const LibpngBild soll = MitLibpng(datei);
  const RgbaImage ist = PngDecoder::Decode(datei);
  ASSERT_EQ(ist.Width(), soll.breite);
  ASSERT_EQ(ist.Height(), soll.hoehe);
  const auto r = ist.Rgba();
  // std::mismatch gets no end for the second range, so the two size checks must come first: an
  // image larger than libpng's would be read past the end of soll.rgba.
  const auto [a, b] = std::mismatch(r.begin(), r.end(), soll.rgba.begin());
  EXPECT_TRUE(a == r.end()) << "erster Unterschied bei Byte " << (a - r.begin());
}

Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Runs the 15 legal pairs of colour type and bit depth through three sizes, with and without
// interlacing and tRNS. The 1x1 and 7x3 images also cover Adam7 passes that hold no pixels.
TEST(PngOrakel, GeneratedFilesEqualLibpng) {
  struct Art {
    int typ, tiefe;
  };
  const Art arten[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                       {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  for (const Art& a : arten)
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{37, 29}})
      for (bool il : {false, true})
        for (bool mitTrns : {false, true}) {
          test::Bild b = test::Muster(w, h, a.typ, a.tiefe, il);
          test::Chunks c;
          if (a.typ == 3) {
            Bytes pal;
            // Two entries at depth 1, four at depth 2 and sixteen from depth 4 on; the largest red
            // value is 15 * 16 = 240, so it still fits a byte.
            for (int i = 0; i < (1 << std::min(a.tiefe, 4)); ++i)
              pal.insert(pal.end(), {Bytes::value_type(i * 16), 7, 200});
            c.vorIdat = test::Chunk("PLTE", pal);
          }
          // Types 4 and 6 have an alpha channel, and PNG allows no tRNS chunk beside one, so for
          // them this flag changes just the trace name.
          if (mitTrns && (a.typ == 0 || a.typ == 2 || a.typ == 3)) {
            // A key that occurs, and for 16 bits a neighbour sharing its high byte.
            Bytes trns;
            // Taken before the samples are altered below. For a palette the chunk holds alphas per
            // entry, and entries beyond its end stay opaque.
            const std::uint32_t v = b.proben[0];
            if (a.typ == 3)
              trns = a.tiefe == 1 ? Bytes{0, 100} : Bytes{0, 100, 255};
            else
              for (int k = 0; k < (a.typ == 2 ? 3 : 1); ++k) {
                // The key is written as two bytes per channel, high byte first, whatever the
                // depth: 0x1234 becomes 0x12, 0x34.
                const std::uint32_t s = b.proben[static_cast<std::size_t>(k)];
                trns.insert(trns.end(), {static_cast<std::uint8_t>(s >> 8), static_cast<std::uint8_t>(s)});
              }
            // The index is the first sample of the second pixel. With 0x1234 as key sample it
            // becomes 0x12FF, so a decoder that compares high bytes alone can wrongly make that
            // pixel transparent. The size check spares the 1x1 image, which has no second pixel.
            if (a.tiefe == 16 && b.proben.size() > 8)
              b.proben[static_cast<std::size_t>(test::Kanaele(a.typ))] = (v & 0xFF00) | 0xFF;
            const Bytes t = test::Chunk("tRNS", trns);
            c.vorIdat.insert(c.vorIdat.end(), t.begin(), t.end());
          }
          VergleicheMitLibpng(test::Png(b, c), "Typ " + std::to_string(a.typ) + "/" + std::to_string(a.tiefe) + " " +
                                                   std::to_string(w) + "x" + std::to_string(h) + (il ? " Adam7" : "") +
                                                   (mitTrns ? " tRNS" : ""));
        }
}

TEST(PngOrakel, RealFilesEqualLibpng) {
  std::vector<fs::path> dateien{"/usr/share/doc/libpng-dev/examples/pngtest.png"};
  for (const auto& e : fs::recursive_directory_iterator("/usr/share/icons/Adwaita"))
    if (e.is_regular_file() && e.path().extension() == ".png") dateien.push_back(e.path());
  // Stops the test when the icon theme is absent or nearly empty, instead of passing on a handful
  // of files.
  ASSERT_GT(dateien.size(), 1000u);
  // The process id keeps the folders of test runs in parallel apart.
  const fs::path emoji = fs::temp_directory_path() / ("varnek-cbdt-" + std::to_string(::getpid()));
  const std::string befehl = "/usr/bin/python3 " VARNEK_QUELLEN
                             "/imaging/testdaten/cbdt_auszug.py "
                             "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf " +
                             emoji.string() + " >/dev/null";
  // The folder is listed next, so the script must have succeeded.
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  std::size_t cbdt = 0;
  for (const auto& e : fs::directory_iterator(emoji)) dateien.push_back(e.path()), ++cbdt;
  EXPECT_GT(cbdt, 3000u);
  for (const fs::path& p : dateien) VergleicheMitLibpng(Lies(p), p.string());
  fs::remove_all(emoji);
}

// apngdis writes every composited frame as a PNG of its own (its delays in a .txt beside it).
TEST(PngOrakel, AnimationsEqualApngdis) {
  const fs::path ordner = fs::temp_directory_path() / ("varnek-apng-" + std::to_string(::getpid()));
  const std::string machen = "/usr/bin/python3 " VARNEK_QUELLEN "/imaging/testdaten/apng_machen.py " + ordner.string();
  ASSERT_EQ(std::system(machen.c_str()), 0);
  int gesehen = 0;
  // The list is read completely before the loop, because the loop creates "-dis" folders in this
  // same directory, and a running iterator may or may not report those.
  std::vector<fs::directory_entry> eintraege(fs::directory_iterator(ordner), {});
  for (const auto& e : eintraege) {
    if (e.path().extension() != ".png") continue;
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    const Bytes datei = Lies(e.path());
    const ApngAnimation a = ApngImage::DecodeAnimation(datei, 32'000'000);
    const fs::path aus = ordner / (name + "-dis");
    fs::create_directories(aus);
    // apngdis writes beside its input.
    fs::copy_file(e.path(), aus / "a.png");
    const std::string zerlegen = "apngdis " + (aus / "a.png").string() + " f >/dev/null";
    ASSERT_EQ(std::system(zerlegen.c_str()), 0);
    // Counts f1.png, f2.png and so on up to the first number without a file.
    std::size_t n = 0;
    while (fs::exists(aus / ("f" + std::to_string(n + 1) + ".png"))) ++n;
    ASSERT_EQ(a.Frames.size(), n);
    // A sheet for a person: our frames above, apngdis' below, on a chequerboard.
    const int w = a.Width, h = a.Height;
    // One pixel separates neighbouring frames and the two rows: three frames of width 10 need 3 *
    // 10 + 2 = 32 columns, and frame i starts at i * (w + 1).
    test::Bild blatt{w * static_cast<int>(n) + static_cast<int>(n) - 1, 2 * h + 1, 6, 8, false, {}};
    // Everything starts opaque white. setze writes three channels of a pixel, so the alpha stays
    // 255 and the separating lines stay white.
    blatt.proben.assign(static_cast<std::size_t>(blatt.breite) * blatt.hoehe * 4, 255);
    const auto setze = [&](int x0, int y0, std::span<const std::uint8_t> rgba) {
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::uint8_t* q = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
          // Squares of 4 x 4 pixels. A sample of 100 with alpha 128 over 200 gives (100 * 128 +
          // 200 * 127) / 255 = 149.
          const int grund = ((x / 4 + y / 4) % 2) ? 200 : 255;
          for (int k = 0; k < 3; ++k)
            blatt.proben[(static_cast<std::size_t>(y0 + y) * blatt.breite + x0 + x) * 4 + k] =
                (q[k] * q[3] + grund * (255 - q[3])) / 255;
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
      const LibpngBild soll = MitLibpng(Lies(aus / ("f" + std::to_string(i + 1) + ".png")));
      setze(static_cast<int>(i) * (w + 1), 0, a.Frames[i].Image->Rgba());
      setze(static_cast<int>(i) * (w + 1), h + 1, soll.rgba);
      const auto r = a.Frames[i].Image->Rgba();
      ASSERT_EQ(r.size(), soll.rgba.size());
      int groessteAbweichung = 0;
      // j | 3 is the index of the alpha byte of the pixel that byte j belongs to, for example 7
      // for j = 5. A pixel is skipped when both alphas are 0.
      for (std::size_t j = 0; j < r.size(); ++j)
        // Fully transparent pixels may keep any colour.
        if (soll.rgba[j | 3] != 0 || r[j | 3] != 0)
          groessteAbweichung = std::max(groessteAbweichung, std::abs(r[j] - soll.rgba[j]));
      EXPECT_LE(groessteAbweichung, 1) << "Bild " << i + 1;
      ++gesehen;
    }
    // EXPECT_LE above does not end the test, so the sheet is also written for an animation whose
    // pixels differ.
    const Bytes png = test::Png(blatt);
    std::ofstream(basis::test::Ausgabepfad("apng-blatt-" + name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  // Without this an empty folder would pass, since nothing would have been compared.
  EXPECT_GT(gesehen, 20);
  fs::remove_all(ordner);
}

}  // namespace
}  // namespace varnek::imaging
