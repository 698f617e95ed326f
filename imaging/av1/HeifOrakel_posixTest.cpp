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

std::filesystem::path Quelle(const std::string& name) {
  const char* ordner = std::getenv("VARNEK_TESTDATEN");
  return std::filesystem::path(ordner ? ordner : ".") / "heif" / name;
}

TEST(HeifOrakel, PicturesWithinOneOfTheReferenceTools) {
  if (!test::Werkzeug("heif-convert") || !test::Werkzeug("avifdec")) GTEST_SKIP() << "heif-convert oder avifdec fehlt";
  const auto ordner = basis::test::Ausgabepfad("heif_orakel");
  std::filesystem::create_directories(ordner);
  for (const char* name : {"alpha.heic", "gitter.heic", "ohne_farbe.heic", "farbe_709_begrenzt.heic", "alpha.avif",
                           "zehnbit.heic", "zehnbit.avif", "tiefe.heic", "exif.avif"}) {
    SCOPED_TRACE(name);
    const std::string n = name;
    const bool avif = n.ends_with(".avif");
    const auto png = ordner / (n + ".png");
    const std::string befehl = avif ? "avifdec -u nearest -d 8 '" + Quelle(n).string() + "' '" + png.string() + "'"
                                    : "heif-convert '" + Quelle(n).string() + "' '" + png.string() + "'";
    ASSERT_EQ(std::system((befehl + " >/dev/null 2>&1").c_str()), 0);
    const auto info = HeifDecoder::Parse(test::LiesDatei(Quelle(n)));
    ASSERT_TRUE(info.PixelsDecoded) << info.Status;
    const auto ref = PngDecoder::Decode(test::LiesDatei(png));
    ASSERT_EQ(ref.Width(), info.Image->Width());
    ASSERT_EQ(ref.Height(), info.Image->Height());
    const auto w = ref.Width(), h = ref.Height();
    std::vector<std::uint8_t> blatt(static_cast<std::size_t>(w) * 3 * static_cast<std::size_t>(h) * 4);
    int groesste = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto i = static_cast<std::size_t>((y * w + x) * 4);
        for (int c = 0; c < 4; ++c) {
          const int a = info.Image->Rgba()[i + static_cast<std::size_t>(c)],
                    b = ref.Rgba()[i + static_cast<std::size_t>(c)];
          groesste = std::max(groesste, std::abs(a - b));
          const auto zeile = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3 * 4;
          const auto spalte = static_cast<std::size_t>(x * 4 + c);
          const auto breite = static_cast<std::size_t>(w) * 4;
          blatt[zeile + spalte] = static_cast<std::uint8_t>(a);
          blatt[zeile + breite + spalte] = static_cast<std::uint8_t>(b);
          blatt[zeile + 2 * breite + spalte] =
              c == 3 ? 255 : static_cast<std::uint8_t>(std::min(255, 16 * std::abs(a - b)));
        }
        // The difference panel shows alpha's difference in its blue where colour agrees.
        const auto d = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 12 +
                       static_cast<std::size_t>(w) * 8 + static_cast<std::size_t>(x) * 4;
        blatt[d + 2] = std::max(blatt[d + 2], static_cast<std::uint8_t>(std::min(
                                                  255, 16 * std::abs(info.Image->Rgba()[i + 3] - ref.Rgba()[i + 3]))));
      }
    basis::test::SchreibePng(ordner / (n + "_blatt.png"), blatt, w * 3, h);
    EXPECT_LE(groesste, 1);
  }
}

// The box tree as "| "-indented lines, descending where the container's readers descend.
void Baum(const std::vector<std::uint8_t>& d, std::int64_t anfang, std::int64_t ende, int tiefe, std::string& aus) {
  for (const auto& b : HeifDecoder::ReadBoxes(d, anfang, ende)) {
    for (int i = 0; i < tiefe; ++i) aus += "| ";
    aus += "Box: " + b.Type + "\n";
    const auto version = b.End > b.ContentStart ? d[static_cast<std::size_t>(b.ContentStart)] : 0;
    if (b.Type == "meta") Baum(d, b.ContentStart + 4, b.End, tiefe + 1, aus);
    if (b.Type == "iprp" || b.Type == "ipco" || b.Type == "dinf") Baum(d, b.ContentStart, b.End, tiefe + 1, aus);
    if (b.Type == "iinf") Baum(d, b.ContentStart + (version == 0 ? 6 : 8), b.End, tiefe + 1, aus);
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
      if (box == std::string::npos || z.find_first_not_of("| ") != box) continue;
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
  EXPECT_GE(gesehen, 10);
}

}  // namespace
}  // namespace varnek::imaging
