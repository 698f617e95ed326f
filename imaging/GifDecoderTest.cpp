#include "imaging/GifDecoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "imaging/Bilddatei.h"
#include "imaging/Rasterbild.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using test::Bytes;

// A plain LZW encoder: with clearBeiVoll false a full table is kept until the end, the way
// some encoders defer the clear code.
Bytes Lzw(const Bytes& indizes, int m, bool clearBeiVoll = true) {
  Bytes aus;
  std::uint32_t bits = 0;
  int zahl = 0, breite = m + 1;
  const int clear = 1 << m;
  int frei = clear + 2;
  std::map<std::pair<int, int>, int> tabelle;
  const auto schreibe = [&](int code) {
    bits |= std::uint32_t(code) << zahl;
    zahl += breite;
    while (zahl >= 8) {
      aus.push_back(static_cast<std::uint8_t>(bits));
      bits >>= 8;
      zahl -= 8;
    }
  };
  const auto neu = [&] {
    if (frei >= 4096) return;
    ++frei;
    if (frei - 1 == 1 << breite && breite < 12) ++breite;
  };
  schreibe(clear);
  int w = -1;
  for (std::uint8_t k : indizes) {
    if (w < 0) {
      w = k;
      continue;
    }
    const auto it = tabelle.find({w, k});
    if (it != tabelle.end()) {
      w = it->second;
      continue;
    }
    schreibe(w);
    if (frei < 4096) tabelle[{w, k}] = frei;
    neu();
    if (frei == 4096 && clearBeiVoll) {
      schreibe(clear);
      tabelle.clear();
      breite = m + 1;
      frei = clear + 2;
    }
    w = k;
  }
  if (w >= 0) {
    schreibe(w);
    neu();
  }
  schreibe(clear + 1);
  if (zahl > 0) aus.push_back(static_cast<std::uint8_t>(bits));
  return aus;
}

Bytes Unterbloecke(const Bytes& daten) {
  Bytes z;
  for (std::size_t i = 0; i < daten.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, daten.size() - i);
    z.push_back(static_cast<std::uint8_t>(n));
    z.insert(z.end(), daten.begin() + static_cast<std::ptrdiff_t>(i),
             daten.begin() + static_cast<std::ptrdiff_t>(i + n));
  }
  z.push_back(0);
  return z;
}

void Le16(Bytes& z, int v) {
  z.push_back(static_cast<std::uint8_t>(v));
  z.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Table entries i = (i * 10, i * 20, 255 - i).
Bytes Tabelle(int eintraege) {
  Bytes t;
  for (int i = 0; i < eintraege; ++i)
    t.insert(t.end(), {std::uint8_t(i * 10), std::uint8_t(i * 20), std::uint8_t(255 - i)});
  return t;
}

int Groesse(int eintraege) {  // flags bits 0..2
  int g = 0;
  while ((2 << g) < eintraege) ++g;
  return g;
}

Bytes Kopf(int sw, int sh, int globaleEintraege = 4) {
  Bytes z = {'G', 'I', 'F', '8', '9', 'a'};
  Le16(z, sw);
  Le16(z, sh);
  z.push_back(globaleEintraege ? std::uint8_t(0x80 | Groesse(globaleEintraege)) : 0);
  z.push_back(0);
  z.push_back(0);
  if (globaleEintraege) {
    const Bytes t = Tabelle(2 << Groesse(globaleEintraege));
    z.insert(z.end(), t.begin(), t.end());
  }
  return z;
}

void Gce(Bytes& z, int disposal, int delay, int transparent = -1) {
  z.insert(z.end(), {0x21, 0xF9, 4, std::uint8_t(disposal << 2 | (transparent >= 0 ? 1 : 0))});
  Le16(z, delay);
  z.insert(z.end(), {std::uint8_t(transparent >= 0 ? transparent : 0), 0});
}

struct Teilbild {
  int links = 0, oben = 0, breite = 1, hoehe = 1;
  Bytes indizes;  // in stored order
  int lokal = 0;  // entries of a local table
  bool interlace = false;
  int m = 2;
};

void Bild(Bytes& z, const Teilbild& t) {
  z.push_back(0x2C);
  Le16(z, t.links);
  Le16(z, t.oben);
  Le16(z, t.breite);
  Le16(z, t.hoehe);
  z.push_back(std::uint8_t((t.lokal ? 0x80 | Groesse(t.lokal) : 0) | (t.interlace ? 0x40 : 0)));
  if (t.lokal) {
    Bytes tab = Tabelle(2 << Groesse(t.lokal));
    for (auto& b : tab) b = std::uint8_t(255 - b);
    z.insert(z.end(), tab.begin(), tab.end());
  }
  z.push_back(std::uint8_t(t.m));
  const Bytes d = Unterbloecke(Lzw(t.indizes, t.m));
  z.insert(z.end(), d.begin(), d.end());
}

void Netscape(Bytes& z, int schleifen, const char* kennung = "NETSCAPE2.0") {
  z.insert(z.end(), {0x21, 0xFF, 11});
  z.insert(z.end(), kennung, kennung + 11);
  z.insert(z.end(), {3, 1});
  Le16(z, schleifen);
  z.push_back(0);
}

Bytes Pixel(const RgbaImage& b, int x, int y) {
  const auto r = b.Rgba().subspan((std::size_t(y) * b.Width() + x) * 4, 4);
  return Bytes(r.begin(), r.end());
}

TEST(GifDecoder, LzwRoundTrips) {
  std::mt19937 zufall(7);
  struct Fall {
    const char* name;
    Bytes indizes;
    int m;
    bool clearBeiVoll;
  };
  Bytes lang(200'000), flach(100'000, 3);
  for (auto& b : lang) b = static_cast<std::uint8_t>(zufall() % 256);
  const Fall faelle[] = {
      {"a b a b a b a b", {0, 1, 0, 1, 0, 1, 0, 1}, 2, true}, {"a a a a a a a", {1, 1, 1, 1, 1, 1, 1}, 2, true},
      {"random 8-bit, clear codes when full", lang, 8, true}, {"random 8-bit, full table kept", lang, 8, false},
      {"long runs reach 12 bits", flach, 2, false},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(GifDecoder::LzwDecode(Lzw(f.indizes, f.m, f.clearBeiVoll), f.m, std::int64_t(f.indizes.size())),
              f.indizes)
        << f.name;
  // The code equal to the next free entry (a, b, 6, 8 for a b a b a b a b) is the previous
  // string plus its own first byte: a b a, not a a b.
  const Bytes kwkwk = Lzw({0, 1, 0, 1, 0, 1, 0, 1}, 2);
  EXPECT_EQ(GifDecoder::LzwDecode(kwkwk, 2, 5), (Bytes{0, 1, 0, 1, 0}));
}

TEST(GifDecoder, LzwRefusals) {
  // Hand-packed codes of width 3 (m = 2): clear 4, end 5, first free entry 6.
  const auto codes = [](std::initializer_list<int> c) {
    Bytes z;
    std::uint32_t bits = 0;
    int n = 0;
    for (int v : c) {
      bits |= std::uint32_t(v) << n;
      n += 3;
      while (n >= 8) z.push_back(std::uint8_t(bits)), bits >>= 8, n -= 8;
    }
    if (n) z.push_back(std::uint8_t(bits));
    return z;
  };
  test::Verweigert([&] { GifDecoder::LzwDecode(codes({4, 6}), 2, 2); }, "GIF-LZW: ungueltiger erster Code.", false);
  test::Verweigert(
      [&] {
        GifDecoder::LzwDecode(codes({4, 1, 7}), 2, 3);
      },
      "GIF-LZW: Code ausserhalb des Woerterbuchs.", false);
  test::Verweigert(
      [&] {
        GifDecoder::LzwDecode(codes({4, 1, 2, 5}), 2, 3);
      },
      "GIF-Bilddaten zu kurz (LZW-Strom liefert zu wenige Pixel).", false);
  // Data after the last index and a clear code in the middle are fine.
  EXPECT_EQ(GifDecoder::LzwDecode(codes({4, 1, 4, 2, 2, 3}), 2, 3), (Bytes{1, 2, 2}));
}

TEST(GifDecoder, Refusals) {
  const auto datei = [](std::function<void(Bytes&)> rest, int global = 4) {
    Bytes z = Kopf(2, 2, global);
    rest(z);
    return z;
  };
  const auto bild = [](Teilbild t) { return [t](Bytes& z) { Bild(z, t); }; };
  Bytes zuKurz = datei([](Bytes&) {});
  zuKurz.resize(12);
  Bytes gif88 = datei([](Bytes&) {});
  gif88[4] = '8';
  Bytes tabelleKurz = Kopf(2, 2, 256);
  tabelleKurz.resize(13 + 100);
  struct Fall {
    const char* name;
    Bytes datei;
    const char* meldung;
    bool fremd = false;
  };
  const Fall faelle[] = {
      {"12 bytes", zuKurz, "Kein GIF (Signatur fehlt)."},
      {"GIF88a", gif88, "Kein GIF (Signatur fehlt)."},
      {"global table cut off", tabelleKurz, "GIF-Farbtabelle abgeschnitten."},
      {"extension without label", datei([](Bytes& z) { z.push_back(0x21); }), "GIF-Erweiterung abgeschnitten."},
      {"GCE of size 5", datei([](Bytes& z) {
         z.insert(z.end(), {0x21, 0xF9, 5, 0, 0, 0, 0, 0});
       }),
       "GIF Graphic Control Extension beschaedigt."},
      {"GCE cut off", datei([](Bytes& z) {
         z.insert(z.end(), {0x21, 0xF9, 4, 0, 0});
       }),
       "GIF Graphic Control Extension beschaedigt."},
      {"comment without terminator", datei([](Bytes& z) {
         z.insert(z.end(), {0x21, 0xFE, 2, 'a', 'b'});
       }),
       "GIF-Sub-Bloecke abgeschnitten."},
      {"comment sub-block cut off", datei([](Bytes& z) {
         z.insert(z.end(), {0x21, 0xFE, 9, 'a'});
       }),
       "GIF-Sub-Block abgeschnitten."},
      {"unknown block", datei([](Bytes& z) { z.push_back(0x9A); }), "Unbekannter GIF-Blockkennung 0x9A."},
      {"descriptor cut off", datei([](Bytes& z) {
         z.insert(z.end(), {0x2C, 0, 0, 0, 0, 1});
       }),
       "GIF Image Descriptor abgeschnitten."},
      {"0 x 10", datei(bild({0, 0, 0, 10, {}})), "GIF-Bild mit Groesse 0."},
      {"8001 x 8000", datei(bild({0, 0, 8001, 8000, {}})),
       "GIF ist zu gross: 8001x8000 ueberschreitet die Grenze von 64000000 Pixeln."},
      {"no colour table", datei(bild({0, 0, 1, 1, {0}}), 0),
       "GIF ohne Farbtabelle (weder global noch lokal) wird nicht unterstuetzt.", true},
      {"no code size byte", datei([](Bytes& z) {
         z.insert(z.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
       }),
       "GIF-Bilddaten fehlen."},
      {"code size 1", datei([](Bytes& z) {
         z.insert(z.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0});
       }),
       "Ungueltige GIF-LZW-Mindestcodebreite 1."},
      {"code size 9", datei([](Bytes& z) {
         z.insert(z.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 9, 0});
       }),
       "Ungueltige GIF-LZW-Mindestcodebreite 9."},
      {"image without terminator", datei([](Bytes& z) {
         z.insert(z.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 1, 0x44});
       }),
       "GIF-Bild-Sub-Bloecke abgeschnitten."},
      {"image sub-block cut off", datei([](Bytes& z) {
         z.insert(z.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 5, 0x44});
       }),
       "GIF-Bild-Sub-Block abgeschnitten."},
      {"nothing after the header", datei([](Bytes&) {}), "GIF ohne Bildrahmen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { GifDecoder::Decode(f.datei); }, f.meldung, f.fremd);
    test::Verweigert([&] { GifDecoder::DecodeAnimation(f.datei, 1000); }, f.meldung, f.fremd);
  }
  // The trailer before any image: only the still decoder minds.
  const Bytes nurEnde = datei([](Bytes& z) { z.push_back(0x3B); });
  test::Verweigert([&] { GifDecoder::Decode(nurEnde); }, "GIF endet ohne Bilddaten.", false);
  test::Verweigert([&] { GifDecoder::DecodeAnimation(nurEnde, 1000); }, "GIF ohne Bildrahmen.", false);
}

TEST(GifDecoder, StillImage) {
  // The first image at its own size, interlaced rows in their places, the latest GCE's
  // transparent index applied even outside the table, other outside indices opaque black.
  Bytes z = Kopf(50, 50, 4);
  Gce(z, 0, 0, 2);
  z.insert(z.end(), {0x21, 0xFE, 1, 'x', 0});  // a comment keeps the pending values
  Gce(z, 0, 0, 9);
  Teilbild t{3, 4, 1, 10, {}, 0, true, 4};
  // Stored rows of an interlaced image: passes start at 0, 4, 2, 1 with steps 8, 8, 4, 2.
  for (int y : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) t.indizes.push_back(std::uint8_t(y));
  t.indizes[1] = 9;  // row 8: the transparent index, beyond the table
  Bild(z, t);
  Teilbild zweites{0, 0, 1, 1, {1}};
  Bild(z, zweites);
  z.push_back(0x3B);
  const RgbaImage b = GifDecoder::Decode(z);
  ASSERT_EQ(b.Width(), 1);
  ASSERT_EQ(b.Height(), 10);
  for (int y : {0, 1, 2, 3})
    EXPECT_EQ(Pixel(b, 0, y), (Bytes{std::uint8_t(y * 10), std::uint8_t(y * 20), std::uint8_t(255 - y), 255})) << y;
  EXPECT_EQ(Pixel(b, 0, 5), (Bytes{0, 0, 0, 255}));  // index 5, outside a 4-entry table
  EXPECT_EQ(Pixel(b, 0, 8), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Rasterbild::Dekodiere(Rasterformat::Gif, z).Rgba().size(), b.Rgba().size());
  // A local table replaces the global one.
  Bytes l = Kopf(1, 1, 4);
  Bild(l, {0, 0, 1, 1, {1}, 4});
  EXPECT_EQ(Pixel(GifDecoder::Decode(l), 0, 0), (Bytes{245, 235, 1, 255}));
}

TEST(GifDecoder, Animation) {
  // Screen 4 x 1, global table of 4: frame 1 fills with 1 (disposal 2), frame 2 paints x = 1
  // with 2 and keeps; frame 3 has no GCE (the transparent index of frame 2 is gone) and
  // disposal 3 restores the state before it; frame 4 is placed partly off the screen.
  Bytes z = Kopf(4, 1, 4);
  Netscape(z, 7, "NETSCAPE2.1");
  Gce(z, 2, 5);
  Bild(z, {0, 0, 4, 1, {1, 1, 1, 1}});
  Gce(z, 1, 12, 0);
  Bild(z, {0, 0, 2, 1, {0, 2}});
  Bild(z, {2, 0, 1, 1, {0}});
  Gce(z, 3, 0);
  Bild(z, {3, 0, 1, 1, {3}});
  Bild(z, {3, 0, 3, 1, {1, 1, 1}});
  z.push_back(0x3B);
  z.push_back(0x99);  // after the trailer nothing is read
  const GifAnimation a = GifDecoder::DecodeAnimation(z, 1000);
  EXPECT_EQ(a.Width, 4);
  EXPECT_EQ(a.Height, 1);
  EXPECT_FALSE(a.HasLoopExtension);
  EXPECT_EQ(a.LoopCount, 0);
  ASSERT_EQ(a.Frames.size(), 5u);
  const auto zeile = [&](std::size_t f) {
    std::string s;
    for (int x = 0; x < 4; ++x) {
      const Bytes p = Pixel(*a.Frames[f].Image, x, 0);
      s += p[3] == 0 ? '.' : char('0' + p[0] / 10);
    }
    return s;
  };
  EXPECT_EQ(zeile(0), "1111");
  EXPECT_EQ(zeile(1), ".2..");
  EXPECT_EQ(zeile(2), ".20.");
  EXPECT_EQ(zeile(3), ".203");
  EXPECT_EQ(zeile(4), ".201");
  EXPECT_EQ(a.Frames[0].DelayMilliseconds, 50);
  EXPECT_EQ(a.Frames[1].DelayMilliseconds, 120);
  EXPECT_EQ(a.Frames[2].DelayMilliseconds, 0);
  EXPECT_NE(a.Frames[0].Image->Feld(), a.Frames[1].Image->Feld());
}

TEST(GifDecoder, ScreenLoopAndBudget) {
  // A 0 x 0 screen takes the first image's size; NETSCAPE2.0 with 0 loops counts as found.
  Bytes z = Kopf(0, 0, 4);
  Netscape(z, 0);
  Bild(z, {0, 0, 3, 2, {1, 1, 1, 1, 1, 1}});
  Bild(z, {0, 0, 1, 1, {2}});
  GifAnimation a = GifDecoder::DecodeAnimation(z, 1000);
  EXPECT_EQ(a.Width, 3);
  EXPECT_EQ(a.Height, 2);
  EXPECT_TRUE(a.HasLoopExtension);
  EXPECT_EQ(a.LoopCount, 0);
  EXPECT_EQ(a.Frames.size(), 2u);

  // The budget counts per frame the larger of screen and image: images of 100 pixels on a
  // 1 x 1 screen cost 100 each, and the first is kept whatever the budget.
  Bytes g = Kopf(1, 1, 4);
  for (int i = 0; i < 5; ++i) Bild(g, {0, 0, 10, 10, Bytes(100, 1)});
  EXPECT_EQ(GifDecoder::DecodeAnimation(g, 250).Frames.size(), 2u);
  EXPECT_EQ(GifDecoder::DecodeAnimation(g, 500).Frames.size(), 5u);
  EXPECT_EQ(GifDecoder::DecodeAnimation(g, 0).Frames.size(), 1u);

  // A screen beyond the pixel cap.
  Bytes gross = Kopf(65535, 65535, 4);
  Bild(gross, {0, 0, 1, 1, {1}});
  test::Verweigert([&] { GifDecoder::DecodeAnimation(gross, 1000); }, "GIF-Flaeche ueberschreitet den Pixel-Deckel.",
                   false);
}

TEST(GifDecoder, UiEntryLoopCounts) {
  struct Fall {
    int schleifen;  // -1: no extension
    std::int32_t soll;
  };
  for (const Fall f : {Fall{-1, 1}, Fall{0, 0}, Fall{3, 4}}) {
    Bytes z = Kopf(2, 1, 4);
    if (f.schleifen >= 0) Netscape(z, f.schleifen);
    Gce(z, 0, 0);
    Bild(z, {0, 0, 2, 1, {1, 2}});
    Gce(z, 0, 1);  // 10 ms becomes 100 ms
    Bild(z, {0, 0, 1, 1, {3}});
    z.push_back(0x3B);
    const auto bitmap = Bilddatei::Dekodiere(z);
    ASSERT_EQ(bitmap->Frames().size(), 2u);
    EXPECT_EQ(bitmap->LoopCount(), f.soll);
    EXPECT_EQ(bitmap->Frames()[1].Duration, std::chrono::duration_cast<ui::Zeitspanne>(std::chrono::milliseconds(100)));
  }
  // One image is a still bitmap; six bytes "GIF" and anything go to the decoder's own message.
  Bytes still = Kopf(1, 1, 4);
  Bild(still, {0, 0, 1, 1, {1}});
  EXPECT_TRUE(Bilddatei::Dekodiere(still)->Frames().empty());
  const Bytes sechs = {'G', 'I', 'F', 'x', 'y', 'z'};
  test::Verweigert([&] { Bilddatei::Dekodiere(sechs); }, "Kein GIF (Signatur fehlt).", false);
}

}  // namespace
}  // namespace varnek::imaging
