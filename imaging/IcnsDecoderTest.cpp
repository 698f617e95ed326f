/*
 * Builds icon files byte by byte in memory and checks what IcnsDecoder makes of them. Block wraps
 * data in a typed header, Icns joins blocks behind the file header, and Rle packs a plane into a
 * run-length stream. The test picture comes from Ebene, which also feeds Soll, so input and
 * expected pixels follow one formula. The tests then compare the order of results, single pixels
 * and the texts of refusals.
 */
#include "imaging/IcnsDecoder.h"

#include <gtest/gtest.h>

#include "imaging/Rasterbild.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using test::Bytes;

// The big-endian length after the type counts the 8 header bytes too: 768 data bytes give 776.
Bytes Block(const std::string& typ, const Bytes& daten) {
  Bytes z(typ.begin(), typ.end());
  test::Be32(z, std::uint32_t(daten.size() + 8));
  z.insert(z.end(), daten.begin(), daten.end());
  return z;
}

// The length is written once the blocks are in place. A negative laenge takes the real size; other
// values go in as given, which lets a test claim 1000 or 7 bytes.
Bytes Icns(const std::vector<Bytes>& bloecke, std::int64_t laenge = -1) {
  Bytes z = {'i', 'c', 'n', 's', 0, 0, 0, 0};
  for (const Bytes& b : bloecke) z.insert(z.end(), b.begin(), b.end());
  const auto l = std::uint32_t(laenge >= 0 ? laenge : std::int64_t(z.size()));
  for (int i = 0; i < 4; ++i) z[4 + i] = std::uint8_t(l >> (24 - 8 * i));
  return z;
}

// Planes as run-length streams: runs of equal bytes as repeats, the rest as literals.
Bytes Rle(const Bytes& ebene) {
  Bytes z;
  // A run stops at 130 because its control byte is n + 125: 3 to 130 repeats map to 128 to 255.
  for (std::size_t i = 0; i < ebene.size();) {
    std::size_t n = 1;
    while (i + n < ebene.size() && ebene[i + n] == ebene[i] && n < 130) ++n;
    if (n >= 3) {
      z.insert(z.end(), {std::uint8_t(n + 125), ebene[i]});
    } else {
      n = std::min<std::size_t>(128, ebene.size() - i);
      // Ends the literals where three equal bytes begin: for 1, 2, 5, 5, 5 the match comes at k =
      // 4, so n becomes 2 and the next round packs the fives as a repeat.
      for (std::size_t k = 2; k < n; ++k)
        if (ebene[i + k] == ebene[i + k - 1] && ebene[i + k] == ebene[i + k - 2]) {
          n = k - 2 ? k - 2 : 1;
          break;
        }
      z.push_back(std::uint8_t(n - 1));
      z.insert(z.end(), ebene.begin() + std::ptrdiff_t(i), ebene.begin() + std::ptrdiff_t(i + n));
    }
    i += n;
  }
  return z;
}

// Pixel i of an n x n block: (i, 2i, 3i) and alpha 255 - i, all mod 256.
Bytes Ebene(int n, int k) {
  Bytes e(std::size_t(n) * n);
  // Colour samples at multiples of five are divided by 7, so sample 10 of plane 1 is 20 / 7 = 2.
  // No three neighbours are equal, so Rle stores these planes purely as literals; repeats are
  // covered by RunLengthStreams.
  for (std::size_t i = 0; i < e.size(); ++i) e[i] = std::uint8_t(k == 3 ? 255 - i : (k + 1) * i / (i % 5 ? 1 : 7));
  return e;
}

Bytes Pixel(const RgbaImage& b, int x, int y) {
  const auto r = b.Rgba().subspan((std::size_t(y) * b.Width() + x) * 4, 4);
  return Bytes(r.begin(), r.end());
}

Bytes Soll(int n, std::size_t i, bool mitAlpha) {
  return {Ebene(n, 0)[i], Ebene(n, 1)[i], Ebene(n, 2)[i], mitAlpha ? Ebene(n, 3)[i] : std::uint8_t(255)};
}

TEST(IcnsDecoder, PlanesMasksAndArgb) {
  // is32 uncompressed (exactly 768 bytes, interleaved) with its mask; il32 compressed without.
  Bytes roh;
  for (std::size_t i = 0; i < 256; ++i) roh.insert(roh.end(), {Ebene(16, 0)[i], Ebene(16, 1)[i], Ebene(16, 2)[i]});
  Bytes gepackt;
  for (int k = 0; k < 3; ++k) {
    const Bytes r = Rle(Ebene(32, k));
    gepackt.insert(gepackt.end(), r.begin(), r.end());
  }
  Bytes argb = {'A', 'R', 'G', 'B'};
  // Alpha is the first plane in an ARGB block.
  for (int k : {3, 0, 1, 2}) {
    const Bytes r = Rle(Ebene(16, k));
    argb.insert(argb.end(), r.begin(), r.end());
  }
  Bytes it32 = {0, 0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const Bytes r = Rle(Ebene(128, k));
    it32.insert(it32.end(), r.begin(), r.end());
  }
  // The l8mk mask is one byte short of 32 x 32 = 1024, so il32 must come out opaque. ic04 stands
  // before it32 here but after it in the results.
  const Bytes datei =
      Icns({Block("is32", roh), Block("s8mk", Ebene(16, 3)), Block("il32", gepackt), Block("l8mk", Bytes(1023, 0)),
            Block("ic04", argb), Block("it32", it32), Block("t8mk", Ebene(128, 3))});
  const auto alle = IcnsDecoder::DecodeAll(datei);
  ASSERT_EQ(alle.size(), 4u);
  EXPECT_EQ(alle[0].OsType, "is32");
  EXPECT_EQ(alle[1].OsType, "il32");
  EXPECT_EQ(alle[2].OsType, "it32");
  EXPECT_EQ(alle[3].OsType, "ic04");
  for (const auto& [bild, n, alpha] : {std::tuple{alle[0].Image, 16, true}, std::tuple{alle[1].Image, 32, false},
                                       std::tuple{alle[2].Image, 128, true}, std::tuple{alle[3].Image, 16, true}}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(bild->Width(), n);
    // Sample 5 is the first after 0 that Ebene divides by 7.
    for (std::size_t i : {std::size_t{0}, std::size_t{5}, std::size_t(n * n - 1)})
      EXPECT_EQ(Pixel(*bild, int(i) % n, int(i) / n), Soll(n, i, alpha)) << i;
  }
  EXPECT_EQ(IcnsDecoder::Decode(datei).Width(), 128);
}

TEST(IcnsDecoder, RunLengthStreams) {
  struct Fall {
    const char* name;
    Bytes strom;
    Bytes soll;  // one plane of 4
    const char* meldung = nullptr;
  };
  // A stream must not be exactly channels x pixels bytes long, here 4, or DecodePlanes would take
  // it as uncompressed. Control 0x82 means 130 - 125 = 5 repeats and control 4 means five
  // literals; both overrun the plane and are cut.
  const Fall faelle[] = {
      {"repeat cut to fit, the next plane after the whole run", {0x82, 9, 1, 1, 2}, {9, 9, 9, 9}},
      {"copy cut to fit", {4, 1, 2, 3, 4, 5}, {1, 2, 3, 4}},
      {"no control byte", {1, 1, 2}, {}, "ICNS: der RLE-Strom endet vorzeitig."},
      {"no byte to repeat", {0x81}, {}, "ICNS: der RLE-Strom endet vorzeitig (Wiederholungswert fehlt)."},
      {"literal bytes missing", {4, 1, 2}, {}, "ICNS: der RLE-Strom endet vorzeitig (woertliche Bytes fehlen)."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    if (f.meldung) {
      test::Verweigert([&] { IcnsDecoder::DecodePlanes(f.strom, 1, 4); }, f.meldung, false);
      continue;
    }
    const auto ebenen = IcnsDecoder::DecodePlanes(f.strom, 1, 4);
    EXPECT_EQ(ebenen, f.soll);
  }
  // Two planes: the second starts where the first one's last run ended.
  EXPECT_EQ(IcnsDecoder::DecodePlanes(Bytes{0x80, 9, 1, 7, 8}, 2, 2), (Bytes{9, 9, 7, 8}));
}

TEST(IcnsDecoder, FileAndBlocks) {
  const Bytes rot = test::Png(test::Flaeche(256, 256, {255, 0, 0, 255}));
  const Bytes blau = test::Png(test::Flaeche(64, 64, {0, 0, 255, 255}));
  const Bytes is32 = Block("is32", Bytes(768, 40));
  // Two ic08 blocks: the later one counts; PNG in ic04, a 3-byte it32, JPEG 2000 and unknown
  // data are skipped.
  const Bytes datei =
      Icns({is32, Block("ic08", blau), Block("ic04", blau), Block("it32", Bytes{0, 0, 0}),
            Block("ic09", Bytes{0xFF, 0x4F, 0xFF, 0x51, 0}), Block("ic10", Bytes(20, 1)), Block("ic08", rot)});
  const auto alle = IcnsDecoder::DecodeAll(datei);
  ASSERT_EQ(alle.size(), 2u);
  const RgbaImage b = IcnsDecoder::Decode(datei);
  EXPECT_EQ(b.Width(), 256);
  EXPECT_EQ(Pixel(b, 3, 3), (Bytes{255, 0, 0, 255}));
  EXPECT_EQ(Rasterbild::Dekodiere(Rasterformat::Icns, datei).Width(), 256);

  // A second block of length 4 ends the walk: only the first is kept.
  Bytes kurz = Icns({is32, Block("ic08", rot)});
  // Offset 8 + 776 skips the file header and the is32 block; bytes 4 to 7 from there hold the
  // second block's length, which becomes less than its own header.
  kurz[8 + 776 + 7] = 4;
  kurz[8 + 776 + 6] = 0;
  kurz[8 + 776 + 5] = 0;
  kurz[8 + 776 + 4] = 0;
  EXPECT_EQ(IcnsDecoder::DecodeAll(kurz).size(), 1u);

  struct Fall {
    const char* name;
    Bytes datei;
    const char* meldung;
  };
  // The is32 file is really 784 bytes long, so 1000 overruns it, while 7 is below the 8-byte file
  // header.
  const Fall faelle[] = {
      {"7 bytes", Bytes{'i', 'c', 'n', 's', 0, 0, 0}, "Kein ICNS: die Kennung 'icns' fehlt."},
      {"icnz", Bytes{'i', 'c', 'n', 'z', 0, 0, 0, 8}, "Kein ICNS: die Kennung 'icns' fehlt."},
      {"length beyond the data", Icns({is32}, 1000), "ICNS: unbrauchbare Dateilaenge im Kopf."},
      {"length 7", Icns({is32}, 7), "ICNS: unbrauchbare Dateilaenge im Kopf."},
      {"no block", Icns({}), "ICNS: kein Block gefunden."},
      {"only a mask", Icns({Block("s8mk", Bytes(256))}), "ICNS: kein brauchbares Bild enthalten."},
      {"ARGB without its tag", Icns({Block("ic05", Bytes(4096, 1))}), "ICNS: kein brauchbares Bild enthalten."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { IcnsDecoder::DecodeAll(f.datei); }, f.meldung, false);
  }
}

}  // namespace
}  // namespace varnek::imaging
