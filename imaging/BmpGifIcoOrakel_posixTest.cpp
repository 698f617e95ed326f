// ImageMagick, icotool and icns2png decode the files they or Pillow wrote
// (testdaten/bmp_gif_ico_icns_ani_orakel.py); our decoders must give the same pixels. A
// sheet per format (ours, theirs, the difference amplified) lands in the build folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "imaging/AniDecoder.h"
#include "imaging/BmpDecoder.h"
#include "imaging/GifDecoder.h"
#include "imaging/IcnsDecoder.h"
#include "imaging/IcoDecoder.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Reads the raw bytes without skipping white space. A file that cannot be opened gives an empty
// result, which the size check in the test then reports.
Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

bool Werkzeuge() {
  return std::system("command -v /usr/bin/convert icotool png2icns icns2png >/dev/null 2>&1") == 0 &&
         std::system("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1") == 0;
}

// The folder of the running test binary, so the output place does not depend on the working
// directory.
fs::path Baumordner() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// One sheet row. Both spans only borrow their pixels, so the owners must outlive the call to
// Blatt.
struct Zeile {
  std::string name;
  std::span<const std::uint8_t> ist, soll;
  int w, h;
};

// Rows of ours | theirs | |difference| x 32, each on a chequerboard and three times enlarged.
void Blatt(const std::vector<Zeile>& zeilen, const std::string& datei) {
  constexpr int k = 3;
  int breite = 0, hoehe = 0;
  // A row is three panels wide with two one-pixel gaps and has one pixel of space below. A 16 x 16
  // image takes 50 x 17 units, which is 150 x 51 pixels after enlargement.
  for (const Zeile& z : zeilen) breite = std::max(breite, 3 * z.w + 2), hoehe += z.h + 1;
  test::Bild blatt{breite * k, hoehe * k, 6, 8, false, {}};
  // Filling with 255 makes the gaps white and sets the alpha of the whole sheet, since the loops
  // below write just the three colour bytes.
  blatt.proben.assign(std::size_t(blatt.breite) * blatt.hoehe * 4, 255);
  int y0 = 0;
  for (const Zeile& z : zeilen) {
    for (int y = 0; y < z.h; ++y)
      for (int x = 0; x < z.w; ++x) {
        const std::size_t i = (std::size_t(y) * z.w + x) * 4;
        std::uint8_t diff[4];
        // Colour under full transparency is invisible, so where both pixels are transparent the
        // panel shows no difference, matching the comparison in the test.
        const bool beideLeer = z.ist[i + 3] == 0 && z.soll[i + 3] == 0;
        // A difference of 1 shows as 32; from 8 upwards it saturates at 255.
        for (int c = 0; c < 4; ++c)
          diff[c] = beideLeer ? 0 : std::uint8_t(std::min(255, 32 * std::abs(z.ist[i + c] - z.soll[i + c])));
        diff[3] = 255;
        const std::uint8_t* quellen[] = {&z.ist[i], &z.soll[i], diff};
        for (int s = 0; s < 3; ++s)
          for (int dy = 0; dy < k; ++dy)
            for (int dx = 0; dx < k; ++dx) {
              const int px = (s * (z.w + 1) + x) * k + dx, py = (y0 + y) * k + dy;
              // The squares are 6 output pixels wide, thus two image pixels at threefold
              // enlargement.
              const int grund = ((px / 6 + py / 6) % 2) ? 190 : 240;
              const std::uint8_t* q = quellen[s];
              // Blends over the chequerboard: alpha 255 gives the source colour, alpha 0 the
              // background.
              for (int c = 0; c < 3; ++c)
                blatt.proben[(std::size_t(py) * blatt.breite + px) * 4 + c] =
                    (q[c] * q[3] + grund * (255 - q[3])) / 255;
            }
      }
    y0 += z.h + 1;
  }
  const Bytes png = test::Png(blatt);
  std::ofstream(Baumordner() / datei, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST(KleinbildOrakel, ToolsDecodeAlike) {
  if (!Werkzeuge()) GTEST_SKIP() << "ImageMagick, icoutils, icnsutils oder Pillow fehlen";
  const fs::path ordner = Baumordner() / "kleinbild-orakel";
  // Leftovers of an earlier run must not stand in for files the script failed to write this time.
  fs::remove_all(ordner);
  const std::string machen =
      "/usr/bin/python3 " VARNEK_QUELLEN "/imaging/testdaten/bmp_gif_ico_icns_ani_orakel.py " + ordner.string();
  ASSERT_EQ(std::system(machen.c_str()), 0);
  std::ifstream liste(ordner / "liste.txt");
  // Several list lines can name the same file, so its bytes and its decoded frames are kept by
  // name and each file is read and decoded once.
  std::map<std::string, Bytes> dateien;
  std::map<std::string, GifAnimation> gifs;
  std::map<std::string, std::vector<IconImage>> icos;
  std::map<std::string, std::vector<IcnsImage>> icnse;
  std::map<std::string, AniCursor> anis;
  std::vector<std::pair<std::string, RgbaImage>> behalten;  // keeps the images the sheets show
  // Owns the reference pixels that the sheet rows point at until the sheets are written.
  std::vector<Bytes> orakel;
  std::map<std::string, std::vector<Zeile>> blaetter;
  std::map<std::string, int> gesehen;
  std::string zeile;
  std::vector<std::tuple<std::string, std::string, std::shared_ptr<const RgbaImage>, std::size_t, int, int>> faelle;
  while (std::getline(liste, zeile)) {
    std::istringstream s(zeile);
    std::string art, datei, roh, teil;
    int w, h;
    // A list line holds format, file, raw reference pixels, width, height and the part: a frame
    // index or, for icns, the type code.
    s >> art >> datei >> roh >> w >> h >> teil;
    SCOPED_TRACE(datei + " " + teil);
    if (!dateien.count(datei)) dateien[datei] = Lies(ordner / datei);
    const Bytes& bytes = dateien[datei];
    std::shared_ptr<const RgbaImage> ist;
    if (art == "bmp") {
      ist = std::make_shared<const RgbaImage>(BmpDecoder::Decode(bytes));
    } else if (art == "gif") {
      if (!gifs.count(datei)) gifs[datei] = GifDecoder::DecodeAnimation(bytes, 32'000'000);
      const auto& frames = gifs[datei].Frames;
      ASSERT_LT(std::size_t(std::stoi(teil)), frames.size());
      ist = frames[std::size_t(std::stoi(teil))].Image;
    } else if (art == "ico") {
      if (!icos.count(datei)) icos[datei] = IcoDecoder::DecodeAll(bytes);
      ASSERT_LT(std::size_t(std::stoi(teil)), icos[datei].size());
      ist = icos[datei][std::size_t(std::stoi(teil))].Image;
    } else if (art == "ani") {
      if (!anis.count(datei)) anis[datei] = AniDecoder::Decode(bytes);
      const AniCursor& c = anis[datei];
      const auto i = std::size_t(std::stoi(teil));
      ASSERT_LT(i, c.Frames.size());
      ist = c.Frames[i].Image;
      // The expected values follow from the frame index: frame 0 has hotspot (1, 2) and 5 jiffies,
      // frame 2 has (3, 2) and 7.
      EXPECT_EQ(c.Frames[i].HotspotX, int(i) + 1);
      EXPECT_EQ(c.Frames[i].HotspotY, 2);
      EXPECT_EQ(c.Frames[i].DisplayJiffies, int(i) + 5);
    } else if (art == "icns") {
      if (!icnse.count(datei)) icnse[datei] = IcnsDecoder::DecodeAll(bytes);
      for (const IcnsImage& b : icnse[datei])
        if (b.OsType == teil) ist = b.Image;
      // No entry with the wanted type leaves the pointer null, which must stop the test before it
      // is dereferenced.
      ASSERT_TRUE(ist) << teil;
    }
    orakel.push_back(Lies(ordner / roh));
    const Bytes& soll = orakel.back();
    ASSERT_EQ(ist->Width(), w);
    ASSERT_EQ(ist->Height(), h);
    // Four bytes per pixel. This must hold before the loop below, which indexes the reference by
    // our own length.
    ASSERT_EQ(soll.size(), std::size_t(w) * h * 4);
    const auto r = ist->Rgba();
    int abweichung = 0;
    // j | 3 is the alpha byte of the pixel that byte j belongs to, for example 7 for j = 5. Pixels
    // transparent on both sides are left out.
    for (std::size_t j = 0; j < r.size(); ++j)
      if (soll[j | 3] != 0 || r[j | 3] != 0) abweichung = std::max(abweichung, std::abs(r[j] - soll[j]));
    EXPECT_EQ(abweichung, 0);
    blaetter[art].push_back({datei + " " + teil, r, soll, w, h});
    behalten.emplace_back(datei, *ist);
    ++gesehen[art];
  }
  // Lower bounds on the cases seen, so an empty or shortened list cannot pass unnoticed.
  EXPECT_GE(gesehen["bmp"], 14);
  EXPECT_GE(gesehen["gif"], 10);
  EXPECT_GE(gesehen["ico"], 10);
  EXPECT_EQ(gesehen["ani"], 3);
  EXPECT_EQ(gesehen["icns"], 4);
  for (const auto& [art, z] : blaetter) Blatt(z, "kleinbild-blatt-" + art + ".png");
}

}  // namespace
}  // namespace varnek::imaging
