// Damaged colour fonts: strikes, bitmaps (through a decoder that reads only the PNG header)
// and colour layers never crash or raise.
#include "fonts/colour/ColorBitmapFont.h"
#include "text/fuzz/Schriftfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::text;
  // A static initialiser runs once per process, so the decoder is in place before the first font
  // is read.
  static const bool decoder = [] {
    Schrift::SetzeBilddecoder([](std::span<const std::uint8_t> png) {
      std::int32_t w = 0, h = 0;
      // The size limit bounds the memory: 4096 by 4096 pixels of 4 bytes are 64 MiB.
      if (!varnek::fonts::ColorBitmapFont::TryReadPngSize(png, w, h) || w <= 0 || h <= 0 || w > 4096 || h > 4096)
        throw varnek::basis::DatenFehler("PNG: kein Bild.");
      // The pixels stay zero, as the size is all that is taken from the PNG.
      return varnek::ui::BitmapSource::Create(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h), 96,
                                              96);
    });
    return true;
  }();
  (void)decoder;
  fuzz::JedeSchrift(daten, laenge, [](const Schrift& s) {
    (void)s.Farbart();
    (void)s.Stufen();
    std::vector<varnek::ui::Farbebene> ebenen;
    varnek::ui::Farbbild bild;
    // Starts at -1, an index that no glyph has, to try the lower bound.
    for (std::int32_t g = -1; g <= fuzz::Glyphen(s, 64); ++g) {
      s.TryGetFarbebenen(g, ebenen);
      // Results are ignored; size 0 tries the strike choice at its edge.
      for (double groesse : {0.0, 20.0, 300.0}) s.TryGetFarbbild(g, groesse, bild);
      (void)s.HatFarbbild(g);
    }
  });
  return 0;
}
