/*
 * Turns a Bild of plain samples into PNG bytes. Bilddaten walks the passes and rows, Zeile packs
 * and filters each row, Zlib compresses the result, and Block frames it as a chunk; Png and Apng
 * put the chunks in order. Little is checked on the way, so tests can combine headers, chunks and
 * data that do not fit together. Muster and Flaeche supply pictures, and Verweigert checks how a
 * reader refuses a file.
 */
#pragma once
// Writes PNG and APNG files for the tests: every colour type, depth, filter and interlace,
// with chunks in any order, so each reader path and each message has a small fixture.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "archiv/Crc32.h"
#include "basis/Fehler.h"

namespace varnek::imaging::test {

using Bytes = std::vector<std::uint8_t>;

inline void Be32(Bytes& z, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) z.push_back(static_cast<std::uint8_t>(v >> s));
}

inline void Block(Bytes& z, const std::string& typ, const Bytes& daten) {
  Be32(z, static_cast<std::uint32_t>(daten.size()));
  // The CRC covers type and data but not the length, so it starts behind the four length bytes.
  const std::size_t start = z.size();
  z.insert(z.end(), typ.begin(), typ.end());
  z.insert(z.end(), daten.begin(), daten.end());
  Be32(z, archiv::Crc32::Compute(std::span<const std::uint8_t>(z).subspan(start)));
}

inline Bytes Signatur() { return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}; }

// The parameters are not in file order: interlace comes first among the defaults but is written
// last. Values are not checked, so invalid headers can be made.
inline Bytes Ihdr(std::uint32_t w, std::uint32_t h, int tiefe, int typ, int interlace = 0, int kompression = 0,
                  int filter = 0) {
  Bytes d;
  Be32(d, w);
  Be32(d, h);
  d.push_back(static_cast<std::uint8_t>(tiefe));
  d.push_back(static_cast<std::uint8_t>(typ));
  d.push_back(static_cast<std::uint8_t>(kompression));
  d.push_back(static_cast<std::uint8_t>(filter));
  d.push_back(static_cast<std::uint8_t>(interlace));
  return d;
}

inline Bytes Zlib(const Bytes& roh) {
  // `n` goes in as the capacity and comes back as the compressed size; the buffer is cut to it
  // afterwards.
  uLongf n = compressBound(static_cast<uLong>(roh.size()));
  Bytes z(n);
  compress2(z.data(), &n, roh.data(), static_cast<uLong>(roh.size()), 6);
  z.resize(n);
  return z;
}

// Grey (0), palette (3) and unknown types count as one channel.
inline int Kanaele(int typ) { return typ == 2 ? 3 : typ == 4 ? 2 : typ == 6 ? 4 : 1; }

// An image as samples (each 0..2^depth-1), pixel by pixel, channel by channel.
struct Bild {
  int breite = 1, hoehe = 1, typ = 0, tiefe = 8;
  bool interlace = false;
  std::vector<std::uint32_t> proben;
  // Has no bounds check. In an RGB picture 3 wide, x = 1, y = 2, k = 0 is sample (2 * 3 + 1) * 3 =
  // 21.
  std::uint32_t Probe(int x, int y, int k) const {
    return proben[(static_cast<std::size_t>(y) * breite + x) * Kanaele(typ) + k];
  }
};

// The order of the comparisons settles ties as PNG requires: left, then above, then upper left.
// For 10, 20 and 15 the estimate is 15, so c is chosen.
inline int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Packs one row of a pass and filters it with `art`.
inline Bytes Zeile(const Bild& b, const std::vector<std::uint32_t>& werte, const Bytes& vorige, int art) {
  Bytes roh;
  if (b.tiefe >= 8) {
    for (std::uint32_t v : werte) {
      if (b.tiefe == 16) roh.push_back(static_cast<std::uint8_t>(v >> 8));
      roh.push_back(static_cast<std::uint8_t>(v));
    }
  } else {
    int bits = 0;
    std::uint32_t akku = 0;
    for (std::uint32_t v : werte) {
      // The first sample takes the highest bits: 1, 2, 3, 0 at depth 2 become 0x6C. Depths 1, 2
      // and 4 divide 8, so no sample straddles two bytes.
      akku = akku << b.tiefe | v;
      bits += b.tiefe;
      if (bits == 8) {
        roh.push_back(static_cast<std::uint8_t>(akku));
        akku = 0;
        bits = 0;
      }
    }
    // A row that ends inside a byte is padded with zero bits on the right.
    if (bits) roh.push_back(static_cast<std::uint8_t>(akku << (8 - bits)));
  }
  // The filters look back one whole pixel in bytes, and at least one byte: 6 for 16-bit RGB, 1 for
  // 4-bit grey.
  const int bpp = std::max(1, Kanaele(b.typ) * b.tiefe / 8);
  // The filter number leads the row. A number above 4 is written too, but the bytes then stay
  // unfiltered.
  Bytes aus{static_cast<std::uint8_t>(art)};
  for (std::size_t i = 0; i < roh.size(); ++i) {
    const int a = i >= static_cast<std::size_t>(bpp) ? roh[i - bpp] : 0;
    const int o = vorige.empty() ? 0 : vorige[i];
    const int c = i >= static_cast<std::size_t>(bpp) && !vorige.empty() ? vorige[i - bpp] : 0;
    int v = roh[i];
    switch (art) {
      case 1: v -= a; break;
      case 2: v -= o; break;
      case 3: v -= (a + o) >> 1; break;
      case 4: v -= Paeth(a, o, c); break;
      default: break;
    }
    // Differences wrap modulo 256: 5 - 10 is stored as 251.
    aus.push_back(static_cast<std::uint8_t>(v));
  }
  return aus;
}

// The inflated image data; each row takes filter (row + pass) % 5.
inline Bytes Bilddaten(const Bild& b) {
  static constexpr std::array<int, 7> x0 = {0, 4, 0, 2, 0, 1, 0}, y0 = {0, 0, 4, 0, 2, 0, 1},
                                      dx = {8, 8, 4, 4, 2, 2, 1}, dy = {8, 8, 8, 4, 4, 2, 2};
  Bytes alles;
  const int passes = b.interlace ? 7 : 1;
  for (int p = 0; p < passes; ++p) {
    const int sx = b.interlace ? x0[p] : 0, sy = b.interlace ? y0[p] : 0;
    const int ix = b.interlace ? dx[p] : 1, iy = b.interlace ? dy[p] : 1;
    // Starts empty in each pass, since the row above means the row above in the same reduced
    // image.
    Bytes vorige;
    for (int y = sy; y < b.hoehe; y += iy) {
      std::vector<std::uint32_t> werte;
      for (int x = sx; x < b.breite; x += ix)
        for (int k = 0; k < Kanaele(b.typ); ++k) werte.push_back(b.Probe(x, y, k));
      // A pass without columns writes no rows, not even filter bytes: a picture 4 wide has none in
      // the second pass, which starts at x = 4.
      if (werte.empty()) break;
      // Filter 0 gives the packed bytes; without their leading filter byte they serve as `vorige`.
      // Filters predict from unfiltered bytes, so the filtered row cannot be used for that.
      Bytes roh = Zeile(b, werte, Bytes(), 0);
      roh.erase(roh.begin());
      Bytes gefiltert = Zeile(b, werte, vorige, (y + p) % 5);
      alles.insert(alles.end(), gefiltert.begin(), gefiltert.end());
      vorige = roh;
    }
  }
  return alles;
}

struct Chunks {
  Bytes vorIdat;  // whole chunks placed between IHDR and IDAT
  // At least 1, as it is a divisor. It is an upper limit: the part size is rounded up, so 10 bytes
  // in 3 parts become 4, 4 and 2, but 6 parts give only five chunks of 2.
  int idatTeile = 1;
  bool iend = true;
  Bytes danach;  // bytes after everything
};

inline Bytes Png(const Bild& b, const Chunks& c = {}) {
  Bytes z = Signatur();
  Block(z, "IHDR",
        Ihdr(static_cast<std::uint32_t>(b.breite), static_cast<std::uint32_t>(b.hoehe), b.tiefe, b.typ,
             b.interlace ? 1 : 0));
  z.insert(z.end(), c.vorIdat.begin(), c.vorIdat.end());
  const Bytes daten = Zlib(Bilddaten(b));
  const std::size_t teil = (daten.size() + c.idatTeile - 1) / c.idatTeile;
  for (std::size_t i = 0; i < daten.size(); i += teil)
    Block(z, "IDAT",
          Bytes(daten.begin() + static_cast<std::ptrdiff_t>(i),
                daten.begin() + static_cast<std::ptrdiff_t>(std::min(daten.size(), i + teil))));
  if (c.iend) Block(z, "IEND", {});
  z.insert(z.end(), c.danach.begin(), c.danach.end());
  return z;
}

inline Bytes Chunk(const std::string& typ, const Bytes& daten) {
  Bytes z;
  Block(z, typ, daten);
  return z;
}

// A picture of every sample value pattern: a diagonal ramp, different per channel.
inline Bild Muster(int breite, int hoehe, int typ, int tiefe, bool interlace) {
  Bild b{breite, hoehe, typ, tiefe, interlace, {}};
  // Palette indices stay below 16 even at depth 8, so a palette of 16 entries covers them.
  const std::uint32_t max = typ == 3 ? (1u << std::min(tiefe, 4)) - 1 : (1u << tiefe) - 1;
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x)
      for (int k = 0; k < Kanaele(typ); ++k)
        b.proben.push_back(static_cast<std::uint32_t>((x * 37 + y * 101 + k * 53) * 2654435761u >> 7) % (max + 1));
  return b;
}

}  // namespace varnek::imaging::test

namespace varnek::imaging::test {

struct ApngFrame {
  Bild bild;
  std::uint32_t x = 0, y = 0;
  std::uint16_t zaehler = 1, nenner = 10;
  std::uint8_t dispose = 0, blend = 0;
  // A size given here goes only into fcTL, so it can contradict the picture's real data.
  std::uint32_t breite = 0, hoehe = 0;  // 0: the picture's own size
};

inline Bytes Fctl(std::uint32_t seq, const ApngFrame& f) {
  Bytes d;
  Be32(d, seq);
  Be32(d, f.breite ? f.breite : static_cast<std::uint32_t>(f.bild.breite));
  Be32(d, f.hoehe ? f.hoehe : static_cast<std::uint32_t>(f.bild.hoehe));
  Be32(d, f.x);
  Be32(d, f.y);
  d.push_back(static_cast<std::uint8_t>(f.zaehler >> 8));
  d.push_back(static_cast<std::uint8_t>(f.zaehler));
  d.push_back(static_cast<std::uint8_t>(f.nenner >> 8));
  d.push_back(static_cast<std::uint8_t>(f.nenner));
  d.push_back(f.dispose);
  d.push_back(f.blend);
  return d;
}

// An animation on a canvas of `still`'s size; with `standardIstErstes` the still image
// (split into `idatTeile` IDATs) is frame one.
inline Bytes Apng(const Bild& still, const std::vector<ApngFrame>& frames, bool standardIstErstes,
                  std::uint32_t schleifen = 0, int idatTeile = 1) {
  Bytes z = Signatur();
  Block(
      z, "IHDR",
      Ihdr(static_cast<std::uint32_t>(still.breite), static_cast<std::uint32_t>(still.hoehe), still.tiefe, still.typ));
  Bytes actl;
  // The still image counts as a frame only when it gets its own fcTL.
  Be32(actl, static_cast<std::uint32_t>(frames.size() + (standardIstErstes ? 1 : 0)));
  Be32(actl, schleifen);
  Block(z, "acTL", actl);
  // One counter serves fcTL and fdAT together: with the still first and one more frame, the
  // numbers are fcTL 0, fcTL 1, fdAT 2.
  std::uint32_t seq = 0;
  if (standardIstErstes) {
    ApngFrame erstes{still};
    // Placed before IDAT, which makes the still image the first frame, at 0,0 with the default
    // delay of 1/10 second.
    Block(z, "fcTL", Fctl(seq++, erstes));
  }
  const Bytes daten = Zlib(Bilddaten(still));
  const std::size_t teil = (daten.size() + idatTeile - 1) / idatTeile;
  for (std::size_t i = 0; i < daten.size(); i += teil)
    Block(z, "IDAT",
          Bytes(daten.begin() + static_cast<std::ptrdiff_t>(i),
                daten.begin() + static_cast<std::ptrdiff_t>(std::min(daten.size(), i + teil))));
  for (const ApngFrame& f : frames) {
    Block(z, "fcTL", Fctl(seq++, f));
    Bytes fdat;
    // fdAT is a sequence number followed by a complete zlib stream. Frames have no IHDR of their
    // own, so their pictures need the colour type and depth of `still`.
    Be32(fdat, seq++);
    const Bytes bild = Zlib(Bilddaten(f.bild));
    fdat.insert(fdat.end(), bild.begin(), bild.end());
    Block(z, "fdAT", fdat);
  }
  Block(z, "IEND", {});
  return z;
}

inline Bild Flaeche(int breite, int hoehe, std::array<std::uint32_t, 4> rgba) {
  Bild b{breite, hoehe, 6, 8, false, {}};
  for (int i = 0; i < breite * hoehe; ++i) b.proben.insert(b.proben.end(), rgba.begin(), rgba.end());
  return b;
}

}  // namespace varnek::imaging::test

namespace varnek::imaging::test {

// A refusal with exactly this message: damaged data, or (nichtUnterstuetzt) a valid file we do not handle.
template <typename F>
void Verweigert(F&& tu, const char* meldung, bool nichtUnterstuetzt) {
  // Exceptions of other types are not caught here and fail the test in GoogleTest. The two
  // handlers check the kind of refusal as well as its text, so the right message in the wrong
  // class still fails.
  try {
    tu();
    ADD_FAILURE() << "kein Fehler";
  } catch (const basis::NichtUnterstuetztFehler& e) {
    EXPECT_TRUE(nichtUnterstuetzt);
    EXPECT_STREQ(e.what(), meldung);
  } catch (const basis::DatenFehler& e) {
    EXPECT_FALSE(nichtUnterstuetzt);
    EXPECT_STREQ(e.what(), meldung);
  }
}

}  // namespace varnek::imaging::test
