// WebP files made by cwebp, img2webp, gif2webp and webpmux (imaging/testdaten/webp_machen.py)
// against dwebp (stills, exactly) and Pillow (composited animation frames, within 1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/WebPDecoder.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads the bytes through stream buffer iterators, so nothing is skipped or translated. A file
// that cannot be opened gives an empty vector, not an exception.
Bytes Lies(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

struct Pam {
  int breite = 0, hoehe = 0;
  Bytes rgba;
};

// The header is text and the samples are raw bytes, so only the part before ENDHDR is parsed as
// words. The samples begin 7 bytes after the marker's start, the length of "ENDHDR" plus its
// newline.
Pam LiesPam(const fs::path& p) {
  const Bytes b = Lies(p);
  const std::string text(b.begin(), b.end());
  const auto ende = text.find("ENDHDR\n");
  Pam pam;
  std::istringstream kopf(text.substr(0, ende));
  std::string wort;
  // Other header keys and their values pass through as plain words and are ignored.
  while (kopf >> wort) {
    if (wort == "WIDTH") kopf >> pam.breite;
    if (wort == "HEIGHT") kopf >> pam.hoehe;
  }
  pam.rgba.assign(b.begin() + static_cast<std::ptrdiff_t>(ende + 7), b.end());
  return pam;
}

// Pictures side by side on a chequerboard, one row per case, for a person to look at.
class Blatt {
public:
  // The two lists run in parallel by index. The pixels are copied, so the spans need only live for
  // the call. Two pictures of 100 x 50 ask for a sheet width of 204 and add 52 to its height, 2
  // being the gap.
  void Zeile(const std::vector<std::pair<int, int>>& groessen,
             const std::vector<std::span<const std::uint8_t>>& bilder) {
    int w = 0, h = 0;
    for (const auto& [bw, bh] : groessen) w += bw + 2, h = std::max(h, bh);
    zeilen_.push_back({groessen, {}});
    for (const auto& b : bilder) zeilen_.back().second.emplace_back(b.begin(), b.end());
    breite_ = std::max(breite_, w);
    hoehe_ += h + 2;
  }
  void Schreibe(const fs::path& datei) const {
    test::Bild blatt{breite_, hoehe_, 6, 8, false, {}};
    // Filling with 255 makes the gaps and the ends of short rows opaque white. The blend below
    // writes only three channels, so alpha stays 255.
    blatt.proben.assign(static_cast<std::size_t>(breite_) * static_cast<std::size_t>(hoehe_) * 4, 255);
    int y0 = 0;
    for (const auto& [groessen, bilder] : zeilen_) {
      int x0 = 0, h = 0;
      for (std::size_t i = 0; i < bilder.size(); ++i) {
        const auto [w, bh] = groessen[i];
        for (int y = 0; y < bh; ++y)
          for (int x = 0; x < w; ++x) {
            const std::uint8_t* q = &bilder[i][(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4];
            // Squares of 4 x 4 samples, counted from each picture's own corner, so equal pictures
            // get equal backgrounds.
            const int grund = ((x / 4 + y / 4) % 2) ? 190 : 250;
            // Plain alpha blending: a sample of 200 with alpha 128 over 250 gives (200 * 128 + 250
            // * 127) / 255 = 224.
            for (int k = 0; k < 3; ++k)
              blatt.proben[(static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(breite_) + x0 + x) * 4 + k] =
                  static_cast<std::uint32_t>((q[k] * q[3] + grund * (255 - q[3])) / 255);
          }
        x0 += w + 2;
        h = std::max(h, bh);
      }
      y0 += h + 2;
    }
    const Bytes png = test::Png(blatt);
    std::ofstream(datei, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

private:
  std::vector<std::pair<std::vector<std::pair<int, int>>, std::vector<Bytes>>> zeilen_;
  // Starting at 1 keeps the sheet's dimensions positive even if no row was added.
  int breite_ = 1, hoehe_ = 1;
};

TEST(WebPOrakel, FilesEqualDwebpAndPillow) {
  if (std::system("command -v cwebp >/dev/null && command -v img2webp >/dev/null && command -v webpmux >/dev/null") !=
      0)
    GTEST_SKIP() << "webp tools missing";
  // Beside the test binary, in the build folder, wherever the test is started from.
  const fs::path bau = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path ordner = bau / "webp-orakel";
  const std::string machen = "/usr/bin/python3 " VARNEK_QUELLEN "/imaging/testdaten/webp_machen.py " + ordner.string();
  // The list and the pictures read below are written by this script, so it must have succeeded
  // first.
  ASSERT_EQ(std::system(machen.c_str()), 0);
  std::ifstream liste(ordner / "faelle.tsv");
  std::string name, art;
  int frames = 0, stills = 0, animationen = 0;
  Blatt blattStill, blattAnim;
  // Ends at the first line that does not give all three fields; the minimum counts after the loop
  // catch a list that ends early.
  while (liste >> name >> art >> frames) {
    SCOPED_TRACE(name);
    const Bytes datei = Lies(ordner / (name + ".webp"));
    if (art == "still") {
      const RgbaImage bild = WebPDecoder::Decode(datei);
      const Pam soll = LiesPam(ordner / (name + ".pam"));
      ASSERT_EQ(bild.Width(), soll.breite);
      ASSERT_EQ(bild.Height(), soll.hoehe);
      const auto ist = bild.Rgba();
      std::size_t abweichend = 0;
      // Counts differing bytes, so a bad picture gives one failure with its extent instead of one
      // per byte.
      for (std::size_t i = 0; i < ist.size(); ++i) abweichend += ist[i] != soll.rgba[i];
      EXPECT_EQ(abweichend, 0u);
      if (bild.Width() <= 256)
        blattStill.Zeile({{bild.Width(), bild.Height()}, {soll.breite, soll.hoehe}}, {ist, soll.rgba});
      ++stills;
      continue;
    }
    const WebPAnimation a = WebPDecoder::DecodeAnimation(datei, 32'000'000);
    ASSERT_EQ(a.Frames.size(), static_cast<std::size_t>(frames));
    std::vector<Pam> soll;
    for (int i = 0; i < frames; ++i) {
      soll.push_back(LiesPam(ordner / (name + "_f" + std::to_string(i) + ".pam")));
      const auto ist = a.Frames[static_cast<std::size_t>(i)].Image->Rgba();
      ASSERT_EQ(a.Width, soll.back().breite);
      ASSERT_EQ(a.Height, soll.back().hoehe);
      int groessteAbweichung = 0;
      // j | 3 is the alpha byte of the pixel that holds byte j, for example 7 for j = 5. Pixels
      // fully transparent on both sides are passed over, since their colour cannot be seen.
      for (std::size_t j = 0; j < ist.size(); ++j)
        if (soll.back().rgba[j | 3] != 0 || ist[j | 3] != 0)
          groessteAbweichung = std::max(groessteAbweichung, std::abs(ist[j] - soll.back().rgba[j]));
      EXPECT_LE(groessteAbweichung, 1) << "Bild " << i;
    }
    std::vector<std::pair<int, int>> groessen(a.Frames.size(), {a.Width, a.Height});
    std::vector<std::span<const std::uint8_t>> oben, unten;
    for (std::size_t i = 0; i < a.Frames.size(); ++i) {
      oben.push_back(a.Frames[i].Image->Rgba());
      unten.push_back(soll[i].rgba);
    }
    // Decoded frames go on the upper row and the expected ones directly beneath.
    blattAnim.Zeile(groessen, oben);
    blattAnim.Zeile(groessen, unten);
    ++animationen;
  }
  EXPECT_GT(stills, 25);
  EXPECT_GE(animationen, 4);
  // Pixel differences are EXPECT failures, so the sheets are still written for them; a failed
  // ASSERT leaves the test before this point.
  blattStill.Schreibe(bau / "webp-blatt-stills.png");
  blattAnim.Schreibe(bau / "webp-blatt-animationen.png");
}

}  // namespace
}  // namespace varnek::imaging
