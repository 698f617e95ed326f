// Damaged colour fonts: every colour lookup of a parsed font answers, never a crash; only the
// errors the readers pass on by design (a store of unknown format, a COLR beyond the data) leave.
#include <cstdint>
#include <vector>

#include "basis/Fehler.h"
#include "fonts/colour/ColorBitmapFont.h"
#include "fonts/colour/ColorFont.h"
#include "fonts/colour/ColorFontV1.h"

namespace {

using namespace varnek::fonts;

void Befrage(const TrueTypeFont::Zeiger& font) {
  bool cbdt;
  (void)ColorBitmapFont::StrikePpems(font, cbdt);
  (void)ColorFont::IsColor(font);
  (void)ColorFont::Palettes(font);
  (void)ColorFont::RawLayers(font);
  bool v1 = false;
  try {
    v1 = ColorFontV1::IsColorV1(font);
  } catch (const varnek::basis::ArgumentFehler&) {
  }
  std::vector<double> koord = {0.5, -1};
  std::int32_t bis = font->NumGlyphs() < 64 ? font->NumGlyphs() : 64;
  for (std::int32_t g = -1; g <= bis; ++g) {
    for (double groesse : {1.0, 20.0, 64.0, 300.0}) (void)ColorBitmapFont::TryGetGlyphBitmap(font, g, groesse);
    if (!v1) continue;
    for (std::int32_t palette : {0, 1}) {
      try {
        (void)ColorFontV1::Layers(font, g, palette);
        (void)ColorFontV1::Layers(font, g, palette, koord);
      } catch (const varnek::basis::DatenFehler&) {
      } catch (const varnek::basis::ArgumentFehler&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  try {
    Befrage(TrueTypeFont::Parse(ByteSpan(daten, laenge)));
  } catch (const varnek::basis::DatenFehler&) {
  }
  return 0;
}
