// Damaged fonts: shaping through the face (miss and hit, both directions) never crashes or
// raises; a failing shaper gives nominal glyphs.
#include "text/fuzz/Schriftfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::text;
  fuzz::JedeSchrift(daten, laenge, [](const Schrift& s) {
    const std::u32string texte[] = {U"fi AV Wa", U"\u05E9\u05DC\u05D5\u05DD",
                                    U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629", U"\u0915\u094D\u0937",
                                    U"A\u0301\u0327"};
    for (int runde = 0; runde < 2; ++runde)
      for (const auto& t : texte)
        for (std::int32_t richtung : {0, 1}) (void)s.Forme(t, richtung);
  });
  return 0;
}
