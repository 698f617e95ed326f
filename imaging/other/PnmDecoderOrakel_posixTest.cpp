// netpbm is the reference (its samples, scaled as we scale), Pillow a second one within rounding.
#include <gtest/gtest.h>

#include <random>

#include "imaging/other/PnmDecoder.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;

// A file of type P1 to P6 with random samples of 0..maxval; plain files with mixed whitespace
// and comments between the samples.
Bytes Netpbm(int typ, int w, int h, int maxval, std::mt19937& zufall) {
  std::string kopf =
      "P" + std::to_string(typ) + "\n# geschrieben fuer den Vergleich\n" + std::to_string(w) + " " + std::to_string(h);
  if (typ != 1 && typ != 4) kopf += "\n" + std::to_string(maxval);
  kopf += "\n";
  Bytes b(kopf.begin(), kopf.end());
  const int kanaele = typ == 3 || typ == 6 ? 3 : 1;
  const auto probe = [&] { return static_cast<int>(zufall() % static_cast<unsigned>(maxval + 1)); };
  if (typ == 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < (w + 7) / 8; ++x) b.push_back(static_cast<std::uint8_t>(zufall()));
  } else if (typ >= 5) {
    for (int i = 0; i < w * h * kanaele; ++i) {
      const int v = probe();
      if (maxval >= 256) b.push_back(static_cast<std::uint8_t>(v >> 8));
      b.push_back(static_cast<std::uint8_t>(v));
    }
  } else {
    const char* trenner[] = {" ", "\n", "\t", "  ", "\r\n", "\n# Kommentar\n"};
    // netpbm reads on after an image for the next one, so nothing but a line end follows the last.
    for (int i = 0; i < w * h * kanaele; ++i) {
      const std::string s = std::to_string(typ == 1 ? probe() & 1 : probe()) +
                            (i + 1 == w * h * kanaele        ? "\n"
                             : typ == 1 && zufall() % 3 != 0 ? ""  // digits side by side are pixels each
                                                             : trenner[zufall() % 6]);
      b.insert(b.end(), s.begin(), s.end());
    }
  }
  return b;
}

struct Vergleich {
  Blatt blatt;
  int faelle = 0;

  void Pruefe(const fs::path& p, int maxval) {
    SCOPED_TRACE(p.filename().string());
    const RgbaImage ist = PnmDecoder::Decode(LiesDatei(p));
    const Bytes unser(ist.Rgba().begin(), ist.Rgba().end());
    const Referenz n = LiesPam(Ausgabe("pamtopam < '" + p.string() + "'"));
    ASSERT_EQ(ist.Width(), n.breite);
    ASSERT_EQ(ist.Height(), n.hoehe);
    const Bytes soll =
        n.Rgba([&](std::uint32_t v) { return PnmDecoder::Scale(v, static_cast<std::uint32_t>(n.maxval)); });
    EXPECT_EQ(Abweichung(unser, soll), 0) << "netpbm: " << ErsterUnterschied(unser, soll, ist.Width(), 0);
    blatt.Zeile(ist.Width(), ist.Height(), unser, soll);
    ++faelle;
    // Pillow reads 16-bit greys without scaling them; it rounds where we cut.
    if (maxval > 255 || !pillow) return;
    const Bytes b = Ausgabe(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGBA'); "
        "sys.stdout.buffer.write(im.tobytes())\" '" +
        p.string() + "'");
    EXPECT_LE(Abweichung(unser, b), 1) << "Pillow: " << ErsterUnterschied(unser, b, ist.Width(), 1);
  }
  bool pillow = false;
};

TEST(PnmOrakel, GeneratedAndNetpbmMadeFilesEqualNetpbm) {
  if (!HatProgramm("pamtopam")) GTEST_SKIP() << "netpbm fehlt";
  const fs::path o = Arbeitsordner("pnm");
  std::mt19937 zufall(112);
  Vergleich v;
  v.pillow = std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0;
  for (int typ = 1; typ <= 6; ++typ)
    for (int maxval : {1, 7, 100, 255, 1000, 65535}) {
      if ((typ == 1 || typ == 4) && maxval != 1) continue;
      const fs::path p = o / ("p" + std::to_string(typ) + "-" + std::to_string(maxval) + ".pnm");
      SchreibeDatei(p, Netpbm(typ, 37, 23, maxval, zufall));
      v.Pruefe(p, maxval);
    }
  // netpbm's own pictures, binary and plain.
  const std::pair<const char*, int> eigene[] = {{"pbmmake -g 17 5", 1},
                                                {"pgmramp -lr 40 9", 255},
                                                {"pgmramp -ellip 30 30 | pamdepth 1000", 1000},
                                                {"ppmpat -g2 -color rgb:ff/00/80,rgb:10/e0/40 45 21", 255},
                                                {"ppmpat -g2 45 21 | pamdepth 65535", 65535}};
  int n = 0;
  for (const auto& [befehl, maxval] : eigene)
    for (const char* plain : {"", " | pnmtoplainpnm"}) {
      const fs::path p = o / ("netpbm-" + std::to_string(n++) + ".pnm");
      Ausgabe(std::string(befehl) + plain + " > '" + p.string() + "'");
      v.Pruefe(p, maxval);
    }
  v.blatt.Schreibe(Ausgabeordner() / "pnm-blatt.png");
  EXPECT_EQ(v.faelle, 36);
}

}  // namespace
}  // namespace varnek::imaging
