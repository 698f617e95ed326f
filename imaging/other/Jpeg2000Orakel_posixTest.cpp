// The reference codec's compressor writes codestreams over its option grid (lossless 5/3, lossy
// 9/7, progression orders, layers, tiles, offsets, precincts, markers, depths) and its
// decompressor is the oracle: 5/3 planes must be equal, 9/7 within 1. A sheet for a person.
#include <gtest/gtest.h>

#include <random>

#include "imaging/Rasterbild.h"
#include "imaging/other/Jpeg2000ImageDecoder.h"
#include "imaging/other/testhilfe/Orakel.h"

namespace varnek::imaging {
namespace {

using namespace test;

// One row of the option grid. The depth also decides how samples travel: below 8 bits as PGM, up
// to 8 as one byte, above 8 as two.
struct Fall {
  const char* name;
  int breite, hoehe, komponenten, tiefe;
  bool vorzeichen;
  // Pasted as it stands into the compressor's command line, and searched for "-I" to decide how
  // much deviation is allowed.
  const char* optionen;
  bool jp2 = false;
};

// Smooth ramps, a sharp-edged block and noise, so every pass and context is used.
std::vector<std::vector<std::int32_t>> Muster(const Fall& f) {
  // The seed depends on width and depth alone, so a case gets the same picture on every run.
  std::mt19937 zufall(static_cast<unsigned>(f.breite * 31 + f.tiefe));
  const std::int64_t maxi = (std::int64_t{1} << f.tiefe) - 1;
  std::vector<std::vector<std::int32_t>> e(static_cast<std::size_t>(f.komponenten));
  for (int c = 0; c < f.komponenten; ++c)
    for (int y = 0; y < f.hoehe; ++y)
      for (int x = 0; x < f.breite; ++x) {
        // The modulo keeps values in 0..maxi and adds jumps to the ramps. At width 67 and 8 bits,
        // x = 66, y = 0 gives 255 for component 0, but 510 % 256 = 254 for component 1.
        std::int64_t v =
            (std::int64_t{x} * maxi / std::max(1, f.breite - 1) * (c + 1) + std::int64_t{y} * maxi / f.hoehe) %
            (maxi + 1);
        // Blocks are 9 x 7 pixels and follow a diagonal that shifts with the component. The result
        // stays within range, at two thirds of maxi or more.
        if ((x / 9 + y / 7 + c) % 4 == 0) v = maxi - v / 3;
        // Rows 5, 16, 27 and so on become pure noise, replacing ramp and block alike.
        if (y % 11 == 5) v = static_cast<std::int64_t>(zufall() % static_cast<std::uint32_t>(maxi + 1));
        // Moves the range around zero last, so the steps above can work unsigned: 8 bits go from
        // 0..255 to -128..127.
        if (f.vorzeichen) v -= std::int64_t{1} << (f.tiefe - 1);
        e[static_cast<std::size_t>(c)].push_back(static_cast<std::int32_t>(v));
      }
  return e;
}

// Writes plane after plane, not interleaved, with the high byte first above 8 bits.
Bytes RohEin(const Fall& f, const std::vector<std::vector<std::int32_t>>& e) {
  Bytes b;
  for (const auto& ebene : e)
    for (std::int32_t v : ebene) {
      // The cast to unsigned makes a negative sample yield its two's complement bytes: -2 becomes
      // FF FE.
      if (f.tiefe > 8) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> 8));
      b.push_back(static_cast<std::uint8_t>(v));
    }
  return b;
}

// Splits the decompressor's planar output into components. An empty buffer gives empty planes,
// which the size comparison in the test then reports.
std::vector<std::vector<std::int32_t>> RohAus(const Fall& f, const Bytes& b) {
  std::vector<std::vector<std::int32_t>> e(static_cast<std::size_t>(f.komponenten));
  std::size_t p = 0;
  const std::size_t n = static_cast<std::size_t>(f.breite) * static_cast<std::size_t>(f.hoehe);
  for (auto& ebene : e)
    for (std::size_t i = 0; i < n && p < b.size(); ++i) {
      std::int32_t v;
      if (f.tiefe > 8) {
        // The low byte comes first here, whereas RohEin puts the high byte first, so the two are
        // no round trip above 8 bits. Bytes 34 12 give 0x1234.
        v = b[p] | b[p + 1] << 8;
        // Restores the sign by hand, since the bytes were joined as a non-negative int: 65535
        // becomes -1.
        if (f.vorzeichen && v >= 32768) v -= 65536;
        p += 2;
      } else {
        v = b[p];
        if (f.vorzeichen && v >= 128) v -= 256;
        p += 1;
      }
      ebene.push_back(v);
    }
  return e;
}

// Turns the reference planes into the RGBA bytes expected from Rasterbild. It needs at least one
// plane, and all planes must be equally long.
Bytes Acht(const std::vector<std::vector<std::int32_t>>& e, const Fall& f) {
  Bytes rgba;
  const std::size_t n = e[0].size();
  const auto acht = [&](std::size_t c, std::size_t i) {
    std::int64_t v = e[c][i];
    if (f.vorzeichen) v += std::int64_t{1} << (f.tiefe - 1);
    // From 8 bits up the low bits are dropped; smaller depths are stretched to the full range, so
    // 16 of 31 becomes 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(f.tiefe >= 8 ? v >> (f.tiefe - 8) : v * 255 / ((1 << f.tiefe) - 1));
  };
  for (std::size_t i = 0; i < n; ++i) {
    // With fewer than three components the first one fills red, green and blue. Alpha is taken
    // only from a fourth component and is otherwise opaque.
    const bool farbe = e.size() >= 3;
    rgba.insert(rgba.end(), {acht(0, i), acht(farbe ? 1 : 0, i), acht(farbe ? 2 : 0, i),
                             e.size() == 4 ? acht(3, i) : std::uint8_t{255}});
  }
  return rgba;
}

TEST(Jpeg2000Orakel, PlanesEqualTheReferenceDecoder) {
  if (!HatProgramm("opj_compress") || !HatProgramm("opj_decompress")) GTEST_SKIP() << "opj_compress fehlt";
  // In these options -n counts resolutions, one more than the wavelet levels, so "-n 1" means no
  // transform at all.
  const Fall faelle[] = {
      {"5/3 grey 0 levels", 67, 45, 1, 8, false, "-n 1"},
      {"5/3 grey", 67, 45, 1, 8, false, "-n 3"},
      {"5/3 RGB", 67, 45, 3, 8, false, ""},
      {"5/3 RGB without MCT", 40, 33, 3, 8, false, "-mct 0"},
      {"9/7 RGB", 67, 45, 3, 8, false, "-I -r 12"},
      {"9/7 grey 6 levels", 130, 70, 1, 8, false, "-I -n 6 -r 30,10"},
      {"9/7 lossless rate", 50, 40, 3, 8, false, "-I"},
      {"layers", 61, 47, 3, 8, false, "-r 60,20,5,1"},
      {"truncated layers 5/3", 61, 47, 1, 8, false, "-r 20"},
      {"RLCP precincts", 90, 60, 3, 8, false, "-p RLCP -c [32,32],[16,16] -r 30,10,1"},
      {"RPCL precincts", 90, 60, 3, 8, false, "-p RPCL -c [32,32],[16,16] -r 30,10,1"},
      {"PCRL precincts", 90, 60, 3, 8, false, "-p PCRL -c [64,32],[32,16],[16,16] -b 16,8 -r 8,1"},
      {"CPRL precincts", 90, 60, 3, 8, false, "-p CPRL -c [32,32],[16,16] -r 30,10,1"},
      {"tiles", 100, 70, 3, 8, false, "-t 32,24 -n 4"},
      {"tiles 9/7", 100, 70, 3, 8, false, "-t 40,30 -I -r 10 -n 4"},
      {"offsets", 77, 55, 1, 8, false, "-d 13,7 -T 5,3 -t 30,20 -n 3"},
      {"offsets precincts", 77, 55, 3, 8, false, "-d 21,9 -T 3,2 -t 40,30 -c [16,16] -p RPCL -n 3"},
      {"offsets 9/7", 77, 55, 3, 8, false, "-d 13,7 -I -n 4 -r 6"},
      {"code-blocks 16x8", 70, 50, 1, 8, false, "-b 16,8 -n 4"},
      {"code-blocks 4x64", 70, 50, 1, 8, false, "-b 4,64 -n 2"},
      {"SOP EPH", 60, 40, 3, 8, false, "-SOP -EPH -r 20,5,1"},
      {"tile-parts", 80, 60, 3, 8, false, "-t 40,30 -TP R -r 10,1 -n 4"},
      {"PLT TLM", 80, 60, 3, 8, false, "-t 40,30 -PLT -TLM -n 4"},
      {"guard bits", 50, 40, 1, 8, false, "-g 1 -I -r 5"},
      {"12-bit", 45, 33, 1, 12, false, "-n 3"},
      {"16-bit 9/7", 45, 33, 1, 16, false, "-I -r 8"},
      {"16-bit signed", 45, 33, 1, 16, true, "-n 3"},
      {"8-bit signed", 45, 33, 1, 8, true, "-n 2"},
      {"8-bit signed 9/7", 45, 33, 3, 8, true, "-n 3 -I -r 4 -mct 0"},
      {"5-bit", 45, 33, 1, 5, false, "-n 2"},
      {"1-bit", 45, 33, 1, 1, false, "-n 2"},
      {"RGBA", 40, 30, 4, 8, false, "-n 4"},
      {"small tile 1 px", 9, 7, 1, 8, false, "-t 4,4 -n 2"},
      {"JP2", 50, 40, 3, 8, false, "-r 10", true},
  };
  const fs::path o = Arbeitsordner("jpeg2000");
  Blatt blatt;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto quelle = Muster(f);
    // Below 8 bits the reference reads only PGM.
    const bool pgm = f.tiefe < 8;
    // Both command-line tools choose the file format by the extension, so the names matter.
    const fs::path ein = o / (pgm ? "ein.pgm" : "ein.raw"), strom = o / (f.jp2 ? "strom.jp2" : "strom.j2k"),
                   aus = o / "aus.raw";
    Bytes eingabe = RohEin(f, quelle);
    if (pgm) {
      // PGM carries its size and maximum value in the header, 31 for 5 bits, which is why the
      // command below needs no -F for it.
      const std::string kopf = "P5\n" + std::to_string(f.breite) + " " + std::to_string(f.hoehe) + "\n" +
                               std::to_string((1 << f.tiefe) - 1) + "\n";
      eingabe.insert(eingabe.begin(), kopf.begin(), kopf.end());
    }
    SchreibeDatei(ein, eingabe);
    // Every case reuses these names and the tools' messages are discarded. Without the removal, a
    // failed run would leave the previous case's output to be compared.
    fs::remove(strom);
    fs::remove(aus);
    const std::string fmt = std::to_string(f.breite) + "," + std::to_string(f.hoehe) + "," +
                            std::to_string(f.komponenten) + "," + std::to_string(f.tiefe) + "," +
                            (f.vorzeichen ? "s" : "u");
    Ausgabe("opj_compress -i '" + ein.string() + (pgm ? "'" : "' -F " + fmt) + " -o '" + strom.string() + "' " +
            f.optionen + " >/dev/null 2>&1");
    Ausgabe("opj_decompress -i '" + strom.string() + "' -o '" + aus.string() + "' >/dev/null 2>&1");
    const auto referenz = RohAus(f, LiesDatei(aus));
    const Bytes daten = LiesDatei(strom);
    Jpeg2000Image bild;
    // A failing ASSERT ends the whole test, so later cases do not run and the sheet is not
    // written; the trace above names the case.
    ASSERT_NO_THROW(bild = Jpeg2000ImageDecoder::Decode(daten));
    ASSERT_EQ(bild.Width, f.breite);
    ASSERT_EQ(bild.Height, f.hoehe);
    ASSERT_EQ(bild.Components, f.komponenten);
    // A 5/3 stream cut by -r must still match exactly, because both decoders read the same
    // codestream and the source picture is never compared.
    const bool verlustbehaftet = std::string(f.optionen).find("-I") != std::string::npos;
    // The reference works in single precision: above 8 bits its 9/7 samples stray a little more.
    const int toleranz = verlustbehaftet ? std::max(1, 1 << std::max(0, f.tiefe - 14)) : 0;
    int groesste = 0;
    for (int c = 0; c < f.komponenten; ++c) {
      const auto& a = (*bild.Samples)[static_cast<std::size_t>(c)];
      const auto& b = referenz[static_cast<std::size_t>(c)];
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(a[i] - b[i]);
        // Reports only a new maximum, so a broken plane does not flood the log: with tolerance 1,
        // differences 2, 2, 5 give two messages. The maximum carries over from component to
        // component.
        if (d > groesste && d > toleranz)
          ADD_FAILURE() << "Komponente " << c << " Bildpunkt " << i % static_cast<std::size_t>(f.breite) << ","
                        << i / static_cast<std::size_t>(f.breite) << ": unser " << a[i] << ", Referenz " << b[i];
        groesste = std::max(groesste, d);
      }
    }
    // Checks the path through Rasterbild as well, on the same bytes. Grey pictures of other depths
    // are compared as planes only.
    if (f.tiefe == 8 || f.komponenten >= 3) {
      const RgbaImage rgba = Rasterbild::Dekodiere(Rasterformat::Jpeg2000, daten);
      const Bytes soll = Acht(referenz, f);
      EXPECT_LE(Abweichung(rgba.Rgba(), soll), verlustbehaftet ? 1 : 0);
      blatt.Zeile(f.breite, f.hoehe, Bytes(rgba.Rgba().begin(), rgba.Rgba().end()), soll);
    }
  }
  blatt.Schreibe(Ausgabeordner() / "jpeg2000_blatt.png");
}

}  // namespace
}  // namespace varnek::imaging
