/*
 * Reads COLR version 0 layer lists and CPAL palettes from a font's bytes into plain values.
 * Tabelle locates a table, and the readers then work with absolute offsets into the whole font
 * data. Palettes and RawLayers decode the records once into a shared array and hand out runs of
 * it, so overlapping ranges cost no extra copies. Both keep what they read before the first
 * damaged record, whereas ReadPalette catches nothing and leaves a read error to its caller.
 */
#include "fonts/colour/ColorFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "basis/Fehler.h"

namespace varnek::fonts {

namespace {

// NaN differs from itself under ==, so without this a layer holding one would not even equal its
// own copy.
bool GleichOderNaN(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Six significant digits: 128 / 255 prints as 0.501961, so layers that compare unequal can have
// the same text.
std::string Zahl(double v) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "%g", v);
  return puffer;
}

// CPAL stores blue, green, red, alpha; the result is R, G, B, A scaled to 0..1. The bytes 00 80 FF
// FF become 1, 0.502, 0, 1.
ColorFont::Farbe LeseFarbe(ByteSpan d, std::int64_t p) {
  if (!Innerhalb(d, p, 4)) lesen::Ausserhalb();
  return {d[p + 2] / 255.0, d[p + 1] / 255.0, d[p] / 255.0, d[p + 3] / 255.0};
}

}  // namespace

bool ColorLayer::operator==(const ColorLayer& o) const {
  return GlyphId == o.GlyphId && GleichOderNaN(R, o.R) && GleichOderNaN(G, o.G) && GleichOderNaN(B, o.B) &&
         GleichOderNaN(A, o.A);
}
std::string ColorLayer::Text() const {
  return "ColorLayer { GlyphId = " + std::to_string(GlyphId) + ", R = " + Zahl(R) + ", G = " + Zahl(G) +
         ", B = " + Zahl(B) + ", A = " + Zahl(A) + " }";
}
std::string ColorGlyphLayer::Text() const {
  return "ColorGlyphLayer { GlyphId = " + std::to_string(GlyphId) + ", PaletteIndex = " + std::to_string(PaletteIndex) +
         " }";
}

// `laenge` is written only on success; on -1 it keeps the caller's value.
std::int64_t ColorFont::Tabelle(const TrueTypeFont& font, std::string_view tag, std::int64_t* laenge) {
  std::int32_t o = 0, l = 0;
  if (!font.TryGetTable(tag, o, l) || o < 0) return -1;
  if (laenge) *laenge = l;
  return o;
}

bool ColorFont::IsColor(const TrueTypeFont::Zeiger& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  return Tabelle(*font, "COLR") >= 0 && Tabelle(*font, "CPAL") >= 0;
}

std::vector<ColorLayer> ColorFont::ReadPalette(ByteSpan data, std::int64_t cpal, std::int64_t paletteIndex) {
  std::int64_t eintraege = lesen::U16(data, cpal + 2);
  std::int64_t paletten = lesen::U16(data, cpal + 4);
  std::int64_t farben = cpal + lesen::U32(data, cpal + 8);
  // The unsigned cast turns a negative index into a huge one, so this one comparison sends both
  // negative and too large indices to palette 0.
  if (static_cast<std::uint64_t>(paletteIndex) >= static_cast<std::uint64_t>(paletten)) paletteIndex = 0;
  std::int64_t erste = lesen::U16(data, cpal + 12 + 2 * paletteIndex);
  // Checks the whole run before anything is reserved for it.
  if (!Innerhalb(data, farben + 4 * erste, 4 * eintraege)) lesen::Ausserhalb();
  std::vector<ColorLayer> aus;
  aus.reserve(static_cast<std::size_t>(eintraege));
  for (std::int64_t i = 0; i < eintraege; ++i) {
    auto f = LeseFarbe(data, farben + 4 * (erste + i));
    // A palette entry belongs to no glyph, so GlyphId is just 0 here.
    aus.push_back({0, f[0], f[1], f[2], f[3]});
  }
  return aus;
}

std::vector<ColorFont::Palette> ColorFont::Palettes(const TrueTypeFont::Zeiger& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  std::vector<Palette> aus;
  auto cpal = Tabelle(*font, "CPAL");
  if (cpal < 0) return aus;
  auto d = font->FontData();
  try {
    std::int64_t eintraege = lesen::U16(d, cpal + 2);
    std::int64_t paletten = lesen::U16(d, cpal + 4);
    std::int64_t farben = cpal + lesen::U32(d, cpal + 8);
    // Palettes may overlap (all of them may name the same first record): the records are
    // read once, into one array, and each palette is a run of it.
    std::vector<std::int64_t> erste;
    // One past the highest record that an accepted palette uses. Palettes of 16 entries starting
    // at 0 and 16 need 32 records, and two that both start at 0 need only 16.
    std::int64_t hoechste = 0;
    for (std::int64_t p = 0; p < paletten; ++p) {
      std::int64_t e;
      try {
        e = lesen::U16(d, cpal + 12 + 2 * p);
      } catch (const basis::ArgumentFehler&) {
        // Stops instead of skipping, because a position in the result is the palette's index;
        // leaving one out would renumber those after it.
        break;
      }
      if (!Innerhalb(d, farben + 4 * e, 4 * eintraege)) break;
      erste.push_back(e);
      hoechste = std::max(hoechste, e + eintraege);
    }
    auto alle = std::make_shared<std::vector<Farbe>>();
    alle->reserve(static_cast<std::size_t>(hoechste));
    for (std::int64_t i = 0; i < hoechste; ++i)
      alle->push_back(Innerhalb(d, farben + 4 * i, 4) ? LeseFarbe(d, farben + 4 * i) : Farbe{});
    std::shared_ptr<const std::vector<Farbe>> geteilt = std::move(alle);
    for (auto e : erste) aus.emplace_back(geteilt, static_cast<std::size_t>(e), static_cast<std::size_t>(eintraege));
  } catch (const basis::ArgumentFehler&) {
  }
  return aus;
}

ColorFont::LayerMap ColorFont::RawLayers(const TrueTypeFont::Zeiger& font) {
  if (!font) throw basis::ArgumentNullFehler("font");
  LayerMap aus;
  auto colr = Tabelle(*font, "COLR");
  if (colr < 0) return aus;
  auto d = font->FontData();
  try {
    std::int64_t basen = lesen::U16(d, colr + 2);
    std::int64_t basisListe = colr + lesen::U32(d, colr + 4);
    std::int64_t ebenenListe = colr + lesen::U32(d, colr + 8);
    std::int64_t ebenen = lesen::U16(d, colr + 12);
    if (basen == 0) return aus;
    // Records may share one range: every glyph's list is a run of the one array of layer
    // records, read as far as the data reach.
    auto alle = std::make_shared<std::vector<ColorGlyphLayer>>();
    // Stops at the end of the data, so the array can be shorter than the `ebenen` the header
    // announces.
    for (std::int64_t i = 0; i < ebenen && Innerhalb(d, ebenenListe + 4 * i, 4); ++i)
      alle->push_back({lesen::U16(d, ebenenListe + 4 * i), lesen::U16(d, ebenenListe + 4 * i + 2)});
    std::shared_ptr<const std::vector<ColorGlyphLayer>> geteilt = alle;
    auto lesbar = static_cast<std::int64_t>(alle->size());
    for (std::int64_t i = 0; i < basen; ++i) {
      std::int64_t r = basisListe + 6 * i;
      std::int32_t glyph = lesen::U16(d, r);
      std::int64_t erste = lesen::U16(d, r + 2);
      std::int64_t anzahl = lesen::U16(d, r + 4);
      // Cuts the run at the announced layer count and keeps its length from going negative. With 6
      // layers, first 3 and count 5 give 3..6; first 9 gives end 9, an empty run.
      std::int64_t ende = std::max(erste, std::min(erste + anzahl, ebenen));
      if (ende > erste && ende > lesbar) break;  // a layer record past the data: this glyph and the rest are left out
      // If a glyph has several base records, the last one wins. An empty run starts at 0, so its
      // begin() never points past the shared array.
      aus.insert_or_assign(glyph,
                           GeteilteListe<ColorGlyphLayer>(geteilt, static_cast<std::size_t>(ende > erste ? erste : 0),
                                                          static_cast<std::size_t>(ende - erste)));
    }
  } catch (const basis::ArgumentFehler&) {
  }
  // `aus` lives outside the try block, so glyphs entered before a failed read are still returned.
  return aus;
}

}  // namespace varnek::fonts
