// dcraw is the reference: the raw samples of the script's DNGs equal its document-mode dump
// (and the samples the script wrote), and the development equals its bilinear one with the
// same settings within 1 at 8 bits. The sheet of both goes to the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "imaging/DngReader.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;

struct Pnm {
  int breite = 0, hoehe = 0, kanaele = 0;
  std::vector<std::uint16_t> werte;
};

// dcraw's binary P5 or P6 output with 16-bit samples.
Pnm LiesPnm(const Bytes& b) {
  Pnm p;
  if (b.size() < 2 || b[0] != 'P' || (b[1] != '5' && b[1] != '6')) return p;
  p.kanaele = b[1] == '5' ? 1 : 3;
  std::size_t pos = 2;
  int zahlen[3] = {0, 0, 0};
  for (int& z : zahlen) {
    while (pos < b.size() && std::isspace(b[pos])) ++pos;
    while (pos < b.size() && std::isdigit(b[pos])) z = z * 10 + (b[pos++] - '0');
  }
  ++pos;
  p.breite = zahlen[0], p.hoehe = zahlen[1];
  for (; pos + 1 < b.size(); pos += 2) p.werte.push_back(static_cast<std::uint16_t>(b[pos] << 8 | b[pos + 1]));
  return p;
}

TEST(DngOrakel, RawEqualsDcrawAndDevelopmentWithinOne) {
  if (!HatProgramm("dcraw")) GTEST_SKIP() << "dcraw fehlt";
  const fs::path o = Arbeitsordner("dng");
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + std::string(VARNEK_QUELLEN) + "/imaging/testdaten/dng_machen.py' '" +
                         o.string() + "'")
                            .c_str()),
            0);
  // dcraw reads uncompressed tiles and several strips wrongly or not at all.
  const std::set<std::string> ohneDcraw = {"kacheln-14-ii", "mehrere-streifen-10"};
  Blatt blatt;
  int dateien = 0;
  for (const auto& eintrag : fs::directory_iterator(o)) {
    if (eintrag.path().extension() != ".dng") continue;
    const std::string name = eintrag.path().stem().string();
    SCOPED_TRACE(name);
    ++dateien;
    const DngRawImage raw = DngReader::ReadRaw(LiesDatei(eintrag.path()));
    const Bytes roh = LiesDatei(fs::path(eintrag.path()).replace_extension(".roh"));
    ASSERT_EQ(roh.size(), raw.Samples->size() * 2);
    for (std::size_t i = 0; i < raw.Samples->size(); ++i)
      ASSERT_EQ((*raw.Samples)[i], roh[2 * i] | roh[2 * i + 1] << 8) << "Zelle " << i;
    if (ohneDcraw.contains(name)) continue;
    const std::string datei = "'" + eintrag.path().string() + "'";
    const Pnm dump = LiesPnm(Ausgabe("dcraw -D -4 -t 0 -c " + datei));
    ASSERT_EQ(dump.breite, raw.Width);
    ASSERT_EQ(dump.hoehe, raw.Height);
    EXPECT_TRUE(dump.werte == *raw.Samples);
    const Pnm soll = LiesPnm(Ausgabe("dcraw -q 0 -w -W -H 0 -o 1 -6 -g 2.4 12.92 -t 0 -c " + datei + " 2>/dev/null"));
    const RgbaImage bild = DngReader::Develop(raw);
    ASSERT_EQ(soll.breite, bild.Width());
    ASSERT_EQ(soll.hoehe, bild.Height());
    ASSERT_EQ(soll.werte.size(), static_cast<std::size_t>(bild.Width()) * bild.Height() * 3);
    Bytes referenz;
    for (std::size_t i = 0; i < soll.werte.size(); i += 3) {
      for (std::size_t k = 0; k < 3; ++k)
        referenz.push_back(static_cast<std::uint8_t>(std::lround(soll.werte[i + k] / 257.0)));
      referenz.push_back(255);
    }
    const Bytes unser(bild.Rgba().begin(), bild.Rgba().end());
    EXPECT_LE(Abweichung(unser, referenz), 1) << ErsterUnterschied(unser, referenz, bild.Width(), 1);
    blatt.Zeile(bild.Width(), bild.Height(), unser, referenz);
  }
  EXPECT_EQ(dateien, 9);
  blatt.Schreibe(Ausgabeordner() / "dng-entwickelt.png");
}

}  // namespace
}  // namespace varnek::imaging
