// Damaged gvar tables: deltas come out with one entry per point, or a bounds error.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "basis/Fehler.h"
#include "fonts/variable/GvarReader.h"

using namespace varnek::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge < 2) return 0;
  const std::int32_t achsen = daten[0] % 5;
  // a glyph of two contours: a triangle and a square
  static const std::uint8_t kGlyph[] = {0, 2, 0, 0, 0, 0, 0,  0,   0, 0,   0, 2,   0, 6,   0,   0, 1, 1, 1,
                                        1, 1, 1, 1, 0, 0, 0,  100, 0, 100, 0, 100, 0, 100, 0,   0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 50, 0,   0, 0,   0, 0,   0, 0,   100, 0, 0};
  const MutableGlyph g = MutableGlyph::Parse(ByteSpan(kGlyph, sizeof kGlyph), 0, 500, 0);
  try {
    GvarReader r(ByteSpan(daten + 1, laenge - 1), 0, achsen, 4);
    for (std::int32_t gid = 0; gid < 4; ++gid) {
      for (double c : {0.0, 0.5, -1.0}) {
        std::vector<double> k(static_cast<std::size_t>(achsen), c);
        const auto [dx, dy] = r.ComputeDeltas(gid, k, g);
        if (dx.size() != g.X().size() || dy.size() != g.X().size()) std::abort();
      }
    }
  } catch (const varnek::basis::BereichFehler&) {
  } catch (const std::out_of_range&) {
  } catch (const varnek::basis::DatenFehler&) {
  }
  return 0;
}
