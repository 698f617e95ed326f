#pragma once
// The PNG of a glyph from the colour bitmap tables (CBLC with CBDT, or sbix), from the strike
// nearest the requested size that holds it. The image is not decoded here.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "fonts/TrueTypeFont.h"

namespace varnek::fonts {

struct ColorBitmapGlyph {
  bool Found = false;
  std::vector<std::uint8_t> Png;
  double PixelsPerEm = 0;
  std::int32_t Width = 0, Height = 0;
  std::int32_t Left = 0, Bottom = 0;
  std::int32_t Advance = 0;
  bool operator==(const ColorBitmapGlyph&) const = default;
  std::string Text() const;
};

class ColorBitmapFont {
public:
  // Index subtable entries looked at per lookup, over all strikes: strikes may share one long
  // array, which makes the walk quadratic in the table size.
  static constexpr std::int64_t kMaxEintraegeJeAuftrag = std::int64_t{1} << 20;

  static bool IsColorBitmap(const TrueTypeFont::Zeiger& font);
  static bool HasCbdt(const TrueTypeFont::Zeiger& font);
  static bool HasSbix(const TrueTypeFont::Zeiger& font);
  static std::vector<std::int32_t> StrikePpems(const TrueTypeFont::Zeiger& font, bool& isCbdt);
  static ColorBitmapGlyph TryGetGlyphBitmap(const TrueTypeFont::Zeiger& font, std::int32_t glyphId, double pixelSize);

  static bool TryReadPngSize(ByteSpan png, std::int32_t& width, std::int32_t& height);

private:
  struct Kandidat {
    double ppem;
    std::int64_t pos;
  };
  static void Ordne(std::vector<Kandidat>& kandidaten, double groesse);
  static ColorBitmapGlyph TryGetCbdtGlyph(const TrueTypeFont& font, std::int32_t glyph, double groesse);
  static ColorBitmapGlyph TryGetCbdtGlyphFromStrike(const TrueTypeFont& font, std::int64_t cblc, std::int64_t cbdt,
                                                    std::int64_t cbdtLaenge, std::int64_t r, double ppem,
                                                    std::int32_t glyph, std::int64_t& budget);
  static ColorBitmapGlyph TryGetSbixGlyph(const TrueTypeFont& font, std::int32_t glyph, double groesse);
  static ColorBitmapGlyph TryReadSbixStrikeGlyph(ByteSpan d, std::int64_t strike, double ppem, std::int32_t glyph,
                                                 std::int32_t numGlyphs, std::unordered_set<std::int32_t>& besucht);
};

}  // namespace varnek::fonts
