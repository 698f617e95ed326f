#pragma once
// FDSelect format 3: ranges (first glyph, Font DICT) in file order, each ending before the
// next one's first glyph; a later range overwrites an earlier one. Damaged data may let the
// firsts go up and down, so that a plain loop would touch each glyph once per range: the
// ranges are walked from the last, and each glyph is set once, by the last range that
// covers it.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace varnek::fonts::cff {

// `erste(j)` is the first glyph of range j (j = anzahl gives the sentinel), `fd(j)` its Font
// DICT; `setze(g, fd)` stores a glyph's index.
template <class Erste, class Fd, class Setze>
void BereicheFuellen(std::int64_t glyphen, std::int64_t anzahl, Erste erste, Fd fd, Setze setze) {
  if (glyphen <= 0) return;
  // frei[g]: the lowest glyph >= g not yet set (glyphen when none), path-halved.
  std::vector<std::int64_t> frei(static_cast<std::size_t>(glyphen) + 1);
  std::iota(frei.begin(), frei.end(), std::int64_t{0});
  auto finde = [&](std::int64_t g) {
    while (frei[static_cast<std::size_t>(g)] != g) {
      auto& f = frei[static_cast<std::size_t>(g)];
      f = frei[static_cast<std::size_t>(f)];
      g = f;
    }
    return g;
  };
  std::int64_t naechste = erste(anzahl);
  for (std::int64_t j = anzahl - 1; j >= 0; --j) {
    const std::int64_t von = erste(j), bis = std::min(naechste, glyphen);
    naechste = von;
    if (von >= bis) continue;
    const auto index = fd(j);
    for (std::int64_t g = finde(von); g < bis; g = finde(g)) {
      setze(g, index);
      frei[static_cast<std::size_t>(g)] = g + 1;
    }
  }
}

}  // namespace varnek::fonts::cff
