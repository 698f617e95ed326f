// Damaged fonts: loading, metrics, outlines and the drawability test never crash or raise.
#include "text/fuzz/Schriftfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::text;
  fuzz::JedeSchrift(daten, laenge, [](const Schrift& s) {
    volatile double summe = s.Oberlaenge() + s.Unterlaenge() + s.Zeilenabstand() + s.Gewicht() + s.Breite();
    (void)summe;
    std::shared_ptr<const varnek::ui::PathGeometry> umriss;
    for (std::int32_t g = -1; g <= fuzz::Glyphen(s, 300); ++g) s.TryGetGlyphOutline(g, umriss);
    for (char32_t c : {U' ', U'A', U'a', U'0', U'\u05D0', U'\u200B', U'\U0001F600'}) (void)s.KannZeichnen(c);
  });
  return 0;
}
