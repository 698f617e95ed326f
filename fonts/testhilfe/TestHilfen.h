#pragma once
// Small builders for the font tests: tables, fonts, glyphs and WOFF 2.0 files made by hand,
// and sinks that write down what a reader sends.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fonts/GlyphOutlineSink.h"
#include "fonts/SfntWriter.h"

namespace varnek::fonts::test {

using Bytes = std::vector<std::uint8_t>;

inline void U16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v >> 8));
  b.push_back(static_cast<std::uint8_t>(v));
}
inline void U32(Bytes& b, std::uint32_t v) {
  U16(b, v >> 16);
  U16(b, v & 0xFFFF);
}
inline void Setze16(Bytes& b, std::size_t o, std::uint32_t v) {
  b.at(o) = static_cast<std::uint8_t>(v >> 8);
  b.at(o + 1) = static_cast<std::uint8_t>(v);
}
inline void Setze32(Bytes& b, std::size_t o, std::uint32_t v) {
  Setze16(b, o, v >> 16);
  Setze16(b, o + 2, v & 0xFFFF);
}
inline void Anhaengen(Bytes& b, const Bytes& mehr) { b.insert(b.end(), mehr.begin(), mehr.end()); }

inline Bytes Head(std::uint32_t unitsPerEm = 1000, std::int32_t indexToLocFormat = 0) {
  Bytes h(54, 0);
  Setze32(h, 0, 0x00010000);
  Setze32(h, 12, 0x5F0F3CF5);
  Setze16(h, 18, unitsPerEm);
  Setze16(h, 50, static_cast<std::uint32_t>(indexToLocFormat) & 0xFFFF);
  return h;
}
inline Bytes Hhea(std::int32_t ascender, std::int32_t descender, std::uint32_t numberOfHMetrics) {
  Bytes h(36, 0);
  Setze32(h, 0, 0x00010000);
  Setze16(h, 4, static_cast<std::uint32_t>(ascender) & 0xFFFF);
  Setze16(h, 6, static_cast<std::uint32_t>(descender) & 0xFFFF);
  Setze16(h, 34, numberOfHMetrics);
  return h;
}
inline Bytes Maxp(std::uint32_t numGlyphs) {
  Bytes m;
  U32(m, 0x00005000);
  U16(m, numGlyphs);
  return m;
}

// A simple glyph in the plain form (no repeats, long coordinates).
struct Punkt {
  std::int32_t x, y;
  bool an;
};
inline Bytes EinfacherGlyph(const std::vector<std::vector<Punkt>>& konturen, std::int16_t box[4] = nullptr) {
  Bytes g;
  U16(g, static_cast<std::uint32_t>(konturen.size()));
  std::int32_t b[4] = {0, 0, 0, 0};
  if (box)
    for (int i = 0; i < 4; ++i) b[i] = box[i];
  for (int v : b) U16(g, static_cast<std::uint32_t>(v) & 0xFFFF);
  std::uint32_t n = 0;
  for (const auto& k : konturen) {
    n += static_cast<std::uint32_t>(k.size());
    U16(g, n - 1);
  }
  U16(g, 0);
  for (const auto& k : konturen)
    for (const auto& p : k) g.push_back(p.an ? 1 : 0);
  std::int32_t vorher = 0;
  for (const auto& k : konturen)
    for (const auto& p : k) {
      U16(g, static_cast<std::uint32_t>(p.x - vorher) & 0xFFFF);
      vorher = p.x;
    }
  vorher = 0;
  for (const auto& k : konturen)
    for (const auto& p : k) {
      U16(g, static_cast<std::uint32_t>(p.y - vorher) & 0xFFFF);
      vorher = p.y;
    }
  return g;
}

struct Teil {
  std::uint16_t flags;  // MORE_COMPONENTS is set by the builder
  std::uint16_t glyph;
  std::vector<std::int16_t> werte;  // two arguments (words with ARG_1_AND_2_ARE_WORDS, else bytes), then F2Dot14 values
};
inline Bytes ZusammengesetzterGlyph(const std::vector<Teil>& teile) {
  Bytes g;
  U16(g, 0xFFFF);
  for (int i = 0; i < 4; ++i) U16(g, 0);
  for (std::size_t i = 0; i < teile.size(); ++i) {
    std::uint16_t f = teile[i].flags | (i + 1 < teile.size() ? 0x0020 : 0);
    U16(g, f);
    U16(g, teile[i].glyph);
    for (std::size_t k = 0; k < teile[i].werte.size(); ++k) {
      auto w = teile[i].werte[k];
      if (k < 2 && !(f & 0x0001))
        g.push_back(static_cast<std::uint8_t>(w));
      else
        U16(g, static_cast<std::uint16_t>(w));
    }
  }
  return g;
}

// A glyf font: glyphs in order, long loca, advances 100 + glyph id.
inline Bytes GlyfSchrift(const std::vector<Bytes>& glyphen, std::vector<SfntWriter::Tabelle> weitere = {}) {
  Bytes glyf, loca, hmtx;
  for (const auto& g : glyphen) {
    U32(loca, static_cast<std::uint32_t>(glyf.size()));
    Anhaengen(glyf, g);
    while (glyf.size() % 4) glyf.push_back(0);
  }
  U32(loca, static_cast<std::uint32_t>(glyf.size()));
  for (std::size_t i = 0; i < glyphen.size(); ++i) {
    U16(hmtx, static_cast<std::uint32_t>(100 + i));
    U16(hmtx, 0);
  }
  auto n = static_cast<std::uint32_t>(glyphen.size());
  std::vector<SfntWriter::Tabelle> t = {{"head", Head(1000, 1)}, {"hhea", Hhea(800, -200, n)},
                                        {"maxp", Maxp(n)},       {"glyf", glyf},
                                        {"loca", loca},          {"hmtx", hmtx}};
  for (auto& w : weitere) t.push_back(std::move(w));
  return SfntWriter::Write(0x00010000, t);
}

// A simple glyph of `punkte` on-curve points in one contour, all at (x, 0): flags repeated,
// coordinates "same as before", so a maximal glyph takes a few hundred bytes.
inline Bytes VielePunkte(std::uint32_t punkte, std::int16_t x = 0) {
  Bytes g;
  U16(g, 1);
  for (int i = 0; i < 4; ++i) U16(g, 0);
  U16(g, punkte - 1);
  U16(g, 0);
  // the first point carries x, the rest repeat it
  g.push_back(0x01 | 0x20);
  for (std::uint32_t rest = punkte - 1; rest > 0;) {
    const std::uint32_t n = std::min<std::uint32_t>(rest, 256);
    g.push_back(0x01 | 0x10 | 0x20 | (n > 1 ? 0x08 : 0));
    if (n > 1) g.push_back(static_cast<std::uint8_t>(n - 1));
    rest -= n;
  }
  U16(g, static_cast<std::uint16_t>(x));
  return g;
}

// The slow font of a hostile kind: glyph 0 has the most points a simple glyph may have
// (20,000), glyph 1 places it `teile` times, and every later glyph is glyph 1 once; each glyph
// is its own 16-byte record, so 65,535 glyphs of 980,000 points fit in 1.5 MB.
inline Bytes PunkteSchrift(std::uint32_t glyphen = 65535, std::uint32_t teile = 49) {
  std::vector<Bytes> g = {VielePunkte(20000),
                          ZusammengesetzterGlyph(std::vector<Teil>(teile, Teil{0x0002, 0, {0, 0}}))};
  const Bytes einmal = ZusammengesetzterGlyph({Teil{0x0002, 1, {0, 0}}});
  while (g.size() < glyphen) g.push_back(einmal);
  return GlyfSchrift(g);
}

// A Brotli stream of stored (uncompressed) meta-blocks: enough for hand-made WOFF 2.0 files,
// and the windows build has no Brotli encoder.
inline Bytes BrotliRoh(const Bytes& daten) {
  Bytes aus;
  std::size_t pos = 0;
  bool erstes = true;
  while (pos < daten.size()) {
    std::size_t n = std::min<std::size_t>(65536, daten.size() - pos);
    std::uint32_t bits = 0;
    int anzahl = 0;
    auto schreib = [&](std::uint32_t wert, int breite) {
      for (int i = 0; i < breite; ++i) {
        bits |= ((wert >> i) & 1u) << anzahl;
        if (++anzahl == 8) {
          aus.push_back(static_cast<std::uint8_t>(bits));
          bits = 0;
          anzahl = 0;
        }
      }
    };
    if (erstes) schreib(0, 1);  // window 16 bits
    schreib(0, 1);              // not last
    schreib(0, 2);              // four nibbles of length
    schreib(static_cast<std::uint32_t>(n - 1), 16);
    schreib(1, 1);  // stored
    if (anzahl) aus.push_back(static_cast<std::uint8_t>(bits));
    aus.insert(aus.end(), daten.begin() + static_cast<std::ptrdiff_t>(pos),
               daten.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    erstes = false;
  }
  aus.push_back(erstes ? 0x06 : 0x03);  // last, empty (after the window bit for an empty stream)
  return aus;
}

inline void Base128(Bytes& b, std::uint32_t v) {
  Bytes gruppen;
  do {
    gruppen.insert(gruppen.begin(), static_cast<std::uint8_t>(v & 0x7F));
    v >>= 7;
  } while (v);
  for (std::size_t i = 0; i + 1 < gruppen.size(); ++i) gruppen[i] |= 0x80;
  Anhaengen(b, gruppen);
}

struct Woff2Tabelle {
  std::uint8_t flags;  // known-tag index or 63, transform version in bits 6-7
  std::string tag;     // written when the index is 63
  std::uint32_t origLength;
  Bytes daten;  // what goes into the stream (transformLength = size when transformed)
  bool transformiert = false;
};
inline Bytes Woff2Datei(std::uint32_t flavor, const std::vector<Woff2Tabelle>& tabellen,
                        Bytes* stromOverride = nullptr) {
  Bytes strom;
  Bytes verzeichnis;
  for (const auto& t : tabellen) {
    verzeichnis.push_back(t.flags);
    if ((t.flags & 0x3F) == 63)
      for (int i = 0; i < 4; ++i) verzeichnis.push_back(static_cast<std::uint8_t>(t.tag[static_cast<std::size_t>(i)]));
    Base128(verzeichnis, t.origLength);
    if (t.transformiert) Base128(verzeichnis, static_cast<std::uint32_t>(t.daten.size()));
    Anhaengen(strom, t.daten);
  }
  Bytes komprimiert = stromOverride ? *stromOverride : BrotliRoh(strom);
  Bytes d(48, 0);
  d[0] = 'w', d[1] = 'O', d[2] = 'F', d[3] = '2';
  Setze32(d, 4, flavor);
  Setze16(d, 12, static_cast<std::uint32_t>(tabellen.size()));
  Setze32(d, 20, static_cast<std::uint32_t>(komprimiert.size()));
  Anhaengen(d, verzeichnis);
  Anhaengen(d, komprimiert);
  Setze32(d, 8, static_cast<std::uint32_t>(d.size()));
  return d;
}

// Writes down every call as text, with integers where the values are whole.
class Mitschrift : public IQuadraticGlyphOutlineSink {
public:
  std::vector<std::string> zeilen;
  void MoveTo(double x, double y) override { Zeile("M", {x, y}); }
  void LineTo(double x, double y) override { Zeile("L", {x, y}); }
  void CubicTo(double a, double b, double c, double d, double e, double f) override { Zeile("C", {a, b, c, d, e, f}); }
  void QuadraticTo(double a, double b, double c, double d) override { Zeile("Q", {a, b, c, d}); }
  void Close() override { zeilen.push_back("Z"); }
  std::string Alles() const {
    std::string s;
    for (const auto& z : zeilen) s += (s.empty() ? "" : " ") + z;
    return s;
  }

private:
  void Zeile(const char* art, std::initializer_list<double> werte) {
    std::string z = art;
    for (double w : werte) {
      char puffer[40];
      std::snprintf(puffer, sizeof puffer, " %.10g", w);
      z += puffer;
    }
    zeilen.push_back(z);
  }
};

// Counts the calls; for fuzz targets and benchmarks.
struct Zaehler : IGlyphOutlineSink {
  std::int64_t n = 0;
  void MoveTo(double, double) override { ++n; }
  void LineTo(double, double) override { ++n; }
  void CubicTo(double, double, double, double, double, double) override { ++n; }
  void Close() override {}
};

// The same without quadratic segments.
class KubischeMitschrift : public IGlyphOutlineSink {
public:
  Mitschrift innen;
  void MoveTo(double x, double y) override { innen.MoveTo(x, y); }
  void LineTo(double x, double y) override { innen.LineTo(x, y); }
  void CubicTo(double a, double b, double c, double d, double e, double f) override { innen.CubicTo(a, b, c, d, e, f); }
  void Close() override { innen.Close(); }
};

}  // namespace varnek::fonts::test
