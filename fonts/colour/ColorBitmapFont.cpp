/*
 * Finds the embedded colour bitmap of a glyph, from the CBLC and CBDT tables first and from sbix
 * otherwise. Both paths collect the font's strikes as candidates, let Ordne sort them by distance
 * from the wanted size, and take the first strike that yields the glyph. Positions computed from
 * font data are checked with Innerhalb before they are followed, and a failed lookup is a result
 * whose Found is false. StrikePpems walks the same strike lists but reports only their sizes.
 */
#include "fonts/colour/ColorBitmapFont.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "fonts/colour/ColorFont.h"

namespace varnek::fonts {

namespace {

// height, width, bearingX, bearingY, advance
struct Metriken {
  std::int32_t hoehe = 0, breite = 0, x = 0, y = 0, vorschub = 0;
};

// Reads five bytes at p, which the caller has checked. The bearings are signed and the rest
// unsigned: 0xFE is a bearing of -2 but a height of 254.
Metriken LeseMetriken(ByteSpan d, std::int64_t p) {
  return {lesen::U8(d, p), lesen::U8(d, p + 1), static_cast<std::int8_t>(lesen::U8(d, p + 2)),
          static_cast<std::int8_t>(lesen::U8(d, p + 3)), lesen::U8(d, p + 4)};
}

ColorBitmapGlyph BuildGlyph(ByteSpan d, std::int64_t daten, std::int64_t laenge, double ppem, const Metriken& m) {
  // Callers narrow the stored 32-bit length to int32, so a length of 2^31 or more arrives negative
  // and is refused here.
  if (laenge < 0 || laenge > 0x7FFFFFFF || !Innerhalb(d, daten, laenge)) return {};
  ColorBitmapGlyph g;
  g.Found = true;
  g.Png.assign(d.begin() + daten, d.begin() + daten + laenge);
  g.PixelsPerEm = ppem;
  g.Width = m.breite;
  g.Height = m.hoehe;
  g.Left = m.x;
  // The vertical bearing is the image's top edge above the baseline: bearing 101 with height 128
  // puts the bottom at -27.
  g.Bottom = m.y - m.hoehe;
  g.Advance = m.vorschub;
  return g;
}

}  // namespace

std::string ColorBitmapGlyph::Text() const {
  return "ColorBitmapGlyph { Found = " + std::string(Found ? "True" : "False") +
         ", Png = " + std::to_string(Png.size()) + " Bytes, PixelsPerEm = " + std::to_string(PixelsPerEm) +
         ", Width = " + std::to_string(Width) + ", Height = " + std::to_string(Height) +
         ", Left = " + std::to_string(Left) + ", Bottom = " + std::to_string(Bottom) +
         ", Advance = " + std::to_string(Advance) + " }";
}

bool ColorBitmapFont::HasCbdt(const TrueTypeFont::Zeiger& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return font->HatTabelle("CBLC") && font->HatTabelle("CBDT");
}
bool ColorBitmapFont::HasSbix(const TrueTypeFont::Zeiger& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return font->HatTabelle("sbix");
}
bool ColorBitmapFont::IsColorBitmap(const TrueTypeFont::Zeiger& font) { return HasCbdt(font) || HasSbix(font); }

// Sizes come in file order without duplicates. isCbdt tells which table kind they belong to; sbix
// is read only when the CBLC and CBDT pair is absent. An ArgumentFehler midway keeps the sizes
// found so far.
std::vector<std::int32_t> ColorBitmapFont::StrikePpems(const TrueTypeFont::Zeiger& font, bool& isCbdt) {
  isCbdt = HasCbdt(font);
  std::vector<std::int32_t> aus;
  auto d = font->FontData();
  auto dazu = [&](std::int32_t v) {
    if (std::find(aus.begin(), aus.end(), v) == aus.end()) aus.push_back(v);
  };
  try {
    if (isCbdt) {
      auto cblc = ColorFont::Tabelle(*font, "CBLC");
      if (cblc >= 0 && Innerhalb(d, cblc, 8)) {
        std::int64_t n = lesen::U32(d, cblc + 4);
        // The walk stops at the first 48-byte record outside the font, so a huge stored count
        // costs no more than the data present.
        for (std::int64_t i = 0; i < n && Innerhalb(d, cblc + 8 + 48 * i, 48); ++i) {
          std::int64_t r = cblc + 8 + 48 * i;
          // The mean of horizontal and vertical ppem, rounded down: 109 and 110 give 109, while
          // the glyph lookup ranks the same strike by 109.5.
          dazu((lesen::U8(d, r + 44) + lesen::U8(d, r + 45)) >> 1);
        }
      }
    } else if (HasSbix(font)) {
      auto sbix = ColorFont::Tabelle(*font, "sbix");
      if (sbix >= 0 && Innerhalb(d, sbix, 8)) {
        std::int64_t n = lesen::U32(d, sbix + 4);
        for (std::int64_t i = 0; i < n && Innerhalb(d, sbix + 8 + 4 * i, 4); ++i) {
          std::int64_t s = sbix + lesen::U32(d, sbix + 8 + 4 * i);
          if (s < 0 || !Innerhalb(d, s, 2)) continue;
          dazu(lesen::U16(d, s));
        }
      }
    }
  } catch (const basis::ArgumentFehler&) {
  }
  return aus;
}

ColorBitmapGlyph ColorBitmapFont::TryGetGlyphBitmap(const TrueTypeFont::Zeiger& font, std::int32_t glyphId,
                                                    double pixelSize) {
  // Outside the try block, so a null font reaches the caller as an error and not as an empty
  // result.
  bool cbdt = HasCbdt(font), sbix = HasSbix(font);
  try {
    if (cbdt) {
      auto g = TryGetCbdtGlyph(*font, glyphId, pixelSize);
      if (g.Found) return g;
    }
    if (sbix) return TryGetSbixGlyph(*font, glyphId, pixelSize);
  } catch (const basis::ArgumentFehler&) {
  } catch (const basis::OperationFehler&) {
  }
  return {};
}

void ColorBitmapFont::Ordne(std::vector<Kandidat>& k, double groesse) {
  // Stable, so equally distant strikes keep file order: for size 100, strikes of 90 and 110 are
  // tried in the order the font lists them.
  std::stable_sort(k.begin(), k.end(), [groesse](const Kandidat& a, const Kandidat& b) {
    return std::abs(a.ppem - groesse) < std::abs(b.ppem - groesse);
  });
}

ColorBitmapGlyph ColorBitmapFont::TryGetCbdtGlyph(const TrueTypeFont& font, std::int32_t glyph, double groesse) {
  auto d = font.FontData();
  std::int64_t cbdtLaenge = 0;
  auto cblc = ColorFont::Tabelle(font, "CBLC");
  auto cbdt = ColorFont::Tabelle(font, "CBDT", &cbdtLaenge);
  if (cblc < 0 || cbdt < 0 || !Innerhalb(d, cblc, 8)) return {};
  auto n = static_cast<std::int32_t>(lesen::U32(d, cblc + 4));
  std::vector<Kandidat> k;
  for (std::int64_t i = 0; i < n && Innerhalb(d, cblc + 8 + 48 * i, 48); ++i) {
    std::int64_t r = cblc + 8 + 48 * i;
    k.push_back({(lesen::U8(d, r + 44) + lesen::U8(d, r + 45)) * 0.5, r});
  }
  Ordne(k, groesse);
  // One budget for all strikes together; counted per strike, many strikes could multiply the work.
  std::int64_t budget = kMaxEintraegeJeAuftrag;
  for (const auto& s : k) {
    auto g = TryGetCbdtGlyphFromStrike(font, cblc, cbdt, cbdtLaenge, s.pos, s.ppem, glyph, budget);
    if (g.Found) return g;
  }
  return {};
}

// Looks the glyph up in one strike, whose record at r the caller has checked. Entries that do not
// cover the glyph are passed over; once one with a readable subtable does, any failure ends this
// strike and the caller tries the next.
ColorBitmapGlyph ColorBitmapFont::TryGetCbdtGlyphFromStrike(const TrueTypeFont& font, std::int64_t cblc,
                                                            std::int64_t cbdt, std::int64_t cbdtLaenge, std::int64_t r,
                                                            double ppem, std::int32_t glyph, std::int64_t& budget) {
  auto d = font.FontData();
  std::int64_t feld = cblc + lesen::U32(d, r);
  std::int64_t anzahl = lesen::U32(d, r + 8);
  std::int32_t start = lesen::U16(d, r + 40), ende = lesen::U16(d, r + 42);
  if (glyph < start || glyph > ende) return {};
  for (std::int64_t i = 0; i < anzahl; ++i) {
    if (--budget < 0) return {};
    std::int64_t e = feld + 8 * i;
    if (!Innerhalb(d, e, 8)) return {};
    std::int32_t erster = lesen::U16(d, e), letzter = lesen::U16(d, e + 2);
    if (glyph < erster || glyph > letzter) continue;
    // Subtable offsets count from the start of the entry array, not from the table.
    std::int64_t t = feld + lesen::U32(d, e + 4);
    if (!Innerhalb(d, t, 8)) continue;
    std::int32_t indexFormat = lesen::U16(d, t), bildFormat = lesen::U16(d, t + 2);
    std::int64_t bildDaten = lesen::U32(d, t + 4);
    std::int64_t k = glyph - erster;
    std::int64_t offset = 0, laenge = 0;
    Metriken m;
    if (indexFormat == 1 || indexFormat == 3) {
      std::int64_t breite = indexFormat == 1 ? 4 : 2;
      // The image runs from the glyph's own offset to the next one, so two neighbouring offsets
      // must be readable. In format 3, glyph 12 of a range starting at 10 has k = 2 and reads two
      // bytes each at t + 12 and t + 14. Equal offsets mean the glyph has no image.
      std::int64_t p = t + 8 + breite * k;
      if (!Innerhalb(d, p, 2 * breite)) return {};
      std::int64_t a = breite == 4 ? lesen::U32(d, p) : lesen::U16(d, p);
      std::int64_t b = breite == 4 ? lesen::U32(d, p + 4) : lesen::U16(d, p + 2);
      laenge = b - a;
      if (laenge <= 0) return {};
      offset = bildDaten + a;
    } else if (indexFormat == 2) {
      // Every image here has the same size and shares one set of metrics, so the offset is a
      // product: k = 3 with size 2000 gives 6000.
      if (!Innerhalb(d, t, 20)) return {};
      std::int64_t groesse = lesen::U32(d, t + 8);
      m = LeseMetriken(d, t + 12);
      m.vorschub = 0;
      offset = bildDaten + k * groesse;
      laenge = groesse;
    } else {
      return {};
    }
    std::int64_t p = cbdt + offset;
    if (p < cbdt || laenge < 0 || p + laenge > cbdt + cbdtLaenge || !Innerhalb(d, p, laenge)) return {};
    // Format 17 puts five metric bytes and a four-byte length before the PNG. Format 18 has eight
    // metric bytes, of which the first five are used. Format 19 stores only the length and takes
    // its metrics from the index subtable, hence the tie to index format 2.
    if (bildFormat == 17) {
      if (!Innerhalb(d, p, 9)) return {};
      return BuildGlyph(d, p + 9, static_cast<std::int32_t>(lesen::U32(d, p + 5)), ppem, LeseMetriken(d, p));
    }
    if (bildFormat == 18) {
      if (!Innerhalb(d, p, 12)) return {};
      return BuildGlyph(d, p + 12, static_cast<std::int32_t>(lesen::U32(d, p + 8)), ppem, LeseMetriken(d, p));
    }
    if (bildFormat == 19 && indexFormat == 2) {
      if (!Innerhalb(d, p, 4)) return {};
      return BuildGlyph(d, p + 4, static_cast<std::int32_t>(lesen::U32(d, p)), ppem, m);
    }
    return {};
  }
  return {};
}

ColorBitmapGlyph ColorBitmapFont::TryGetSbixGlyph(const TrueTypeFont& font, std::int32_t glyph, double groesse) {
  auto d = font.FontData();
  auto sbix = ColorFont::Tabelle(font, "sbix");
  if (sbix < 0 || !Innerhalb(d, sbix, 8)) return {};
  std::int64_t n = lesen::U32(d, sbix + 4);
  std::vector<Kandidat> k;
  for (std::int64_t i = 0; i < n && Innerhalb(d, sbix + 8 + 4 * i, 4); ++i) {
    std::int64_t s = sbix + lesen::U32(d, sbix + 8 + 4 * i);
    if (s < 0 || !Innerhalb(d, s, 4)) continue;
    k.push_back({static_cast<double>(lesen::U16(d, s)), s});
  }
  Ordne(k, groesse);
  auto numGlyphs = font.NumGlyphs();
  for (const auto& s : k) {
    // a set, not a bit per glyph: the work follows the dupe chain, not the glyph count times
    // the strike count
    std::unordered_set<std::int32_t> besucht;
    // The set starts empty for each strike, because a glyph visited in one strike may still have
    // its own image in another.
    auto g = TryReadSbixStrikeGlyph(d, s.pos, s.ppem, glyph, numGlyphs, besucht);
    if (g.Found) return g;
  }
  return {};
}

ColorBitmapGlyph ColorBitmapFont::TryReadSbixStrikeGlyph(ByteSpan d, std::int64_t strike, double ppem,
                                                         std::int32_t glyph, std::int32_t numGlyphs,
                                                         std::unordered_set<std::int32_t>& besucht) {
  // A dupe chain is followed in a loop: every step marks a glyph, so it ends within numGlyphs.
  for (;;) {
    // A cycle ends here: if 5 points to 7 and 7 back to 5, the second insert of 5 fails.
    if (glyph < 0 || glyph >= numGlyphs || !besucht.insert(glyph).second) return {};
    // Offsets follow a four-byte strike header, and the next glyph's offset marks the end: glyph 3
    // reads at strike + 16 and strike + 20.
    std::int64_t p = strike + 4 + 4 * static_cast<std::int64_t>(glyph);
    if (!Innerhalb(d, p, 8)) return {};
    std::int64_t a = lesen::U32(d, p), b = lesen::U32(d, p + 4);
    std::int64_t laenge = b - a;
    std::int64_t r = strike + a;
    // A record opens with eight bytes, two origin offsets and a four-letter type, so a length of 8
    // or less holds no image.
    if (laenge <= 8 || !Innerhalb(d, r, laenge)) return {};
    std::int32_t x = lesen::S16(d, r), y = lesen::S16(d, r + 2);
    std::string typ(reinterpret_cast<const char*>(d.data() + r + 4), 4);
    ByteSpan daten = d.subspan(static_cast<std::size_t>(r + 8), static_cast<std::size_t>(laenge - 8));
    if (typ == "dupe") {
      if (daten.size() < 2) return {};
      glyph = lesen::U16(daten, 0);
      continue;
    }
    if (typ != "png ") return {};
    ColorBitmapGlyph g;
    // An sbix record stores no pixel size, so it is taken from the PNG itself.
    if (!TryReadPngSize(daten, g.Width, g.Height)) return {};
    g.Found = true;
    g.Png.assign(daten.begin(), daten.end());
    g.PixelsPerEm = ppem;
    g.Left = x;
    g.Bottom = y;
    return g;
  }
}

// Writes width and height only when it returns true.
bool ColorBitmapFont::TryReadPngSize(ByteSpan png, std::int32_t& width, std::int32_t& height) {
  static const std::uint8_t signatur[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // 24 bytes reach exactly to the end of the height: signature 8, chunk length 4, chunk type 4,
  // width 4, height 4.
  if (png.size() < 24 || !std::equal(signatur, signatur + 8, png.begin())) return false;
  if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') return false;
  auto w = static_cast<std::int64_t>(lesen::U32(png, 16)), h = static_cast<std::int64_t>(lesen::U32(png, 20));
  if (w <= 0 || h <= 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<std::int32_t>(w);
  height = static_cast<std::int32_t>(h);
  return true;
}

}  // namespace varnek::fonts
