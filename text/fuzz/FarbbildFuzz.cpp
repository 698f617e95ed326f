// Colour-glyph PNGs of damaged fonts through the program's own image decoder (not a reader
// of the header alone): every bitmap glyph's PNG decodes or is refused with a data or
// not-supported error, and a decoded one has the size its header gives.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fonts/colour/ColorBitmapFont.h"
#include "imaging/Bilddatei.h"
#include "imaging/PngDecoder.h"
#include "text/fuzz/Schriftfuzz.h"

using namespace varnek;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  static const bool decoder = [] {
    text::Schrift::SetzeBilddecoder(&imaging::Bilddatei::Dekodiere);
    return true;
  }();
  (void)decoder;
  text::fuzz::JedeSchrift(daten, laenge, [](const text::Schrift& s) {
    ui::Farbbild bild;
    for (std::int32_t g = -1; g <= text::fuzz::Glyphen(s, 64); ++g) {
      for (double groesse : {0.0, 20.0, 300.0}) s.TryGetFarbbild(g, groesse, bild);
      const auto glyph = fonts::ColorBitmapFont::TryGetGlyphBitmap(s.Font(), g, 20);
      if (!glyph.Found) continue;
      std::shared_ptr<const ui::BitmapSource> b;
      try {
        b = imaging::Bilddatei::Dekodiere(glyph.Png);
      } catch (const basis::DatenFehler&) {
        continue;
      } catch (const basis::NichtUnterstuetztFehler&) {
        continue;
      }
      std::int32_t w = 0, h = 0;
      if (b && fonts::ColorBitmapFont::TryReadPngSize(glyph.Png, w, h) && imaging::PngDecoder::IsPng(glyph.Png) &&
          (b->Breite() != w || b->Hoehe() != h))
        std::abort();
    }
  });
  return 0;
}
