// Damaged glyf data: a glyph that parses encodes in the long form and parses back to the
// same points, contours, components and instructions.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "basis/Fehler.h"
#include "fonts/variable/MutableGlyph.h"

using namespace varnek::fonts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  ByteSpan d(daten, laenge);
  std::optional<MutableGlyph> g;
  try {
    g = MutableGlyph::Parse(d, 0, 600, 17);
  } catch (const varnek::basis::BereichFehler&) {
    return 0;
  }
  const auto e = g->Encode();
  if (e.empty()) {
    if (!g->IsEmpty() && g->PointCount() != 0) std::abort();
    return 0;
  }
  const MutableGlyph w = MutableGlyph::Parse(e, 0, 600, 17);
  const auto n = static_cast<std::ptrdiff_t>(g->PointCount());
  const bool gleich = w.PointCount() == g->PointCount() && w.IsComposite() == g->IsComposite() &&
                      std::equal(g->X().begin(), g->X().begin() + n, w.X().begin()) &&
                      std::equal(g->Y().begin(), g->Y().begin() + n, w.Y().begin()) &&
                      w.Instructions() == g->Instructions();
  // Offsets are written as bytes where they fit, so only their words flag may change.
  auto teile = g->Components(), zurueck = w.Components();
  for (std::size_t i = 0; i < teile.size() && i < zurueck.size(); ++i)
    if (teile[i].IsXy) zurueck[i].ArgsAreWords = teile[i].ArgsAreWords;
  // Simple glyphs keep coordinates only within 16 bits; contours must match in any case.
  bool schmal = true;
  for (std::ptrdiff_t i = 0; i < n; ++i)
    schmal = schmal && g->X()[i] >= -32768 && g->X()[i] <= 32767 && g->Y()[i] >= -32768 && g->Y()[i] <= 32767;
  if (w.EndPoints() != g->EndPoints() || teile != zurueck || (schmal && !gleich)) std::abort();
  return 0;
}
