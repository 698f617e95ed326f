// ImageMagick and Pillow are the references: each writes TGA files of every kind it knows, and
// both decode them and hand-made 15- and 16-bit files beside us.
#include <gtest/gtest.h>

#include <random>

#include "imaging/other/TgaDecoder.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;

// Gradients, flat areas (so runs form), a few noisy rows and an alpha ramp.
Bytes Muster(int w, int h) {
  // A fixed seed gives the same picture on every run.
  std::mt19937 zufall(18);
  Bytes b;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Tiles of 8 by 6 pixels, one in three flat along the diagonals. Flat wins over noise, so a
      // noisy row still holds runs.
      const bool flach = (x / 8 + y / 6) % 3 == 0;
      const bool rauschen = y % 9 == 4;
      // The lower limit of 1 keeps a picture one pixel wide from dividing by zero.
      b.push_back(static_cast<std::uint8_t>(flach ? 200 : rauschen ? zufall() : x * 255 / std::max(1, w - 1)));
      b.push_back(static_cast<std::uint8_t>(flach ? 40 : y * 255 / std::max(1, h - 1)));
      b.push_back(static_cast<std::uint8_t>(flach ? 90 : (x + y) * 7));
      b.push_back(static_cast<std::uint8_t>(flach ? 255 : (x * 37 + y * 11) & 255));
    }
  return b;
}

// PAM is a text header followed by raw samples, so the RGBA bytes go in unchanged, alpha included.
Bytes Pam(int w, int h, const Bytes& rgba) {
  const std::string kopf = "P7\nWIDTH " + std::to_string(w) + "\nHEIGHT " + std::to_string(h) +
                           "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  Bytes b(kopf.begin(), kopf.end());
  b.insert(b.end(), rgba.begin(), rgba.end());
  return b;
}

Referenz MitMagick(const fs::path& p) {
  // The picture is turned upright by its stored orientation, because our decoder always returns
  // the top row first. Samples are forced to one byte each.
  return LiesPam(Ausgabe("convert '" + p.string() + "' -auto-orient -depth 8 pam:-"));
}

Referenz MitPillow(const fs::path& p) {
  // The script prints width and height on one line and then the raw RGBA bytes. The first newline
  // is therefore the end of the sizes, even if pixel bytes contain the same value.
  const Bytes b = Ausgabe(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGBA'); "
      "sys.stdout.buffer.write(b'%d %d\\n' % im.size + im.tobytes())\" '" +
      p.string() + "'");
  Referenz r;
  const auto nl = std::find(b.begin(), b.end(), '\n');
  std::sscanf(std::string(b.begin(), nl).c_str(), "%d %d", &r.breite, &r.hoehe);
  r.tiefe = 4;
  r.maxval = 255;
  // If the script printed nothing there is no newline, and stepping past the end would be
  // undefined; the samples then stay empty.
  if (nl != b.end()) r.proben.assign(nl + 1, b.end());
  return r;
}

struct Vergleich {
  Blatt blatt;
  int faelle = 0;

  // The ASSERTs leave this method at once when the sizes differ, since a comparison byte by byte
  // means nothing then. Such a case is not counted in faelle, whereas one with wrong pixels is.
  void Pruefe(const fs::path& datei, const Referenz& soll, int grenze, const char* wer) {
    SCOPED_TRACE(datei.filename().string() + " / " + wer);
    const RgbaImage ist = TgaDecoder::Decode(LiesDatei(datei));
    ASSERT_EQ(ist.Width(), soll.breite);
    ASSERT_EQ(ist.Height(), soll.hoehe);
    const Bytes rgba = soll.Rgba();
    EXPECT_LE(Abweichung(ist.Rgba(), rgba), grenze) << ErsterUnterschied(ist.Rgba(), rgba, ist.Width(), grenze);
    blatt.Zeile(ist.Width(), ist.Height(), Bytes(ist.Rgba().begin(), ist.Rgba().end()), rgba);
    ++faelle;
  }
};

TEST(TgaOrakel, FilesOfImageMagickAndPillowEqualTheirDecoders) {
  if (!HatProgramm("convert") || std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
    GTEST_SKIP() << "ImageMagick oder Pillow fehlt";
  const fs::path o = Arbeitsordner("tga");
  // Neither side is a multiple of the pattern's tiles, so tiles are cut at the right and bottom
  // edges.
  const int w = 53, h = 31;
  SchreibeDatei(o / "quelle.pam", Pam(w, h, Muster(w, h)));
  // Pillow reads no PAM.
  Ausgabe("convert '" + (o / "quelle.pam").string() + "' '" + (o / "quelle.png").string() + "'");
  std::vector<fs::path> magick, pillow;
  // Four kinds, each with and without run-length coding, make eight files.
  const std::pair<const char*, const char*> arten[] = {
      {"ta", "-type TrueColorAlpha"}, {"tc", "-type TrueColor"}, {"gr", "-type Grayscale"}, {"pa", "-type Palette"}};
  for (const auto& [name, art] : arten)
    for (const char* kompression : {"None", "RLE"}) {
      const fs::path ziel = o / (std::string("magick-") + name + "-" + kompression + ".tga");
      Ausgabe("convert '" + (o / "quelle.pam").string() + "' " + art + " -compress " + kompression + " '" +
              ziel.string() + "'");
      magick.push_back(ziel);
    }
  // Five modes, each plain and run-length coded, make ten files. The mode is part of the file
  // name, and the loop below relies on that to tell the LA files apart.
  Ausgabe(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
      "[im.convert(m).save(sys.argv[2] + '/pillow-%s-%d.tga' % (m, r), rle=bool(r)) "
      "for m in ('RGBA', 'RGB', 'L', 'LA', 'P') for r in (0, 1)]\" '" +
      (o / "quelle.png").string() + "' '" + o.string() + "'");
  for (const auto& e : fs::directory_iterator(o))
    if (e.path().filename().string().rfind("pillow-", 0) == 0) pillow.push_back(e.path());
  // Stops here if the script wrote fewer files, as the loops below would simply compare less.
  ASSERT_EQ(pillow.size(), 10u);

  Vergleich v;
  for (const auto& p : magick) v.Pruefe(p, MitMagick(p), 0, "ImageMagick");
  for (const auto& p : pillow) {
    v.Pruefe(p, MitPillow(p), 0, "Pillow");
    // ImageMagick reads 16-bit grey files (grey and alpha bytes) as 5-bit colour fields (seen):
    // pink from grey. We read them as Pillow does.
    if (p.filename().string().find("-LA-") == std::string::npos) v.Pruefe(p, MitMagick(p), 0, "ImageMagick");
  }
  v.blatt.Schreibe(Ausgabeordner() / "tga-blatt.png");
  // 8 files of ImageMagick, 10 of Pillow against Pillow, and 8 of those against ImageMagick,
  // because the two LA files are left out: 26.
  EXPECT_EQ(v.faelle, 26);
}

// 16-bit values with attribute bits 0 and 1, 15-bit values, bottom-up and top-down, RLE.
TEST(TgaOrakel, SixteenBitFilesEqualImageMagick) {
  if (!HatProgramm("convert")) GTEST_SKIP() << "ImageMagick fehlt";
  const fs::path o = Arbeitsordner("tga16");
  // Both sizes fit in one byte, so the high bytes in the header can stay 0. With 32 columns red
  // takes each of its 32 values.
  const int w = 32, h = 16;
  Vergleich v;
  for (int tiefe : {15, 16})
    for (int beschreibung : {0x00, 0x01, 0x20, 0x21})
      for (int typ : {2, 10}) {
        Bytes d = {0,
                   0,
                   static_cast<std::uint8_t>(typ),
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   0,
                   static_cast<std::uint8_t>(w),
                   0,
                   static_cast<std::uint8_t>(h),
                   0,
                   static_cast<std::uint8_t>(tiefe),
                   static_cast<std::uint8_t>(beschreibung)};
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            // Red follows x, green y and blue their sum, while bit 15 changes every four columns
            // and with each row. At x = 5, y = 3 the fields are 5, 6 and 8 with bit 15 clear,
            // which is 0x14C8, stored as 0xC8, 0x14.
            const int wert = (x & 31) << 10 | (y * 2 & 31) << 5 | ((x + y) & 31) | ((x / 4 + y) % 2) << 15;
            // Every eight columns a new packet starts, by turns eight separate pixels (0x07) and a
            // run of eight (0x87). The width is a multiple of 8, so no packet crosses a row end.
            if (typ == 10 && x % 8 == 0) d.push_back(x / 8 % 2 ? 0x87 : 0x07);
            // A run stores one value, the one at its first column; the other seven columns add no
            // bytes.
            if (typ == 10 && x / 8 % 2 && x % 8) continue;
            d.push_back(static_cast<std::uint8_t>(wert));
            d.push_back(static_cast<std::uint8_t>(wert >> 8));
          }
        const fs::path p =
            o / ("t" + std::to_string(tiefe) + "-" + std::to_string(beschreibung) + "-" + std::to_string(typ) + ".tga");
        SchreibeDatei(p, d);
        // ImageMagick takes bit 15 of 15-bit values as alpha when the attribute bits say so; we do not.
        Referenz m = MitMagick(p);
        // Sets the reference's alpha to opaque. With fewer than four samples per pixel there is no
        // alpha to replace, and the step would hit colours.
        if (tiefe == 15 && m.tiefe == 4)
          for (std::size_t i = 3; i < m.proben.size(); i += 4) m.proben[i] = 255;
        v.Pruefe(p, m, 0, "ImageMagick");
        // Pillow reads 16-bit files as opaque, as we do without attribute bits; it reads no 15-bit ones.
        if ((beschreibung & 0x0F) == 0 && tiefe == 16) v.Pruefe(p, MitPillow(p), 0, "Pillow");
      }
  v.blatt.Schreibe(Ausgabeordner() / "tga16-blatt.png");
}

}  // namespace
}  // namespace varnek::imaging
