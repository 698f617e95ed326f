/*
 * Runs the decoder against small PNG files built in memory and compares the RGBA bytes, or the
 * refusal, with what is expected. Most pictures come from a sample pattern that is encoded to a
 * file, decoded again and held against a separate calculation made straight from the samples, so
 * encoder, decoder and expectation must agree. That calculation takes its transparency keys below
 * 16 bits from the decoder's own key scaling, which is why the last test pins that scaling with
 * fixed numbers. Damaged or unusual files are put together chunk by chunk, and the exact message
 * is part of the check.
 */
#include "imaging/PngDecoder.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using basis::test::ErwarteFehler;

using test::Bild;
using test::Bytes;

// What a picture must decode to, computed straight from its samples.
std::vector<std::uint8_t> Erwartet(const Bild& b, const Bytes& palette = {}, const Bytes& trns = {}) {
  std::vector<std::uint8_t> aus;
  // Brings one sample to 8 bits: 16-bit samples drop their low byte, so 0x12FF gives 0x12. Grey
  // below 8 bits is stretched over the full range, so 2 at 2 bits gives 2 * 255 / 3 = 170. Palette
  // indices do not pass through here.
  const auto acht = [&](std::uint32_t v) {
    if (b.tiefe == 16) return static_cast<std::uint8_t>(v >> 8);
    if (b.tiefe < 8 && b.typ == 0) return static_cast<std::uint8_t>(v * 255 / ((1u << b.tiefe) - 1));
    return static_cast<std::uint8_t>(v);
  };
  for (int y = 0; y < b.hoehe; ++y)
    for (int x = 0; x < b.breite; ++x) {
      const auto p = [&](int k) { return b.Probe(x, y, k); };
      // Opaque black is the starting value, and it is also the final one for a palette index that
      // has no entry.
      std::uint8_t px[4] = {0, 0, 0, 255};
      switch (b.typ) {
        case 0: {
          px[0] = px[1] = px[2] = acht(p(0));
          if (trns.size() >= 2) {
            const std::uint32_t key = static_cast<std::uint32_t>(trns[0] << 8 | trns[1]);
            // At 16 bits the whole sample must equal the key, because 0x1234 and 0x12FF both
            // shrink to 0x12 and would look the same afterwards. At lower depths scaling maps
            // different samples to different bytes, so comparing the scaled values loses nothing.
            if (b.tiefe == 16 ? p(0) == key : px[0] == PngDecoder::ScaleKey(static_cast<std::uint16_t>(key), b.tiefe))
              px[3] = 0;
          }
          break;
        }
        case 2:
          for (int k = 0; k < 3; ++k) px[k] = acht(p(k));
          if (trns.size() >= 6) {
            // One differing channel keeps the pixel opaque; the key is a colour, not three
            // separate keys.
            bool alle = true;
            for (int k = 0; k < 3; ++k) {
              const std::uint32_t key = static_cast<std::uint32_t>(trns[2 * k] << 8 | trns[2 * k + 1]);
              alle = alle && (b.tiefe == 16 ? p(k) == key
                                            : px[k] == PngDecoder::ScaleKey(static_cast<std::uint16_t>(key), b.tiefe));
            }
            if (alle) px[3] = 0;
          }
          break;
        case 3: {
          const std::uint32_t i = p(0);
          // An index past the palette keeps the opaque black from above, and its tRNS entry is not
          // looked at either. An index inside the palette but past a short tRNS keeps alpha 255.
          if (i < palette.size() / 3) {
            for (int k = 0; k < 3; ++k) px[k] = palette[3 * i + static_cast<std::uint32_t>(k)];
            if (i < trns.size()) px[3] = trns[i];
          }
          break;
        }
        case 4: px[0] = px[1] = px[2] = acht(p(0)), px[3] = acht(p(1)); break;
        default:
          for (int k = 0; k < 4; ++k) px[k] = acht(p(k));
      }
      aus.insert(aus.end(), px, px + 4);
    }
  return aus;
}

Bytes Palette(int eintraege) {
  Bytes p;
  for (int i = 0; i < eintraege; ++i) {
    // Neighbouring entries differ in all three components, so an index that is off by one changes
    // the picture. Entry 3, for example, is 21, 252, 40.
    p.push_back(static_cast<std::uint8_t>(i * 7));
    p.push_back(static_cast<std::uint8_t>(255 - i));
    p.push_back(static_cast<std::uint8_t>(i * 13 + 1));
  }
  return p;
}

TEST(PngDecoder, EveryColourTypeDepthSizeAndInterlace) {
  struct Art {
    int typ, tiefe;
  };
  // The fifteen pairs of colour type and bit depth that the PNG standard allows. With six sizes,
  // each plain and interlaced, that makes 180 pictures.
  const Art arten[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                       {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  // Small sizes leave Adam7 passes empty: 1x1 fills only the first of seven, 2x1 only the first
  // and the sixth. Widths 9 and 33 leave a single pixel in the last byte of a 1-bit row, which
  // tests the padding of rows.
  const std::pair<int, int> groessen[] = {{1, 1}, {2, 1}, {3, 5}, {8, 8}, {9, 17}, {33, 3}};
  for (const Art& a : arten)
    for (auto [w, h] : groessen)
      for (bool il : {false, true}) {
        SCOPED_TRACE("Typ " + std::to_string(a.typ) + ", " + std::to_string(a.tiefe) + " Bit, " + std::to_string(w) +
                     "x" + std::to_string(h) + (il ? ", Adam7" : ""));
        const Bild b = test::Muster(w, h, a.typ, a.tiefe, il);
        test::Chunks c;
        Bytes pal;
        if (a.typ == 3) {
          // Two, four or sixteen entries, matching the range of the index up to 4 bits. At 8 bits
          // the palette stays at sixteen, so any larger index must come out as opaque black.
          pal = Palette(1 << std::min(a.tiefe, 4));
          c.vorIdat = test::Chunk("PLTE", pal);
        }
        c.idatTeile = 3;
        const RgbaImage bild = PngDecoder::Decode(test::Png(b, c));
        EXPECT_EQ(bild.Width(), w);
        EXPECT_EQ(bild.Height(), h);
        const auto ist = bild.Rgba();
        EXPECT_EQ(std::vector<std::uint8_t>(ist.begin(), ist.end()), Erwartet(b, pal));
      }
}

TEST(PngDecoder, TransparencyChunks) {
  struct Fall {
    const char* name;
    int typ, tiefe;
    Bytes trns;
  };
  const Fall faelle[] = {
      {"grey 8", 0, 8, {0x00, 0x2A}},
      {"grey 8, key uses the low byte", 0, 8, {0x01, 0x2A}},
      {"grey 2", 0, 2, {0x00, 0x02}},
      {"grey 16, the whole sample counts", 0, 16, {0x12, 0x34}},
      {"rgb 8", 2, 8, {0, 5, 0, 200, 0, 17}},
      {"rgb 16", 2, 16, {0x12, 0x34, 0x00, 0x10, 0xFF, 0x01}},
      {"palette, shorter than the palette", 3, 4, {0, 128, 255}},
      {"grey too short", 0, 8, {0x2A}},
      {"grey with alpha ignores it", 4, 8, {0, 0}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Bild b = test::Muster(13, 7, f.typ, f.tiefe, false);
    // Make sure the key's own value occurs, and for 16 bits a neighbour with the same high byte.
    if (f.typ == 0 && f.trns.size() >= 2) {
      // The key is cut to the sample's own bits so that it is a value the picture can hold: 0x012A
      // at 8 bits becomes 0x2A.
      const std::uint32_t key = static_cast<std::uint32_t>(f.trns[0] << 8 | f.trns[1]) & ((1u << f.tiefe) - 1);
      b.proben[0] = key;
      if (f.tiefe == 16) b.proben[1] = (key & 0xFF00) | 0xFF;
    }
    if (f.typ == 2) {
      // Both rgb rows supply the full six bytes read here; a new rgb row needs them too. Samples 0
      // to 2 are the first pixel and get the key. Samples 3 to 5 are the second pixel: at 16 bits
      // they share only the high bytes with the key, so 0x1234 becomes 0x12FF, and at 8 bits they
      // equal the key as well.
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t key = static_cast<std::uint32_t>(f.trns[2 * k] << 8 | f.trns[2 * k + 1]);
        b.proben[static_cast<std::size_t>(k)] = f.tiefe == 16 ? key : key & 0xFF;
        b.proben[static_cast<std::size_t>(3 + k)] = f.tiefe == 16 ? ((key & 0xFF00) | 0xFF) : key & 0xFF;
      }
    }
    test::Chunks c;
    Bytes pal;
    if (f.typ == 3) {
      pal = Palette(16);
      c.vorIdat = test::Chunk("PLTE", pal);
    }
    // The second tRNS must have no effect, since the expectation uses the first alone. That holds
    // even where the first is too short to give a grey key: the later one does not step in for it.
    const Bytes zweites = test::Chunk("tRNS", Bytes{9, 9, 9, 9, 9, 9});
    const Bytes erstes = test::Chunk("tRNS", f.trns);
    c.vorIdat.insert(c.vorIdat.end(), erstes.begin(), erstes.end());
    c.vorIdat.insert(c.vorIdat.end(), zweites.begin(), zweites.end());
    const RgbaImage bild = PngDecoder::Decode(test::Png(b, c));
    const auto ist = bild.Rgba();
    const auto soll = Erwartet(b, pal, f.typ == 4 ? Bytes{} : f.trns);
    EXPECT_EQ(std::vector<std::uint8_t>(ist.begin(), ist.end()), soll);
    // Looks at the alpha of the first two pixels directly, without the calculation in Erwartet, so
    // a mistake shared by both sides would still show.
    if (f.typ == 0 && f.tiefe == 16) {
      EXPECT_EQ(ist[3], 0);
      EXPECT_EQ(ist[7], 255) << "0x12FF is not the key 0x1234";
    }
  }
}

TEST(PngDecoder, PaletteEdges) {
  // Indices beyond the palette are opaque black; the first PLTE counts.
  Bild b{4, 1, 3, 8, false, {0, 1, 2, 200}};
  test::Chunks c;
  // Two entries, so indices 2 and 200 lie outside. The second PLTE below has three entries of 99,
  // and if it replaced this one, index 2 would turn grey instead of black.
  const Bytes pal = {10, 20, 30, 40, 50, 60};
  c.vorIdat = test::Chunk("PLTE", pal);
  const Bytes zweite = test::Chunk("PLTE", Bytes(9, 99));
  c.vorIdat.insert(c.vorIdat.end(), zweite.begin(), zweite.end());
  const RgbaImage bild = PngDecoder::Decode(test::Png(b, c));
  const auto ist = bild.Rgba();
  EXPECT_EQ(std::vector<std::uint8_t>(ist.begin(), ist.end()),
            (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(PngDecoder, LowDepthGreyIsScaled) {
  Bild eins{4, 1, 0, 1, false, {0, 1, 1, 0}};
  const RgbaImage ba = PngDecoder::Decode(test::Png(eins));
  const auto a = ba.Rgba();
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[4], 255);
  Bild vier{3, 1, 0, 4, false, {1, 7, 15}};
  const RgbaImage bb = PngDecoder::Decode(test::Png(vier));
  const auto b = bb.Rgba();
  // Each 4-bit step is worth 255 / 15 = 17, so the samples 1, 7 and 15 give 17, 119 and 255.
  // Offsets go up in fours because the output is RGBA.
  EXPECT_EQ(b[0], 17);
  EXPECT_EQ(b[4], 119);
  EXPECT_EQ(b[8], 255);
}

TEST(PngDecoder, ChunkLayoutsThatStillDecode) {
  const Bild b = test::Muster(5, 4, 2, 8, false);
  struct Fall {
    const char* name;
    test::Chunks c;
  };
  // The thirteen bytes after IEND are enough to look like another chunk, with a length of
  // 0x01020304 that runs far past the end. They do no harm only if the walk stops at IEND.
  Fall faelle[] = {{"no IEND", {{}, 1, false, {}}},
                   {"bytes after IEND", {{}, 1, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}},
                   {"split IDAT", {{}, 7, true, {}}},
                   {"colour chunks are skipped", {test::Chunk("gAMA", {0, 0, 0xB1, 0x8F}), 1, true, {}}}};
  // Adds a handmade chunk: length 3, its type, three data bytes and a CRC of zeros.
  faelle[3].c.vorIdat.insert(faelle[3].c.vorIdat.end(), {0, 0, 0, 3, 'i', 'C', 'C', 'P', 1, 2, 3, 0, 0, 0, 0});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const RgbaImage bild = PngDecoder::Decode(test::Png(b, f.c));
    const auto ist = bild.Rgba();
    EXPECT_EQ(std::vector<std::uint8_t>(ist.begin(), ist.end()), Erwartet(b));
  }
}

TEST(PngDecoder, OneByOneInterlacedUsesOnlyThePassItHas) {
  // Exactly one filter byte and one sample: anything else would be short or left over.
  Bytes z = test::Signatur();
  test::Block(z, "IHDR", test::Ihdr(1, 1, 8, 0, 1));
  // If the six empty passes asked for filter bytes of their own, these two bytes would be too few
  // and the decoder would report short data.
  test::Block(z, "IDAT", test::Zlib({0, 77}));
  const RgbaImage bild = PngDecoder::Decode(z);
  const auto ist = bild.Rgba();
  EXPECT_EQ(std::vector<std::uint8_t>(ist.begin(), ist.end()), (std::vector<std::uint8_t>{77, 77, 77, 255}));
}

TEST(PngDecoder, InflateStopsAtTheExpectedSize) {
  // A wrong Adler-32 and trailing garbage after the image data are never read.
  Bytes daten = test::Zlib({0, 1, 2, 3});
  // The last byte of a zlib stream belongs to its Adler-32. The image needs just four inflated
  // bytes, one filter byte and three samples, so inflating can end before the checksum matters.
  daten[daten.size() - 1] ^= 0xFF;
  daten.insert(daten.end(), {0xDE, 0xAD});
  Bytes z = test::Signatur();
  test::Block(z, "IHDR", test::Ihdr(3, 1, 8, 0));
  test::Block(z, "IDAT", daten);
  const RgbaImage bild = PngDecoder::Decode(z);
  const auto ist = bild.Rgba();
  EXPECT_EQ(ist[8], 3);
}

// Puts the rest behind the header unchanged and adds no IEND, which the decoder accepts. The rest
// may be empty, as in the case without IDAT.
Bytes MitKopf(const Bytes& ihdr, const Bytes& rest) {
  Bytes z = test::Signatur();
  test::Block(z, "IHDR", ihdr);
  z.insert(z.end(), rest.begin(), rest.end());
  return z;
}

TEST(PngDecoder, Refusals) {
  // Exactly the data of a 3x1 picture in 8-bit grey. The header cases reuse it so that the refusal
  // comes from the header and not from the stream.
  const Bytes idat = test::Chunk("IDAT", test::Zlib({0, 1, 2, 3}));
  Bytes langerChunk = test::Signatur();
  test::Block(langerChunk, "IHDR", test::Ihdr(3, 1, 8, 0));
  test::Be32(langerChunk, 100);
  langerChunk.insert(langerChunk.end(), {'t', 'E', 'X', 't', 1, 2, 3});
  Bytes riesig = test::Signatur();
  test::Block(riesig, "IHDR", test::Ihdr(3, 1, 8, 0));
  // As a signed 32-bit number this length is negative, so a plain check against an upper limit
  // would let it through.
  test::Be32(riesig, 0x80000000u);
  riesig.insert(riesig.end(), {'I', 'D', 'A', 'T', 1, 2, 3, 4, 5, 6, 7, 8});
  Bytes kurzerIhdr = test::Signatur();
  test::Block(kurzerIhdr, "IHDR", Bytes(12, 0));
  const Bytes kaputt = {0x78, 0x9C, 0xFF, 0xFF, 0xFF};  // reserved block type
  // The low half of 0x79 names compression method 9, while zlib defines only 8 for deflate.
  const Bytes schlechterKopf = {0x79, 0x9C, 0x63, 0x00};
  // 0x78BB is divisible by 31, so the header check passes and the dictionary flag is the reason
  // left for refusing.
  Bytes verzeichnis = {0x78, 0xBB, 0, 0, 0, 1};  // FDICT set

  struct Fall {
    const char* name;
    Bytes datei;
    const char* meldung;
    // Set for the rows whose message says that a method or combination is not supported; damaged,
    // oversized or incomplete files leave it false.
    bool nichtUnterstuetzt;
  };
  // Several rows sit right beside a limit. 8000 x 8001 is 64,008,000 pixels, just over 64,000,000.
  // 7999 x 7999 stays below that with 63,984,001, but at 8 bytes a pixel it inflates to over 511
  // million bytes, beyond InflateBudget. A 4x1 grey picture needs 5 bytes and gets 4. In the last
  // row 3x2 needs 8 bytes and gets 4, so the length must be judged before the filter byte 9 is.
  const Fall faelle[] = {
      {"no signature", {0x89, 'P', 'N', 'G'}, "Kein PNG (Signatur fehlt).", false},
      {"chunk past the end", langerChunk, "PNG-Chunk abgeschnitten.", false},
      {"length of 2^31", riesig, "PNG-Chunk abgeschnitten.", false},
      {"IHDR of 12 bytes", kurzerIhdr, "IHDR zu kurz.", false},
      {"no IHDR",
       [&] {
         Bytes z = test::Signatur();
         z.insert(z.end(), idat.begin(), idat.end());
         return z;
       }(),
       "PNG ohne gueltigen IHDR.", false},
      {"width 0", MitKopf(test::Ihdr(0, 1, 8, 0), idat), "PNG ohne gueltigen IHDR.", false},
      {"negative height", MitKopf(test::Ihdr(1, 0x80000000u, 8, 0), idat), "PNG ohne gueltigen IHDR.", false},
      {"compression 1", MitKopf(test::Ihdr(3, 1, 8, 0, 0, 1), idat),
       "PNG mit Kompressionsverfahren 1 wird nicht unterstuetzt (der Standard kennt nur 0 = Deflate).", true},
      {"filter method 2", MitKopf(test::Ihdr(3, 1, 8, 0, 0, 0, 2), idat),
       "PNG mit Filterverfahren 2 wird nicht unterstuetzt (der Standard kennt nur 0).", true},
      {"interlace 2", MitKopf(test::Ihdr(3, 1, 8, 0, 2), idat),
       "PNG mit Interlace-Verfahren 2 wird nicht unterstuetzt (der Standard kennt nur 0 = keines und 1 = Adam7).",
       true},
      {"8000 x 8001", MitKopf(test::Ihdr(8000, 8001, 8, 0), idat),
       "PNG ist zu gross: 8000x8001 Pixel ueberschreitet die Grenze von 64000000 Pixeln.", false},
      {"colour type 5", MitKopf(test::Ihdr(3, 1, 8, 5), idat), "Unbekannter PNG-Farbtyp 5.", false},
      {"RGB at 4 bits", MitKopf(test::Ihdr(3, 1, 4, 2), idat),
       "PNG mit Farbtyp 2 und 4 Bit wird nicht unterstuetzt — diese Kombination ist im PNG-Standard nicht "
       "vorgesehen.",
       true},
      {"palette without PLTE", MitKopf(test::Ihdr(3, 1, 8, 3), idat), "Indexed-PNG mit fehlender/ungueltiger PLTE.",
       false},
      {"PLTE of 4 bytes",
       MitKopf(test::Ihdr(3, 1, 8, 3),
               [&] {
                 Bytes z = test::Chunk("PLTE", {1, 2, 3, 4});
                 z.insert(z.end(), idat.begin(), idat.end());
                 return z;
               }()),
       "Indexed-PNG mit fehlender/ungueltiger PLTE.", false},
      {"inflated data too big", MitKopf(test::Ihdr(7999, 7999, 16, 6), idat),
       "PNG-Bild ueberschreitet das Speicherbudget.", false},
      {"stream too short", MitKopf(test::Ihdr(4, 1, 8, 0), idat), "PNG-Bilddaten zu kurz.", false},
      {"no IDAT", MitKopf(test::Ihdr(4, 1, 8, 0), {}), "PNG-Bilddaten zu kurz.", false},
      {"damaged deflate", MitKopf(test::Ihdr(3, 1, 8, 0), test::Chunk("IDAT", kaputt)),
       "PNG-Bilddaten (Deflate) sind beschaedigt.", false},
      {"bad zlib header", MitKopf(test::Ihdr(3, 1, 8, 0), test::Chunk("IDAT", schlechterKopf)),
       "PNG-Bilddaten (Deflate) sind beschaedigt.", false},
      {"preset dictionary", MitKopf(test::Ihdr(3, 1, 8, 0), test::Chunk("IDAT", verzeichnis)),
       "PNG-Bilddaten (Deflate) sind beschaedigt.", false},
      {"filter 5", MitKopf(test::Ihdr(3, 1, 8, 0), test::Chunk("IDAT", test::Zlib({5, 1, 2, 3}))),
       "Unbekannter PNG-Zeilenfilter 5.", false},
      {"short stream wins over a bad filter",
       MitKopf(test::Ihdr(3, 2, 8, 0), test::Chunk("IDAT", test::Zlib({9, 1, 2, 3}))), "PNG-Bilddaten zu kurz.", false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { PngDecoder::Decode(f.datei); }, f.meldung, f.nichtUnterstuetzt);
  }
}

TEST(PngDecoder, IdatBudgetIsCheckedWhileWalking) {
  Bytes z = test::Signatur();
  test::Block(z, "IHDR", test::Ihdr(3, 1, 8, 0));
  // One byte more than half of IdatBudget. A single chunk fits, but two add up to 67,108,866,
  // which is two over, so the sum has to be checked and not each chunk alone. ReadChunks is called
  // directly because these zeros are not meant to be inflated.
  const Bytes gross(33'554'433, 0);
  test::Block(z, "IDAT", gross);
  test::Block(z, "IDAT", gross);
  EXPECT_EQ(ErwarteFehler<basis::DatenFehler>([&] { PngDecoder::ReadChunks(z); }),
            "PNG-IDAT ueberschreitet das Speicherbudget.");
}

TEST(PngDecoder, ReadChunksAndDecodeRaw) {
  const Bild b = test::Muster(6, 5, 4, 16, true);
  // Colour type 4 makes no use of tRNS, yet ReadChunks still has to hand the chunk over as found;
  // ignoring it is left to the later conversion.
  const Bytes datei = test::Png(b, {test::Chunk("tRNS", {1, 2}), 4, true, {}});
  const PngChunks k = PngDecoder::ReadChunks(datei);
  EXPECT_EQ(k.Width, 6);
  EXPECT_EQ(k.Height, 5);
  EXPECT_EQ(k.BitDepth, 16);
  EXPECT_EQ(k.ColorType, 4);
  EXPECT_TRUE(k.Interlaced);
  EXPECT_EQ(k.Channels(), 2);
  EXPECT_FALSE(k.Palette);
  ASSERT_TRUE(k.Transparency);
  EXPECT_EQ(*k.Transparency, (Bytes{1, 2}));
  const auto roh = PngDecoder::DecodeRaw(k);
  // Thirty pixels with two channels give 60 bytes, one per sample although the file stores two.
  // The loop compares them in plain row order, so the Adam7 passes must already be put back in
  // place.
  ASSERT_EQ(roh.size(), 6u * 5 * 2);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(roh[static_cast<std::size_t>(2 * i)], b.proben[static_cast<std::size_t>(2 * i)] >> 8);
    EXPECT_EQ(roh[static_cast<std::size_t>(2 * i + 1)], b.proben[static_cast<std::size_t>(2 * i + 1)] >> 8);
  }
  PngChunks falsch = k;
  // No file is involved here: chunks filled in by a caller with an impossible depth count as a
  // wrong argument, hence a different error type from that for bad data.
  falsch.BitDepth = 0;
  EXPECT_THROW(PngDecoder::DecodeRaw(falsch), basis::ArgumentFehler);
}

TEST(PngDecoder, PaethAndKeys) {
  // The arguments are left, up and up-left, and the one nearest to p = left + up - up-left wins.
  // Here p is 20, which is exactly up.
  EXPECT_EQ(PngDecoder::Paeth(10, 20, 10), 20);
  EXPECT_EQ(PngDecoder::Paeth(20, 10, 10), 20);
  EXPECT_EQ(PngDecoder::Paeth(5, 5, 5), 5);
  EXPECT_EQ(PngDecoder::Paeth(100, 10, 90), 10);  // p = 20: up is nearest
  EXPECT_EQ(PngDecoder::Paeth(10, 100, 90), 10);
  EXPECT_EQ(PngDecoder::Paeth(100, 10, 60), 60);  // p = 50: up-left is nearest
  // p is -255, equally far from left and up, and both are 0.
  EXPECT_EQ(PngDecoder::Paeth(0, 0, 255), 0);
  EXPECT_EQ(PngDecoder::ScaleKey(0x1234, 8), 0x34);
  // At 16 bits only the high byte remains, too little to tell keys apart, which is why Erwartet
  // compares whole samples at that depth.
  EXPECT_EQ(PngDecoder::ScaleKey(0x1234, 16), 0x12);
  EXPECT_EQ(PngDecoder::ScaleKey(0x0002, 2), 170);
  // Only the lowest bit counts at depth 1, so 0xFFFF becomes 1 and scales to 255.
  EXPECT_EQ(PngDecoder::ScaleKey(0xFFFF, 1), 255);
}

}  // namespace
}  // namespace varnek::imaging
