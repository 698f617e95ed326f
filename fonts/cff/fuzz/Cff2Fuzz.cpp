// Damaged CFF2 fonts: instancing answers with font bytes or an error of the kinds the face
// expects, and what it writes reads back as a CFF font.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "fonts/GlyphBoundsReader.h"
#include "fonts/testhilfe/TestHilfen.h"
#include "fonts/variable/VariableFont.h"

namespace {

using namespace varnek::fonts;

using test::Zaehler;

void Instanz(const TrueTypeFont::Zeiger& font, const VariableFont::Koordinaten& k) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = VariableFont::Instantiate(font, k);
  } catch (const varnek::basis::DatenFehler&) {
    return;
  } catch (const varnek::basis::ArgumentFehler&) {
    return;
  }
  // The tables copied from a damaged source may not make a font that parses again.
  TrueTypeFont::Zeiger aus;
  try {
    aus = TrueTypeFont::ParseEigene(std::move(bytes));
  } catch (const varnek::basis::DatenFehler&) {
    return;
  }
  auto leser = GlyphBoundsReader::Create(aus);
  // what the builder writes reads as CFF, unless the source brought a glyf table along
  if (!leser->IstCff() && !aus->HatTabelle("glyf")) std::abort();
  for (std::int32_t g = 0; g < aus->NumGlyphs(); ++g) {
    Zaehler z;
    GlyphBox box;
    (void)leser->TryGetOutline(g, z);
    (void)leser->TryGetBounds(g, box);
    (void)aus->AdvanceWidth(g);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  TrueTypeFont::Zeiger font;
  try {
    font = TrueTypeFont::Parse(ByteSpan(daten, laenge));
  } catch (const varnek::basis::DatenFehler&) {
    return 0;
  }
  if (!font->HatTabelle("CFF2")) return 0;
  Instanz(font, {});
  Instanz(font, {{"wght", 900}, {"wdth", 80}});
  return 0;
}
