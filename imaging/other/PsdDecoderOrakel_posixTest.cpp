// ImageMagick writes and reads PSD files of every colour mode it knows, Pillow reads them too;
// imaging/other/testdaten/psd_machen.py writes the kinds neither reads (ZIP, prediction, PSB
// with ZIP) beside the pixels they must give.
#include <gtest/gtest.h>

#include <random>

#include "imaging/other/PsdDecoder.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;

Referenz MitMagick(const fs::path& p) {
  return LiesPam(Ausgabe("convert '" + p.string() + "[0]' -colorspace sRGB -depth 8 pam:-"));
}

Bytes MitPillow(const fs::path& p) {
  return Ausgabe(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGBA'); "
      "sys.stdout.buffer.write(im.tobytes())\" '" +
      p.string() + "'");
}

struct Vergleich {
  Blatt blatt;
  int faelle = 0;

  RgbaImage Unser(const fs::path& p) { return PsdDecoder::Decode(LiesDatei(p)); }

  void Pruefe(const fs::path& p, const RgbaImage& ist, const Bytes& soll, int grenze, const char* wer) {
    SCOPED_TRACE(p.filename().string() + " / " + wer);
    const Bytes unser(ist.Rgba().begin(), ist.Rgba().end());
    EXPECT_LE(Abweichung(unser, soll), grenze) << ErsterUnterschied(unser, soll, ist.Width(), grenze);
    blatt.Zeile(ist.Width(), ist.Height(), unser, soll);
    ++faelle;
  }
};

TEST(PsdOrakel, ScriptFilesGiveTheirPixels) {
  const fs::path o = Arbeitsordner("psd-skript");
  ASSERT_EQ(
      std::system(
          ("/usr/bin/python3 " VARNEK_QUELLEN "/imaging/other/testdaten/psd_machen.py '" + o.string() + "'").c_str()),
      0);
  const bool pillow = std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
  Vergleich v;
  for (const auto& e : fs::directory_iterator(o)) {
    if (e.path().extension() == ".rgba") continue;
    const Bytes soll = LiesDatei(fs::path(e.path()).replace_extension(".rgba"));
    const auto nl = std::find(soll.begin(), soll.end(), '\n');
    int w = 0, h = 0;
    std::sscanf(std::string(soll.begin(), nl).c_str(), "%d %d", &w, &h);
    const RgbaImage ist = v.Unser(e.path());
    ASSERT_EQ(ist.Width(), w);
    ASSERT_EQ(ist.Height(), h);
    v.Pruefe(e.path(), ist, Bytes(nl + 1, soll.end()), 0, "Skript");
    // Pillow checks that the script writes what the format means, where it reads the kind.
    const std::string name = e.path().filename().string();
    // Bitmaps go to ImageMagick, as Pillow reads them inverted.
    if (pillow && name.rfind("psd-", 0) == 0 && name.find("-zip") == std::string::npos &&
        name.find("lab") == std::string::npos && name.find("cmyk") == std::string::npos) {
      if (name.find("bitmap") == std::string::npos)
        v.Pruefe(e.path(), ist, MitPillow(e.path()), 0, "Pillow");
      else if (HatProgramm("convert"))
        v.Pruefe(e.path(), ist, MitMagick(e.path()).Rgba(), 0, "ImageMagick");
    }
  }
  v.blatt.Schreibe(Ausgabeordner() / "psd-skript-blatt.png");
  EXPECT_EQ(v.faelle, 13);
}

TEST(PsdOrakel, ImageMagickFilesEqualImageMagickAndPillow) {
  if (!HatProgramm("convert") || std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") != 0)
    GTEST_SKIP() << "ImageMagick oder Pillow fehlt";
  const fs::path o = Arbeitsordner("psd");
  // Gradients, flat areas and noise, with an alpha ramp.
  const int w = 61, h = 27;
  std::mt19937 zufall(113);
  std::string kopf = "P7\nWIDTH " + std::to_string(w) + "\nHEIGHT " + std::to_string(h) +
                     "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  Bytes quelle(kopf.begin(), kopf.end());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool flach = (x / 9 + y / 5) % 3 == 0;
      quelle.insert(quelle.end(),
                    {static_cast<std::uint8_t>(flach ? 30 : x * 4), static_cast<std::uint8_t>(flach ? 160 : y * 9),
                     static_cast<std::uint8_t>(y % 7 == 3 ? zufall() : 200 - x),
                     static_cast<std::uint8_t>(flach ? 255 : 100 + x * 2)});
    }
  SchreibeDatei(o / "quelle.pam", quelle);
  struct Art {
    const char* name;
    const char* optionen;
    int grenze;
    bool magick, pillow;
  };
  // ImageMagick's CMYK and 16-bit values round where ours cut. Seen: ImageMagick fails on its own
  // indexed files and changes the colours of its own files with alpha; Pillow reads no 16-bit
  // PSD and reads bitmaps inverted (a set bit white).
  const Art arten[] = {{"rgba", "-type TrueColorAlpha", 0, false, true},
                       {"rgb", "-alpha off -type TrueColor", 0, true, true},
                       {"grau", "-alpha off -type Grayscale", 0, true, true},
                       {"palette", "-alpha off -type Palette", 0, false, true},
                       {"cmyk", "-alpha off -colorspace CMYK", 1, true, true},
                       {"rgb16", "-alpha off -depth 16", 1, true, false},
                       {"bitmap", "-alpha off -threshold 50% -type Bilevel", 0, true, false}};
  Vergleich v;
  for (const Art& a : arten)
    for (const char* kompression : {"None", "RLE"}) {
      const fs::path p = o / (std::string(a.name) + "-" + kompression + ".psd");
      Ausgabe("convert '" + (o / "quelle.pam").string() + "' " + a.optionen + " -compress " + kompression + " '" +
              p.string() + "'");
      const RgbaImage ist = v.Unser(p);
      ASSERT_EQ(ist.Width(), w);
      ASSERT_EQ(ist.Height(), h);
      if (a.magick) v.Pruefe(p, ist, MitMagick(p).Rgba(), a.grenze, "ImageMagick");
      if (a.pillow) v.Pruefe(p, ist, MitPillow(p), a.grenze, "Pillow");
    }
  v.blatt.Schreibe(Ausgabeordner() / "psd-blatt.png");
}

}  // namespace
}  // namespace varnek::imaging
