// Arbitrary code points: levels stay within 126, the visual order is a permutation.
#include <algorithm>

#include "text/unicode/BidiAlgorithm.h"
#include "text/unicode/fuzz/Fuzzeingabe.h"

using namespace varnek::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  if (laenge == 0) return 0;
  // Remainders 0, 1 and 2 become -1, 0 and 1; a first byte of 5 gives 5 % 3 - 1 = 1. At -1 the
  // paragraph level is left to Resolve, so the checks below accept either level.
  const std::int32_t richtung = static_cast<std::int32_t>(daten[0] % 3) - 1;
  const auto text = fuzz::Codepunkte(daten + 1, laenge - 1);
  const BidiResult r = BidiAlgorithm::Resolve(text, richtung);
  fuzz::Pruefe(r.ParagraphLevel == 0 || r.ParagraphLevel == 1);
  fuzz::Pruefe(richtung < 0 || r.ParagraphLevel == richtung);
  fuzz::Pruefe(r.Levels.size() == text.size() && r.VisualOrder.size() == text.size());
  for (const std::int32_t l : r.Levels) fuzz::Pruefe(l >= 0 && l <= 126);
  std::vector<std::int32_t> ordnung = r.VisualOrder;
  // Once sorted, a permutation of 0…n-1 has i at position i; {0, 0, 2} fails at i = 1.
  std::sort(ordnung.begin(), ordnung.end());
  for (std::size_t i = 0; i < ordnung.size(); ++i) fuzz::Pruefe(ordnung[i] == static_cast<std::int32_t>(i));
  return 0;
}
