#pragma once
// Right-to-left Arabic runs. With the font's layout engines: the features in the order the
// fonts are made for (ccmp and locl; the joining forms, each only on the characters that take
// it; rlig; calt; liga), then pair kerning and the mark anchors of "GPOS". Without them:
// contextual forms from four single-substitution maps of "GSUB", the "rlig" and "liga"
// ligatures and the "mark" and "mkmk" anchors.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/TrueTypeFont.h"
#include "text/shaping/GlyphSubstitution.h"
#include "text/shaping/MarkPositioning.h"
#include "text/shaping/ShapedGlyph.h"

namespace varnek::text {

namespace layout {
class Ausdehnung;
}

class ArabicShaper {
public:
  using Font = std::shared_ptr<const fonts::TrueTypeFont>;
  using FormKarte = std::unordered_map<std::int32_t, std::int32_t>;

  // What is read from the font: the isolated, initial, medial and final maps, the ligatures
  // and the anchors. Immutable once read.
  struct Tabellen {
    FormKarte formen[4];
    std::shared_ptr<const GlyphSubstitution> ligaturen;
    std::shared_ptr<const MarkPositioning> marken;
    std::vector<std::uint8_t> klassen;  // GDEF glyph classes
  };

  // Reads the tables anew. Raises the data error of tables that ask for more entries than
  // any real font needs.
  static ArabicShaper For(const Font& font);
  // Over the tables the calling thread read for this font before (MotorSpeicher); the same
  // glyphs as For.
  static ArabicShaper Gespeichert(const Font& font);
  // Over tables read before for the same font.
  ArabicShaper(Font font, std::shared_ptr<const Tabellen> tabellen);
  static std::shared_ptr<const Tabellen> ReadTables(const fonts::TrueTypeFont& font,
                                                    std::shared_ptr<const MarkPositioning> marken);

  // Glyph ids in logical order; tracking, when given, receives the index of the first
  // character each glyph stands for.
  std::vector<std::int32_t> ShapeTracked(std::span<const char32_t> codepoints,
                                         std::vector<std::int32_t>* tracking) const;
  std::vector<std::int32_t> ShapeTracked(const std::vector<char32_t>* codepoints,
                                         std::vector<std::int32_t>* tracking) const;
  std::vector<ShapedGlyph> ShapePositionedTracked(std::span<const char32_t> codepoints,
                                                  std::vector<std::int32_t>* tracking) const;
  std::vector<ShapedGlyph> ShapePositionedTracked(const std::vector<char32_t>* codepoints,
                                                  std::vector<std::int32_t>* tracking) const;

  // The single substitutions of every feature record tagged `tag`, the subtable read last
  // winning; a read past the data keeps what was read.
  static FormKarte ReadSingleSubst(const fonts::TrueTypeFont& font, std::string_view tag);
  static void ReadSingleSubstTable(fonts::ByteSpan d, std::int64_t s, FormKarte& karte, layout::Ausdehnung& budget);
  static std::vector<std::int32_t> ReadCoverageList(fonts::ByteSpan d, std::int64_t o, layout::Ausdehnung& budget);

private:
  // Through the engines; false when the font has neither.
  bool MitMotoren(std::span<const char32_t> codepoints, std::vector<std::int32_t>* tracking,
                  std::vector<ShapedGlyph>& aus, bool positionieren) const;
  std::vector<std::int32_t> Forme(std::span<const char32_t> codepoints, std::vector<std::int32_t>* tracking,
                                  std::vector<std::int32_t>* komponente) const;
  Font font_;
  std::shared_ptr<const Tabellen> tabellen_;
};

}  // namespace varnek::text
