// The container's pictures beside heif-convert's and avifdec's (nearest chroma), alpha included,
// and a sheet per file for a person: ours | theirs | difference × 16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "imaging/PngDecoder.h"
#include "imaging/av1/HeifDecoder.h"
#include "imaging/av1/testhilfe/HevcProben.h"

namespace varnek::imaging {
namespace {

// Test files are looked up in the heif folder below VARNEK_TESTDATEN, or below the working
// directory when the variable is unset. An empty name gives the folder itself, which the box tree
// test iterates over.
std::filesystem::path Quelle(const std::string& name) {
  const char* ordner = std::getenv("VARNEK_TESTDATEN");
  return std::filesystem::path(ordner ? ordner : ".") / "heif" / name;
}

// Our picture beside the tool's PNG: the largest difference of any channel; writes the sheet.
int Vergleiche(const std::filesystem::path& datei, const std::filesystem::path& png,
               const std::filesystem::path& blattpfad) {
  // A failed decode or a size mismatch is recorded with EXPECT, because gtest's ASSERT macros
  // cannot be used in a function that returns a value. The 256 returned then lies above any 8-bit
  // difference, so the caller's limit of 1 fails as well.
  const auto info = HeifDecoder::Parse(test::LiesDatei(datei));
  EXPECT_TRUE(info.PixelsDecoded) << info.Status;
  if (!info.PixelsDecoded) return 256;
  const auto ref = PngDecoder::Decode(test::LiesDatei(png));
  EXPECT_EQ(ref.Width(), info.Image->Width());
  EXPECT_EQ(ref.Height(), info.Image->Height());
  if (ref.Width() != info.Image->Width() || ref.Height() != info.Image->Height()) return 256;
  const auto w = ref.Width(), h = ref.Height();
  const auto breite = static_cast<std::size_t>(w) * 4;
  // Each sheet row holds three picture rows side by side: at a width of 70, breite is 280 bytes
  // and a sheet row 840.
  std::vector<std::uint8_t> blatt(breite * 3 * static_cast<std::size_t>(h));
  int groesste = 0;
  for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
    for (std::size_t x = 0; x < breite; x += 4) {
      // x counts bytes, four per pixel. At width 70, y = 1 and x = 4 give i = 284 and z = 844; the
      // tool's pixel then goes to 1124 and the difference to 1404.
      const std::size_t i = y * breite + x, z = y * breite * 3 + x;
      int alpha = 0;
      for (std::size_t c = 0; c < 4; ++c) {
        const int a = info.Image->Rgba()[i + c], b = ref.Rgba()[i + c];
        groesste = std::max(groesste, std::abs(a - b));
        blatt[z + c] = static_cast<std::uint8_t>(a);
        blatt[z + breite + c] = static_cast<std::uint8_t>(b);
        // Scaling makes small errors visible: a difference of 1 becomes 16, and from 16 upwards
        // the panel stays at 255. The returned maximum is unscaled.
        blatt[z + 2 * breite + c] = static_cast<std::uint8_t>(std::min(255, 16 * std::abs(a - b)));
        if (c == 3) alpha = std::abs(a - b);
      }
      // The difference panel is opaque; alpha's difference adds to its blue.
      blatt[z + 2 * breite + 3] = 255;
      // This must follow the channel loop, which writes the plain blue difference first. The
      // larger of the two values is kept: blue off by 2 and alpha off by 5 give 80.
      blatt[z + 2 * breite + 2] =
          std::max(blatt[z + 2 * breite + 2], static_cast<std::uint8_t>(std::min(255, 16 * alpha)));
    }
  basis::test::SchreibePng(blattpfad, blatt, w * 3, h);
  return groesste;
}

std::filesystem::path Ordner() {
  const auto ordner = basis::test::Ausgabepfad("heif_orakel");
  std::filesystem::create_directories(ordner);
  return ordner;
}

// True only if the shell reports exit status 0, so a tool that cannot be started counts as a
// failure too. Callers put paths in single quotes, since the string goes through the shell.
bool Lauf(const std::string& befehl) { return std::system((befehl + " >/dev/null 2>&1").c_str()) == 0; }

TEST(HeifOrakel, PicturesWithinOneOfTheReferenceTools) {
  if (!test::Werkzeug("heif-convert") || !test::Werkzeug("avifdec")) GTEST_SKIP() << "heif-convert oder avifdec fehlt";
  for (const char* name : {"alpha.heic", "gitter.heic", "ohne_farbe.heic", "farbe_709_begrenzt.heic", "alpha.avif",
                           "zehnbit.heic", "zehnbit.avif", "tiefe.heic", "exif.avif"}) {
    SCOPED_TRACE(name);
    const std::string n = name;
    // The full name, extension included, stays in the output name; otherwise alpha.heic and
    // alpha.avif would overwrite each other's PNG and sheet.
    const auto png = Ordner() / (n + ".png");
    // Without a fresh PNG there is nothing to compare, so a failing tool ends the whole test,
    // while a picture that differs too much lets the remaining files run.
    ASSERT_TRUE(Lauf(n.ends_with(".avif")
                         ? "avifdec -u nearest -d 8 '" + Quelle(n).string() + "' '" + png.string() + "'"
                         : "heif-convert '" + Quelle(n).string() + "' '" + png.string() + "'"));
    EXPECT_LE(Vergleiche(Quelle(n), png, Ordner() / (n + "_blatt.png")), 1);
  }
}

// avifenc's formats, ranges, depths and colour descriptions, written here and read back by avifdec.
TEST(HeifOrakel, AvifencVariantsWithinOneOfAvifdec) {
  if (!test::Werkzeug("avifenc") || !test::Werkzeug("avifdec")) GTEST_SKIP() << "avifenc oder avifdec fehlt";
  const auto quelle = Ordner() / "varianten_quelle.png";
  // Neither side is a multiple of 8, so the checkerboard below is cut off at the right and bottom
  // edges.
  const int w = 70, h = 46;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red rises from 0 to 255 across the width and green down the height, blue alternates
      // between 20 and 220 in 8-pixel squares, and alpha falls from 255 to 117. The alpha formula
      // would wrap below zero from x = 128 on.
      auto* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      p[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) * 200 + 20);
      p[3] = static_cast<std::uint8_t>(255 - x * 2);
    }
  basis::test::SchreibePng(quelle, rgba, w, h);
  struct Variante {
    const char* Name;
    const char* Schalter;
  };
  // Name also becomes the file name of the AVIF, PNG and sheet, so it has to be unique within this
  // list.
  for (const Variante& v : {Variante{"y420", "-y 420"}, Variante{"y422", "-y 422"}, Variante{"y400", "-y 400"},
                            Variante{"verlustfrei", "-l"}, Variante{"zwoelf", "-d 12"},
                            Variante{"bt709", "--cicp 1/13/1 -r full"}, Variante{"begrenzt", "-r limited -d 10"}}) {
    SCOPED_TRACE(v.Name);
    const auto avif = Ordner() / (std::string(v.Name) + ".avif");
    const auto png = Ordner() / (std::string(v.Name) + ".png");
    ASSERT_TRUE(Lauf("avifenc -s 8 --min 10 --max 20 " + std::string(v.Schalter) + " '" + quelle.string() + "' '" +
                     avif.string() + "'"));
    // avifdec's 8-bit output of limited range caps its chroma factors; its 16-bit output does not.
    const std::string tiefe = std::string(v.Name) == "begrenzt" ? "16" : "8";
    ASSERT_TRUE(Lauf("avifdec -u nearest -d " + tiefe + " '" + avif.string() + "' '" + png.string() + "'"));
    EXPECT_LE(Vergleiche(avif, png, Ordner() / (std::string(v.Name) + "_blatt.png")), 1);
  }
}

// The box tree as "| "-indented lines, descending where the container's readers descend.
void Baum(const std::vector<std::uint8_t>& d, std::int64_t anfang, std::int64_t ende, int tiefe, std::string& aus) {
  // A box's line is written before its children are visited, giving the same top-down order as the
  // printed tree it is compared with.
  for (const auto& b : HeifDecoder::ReadBoxes(d, anfang, ende)) {
    for (int i = 0; i < tiefe; ++i) aus += "| ";
    aus += "Box: " + b.Type + "\n";
    // The first content byte is the version in boxes that carry one; only iinf uses it here. An
    // empty box reads as 0 instead of touching the byte behind it.
    const auto version = b.End > b.ContentStart ? d[static_cast<std::size_t>(b.ContentStart)] : 0;
    // The four bytes of version and flags come before the child boxes.
    if (b.Type == "meta") Baum(d, b.ContentStart + 4, b.End, tiefe + 1, aus);
    if (b.Type == "iprp" || b.Type == "ipco" || b.Type == "dinf") Baum(d, b.ContentStart, b.End, tiefe + 1, aus);
    // Version and flags take 4 bytes, then the entry count takes 2 in version 0 and 4 in later
    // ones, hence 6 or 8.
    if (b.Type == "iinf") Baum(d, b.ContentStart + (version == 0 ? 6 : 8), b.End, tiefe + 1, aus);
    // Four bytes of version and flags and a 32-bit entry count precede the entries.
    if (b.Type == "dref") Baum(d, b.ContentStart + 8, b.End, tiefe + 1, aus);
  }
}

TEST(HeifOrakel, BoxTreesEqualHeifInfo) {
  if (!test::Werkzeug("heif-info")) GTEST_SKIP() << "heif-info fehlt";
  int gesehen = 0;
  for (const auto& eintrag : std::filesystem::directory_iterator(Quelle(""))) {
    const auto pfad = eintrag.path();
    SCOPED_TRACE(pfad.filename().string());
    std::string ihre;
    FILE* rohr = popen(("heif-info -d '" + pfad.string() + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(rohr, nullptr);
    char zeile[4096];
    while (std::fgets(zeile, sizeof zeile, rohr)) {
      std::string z = zeile;
      const auto box = z.find("Box: ");
      // Only tree lines count: nothing but bars and spaces may stand before the label. In "| |
      // Box: hvcC" both searches yield 4.
      if (box == std::string::npos || z.find_first_not_of("| ") != box) continue;
      // Nine characters cover the label's five and the four-character type, so whatever the tool
      // prints after the type is cut off.
      ihre += z.substr(0, box + 9) + "\n";
    }
    pclose(rohr);
    if (ihre.empty()) continue;  // a file heif-info refuses
    const auto d = test::LiesDatei(pfad);
    std::string unsere;
    Baum(d, 0, static_cast<std::int64_t>(d.size()), 0, unsere);
    EXPECT_EQ(unsere, ihre);
    ++gesehen;
  }
  // Skipped files are not counted, so the test cannot pass by comparing nothing or only a handful.
  EXPECT_GE(gesehen, 10);
}

}  // namespace
}  // namespace varnek::imaging
