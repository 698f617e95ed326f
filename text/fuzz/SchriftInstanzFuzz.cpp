// Damaged variable fonts: axes, instances and axis values for a style never crash or raise.
#include "text/fuzz/Schriftfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::text;
  fuzz::JedeSchrift(daten, laenge, [](const Schrift& s) {
    const auto& achsen = s.Achsen();
    Achswerte hoch, tief;
    for (const auto& a : achsen) {
      // One above the maximum requests a value outside the axis range, while Min lies exactly on
      // its edge.
      hoch[a.Tag] = a.Max + 1;
      tief[a.Tag] = a.Min;
    }
    for (const auto& werte : {hoch, tief, s.AchswerteFuer(700, 3, true), s.AchswerteFuer(100, 9, false)}) {
      // An instance is a face itself, so outlines are read from it and a further instance is
      // derived from it.
      auto instanz = s.Instanz(werte);
      std::shared_ptr<const varnek::ui::PathGeometry> umriss;
      for (std::int32_t g = 0; g < fuzz::Glyphen(*instanz, 8); ++g) instanz->TryGetGlyphOutline(g, umriss);
      (void)instanz->Instanz({{"wght", 500}});
    }
  });
  return 0;
}
