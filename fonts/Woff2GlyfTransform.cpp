/*
 * Rebuilds plain glyf and loca tables from the transformed glyf table of a WOFF 2.0 font. Rebuild
 * cuts the table into seven streams, then walks the glyphs in order; for each it reads a contour
 * count and lets Glyphbau append a simple or composite glyph to the output. The stream cursors are
 * shared and run on from glyph to glyph, so each glyph must consume exactly its own bytes in the
 * right order, or all later glyphs are misread. The glyph start offsets gathered on the way become
 * loca at the end.
 */
#include "fonts/Woff2GlyfTransform.h"

#include <algorithm>
#include <array>

#include "fonts/WoffFont.h"

namespace varnek::fonts {

using basis::DatenFehler;

namespace {

#include "fonts/Woff2Tabellen.inc"

[[noreturn]] void ZuKurz() { throw DatenFehler("WOFF2: Teilstrom zu kurz."); }

// Big-endian; only the low 16 bits are written, so larger values are cut without an error.
void WriteU16(std::vector<std::uint8_t>& aus, std::uint32_t wert) {
  aus.push_back(static_cast<std::uint8_t>(wert >> 8));
  aus.push_back(static_cast<std::uint8_t>(wert));
}
void WriteI16(std::vector<std::uint8_t>& aus, std::int64_t wert) {
  WriteU16(aus, static_cast<std::uint32_t>(wert) & 0xFFFF);
}
void Anhaengen(std::vector<std::uint8_t>& aus, ByteSpan b) { aus.insert(aus.end(), b.begin(), b.end()); }

// Bits count from the top of each byte: i = 10 is bit 5 of the second byte.
bool Bit(ByteSpan t, std::int64_t start, std::uint32_t i) {
  return (t[static_cast<std::size_t>(start + i / 8)] >> (7 - i % 8)) & 1;
}

constexpr std::uint16_t kMoreComponents = 0x0020, kWords = 0x0001, kScale = 0x0008, kXyScale = 0x0040,
                        kZweiMalZwei = 0x0080, kInstructions = 0x0100;

}  // namespace

std::uint8_t Woff2GlyfTransform::Reader::Byte() {
  if (pos_ >= ende_) ZuKurz();
  return t_[static_cast<std::size_t>(pos_++)];
}

ByteSpan Woff2GlyfTransform::Reader::Bytes(std::int64_t n) {
  // Rest() is 0 once the cursor has reached the end, so pos_ cannot pass ende_ here.
  if (n < 0 || n > Rest()) ZuKurz();
  auto teil = t_.subspan(static_cast<std::size_t>(pos_), static_cast<std::size_t>(n));
  pos_ += n;
  return teil;
}

std::uint16_t Woff2GlyfTransform::Reader::U16() {
  std::uint32_t hoch = Byte();
  return static_cast<std::uint16_t>((hoch << 8) | Byte());
}

// Variable-length number of one to three bytes. Values up to 252 stand for themselves; 255 adds
// 253 to the next byte, 254 adds 506, and 253 announces a full 16-bit value. The bytes 255, 10
// give 263.
std::uint16_t Woff2GlyfTransform::Reader::Read255() {
  std::uint8_t b = Byte();
  if (b == 253) return U16();
  if (b == 254) return static_cast<std::uint16_t>(Byte() + 506);
  if (b == 255) return static_cast<std::uint16_t>(Byte() + 253);
  return b;
}

void Woff2GlyfTransform::DecodeTriplet(std::uint8_t flag, Reader& glyphen, std::int32_t& dx, std::int32_t& dy) {
  const Triplet& t = kTriplets[flag & 0x7F];
  std::uint32_t wert = 0;
  // The coordinate bytes form one big-endian number with x in the upper bits and y in the lower
  // yBits. With four bits each, 0x3A yields x = 3 and y = 10, before offset and sign are applied.
  for (int i = 0; i < t.bytes; ++i) wert = (wert << 8) | glyphen.Byte();
  std::uint32_t x = t.xBits ? (wert >> t.yBits) & ((1u << t.xBits) - 1) : 0;
  std::uint32_t y = t.yBits ? wert & ((1u << t.yBits) - 1) : 0;
  dx = t.xSign * (static_cast<std::int32_t>(x) + t.deltaX);
  dy = t.ySign * (static_cast<std::int32_t>(y) + t.deltaY);
}

std::vector<std::uint8_t> Woff2GlyfTransform::BuildLoca(const std::vector<std::uint32_t>& offsets,
                                                        std::int32_t format) {
  std::vector<std::uint8_t> loca;
  loca.reserve(offsets.size() * (format == 0 ? 2 : 4));
  for (std::uint32_t o : offsets) {
    if (format == 0) {
      // The short format stores half the offset, 100 as 50, so offsets must be even; Rebuild pads
      // each glyph for this.
      WriteU16(loca, o / 2);
    } else {
      WriteU16(loca, o >> 16);
      WriteU16(loca, o & 0xFFFF);
    }
  }
  return loca;
}

namespace {

using Reader = Woff2GlyfTransform::Reader;

// The streams of one rebuild and the glyphs written so far.
struct Glyphbau {
  ByteSpan t;
  // A reference to the array in Rebuild, which reads the contour counts from the same cursors.
  std::array<Reader, 7>& s;  // nContour, nPoints, flag, glyph, composite, bbox, instruction
  Reader boxen;              // the bbox stream after its bitmap
  std::int64_t bboxStart;
  std::int64_t ueberlappStart;  // -1 without an overlap bitmap
  Woff2GlyfTransform::Ergebnis& e;

  Glyphbau(ByteSpan tabelle, std::array<Reader, 7>& stroeme, Reader box, std::int64_t bbox, std::int64_t ueber,
           Woff2GlyfTransform::Ergebnis& ergebnis)
      : t(tabelle), s(stroeme), boxen(box), bboxStart(bbox), ueberlappStart(ueber), e(ergebnis) {}

  std::vector<std::uint16_t> endpunkte;
  std::vector<std::uint8_t> anKurve;
  std::vector<std::uint32_t> xs, ys;

  void Box(std::int16_t box[4]) {
    for (int i = 0; i < 4; ++i) box[i] = boxen.S16();
  }

  // Points come first, then the instruction length from the same glyph stream, so all triplets
  // must be decoded before it can be read. The header is written only after that, because a
  // missing bounding box is computed from the points.
  void EmitSimpleGlyph(std::uint32_t g, std::int32_t numberOfContours) {
    Reader &punkte = s[1], &flags = s[2], &glyphen = s[3], &anweisungen = s[6];
    endpunkte.clear();
    std::uint32_t gesamt = 0;
    for (std::int32_t c = 0; c < numberOfContours; ++c) {
      gesamt += punkte.Read255();
      // Running total minus one: contours of 4 and 3 points end at 3 and 6.
      endpunkte.push_back(static_cast<std::uint16_t>(gesamt - 1));
    }
    // Each point needs one flag byte. Checking this before the resizes keeps a damaged count from
    // requesting huge arrays.
    if (gesamt > flags.Rest()) ZuKurz();
    anKurve.resize(gesamt);
    xs.resize(gesamt);
    ys.resize(gesamt);
    // Positions are sums of deltas in 32 bits, as the format's own readers keep them.
    std::uint32_t x = 0, y = 0;
    for (std::uint32_t p = 0; p < gesamt; ++p) {
      std::uint8_t f = flags.Byte();
      anKurve[p] = (f & 0x80) == 0;
      std::int32_t dx, dy;
      Woff2GlyfTransform::DecodeTriplet(f & 0x7F, glyphen, dx, dy);
      x += static_cast<std::uint32_t>(dx);
      y += static_cast<std::uint32_t>(dy);
      xs[p] = x;
      ys[p] = y;
    }
    std::uint32_t laenge = glyphen.Read255();
    ByteSpan code = anweisungen.Bytes(laenge);
    std::int16_t box[4] = {0, 0, 0, 0};  // contours without points: nothing to measure
    if (Bit(t, bboxStart, g)) {
      Box(box);
    } else if (gesamt > 0) {
      // Positions are stored unsigned so that sums wrap without undefined behaviour, but must be
      // compared as signed: -5 is held as 0xFFFFFFFB and would otherwise count as the maximum.
      auto wert = [](std::uint32_t v) { return static_cast<std::int32_t>(v); };
      auto [x0, x1] = std::minmax_element(xs.begin(), xs.end(), [&](auto a, auto b) { return wert(a) < wert(b); });
      auto [y0, y1] = std::minmax_element(ys.begin(), ys.end(), [&](auto a, auto b) { return wert(a) < wert(b); });
      box[0] = static_cast<std::int16_t>(*x0);
      box[1] = static_cast<std::int16_t>(*y0);
      box[2] = static_cast<std::int16_t>(*x1);
      box[3] = static_cast<std::int16_t>(*y1);
    }
    e.xMin[g] = box[0];
    WriteI16(e.glyf, numberOfContours);
    for (int i = 0; i < 4; ++i) WriteI16(e.glyf, box[i]);
    for (auto ep : endpunkte) WriteU16(e.glyf, ep);
    WriteU16(e.glyf, laenge);
    Anhaengen(e.glyf, code);
    bool ueber = ueberlappStart >= 0 && Bit(t, ueberlappStart, g);
    // Neither the short-vector nor the repeat flags are set, so there is one flag byte per point
    // and each delta below takes two bytes. The overlap bit belongs on the glyph's first point.
    for (std::uint32_t p = 0; p < gesamt; ++p)
      e.glyf.push_back(static_cast<std::uint8_t>((anKurve[p] ? 0x01 : 0x00) | (p == 0 && ueber ? 0x40 : 0)));
    for (std::uint32_t p = 0; p < gesamt; ++p)
      WriteI16(e.glyf, std::int64_t(xs[p]) - (p ? std::int64_t(xs[p - 1]) : 0));
    for (std::uint32_t p = 0; p < gesamt; ++p)
      WriteI16(e.glyf, std::int64_t(ys[p]) - (p ? std::int64_t(ys[p - 1]) : 0));
  }

  // The box is always read from the bbox stream, since component records hold no points to
  // measure. The records are copied unchanged; their flags give the length of each one.
  void EmitCompositeGlyph(std::uint32_t g) {
    Reader &glyphen = s[3], &teile = s[4], &anweisungen = s[6];
    std::int16_t box[4];
    Box(box);
    e.xMin[g] = box[0];
    WriteI16(e.glyf, -1);
    for (int i = 0; i < 4; ++i) WriteI16(e.glyf, box[i]);
    bool mitAnweisungen = false;
    std::uint16_t f;
    do {
      f = teile.U16();
      WriteU16(e.glyf, f);
      WriteU16(e.glyf, teile.U16());
      // Two arguments, of two bytes each with kWords and one byte each without.
      Anhaengen(e.glyf, teile.Bytes(f & kWords ? 4 : 2));
      Anhaengen(e.glyf, teile.Bytes(f & kScale ? 2 : f & kXyScale ? 4 : f & kZweiMalZwei ? 8 : 0));
      mitAnweisungen |= (f & kInstructions) != 0;
    } while (f & kMoreComponents);
    if (mitAnweisungen) {
      // The length comes from the glyph stream, the code itself from the instruction stream.
      std::uint32_t laenge = glyphen.Read255();
      WriteU16(e.glyf, laenge);
      Anhaengen(e.glyf, anweisungen.Bytes(laenge));
    }
  }
};

}  // namespace

Woff2GlyfTransform::Ergebnis Woff2GlyfTransform::Rebuild(ByteSpan t) {
  if (t.size() < 36) throw basis::ArgumentFehler("Die transformierte glyf-Tabelle ist zu kurz.", "transformed");
  std::uint32_t optionFlags = lesen::U16(t, 2);
  std::uint32_t numGlyphs = lesen::U16(t, 4);
  std::int32_t indexFormat = lesen::U16(t, 6);
  std::array<Reader, 7> stroeme;
  std::int64_t pos = 36, bboxStart = 0;
  for (int i = 0; i < 7; ++i) {
    std::int64_t groesse = lesen::U32(t, 8 + 4 * i);
    if (!Innerhalb(t, pos, groesse)) lesen::Ausserhalb();
    if (i == 5) bboxStart = pos;
    stroeme[static_cast<std::size_t>(i)] = Reader(t, pos, pos + groesse);
    pos += groesse;
  }
  // One bit per glyph, rounded up to whole 32-bit words: 33 glyphs take 8 bytes. The explicit
  // boxes follow directly behind.
  std::int64_t bitmap = 4 * ((std::int64_t(numGlyphs) + 31) / 32);
  if (!Innerhalb(t, bboxStart, bitmap)) lesen::Ausserhalb();
  bool ueberlappung = optionFlags & 1;
  // After the loop pos is the end of the seventh stream, where the overlap bitmap starts. It is
  // rounded to bytes, so 33 glyphs take 5.
  if (ueberlappung && !Innerhalb(t, pos, (std::int64_t(numGlyphs) + 7) / 8)) lesen::Ausserhalb();

  Ergebnis e;
  Glyphbau bau(t, stroeme, Reader(t, bboxStart + bitmap, bboxStart + lesen::U32(t, 28)), bboxStart,
               ueberlappung ? pos : -1, e);
  e.xMin.assign(numGlyphs, 0);
  std::vector<std::uint32_t> loca(numGlyphs + 1);
  for (std::uint32_t g = 0; g < numGlyphs; ++g) {
    // Set before the empty-glyph test: an empty glyph then has the same offset as its successor,
    // which is how loca expresses length zero.
    loca[g] = static_cast<std::uint32_t>(e.glyf.size());
    std::int32_t numberOfContours = stroeme[0].S16();
    if (numberOfContours == 0) continue;
    if (numberOfContours > 0)
      bau.EmitSimpleGlyph(g, numberOfContours);
    else
      bau.EmitCompositeGlyph(g);
    if (e.glyf.size() % 2 != 0) e.glyf.push_back(0);
    // The whole font may not pass this size; failing here spares building the rest.
    if (e.glyf.size() > WoffFont::kHoechstGroesse) throw DatenFehler("WOFF2: entpackte sfnt-Datei zu gross.");
  }
  loca[numGlyphs] = static_cast<std::uint32_t>(e.glyf.size());
  // Short loca reaches at most 65535 * 2 = 131070, so a glyf table of 0x20000 bytes or more forces
  // the long format. The caller must use the returned indexFormat, not the one in the source.
  e.indexFormat = indexFormat == 0 && e.glyf.size() >= 0x20000 ? 1 : indexFormat;
  e.loca = BuildLoca(loca, e.indexFormat);
  return e;
}

}  // namespace varnek::fonts
