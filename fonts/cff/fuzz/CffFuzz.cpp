// Damaged CFF tables: the reader answers with a reader or falls back, every glyph's outline
// and box answer without a crash, a hang or unbounded memory.
#include <cstdint>
#include <cstdlib>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/SfntWriter.h"
#include "fonts/testhilfe/TestHilfen.h"

namespace {

using namespace varnek::fonts;

using test::Zaehler;

std::vector<std::uint8_t> Tabelle(std::vector<std::uint8_t> t, std::size_t o, std::uint32_t v, int breite) {
  for (int k = breite - 1; k >= 0; --k)
    t[o + static_cast<std::size_t>(breite - 1 - k)] = static_cast<std::uint8_t>(v >> (8 * k));
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  // The input is the CFF table; the sfnt around it claims every glyph id.
  std::vector<std::uint8_t> head(54, 0), hhea(36, 0), maxp(6, 0), hmtx(4, 0);
  head = Tabelle(Tabelle(head, 0, 0x00010000, 4), 18, 1000, 2);
  hhea = Tabelle(Tabelle(hhea, 0, 0x00010000, 4), 34, 1, 2);
  maxp = Tabelle(Tabelle(maxp, 0, 0x00005000, 4), 4, 0xFFFF, 2);
  auto sfnt = SfntWriter::Write(0x4F54544F, {{"head", head},
                                             {"hhea", hhea},
                                             {"maxp", maxp},
                                             {"hmtx", hmtx},
                                             {"CFF ", std::vector<std::uint8_t>(daten, daten + laenge)}});
  try {
    auto font = TrueTypeFont::ParseEigene(std::move(sfnt));
    auto leser = GlyphBoundsReader::Create(font);
    const std::int32_t n = leser->IstCff() ? leser->CffGlyphCount() : 0;
    for (std::int32_t g = -1; g <= n; ++g) {
      Zaehler z;
      GlyphBox box;
      (void)leser->TryGetOutline(g, z);
      (void)leser->TryGetBounds(g, box);
    }
  } catch (const varnek::basis::DatenFehler&) {
  }
  return 0;
}
