/*
 * Renders a glyph's five fields as text in declaration order, so that tests can compare and print
 * them.
 */
#include "text/shaping/ShapedGlyph.h"

#include "basis/Textform.h"

namespace varnek::text {

std::string ShapedGlyph::Text() const {
  return basis::Textform("ShapedGlyph")
      .Feld("Glyph", Glyph)
      .Feld("XAdvance", XAdvance)
      .Feld("XOffset", XOffset)
      .Feld("YOffset", YOffset)
      .Feld("Cluster", Cluster)
      .Ende();
}

}  // namespace varnek::text
