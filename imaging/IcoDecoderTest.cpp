#include "imaging/IcoDecoder.h"

#include <gtest/gtest.h>

#include "imaging/AniDecoder.h"
#include "imaging/Rasterbild.h"
#include "imaging/testhilfe/TestPng.h"

namespace varnek::imaging {
namespace {

using test::Bytes;

void Le(Bytes& z, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) z.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A DIB entry: 40-byte header with doubled height, a grey ramp palette, rows whose pixel x
// of row y (top-down) has index (x + y) mod 2^tiefe, or colour (x, y, 7, 200) at 24/32 bits,
// then the AND mask with bit (x == y) set.
Bytes Dib(int w, int h, int tiefe, bool mitMaske = true) {
  Bytes z;
  Le(z, 40, 4);
  Le(z, std::uint32_t(w), 4);
  Le(z, std::uint32_t(2 * h), 4);
  Le(z, 1, 2);
  Le(z, std::uint32_t(tiefe), 2);
  Le(z, 0, 4);
  Le(z, 0, 4);
  Le(z, 0, 4);
  Le(z, 0, 4);
  Le(z, 0, 4);
  Le(z, 0, 4);
  if (tiefe <= 8)
    for (int i = 0; i < (1 << tiefe); ++i)
      z.insert(z.end(), {std::uint8_t(i * 3), std::uint8_t(i * 2), std::uint8_t(i), 0});
  const std::size_t zeile = std::size_t((w * tiefe + 31) / 32 * 4);
  for (int y = h - 1; y >= 0; --y) {
    Bytes r(zeile);
    for (int x = 0; x < w; ++x) {
      const int i = (x + y) % (1 << std::min(tiefe, 8));
      if (tiefe == 1) r[x / 8] |= std::uint8_t(i << (7 - x % 8));
      if (tiefe == 4) r[x / 2] |= std::uint8_t(x % 2 ? i : i << 4);
      if (tiefe == 8) r[x] = std::uint8_t(i);
      if (tiefe >= 24) {
        const std::size_t p = std::size_t(x) * std::size_t(tiefe / 8);
        r[p] = 7, r[p + 1] = std::uint8_t(y), r[p + 2] = std::uint8_t(x);
        if (tiefe == 32) r[p + 3] = 200;
      }
    }
    z.insert(z.end(), r.begin(), r.end());
  }
  if (mitMaske) {
    const std::size_t mz = std::size_t((w + 31) / 32 * 4);
    for (int y = h - 1; y >= 0; --y) {
      Bytes r(mz);
      if (y < w) r[y / 8] |= std::uint8_t(0x80 >> (y % 8));
      z.insert(z.end(), r.begin(), r.end());
    }
  }
  return z;
}

struct Eintrag {
  Bytes daten;
  int x = 0, y = 0;      // hot spot
  std::int64_t ab = -1;  // -1: where it lies
  std::int64_t groesse = -1;
};

Bytes Ico(const std::vector<Eintrag>& eintraege, int typ = 1) {
  Bytes z;
  Le(z, 0, 2);
  Le(z, std::uint32_t(typ), 2);
  Le(z, std::uint32_t(eintraege.size()), 2);
  std::size_t ab = 6 + 16 * eintraege.size();
  for (const Eintrag& e : eintraege) {
    z.insert(z.end(), {0, 0, 0, 0});
    Le(z, std::uint32_t(e.x), 2);
    Le(z, std::uint32_t(e.y), 2);
    Le(z, std::uint32_t(e.groesse >= 0 ? e.groesse : std::int64_t(e.daten.size())), 4);
    Le(z, std::uint32_t(e.ab >= 0 ? e.ab : std::int64_t(ab)), 4);
    ab += e.daten.size();
  }
  for (const Eintrag& e : eintraege) z.insert(z.end(), e.daten.begin(), e.daten.end());
  return z;
}

Bytes Pixel(const RgbaImage& b, int x, int y) {
  const auto r = b.Rgba().subspan((std::size_t(y) * b.Width() + x) * 4, 4);
  return Bytes(r.begin(), r.end());
}

TEST(IcoDecoder, DibEntriesAndMasks) {
  struct Fall {
    int tiefe;
    Bytes p11, p21;  // pixels (1,1) (masked) and (2,1)
  };
  const Fall faelle[] = {
      {1, {0, 0, 0, 0}, {1, 2, 3, 255}},  {4, {2, 4, 6, 0}, {3, 6, 9, 255}},    {8, {2, 4, 6, 0}, {3, 6, 9, 255}},
      {24, {1, 1, 7, 0}, {2, 1, 7, 255}}, {32, {1, 1, 7, 200}, {2, 1, 7, 200}},  // the AND mask is ignored at 32 bits
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.tiefe);
    const auto alle = IcoDecoder::DecodeAll(Ico({{Dib(5, 3, f.tiefe)}}));
    ASSERT_EQ(alle.size(), 1u);
    const RgbaImage& b = *alle[0].Image;
    ASSERT_EQ(b.Width(), 5);
    ASSERT_EQ(b.Height(), 3);
    EXPECT_EQ(Pixel(b, 1, 1), f.p11);
    EXPECT_EQ(Pixel(b, 2, 1), f.p21);
    EXPECT_EQ(alle[0].HotspotX, 0);
  }
  // A 4-bit entry whose mask is cut off comes out opaque.
  Bytes ohne = Dib(5, 3, 4);
  ohne.resize(ohne.size() - 2);
  EXPECT_EQ(Pixel(IcoDecoder::Decode(Ico({{ohne}})), 1, 1)[3], 255);
}

TEST(IcoDecoder, DirectoryAndChoice) {
  test::Bild rot = test::Flaeche(32, 32, {255, 0, 0, 255});
  const Bytes png32 = test::Png(rot);
  Bytes kaputtesPng = png32;
  kaputtesPng.resize(40);
  // Largest area wins, the first among equals; damaged and out-of-file entries are skipped.
  const Bytes datei = Ico({{Dib(16, 16, 8)}, {kaputtesPng}, {png32}, {Dib(32, 32, 24)}, {Dib(8, 8, 4), 0, 0, 100000}});
  const auto alle = IcoDecoder::DecodeAll(datei);
  ASSERT_EQ(alle.size(), 3u);
  const RgbaImage groesstes = IcoDecoder::Decode(datei);
  EXPECT_EQ(groesstes.Width(), 32);
  EXPECT_EQ(Pixel(groesstes, 0, 0), (Bytes{255, 0, 0, 255}));
  EXPECT_EQ(Rasterbild::Dekodiere(Rasterformat::Ico, datei).Width(), 32);

  // Cursor hot spots.
  const auto zeiger = IcoDecoder::DecodeAll(Ico({{Dib(4, 4, 24), 5, 9}}, 2));
  EXPECT_EQ(zeiger[0].HotspotX, 5);
  EXPECT_EQ(zeiger[0].HotspotY, 9);

  Bytes kopf = Ico({{Dib(4, 4, 24)}});
  kopf[3] = 1;
  Bytes wenig = Ico({{Dib(4, 4, 24)}});
  wenig[4] = 100;
  Bytes negativ = Dib(4, 4, 24);
  negativ[8] = 1;  // height 1: halved to 0
  struct Fall {
    const char* name;
    Bytes datei;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"5 bytes", Bytes{0, 0, 1, 0, 1}, "Kein ICO/CUR: der Dateikopf passt nicht."},
      {"type 3", Ico({{Dib(4, 4, 24)}}, 3), "Kein ICO/CUR: der Dateikopf passt nicht."},
      {"byte 3", kopf, "Kein ICO/CUR: der Dateikopf passt nicht."},
      {"no entries", Ico({}), "ICO: unbrauchbare Anzahl Bilder."},
      {"directory beyond the file", wenig, "ICO: unbrauchbare Anzahl Bilder."},
      {"only entry beyond the file", Ico({{Dib(4, 4, 24), 0, 0, 100000}}), "ICO: kein brauchbares Bild enthalten."},
      {"size 0", Ico({{Dib(4, 4, 24), 0, 0, -1, 0}}), "ICO: kein brauchbares Bild enthalten."},
      {"short header", Ico({{Bytes(39, 1)}}), "ICO: kein brauchbares Bild enthalten."},
      {"halved height 0", Ico({{negativ}}), "ICO: kein brauchbares Bild enthalten."},
      {"damaged PNG", Ico({{kaputtesPng}}), "ICO: kein brauchbares Bild enthalten."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { IcoDecoder::DecodeAll(f.datei); }, f.meldung, false);
  }
}

TEST(IcoDecoder, SharedBudget) {
  // An entry claiming 8000 x 8000 pixels uses up the whole budget of one call.
  Bytes gross = Dib(1, 1, 24);
  gross[4] = 0x40, gross[5] = 0x1F;                 // width 8000
  gross[8] = 0x80, gross[9] = 0x3E, gross[10] = 0;  // height 16000
  EXPECT_EQ(IcoDecoder::Flaeche(gross), 64'000'000);
  IcoDecoder::Budget budget;
  EXPECT_TRUE(budget.Nimm(5));
  EXPECT_FALSE(budget.Nimm(IcoDecoder::Flaeche(gross)));
  EXPECT_TRUE(budget.Nimm(4));
  // A small entry, the big one (damaged: its rows are missing) skipped unread, another small one.
  EXPECT_EQ(IcoDecoder::DecodeAll(Ico({{Dib(2, 2, 24)}, {gross}, {Dib(3, 3, 24)}})).size(), 2u);
  // The first entry is always tried; after it nothing fits.
  test::Verweigert(
      [&] {
        IcoDecoder::DecodeAll(Ico({{gross}, {Dib(2, 2, 24)}}));
      },
      "ICO: kein brauchbares Bild enthalten.", false);
}

// RIFF/ACON files: chunks as (type, data); "LIST" data begin with their list type.
Bytes Chunk(const std::string& typ, const Bytes& daten) {
  Bytes z(typ.begin(), typ.end());
  Le(z, std::uint32_t(daten.size()), 4);
  z.insert(z.end(), daten.begin(), daten.end());
  if (daten.size() % 2) z.push_back(0);
  return z;
}

Bytes Ani(const std::vector<Bytes>& chunks, std::uint32_t riffLaenge = 0) {
  Bytes innen = {'A', 'C', 'O', 'N'};
  for (const Bytes& c : chunks) innen.insert(innen.end(), c.begin(), c.end());
  Bytes z = {'R', 'I', 'F', 'F'};
  Le(z, riffLaenge ? riffLaenge : std::uint32_t(innen.size()), 4);
  z.insert(z.end(), innen.begin(), innen.end());
  return z;
}

Bytes Anih(std::uint32_t w, std::uint32_t h, std::uint32_t rate) {
  Bytes d;
  Le(d, 36, 4);
  Le(d, 2, 4);
  Le(d, 2, 4);
  Le(d, w, 4);
  Le(d, h, 4);
  Le(d, 32, 4);
  Le(d, 1, 4);
  Le(d, rate, 4);
  Le(d, 1, 4);
  return Chunk("anih", d);
}

Bytes Zahlen(std::initializer_list<std::uint32_t> z) {
  Bytes d;
  for (auto v : z) Le(d, v, 4);
  return d;
}

Bytes Liste(const std::vector<Bytes>& innen) {
  Bytes d = {'f', 'r', 'a', 'm'};
  for (const Bytes& c : innen) d.insert(d.end(), c.begin(), c.end());
  return Chunk("LIST", d);
}

TEST(AniDecoder, FramesRatesAndSequence) {
  const Bytes a = Chunk("icon", Ico({{Dib(3, 3, 24), 1, 2}}, 2));
  const Bytes b = Chunk("icon", Ico({{Dib(5, 5, 24), 3, 4}, {Dib(9, 9, 24)}}, 2));
  const Bytes kaputt = Chunk("icon", Bytes{0, 0, 9, 0, 1, 0, 0});
  Bytes ungerade = Chunk("junk", Bytes{1, 2, 3});  // odd length: a pad byte follows
  // The first icon is damaged but keeps its rate entry; the third takes the default rate.
  AniCursor c = AniDecoder::Decode(Ani({Anih(0, 7, 6), ungerade, Chunk("rate", Zahlen({10, 20})), kaputt, Liste({a}), b,
                                        Chunk("seq ", Zahlen({0, 5, 1, 0xFFFFFFFF}))}));
  ASSERT_EQ(c.Frames.size(), 2u);
  EXPECT_EQ(c.Frames[0].Image->Width(), 3);
  EXPECT_EQ(c.Frames[0].DisplayJiffies, 20);
  EXPECT_EQ(c.Frames[0].HotspotX, 1);
  EXPECT_EQ(c.Frames[0].HotspotY, 2);
  // The first entry in directory order, not the largest.
  EXPECT_EQ(c.Frames[1].Image->Width(), 5);
  EXPECT_EQ(c.Frames[1].DisplayJiffies, 6);
  EXPECT_EQ(c.Frames[1].HotspotX, 3);
  EXPECT_EQ(c.Sequence, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(c.Width, 3);
  EXPECT_EQ(c.Height, 7);
  EXPECT_EQ(Rasterbild::Dekodiere(Rasterformat::Ani, Ani({kaputt, a, b})).Width(), 3);

  // An all-ones RIFF length reads to the end of the data; a chunk cut off ends the walk.
  Bytes ohneFolge = Ani({a, b, Chunk("seq ", Zahlen({7}))}, 0xFFFFFFFF);
  c = AniDecoder::Decode(ohneFolge);
  EXPECT_EQ(c.Frames.size(), 2u);
  EXPECT_EQ(c.Sequence, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(c.Frames[0].DisplayJiffies, 0);
  Bytes abgeschnitten = Ani({a, b});
  abgeschnitten.resize(abgeschnitten.size() - 1);
  EXPECT_EQ(AniDecoder::Decode(abgeschnitten).Frames.size(), 1u);
}

TEST(AniDecoder, Refusals) {
  const Bytes kaputt = Chunk("icon", Bytes{0, 0, 9, 0, 1, 0, 0});
  struct Fall {
    const char* name;
    Bytes datei;
    const char* meldung;
  };
  const Bytes leer = Ani({});
  Bytes acom = leer;
  acom[11] = 'M';
  const Fall faelle[] = {
      {"11 bytes", Bytes(leer.begin(), leer.begin() + 11), "Kein animierter Zeiger: RIFF/ACON fehlt."},
      {"ACOM", acom, "Kein animierter Zeiger: RIFF/ACON fehlt."},
      {"no icon", Ani({Anih(1, 1, 1)}), "Animierter Zeiger ohne brauchbare Einzelbilder."},
      {"only a 6-byte icon", Ani({Chunk("icon", Bytes(6))}), "Animierter Zeiger ohne brauchbare Einzelbilder."},
      {"only damaged icons", Ani({kaputt, kaputt}), "Animierter Zeiger: kein Einzelbild liess sich lesen."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Verweigert([&] { AniDecoder::Decode(f.datei); }, f.meldung, false);
  }
}

TEST(AniDecoder, DeeplyNestedListsDoNotExhaustTheStack) {
  // 100000 LIST "fram" chunks inside each other, written front to back.
  const Bytes icon = Chunk("icon", Ico({{Dib(2, 2, 24)}}));
  constexpr std::uint32_t tiefe = 100'000;
  Bytes innen;
  for (std::uint32_t i = 0; i < tiefe; ++i) {
    innen.insert(innen.end(), {'L', 'I', 'S', 'T'});
    Le(innen, std::uint32_t(icon.size()) + 12 * (tiefe - 1 - i) + 4, 4);
    innen.insert(innen.end(), {'f', 'r', 'a', 'm'});
  }
  innen.insert(innen.end(), icon.begin(), icon.end());
  EXPECT_EQ(AniDecoder::Decode(Ani({innen})).Frames.size(), 1u);
}

}  // namespace
}  // namespace varnek::imaging
