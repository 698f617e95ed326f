#include "text/shaping/LayoutLesen.h"

namespace varnek::text::layout {

std::int64_t TabellenOffset(const fonts::TrueTypeFont& font, std::string_view tag) {
  std::int32_t offset = 0, laenge = 0;
  if (!font.TryGetTable(tag, offset, laenge) || offset < 0) return -1;
  return offset;
}

void Ausdehnung::Zuviel() { throw basis::DatenFehler("OpenType: Die Layouttabellen der Schrift sind zu umfangreich."); }

std::vector<std::int32_t> CoverageListe(ByteSpan d, std::int64_t o, Ausdehnung& budget) {
  std::vector<std::int32_t> glyphen;
  std::uint16_t format = U16(d, o);
  if (format == 1) {
    std::uint32_t n = U16(d, o + 2);
    budget.Nimm(n);
    for (std::uint32_t i = 0; i < n; ++i) glyphen.push_back(U16(d, o + 4 + 2 * std::int64_t{i}));
  } else if (format == 2) {
    std::uint32_t n = U16(d, o + 2);
    std::int64_t inTabelle = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::int64_t r = o + 4 + 6 * std::int64_t{i};
      std::int32_t start = U16(d, r), ende = U16(d, r + 2);
      budget.Nimm(1);
      if (start > ende) continue;
      inTabelle += ende - start + 1;
      if (inTabelle > Ausdehnung::JeTabelle) Ausdehnung::Zuviel();
      budget.Nimm(ende - start + 1);
      for (std::int32_t g = start; g <= ende; ++g) glyphen.push_back(g);
    }
  }
  return glyphen;
}

}  // namespace varnek::text::layout
